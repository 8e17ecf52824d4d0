// The players' converter against libsamplerate's fastest sinc converter (what they used
// before), on the same input in the same run: CPU per second of stereo audio at pitch
// 1050, and the quality of each: THD+N of a 1 kHz and a 10 kHz tone, and the level of a
// 15 kHz and an 18 kHz tone, at pitch 1050 and for a 44.1 kHz clip on a 48 kHz device.
#include "AudioHarness.h"
#include "BenchInput.h"

#include "audio/Resampler.h"

#include <samplerate.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = 44100;
using Converter = std::function<std::vector<float>(const std::vector<float>&, double)>;

std::vector<float> Ours(const std::vector<float>& in, double ratio) {
  Resampler r;
  // The output is sized for ratio times the input's samples plus 4096 samples of slack. For 60 s
  // of stereo at pitch 1050 that is 5,292,000 × 1000/1050 ≈ 5,040,000 samples, plus the slack.
  std::vector<float> out(size_t(double(in.size()) * ratio) + 4096);
  int at = 0, made = 0;
  const int frames = int(in.size() / 2);
  while (true) {
    // The last chunk is short. Once all input is used, give is 0 and the end flag stays set, so
    // later calls only drain what the converter still holds.
    const int give = std::min(512, frames - at);
    int used = 0, m = 0;
    r.Process(in.data() + size_t(at) * 2, give, out.data() + size_t(made) * 2, 512, ratio, at + give == frames, &used,
              &m);
    at += used;
    made += m;
    // The loop ends on the first call that neither takes input nor makes output.
    if (used == 0 && m == 0) break;
  }
  out.resize(size_t(made) * 2);
  return out;
}

std::vector<float> Fastest(const std::vector<float>& in, double ratio) {
  int error = 0;
  SRC_STATE* s = src_new(SRC_SINC_FASTEST, 2, &error);
  std::vector<float> out(size_t(double(in.size()) * ratio) + 4096);
  long at = 0, made = 0;
  const long frames = long(in.size() / 2);
  while (true) {
    SRC_DATA d{};
    d.data_in = in.data() + at * 2;
    d.input_frames = std::min(512L, frames - at);
    d.data_out = out.data() + made * 2;
    d.output_frames = 512;
    d.src_ratio = ratio;
    // This is set on the chunk that reaches the last frame, so libsamplerate flushes its tail in
    // the calls that follow.
    d.end_of_input = at + d.input_frames == frames;
    src_process(s, &d);
    at += d.input_frames_used;
    made += d.output_frames_gen;
    if (d.input_frames_used == 0 && d.output_frames_gen == 0) break;
  }
  src_delete(s);
  out.resize(size_t(made) * 2);
  return out;
}

std::vector<float> Tone(double hz, int frames) {
  std::vector<float> x(size_t(frames) * 2);
  // Both channels carry the same sine at amplitude 0.5.
  for (int i = 0; i < frames; ++i) x[size_t(i) * 2] = x[size_t(i) * 2 + 1] = 0.5f * float(std::sin(2 * M_PI * hz * i / kRate));
  return x;
}

std::vector<float> Left(const std::vector<float>& x) {
  std::vector<float> l(x.size() / 2);
  for (size_t i = 0; i < l.size(); ++i) l[i] = x[i * 2];
  return l;
}

}  // namespace

int main() {
  // Cost: 60 s of noise-like stereo (every frequency present), pitch 1050.
  std::vector<float> music(size_t(kRate) * 60 * 2);
  uint32_t state = 1;
  for (float& v : music) {
    // A fixed-seed linear congruential step gives the same noise every run. Its top 24 bits are
    // scaled to [0, 1), centred and halved, to ±0.25.
    state = state * 1664525u + 1013904223u;
    v = (float(state >> 8) / float(1u << 24) - 0.5f) * 0.5f;
  }
  const double pitch = 1000.0 / 1050;
  const struct {
    const char* name;
    Converter convert;
  } converters[] = {{"libsamplerate SRC_SINC_FASTEST", Fastest}, {"Resampler (48-tap polyphase)", Ours}};
  double cost[2] = {};
  for (int c = 0; c < 2; ++c) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
      const double start = ProcessCpuSeconds();
      const std::vector<float> out = converters[c].convert(music, pitch);
      runs.push_back(ProcessCpuSeconds() - start);
      // A run that produced nothing fails the bench, so it cannot pass as fast.
      if (out.empty()) return 1;
    }
    std::sort(runs.begin(), runs.end());
    // This takes the median of the three runs and divides by the 60 s of audio to get ms of CPU
    // per second.
    cost[c] = runs[1] / 60.0 * 1000;
  }
  std::printf("cost at pitch 1050, ms CPU per second of stereo audio: %s %.3f, %s %.3f (ratio %.2f)\n",
              converters[0].name, cost[0], converters[1].name, cost[1], cost[1] / cost[0]);
  for (const auto& conv : converters) {
    std::printf("%s:\n", conv.name);
    for (const auto& [what, ratio] : {std::pair{"pitch 1050", pitch}, std::pair{"44.1 kHz on 48 kHz", 48000.0 / 44100}}) {
      std::printf("  %-20s", what);
      for (const double hz : {1000.0, 10000.0}) {
        const std::vector<float> out = Left(conv.convert(Tone(hz, kRate), ratio));
        // Each output sample covers 1/ratio input samples. So the tone's frequency in cycles per
        // output sample is hz/kRate/ratio: 1000 Hz at 48000/44100 gives 1000/48000.
        std::printf(" THD+N %5.0f Hz: %6.1f dB;", hz, ThdNoiseDb(out, hz / kRate / ratio, 300, out.size() - 300));
      }
      for (const double hz : {15000.0, 18000.0}) {
        const std::vector<float> out = Left(conv.convert(Tone(hz, kRate), ratio));
        // The tone is expected at hz/ratio on the input's rate. Subtracting 20·log10(0.5) ≈ −6.02
        // dB makes a tone that passes at full level read 0 dB.
        const double level = ToneDb(out, kRate, hz / ratio, 300, out.size() - 300) - 20 * std::log10(0.5);
        std::printf(" %5.0f Hz %5.1f dB;", hz, level);
      }
      std::printf("\n");
    }
  }
  return 0;
}
