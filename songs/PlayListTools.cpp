/*
 * Clears or saves the whole songs list, asking the operator first through dialogs and logging each
 * success to the play log. Clearing also lets go of the automatic buttons through the given
 * callback. Saving remembers the chosen folder, writes every clip the file format can hold, and
 * then logs and names the clips it left out.
 */
#include "songs/PlayListTools.h"

#include "platform/Dialogs.h"
#include "platform/PlayLog.h"
#include "songs/RememberedFolders.h"
#include "songs/SongsList.h"
#include "songs/SongsListFile.h"
#include "songs/StatusTexts.h"

#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("KORVO XA");
}

PlayListTools::PlayListTools(SongsList& list, Dialogs& dialogs, PlayLog& log, RememberedFolders& folders,
                             StatusSink status, std::function<void()> releaseAutoButtons)
    : list_(list),
      dialogs_(dialogs),
      log_(log),
      folders_(folders),
      status_(std::move(status)),
      releaseAutoButtons_(std::move(releaseAutoButtons)) {}

int PlayListTools::ClearPlayList() {
  if (list_.Count() == 0) {
    status_(QStringLiteral("Nothing to delete"));
    return -1;
  }
  const Dialogs::Answer a = dialogs_.Message(QStringLiteral("Clear Play List?"), kTitle, Dialogs::Icon::Question,
                                             Dialogs::Buttons::YesNo, Dialogs::Answer::No);
  if (a != Dialogs::Answer::Yes) return -1;
  list_.ClearSongsList();
  // The callback is optional and is skipped when none was given.
  if (releaseAutoButtons_) releaseAutoButtons_();
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Play List Clear"), QString());
  status_(texts::kReady);
  return 0;
}

int PlayListTools::SavePlayList() {
  if (list_.Count() == 0) {
    dialogs_.Message(QStringLiteral("Play List is empty"), kTitle, Dialogs::Icon::Warning);
    return -1;
  }
  QString path = dialogs_.SaveFile(QStringLiteral("Save Play List"), folders_.playListFolder,
                                   QStringLiteral("KORVO, TEVRO Play Lists v.2 (*.prl)"));
  if (path.isEmpty()) return -1;
  // A name typed without an extension gets ".prl": "list" becomes "list.prl", while "list.txt" is
  // kept as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".prl");
  // The folder is remembered before the write, so it stays remembered even when the save then
  // fails.
  folders_.playListFolder = FolderOfPath(path);

  QStringList leftOut;
  if (SaveSongsList(list_, path, &leftOut) != 0) {
    // Here the path is the message text and the failure is the title.
    dialogs_.Message(path, QStringLiteral("KORVO couldn't create out file"), Dialogs::Icon::Warning);
    return -1;
  }
  log_.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Play List Saved"), path);
  // The rest of the list is saved; the operator learns which clips the file lacks.
  if (!leftOut.isEmpty()) {
    log_.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Clips Not Saved: %1").arg(leftOut.size()), path);
    dialogs_.Message(QStringLiteral("These clips were left out of the play list, their paths hold a line break:\n") +
                         leftOut.join(u'\n'),
                     kTitle, Dialogs::Icon::Warning);
  }
  return 0;
}
