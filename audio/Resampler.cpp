#include "audio/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr double kCutoff = 0.47;  // of the input rate: -6 dB there
constexpr double kBeta = 8.6;     // Kaiser window: about 86 dB stop band
static_assert(Resampler::kTaps % 4 == 0);

// Four floats, as the compiler's vector extension (SSE on x86, NEON on ARM).
typedef float Lanes __attribute__((vector_size(16)));
Lanes Load(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

double BesselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// (kPhases + 1) rows of kTaps coefficients: row p is the filter for an output taken p /
// kPhases of a frame after the tap kHalf - 1. Each row sums to 1 (DC passes unchanged).
const std::vector<float>& Table() {
  static const std::vector<float> table = [] {
    constexpr int taps = Resampler::kTaps, phases = Resampler::kPhases, half = taps / 2;
    std::vector<float> t(size_t(phases + 1) * taps);
    const double norm = BesselI0(kBeta);
    for (int p = 0; p <= phases; ++p) {
      const double frac = double(p) / phases;
      std::array<double, taps> row{};
      double sum = 0;
      for (int j = 0; j < taps; ++j) {
        const double d = j - (half - 1) - frac;  // distance from the output's instant
        const double x = 2 * kCutoff * d;
        const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
        const double w = d / half;  // -1..1 across the filter
        const double window = std::fabs(w) >= 1 ? 0.0 : BesselI0(kBeta * std::sqrt(1 - w * w)) / norm;
        row[size_t(j)] = sinc * window;
        sum += row[size_t(j)];
      }
      for (int j = 0; j < taps; ++j) t[size_t(p) * taps + size_t(j)] = float(row[size_t(j)] / sum);
    }
    return t;
  }();
  return table;
}

}  // namespace

Resampler::Resampler() : left_(kCapacity), right_(kCapacity) {
  Table();  // built here, never on the render thread
  Reset();
}

void Resampler::Reset() {
  // Silence before the first frame, so the first output is the first input frame's.
  std::fill(left_.begin(), left_.begin() + (kHalf - 1), 0.0f);
  std::fill(right_.begin(), right_.begin() + (kHalf - 1), 0.0f);
  fill_ = kHalf - 1;
  index_ = kHalf - 1;
  frac_ = 0;
  realEnd_ = -1;
}

void Resampler::Compact() {
  const int drop = std::max(0, index_ - (kHalf - 1));
  if (drop == 0) return;
  std::memmove(left_.data(), left_.data() + drop, size_t(fill_ - drop) * sizeof(float));
  std::memmove(right_.data(), right_.data() + drop, size_t(fill_ - drop) * sizeof(float));
  fill_ -= drop;
  index_ -= drop;
  if (realEnd_ >= 0) realEnd_ -= drop;
}

void Resampler::Process(const float* in, int inFrames, float* out, int outFrames, double ratio, bool endOfInput,
                        int* used, int* made) {
  const std::vector<float>& table = Table();
  const double step = 1.0 / ratio;
  int taken = 0, produced = 0;
  while (produced < outFrames) {
    const int base = index_;
    if (realEnd_ >= 0 && base >= realEnd_) break;  // everything real has been converted
    const int need = base + kHalf + 1;             // frames the next output reads
    if (need > fill_) {
      if (need > kCapacity) {
        Compact();
        continue;
      }
      if (taken < inFrames) {
        const int n = std::min(inFrames - taken, kCapacity - fill_);
        const float* src = in + size_t(taken) * 2;
        for (int i = 0; i < n; ++i) {
          left_[size_t(fill_ + i)] = src[i * 2];
          right_[size_t(fill_ + i)] = src[i * 2 + 1];
        }
        fill_ += n;
        taken += n;
        continue;
      }
      if (!endOfInput) break;
      if (realEnd_ < 0) realEnd_ = fill_;
      const int zeros = std::min(need, kCapacity) - fill_;  // silence after the end
      std::fill(left_.begin() + fill_, left_.begin() + fill_ + zeros, 0.0f);
      std::fill(right_.begin() + fill_, right_.begin() + fill_ + zeros, 0.0f);
      fill_ += zeros;
      continue;
    }
    const double phase = frac_ * kPhases;
    const int p = std::min(int(phase), kPhases - 1);
    const float t = float(phase - p);
    const float* c0 = table.data() + size_t(p) * kTaps;
    const float* c1 = c0 + kTaps;
    const float* xl = left_.data() + (base - (kHalf - 1));
    const float* xr = right_.data() + (base - (kHalf - 1));
    // Four taps at a time in vector registers (a single running sum would have to add in
    // order, which the compiler may not reorder).
    Lanes sl = {}, sr = {};
    const Lanes tt = {t, t, t, t};
    for (int j = 0; j < kTaps; j += 4) {
      const Lanes a = Load(c0 + j), b = Load(c1 + j);
      const Lanes c = a + tt * (b - a);
      sl += c * Load(xl + j);
      sr += c * Load(xr + j);
    }
    const float left = (sl[0] + sl[1]) + (sl[2] + sl[3]);
    const float right = (sr[0] + sr[1]) + (sr[2] + sr[3]);
    out[produced * 2] = left;
    out[produced * 2 + 1] = right;
    ++produced;
    frac_ += step;
    const int whole = int(frac_);
    index_ += whole;
    frac_ -= whole;
  }
  if (fill_ > kCapacity / 2) Compact();
  *used = taken;
  *made = produced;
}
