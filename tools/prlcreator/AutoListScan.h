// "Create Auto List": every MP3 file of the local disks into the list, through the drive
// scanner library bound by name, as the station binds it: a library put in its place is
// the one that runs, and without it the list says so. The scan runs off the window thread
// so the window stays alive and shows the library's own figures of folders and clips found
// so far; the profile is read into the list when it ends and deleted before and after, so
// no stale profile is ever read.
#pragma once

#include <QObject>
#include <QString>

#include "scanner/binding/DriveScanJob.h"

class Dialogs;

namespace creator {

class CreatorFiles;
class CreatorList;

class AutoListScan : public QObject {
  Q_OBJECT

 public:
  // library: the scanner library's name or path.
  AutoListScan(CreatorList& list, CreatorFiles& files, Dialogs& dialogs,
               QString library = QString::fromLatin1(scanner::kLibraryName), QObject* parent = nullptr);

  // 0 when a scan started; -1 when answered No or a scan is running.
  int CreateAutoList();
  bool Running() const { return job_.Running(); }

 signals:
  // The scan ended and its outcome was shown: the clips read into the list, 0 for none,
  // -1 when the library could not be bound, -2 when it could not write the profile.
  void finished(int clips);

 private:
  void OnScanned(const scanner::ScannerCall& call);

  CreatorList& list_;
  CreatorFiles& files_;
  Dialogs& dialogs_;
  QString profile_;
  scanner::DriveScanJob job_;
};

}  // namespace creator
