/*
 * On each call, Check compares the engine's cumulative under-run and lost-device counts with what
 * it has already reported. For each route it writes one play-log entry holding the under-runs
 * since the previous entry, at most once a minute, so under-runs during the wait are summed into
 * the next entry. A rise in lost devices is logged and shown once in a warning box.
 */
#include "options/SoundOutputWatch.h"

#include "audio/DecoderEngine.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PlayLog.h"

namespace {
constexpr qint64 kEntryEverySecs = 60;
}

SoundOutputWatch::SoundOutputWatch(DecoderEngine& engine, PlayLog& log, Dialogs& dialogs, const Clock& clock)
    : engine_(engine), log_(log), dialogs_(dialogs), clock_(clock) {}

void SoundOutputWatch::Check() {
  const XaEngineStatus status = engine_.Status();
  const QDateTime now = clock_.Now();
  for (int route = 0; route < 2; ++route) {
    const uint64_t total = status.underruns[route];
    if (total <= logged_[route]) continue;
    // An invalid lastEntry_ (no entry written yet) lets the first report through at once. With an
    // entry at 10:00:00, new under-runs at 10:00:30 wait, and one entry at 10:01:00 reports them
    // all.
    if (lastEntry_[route].isValid() && lastEntry_[route].secsTo(now) < kEntryEverySecs) continue;
    // For example, with 5 already logged and a total of 12, the entry reads "7 under-runs".
    const uint64_t fresh = total - logged_[route];
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("OUTPUT UNDERRUN"),
                      QStringLiteral("%1 output: %2 under-run%3")
                          .arg(route == 0 ? QStringLiteral("main") : QStringLiteral("monitor"))
                          .arg(fresh)
                          .arg(fresh == 1 ? QString() : QStringLiteral("s")));
    logged_[route] = total;
    lastEntry_[route] = now;
  }
  if (status.lostDevices > lostSeen_) {
    // Seen before the box: the next tick, inside the box's own event loop, must not show it
    // again.
    lostSeen_ = status.lostDevices;
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("OUTPUT DEVICE LOST"), status.lastLost);
    dialogs_.Message(QStringLiteral("A sound device stopped while playing:\n%1.").arg(status.lastLost),
                     QStringLiteral("KORVO XA"), Dialogs::Icon::Warning);
  }
}
