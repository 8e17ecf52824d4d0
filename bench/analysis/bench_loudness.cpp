// Measuring a clip (decoding it and feeding the loudness and true-peak meter) against
// decoding it alone with the same decoder, in the same run: CPU time of each, rounds taken
// in turn, so a busy machine slows both alike. The figure is the ratio of the medians.
// Beside it, where the cost goes: decoding with libebur128 alone (with and without its
// histogram) and with the true-peak meter alone.
#include "BenchInput.h"

#include "analysis/LoudnessMeter.h"
#include "analysis/TruePeak.h"
#include "audio/Mp3Decoder.h"

#include <ebur128.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClipSeconds = 180;
constexpr int kRounds = 7;

// Decodes the whole clip as the meter does (same block size), handing each block to add;
// the frame count, so the work cannot be left out.
template <typename Add>
long long Decode(const QString& mp3, Add add) {
  Mp3Decoder decoder;
  if (decoder.Open(mp3) != 0) return -1;
  std::vector<float> block(4096 * 2);
  long long frames = 0;
  for (int n; (n = decoder.Read(block.data(), 4096)) > 0;) {
    add(block.data(), n);
    frames += n;
  }
  return frames;
}

long long DecodeOnly(const QString& mp3) {
  return Decode(mp3, [](const float*, int) {});
}

// Decoding with libebur128 fed as the meter feeds it; the loudness, to be used.
double DecodeR128(const QString& mp3, int mode) {
  ebur128_state* meter = ebur128_init(2, 44100, mode);
  Decode(mp3, [meter](const float* b, int n) { ebur128_add_frames_float(meter, b, size_t(n)); });
  double lufs = 0;
  ebur128_loudness_global(meter, &lufs);
  ebur128_destroy(&meter);
  return lufs;
}

double DecodeTruePeak(const QString& mp3) {
  TruePeakMeter meter(2);
  Decode(mp3, [&meter](const float* b, int n) { meter.Add(b, size_t(n)); });
  return meter.Peak();
}

// The CPU time of one run of work.
template <typename Work>
double Cpu(Work work) {
  const double t = ProcessCpuSeconds();
  work();
  return ProcessCpuSeconds() - t;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString mp3 = MakeBenchMp3(dir.path(), kClipSeconds);
  if (mp3.isEmpty()) {
    std::fprintf(stderr, "bench: sox or lame failed\n");
    return 1;
  }
  std::vector<double> decode, measure, ratios;
  ClipLoudness loudness;
  for (int round = 0; round < kRounds; ++round) {
    double t = ProcessCpuSeconds();
    const long long frames = DecodeOnly(mp3);
    const double d = ProcessCpuSeconds() - t;
    t = ProcessCpuSeconds();
    const int error = MeasureClipLoudness(mp3, &loudness);
    const double m = ProcessCpuSeconds() - t;
    if (frames < 44100LL * (kClipSeconds - 1) || error != 0) {
      std::fprintf(stderr, "bench: decoding or measuring failed (%lld frames, error %d)\n", frames, error);
      return 1;
    }
    decode.push_back(d);
    measure.push_back(m);
    ratios.push_back(m / d);
  }
  std::sort(ratios.begin(), ratios.end());
  const double dm = Median(decode), mm = Median(measure);
  std::printf("%d s clip: decode alone median %.3f s CPU, measure (decode + R128 + true peak) median %.3f s CPU; "
              "%.1f LUFS, %.1f dBTP\n",
              kClipSeconds, dm, mm, loudness.integratedLufs, loudness.truePeakDb);
  std::printf("ratio measure / decode: %.2f of the medians (target at most 1.3); round by round %.2f-%.2f\n", mm / dm,
              ratios.front(), ratios.back());
  // Where the cost goes, each part against decoding alone, the parts taken in turn in each
  // round like the figures above.
  volatile double sink = 0;
  std::vector<double> d2, r128, r128h, tp;
  for (int round = 0; round < kRounds; ++round) {
    d2.push_back(Cpu([&] { DecodeOnly(mp3); }));
    r128.push_back(Cpu([&] { sink = DecodeR128(mp3, EBUR128_MODE_I); }));
    r128h.push_back(Cpu([&] { sink = DecodeR128(mp3, EBUR128_MODE_I | EBUR128_MODE_HISTOGRAM); }));
    tp.push_back(Cpu([&] { sink = DecodeTruePeak(mp3); }));
  }
  (void)sink;
  const double base = Median(d2);
  std::printf("parts / decode: decode + libebur128 (mode I) %.2f, (mode I + histogram) %.2f; decode + true peak %.2f\n",
              Median(r128) / base, Median(r128h) / base, Median(tp) / base);
  return 0;
}
