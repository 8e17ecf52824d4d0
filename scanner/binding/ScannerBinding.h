// The programs' binding to the scanner library: "TuneSweep" is loaded by name for one
// call of FIND_main and unloaded again, so a program works without it and a library put
// in its place is the one that runs. Runs on the caller's thread and blocks it for the
// whole scan; the library is not reentrant, so one scan at a time per machine.
//
// The library's exports (C names, looked up by name):
//   int FIND_main()          the scan; the clips in the new profile, or a negative number
//                            when the profile could not be written
//   void FIND_progress(long long* folders, long long* clips)
//                            optional; the figures of the scan in progress, any thread
//   void FIND_outcome(long long* leftOut, char* reason, int reasonBytes)
//                            optional; after FIND_main: the clips left out of the profile
//                            and why it could not be written (UTF-8, cut to fit, empty
//                            when it was written)
#pragma once

#include <QString>

#include <mutex>

class PlayLog;

namespace scanner {

inline constexpr char kLibraryName[] = "TuneSweep";

// The profile's file name in the drive C folder.
inline constexpr char kProfileName[] = "_mp3files.txt";
// <drive C folder>/_mp3files.txt
QString ProfilePath();

enum class BindingOutcome {
  LibraryAbsent,  // the library could not be loaded
  NoExport,       // it loaded but has no FIND_main
  NotWritten,     // FIND_main ran but could not write the profile; reason says why
  Ran,            // FIND_main ran; clips holds its count
};

struct ScannerCall {
  BindingOutcome outcome = BindingOutcome::LibraryAbsent;
  int clips = 0;
  long long leftOut = 0;  // clips found whose names a play list cannot hold
  QString reason;         // NotWritten: the system's words
};

// What the callers show and log for a call that wrote the profile but left clips out of
// it, and for one that could not write it.
QString LeftOutText(long long leftOut);
QString NotWrittenText(const QString& reason);

// The figures of a scan in progress, read from another thread than the one blocked in the
// scan (a window showing its progress). Only while a call runs and only when the library
// offers them (its optional export FIND_progress).
class ScanProbe {
 public:
  // Any thread. False when there is nothing to read.
  bool Read(long long& folders, long long& clips) const;

 private:
  friend struct ProbeBinding;
  mutable std::mutex mutex_;
  void (*progress_)(long long*, long long*) = nullptr;
};

// Loads the library (a bare name from the programs' own folder first, then the system's
// search; a path as given), calls FIND_main and unloads it. Nothing is reported.
ScannerCall CallFindMain(const QString& library = QString::fromLatin1(kLibraryName), ScanProbe* probe = nullptr);

// RunDriveScan's result when FIND_main could not write the profile.
inline constexpr int kProfileNotWritten = -2;

// The main program's log entries for a call's outcome, and its result: see RunDriveScan.
int LogDriveScan(PlayLog& log, const ScannerCall& call);

// The main program's binding: 0 when the library is absent (nothing logged); -1 with
// "ERR" / "Can't Load TuneSweep.dll" / "Auto Play List Not Created" when FIND_main is
// missing; kProfileNotWritten with "ERR" / NotWrittenText / "Auto Play List Not Created"
// when the profile could not be written; else the count, with "ACC" / "Auto Play List
// Created" whatever the count, and "ERR" / LeftOutText when clips were left out.
int RunDriveScan(PlayLog& log, const QString& library = QString::fromLatin1(kLibraryName));

}  // namespace scanner
