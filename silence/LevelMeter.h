// The main output's level as the silence watch judges it: the RMS of both channels over
// the last 400 ms, in dBFS (a full-scale square wave reads 0, a full-scale sine -3),
// taken every 100 ms of audio. Plain arithmetic for the reader's thread; it shares nothing.
#pragma once

#include <cstdint>

class LevelMeter {
 public:
  static constexpr int kBlockMs = 100;
  static constexpr int kWindowBlocks = 4;  // 400 ms
  // What digital silence reads.
  static constexpr double kFloorDb = -200.0;

  // Starts afresh at this rate (frames a second).
  void Reset(int rate);
  int Rate() const { return rate_; }

  // Takes interleaved stereo frames up to the end of the current block and returns how
  // many it took; BlockDone() then tells whether that ended a block.
  int Add(const float* frames, int count);
  // Frames known only by their loudest sample (lost from the tap): counted as a steady
  // signal at that peak, which no RMS can exceed, so a loud gap is sound and a quiet one
  // silence. Takes up to the end of the current block, as Add.
  int64_t AddPeak(int64_t count, float peak);

  bool BlockDone() const { return done_; }
  // The window that ended with the last block; kFloorDb before the first.
  double LevelDb() const { return level_; }

 private:
  int Room(int64_t count);
  void EndBlock();

  int rate_ = 0;
  int blockFrames_ = 1;
  // The block being filled.
  int filled_ = 0;
  double sum_ = 0.0;  // of the squares of its samples
  // The last blocks of the window, oldest overwritten first.
  double sums_[kWindowBlocks] = {};
  int frames_[kWindowBlocks] = {};
  int next_ = 0;
  bool done_ = false;
  double level_ = kFloorDb;
};
