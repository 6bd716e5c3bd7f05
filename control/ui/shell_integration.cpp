/*
 * Carries out the game's desktop integration: program icons, the desktop shortcut, the saved-game
 * file type and the first-run actions. Outside Windows, registering the file type ends with a
 * refresh of the desktop's MIME and application databases, run in the background by one
 * DesktopRefresher owned by the application object. First-run actions run on each activation of
 * the main window through a FirstRunActions object kept as a named child of that window, so what
 * it remembers lasts as long as the window. A shortcut that fails becomes a message in the game's
 * language.
 */
#include "control/ui/shell_integration.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/ui/prompter.h"
#include "control/shell_xdg.h"
#include "control/ui/help_window.h"

namespace pebble::ui {
namespace {

// Runs the desktop's database tools one after another, without making the
// game wait. A request while they run asks for one more round after them, so
// two rounds never write the same database at once.
class DesktopRefresher : public QObject {
 public:
  // How long the end of the game waits for a running tool.
  static constexpr int kFinishAtExitMs = 3000;

  static DesktopRefresher& Instance() {
    // The QPointer turns null once the application deletes the refresher, so a later call makes a
    // new one; the callers check that an application exists.
    static QPointer<DesktopRefresher> refresher;
    if (!refresher) refresher = new DesktopRefresher(QCoreApplication::instance());
    return *refresher;
  }
  // A round that is running at the end of the game is let finish.
  ~DesktopRefresher() override {
    if (process_) process_->waitForFinished(kFinishAtExitMs);
  }

  void Request(QList<QStringList> commands) {
    // The new list replaces any that has not started: a second request while a tool runs queues
    // one full round, not two.
    pending_ = std::move(commands);
    if (!process_) StartNext();
  }

  bool Wait(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // Returns false as soon as the deadline passes with a tool still running or commands still
    // queued.
    while (process_ || !pending_.isEmpty()) {
      if (deadline.hasExpired()) return false;
      // Never below 1 ms, so a deadline that is almost spent still waits a moment.
      if (process_) process_->waitForFinished(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
      QCoreApplication::sendPostedEvents();
      // A tool that has stopped without its signal handled yet is finished here, so the next
      // command starts within this wait.
      if (process_ && process_->state() == QProcess::NotRunning) Finished();
    }
    return true;
  }

 private:
  explicit DesktopRefresher(QObject* parent) : QObject(parent) {}

  void StartNext() {
    // Stops as soon as one tool runs; commands whose tool is not found are dropped. The first word
    // is the tool, the rest its arguments.
    while (!pending_.isEmpty() && !process_) {
      QStringList command = pending_.takeFirst();
      const QString tool = QStandardPaths::findExecutable(command.takeFirst());
      if (tool.isEmpty()) continue;  // not installed: nothing to refresh
      process_ = new QProcess(this);
      // With no input and output to the null device, a tool can neither wait for input nor write
      // into the game's output.
      process_->setStandardInputFile(QProcess::nullDevice());
      process_->setStandardOutputFile(QProcess::nullDevice());
      process_->setStandardErrorFile(QProcess::nullDevice());
      connect(process_, &QProcess::finished, this, [this] { Finished(); });
      connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A tool that fails to start sends no finished signal, so the queue moves on from here.
        if (error == QProcess::FailedToStart) Finished();
      });
      process_->start(tool, command);
    }
  }

  void Finished() {
    if (!process_) return;
    // Disconnected first, so a late signal from the process being deleted cannot finish it twice.
    process_->disconnect(this);
    process_->deleteLater();
    process_ = nullptr;
    StartNext();
  }

  QPointer<QProcess> process_;
  QList<QStringList> pending_;
};

QString ShortcutFailure(LinkResult result, const std::string& folder, int languageOffset) {
  // An unreachable folder with no name gets its own message; a named one is put into the text, as
  // is the folder of a shortcut that was not written.
  if (result == LinkResult::FolderUnreachable && folder.empty()) {
    return QString::fromStdString(Text(kNoDesktopFolder, languageOffset));
  }
  const int id = result == LinkResult::FolderUnreachable ? kDesktopUnreachable : kShortcutNotWritten;
  return QString::fromStdString(FormatText(id, languageOffset, {folder}));
}

// The first-run actions as the game carries them out.
class WindowFirstRunShell : public FirstRunShell {
 public:
  WindowFirstRunShell(QWidget* window, int languageOffset) : window_(window), languageOffset_(languageOffset) {}
  void ShowHelp(int topic) override { ui::ShowHelp(window_, topic); }
  void CreateDesktopShortcut() override { ui::CreateDesktopShortcut(languageOffset_); }
  void RegisterSavedGameType() override { ui::RegisterSavedGameType(); }

