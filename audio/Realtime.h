// Real-time scheduling for the engine's threads, where the system allows it. A studio PC
// also runs a browser, an editor and updates: at normal priority the output's thread can
// wait longer than the device's buffer lasts. Tried in order: SCHED_FIFO directly (within
// RLIMIT_RTPRIO, which a service unit may grant, or with CAP_SYS_NICE), then rtkit over the
// system D-Bus as desktop audio programs do. When neither is allowed the thread quietly
// stays at normal priority. KORVO_REALTIME=off|fifo|rtkit limits the ways tried.
//
// Never called on an output's render thread: the requests block (a D-Bus round trip).
#pragma once

#include <sys/types.h>

#include <string>

struct RealtimeGrant {
  enum How { Normal, Fifo, Rtkit, Host };  // Host: the sound system made it real-time itself
  How how = Normal;
  int priority = 0;
  bool operator==(const RealtimeGrant&) const = default;
};

// "real-time (SCHED_FIFO 8)", "real-time (rtkit, 8)", "real-time (set by the sound system,
// 10)", "normal".
std::string DescribeGrant(const RealtimeGrant& grant);

// The kernel's id of the calling thread.
pid_t CurrentThreadId();

// Any thread of this process: makes thread tid SCHED_FIFO at priority, or lower when that is
// all that is allowed. A thread already real-time is left as it is (Host).
RealtimeGrant MakeThreadRealtime(pid_t tid, int priority);

// The calling thread back to normal scheduling (always allowed): around long work that must
// not hold a core, or outlast rtkit's limit on real-time CPU time without a pause.
void MakeCurrentThreadNormal();

// The output above the decoders (they keep 0.4 s ahead), both below JACK's own threads.
inline constexpr int kOutputPriority = 8;
inline constexpr int kDecoderPriority = 4;
