/*
 * Routes every question through one swappable Prompter. CurrentPrompter returns the object
 * installed with SetPrompter, or else a function-local DialogPrompter. DialogPrompter builds each
 * dialog through the qt_dialogs factories, runs it modally with exec, and turns the result code
 * into the interface's bool, optional or empty string. The installed pointer is not owned, and
 * SetPrompter hands back the previous one so that it can be put back.
 */
#include "config/ui/prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QUrl>

#include "config/ui/cfg_palettes.h"
#include "config/ui/picture_chooser.h"
#include "config/ui/qt_dialogs.h"

namespace pebble::ui {
namespace {

// Gives the first selected path, or an empty string when the dialog is rejected or selects
// nothing, since QStringList::value returns an empty QString past the end. An empty startFolder
// keeps the dialog's own directory.
QString ChosenFile(QFileDialog& dialog, const QString& startFolder) {
  if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Qt's own dialogs, built by qt_dialogs so that they speak the game's language.
class DialogPrompter final : public Prompter {
 public:
  void Error(QWidget* parent, const QString& text) override {
    MakeMessageBox(parent, QMessageBox::Critical, text, QMessageBox::Ok)->exec();
  }
  void Information(QWidget* parent, const QString& text) override {
    MakeMessageBox(parent, QMessageBox::Information, text, QMessageBox::Ok)->exec();
  }
  bool WarningYesNo(QWidget* parent, const QString& text) override {
    return MakeMessageBox(parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               ->exec() == QMessageBox::Yes;
  }
  bool ConfirmOkCancel(QWidget* parent, const QString& text) override {
    return MakeMessageBox(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
                          QMessageBox::Ok)
               ->exec() == QMessageBox::Ok;
  }
  bool AskWithHelp(QWidget* parent, const QString& text, const std::function<void()>& help) override {
    return MakeQuestionWithHelp(parent, text, help)->exec() == QDialog::Accepted;
  }

  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label, const QString& preset,
                                 int maxLength) override {
    const auto query = MakeTextQuery(parent, title, label, preset, maxLength);
    if (query->exec() != QDialog::Accepted) return std::nullopt;
    return query->textValue();
  }

  QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                       const QString& startFolder) override {
    // The ";;"-joined filter becomes the list the factory takes. The open and save dialogs differ
    // only in their accept mode.
    return ChosenFile(*MakeFileDialog(parent, title, filter.split(";;"), QFileDialog::AcceptOpen, "clk"), startFolder);
  }
  QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                       const QString& startFolder) override {
    return ChosenFile(*MakeFileDialog(parent, title, filter.split(";;"), QFileDialog::AcceptSave, "clk"), startFolder);
  }
  QString ChoosePicture(QWidget* parent, const QString& title, const QString& filter,
                        const QString& startFile) override {
    return ChoosePictureFile(parent, title, filter, startFile);
  }
  // Over the active window, as the settings' folder chooser always was.
  QString ChooseFolder(QWidget* /*parent*/, const QString& title) override {
    // The parent argument is ignored. activeWindow() is null when none of the program's windows is
    // active.
    const auto dialog = MakeFolderDialog(QApplication::activeWindow(), title);
    // A rejected dialog and an accepted one with no selection both give an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return QDir::toNativeSeparators(dialog->selectedFiles().constFirst());
  }
  std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue initial) override {
    const auto dialog = MakeColorDialog(parent, ToQColor(initial));
    // An invalid colour counts as a cancel, so callers get either nothing or a usable colour.
    if (dialog->exec() != QDialog::Accepted || !dialog->selectedColor().isValid()) return std::nullopt;
    return FromQColor(dialog->selectedColor());
  }

  int RunModal(QDialog& dialog) override { return dialog.exec(); }
  bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Not owned: whoever installs a prompter keeps it alive while it is installed. Null means the
// built-in dialogs.
Prompter* installed = nullptr;

}  // namespace

Prompter& CurrentPrompter() {
  static DialogPrompter dialogs;
  return installed ? *installed : dialogs;
}

Prompter* SetPrompter(Prompter* prompter) {
  // Returning the old pointer lets a caller restore it: old = SetPrompter(&scripted); …
  // SetPrompter(old).
  Prompter* old = installed;
  installed = prompter;
  return old;
}

}  // namespace pebble::ui
