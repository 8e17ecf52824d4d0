// The stream's costs, against baselines measured in the same run:
//  - encoding MP3 at 128 kbit/s as the stream does (blocks of 10 ms from the tap), in CPU
//    time, as a ratio to the lame program encoding the same audio (target at most 1.2);
//  - the station's CPU on air with the stream on, as points of a core added to the same
//    deck playing with the stream off (target at most 2): the engine on the real-time null
//    output, the stream sending to an icecast2 on loopback (its own work not counted).
// Rounds alternate the two sides of each figure, so load from elsewhere hits both alike.
#include "AudioHarness.h"
#include "BenchInput.h"
#include "IcecastServer.h"

#include "audio/OutputTap.h"
#include "audio/xaudio.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "stream/Stream.h"
#include "stream/StreamEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRounds = 5;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU seconds to encode the audio as the stream does: 441-frame blocks into LAME.
double StreamEncodeCpu(const std::vector<float>& interleaved) {
  auto encoder = NewMp3Encoder(44100, 128);
  std::vector<unsigned char> out;
  out.reserve(interleaved.size());
  const int frames = int(interleaved.size() / 2);
  const double start = ThreadCpuSeconds();
  for (int at = 0; at < frames; at += 441) {
    encoder->Encode(interleaved.data() + size_t(at) * 2, std::min(441, frames - at), &out);
    if (out.size() > (1u << 20)) out.clear();  // sent, as far as the cost goes
  }
  return ThreadCpuSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("KORVO_AUDIO", "null");
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // Long enough for every round on air without reaching its end; leaves bench.wav beside it.
  const QString mp3 = MakeBenchMp3(dir.path(), 90);
  const QString wav = dir.filePath(QStringLiteral("bench.wav"));
  WavData pcm;
  if (mp3.isEmpty() || !ReadWav(wav, &pcm) || pcm.rate != 44100) {
    std::fprintf(stderr, "bench: sox or lame failed\n");
    return 1;
  }
  std::vector<float> interleaved(pcm.left.size() * 2);
  for (size_t i = 0; i < pcm.left.size(); ++i) {
    interleaved[2 * i] = pcm.left[i];
    interleaved[2 * i + 1] = pcm.right[i];
  }

  // 1. Encoding against the lame program on the same audio.
  std::vector<double> ratios, ours, lame;
  for (int i = 0; i < kRounds; ++i) {
    const double reference = ChildCpuSeconds("lame", {"--quiet", "-b", "128", wav, "/dev/null"});
    const double own = StreamEncodeCpu(interleaved);
    if (reference <= 0) {
      std::fprintf(stderr, "bench: lame failed\n");
      return 1;
    }
    lame.push_back(reference);
    ours.push_back(own);
    ratios.push_back(own / reference);
  }
  std::printf("audio: %.1f s, 44.1 kHz stereo (chords and noise)\n", pcm.Seconds());
  std::printf("lame -b 128: %.1f ms CPU per audio second; stream's MP3 encoding: %.1f ms\n",
              Median(lame) / pcm.Seconds() * 1000, Median(ours) / pcm.Seconds() * 1000);
  std::printf("encoding ratio to lame: median %.2f (target <= 1.2); rounds:", Median(ratios));
  for (double r : ratios) std::printf(" %.2f", r);
  std::printf("\n");

  // 2. On air with the stream on and off.
  IcecastServer server;
  QString error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "bench: %s\n", qPrintable(error));
    return 1;
  }
  SystemClock clock;
  PlayLog log(clock, dir.path());
  Stream stream(xaudio_main_tap(), log);
  StreamSettings on;
  on.enabled = true;
  on.host = QStringLiteral("127.0.0.1");
  on.port = server.Port();
  on.password = server.Password();
  on.bitrate = 128;
  TestPlayer deck;
  deck.SendText(XA_MSG_COMMAND_INPUT_OPEN, mp3);
  deck.Send(XA_MSG_COMMAND_PLAY);
  const auto shareOfCore = [] {
    Idle(1000);  // settles after the switch
    const double start = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Idle(6000);
    return (ProcessCpuSeconds() - start) / (wall.elapsed() / 1000.0);
  };
  std::vector<double> added, off, onShares;
  for (int i = 0; i < kRounds; ++i) {
    stream.Apply(StreamSettings{});
    const double without = shareOfCore();
    stream.Apply(on);
    WaitUntil([&] { return stream.Status().state == StreamStatus::State::Connected; }, 10000);
    const double with = shareOfCore();
    off.push_back(without * 100);
    onShares.push_back(with * 100);
    added.push_back((with - without) * 100);
  }
  const StreamWorker::Counters f = stream.Figures();
  std::printf("on air, one deck on the null output: stream off %.2f %% of a core, on %.2f %%\n", Median(off),
              Median(onShares));
  std::printf("stream on adds: median %.2f points of a core (target <= 2); rounds:", Median(added));
  for (double a : added) std::printf(" %.2f", a);
  std::printf("\nsent %llu bytes, dropped %llu, tap frames lost %llu\n",
              static_cast<unsigned long long>(f.bytesSent), static_cast<unsigned long long>(f.bytesDropped),
              static_cast<unsigned long long>(f.tapFramesLost));
  deck.Send(XA_MSG_COMMAND_STOP);
  stream.Apply(StreamSettings{});
  Idle(200);
  return 0;
}
