// Converting a clip to a WAV file, as the play-list creator does, against `mpg123 -w` of the
// same file in the same run: wall time from the command to the finished file, and the CPU
// time it took (this process's for the engine, the child's for mpg123). Rounds take turns
// (which of the two goes first alternates), so a busy shared machine slows both alike; the
// figures are ratios that hold on any machine: the best times' and the rounds' medians,
// with their spread, which shows how much the machine moved them.
#include "AudioHarness.h"
#include "BenchInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClipSeconds = 180;
constexpr int kRounds = 31;

struct Timing {
  double wall = -1;
  double cpu = -1;
};

Timing Engine(const QString& mp3, const QString& wav) {
  QFile::remove(wav);
  Timing t;
  const double cpu = ProcessCpuSeconds();
  QElapsedTimer clock;
  clock.start();
  {
    TestPlayer p;
    p.SendText(XA_MSG_COMMAND_OUTPUT_OPEN, "wav:" + wav);
    p.SendText(XA_MSG_COMMAND_INPUT_OPEN, mp3);
    p.Send(XA_MSG_COMMAND_PLAY);
    if (!p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF, 120000)) return t;
    // The file is complete once the player has closed it: the end is reported after that.
    if (!QFile::exists(wav)) return t;
    t.wall = clock.nsecsElapsed() / 1e9;
  }
  t.cpu = ProcessCpuSeconds() - cpu;  // the player's thread included, ended with it
  return t;
}

Timing Mpg123(const QString& mp3, const QString& wav) {
  QFile::remove(wav);
  Timing t;
  QElapsedTimer clock;
  clock.start();
  t.cpu = ChildCpuSeconds(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-w"), wav, mp3});
  if (t.cpu >= 0) t.wall = clock.nsecsElapsed() / 1e9;
  return t;
}

struct Spread {
  double median, min, max;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {Median(v), v.front(), v.back()};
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
  const QString wav = dir.filePath(QStringLiteral("out.wav"));
  double engineBest = 1e9, mpg123Best = 1e9;
  std::vector<double> wallRatios, cpuRatios, engineWalls, mpg123Walls;  // round by round
  qint64 engineBytes = 0, mpg123Bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    Timing m, e;
    if (round % 2 == 0) {
      m = Mpg123(mp3, wav);
      mpg123Bytes = QFileInfo(wav).size();
      e = Engine(mp3, wav);
      engineBytes = QFileInfo(wav).size();
    } else {
      e = Engine(mp3, wav);
      engineBytes = QFileInfo(wav).size();
      m = Mpg123(mp3, wav);
      mpg123Bytes = QFileInfo(wav).size();
    }
    if (m.wall < 0 || e.wall < 0) {
      std::fprintf(stderr, "bench: a conversion failed (mpg123 %.3f, engine %.3f)\n", m.wall, e.wall);
      return 1;
    }
    // A fast conversion that wrote less would not count: the files must hold the same
    // audio within one 1/25 s frame (44.1 kHz stereo 16-bit).
    if (std::llabs(engineBytes - mpg123Bytes) > 44100 * 4 / 25) {
      std::fprintf(stderr, "bench: WAV sizes differ: engine %lld, mpg123 %lld bytes\n",
                   static_cast<long long>(engineBytes), static_cast<long long>(mpg123Bytes));
      return 1;
    }
    wallRatios.push_back(e.wall / m.wall);
    cpuRatios.push_back(e.cpu / m.cpu);
    engineWalls.push_back(e.wall);
    mpg123Walls.push_back(m.wall);
    mpg123Best = std::min(mpg123Best, m.wall);
    engineBest = std::min(engineBest, e.wall);
  }
  const Spread wall = SpreadOf(wallRatios), cpu = SpreadOf(cpuRatios);
  std::printf("%d s clip to WAV, %d rounds: engine best %.3f s (median %.3f), mpg123 -w best %.3f s (median %.3f)\n",
              kClipSeconds, kRounds, engineBest, Median(engineWalls), mpg123Best, Median(mpg123Walls));
  std::printf("ratio engine / mpg123 -w (target at most 1.1): best times %.2f; round by round wall time median "
              "%.2f (%.2f-%.2f), CPU time median %.2f (%.2f-%.2f)\n",
              engineBest / mpg123Best, wall.median, wall.min, wall.max, cpu.median, cpu.min, cpu.max);
  return 0;
}
