/*
 * Turns the adverts-list rows of one block into songs-list clips and puts them in at the songs
 * list's current item. It then selects and loads the item at the insertion point, and emits
 * blockInserted only when at least one spot matched.
 */
#include "adverts/AdvertInsertion.h"

#include <vector>

#include "adverts/AdvertList.h"
#include "songs/PlayerFeed.h"
#include "songs/SongsList.h"

AdvertInsertion::AdvertInsertion(AdvertList& adverts, SongsList& songs, PlayerFeed& feed, QObject* parent)
    : QObject(parent), adverts_(adverts), songs_(songs), feed_(feed) {}

int AdvertInsertion::InsertAdvertBlock(const QString& blockTime) {
  std::vector<ClipEntry> clips;
  for (int row = 0; row < adverts_.Count(); ++row) {
    const AdvertSpot& spot = adverts_.At(row);
    if (spot.blockTime != blockTime) continue;
    // While clips is still empty this is the block's first matching row, so only that row gets
    // selected.
    if (clips.empty()) adverts_.SelectRow(row);
    ClipEntry clip;
    clip.title = QStringLiteral("* ") + blockTime + u' ' + spot.name;
    clip.path = spot.clipPath;
    clips.push_back(std::move(clip));
  }
  const bool inserted = !clips.empty();
  const int at = songs_.InsertAtCurrent(std::move(clips));
  if (inserted) songs_.UpdateClipCount();
  songs_.SelectItem(at);
  feed_.LoadSelectedIntoPlayer(at);
  if (inserted) emit blockInserted(blockTime);
  return 1;
}
