// Measuring a clip (decoding it and feeding the loudness and true-peak meter) against
// decoding it alone with the same decoder, in the same run: CPU time of each, rounds taken
// in turn, so a busy machine slows both alike. The figure is the ratio of the medians.
#include "BenchInput.h"

#include "analysis/LoudnessMeter.h"
#include "audio/Mp3Decoder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClipSeconds = 180;
constexpr int kRounds = 7;

// Decodes the whole clip as the meter does (same block size); the frame count, so the work
// cannot be left out.
long long DecodeOnly(const QString& mp3) {
  Mp3Decoder decoder;
  if (decoder.Open(mp3) != 0) return -1;
  std::vector<float> block(4096 * 2);
  long long frames = 0;
  for (int n; (n = decoder.Read(block.data(), 4096)) > 0;) frames += n;
  return frames;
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
  return 0;
}
