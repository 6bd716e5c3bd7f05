// Pictures of every window of the game in German, English and French, for a
// look at the layout by eye: run it with a folder, and it writes one PNG per
// window, page and language there. It plays in a private home folder, so the
// player's settings are never touched.
//
//   QT_QPA_PLATFORM=offscreen build/tools/pebble_shots shots/

#include <QApplication>
#include <QKeyEvent>
#include <QColorDialog>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "config/settings_model.h"
#include "config/settings_store.h"
#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/ui/qt_dialogs.h"
#include "config/ui/qt_texts.h"
#include "config/ui/tfrm_cfg.h"
#include "config/ui/tfrm_sel_colors.h"
#include "config/help_topics.h"
#include "control/ui/help_window.h"
#include "control/ui/field_view.h"
#include "control/ui/program_start.h"
#include "control/ui/tfrm_game.h"
#include "engine/deal.h"
#include "render/ui/background_picture.h"
#include "render/ui/field_painter.h"
#include "render/ui/lone_stone.h"
#include "scores/ui/tfrm_about.h"
#include "scores/ui/tfrm_add_address.h"
#include "scores/ui/tfrm_count_down.h"
#include "scores/ui/tfrm_hints.h"
#include "scores/ui/tfrm_report.h"
#include "scores/ui/tfrm_stats.h"
#include "solver/ui/game_solver.h"
#include "field_looks.h"
#include "scores/scores_ui_fixture.h"
#include "shot_host.h"
#include "shots.h"
#include "support/window_home.h"

using namespace pebble;
using namespace pebble::ui;
using namespace pebble::shots;