 private:
  QWidget* window_;
  int languageOffset_;
};

// What the first-run actions remember, kept by the main window.
class FirstRunMemory : public QObject {
 public:
  explicit FirstRunMemory(QObject* owner) : QObject(owner) { setObjectName(kName); }
  static constexpr const char* kName = "pebbleFirstRunActions";
  FirstRunActions actions;
};

FirstRunActions& FirstRunActionsOf(QWidget* window) {
  // The window's direct child of that name, made on first use with the window as its owner, so
  // each call finds the same actions.
  auto* memory = dynamic_cast<FirstRunMemory*>(
      window->findChild<QObject*>(FirstRunMemory::kName, Qt::FindDirectChildrenOnly));
  if (!memory) memory = new FirstRunMemory(window);
  return memory->actions;
}

}  // namespace

void InstallShellIcons() {
#ifndef _WIN32
  for (const xdg::ProgramIcon& icon : xdg::kProgramIcons) {
    for (int size : xdg::kIconSizes) {
      // Each icon at each size is read from the resource named after its picture and size; a
      // picture missing from the resources is skipped.
      QFile picture(QStringLiteral(":/res/%1-%2").arg(QLatin1String(icon.picture.data(), icon.picture.size())).arg(size));
      if (!picture.open(QIODevice::ReadOnly)) continue;
      const QByteArray png = picture.readAll();
      InstallIconPicture(icon.index, size, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    }
  }
#endif
}

void RefreshDesktopDatabases() {
#ifndef _WIN32
  const QString dataHome = QString::fromStdString(xdg::DataHome());
  // Without a data folder there is nothing to refresh, and without an application the refresher
  // has no owner.
  if (dataHome.isEmpty() || !QCoreApplication::instance()) return;
  DesktopRefresher::Instance().Request({{"update-mime-database", QDir(dataHome).filePath("mime")},
                                        {"update-desktop-database", QDir(dataHome).filePath("applications")}});
#endif
}

bool WaitForDesktopRefresh(int milliseconds) {
  // Without an application no refresh can be running, so there is nothing to wait for.
  return !QCoreApplication::instance() || DesktopRefresher::Instance().Wait(milliseconds);
}

LinkResult CreateDesktopShortcut(int languageOffset, const std::string& programPath) {
  // The icons are installed first, so the shortcut finds its picture.
  InstallShellIcons();
  return CreateLnk(programPath, "", GetDesktopFolder(), Text(kShortcutDescription, languageOffset),
                   std::string(kShortcutName));
}

void RegisterSavedGameType(const std::string& programPath) {
  InstallShellIcons();
  RegisterFileTypeFor(programPath, kSavedGameExtension, kSavedGameTypeName, kSavedGameIconIndex,
                      kSavedGameTypeDescription);
  RefreshDesktopDatabases();
}

void MakeShortcutAndRegister(QWidget* window, int languageOffset) {
  const LinkResult result = CreateDesktopShortcut(languageOffset);
  if (result != LinkResult::Created) {
    // Any result other than Created is reported, but only an unreachable folder stops the file
    // type from being registered.
    CurrentPrompter().Error(window, ShortcutFailure(result, GetDesktopFolder(), languageOffset));
  }
  // Without a desktop folder the step stops there, before the file type.
  if (result == LinkResult::FolderUnreachable) return;
  RegisterSavedGameType();
}

void RunFirstRunActions(QWidget* mainWindow, const FirstRunFacts& facts) {
  // Runs only on a start of a new version.
  if (!mainWindow || !facts.newVersionStart) return;
  WindowFirstRunShell shell(mainWindow, facts.languageOffset);
  FirstRunActionsOf(mainWindow).OnActivate(facts, shell);
}

}  // namespace pebble::ui
