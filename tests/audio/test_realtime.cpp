// Real-time scheduling of the engine's threads: what a request reports is what the thread
// got (granted or not, depending on the machine's limits), a thread the sound system made
// real-time is left alone, KORVO_REALTIME=off asks for nothing, and a thread can always go
// back to normal.
#include "audio/Realtime.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// A thread that waits until told to end, and tells its kernel id.
class Parked {
 public:
  Parked() : thread_([this] { Run(); }) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return tid_ != 0; });
  }
  ~Parked() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  pid_t Tid() const { return tid_; }
  int Policy() const { return sched_getscheduler(tid_) & ~SCHED_RESET_ON_FORK; }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    tid_ = CurrentThreadId();
    wake_.notify_all();
    wake_.wait(lock, [this] { return done_; });
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  pid_t tid_ = 0;
  bool done_ = false;
  std::thread thread_;
};

TEST(Realtime, TheGrantSaysWhatTheThreadGot) {
  Parked t;
  const RealtimeGrant g = MakeThreadRealtime(t.Tid(), kOutputPriority);
  switch (g.how) {
    case RealtimeGrant::Fifo: {  // root, CAP_SYS_NICE or RLIMIT_RTPRIO
      EXPECT_EQ(t.Policy(), SCHED_FIFO);
      sched_param param{};
      sched_getparam(t.Tid(), &param);
      EXPECT_EQ(param.sched_priority, g.priority);
      EXPECT_LE(g.priority, kOutputPriority);
      // Asked again, it is already real-time: left as it is.
      EXPECT_EQ(MakeThreadRealtime(t.Tid(), 3), (RealtimeGrant{RealtimeGrant::Host, g.priority}));
      break;
    }
    case RealtimeGrant::Rtkit: EXPECT_EQ(t.Policy(), SCHED_RR); break;
    case RealtimeGrant::Normal: EXPECT_EQ(t.Policy(), SCHED_OTHER); break;
    case RealtimeGrant::Host: ADD_FAILURE() << "a new thread is not real-time by itself"; break;
  }
  EXPECT_EQ(DescribeGrant(RealtimeGrant{RealtimeGrant::Fifo, 8}), "real-time (SCHED_FIFO 8)");
  EXPECT_EQ(DescribeGrant(RealtimeGrant{}), "normal");
}

TEST(Realtime, OffAsksForNothingAndAThreadCanGoBackToNormal) {
  setenv("KORVO_REALTIME", "off", 1);
  {
    Parked t;
    EXPECT_EQ(MakeThreadRealtime(t.Tid(), kOutputPriority).how, RealtimeGrant::Normal);
    EXPECT_EQ(t.Policy(), SCHED_OTHER);
  }
  unsetenv("KORVO_REALTIME");
  std::thread worker([] {
    const RealtimeGrant g = MakeThreadRealtime(CurrentThreadId(), kDecoderPriority);
    MakeCurrentThreadNormal();
    EXPECT_EQ(sched_getscheduler(0) & ~SCHED_RESET_ON_FORK, SCHED_OTHER) << DescribeGrant(g);
  });
  worker.join();
  EXPECT_EQ(MakeThreadRealtime(999999999, kOutputPriority).how, RealtimeGrant::Normal);  // no such thread
}

}  // namespace
