/*
 * Asks the kernel, or rtkit over the system D-Bus, to put a thread on real-time scheduling.
 * MakeThreadRealtime first reports a thread already on FIFO or RR as Host. Otherwise, as far as
 * KORVO_REALTIME allows, it tries SCHED_FIFO directly, then rtkit. Any failure ends in a default
 * grant, which is Normal with priority 0.
 */
#include "audio/Realtime.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtGlobal>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr char kRtkitService[] = "org.freedesktop.RealtimeKit1";
constexpr char kRtkitPath[] = "/org/freedesktop/RealtimeKit1";
constexpr int kRtkitTimeoutMs = 2000;

// An empty variable allows every way and "off" allows none. Any other value allows only the way it
// names, so "fifo" never reaches rtkit.
bool Allowed(const char* way) {
  const QByteArray only = qgetenv("KORVO_REALTIME");
  if (only == "off") return false;
  return only.isEmpty() || only == way;
}

bool SetFifo(pid_t tid, int priority) {
  sched_param param{};
  param.sched_priority = priority;
  // Reset on fork: a program started from the station (the mixer, a sibling) runs normally.
  return sched_setscheduler(tid, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
}

RealtimeGrant TryFifo(pid_t tid, int priority) {
  if (SetFifo(tid, priority)) return {RealtimeGrant::Fifo, priority};
  // Without CAP_SYS_NICE only up to RLIMIT_RTPRIO.
  rlimit limit{};
  // Retried only when the soft limit is positive and below the priority asked for. For example,
  // asking 8 under a limit of 5 sets 5, while a limit of 0 leaves the thread normal.
  if (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur > 0 && int(limit.rlim_cur) < priority) {
    const int capped = int(limit.rlim_cur);
    if (SetFifo(tid, capped)) return {RealtimeGrant::Fifo, capped};
  }
  return {};
}

QVariant RtkitProperty(QDBusConnection& bus, const char* name) {
  QDBusMessage get = QDBusMessage::createMethodCall(kRtkitService, kRtkitPath, "org.freedesktop.DBus.Properties",
                                                    "Get");
  get << QString::fromLatin1(kRtkitService) << QString::fromLatin1(name);
  const QDBusMessage reply = bus.call(get, QDBus::Block, kRtkitTimeoutMs);
  // An error reply or a timeout gives an empty QVariant, whose toInt and toLongLong set ok to
  // false, so the caller keeps its own values.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().value<QDBusVariant>().variant();
}

RealtimeGrant TryRtkit(pid_t tid, int priority) {
  // QtDBus needs the application object; a program without one plays at normal priority.
  if (!QCoreApplication::instance()) return {};
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return {};
  bool ok = false;
  const int maxPriority = RtkitProperty(bus, "MaxRealtimePriority").toInt(&ok);
  // For example, asking 8 when rtkit allows at most 5 requests 5, and the grant reports 5.
  if (ok && maxPriority > 0) priority = std::min(priority, maxPriority);
  // rtkit grants real-time only to a process that limits its real-time CPU time without a
  // pause; no thread of the engine runs anywhere near that long at once.
  const qlonglong maxRtTime = RtkitProperty(bus, "RTTimeUSecMax").toLongLong(&ok);
  if (ok && maxRtTime > 0) {
    rlimit limit{};
    getrlimit(RLIMIT_RTTIME, &limit);
    // The limit is only ever lowered: an unlimited or larger hard limit becomes rtkit's maximum,
    // soft and hard alike. A failed setrlimit gives up before any request is sent.
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > rlim_t(maxRtTime)) {
      limit.rlim_cur = limit.rlim_max = rlim_t(maxRtTime);
      if (setrlimit(RLIMIT_RTTIME, &limit) != 0) return {};
    }
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kRtkitService, kRtkitPath, kRtkitService, "MakeThreadRealtime");
  call << qulonglong(tid) << uint(priority);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kRtkitTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return {};
  return {RealtimeGrant::Rtkit, priority};
}

}  // namespace

std::string DescribeGrant(const RealtimeGrant& g) {
  const std::string priority = std::to_string(g.priority);
  switch (g.how) {
    case RealtimeGrant::Fifo: return "real-time (SCHED_FIFO " + priority + ")";
    case RealtimeGrant::Rtkit: return "real-time (rtkit, SCHED_RR " + priority + ")";
    case RealtimeGrant::Host: return "real-time (set by the sound system, " + priority + ")";
    case RealtimeGrant::Normal: break;
  }
  return "normal";
}

// The kernel's thread id, which sched_setscheduler and rtkit expect; it is not a pthread_t.
pid_t CurrentThreadId() { return pid_t(syscall(SYS_gettid)); }

RealtimeGrant MakeThreadRealtime(pid_t tid, int priority) {
  const int policy = sched_getscheduler(tid);
  if (policy < 0) return {};  // the thread is gone
  // sched_getscheduler may report SCHED_RESET_ON_FORK ORed into the policy, so it is masked off.
  // As a result, a thread that SetFifo already raised also comes back as Host.
  if ((policy & ~SCHED_RESET_ON_FORK) == SCHED_FIFO || (policy & ~SCHED_RESET_ON_FORK) == SCHED_RR) {
    sched_param param{};
    sched_getparam(tid, &param);
    return {RealtimeGrant::Host, param.sched_priority};
  }
  if (Allowed("fifo")) {
    const RealtimeGrant g = TryFifo(tid, priority);
    if (g.how != RealtimeGrant::Normal) return g;
  }
  if (Allowed("rtkit")) return TryRtkit(tid, priority);
  return {};
}

void MakeCurrentThreadNormal() {
  sched_param param{};
  // A pid of 0 means the calling thread, and the result is not checked.
  sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &param);
}
