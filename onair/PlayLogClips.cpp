/*
 * Writes one play-log entry for each clipOnAir, so resuming a paused clip logs it again.
 */
#include "onair/PlayLogClips.h"

#include "onair/OnAirEvents.h"
#include "platform/PlayLog.h"

PlayLogClips::PlayLogClips(OnAirEvents& events, PlayLog& log, QObject* parent) : QObject(parent), log_(log) {
  connect(&events, &OnAirEvents::clipOnAir, this, &PlayLogClips::Write);
}

void PlayLogClips::Write(const OnAirClip& clip) {
  log_.WritePlayLog(clip.category, clip.path, QStringLiteral("Player %1").arg(clip.deck));
}
