/*
 * Plays the four stages of a move on the painter's surface and reports each changed rectangle
 * through `changed`: stones breaking, stacks falling, columns closing gaps, and one stone dropping
 * in. Each animation sets the clock to its interval, draws a frame, waits in WaitFrame for a tick,
 * and stops the clock at the end. tickArrived_ and waiting_ link the timer slot to the wait, so a
 * tick that comes while a frame is still being drawn is kept and the next wait returns at once.
 */
#include "render/ui/animator.h"

#include <QEventLoop>
#include <QWidget>

#include "engine/field.h"

namespace pebble::ui {
namespace {

constexpr DrawFlags kAnimating{true, false, false};

// This is a quarter of `total` per step, rounded. A total of 60 at step 3 gives 45.5, so 45; step
// 4 gives the whole 60.
int Offset(double total, int step) { return static_cast<int>(total * 0.25 * step + 0.5); }

}  // namespace

Animator::Animator(FieldPainter& painter, std::function<void(const QRect&)> changed, QObject* parent)
    : QObject(parent), painter_(painter), changed_(std::move(changed)), TimerAni(this) {
  TimerAni.setObjectName("TimerAni");
  TimerAni.setInterval(50);
  TimerAni.setTimerType(Qt::PreciseTimer);
  connect(&TimerAni, &QTimer::timeout, this, &Animator::TimerAniTimer);
}

Animator::~Animator() { StopClock(); }

void Animator::StartClock(int interval) {
  TimerAni.setInterval(interval);
  // A tick left over from an earlier animation must not cut the first frame short.
  tickArrived_ = false;
  TimerAni.start();
}

void Animator::StopClock() {
  TimerAni.stop();
  if (waiting_) waiting_->quit();
}

void Animator::TimerAniTimer() {
  tickArrived_ = true;
  if (waiting_) waiting_->quit();
}

void Animator::WaitFrame() {
  // It waits only when no tick has come since the last frame. With the clock stopped, no tick
  // would ever quit the loop.
  if (!tickArrived_ && TimerAni.isActive()) {
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
  }
  tickArrived_ = false;
}

void Animator::Restore(const QRect& rect) {
  painter_.RestoreBackground(painter_.Surface(), rect);
  changed_(rect);
}

void Animator::DrawMoved(const Field& field, std::int32_t index, int dx, int dy, DrawFlags flags) {
  const TStoneCell& cell = field[index];
  painter_.DrawStone(field, cell, dx, painter_.Surface(), dy, flags);
  changed_(QRect(cell.Left + dx, cell.Top + dy, field.StoneWidth(), field.StoneHeight()));
}

void Animator::DeleteAnimation(const Field& field, const RemovalList& runs, int interval) {
  const int w = field.StoneWidth(), h = field.StoneHeight();
  StartClock(interval);
  // Frames 0 to 3 draw the break stages over each stone. Pass 4 only puts the background back and
  // does not wait.
  for (int frame = 0; frame <= 4; ++frame) {
    for (const RemovalEntry& run : runs) {
      // A run takes `work` rows counting down from `row`: row 5 with work 3 gives rows 5, 4 and 3.
      for (int r = run.row; r > run.row - run.work; --r) {
        const TStoneCell& cell = field[field.CellIndex(r, run.column)];
        Restore(QRect(cell.Left, cell.Top, w, h));
        if (frame < 4) painter_.DrawBreak(frame, painter_.Surface(), QPoint(cell.Left, cell.Top));
      }
    }
    if (frame < 4) WaitFrame();
  }
  StopClock();
}

void Animator::FallAnimation(const Field& field, const FallList& stacks, int interval) {
  const int w = field.StoneWidth(), h = field.StoneHeight(), columns = field.Columns();
  StartClock(interval);
  for (int step = 1; step <= 4; ++step) {
    for (const FallEntry& stack : stacks) {
      const int off = Offset(static_cast<double>(stack.distance) * h, step);
      // Indices run row by row, so the top cell lies count - 1 rows above the bottom one. With 10
      // columns, bottom 45 and count 3, the top is 25.
      const std::int32_t top = stack.bottomIndex - (stack.count - 1) * columns;
      const TStoneCell& topCell = field[top];
      Restore(QRect(topCell.Left, topCell.Top, w, off));  // the strip the stack uncovers
      for (std::int32_t i = top; i <= stack.bottomIndex; i += columns) DrawMoved(field, i, 0, off, kAnimating);
    }
    WaitFrame();
  }
  StopClock();
}

void Animator::ColumnAnimation(const Field& field, const GapList& gaps, int interval) {
  const int w = field.StoneWidth(), h = field.StoneHeight();
  StartClock(interval);
  for (int step = 1; step <= 4; ++step) {
    for (const GapEntry& gap : gaps) {
      const int off = Offset(static_cast<double>(gap.shift) * w, step);
      const int lastMoving = gap.firstColumn + gap.span;
      // The first `count` columns are the hole. The columns after them, up to firstColumn + span,
      // move left by off.
      for (int c = gap.firstColumn + gap.count; c <= lastMoving; ++c) {
        for (int row = 1; row <= field.Rows(); ++row) {
          const std::int32_t index = field.CellIndex(row, c);
          const TStoneCell& cell = field[index];
          if (c == lastMoving) Restore(QRect(cell.Left + w - off, cell.Top, off, h));
          DrawMoved(field, index, -off, 0, kAnimating);
        }
      }
    }
    WaitFrame();
  }
  StopClock();
}

void Animator::DropAnimation(const Field& field, std::int32_t index, int interval, DrawFlags flags) {
  const TStoneCell& cell = field[index];
  const int row = field.CellPosition(index).row;
  const double dist = static_cast<double>(row) * field.StoneHeight();
  StartClock(interval);
  // The stone is raised by 3/4, 1/2, 1/4 and none of row times stone height. Row 4 with height 30
  // gives 90, 60, 30 and 0.
  for (int k = 3; k >= 0; --k) {
    const int off = Offset(dist, k);
    DrawMoved(field, index, 0, -off, flags);
    WaitFrame();
    Restore(QRect(cell.Left, cell.Top - off, field.StoneWidth(), field.StoneHeight()));
  }
  StopClock();
}

}  // namespace pebble::ui
