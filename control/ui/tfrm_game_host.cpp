// How the rules and the count-down reach the main window in the middle of
// their work: messages, sounds, counts, animations, the result of a game, and
// the clock started on the first paint, paused and stopped with the game.

#include <QApplication>
#include <QTimer>
#include <utility>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/ui/wave_player.h"
#include "control/ui/field_view.h"
#include "control/ui/group_preview.h"
#include "control/ui/keyboard_play.h"
#include "control/ui/ramp_view.h"
#include "config/ui/prompter.h"
#include "control/ui/status_main.h"
#include "control/ui/tfrm_game.h"
#include "control/ui/tool_button.h"
#include "render/ui/animator.h"
#include "scores/ui/tfrm_count_down.h"
#include "scores/ui/tfrm_stats.h"

namespace pebble::ui {

// The message lives in panel 3 of the status bar. ShowMessage, ShowMessageWith and ClearMessage
// all write that panel, so this returns whatever the last of them left there.
QString TfrmGame::CurrentMessage() const { return statusMain_->PanelText(3); }

void TfrmGame::ShowMessage(int stringId) {
  // messageId_ and messageText_ are kept in step with panel 3. A plain string id drops any
  // formatter that an earlier ShowMessageWith left behind.
  messageId_ = stringId;
  messageText_ = nullptr;
  statusMain_->SetPanelText(3, Str(stringId));
  ProcStatusBarDescription();
}

void TfrmGame::ShowMessageWith(int stringId, std::function<std::string(int languageOffset)> text) {
  messageId_ = stringId;
  // The formatter is kept and called with the current language offset, so it can form the same
  // message again for another offset.
  messageText_ = std::move(text);
  statusMain_->SetPanelText(3, QString::fromStdString(messageText_(LanguageOffset())));
  ProcStatusBarDescription();
}

void TfrmGame::ShowDealComparison(const std::optional<DealComparison>& comparison) {
  if (stats_) stats_->ShowDealComparison(comparison);
}

// This works like ShowMessage, except that RepaintNow paints the status bar straight away instead
// of leaving it to the next paint.
void TfrmGame::ShowMessageNow(int stringId) {
  ShowMessage(stringId);
  statusMain_->RepaintNow();
}

void TfrmGame::ClearMessage() {
  // A message id of -1 means that no message is shown.
  messageId_ = -1;
  messageText_ = nullptr;
  statusMain_->SetPanelText(3, QString());
  ProcStatusBarDescription();
}

void TfrmGame::PlaySound(std::string_view name) {
  // The audio output opens with the first sound, never on the way to the first game.
  if (!sounds_->HasSink()) sounds_->SetSink(MakePlatformSoundSink());
  // The name is converted with its explicit length, because a string_view need not end in a null.
  sounds_->PlayWave(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TfrmGame::Beep() { QApplication::beep(); }

void TfrmGame::ShowCounts() {
  const FieldCounters& c = game_.Counters();
  // Panels 0 to 2 show the cell count, the stones left, and a third figure. The third is
  // MovableStones when lowScore is set and game_.Score() otherwise.
  statusMain_->SetPanelText(0, QString::number(c.CellCount));
  statusMain_->SetPanelText(1, QString::number(c.StonesLeft));
  statusMain_->SetPanelText(2, QString::number(game_.Settings().lowScore ? c.MovableStones : game_.Score()));
  ProcStatusBarDescription();
}

void TfrmGame::SetWaitCursor(bool waiting) {
  if (waiting) {
    // Each waiting call pushes one more override cursor onto Qt's stack. The loop below pops them
    // all, so unbalanced calls still end with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

void TfrmGame::FieldTooltipsOff() {
  fieldHintsOn_ = false;
  ApplyFieldHints();
}

void TfrmGame::ApplyFieldHints() {
  // An empty tooltip switches the hint off. fieldHintsOn_ decides for the field and the ramp
  // together.
  imgMain_->setToolTip(fieldHintsOn_ ? Str(kFieldHint) : QString());
  imgRamp_->setToolTip(fieldHintsOn_ ? Str(kRampHint) : QString());
}


void TfrmGame::DeleteAnimation(const RemovalList& runs) {
  // Each animation first clears the group preview, then passes the field and its own interval from
  // the settings to the animator.
  preview_->Clear();
  imgMain_->GetAnimator().DeleteAnimation(game_.GetField(), runs, game_.Settings().aniIntervalDelete);
}

void TfrmGame::FallAnimation(const FallList& stacks) {
  preview_->Clear();
  imgMain_->GetAnimator().FallAnimation(game_.GetField(), stacks, game_.Settings().aniIntervalMoveStone);
}

void TfrmGame::ColumnAnimation(const GapList& gaps) {
  preview_->Clear();
  imgMain_->GetAnimator().ColumnAnimation(game_.GetField(), gaps, game_.Settings().aniIntervalMoveRow);
}

void TfrmGame::DrawWholeField() {
  // Nothing is drawn while a set-up is under way; the preview is refreshed only after the keyboard
  // play is told of the redraw.
  if (game_.SettingUp()) return;
  imgMain_->DrawWholeField(game_.GetField(), DrawFlags{game_.Busy(), false, false});
  keys_->FieldRedrawn();
  preview_->Refresh();
}

void TfrmGame::UndoAvailable(bool available) {
  undoAvailable_ = available;
  EnableButtons();
}

void TfrmGame::BestMoveRaised(std::int32_t bestMove) {
  if (stats_) stats_->RaiseBestMove(bestMove);
}

void TfrmGame::StopCountDown() {
  if (countDown_) countDown_->StopCountDown();
}

void TfrmGame::ShowClearingBonus(std::int32_t bonus) {
  CurrentPrompter().Information(this, QString::fromStdString(FormatText(kClearedBonus, LanguageOffset(), {std::to_string(bonus)})));
}

void TfrmGame::RecordResult(std::int32_t result) {
  // The stats window is created here if needed, so every result is recorded even if it was never
  // opened. A saved-game tie goes in as a pointer, or null when there is none.
  CreateStats();
  const FieldCounters& c = game_.Counters();
  const std::optional<SavedGameTie> tie = session_.Tie();
  stats_->RecordResult(game_.Settings(), GameResult{c.StonesLeft, game_.Score(), c.CellCount, aided_}, tie ? &*tie : nullptr);
  solver_->GameEnded(result);
}

// A restored result reaches only the solver; the stats window records nothing for it.
void TfrmGame::ResultRestored(std::int32_t result) { solver_->GameEnded(result); }

// --- the count-down ---------------------------------------------------------

void TfrmGame::imgMainPaint() {
  // std::exchange empties afterFirstPaint_, so its action is queued once and later paints do not
  // queue it again.
  if (afterFirstPaint_) QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, {}));
  // The clock starts once per set-up, and only after the set-up is finished and with autoDrop on.
  if (!firstPaintPending_ || game_.SettingUp() || !game_.Settings().autoDrop) return;
  firstPaintPending_ = false;
  // Windows are not shown from inside a paint: the clock starts right after it.
  QTimer::singleShot(0, this, [this, game = setUpCount_] {
    // The set-up count is captured at paint time. If another game was set up, or the gate shut
    // down before the timer fired, the clock stays off.
    if (game == setUpCount_ && !gate_.IsShutDown()) StartCountDownOnFirstPaint();
  });
}

void TfrmGame::StartCountDownOnFirstPaint() {
  // The count-down window is made once and reused. The main window is raised and activated after
  // it is shown, so the main window keeps the focus.
  if (!countDown_) countDown_ = std::make_unique<TfrmCountDown>(*this, store_);
  countDown_->show();
  raise();
  activateWindow();
  countDown_->StartCountDown();
}

void TfrmGame::Suspend() {
  if (CanPause()) countDown_->Suspend();
}

void TfrmGame::SetDropTimerEnabled(bool enabled) { imgRamp_->SetDropTimerEnabled(enabled); }

void TfrmGame::ShowBoardAndRamp(bool visible) {
  imgMain_->setVisible(visible);
  // The ramp stays hidden when there is no ramp, even when visible is requested.
  imgRamp_->setVisible(visible && imgRamp_->GetRamp() != nullptr);
}

void TfrmGame::DisableUndo() { UndoAvailable(false); }

void TfrmGame::RecordCurrentResult() {
  // The same choice as the third panel in ShowCounts: the stones left when lowScore is set,
  // otherwise the score.
  RecordResult(game_.Settings().lowScore ? game_.Counters().StonesLeft : game_.Score());
}

}  // namespace pebble::ui
