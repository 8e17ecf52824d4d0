// True peak by 4x oversampling (a 49-tap windowed-sinc interpolator in float), for the
// loudness meter: libebur128's own true-peak mode, in double precision, cost four times
// the decoding itself.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class TruePeakMeter {
 public:
  explicit TruePeakMeter(int channels);
  // Interleaved frames of the meter's channel count.
  void Add(const float* frames, size_t count);
  // The highest absolute value of the samples and the points between them, linear.
  float Peak() const { return peak_; }

 private:
  static constexpr int kTaps = 12;  // per phase
  static constexpr size_t kHistory = kTaps - 1;
  int channels_;
  std::vector<float> history_;  // per channel: the last kHistory samples so far
  std::vector<float> line_;     // one channel's history, then its samples of the block
  std::vector<float> scratch_;  // one phase's outputs over a run
  float peak_ = 0;
};
