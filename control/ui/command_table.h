#pragma once
// Every command of the main window, one entry each: its name, every key that
// runs it, when it can run, what it runs, and whether the command menu and
// the tool bar show it. The key handling, the menu with its key column, the
// tool bar's enabled state, the help's table of every key and the names a
// screen reader gives the commands are all made from the entries, so none of
// them can tell the player something the others do not do. A new command is
// one more entry (the window's entries are in tfrm_game_commands.cpp).

#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace pebble::ui {

enum class CommandId {
  Open, Save, PlayDeal, Report,
  NewGame, Undo, Restart, Redo, Advice, Pause,
  Stats, Hints, Cfg,
  ZoomIn, ZoomOut, ZoomReset,
  Help, Keys, About, DesktopLink,
  Disguise,
  CursorLeft, CursorRight, CursorUp, CursorDown, CursorFirstColumn, CursorLastColumn,
  PlayAtCursor, DropAtCursor,
  Menu,
};

struct Command {
  CommandId id;
  int textId = 0;  // its name: in the menu, on its button, for a screen reader
  // Its line in the help's table of every key; entries next to each other
  // with the same line share one row, their keys listed together.
  int helpId = 0;
  // Every key that runs it; the menu shows the first. A key with Shift or
  // Ctrl needs them; a key without modifiers runs with or without them,
  // unless another entry names the key with the modifiers held.
  std::vector<QKeySequence> keys;
  std::function<void()> run;
  std::function<bool()> enabled;  // empty: it can always run
  bool inMenu = false;
  bool groupStart = false;          // a line above it in the menu
  std::optional<int> toolButton;    // the tool bar button that runs it
  // The menu greys it, but its key still reaches it, and the command itself
  // answers with a message (saving without undo, a report without a file).
  bool keyWhileGreyed = false;
};

class CommandTable {
 public:
  explicit CommandTable(std::vector<Command> entries);

  const std::vector<Command>& Entries() const { return entries_; }
  const Command& Entry(CommandId id) const;
  bool Enabled(CommandId id) const;
  // Runs the command if it can run now; true when it ran.
  bool Run(CommandId id) const;

  // The commands a key runs, in the table's order: every entry that names
  // the key with the most of the held modifiers (Shift, Ctrl; Alt is not
  // looked at, so a letter works with it). So S runs both save and pause,
  // and Shift+Z restarts where Z undoes.
  std::vector<CommandId> ForKey(int key, Qt::KeyboardModifiers held) const;
  // Runs those of them that may run by key; true when the key is one of the table's.
  bool PressKey(int key, Qt::KeyboardModifiers held) const;

  // The menu's text of an entry: its name, and its first key after a tab.
  QString MenuText(const Command& command, int languageOffset) const;
  // The rows of the help's table of every key, as HTML table rows.
  QString KeysPageRows(int languageOffset) const;

 private:
  std::vector<Command> entries_;
};

}  // namespace pebble::ui
