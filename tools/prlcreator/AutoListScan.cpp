/*
 * Runs the "Create Auto List" scan from start to end. CreateAutoList asks first, deletes any old
 * profile, locks the list and starts the job. The job's progress signal feeds the status line, and
 * its finished signal lands in OnScanned. OnScanned unlocks the list, reads the profile into the
 * list after a run that found clips, or says why no list came. It then deletes the profile and
 * emits finished with the clip count or an error code. profile_ carries the profile path from
 * start to end, so only one scan may run at a time.
 */
#include "tools/prlcreator/AutoListScan.h"

#include <QFile>

#include "platform/Dialogs.h"
#include "songs/StatusTexts.h"
#include "tools/prlcreator/CreatorFiles.h"
#include "tools/prlcreator/CreatorList.h"

namespace creator {

AutoListScan::AutoListScan(CreatorList& list, CreatorFiles& files, Dialogs& dialogs, QString library, QObject* parent)
    : QObject(parent), list_(list), files_(files), dialogs_(dialogs), job_(std::move(library)) {
  // Each progress report replaces the status text, e.g. 12 and 340 give "PLEASE WAIT... 12
  // folders, 340 mp3's found".
  connect(&job_, &scanner::DriveScanJob::progress, this, [this](qint64 folders, qint64 clips) {
    list_.SetStatus(QStringLiteral("PLEASE WAIT... %1 folders, %2 mp3's found").arg(folders).arg(clips));
  });
  connect(&job_, &scanner::DriveScanJob::finished, this, &AutoListScan::OnScanned);
}

int AutoListScan::CreateAutoList() {
  // A running scan owns profile_ and the list's busy state; a second start would overwrite both.
  if (job_.Running()) return -1;
  if (dialogs_.Message(QStringLiteral("Create Auto Play List from hard disks mp3's?"), kTitle, Dialogs::Icon::Question,
                       Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) != Dialogs::Answer::Yes)
    return -1;
  // The path is taken anew for each scan, and any file left there is removed before the job
  // writes, so OnScanned reads only this run's output.
  profile_ = scanner::ProfilePath();
  QFile::remove(profile_);
  list_.SetStatus(QStringLiteral("PLEASE WAIT..."));
  // The list stays locked until OnScanned clears it, whatever the outcome.
  list_.List().SetBusy(true);
  job_.Start();
  return 0;
}

void AutoListScan::OnScanned(const scanner::ScannerCall& call) {
  list_.List().SetBusy(false);
  int result = 0;
  QString status = texts::kReady;
  switch (call.outcome) {
    case scanner::BindingOutcome::LibraryAbsent:
    case scanner::BindingOutcome::NoExport: {
      // An operator who asked for the list is told why none came, the library gone as much
      // as one without its entry.
      dialogs_.Message(QStringLiteral("Can't Load Scanner 'TuneSweep.dll'"), kTitle, Dialogs::Icon::Information);
      status = QStringLiteral("tunesweep.dll not found");
      list_.SetStatus(status);
      dialogs_.Message(status, kTitle, Dialogs::Icon::None);
      result = -1;
      break;
    }
    case scanner::BindingOutcome::NotWritten:
      status = scanner::NotWrittenText(call.reason);
      list_.SetStatus(status);
      dialogs_.Message(status, kTitle, Dialogs::Icon::Warning);
      result = -2;
      break;
    case scanner::BindingOutcome::Ran:
      // The count is reported only when clips were found and the profile was read; 340 clips with
      // an unreadable profile still give 0.
      if (call.clips > 0 && files_.ReadPlayList(profile_) == 0) result = call.clips;
      if (call.leftOut > 0) status = scanner::LeftOutText(call.leftOut);
      break;
  }
  // The profile is removed after every outcome, not only after a read.
  QFile::remove(profile_);
  // A failure or clips left out stay on the status line; "Ready" would hide them.
  list_.SetStatus(status);
  emit finished(result);
}

}  // namespace creator
