#include "analysis/TruePeak.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The three phases between the samples of a 49-tap windowed sinc centred on tap 24 (the
// fourth phase holds only the sample itself), reversed so each sums a rising run of input.
struct Phases {
  std::array<std::array<float, 12>, 3> taps{};
  Phases() {
    constexpr double kPi = 3.14159265358979323846;
    for (int p = 1; p <= 3; ++p) {
      double sum = 0;
      for (int k = 0; k < 12; ++k) {
        const int j = 4 * k + p;
        const double x = (j - 24) / 4.0;
        const double window = 0.5 - 0.5 * std::cos(2 * kPi * j / 48.0);
        const double h = std::sin(kPi * x) / (kPi * x) * window;
        taps[size_t(p - 1)][size_t(11 - k)] = float(h);
        sum += h;
      }
      for (float& t : taps[size_t(p - 1)]) t = float(t / sum);  // each phase passes DC at unity
    }
  }
};

float LargestMagnitude(const float* v, size_t count) {
  uint32_t largest = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, v + i, sizeof bits);
    largest = std::max(largest, bits & 0x7fffffffu);
  }
  float out;
  std::memcpy(&out, &largest, sizeof out);
  return out;
}

const Phases& Interpolator() {
  static const Phases phases;
  return phases;
}

}  // namespace

TruePeakMeter::TruePeakMeter(int channels) : channels_(channels) {}

void TruePeakMeter::Add(const float* frames, size_t count) {
  const auto& taps = Interpolator().taps;
  const size_t history = kTaps - 1;
  const size_t stride = history + count;
  std::vector<float> next(size_t(channels_) * stride);
  if (scratch_.size() < count) scratch_.resize(count);
  float peak = peak_;
  for (int c = 0; c < channels_; ++c) {
    float* x = next.data() + size_t(c) * stride;
    const size_t old = line_.empty() ? 0 : line_.size() / size_t(channels_);
    // The previous block's last samples (zeros at the start), then this block's.
    for (size_t i = 0; i < history; ++i)
      x[i] = old >= history ? line_[size_t(c) * old + old - history + i] : 0.0f;
    for (size_t i = 0; i < count; ++i) x[history + i] = frames[i * size_t(channels_) + size_t(c)];
    // Phase by phase over the whole block, and the largest magnitude taken on the bits
    // (positive floats order as integers): both loops vectorise without fast-math.
    peak = std::max(peak, LargestMagnitude(x + history, count));
    for (const auto& phase : taps) {
      std::fill(scratch_.begin(), scratch_.begin() + ptrdiff_t(count), 0.0f);
      float* __restrict y = scratch_.data();
      for (int k = 0; k < kTaps; ++k) {
        const float tap = phase[size_t(k)];
        const float* __restrict w = x + k;
        for (size_t m = 0; m < count; ++m) y[m] += w[m] * tap;
      }
      peak = std::max(peak, LargestMagnitude(y, count));
    }
  }
  peak_ = peak;
  line_ = std::move(next);
}
