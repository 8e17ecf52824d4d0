// The players' converter: it keeps a tone clean at every ratio the pitch and the rates
// give, its output does not depend on how the input is cut into pieces, and at the end of
// the input everything comes out.
#include "audio/Resampler.h"

#include "AudioHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::vector<float> Sine(double cyclesPerSample, int frames, float amplitude = 0.5f) {
  std::vector<float> x(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i)
    x[size_t(i) * 2] = x[size_t(i) * 2 + 1] = amplitude * float(std::sin(2 * M_PI * cyclesPerSample * i));
  return x;
}

// Converts in pieces of pseudo-random sizes (seed 0: all at once); the left channel.
std::vector<float> Convert(const std::vector<float>& in, double ratio, uint32_t seed, bool end = true) {
  Resampler r;
  const int frames = int(in.size() / 2);
  std::vector<float> out;
  std::vector<float> block(size_t(4096) * 2);
  int at = 0;
  uint32_t state = seed;
  const auto piece = [&](int most) {
    if (seed == 0) return most;
    state = state * 1664525u + 1013904223u;
    return 1 + int((state >> 8) % uint32_t(most));
  };
  for (int idle = 0; idle < 4;) {
    const int give = std::min(frames - at, piece(700));
    const int room = piece(1000);
    int used = 0, made = 0;
    r.Process(in.data() + size_t(at) * 2, give, block.data(), room, ratio, end && at + give == frames, &used, &made);
    at += used;
    for (int i = 0; i < made; ++i) out.push_back(block[size_t(i) * 2]);
    idle = (used == 0 && made == 0) ? idle + 1 : 0;
  }
  return out;
}

TEST(Resampler, KeepsAToneCleanAtEveryRatioThePitchAndRatesGive) {
  struct Case {
    const char* what;
    double ratio;
  };
  const Case cases[] = {{"pitch 1050", 1000.0 / 1050},
                        {"pitch 900", 1000.0 / 900},
                        {"44.1 kHz clip on 48 kHz", 48000.0 / 44100},
                        {"48 kHz clip on 44.1 kHz at pitch 1100", 44100.0 / 48000 * 1000 / 1100}};
  for (const Case& c : cases) {
    for (const double hz : {1000.0, 10000.0}) {
      const double cycles = hz / 44100;
      const std::vector<float> out = Convert(Sine(cycles, 44100), c.ratio, 7);
      ASSERT_NEAR(double(out.size()), 44100 * c.ratio, 2) << c.what;
      // The tone comes out at its frequency over the new rate; distortion and noise stay
      // below -80 dB (libsamplerate's fastest sinc converter: about -90 dB at 1 kHz).
      const double thdn = ThdNoiseDb(out, cycles / c.ratio, 200, out.size() - 200);
      EXPECT_LT(thdn, -80.0) << c.what << " at " << hz << " Hz";
    }
  }
}

TEST(Resampler, TheOutputDoesNotDependOnHowTheInputIsCut) {
  const std::vector<float> in = Sine(440.0 / 44100, 20000);
  const std::vector<float> whole = Convert(in, 1000.0 / 1050, 0);
  for (const uint32_t seed : {1u, 2u, 3u}) EXPECT_EQ(Convert(in, 1000.0 / 1050, seed), whole) << seed;
}

TEST(Resampler, WithoutTheEndTheLastFramesWaitAndResetStartsAfresh) {
  const std::vector<float> in = Sine(440.0 / 44100, 5000);
  const std::vector<float> held = Convert(in, 1.05, 0, false);
  const std::vector<float> all = Convert(in, 1.05, 0, true);
  EXPECT_LT(held.size(), all.size());  // what the filter still needs to see is not guessed
  EXPECT_NEAR(double(all.size()), 5000 * 1.05, 2);
  // After a reset the same input gives the same output as a new converter's.
  Resampler r;
  std::vector<float> first(size_t(8000) * 2), second(size_t(8000) * 2);
  int used = 0, made1 = 0, made2 = 0;
  r.Process(in.data(), 5000, first.data(), 8000, 1.05, true, &used, &made1);
  r.Reset();
  r.Process(in.data(), 5000, second.data(), 8000, 1.05, true, &used, &made2);
  EXPECT_EQ(made1, made2);
  EXPECT_EQ(first, second);
}

}  // namespace
