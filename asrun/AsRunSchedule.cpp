#include "asrun/AsRunSchedule.h"

#include <cstdlib>
#include <iterator>

namespace {

Scheduled FromSpot(const AdvertSpot& spot) { return {spot.blockTime, spot.blockTime, spot.clipCode, spot.name}; }

// Minutes from the block's time to `at`, taken round the clock (-719..720): a block at
// 23:58 is two minutes before a spot at 00:00. -10000 for a time that is no "HH:MM".
int MinutesAfterBlock(const QString& blockTime, const QTime& at) {
  const QTime block = QTime::fromString(blockTime, QStringLiteral("HH:mm"));
  if (!block.isValid()) return -10000;
  int d = (at.hour() * 60 + at.minute()) - (block.hour() * 60 + block.minute());
  if (d > 720) d -= 1440;
  if (d <= -720) d += 1440;
  return d;
}

}  // namespace

void AsRunSchedule::RememberBlock(const QList<AdvertSpot>& spots, const QDateTime& at) {
  // Spots that never aired are let go here, so a station running for weeks keeps only the
  // last hour's.
  for (auto it = spots_.begin(); it != spots_.end();) {
    it->removeIf([&at](const Waiting& w) { return w.at.secsTo(at) > kSpotWaitsSecs; });
    it = it->isEmpty() ? spots_.erase(it) : std::next(it);
  }
  for (const AdvertSpot& spot : spots) {
    if (!spot.clipPath.isEmpty()) spots_[spot.clipPath].append({spot, at});
  }
}

void AsRunSchedule::RememberProgram(const QString& time, const QStringList& paths) {
  programTime_ = time;
  programClips_ = QSet<QString>(paths.begin(), paths.end());
}

Scheduled AsRunSchedule::TakeAdvert(const QString& path, const QDateTime& at) {
  const auto it = spots_.find(path);
  if (it == spots_.end()) return {};
  QList<Waiting>& waiting = *it;
  // Spots that waited too long are gone; the rest wait in the order they went in.
  waiting.removeIf([&at](const Waiting& w) { return w.at.secsTo(at) > kSpotWaitsSecs; });
  Scheduled s;
  if (!waiting.isEmpty()) s = FromSpot(waiting.takeFirst().spot);
  if (waiting.isEmpty()) spots_.erase(it);
  return s;
}

Scheduled AsRunSchedule::NearestListed(const QDateTime& at, const QList<AdvertSpot>& listed) {
  const AdvertSpot* nearest = nullptr;
  int nearestDistance = 0;
  for (const AdvertSpot& spot : listed) {
    const int d = MinutesAfterBlock(spot.blockTime, at.time());
    if (d < -kEarlyMinutes || d > kLateMinutes) continue;
    if (!nearest || std::abs(d) < nearestDistance) {
      nearest = &spot;
      nearestDistance = std::abs(d);
    }
  }
  return nearest ? FromSpot(*nearest) : Scheduled{};
}

Scheduled AsRunSchedule::ForClip(const QString& path) const {
  if (programClips_.contains(path)) return {programTime_, {}, {}, {}};
  return {};
}
