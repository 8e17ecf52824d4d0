/*
 * Loads the scanner library for one call, resolves FIND_main and the optional FIND_progress and
 * FIND_outcome by name, and turns what they give into a ScannerCall; LogDriveScan maps that call
 * to play-log entries and the main program's result. ProbeBinding lends the progress export to a
 * ScanProbe only while FIND_main runs, under the probe's mutex.
 */
#include "scanner/binding/ScannerBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "platform/PlayLog.h"

#include <algorithm>

namespace scanner {

// Hands the library's progress export to the probe for the length of the call, and takes it
// back before the library is unloaded, so a reader never calls into unloaded code.
struct ProbeBinding {
  ProbeBinding(ScanProbe* probe, void (*progress)(long long*, long long*)) : probe_(probe) {
    if (!probe_) return;
    std::lock_guard<std::mutex> lock(probe_->mutex_);
    probe_->progress_ = progress;
  }
  ~ProbeBinding() {
    if (!probe_) return;
    // Taken under the lock Read holds, so the unload that follows waits until a reader already
    // inside the export has returned.
    std::lock_guard<std::mutex> lock(probe_->mutex_);
    probe_->progress_ = nullptr;
  }
  ScanProbe* probe_;
};

bool ScanProbe::Read(long long& folders, long long& clips) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!progress_) return false;
  progress_(&folders, &clips);
  return true;
}

namespace {

ScannerCall Outcome(BindingOutcome outcome, int clips = 0) {
  ScannerCall call;
  call.outcome = outcome;
  call.clips = clips;
  return call;
}

}  // namespace

ScannerCall CallFindMain(const QString& library, ScanProbe* probe) {
  // Like the DLL search on Windows, the programs' own folder comes first, then the system.
  QLibrary lib;
  const bool relative = QDir::isRelativePath(library);
  if (relative) lib.setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(library));
  // An absolute path, or a bare name that failed from the programs' folder, is loaded as given,
  // which for a bare name is the system's search.
  if (!relative || !lib.load()) {
    lib.setFileName(library);
    if (!lib.load()) return Outcome(BindingOutcome::LibraryAbsent);
  }
  using FindMain = int (*)();
  const auto findMain = reinterpret_cast<FindMain>(lib.resolve("FIND_main"));
  if (!findMain) {
    lib.unload();
    return Outcome(BindingOutcome::NoExport);
  }
  using FindProgress = void (*)(long long*, long long*);
  int clips = 0;
  {
    // Scoped so the probe loses the export before the outcome is read and the library unloaded.
    const ProbeBinding bound(probe, reinterpret_cast<FindProgress>(lib.resolve("FIND_progress")));
    clips = findMain();
  }
  // A negative count means NotWritten and is kept as 0: FIND_main returning -1 gives NotWritten
  // with clips 0.
  ScannerCall call = Outcome(clips < 0 ? BindingOutcome::NotWritten : BindingOutcome::Ran, std::max(clips, 0));
  // Read before the library goes: its text lives in its own memory.
  using FindOutcome = void (*)(long long*, char*, int);
  if (const auto outcome = reinterpret_cast<FindOutcome>(lib.resolve("FIND_outcome"))) {
    char reason[512] = {};
    outcome(&call.leftOut, reason, int(sizeof reason));
    // Terminated here as well, whatever the export left in the buffer.
    reason[sizeof reason - 1] = '\0';
    call.reason = QString::fromUtf8(reason);
  }
  lib.unload();
  // NotWritten always carries a reason, even when FIND_outcome is absent or gave an empty one.
  if (call.outcome == BindingOutcome::NotWritten && call.reason.isEmpty())
    call.reason = QStringLiteral("the scanner library gave no reason");
  return call;
}

QString LeftOutText(long long leftOut) {
  return QStringLiteral("%1 clips left out: names a play list cannot hold").arg(leftOut);
}

QString NotWrittenText(const QString& reason) {
  return QStringLiteral("The clip profile could not be written: %1").arg(reason);
}

int RunDriveScan(PlayLog& log, const QString& library) { return LogDriveScan(log, CallFindMain(library)); }

int LogDriveScan(PlayLog& log, const ScannerCall& call) {
  switch (call.outcome) {
    case BindingOutcome::LibraryAbsent:
      // An absent library is not an error for the main program: nothing is logged.
      return 0;
    case BindingOutcome::NoExport:
      log.WritePlayLog(QStringLiteral("ERR"), QStringLiteral("Can't Load TuneSweep.dll"),
                       QStringLiteral("Auto Play List Not Created"));
      return -1;
    case BindingOutcome::NotWritten:
      log.WritePlayLog(QStringLiteral("ERR"), NotWrittenText(call.reason), QStringLiteral("Auto Play List Not Created"));
      return kProfileNotWritten;
    case BindingOutcome::Ran:
      break;
  }
  log.WritePlayLog(QStringLiteral("ACC"), QStringLiteral("Auto Play List Created"), QString());
  if (call.leftOut > 0) log.WritePlayLog(QStringLiteral("ERR"), LeftOutText(call.leftOut), ProfilePath());
  return call.clips;
}

}  // namespace scanner
