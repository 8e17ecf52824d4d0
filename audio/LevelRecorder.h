// A test log of the main output's level, for the soak script to find dead air in: the
// peak of every 10 ms of the main route with its frame count. A reader of the main
// output's tap (audio/OutputTap.h), so the render only copies; a thread of its own reads
// the tap, appends the records to the file twice a second and flushes, so a killed station
// leaves all but the last half second. Switched on by the router with KORVO_LEVEL_LOG.
//
// The file, one line each:
//   "# level log rate=<frames a second> start=<ms since the epoch>"  a session: the first
//                                                                    audio, or a new rate
//   "<frames> <peak 0-1>"                                           10 ms (or less) of audio;
//                                                                    frames the tap lost
//                                                                    are one record too
//   "@ <ms since the epoch> <frames so far>"                         when a drain wrote
#pragma once

#include "audio/OutputTap.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LevelRecorder {
 public:
  LevelRecorder(std::string path, std::unique_ptr<TapReader> reader);
  // Writes what is left and closes the file and the reader.
  ~LevelRecorder();
  LevelRecorder(const LevelRecorder&) = delete;
  LevelRecorder& operator=(const LevelRecorder&) = delete;

  // Opens the file for appending; false when it cannot.
  bool Open();
  // Drains from a thread of its own from now on.
  void StartWriter();

  // Writes the records of what the tap holds and a time line, then flushes. The writer's
  // thread calls it, or the owner when no writer was started.
  void Drain();

 private:
  void RunWriter();
  void DrainTap();
  void Record(const float* frames, int count);
  void EndRecord();
  void WriteRecord(int64_t frames, float peak);
  void WriteTimeLine();

  const std::string path_;
  std::unique_ptr<TapReader> reader_;
  std::vector<float> buffer_;
  int rate_ = 0;  // of the session being written; 0 before the first audio
  // The record being gathered.
  int64_t recordFrames_ = 0;
  float recordPeak_ = 0.0f;

  FILE* file_ = nullptr;
  int64_t framesWritten_ = 0;
  std::thread writer_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};