namespace {

const char* const kLanguageTags[] = {"de", "en", "fr"};

// The main window as the program starts it, once the steps after its first
// paint have run, so that the statistics count every move from the first.
RunningProgram StartedWindow(const QStringList& options) {
  QApplication::setWindowIcon(QIcon());  // the last of those steps sets it again
  RunningProgram program = StartProgram(QStringList{"pebbledrome"} + options);
  RunUntil([] { return !QApplication::windowIcon().isNull(); });
  return program;
}

// The main window at a fixed deal: plain, and with the ramp of the count-down game.
void MainWindow(Shots& shots, const QString& tag) {
  shots.Take(*StartedWindow({"deal:4242", "sounds:no", "animations:no"}).game, "main-" + tag);
  shots.Take(*StartedWindow({"deal:4242", "sounds:no", "animations:no", "autodrop:yes"}).game, "main-ramp-" + tag);
}

// The group lit under the pointer with its points in the status bar, the
// command menu with its keys, and the page of every key.
void Commands(Shots& shots, const QString& tag, int languageOffset) {
  const RunningProgram program = StartedWindow({"deal:4242", "sounds:no", "animations:no"});
  TfrmGame& game = *program.game;
  const Field& field = game.GetGame().GetField();
  std::int32_t target = 0;
  while (target < field.Size() && game.GetGame().MoveCells(target).size() < 4) ++target;
  const QPointF at(field[target].Left + field.StoneWidth() / 2, field[target].Top + field.StoneHeight() / 2);
  QMouseEvent move(QEvent::MouseMove, at, game.imgMain()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(game.imgMain(), &move);
  shots.Take(game, "group-lit-" + tag);
  game.OpenCommandMenu();
  QWidget* menu = QApplication::activePopupWidget();
  shots.Take(*menu, "menu-" + tag);
  menu->close();
  shots.Take(*ShowHelp(&game, languageOffset + kHelpKeysTopic), "help-keys-" + tag);
}

// A click on a cell, where the window draws it.
void ClickCell(TfrmGame& game, std::int32_t index) {
  const Field& field = game.GetGame().GetField();
  const FieldPlacement& place = game.imgMain()->Placement();
  const QPointF at(place.left + (field[index].Left + field.StoneWidth() / 2.0) * place.scale,
                   place.top + (field[index].Top + field.StoneHeight() / 2.0) * place.scale);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, at, game.imgMain()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(game.imgMain(), &click);
  }
}

template <typename Window>
Window* OpenWindowOf() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

// One whole game as a player meets it: the start, the first hint, every hint
// followed to the end, then the statistics.
void Walkthrough(Shots& shots, const QString& tag) {
  const RunningProgram program = StartedWindow({"deal:4711", "sounds:no", "animations:no", "score:high"});
  TfrmGame& game = *program.game;
  shots.Take(game, "walk-1-start-" + tag);
  const auto advise = [&game] {
    game.AskForAdvice();
    RunUntil([&game] { return !game.Solver().Advising(); });
    QApplication::processEvents();
  };
  advise();
  shots.Take(game, "walk-2-advice-" + tag);
  while (game.GetGame().GameRunning() && game.Solver().LastAdvice().found) {
    ClickCell(game, game.Solver().LastAdvice().fieldIndex);
    RunUntil([&game] { return !game.GetGame().MoveInProgress() && !game.GetGame().Busy(); });
    if (game.GetGame().GameRunning()) advise();
  }
  RunUntil([&game] { return !game.Solver().DealSearching(); });
  shots.Take(game, "walk-3-end-" + tag);
  game.bttInfoClick();
  if (QWidget* stats = OpenWindowOf<TfrmStats>()) shots.Take(*stats, "walk-4-statistics-" + tag);
}

// The field zoomed, and the window maximised, where the field grows and stays centred.
void ScaledWindows(Shots& shots, SettingsStore& store, const QString& tag) {
  for (const int zoom : {150, 200}) {
    store.SaveRegInt(kRootSection, kValueZoom, zoom);
    shots.Take(*StartedWindow({"deal:4242", "sounds:no", "animations:no", "resize:no"}).game,
               QStringLiteral("scale-%1-%2").arg(zoom).arg(tag));
  }
  store.SaveRegInt(kRootSection, kValueZoom, 100);
  const RunningProgram program = StartedWindow({"deal:4242", "sounds:no", "animations:no", "resize:no"});
  program.game->showMaximized();
  RunUntil([&program] { return program.game->isMaximized(); });
  shots.Take(*program.game, "scale-maximised-" + tag);
}

// The symbols on the stones, the keyboard's cursor and the ring of an advice.
void MarksOnTheField(Shots& shots, SettingsStore& store, const QString& tag) {
  store.SaveRegBool(kConfigSection, kValueStoneSymbols, true);
  for (const auto& [name, options] : {std::pair<const char*, QStringList>{"marks", {"deal:123456"}},
                                      {"marks-ramp", {"autodrop:yes", "action:yes", "deal:42"}}}) {
    const RunningProgram program = StartedWindow(QStringList{"sounds:no", "animations:no"} + options);
    TfrmGame& game = *program.game;
    for (const auto& [key, text] : {std::pair<Qt::Key, const char*>{Qt::Key_Right, ""}, {Qt::Key_Down, ""},
                                    {Qt::Key_B, "b"}}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
      QApplication::sendEvent(&game, &press);
    }
    RunUntil([&game] { return !game.Solver().Advising(); });
    shots.Take(game, QStringLiteral("%1-%2").arg(QLatin1String(name), tag));
  }
  store.SaveRegBool(kConfigSection, kValueStoneSymbols, false);
}

// The longest messages where the status bar is narrowest: a field of eight columns.
void LongMessages(Shots& shots, const QString& tag) {
  const RunningProgram program =
      StartedWindow({"deal:4242", "sounds:no", "animations:no", "columns:8", "resize:no"});
  for (const auto& [name, message] : {std::pair<const char*, int>{"won", kMsgWon}, {"rock", kMsgRock}}) {
    program.game->ShowMessage(message);
    shots.Take(*program.game, QStringLiteral("status-eight-columns-%1-%2").arg(QLatin1String(name), tag));
  }
}

// A saved game's player history, with a mail address and a cleared field.
void FilledReport(Shots& shots, const testing::WindowHome& home, const QString& tag, int languageOffset) {
  const std::filesystem::path file = home.FilePath(QStringLiteral("deal.clk")).toStdString();
  std::filesystem::remove(file);
  const std::size_t offset = testing::WriteSavedGame(
      file, {testing::Entry("Anna", 0, 46366.632), testing::Entry("bert", 5, 46366.7, "bert@example.org"),
             testing::Entry("Carl", 12, 46367.25)});
  for (const bool lowScore : {true, false}) {
    TfrmReport report(languageOffset);
    report.LoadReport(file, offset, lowScore);
    shots.Take(report, QStringLiteral("report-%1-%2").arg(lowScore ? "low" : "high", tag));
  }
}

void Settings(Shots& shots, ShotHost& host, const QString& tag) {
  TfrmCfg dialog(host, DrawLoneStone);
  auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("pages"));
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    shots.Take(dialog, QStringLiteral("cfg-page%1-%2").arg(page + 1).arg(tag));
  }
  TfrmSelColors colors(host);
  shots.Take(colors, "colors-" + tag);
}

