/*
 * Reads and writes the creator's play lists. The songs-list loader does the reading into the
 * list's rows and reports progress on the list's status line. The remembered folders, copied in,
 * set where each file dialog opens. today_ supplies the date written into a saved file. Opening
 * and inserting go through AskClear first. ReadPlayList recomputes the total only when the read
 * succeeds. Save runs a chain of checks, any of which ends it with -1.
 */
#include "tools/prlcreator/CreatorFiles.h"

#include <QDir>
#include <QFileInfo>

#include "formats/PrlWriter.h"
#include "formats/TimeText.h"
#include "platform/Dialogs.h"
#include "tools/prlcreator/CreatorList.h"

namespace creator {

namespace {

const QString kMp3Filter = QStringLiteral("MPEG Audio Files (*.mp3)");

}  // namespace

// The loader is given the member copy of the folders, since the parameter has been moved from.
CreatorFiles::CreatorFiles(CreatorList& list, Dialogs& dialogs, RememberedFolders folders, std::function<QDate()> today)
    : list_(list),
      dialogs_(dialogs),
      folders_(std::move(folders)),
      today_(std::move(today)),
      loader_(list.List(), dialogs, list.Log(), folders_, [this](const QString& t) { list_.SetStatus(t); }) {}

void CreatorFiles::ReadFavourites(const QString& startFolder) {
  // The favourites file name is fixed and looked for in the start folder only; without it nothing
  // is read.
  const QString path = QDir(startFolder).filePath(QStringLiteral("favorits.prl"));
  if (!QFileInfo::exists(path)) return;
  // Reading the favourites must not mark the list modified, so a list untouched since start quits
  // without asking.
  list_.Unmarked([&] { ReadPlayList(path); });
}

int CreatorFiles::ReadPlayList(const QString& path) {
  const int result = loader_.LoadPrl(path);
  // After a failed read the rows are unchanged and the old total stays as it was.
  if (result == 0) list_.RecomputeTotal();
  return result;
}

// An empty list needs no question. With 12 clips, Yes clears them, No keeps them so the new clips
// follow, and Cancel stops the load. No is the default.
bool CreatorFiles::AskClear() {
  if (list_.Count() == 0) return true;
  const Dialogs::Answer a =
      dialogs_.Message(QStringLiteral("Clear %1 clips and empty the Play List?").arg(list_.Count()), kTitle,
                       Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel, Dialogs::Answer::No);
  if (a == Dialogs::Answer::Cancel) return false;
  // Clearing goes through list_.New, which may itself ask "Clear all items?" when the list is
  // modified.
  if (a == Dialogs::Answer::Yes) list_.New(dialogs_);
  return true;
}

void CreatorFiles::InsertMp3Folder() {
  list_.SetStatus(QStringLiteral("Loading files..."));
  const QStringList chosen = dialogs_.OpenFiles(QStringLiteral("Open"), folders_.mp3Folder, kMp3Filter, false);
  if (chosen.isEmpty()) {
    list_.SetStatus(QStringLiteral("Loading canceled"));
    return;
  }
  if (!AskClear()) {
    list_.SetStatus(QStringLiteral("Load canceled"));
    return;
  }
  const int before = list_.Count();
  // Every clip in the folder of the first chosen file is loaded, not only the file that was
  // chosen.
  loader_.LoadFolder(QFileInfo(chosen.first()).absolutePath());
  // The number loaded is the growth of the list: 12 rows before and 30 after give "18 audio
  // file(s) loaded".
  list_.SetStatus(QStringLiteral("%1 audio file(s) loaded").arg(list_.Count() - before));
}

void CreatorFiles::OpenPlayList() {
  if (!AskClear()) return;
  const QStringList chosen = dialogs_.OpenFiles(QStringLiteral("Open"), folders_.playListFolder,
                                                QStringLiteral("KORVO xa Play List Files (*.prl)"), false);
  if (chosen.isEmpty()) return;
  // A list that could not be read changes nothing, not even the modified flag.
  ReadPlayList(chosen.first());
}

int CreatorFiles::Save() {
  // Unmeasured clips are asked about before anything else; No or a closed box ends the save.
  const int unmeasured = list_.UnmeasuredCount();
  if (unmeasured > 0 &&
      dialogs_.Message(QStringLiteral("In %1 Clips Times are not counted\n\nDo you want to save the Play List anyway?")
                           .arg(unmeasured),
                       kTitle, Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                       Dialogs::Answer::No) != Dialogs::Answer::Yes)
    return -1;
  // An empty list reaches this point without the question above, since it has no unmeasured rows.
  if (list_.Count() == 0) {
    list_.SetStatus(QStringLiteral("Nothing to count"));
    dialogs_.Message(QStringLiteral("Play List is empty"), kTitle, Dialogs::Icon::Warning);
    return -1;
  }
  // A total of zero frames, as when no clip was counted, needs a Yes to go on.
  if (timetext::DurationToFrames(list_.Total(), kFps) == 0 &&
      dialogs_.Message(QStringLiteral("Total Play List Time is not created\n\nDo you want to save anyway?"), kTitle,
                       Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No) != Dialogs::Answer::Yes)
    return -1;
  QString path = dialogs_.SaveFile(QStringLiteral("Save Play List"), folders_.playListFolder,
                                   QStringLiteral("KORVO, TEVRO Play Lists v.2 (*.prl)"));
  if (path.isEmpty()) return -1;
  // A name with no suffix gets ".prl", so "morning" becomes "morning.prl", while "morning.txt"
  // stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".prl");

  QList<PrlClip> clips;
  clips.reserve(list_.Count());
  // The header's duration is that of the clips the file holds, as its count is: a clip the
  // format cannot hold is left out of both.
  QStringList written;
  for (const ClipEntry& e : list_.Model().Rows()) {
    clips.append(PrlClip{e.duration, e.path});
    // An empty line from ClipLineBytes means the format cannot hold that clip, so its duration
    // stays out of the header total.
    if (!prl::ClipLineBytes(PrlWriterKind::PlayListCreator, clips.back()).isEmpty()) written << e.duration;
  }
  QStringList leftOut;
  // Every clip is handed over, and the writer names the clips it leaves out in leftOut. The header
  // total covers only the written clips.
  if (prl::SavePrl(path, PrlWriterKind::PlayListCreator, clips, PrlSaveValues{TotalOf(written), today_()},
                   &leftOut) != 0) {
    dialogs_.Message(path, QStringLiteral("KORVO couldn't create out file"), Dialogs::Icon::Warning);
    return -1;
  }
  // The modified flag is cleared only once the file is written.
  list_.SetModified(false);
  list_.SetStatus(QStringLiteral("KORVO PRL List Saved"));
  // A path holding a line break cannot stand in a play list; the user is told which.
  if (!leftOut.isEmpty())
    dialogs_.Message(QStringLiteral("Clips left out of the Play List:\n\n") + leftOut.join(QLatin1Char('\n')), kTitle,
                     Dialogs::Icon::Warning);
  return 0;
}

}  // namespace creator
