// Gathers which parts of a model changed and hands them to the view at most once a frame of
// the console's own time base: a crossfade moves the faders 100 times a second, while the
// counters count 25 or 30 frames a second, so redrawing more often shows nothing new and
// costs the station more than its engine does.
//
// The views of one window share a FrameClock: it ticks once a frame while any of them has
// something to redraw, and all of them redraw in that tick, so the window is painted and
// flushed once a frame rather than once for each deck and the centre.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class ViewRefresh;

class FrameClock : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 40;

  explicit FrameClock(QObject* parent = nullptr);

  // The view redraws on the next tick.
  void Request(ViewRefresh* view);
  // The tick: every view waiting redraws now (the timer calls it once a frame).
  void Tick();

 private:
  QTimer timer_;
  std::vector<QPointer<ViewRefresh>> waiting_;
};

class ViewRefresh : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = FrameClock::kFrameMs;

  // apply(parts) redraws those parts; it runs on the GUI thread from the event loop, on the
  // clock's ticks. The clock must outlive the view.
  ViewRefresh(std::function<void(unsigned)> apply, FrameClock& clock, QObject* parent);

  void Mark(unsigned parts);
  // Applies what is marked now (the view is about to be shown or read).
  void Flush();

 private:
  std::function<void(unsigned)> apply_;
  FrameClock& clock_;
  unsigned dirty_ = 0;
};
