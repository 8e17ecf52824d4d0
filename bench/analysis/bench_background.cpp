// The background measuring while the engine plays: two decks crossfading back and forth on
// the real engine over the null output (real time), first alone and then with the
// clip-analysis worker measuring a list of 180 s clips, in turn round by round so load
// from elsewhere hits both alike. Per thread CPU from /proc/self/task: the engine's
// threads (decoders and output) as points of a core with and without the worker, what the
// worker itself takes, and the clips it measures a minute meanwhile.
#include "BenchInput.h"

#include "AudioHarness.h"
#include "analysis/BackgroundAnalyzer.h"
#include "analysis/ClipAnalysisStore.h"
#include "audio/XaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kClipSeconds = 180;
constexpr int kWorkerClips = 30;
constexpr int kRounds = 3;
constexpr int kSegmentMs = 20000;
constexpr int kFadeTicks = 500;  // 10 ms ticks: five seconds a way

struct ThreadCpu {
  double worker = 0;  // the clip-analysis thread and its meter threads, ended ones too
  double main = 0;    // this thread: the fade timer and the event loop
  double engine = 0;  // every other thread: the decoders and the output
};

// utime + stime from a /proc stat line, in seconds.
double StatSeconds(const QByteArray& line) {
  // Fields after the name in parentheses: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// utime + stime of this process's threads, in seconds. The worker starts a meter thread
// for each clip, gone by the next look: its share is the whole process's time (which keeps
// ended threads') less the main and engine threads'.
ThreadCpu ReadThreadCpu() {
  ThreadCpu cpu;
  const QString self = QString::number(getpid());
  for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    if (!stat.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly)) continue;
    const double seconds = StatSeconds(stat.readAll());
    const QByteArray name = comm.readAll().trimmed();
    if (name == "clip analysis" || name == "korvo-r128") continue;
    (tid == self ? cpu.main : cpu.engine) += seconds;
  }
  QFile process(QStringLiteral("/proc/self/stat"));
  if (process.open(QIODevice::ReadOnly)) cpu.worker = StatSeconds(process.readAll()) - cpu.main - cpu.engine;
  return cpu;
}

struct Segment {
  double wall = 0;
  ThreadCpu cpu;
  int measured = 0;
  unsigned underruns = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("KORVO_AUDIO", "null");
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString clip = MakeBenchMp3(dir.path(), kClipSeconds);
  if (clip.isEmpty()) {
    std::fprintf(stderr, "bench: sox or lame failed\n");
    return 1;
  }
  // Each copy is another clip to the database (another path).
  QStringList clips;
  for (int i = 0; i < kWorkerClips; ++i) {
    clips << dir.filePath(QStringLiteral("song%1.mp3").arg(i));
    if (!QFile::copy(clip, clips.last())) return 1;
  }
  const QString deckClip = dir.filePath(QStringLiteral("deck-b.mp3"));
  if (!QFile::copy(clip, deckClip)) return 1;

  TestPlayer a, b;
  int tick = 0;
  QTimer fader;
  fader.setTimerType(Qt::PreciseTimer);
  QObject::connect(&fader, &QTimer::timeout, [&] {
    // A triangle: deck A fades out while deck B fades in, then back.
    const int phase = tick++ % (2 * kFadeTicks);
    const int level = phase < kFadeTicks ? phase * 100 / kFadeTicks : (2 * kFadeTicks - phase) * 100 / kFadeTicks;
    a.Send(XA_MSG_SET_OUTPUT_VOLUME, 50, 100 - level, 100);
    b.Send(XA_MSG_SET_OUTPUT_VOLUME, 50, level, 100);
  });
  a.SendText(XA_MSG_COMMAND_INPUT_OPEN, clip);
  b.SendText(XA_MSG_COMMAND_INPUT_OPEN, deckClip);
  a.Send(XA_MSG_COMMAND_PLAY);
  b.Send(XA_MSG_COMMAND_PLAY);
  fader.start(10);
  Idle(1000);

  const auto underruns = [&] { return a.player->GetVoice().underruns.load() + b.player->GetVoice().underruns.load(); };
  auto run = [&](bool withWorker, int round) {
    Segment s;
    std::unique_ptr<ClipAnalysisStore> store;
    std::unique_ptr<BackgroundAnalyzer> worker;
    if (withWorker) {
      store = std::make_unique<ClipAnalysisStore>(dir.filePath(QStringLiteral("db%1.sqlite").arg(round)));
      worker = std::make_unique<BackgroundAnalyzer>(*store);
      QObject::connect(worker.get(), &BackgroundAnalyzer::clipMeasured, [&s] { ++s.measured; });
      worker->SetClips(clips);
    }
    const ThreadCpu before = ReadThreadCpu();
    const unsigned underrunsBefore = underruns();
    QElapsedTimer wall;
    wall.start();
    Idle(kSegmentMs);
    const ThreadCpu after = ReadThreadCpu();
    s.underruns = underruns() - underrunsBefore;
    s.wall = wall.elapsed() / 1000.0;
    if (worker && round == 0) std::printf("worker thread's scheduling: %s\n", qPrintable(worker->Scheduling()));
    worker.reset();
    s.cpu = {after.worker - before.worker, after.main - before.main, after.engine - before.engine};
    return s;
  };

  Segment alone, together;
  for (int round = 0; round < kRounds; ++round) {
    for (bool withWorker : {false, true}) {
      const Segment s = run(withWorker, round);
      Segment& sum = withWorker ? together : alone;
      sum.wall += s.wall;
      sum.cpu.worker += s.cpu.worker;
      sum.cpu.main += s.cpu.main;
      sum.cpu.engine += s.cpu.engine;
      sum.measured += s.measured;
      sum.underruns += s.underruns;
    }
  }
  fader.stop();
  const auto points = [](double cpu, double wall) { return cpu / wall * 100; };
  std::printf("two decks crossfading on the null output, %d rounds of %d s each way\n", kRounds, kSegmentMs / 1000);
  std::printf("engine threads: %.2f points of a core alone, %.2f with the worker (%+.2f)\n",
              points(alone.cpu.engine, alone.wall), points(together.cpu.engine, together.wall),
              points(together.cpu.engine, together.wall) - points(alone.cpu.engine, alone.wall));
  std::printf("main thread (fade timer): %.2f alone, %.2f with the worker\n", points(alone.cpu.main, alone.wall),
              points(together.cpu.main, together.wall));
  std::printf("worker: %.1f points of a core, %.1f clips of %d s measured a minute (%d in %.0f s)\n",
              points(together.cpu.worker, together.wall), together.measured / together.wall * 60, kClipSeconds,
              together.measured, together.wall);
  std::printf("decks' under-runs: %u alone, %u with the worker\n", alone.underruns, together.underruns);
  // The worker only gets what the other programs leave: say how busy the machine was.
  QFile load(QStringLiteral("/proc/loadavg"));
  if (load.open(QIODevice::ReadOnly))
    std::printf("load average meanwhile: %s (%d cores)\n", load.readAll().trimmed().constData(), QThread::idealThreadCount());
  return 0;
}
