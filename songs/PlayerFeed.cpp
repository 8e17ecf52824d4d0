/*
 * Feeds the decks from the songs list: it loads a chosen or the next row into a free deck, removes
 * rows, and reports and logs each removal. LoadSelectedIntoPlayer loops until a clip loads or
 * nothing is left. While LoadClip runs, loading_ and loadingRow_ point RemoveCurrentClip at the
 * row being loaded rather than the selection. That call then sets loadingRow_ to -1, so the loop
 * does not remove the row a second time.
 */
#include "songs/PlayerFeed.h"

#include "platform/Paths.h"
#include "platform/PlayLog.h"
#include "deck/DeckControl.h"
#include "songs/SongsList.h"
#include "songs/StatusTexts.h"

PlayerFeed::PlayerFeed(SongsList& list, DeckControl& decks, PlayLog& log, StatusSink status)
    : list_(list), decks_(decks), log_(log), status_(std::move(status)) {}

int PlayerFeed::LoadSelectedIntoPlayer(int row) {
  for (;;) {
    // A deck of 0 means no deck is free, and it is handled like a bad row.
    const int deck = FreeDeck(decks_);
    if (row < 0 || row >= list_.Count() || deck == 0) {
      status_(texts::kNothingSelected);
      return -1;
    }
    const ClipEntry clip = list_.At(row);
    const QString path = paths::ResolvePath(clip.path);
    // These are set only around LoadClip, so a removal asked for during the load takes this row.
    loading_ = true;
    loadingRow_ = row;
    const int rc = decks_.LoadClip(deck, clip.title, path);
    loading_ = false;
    if (rc == -2) {
      // Rejected by its check: the deck normally had us remove it already.
      if (loadingRow_ >= 0) RemoveRow(loadingRow_);
      if (list_.Count() == 0) return -1;
      // After a removal the same index holds the next clip, and past the end it wraps to the top.
      // For example, with 5 rows, row 4 is rejected and removed; 4 is not below 4, so row 0 is
      // loaded.
      row = row < list_.Count() ? row : 0;
      list_.SelectItem(row);
      continue;
    }
    if (rc < 0) {
      status_(texts::kClipLoadError);
      return -1;
    }
    // Which row the deck holds, so the list can mark it while it is on air.
    list_.Model().SetDeckClip(rc, clip.id, path);
    return 0;
  }
}

int PlayerFeed::LoadNextIntoPlayer() {
  if (list_.Count() == 0) return -1;
  list_.SelectNext();
  return LoadSelectedIntoPlayer(list_.CurrentItem());
}

int PlayerFeed::RemoveCurrentClip() {
  if (loading_) {
    // A row already removed during this load is not removed again.
    if (loadingRow_ < 0) return -1;
    const bool removed = RemoveRow(loadingRow_);
    loadingRow_ = -1;
    return removed && list_.Count() > 0 ? 0 : -1;
  }
  const int row = list_.CurrentItem();
  if (row < 0) {
    status_(texts::kNothingSelected);
    return -1;
  }
  if (!RemoveRow(row)) return -1;
  if (list_.Count() == 0) return -1;
  const int next = row < list_.Count() ? row : 0;
  list_.SelectItem(next);
  LoadSelectedIntoPlayer(next);
  return 0;
}

bool PlayerFeed::RemoveRow(int row) {
  // The title is read before the removal; it is empty for a bad row, so the failure text still
  // formats.
  const QString title = row >= 0 && row < list_.Count() ? list_.At(row).title : QString();
  if (!list_.Model().Remove(row)) {
    status_(QStringLiteral("Failed to remove %1 from Play List").arg(title));
    return false;
  }
  status_(QStringLiteral("%1 removed from Play List").arg(title));
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Clip Removed from Play List"), title);
  list_.UpdateClipCount();
  return true;
}
