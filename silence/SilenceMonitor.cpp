/*
 * Wires the on-air events and, when the tap gives a reader, the level's turns into the
 * SilenceWatch, and drives its Check from a kCheckMs timer. The level thread starts last, once the
 * settings are in place.
 */
#include "silence/SilenceMonitor.h"

#include "audio/OutputTap.h"
#include "onair/OnAirEvents.h"
#include "platform/PlayLog.h"
#include "silence/LevelWatch.h"

SilenceMonitor::SilenceMonitor(OnAirEvents& events, SilencePorts& station, PlayLog& log, OutputTap& tap)
    : watch_(station, log, &MonotonicMs) {
  QObject::connect(&events, &OnAirEvents::clipOnAir, &watch_, &SilenceWatch::OnClipOnAir);
  QObject::connect(&events, &OnAirEvents::clipOffAir, &watch_, &SilenceWatch::OnClipOffAir);
  // A late start finds the clips already on air.
  const QList<OnAirClip> now = events.OnAirNow();
  for (auto it = now.crbegin(); it != now.crend(); ++it) watch_.OnClipOnAir(*it);

  if (std::unique_ptr<TapReader> reader = tap.Open(LevelWatch::kRingFrames)) {
    // Without a reader no LevelWatch exists, so the watch never hears silence and only its stall
    // check can fire.
    level_ = std::make_unique<LevelWatch>(std::move(reader));
    // Emitted on the level's thread: queued to the watch's.
    QObject::connect(level_.get(), &LevelWatch::silenceStarted, &watch_, &SilenceWatch::OnSilence);
    QObject::connect(level_.get(), &LevelWatch::soundBack, &watch_, &SilenceWatch::OnSound);
  } else {
    log.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("SILENCE WATCH NOT LISTENING"),
                     QStringLiteral("The main output has no reader left"));
  }
  QObject::connect(&timer_, &QTimer::timeout, &watch_, &SilenceWatch::Check);
  SetSettings(watch_.Settings());
  timer_.start(kCheckMs);
  if (level_) level_->Start();
}

SilenceMonitor::~SilenceMonitor() {
  timer_.stop();
  // The thread stops before the watch it reports to goes.
  level_.reset();
}

void SilenceMonitor::SetSettings(const SilenceSettings& settings) {
  watch_.SetSettings(settings);
  // The level line reaches the level thread through SetLevel's atomic; the seconds and fallback
  // list stay with the watch.
  if (level_) level_->SetLevel(settings.levelDb);
}
