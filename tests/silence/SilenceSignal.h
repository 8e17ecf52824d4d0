// Test signals for the silence watch: stereo blocks at a given RMS level.
#pragma once

#include <cmath>
#include <vector>

// frames of a steady signal whose RMS is db dBFS: +-a on every sample (a square wave at
// half the rate), so each block reads exactly its level.
inline std::vector<float> SteadyBlock(int frames, double db) {
  const float a = db <= -200.0 ? 0.0f : float(std::pow(10.0, db / 20.0));
  std::vector<float> out(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = (i % 2 == 0) ? a : -a;
  return out;
}

// A sine of the given peak (dBFS) in both channels.
inline std::vector<float> SineBlock(int frames, int rate, double hz, double peakDb, int startFrame = 0) {
  const double a = std::pow(10.0, peakDb / 20.0);
  std::vector<float> out(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v = float(a * std::sin(2.0 * M_PI * hz * double(startFrame + i) / rate));
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}
