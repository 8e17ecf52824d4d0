/*
 * Sums squared samples into the block being filled; a full block goes into a four-slot ring, and
 * the level is recomputed over every stored block.
 */
#include "silence/LevelMeter.h"

#include <algorithm>
#include <cmath>

void LevelMeter::Reset(int rate) {
  *this = LevelMeter();
  rate_ = rate;
  // At 48000 frames a second a block is 4800 frames; the max keeps it at least 1.
  blockFrames_ = std::max(1, rate * kBlockMs / 1000);
}

int LevelMeter::Room(int64_t count) {
  done_ = false;
  return int(std::min<int64_t>(count, blockFrames_ - filled_));
}

int LevelMeter::Add(const float* frames, int count) {
  const int n = Room(count);
  double sum = 0.0;
  for (int i = 0; i < n * 2; ++i) sum += double(frames[i]) * frames[i];
  sum_ += sum;
  filled_ += n;
  if (filled_ == blockFrames_) EndBlock();
  return n;
}

int64_t LevelMeter::AddPeak(int64_t count, float peak) {
  const int n = Room(count);
  // Each gap frame counts as two samples at the peak: 100 frames at 0.5 add 100 * 2 * 0.25 = 50.
  sum_ += double(n) * 2.0 * double(peak) * peak;
  filled_ += n;
  if (filled_ == blockFrames_) EndBlock();
  return n;
}

void LevelMeter::EndBlock() {
  sums_[next_] = sum_;
  frames_[next_] = filled_;
  next_ = (next_ + 1) % kWindowBlocks;
  sum_ = 0.0;
  filled_ = 0;
  double sum = 0.0;
  int64_t samples = 0;
  for (int i = 0; i < kWindowBlocks; ++i) {
    sum += sums_[i];
    samples += int64_t(frames_[i]) * 2;
  }
  // Empty slots hold zero frames, so the first windows average only the blocks seen.
  const double meanSquare = samples > 0 ? sum / double(samples) : 0.0;
  level_ = meanSquare > 0.0 ? std::max(kFloorDb, 10.0 * std::log10(meanSquare)) : kFloorDb;
  done_ = true;
}
