#pragma once
// Playing from the keyboard: a cursor over the field, moved a step at a time
// or to the first or last column, a click on its cell, and a drop of the ramp
// stone above it. Which key does which is written in the window's command
// table (tfrm_game_commands.cpp).

#include <QPoint>
#include <cstdint>
#include <functional>

#include "control/field_cursor.h"

namespace pebble {
class Game;
}

namespace pebble::ui {

class FieldView;
class RampView;

class KeyboardPlay {
 public:
  KeyboardPlay(const Game& game, FieldView& field, RampView& ramp);

  // Nothing to play on while a game is set up or the field is hidden (paused).
  bool Playable() const;
  // The cursor by rows and columns; the first step only shows where it is.
  void Step(std::int32_t rows, std::int32_t columns);
  void ToFirstColumn();
  void ToLastColumn();
  // As a left click on the cursor's stone.
  void ClickAtCursor();
  // As a press on the ramp right above the cursor's column.
  void DropAtCursor();
  // The mouse has taken over from the keyboard.
  void HideCursor();
  // A new game: the cursor starts hidden on its first stone.
  void Reset();
  // Stones have fallen or columns closed: the cursor stays on a stone.
  void FieldRedrawn();

  const FieldCursor& Cursor() const { return cursor_; }

  // A left click on the field at this pixel.
  std::function<void(QPoint)> onClick;
  // The cursor has moved onto the cell with this index.
  std::function<void(std::int32_t)> onCursorMoved;

 private:
  void MoveCursor(const std::function<void()>& move);
  void ShowCursorFrame();

  const Game& game_;
  FieldView& field_;
  RampView& ramp_;
  FieldCursor cursor_;
};

}  // namespace pebble::ui
