// The command table and the window's commands made from it: which entries a
// key runs, the menu's key column, the help's table of every key, and that a
// command that cannot run does nothing by key, by menu or by button.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>
#include <map>
#include <memory>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/help_topics.h"
#include "control/ui/command_table.h"
#include "control/ui/help_window.h"
#include "control/ui/key_table.h"
#include "control/ui/tfrm_game.h"
#include "control/ui/tool_button.h"
#include "ui/window_fixture.h"

using namespace pebble;
using namespace pebble::ui;
using namespace pebble::testing;

namespace {

// Looks up a string by id in the given language offset and converts it to a QString, so it can be
// compared with menu and help texts.
QString Str(int id, int language) { return QString::fromStdString(Text(id, language)); }

// Builds a one-chord key sequence; the int key is cast to Qt::Key so that Qt key codes such as
// Qt::Key_Plus and plain letters go through the same path.
QKeySequence Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

// Returns null both when no popup is open and when the active popup is not a QMenu; tests poll it
// with QTRY_VERIFY because F10 opens the menu asynchronously.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// A small table whose commands count their runs.
struct CountingTable {
  // operator[] inserts a zero for a command that never ran, so reading an unrun entry yields 0
  // rather than failing.
  std::map<CommandId, int> runs;
  // Gates both Undo and Restart; it starts false, so in a fresh table neither can run.
  bool undoable = false;
  // The lambdas capture this, so a CountingTable must stay where it was built; a copy would keep
  // counting into the original. S is listed for both Save and Pause, Restart shares Undo's help
  // id, Pause has no enabled check, and ZoomIn is left out of the menu.
  CommandTable table{{
      {.id = CommandId::Save, .textId = kSaveTitle, .helpId = kHelpSave, .keys = {Key(Qt::Key_S)},
       .run = [this] { ++runs[CommandId::Save]; }, .enabled = [] { return false; }, .inMenu = true,
       .keyWhileGreyed = true},
      {.id = CommandId::Undo, .textId = kMenuUndo, .helpId = kHelpUndo, .keys = {Key(Qt::Key_Z), Key(Qt::Key_Backspace)},
       .run = [this] { ++runs[CommandId::Undo]; }, .enabled = [this] { return undoable; }, .inMenu = true},
      {.id = CommandId::Restart, .textId = kMenuRestart, .helpId = kHelpUndo,
       .keys = {Key(Qt::Key_Z, Qt::ShiftModifier)}, .run = [this] { ++runs[CommandId::Restart]; },
       .enabled = [this] { return undoable; }, .inMenu = true},
      {.id = CommandId::Pause, .textId = kMenuPause, .helpId = kHelpPause, .keys = {Key(Qt::Key_P), Key(Qt::Key_S)},
       .run = [this] { ++runs[CommandId::Pause]; }, .inMenu = true},
      {.id = CommandId::ZoomIn, .textId = kMenuZoomIn, .helpId = kHelpZoom,
       .keys = {Key(Qt::Key_Plus, Qt::ControlModifier)}, .run = [this] { ++runs[CommandId::ZoomIn]; }},
  }};
};

// What a player could tell apart after a key: the stones, the score, the
// message, the games dealt, the zoom and the windows on show.
QString WhatShows(TfrmGame& w) {
  // Every visible piece of state goes into one string, so a single comparison of two snapshots
  // catches any change.
  QString seen;
  for (const TStoneCell& cell : w.GetGame().GetField().Cells()) seen += QString::number(cell.Color) + ',';
  // The '|' separators keep adjacent numbers from merging: score 12 then message "3" cannot read
  // the same as score 1 then message "23".
  seen += QString("|%1|%2|%3|%4|").arg(w.GetGame().Score()).arg(w.CurrentMessage()).arg(w.SetUpCount()).arg(w.Zoom());
  // Any dialog or help window that opens changes the snapshot through its object name and title.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) seen += window->objectName() + window->windowTitle() + ';';
  return seen;
}

}  // namespace

