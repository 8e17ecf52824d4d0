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
  int channels_;
  std::vector<float> line_;  // per channel: the last kTaps - 1 samples, then the block
  std::vector<float> scratch_;  // one phase's outputs over a block
  float peak_ = 0;
};
