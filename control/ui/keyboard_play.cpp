/*
 * Keeps a cursor over the field for play without a mouse and turns keys into the same clicks and
 * ramp presses the mouse gives. Every cursor key goes through MoveCursor, which moves the cursor
 * only once it is already shown, then shows it, redraws its frame and reports its cell index
 * through onCursorMoved. ClickAtCursor passes onClick the middle pixel of the cursor's stone.
 */
#include "control/ui/keyboard_play.h"

#include "control/ui/field_view.h"
#include "control/ui/ramp_view.h"
#include "engine/game.h"

namespace pebble::ui {

KeyboardPlay::KeyboardPlay(const Game& game, FieldView& field, RampView& ramp) : game_(game), field_(field), ramp_(ramp) {}

bool KeyboardPlay::Playable() const { return !game_.SettingUp() && field_.isVisible(); }

void KeyboardPlay::Step(std::int32_t rows, std::int32_t columns) {
  MoveCursor([&] { cursor_.Step(game_.GetField(), rows, columns); });
}

void KeyboardPlay::ToFirstColumn() {
  MoveCursor([&] { cursor_.ToFirstColumn(game_.GetField()); });
}

void KeyboardPlay::ToLastColumn() {
  MoveCursor([&] { cursor_.ToLastColumn(game_.GetField()); });
}

void KeyboardPlay::MoveCursor(const std::function<void()>& move) {
  // The first key only shows where the cursor is.
  if (cursor_.Shown()) move();
  cursor_.Show();
  ShowCursorFrame();
  if (onCursorMoved) onCursorMoved(cursor_.Index(game_.GetField()));
}

void KeyboardPlay::ShowCursorFrame() {
  const Field& field = game_.GetField();
  // While a game is set up, no frame is drawn, even with the cursor shown.
  const bool shown = cursor_.Shown() && !game_.SettingUp();
  field_.FrameCell(field, shown ? std::optional(cursor_.Index(field)) : std::nullopt);
}

void KeyboardPlay::HideCursor() {
  cursor_.Hide();
  ShowCursorFrame();
}

void KeyboardPlay::Reset() { cursor_.Reset(game_.GetField()); }

void KeyboardPlay::FieldRedrawn() {
  cursor_.KeepOnStone(game_.GetField());
  ShowCursorFrame();
}

void KeyboardPlay::ClickAtCursor() {
  // A hidden cursor takes the first key to show itself, as a step would.
  if (!cursor_.Shown()) return MoveCursor([] {});
  const Field& field = game_.GetField();
  const TStoneCell& cell = field[cursor_.Index(field)];
  // Rounded up: with a stone 31 pixels wide the point is 16 pixels in from the cell's left.
  if (onClick) onClick(QPoint(cell.Left + (field.StoneWidth() + 1) / 2, cell.Top + (field.StoneHeight() + 1) / 2));
}

void KeyboardPlay::DropAtCursor() {
  if (!ramp_.GetRamp()) return;
  if (!cursor_.Shown()) return MoveCursor([] {});
  // As a press on the ramp right above the middle of the cursor's column.
  const Field& field = game_.GetField();
  // Columns count from 1: column 3 with stones 30 wide gives x = 60 + 15 = 75.
  const std::int32_t x = (cursor_.Position().column - 1) * field.StoneWidth() + field.StoneWidth() / 2;
  ramp_.Press(QPoint(x, 1));
}

}  // namespace pebble::ui