class CommandTableTest : public QObject {
  Q_OBJECT

 private:
  // Supplies the settings store for OpenWindow; each test slot gets a fresh one from init().
  std::unique_ptr<WindowHome> home_;

 private slots:
  void init() { home_ = std::make_unique<WindowHome>(); }
  void cleanup() {
    // A menu opened by F10 would outlive the test, so it is closed before the home is reset.
    if (QMenu* menu = OpenMenu()) menu->close();
    home_.reset();
  }

  void aKeyRunsTheEntriesThatNameItMostClosely_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Expected run counts, in the order Save, Undo, Restart, Pause, ZoomIn, which matches the
    // order array in the test.
    QTest::addColumn<QList<int>>("ran");  // Save, Undo, Restart, Pause, ZoomIn
    // S runs both entries that list it, Save and Pause.
    QTest::newRow("S saves and pauses") << int(Qt::Key_S) << int(Qt::NoModifier) << QList<int>{1, 0, 0, 1, 0};
    QTest::newRow("letters take any modifier") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::AltModifier)
                                               << QList<int>{1, 0, 0, 1, 0};
    QTest::newRow("Z undoes") << int(Qt::Key_Z) << int(Qt::NoModifier) << QList<int>{0, 1, 0, 0, 0};
    QTest::newRow("Backspace undoes") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << QList<int>{0, 1, 0, 0, 0};
    // Undo lists plain Z and Restart lists Shift+Z; the Shift chord goes only to the closer match.
    QTest::newRow("Shift+Z restarts, not undoes") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << QList<int>{0, 0, 1, 0, 0};
    QTest::newRow("Ctrl+Shift+Z restarts") << int(Qt::Key_Z) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                           << QList<int>{0, 0, 1, 0, 0};
    // The keypad flag does not stop Ctrl with + from matching ZoomIn, but + without Ctrl matches
    // nothing.
    QTest::newRow("Ctrl and + zooms") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier)
                                      << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("+ alone does not") << int(Qt::Key_Plus) << int(Qt::NoModifier) << QList<int>{0, 0, 0, 0, 0};
  }

  void aKeyRunsTheEntriesThatNameItMostClosely() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, ran);
    CountingTable counting;
    // Undo and Restart are enabled here, so only key matching decides which entries run.
    counting.undoable = true;
    // The raw key code is passed straight to PressKey; nothing is mapped through the key table
    // first.
    counting.table.PressKey(key, Qt::KeyboardModifiers(modifiers));
    const CommandId order[] = {CommandId::Save, CommandId::Undo, CommandId::Restart, CommandId::Pause, CommandId::ZoomIn};
    for (int i = 0; i < 5; ++i) QCOMPARE(counting.runs[order[i]], ran[i]);
  }

  void aCommandThatCannotRunIsLeftAloneUnlessItsKeyReachesItGreyed() {
    CountingTable counting;
    // With undoable false, Run reports failure and the key presses that follow must not reach Undo
    // or Restart either.
    QVERIFY(!counting.table.Run(CommandId::Undo));
    counting.table.PressKey(Qt::Key_Z, Qt::NoModifier);
    counting.table.PressKey(Qt::Key_Z, Qt::ShiftModifier);
    QCOMPARE(counting.runs[CommandId::Undo] + counting.runs[CommandId::Restart], 0);
    // Saving is greyed in the menu, but its key still reaches it.
    QVERIFY(!counting.table.Run(CommandId::Save));
    // Save's enabled check always returns false, but keyWhileGreyed lets its key still run it, so
    // the count is 1.
    counting.table.PressKey(Qt::Key_S, Qt::NoModifier);
    QCOMPARE(counting.runs[CommandId::Save], 1);
  }

  void theHelpRowsJoinTheKeysOfEntriesThatShareALine() {
    CountingTable counting;
    // Undo and Restart share kHelpUndo, so their three keys, in entry order, end up in one cell.
    // With five entries that makes four rows: Save, Undo with Restart, Pause, and ZoomIn, which
    // gets a row although it is not in the menu.
    const QString rows = counting.table.KeysPageRows(kGermanOffset);
    QVERIFY2(rows.contains("<td class=\"keys\" width=\"30%\">Z, R\u00fccktaste, Umschalt+Z</td>"), qPrintable(rows));
    QVERIFY(rows.contains("<td class=\"keys\" width=\"30%\">P, S</td>"));
    QCOMPARE(rows.count("<tr>"), 4);
    // Menu text is the command name, a tab, then the name of the first key in that language.
    QCOMPARE(counting.table.MenuText(counting.table.Entry(CommandId::Restart), kFrenchOffset),
             Str(kMenuRestart, kFrenchOffset) + "\tMaj+Z");
  }

  // The window's own table, entry by entry, in each language.
  void everyKeyOfTheWindowReachesItsCommandAndIsWrittenAlikeEverywhere_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("German") << kGermanOffset;
    QTest::newRow("English") << kEnglishOffset;
    QTest::newRow("French") << kFrenchOffset;
  }

  void everyKeyOfTheWindowReachesItsCommandAndIsWrittenAlikeEverywhere() {
    QFETCH(int, language);
    // Replaces the default home so that the window starts in the language under test.
    home_ = std::make_unique<WindowHome>(language);
    auto w = OpenWindow(home_->Store(), {"animations:no", "sounds:no"});
    const CommandTable& table = w->Commands();
    QTest::keyClick(w.get(), Qt::Key_F10);
    QTRY_VERIFY(OpenMenu());
    const QMenu& menu = *OpenMenu();
    // The help topic id is the language offset plus the keys topic.
    ShowHelp(w.get(), language + kHelpKeysTopic);
    // Every space as a plain one: the key column does not wrap, and French
    // puts fine spaces before its colons.
    const auto plain = [](QString text) { return text.replace(QChar(0xA0), ' '); };
    // Raw text drops the markup, so plain substring checks against key and command names work.
    const QString page = plain(CurrentHelpWindow()->Browser()->document()->toRawText());
    for (const Command& command : table.Entries()) {
      for (const QKeySequence& key : command.keys) {
        // As the keyboard delivers it, through the key table's letter mapping.
        QKeyEvent press(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
        // ForKey can return several commands; the only check is that this entry is among them.
        const std::vector<CommandId> reached = table.ForKey(KeyTableKey(press), press.modifiers());
        QVERIFY2(std::find(reached.begin(), reached.end(), command.id) != reached.end(),
                 qPrintable(key.toString() + " does not reach its command"));
        // Only commands with a help id are on the keys page, and each of their key names must
        // appear there.
        if (command.helpId != 0) QVERIFY2(page.contains(plain(KeyName(key, language))), qPrintable(KeyName(key, language)));
      }
      if (command.helpId != 0) QVERIFY2(page.contains(plain(Str(command.helpId, language))), qPrintable(Str(command.helpId, language)));
      // Entries kept out of the menu are done once their keys and help text pass.
      if (!command.inMenu) continue;
      const QString name = Str(command.textId, language);
      const QList<QAction*> actions = menu.actions();
      const auto entry = std::find_if(actions.begin(), actions.end(),
                                      [&](QAction* a) { return a->text().section('\t', 0, 0) == name; });
      QVERIFY2(entry != actions.end(), qPrintable(name));
      // The menu shows only the first key; an entry without keys must show an empty column.
      const QString key = command.keys.empty() ? QString() : KeyName(command.keys.front(), language);
      QCOMPARE((*entry)->text().section('\t', 1), key);
    }
  }

  void aCommandThatCannotRunDoesNothingByKeyMenuOrButton() {
    auto w = OpenWindow(home_->Store(), {"animations:no", "sounds:no"});
    QApplication::processEvents();
    const CommandTable& table = w->Commands();
    // At the start of a game without auto drop: nothing to undo or redo, no
    // count-down to pause.
    const CommandId greyed[] = {CommandId::Undo, CommandId::Restart, CommandId::Redo, CommandId::Pause};
    QTest::keyClick(w.get(), Qt::Key_F10);
    QTRY_VERIFY(OpenMenu());
    for (CommandId id : greyed) {
      QVERIFY(!table.Enabled(id));
      const Command& command = table.Entry(id);
      int entries = 0;
      for (QAction* action : OpenMenu()->actions()) {
        // The window opens with the default home, and its menu texts are matched against English.
        if (action->text().section('\t', 0, 0) != Str(command.textId, kEnglishOffset)) continue;
        QVERIFY(!action->isEnabled());
        ++entries;
      }
      // Exactly one menu entry for each command, and that entry is disabled.
      QCOMPARE(entries, 1);
      // toolButton is optional; only commands that have a button check it.
      if (command.toolButton) QVERIFY(!w->Button(static_cast<ToolButtonId>(*command.toolButton))->isEnabled());
    }
    // Closed before the snapshot, so the popup neither appears in it nor takes the keys sent next.
    OpenMenu()->close();
    const QString before = WhatShows(*w);
    for (CommandId id : greyed) {
      QVERIFY(!table.Run(id));
      for (const QKeySequence& key : table.Entry(id).keys) {
        // Pause shares S with Save, which can run and would change what shows.
        if (key[0].key() == Qt::Key_S) continue;  // S also saves, which can run
        QTest::keyClick(w.get(), static_cast<Qt::Key>(key[0].key()), key[0].keyboardModifiers());
      }
    }
    // Lets any queued reaction to the keys happen before the comparison.
    QApplication::processEvents();
    QCOMPARE(WhatShows(*w), before);
  }

  // Paused, the field is hidden: the keys of play and redo wait with it.
  void whilePausedTheKeysOfPlayDoNothing() {
    // Auto drop brings the count-down, which is what enables Pause.
    auto w = OpenWindow(home_->Store(), {"autodrop:yes", "animations:no", "sounds:no"});
    const CommandTable& table = w->Commands();
    QTRY_VERIFY(table.Enabled(CommandId::Pause));  // the count-down is there
    const Field& field = w->GetGame().GetField();
    // One move and then Z leave an undone move, so Redo would have something to do.
    QTest::mouseClick(w->imgMain(), Qt::LeftButton, {}, CellCentre(field, FirstMovable(field)));
    QTest::keyClick(w.get(), Qt::Key_Z);
    QTRY_VERIFY(w->GetGame().CanRedo());
    // The field after the undo; paused key presses must leave it exactly like this.
    const std::vector<TStoneCell> undone = field.Cells();

    QTest::keyClick(w.get(), Qt::Key_P);
    QTRY_VERIFY(!w->imgMain()->isVisible());
    for (CommandId id : {CommandId::CursorRight, CommandId::PlayAtCursor, CommandId::DropAtCursor, CommandId::Redo})
      QVERIFY(!table.Enabled(id));
    // Space is pressed twice, and D and Y are included, so that each of the four commands checked
    // above gets a key press.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Space, Qt::Key_D, Qt::Key_Y}) QTest::keyClick(w.get(), key);
    QApplication::processEvents();
    QCOMPARE(field.Cells(), undone);

    QTest::keyClick(w.get(), Qt::Key_P);
    QTRY_VERIFY(w->imgMain()->isVisible());
    // After the resume the same Y redoes the move, which shows that pausing alone held it back.
    QTest::keyClick(w.get(), Qt::Key_Y);
    QTRY_VERIFY(field.Cells() != undone);
  }
};

int main(int argc, char** argv) {
  // The resources are registered before the application and test object are created.
  Q_INIT_RESOURCE(pebbledrome);
  QApplication app(argc, argv);
  CommandTableTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "command_table_test.moc"