void ScoreWindows(Shots& shots, ShotHost& host, const QString& tag) {
  const int offset = host.Settings().languageOffset;
  TfrmAbout about(offset);
  shots.Take(about, "about-" + tag);
  TfrmHints hints(host.Store(), QRect(0, 0, 300, 400), offset);
  hints.ShowInstruction();
  shots.Take(hints, "hints-" + tag);
  TfrmStats stats(host.Store(), host.Settings());
  shots.Take(stats, "stats-" + tag);
  TfrmReport report(offset);
  shots.Take(report, "report-" + tag);
  TfrmAddAddress address(host.Store(), offset);
  shots.Take(address, "add-address-" + tag);
  TfrmCountDown clock(host, host.Store());
  clock.StartCountDown();
  for (int tick = 0; tick < 3; ++tick) clock.TimerCDTimer();
  shots.Take(clock, "countdown-" + tag);
  TfrmHelp help;
  help.ShowTopic(offset + 1);
  shots.Take(help, "help-" + tag);
}

// Qt's own dialogs as the game sets them up, speaking the language.
void QtDialogs(Shots& shots, const QString& tag) {
  const auto warning = MakeMessageBox(nullptr, QMessageBox::Warning, "?", QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No);
  shots.Take(*warning, "qt-warning-" + tag);
  const auto query = MakeTextQuery(nullptr, ProgramTitle(), "?", "99", 9);
  shots.Take(*query, "qt-query-" + tag);
  const auto question = MakeQuestionWithHelp(nullptr, "?", {});
  shots.Take(*question, "qt-help-question-" + tag);
  const auto opener = MakeFileDialog(nullptr, ProgramTitle(), {"Pebbledrome (*.clk)"}, QFileDialog::AcceptOpen, "clk");
  opener->setDirectory(QDir::homePath());
  shots.Take(*opener, "qt-open-" + tag);
  const auto folder = MakeFolderDialog(nullptr, ProgramTitle());
  folder->setDirectory(QDir::homePath());
  shots.Take(*folder, "qt-folder-" + tag);
  const auto colors = MakeColorDialog(nullptr, Qt::red);
  shots.Take(*colors, "qt-colors-" + tag);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(pebbledrome);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
    return 1;
  }
  Shots shots(folder);
  for (int language = 0; language < 3; ++language) {
    const int offset = language * 1000;
    const QString tag = QLatin1String(kLanguageTags[language]);
    UseQtTextsFor(offset);
    // A home of its own, whose prompter answers every question quietly.
    testing::WindowHome home(offset);
    ShotHost host(home.Store(), offset);
    MainWindow(shots, tag);
    Commands(shots, tag, offset);
    Walkthrough(shots, tag);
    ScaledWindows(shots, home.Store(), tag);
    MarksOnTheField(shots, home.Store(), tag);
    LongMessages(shots, tag);
    Settings(shots, host, tag);
    // A larger font must still fit the pages.
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSize(14);
    QApplication::setFont(large);
    Settings(shots, host, tag + "-large");
    QApplication::setFont(normal);
    ScoreWindows(shots, host, tag);
    FilledReport(shots, home, tag, offset);
    QtDialogs(shots, tag);
  }
  FieldLooks(shots);
  std::printf("%d pictures in %s\n", shots.Written(), qPrintable(folder));
  return shots.Failed() == 0 ? 0 : 1;
}
