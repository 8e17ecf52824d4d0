// Measuring a clip (decoding it and feeding the loudness and true-peak meter) against
// decoding it alone with the same decoder, in the same run: wall and CPU time of each,
// rounds taken in turn, so a busy machine slows both alike. The figures are ratios of the
// medians: wall time is what the meter on its second thread gains, CPU time what the work
// costs (two threads do not make it smaller); the meter on one thread beside them.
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
#include <chrono>
#include <cstdio>
#include <ctime>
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

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Times {
  double wall = 0, cpu = 0, callerCpu = 0;  // callerCpu: this thread's share of cpu
};

// Wall and CPU time of one run of work.
template <typename Work>
Times Time(Work work) {
  const double w = WallSeconds(), c = ProcessCpuSeconds(), t = ThreadCpuSeconds();
  work();
  return {WallSeconds() - w, ProcessCpuSeconds() - c, ThreadCpuSeconds() - t};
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
  std::vector<double> decodeWall, decodeCpu, twoWall, twoCpu, oneWall, oneCpu, wallRatios, busiest;
  ClipLoudness loudness, oneThread;
  for (int round = 0; round < kRounds; ++round) {
    long long frames = 0;
    int error = 0, oneError = 0;
    const Times d = Time([&] { frames = DecodeOnly(mp3); });
    const Times two = Time([&] { error = MeasureClipLoudness(mp3, &loudness, nullptr, MeasureThreads::Two); });
    const Times one = Time([&] { oneError = MeasureClipLoudness(mp3, &oneThread, nullptr, MeasureThreads::One); });
    if (frames < 44100LL * (kClipSeconds - 1) || error != 0 || oneError != 0) {
      std::fprintf(stderr, "bench: decoding or measuring failed (%lld frames, errors %d %d)\n", frames, error, oneError);
      return 1;
    }
    if (oneThread.integratedLufs != loudness.integratedLufs || oneThread.truePeakDb != loudness.truePeakDb) {
      std::fprintf(stderr, "bench: one and two threads measured differently\n");
      return 1;
    }
    decodeWall.push_back(d.wall);
    decodeCpu.push_back(d.cpu);
    twoWall.push_back(two.wall);
    twoCpu.push_back(two.cpu);
    oneWall.push_back(one.wall);
    oneCpu.push_back(one.cpu);
    wallRatios.push_back(two.wall / d.wall);
    // The decoding thread (this one) and the meter's each on a core of its own would take
    // about the busier one's CPU time: what the wall time comes to on a machine not loaded
    // by others.
    busiest.push_back(std::max(two.callerCpu, two.cpu - two.callerCpu));
  }
  std::sort(wallRatios.begin(), wallRatios.end());
  const double dw = Median(decodeWall), dc = Median(decodeCpu);
  std::printf("%d s clip: decode alone median %.3f s wall, %.3f s CPU; %.1f LUFS, %.1f dBTP\n", kClipSeconds, dw, dc,
              loudness.integratedLufs, loudness.truePeakDb);
  std::printf("measure / decode, wall time (target at most 1.3): two threads %.2f (round by round %.2f-%.2f), "
              "one thread %.2f\n",
              Median(twoWall) / dw, wallRatios.front(), wallRatios.back(), Median(oneWall) / dw);
  std::printf("measure / decode, CPU time: two threads %.2f, one thread %.2f; the busier of the two threads %.2f "
              "(the wall time on two free cores)\n",
              Median(twoCpu) / dc, Median(oneCpu) / dc, Median(busiest) / dc);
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
