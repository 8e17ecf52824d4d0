/*
 * Views mark the parts that changed; the first mark since a flush queues the view on the clock,
 * and one single-shot tick 40 ms later flushes every queued view together.
 */
#include "deck/ui/ViewRefresh.h"

FrameClock::FrameClock(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, &FrameClock::Tick);
}

void FrameClock::Request(ViewRefresh* view) {
  waiting_.emplace_back(view);
  // The timer starts only when idle, so later requests do not push the tick back.
  if (!timer_.isActive()) timer_.start();
}

void FrameClock::Tick() {
  // A view that marks again while it redraws waits for the next tick.
  std::vector<QPointer<ViewRefresh>> due;
  due.swap(waiting_);
  for (const QPointer<ViewRefresh>& view : due)
    if (view) view->Flush();
}

ViewRefresh::ViewRefresh(std::function<void(unsigned)> apply, FrameClock& clock, QObject* parent)
    : QObject(parent), apply_(std::move(apply)), clock_(clock) {}

void ViewRefresh::Mark(unsigned parts) {
  if (parts == 0) return;
  // A zero dirty_ means the view is not queued yet: marks of 1 and then 4 before a tick queue it
  // once and give one apply(5).
  if (dirty_ == 0) clock_.Request(this);
  dirty_ |= parts;
}

void ViewRefresh::Flush() {
  const unsigned parts = dirty_;
  dirty_ = 0;
  if (parts != 0) apply_(parts);
}
