// The scanner library's export, looked up by name by the main program ("APL") and the
// play-list creator ("Create Auto List"), and the optional exports a caller may use for
// the figures of the scan in progress (from another thread) and for what the last scan
// could not do. Everything else stays hidden.
#include "scanner/ProfileScan.h"
#include "scanner/binding/ScannerBinding.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::atomic<long long> foldersSoFar{0};
std::atomic<long long> clipsSoFar{0};

// What the last FIND_main could not do, for FIND_outcome.
std::mutex outcomeMutex;
long long lastLeftOut = 0;
std::string lastReason;

}  // namespace

// The number of clips in the new profile (0 when none was found), or -1 when the profile
// could not be written: no caller may take an old profile, or none, for a scan that found
// nothing.
extern "C" __attribute__((visibility("default"))) int FIND_main() {
  foldersSoFar = 0;
  clipsSoFar = 0;
  const QString profile = scanner::ProfilePath();
  const scanner::ScanResult result =
      scanner::WriteProfile(profile, scanner::PlanForThisMachine(), [](const scanner::ScanProgress& p) {
        foldersSoFar = p.folders;
        clipsSoFar = p.clips;
      });
  std::lock_guard<std::mutex> lock(outcomeMutex);
  lastLeftOut = result.leftOut;
  lastReason = result.written ? std::string() : QStringLiteral("%1 (%2)").arg(result.error, profile).toStdString();
  return result.written ? result.clips : -1;
}

// The folders walked and clips found so far by the FIND_main call running now (or the
// last one). Any thread.
extern "C" __attribute__((visibility("default"))) void FIND_progress(long long* folders, long long* clips) {
  if (folders) *folders = foldersSoFar;
  if (clips) *clips = clipsSoFar;
}

// Of the last FIND_main: the clips found but left out of the profile (their names cannot
// stand in a play list), and why the profile could not be written, in UTF-8 cut to fit
// reasonBytes with its terminating zero (empty when it was written).
extern "C" __attribute__((visibility("default"))) void FIND_outcome(long long* leftOut, char* reason,
                                                                    int reasonBytes) {
  std::lock_guard<std::mutex> lock(outcomeMutex);
  if (leftOut) *leftOut = lastLeftOut;
  if (!reason || reasonBytes <= 0) return;
  size_t n = std::min(lastReason.size(), size_t(reasonBytes) - 1);
  while (n > 0 && n < lastReason.size() && (static_cast<unsigned char>(lastReason[n]) & 0xc0) == 0x80)
    --n;  // not in the middle of a character
  std::memcpy(reason, lastReason.data(), n);
  reason[n] = '\0';
}
