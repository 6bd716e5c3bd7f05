// The main window's commands, one entry each, in the order of the command
// menu; the keys of play come after them. Every key is here: the key
// handling, the menu, the tool bar, the help's table of keys and the names
// for a screen reader are made from these entries (control/ui/command_table.h).
// A key press goes to the table; the command menu opens with the keys
// desktops give it: F10 (with or without Shift), the Menu key, and Alt
// pressed and let go alone.

#include <QKeyEvent>

#include "config/string_ids.h"
#include "config/help_topics.h"
#include "control/ui/help_window.h"
#include "control/ui/key_table.h"
#include "control/ui/keyboard_play.h"
#include "control/ui/ramp_view.h"
#include "control/ui/shell_integration.h"
#include "control/ui/tfrm_game.h"
#include "control/ui/tool_bar.h"
#include "control/ui/tool_button.h"

namespace pebble::ui {
namespace {

// Builds a one-key sequence from a key code and its modifiers. The cast lets plain ints such as
// Qt::Key_O through, and the default of no modifier makes Key(Qt::Key_O) mean O pressed alone.
QKeySequence Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

// Builds the window's one table of commands, in the order they appear in the command menu. Entries
// marked groupStart begin a new group. The lambdas capture this, so the table must not outlive the
// window.
CommandTable TfrmGame::MakeCommands() {
  using Id = CommandId;
  // Undo and Restart read undoAvailable_, the state the rules last reported through UndoAvailable,
  // rather than asking the game each time they are checked.
  const auto undoable = [this] { return undoAvailable_; };
  // Every key of play shares this test. Redo joins it with CanRedo, so a redo is refused whenever
  // keyboard play is.
  const auto playable = [this] { return keys_->Playable(); };
  // Gives each direction its own closure with the offsets copied in. The copy is needed because
  // rows and columns are step's parameters and are gone once it returns. For example, step(-1, 0)
  // moves the cursor one row up on every press.
  const auto step = [this](std::int32_t rows, std::int32_t columns) { return [=, this] { keys_->Step(rows, columns); }; };
  return CommandTable({
      {.id = Id::Open, .textId = kOpenTitle, .helpId = kHelpOpen, .keys = {Key(Qt::Key_O)},
       .run = [this] { OpenGame(); }, .inMenu = true},
      {.id = Id::Save, .textId = kSaveTitle, .helpId = kHelpSave, .keys = {Key(Qt::Key_S)},
       .run = [this] { SaveGame(); }, .enabled = [this] { return !game_.SettingUp() && game_.Settings().undoInfo; },
       .inMenu = true, .keyWhileGreyed = true},
      {.id = Id::PlayDeal, .textId = kPlayDeal, .run = [this] { PlayDealNumber(); }, .inMenu = true},
      {.id = Id::Report, .textId = kShowReport, .helpId = kHelpReport, .keys = {Key(Qt::Key_R)},
       .run = [this] { ShowReport(); }, .enabled = [this] { return session_.FileGame(); },
       .inMenu = true, .groupStart = true, .keyWhileGreyed = true},

      {.id = Id::NewGame, .textId = kMenuNewGame, .helpId = kHelpNewGame, .keys = {Key(Qt::Key_N)},
       .run = [this] { bttStartClick(); }, .inMenu = true, .groupStart = true, .toolButton = bttNew},
      {.id = Id::Undo, .textId = kMenuUndo, .helpId = kHelpUndo, .keys = {Key(Qt::Key_Z), Key(Qt::Key_Backspace)},
       .run = [this] { PlayHistory(); }, .enabled = undoable, .inMenu = true, .toolButton = bttUndo},
      {.id = Id::Restart, .textId = kMenuRestart, .helpId = kHelpUndo,
       .keys = {Key(Qt::Key_Z, Qt::ShiftModifier), Key(Qt::Key_Backspace, Qt::ShiftModifier)},
       .run = [this] { RunHistory(true); }, .enabled = undoable, .inMenu = true},
      {.id = Id::Redo, .textId = kMenuRedo, .helpId = kHelpRedo, .keys = {Key(Qt::Key_Y)}, .run = [this] { Redo(); },
       .enabled = [this] { return game_.CanRedo() && keys_->Playable(); }, .inMenu = true},
      {.id = Id::Advice, .textId = kMenuAdvice, .helpId = kHelpAdvice, .keys = {Key(Qt::Key_B)},
       .run = [this] { AskForAdvice(); }, .inMenu = true},
      {.id = Id::Pause, .textId = kMenuPause, .helpId = kHelpPause, .keys = {Key(Qt::Key_P), Key(Qt::Key_S)},
       .run = [this] { Suspend(); }, .enabled = [this] { return CanPause(); }, .inMenu = true},

      {.id = Id::Stats, .textId = kMenuStats, .helpId = kHelpStats, .keys = {Key(Qt::Key_I)},
       .run = [this] { bttInfoClick(); }, .inMenu = true, .groupStart = true, .toolButton = bttInfo},
      {.id = Id::Hints, .textId = kMenuHints, .helpId = kHelpHints, .keys = {Key(Qt::Key_H)},
       .run = [this] { ShowHints(); }, .inMenu = true},
      {.id = Id::Cfg, .textId = kMenuCfg, .helpId = kHelpCfg, .keys = {Key(Qt::Key_C)}, .run = [this] { bttCfgClick(); },
       .inMenu = true, .toolButton = bttCfg},

      {.id = Id::ZoomIn, .textId = kMenuZoomIn, .helpId = kHelpZoom,
       .keys = {Key(Qt::Key_Plus, Qt::ControlModifier), Key(Qt::Key_Equal, Qt::ControlModifier)},
       .run = [this] { ZoomIn(); }, .inMenu = true, .groupStart = true},
      {.id = Id::ZoomOut, .textId = kMenuZoomOut, .helpId = kHelpZoom, .keys = {Key(Qt::Key_Minus, Qt::ControlModifier)},
       .run = [this] { ZoomOut(); }, .inMenu = true},
      {.id = Id::ZoomReset, .textId = kMenuZoomReset, .helpId = kHelpZoom, .keys = {Key(Qt::Key_0, Qt::ControlModifier)},
       .run = [this] { ZoomReset(); }, .inMenu = true},

      {.id = Id::Help, .textId = kMenuHelp, .helpId = kHelpHelp, .keys = {Key(Qt::Key_F1)},
       .run = [this] { bttHelpClick(); }, .inMenu = true, .groupStart = true, .toolButton = bttHelp},
      {.id = Id::Keys, .textId = kMenuKeys, .run = [this] { ShowHelp(this, LanguageOffset() + kHelpKeysTopic); },
       .inMenu = true},
      {.id = Id::About, .textId = kAboutHint, .helpId = kHelpAbout, .keys = {Key(Qt::Key_A)},
       .run = [this] { bttAboutClick(); }, .inMenu = true, .toolButton = bttAbout},
      {.id = Id::DesktopLink, .textId = kMenuDesktopLink, .helpId = kHelpDesktopLink, .keys = {Key(Qt::Key_L)},
       .run = [this] { MakeShortcutAndRegister(this, LanguageOffset()); }, .inMenu = true},

      {.id = Id::Disguise, .textId = kMenuDisguise, .helpId = kHelpDisguise, .keys = {Key(Qt::Key_Escape)},
       .run = [this] { DisguiseWindow(); }, .inMenu = true, .groupStart = true},

      // The keys of play.
      {.id = Id::CursorLeft, .textId = kHelpCursor, .helpId = kHelpCursor, .keys = {Key(Qt::Key_Left)},
       .run = step(0, -1), .enabled = playable},
      {.id = Id::CursorRight, .textId = kHelpCursor, .helpId = kHelpCursor, .keys = {Key(Qt::Key_Right)},
       .run = step(0, 1), .enabled = playable},
      {.id = Id::CursorUp, .textId = kHelpCursor, .helpId = kHelpCursor, .keys = {Key(Qt::Key_Up)},
       .run = step(-1, 0), .enabled = playable},
      {.id = Id::CursorDown, .textId = kHelpCursor, .helpId = kHelpCursor, .keys = {Key(Qt::Key_Down)},
       .run = step(1, 0), .enabled = playable},
      {.id = Id::CursorFirstColumn, .textId = kHelpCursorColumns, .helpId = kHelpCursorColumns, .keys = {Key(Qt::Key_Home)},
       .run = [this] { keys_->ToFirstColumn(); }, .enabled = playable},
      {.id = Id::CursorLastColumn, .textId = kHelpCursorColumns, .helpId = kHelpCursorColumns, .keys = {Key(Qt::Key_End)},
       .run = [this] { keys_->ToLastColumn(); }, .enabled = playable},
      {.id = Id::PlayAtCursor, .textId = kHelpPlayAtCursor, .helpId = kHelpPlayAtCursor,
       .keys = {Key(Qt::Key_Space), Key(Qt::Key_Return), Key(Qt::Key_Enter)},
       .run = [this] { keys_->ClickAtCursor(); }, .enabled = playable},
      {.id = Id::DropAtCursor, .textId = kHelpDropAtCursor, .helpId = kHelpDropAtCursor, .keys = {Key(Qt::Key_D)},
       .run = [this] { keys_->DropAtCursor(); }, .enabled = playable},

      // The menu itself; Alt counts when it is let go with no key after it.
      {.id = Id::Menu, .textId = kFilesButtonName, .helpId = kHelpMenu,
       .keys = {Key(Qt::Key_F10), Key(Qt::Key_F10, Qt::ShiftModifier), Key(Qt::Key_Menu), Key(Qt::Key_Alt)},
       .run = [this] { OpenCommandMenu(); }, .toolButton = bttFile},
  });
}

// Every press sets altTapped_ afresh. It is true only for a new, not auto-repeated, Alt press. Any
// other key, such as Alt+F, clears it, so the later Alt release opens nothing.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  // Alt alone opens the menu only as it is let go, and only if no key came between.
  altTapped_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
  // The Alt press itself runs no command. The table sees Alt only from keyReleaseEvent, after a
  // clean tap.
  if (altTapped_) return;
  // The key and its modifiers go to the table together. That is how Shift+Z reaches Restart while
  // Z alone reaches Undo.
  commands_.PressKey(KeyTableKey(*event), event->modifiers());
}

// Only the release of a cleanly tapped Alt acts. Every other release just ends any tap that was
// pending.
void TfrmGame::keyReleaseEvent(QKeyEvent* event) {
  // Sends Alt with no modifier, which matches the Menu entry's Key(Qt::Key_Alt), so a lone Alt tap
  // opens the command menu like F10 does.
  if (event->key() == Qt::Key_Alt && altTapped_) commands_.PressKey(Qt::Key_Alt, Qt::NoModifier);
  // Cleared on every release, so an Alt tap counts once and a stale flag cannot open the menu
  // later.
  altTapped_ = false;
}

void TfrmGame::OpenCommandMenu() {
  ToolButton* file = Button(bttFile);
  // Opens the menu in screen coordinates, just under the file button and two pixels up so it meets
  // the button's bottom edge. When the button is hidden, the menu opens at the field's top-left
  // corner instead.
  menu_.Open(file->isVisible() ? file->mapToGlobal(QPoint(0, file->height() - 2)) : imgMain_->mapToGlobal(QPoint(0, 0)));
}

// Pausing needs both auto drop and a count-down window. countDown_ is a unique_ptr, so it tests
// true only while that window exists.
bool TfrmGame::CanPause() const { return game_.Settings().autoDrop && countDown_; }

}  // namespace pebble::ui
