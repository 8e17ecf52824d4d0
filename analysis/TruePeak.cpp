#include "analysis/TruePeak.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The points between two samples depend on the kTaps samples around them; a run of outputs
// is interpolated only when its inputs could reach above the peak found so far.
constexpr size_t kRun = 64;

// The three phases between the samples of a 49-tap windowed sinc centred on tap 24 (the
// fourth phase holds only the sample itself), reversed so each sums a rising run of input.
struct Phases {
  std::array<std::array<float, 12>, 3> taps{};
  // The most any phase can give for inputs no larger than 1 (its taps' absolute sum).
  float gain = 0;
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
      double absolute = 0;
      for (float& t : taps[size_t(p - 1)]) {
        t = float(t / sum);  // each phase passes DC at unity
        absolute += std::fabs(double(t));
      }
      // A hair above, so float rounding in the sums can never beat the bound.
      gain = std::max(gain, float(absolute * 1.0001));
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

// The largest magnitude of the three phases' outputs over n points; x holds the n + 11
// inputs they read. Built also for AVX2 where the processor has it (twice the lanes), chosen
// once when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=haswell", "default")))
#endif
float InterpolatedPeak(const Phases& interpolator, const float* x, size_t n, float* __restrict y) {
  float peak = 0;
  for (const auto& phase : interpolator.taps) {
    std::fill(y, y + n, 0.0f);
    for (size_t k = 0; k < phase.size(); ++k) {
      const float tap = phase[k];
      const float* __restrict w = x + k;
      for (size_t m = 0; m < n; ++m) y[m] += w[m] * tap;
    }
    peak = std::max(peak, LargestMagnitude(y, n));
  }
  return peak;
}

const Phases& Interpolator() {
  static const Phases phases;
  return phases;
}

}  // namespace

TruePeakMeter::TruePeakMeter(int channels) : channels_(channels), history_(size_t(channels) * kHistory, 0.0f) {}

void TruePeakMeter::Add(const float* frames, size_t count) {
  const Phases& interpolator = Interpolator();
  // The buffers only grow, so steady blocks allocate nothing.
  if (line_.size() < kHistory + count) line_.resize(kHistory + count);
  if (scratch_.size() < kRun) scratch_.resize(kRun);
  float* x = line_.data();
  float peak = peak_;
  for (int c = 0; c < channels_; ++c) {
    float* history = history_.data() + size_t(c) * kHistory;
    std::copy(history, history + kHistory, x);
    for (size_t i = 0; i < count; ++i) x[kHistory + i] = frames[i * size_t(channels_) + size_t(c)];
    std::copy(x + count, x + count + kHistory, history);
    // The largest magnitude taken on the bits (positive floats order as integers), and
    // phase by phase over a run: both loops vectorise without fast-math.
    peak = std::max(peak, LargestMagnitude(x + kHistory, count));
    for (size_t from = 0; from < count; from += kRun) {
      const size_t n = std::min(kRun, count - from);
      // Outputs from..from+n-1 read inputs from..from+n-1+kHistory: when even their
      // largest, times the interpolator's gain, stays under the peak, so do the outputs.
      if (interpolator.gain * LargestMagnitude(x + from, n + kHistory) <= peak) continue;
      peak = std::max(peak, InterpolatedPeak(interpolator, x + from, n, scratch_.data()));
    }
  }
  peak_ = peak;
}
