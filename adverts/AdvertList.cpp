/*
 * Holds the adverts rows, the block entries, the selection and the Manual switch, and turns each
 * change into the signal the panel redraws from. LoadAdvertList reads an EPL file and clears the
 * old lists only after the read succeeds. It then gives each spot its clip path and passes each
 * spot's block time to the block list's Add, so the block entries come from the same spots as the
 * rows.
 */
#include "adverts/AdvertList.h"

#include "formats/AdvertPath.h"
#include "formats/EplReader.h"
#include "platform/PlayLog.h"

AdvertList::AdvertList(PlayLog& log, QObject* parent) : QObject(parent), log_(log) {
  FollowRows(selection_, model_, this, [this] { emit selectionChanged(-1); });
}

int AdvertList::CurrentRow() {
  // This is read before RowToActOn, which may fall back to the top row. The signal fires only in
  // that case, so the view learns of a row it did not choose itself.
  const bool chosen = SelectedRow() >= 0;
  const int row = selection_.RowToActOn(Count());
  if (!chosen && row >= 0) emit selectionChanged(row);
  return row;
}

void AdvertList::SelectRow(int row) {
  if (selection_.Choose(row, Count())) emit selectionChanged(row);
}

void AdvertList::RemoveBlockAt(int index) {
  if (index < 0 || index >= blocks_.Count()) return;
  blocks_.RemoveAt(index);
  emit blocksChanged();
}

void AdvertList::ChooseBlock(int index) {
  if (index == blocks_.Index()) return;
  blocks_.SetIndex(index);
  emit blocksChanged();
}

void AdvertList::SetBlockListEnabled(bool on) {
  if (on == blockListEnabled_) return;
  blockListEnabled_ = on;
  emit controlsChanged();
}

void AdvertList::SetManual(bool on) {
  manual_ = on;
  loadBlockEnabled_ = on;
  blockListEnabled_ = !on;
  emit controlsChanged();
}

int AdvertList::LoadAdvertList(const QString& path, int loadingType) {
  epl::EplContents contents;
  // A failed read returns before ClearAdvertList, so the old lists, path and label stay as they
  // were.
  if (epl::LoadEpl(path, contents) != 0) return epl::kReadFailed;
  ClearAdvertList();
  eplPath_ = path;
  for (AdvertSpot& spot : contents.spots) {
    spot.clipPath = AdvertClipPath(spot, loadingType);
    blocks_.Add(spot.blockTime);
  }
  // The count is taken here because the vector is moved into the model on the next line.
  const int spots = int(contents.spots.size());
  model_.Append(std::move(contents.spots));
  SetStatusLabel(QStringLiteral("Ready"));
  if (blocks_.Count() > 0) blocks_.SetIndex(0);
  emit blocksChanged();
  if (Count() > 0) SelectRow(0);
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("AD's Play List Loaded"), path);
  emit listRead();
  return spots;
}

void AdvertList::ClearAdvertList() {
  SetStatusLabel(QString());
  if (Count() == 0) return;
  model_.Clear();
  blocks_.Clear();
  emit blocksChanged();
  // Manual goes off without its handler: ">>" keeps whatever state it had.
  manual_ = false;
  blockListEnabled_ = true;
  emit controlsChanged();
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("AD's Play List Initialized"), QString());
  emit listRead();
}

void AdvertList::SetStatusLabel(const QString& text) {
  // An unchanged text returns early, so statusLabelChanged fires only on a real change.
  if (text == statusLabel_) return;
  statusLabel_ = text;
  emit statusLabelChanged(statusLabel_);
}
