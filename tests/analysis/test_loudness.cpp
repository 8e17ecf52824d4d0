// The loudness meter against ffmpeg's ebur128 filter on the same MP3s: tones and noise,
// quiet, at broadcast level and loud, mono and stereo, and one driven to full scale.
#include "analysis/LoudnessMeter.h"
#include "analysis/TruePeak.h"

#include "audio/xaudio.h"
#include "support/ToneClip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

struct Reference {
  double lufs = NAN;
  double truePeak = NAN;
};

// ffmpeg's summary: "I: -23.0 LUFS" and, under "True peak:", "Peak: -1.2 dBFS".
Reference FfmpegMeasure(const QString& mp3) {
  QProcess p;
  p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostats"), QStringLiteral("-hide_banner"), QStringLiteral("-i"), mp3,
                                     QStringLiteral("-af"), QStringLiteral("ebur128=peak=true"), QStringLiteral("-f"),
                                     QStringLiteral("null"), QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QString text = QString::fromUtf8(p.readAllStandardError());
  const qsizetype summary = text.lastIndexOf(QStringLiteral("Summary:"));
  if (summary < 0) return {};
  const QString tail = text.mid(summary);
  Reference r;
  static const QRegularExpression integrated(QStringLiteral("I:\\s+(-?[0-9.]+|-inf) LUFS"));
  static const QRegularExpression peak(QStringLiteral("True peak:\\s+Peak:\\s+(-?[0-9.]+|-inf) dBFS"));
  if (auto m = integrated.match(tail); m.hasMatch()) r.lufs = m.captured(1).toDouble();
  if (auto m = peak.match(tail); m.hasMatch()) r.truePeak = m.captured(1).toDouble();
  return r;
}

struct Case {
  const char* name;
  QStringList synth;  // sox's effects after "-n -r rate -c channels out.wav"
  int channels;
  int rate;
  double nearLufs;  // what the clip was made to be, roughly
};

// The case's clip as an MP3 made by sox and lame in dir, or an empty string with the
// failure recorded.
QString MakeCaseMp3(const QTemporaryDir& dir, const Case& c) {
  const QString wav = dir.filePath(QStringLiteral("clip.wav"));
  const QString mp3 = dir.filePath(QStringLiteral("clip.mp3"));
  QStringList args{QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"), QString::number(c.rate),
                   QStringLiteral("-c"), QString::number(c.channels), wav};
  args << c.synth;
  QString error;
  if (!RunTool(QStringLiteral("sox"), args, &error) ||
      !RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("192"), wav, mp3}, &error)) {
    ADD_FAILURE() << error.toStdString();
    return {};
  }
  return mp3;
}

}  // namespace

TEST(LoudnessMeter, AgreesWithFfmpeg) {
  const Case cases[] = {
      {"quiet tone", {"synth", "8", "sine", "1000", "gain", "-35"}, 2, 44100, -35},
      {"quiet pink noise", {"synth", "8", "pinknoise", "gain", "-24"}, 2, 44100, -35},
      {"broadcast-level tone, mono", {"synth", "8", "sine", "440", "gain", "-20"}, 1, 44100, -23},
      {"broadcast-level noise, 48 kHz", {"synth", "8", "pinknoise", "gain", "-12"}, 2, 48000, -23},
      {"tone and silence, gated", {"synth", "4", "sine", "800", "gain", "-23", "pad", "0", "4"}, 2, 44100, -23},
      {"loud noise", {"synth", "8", "whitenoise", "gain", "-7"}, 2, 44100, -8},
      {"square with full-scale peaks", {"synth", "8", "square", "220", "gain", "-0.1"}, 2, 44100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString mp3 = MakeCaseMp3(dir, c);
    if (mp3.isEmpty()) continue;
    const Reference ref = FfmpegMeasure(mp3);
    ASSERT_FALSE(std::isnan(ref.lufs)) << "ffmpeg gave no integrated loudness";
    ASSERT_FALSE(std::isnan(ref.truePeak)) << "ffmpeg gave no true peak";
    ClipLoudness measured;
    ASSERT_EQ(MeasureClipLoudness(mp3, &measured), 0);
    EXPECT_NEAR(measured.integratedLufs, ref.lufs, 0.2);
    EXPECT_NEAR(measured.integratedLufs, c.nearLufs, 4.0) << "the clip is not the level it was made for";
    // The two meters oversample with different filters: true peaks agree less closely, but
    // closer than the sample peak (0.7 dB under for the square).
    EXPECT_NEAR(measured.truePeakDb, ref.truePeak, 0.5);
  }
}

// The meter's half on a second thread must see the very frames, in the very order and
// blocks, that it sees on one: the figures are equal to the last bit. Lengths that end
// inside a block, a clip shorter than one block (too short to be gated: its loudness is
// -infinity either way, its peak is not), mono and 48 kHz.
TEST(LoudnessMeter, TwoThreadsGiveTheOneThreadFiguresExactly) {
  const Case cases[] = {
      {"stereo noise ending inside a block", {"synth", "7.3", "pinknoise", "gain", "-14"}, 2, 44100, 0},
      {"mono tone and silence, 48 kHz", {"synth", "3", "sine", "300", "gain", "-18", "pad", "0", "2.1"}, 1, 48000, 0},
      {"shorter than one block", {"synth", "0.25", "whitenoise", "gain", "-10"}, 2, 44100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString mp3 = MakeCaseMp3(dir, c);
    if (mp3.isEmpty()) continue;
    ClipLoudness one, two;
    ASSERT_EQ(MeasureClipLoudness(mp3, &one, nullptr, MeasureThreads::One), 0);
    ASSERT_EQ(MeasureClipLoudness(mp3, &two, nullptr, MeasureThreads::Two), 0);
    EXPECT_EQ(one.integratedLufs, two.integratedLufs);
    EXPECT_EQ(one.truePeakDb, two.truePeakDb);
    EXPECT_FALSE(std::isinf(two.truePeakDb)) << "the clip measured as silence";
  }
}

namespace {

// The scheduling policy of this process's thread named name (SCHED_OTHER, SCHED_IDLE...),
// from /proc, or -1 while there is none.
int ThreadPolicy(const QString& name) {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly) || QString::fromUtf8(comm.readAll()).trimmed() != name) continue;
    QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // After the name in parentheses come the fields from the third on; the policy is the 41st.
    const QString text = QString::fromUtf8(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
    return fields.size() > 38 ? fields[38].toInt() : -1;
  }
  return -1;
}

}  // namespace

// Measured from an idle-class worker, the meter's second thread is idle too (or it would
// take a core from the station at normal priority), and a stop ends both threads.
TEST(LoudnessMeter, SecondThreadKeepsTheCallersIdleClassAndStops) {
  QTemporaryDir dir;
  QString error;
  const QString mp3 = dir.filePath(QStringLiteral("long.mp3"));
  ASSERT_TRUE(MakeClipMp3(mp3, {{240, 440}}, &error)) << error.toStdString();
  std::atomic<bool> stop{false};
  int result = 0;
  bool idle = false;
  std::thread worker([&] {
    sched_param param{};
    idle = pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
    ClipLoudness measured;
    result = MeasureClipLoudness(mp3, &measured, &stop, MeasureThreads::Two);
  });
  int policy = -1;
  for (int waited = 0; waited < 20000 && policy < 0; waited += 2) {
    policy = ThreadPolicy(QStringLiteral("korvo-r128"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop = true;
  worker.join();
  ASSERT_TRUE(idle) << "the test's worker could not be made idle";
  EXPECT_EQ(policy, SCHED_IDLE) << "the meter's thread was not seen, or runs in another class";
  EXPECT_EQ(result, kMeasureStopped);
  EXPECT_EQ(ThreadPolicy(QStringLiteral("korvo-r128")), -1) << "the meter's thread outlived the measuring";
}

TEST(LoudnessMeter, SilenceAndBadFiles) {
  QTemporaryDir dir;
  QString error;
  const QString silent = dir.filePath(QStringLiteral("silent.mp3"));
  ASSERT_TRUE(MakeClipMp3(silent, {{3, 0}}, &error)) << error.toStdString();
  ClipLoudness measured;
  ASSERT_EQ(MeasureClipLoudness(silent, &measured), 0);
  EXPECT_TRUE(std::isinf(measured.integratedLufs) && measured.integratedLufs < 0);

  const QString text = dir.filePath(QStringLiteral("notes.mp3"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4000, 'x'));
  f.close();
  EXPECT_NE(MeasureClipLoudness(text, &measured), 0);
  EXPECT_EQ(MeasureClipLoudness(dir.filePath(QStringLiteral("gone.mp3")), &measured), XA_ERROR_OPEN_FAILED);
}

// The meter looks between the samples only where they could rise above the peak found so
// far: a loud sample first, then a quieter stretch whose peaks fall between its samples
// (a quarter-rate sine sampled 45 degrees off its crests), must still give those peaks,
// however the frames are split into blocks.
TEST(TruePeakMeter, FindsPeaksBetweenSamplesAfterALouderSample) {
  constexpr size_t kFrames = 44100;
  std::vector<float> stereo(kFrames * 2, 0.0f);
  stereo[100 * 2] = 0.8f;  // left: one sample at 0.8
  for (size_t i = 4000; i < kFrames; ++i) {
    // right: samples at +-0.7, crests of 0.99 between them
    const double phase = 3.14159265358979323846 * (double(i) / 2.0 + 0.25);
    stereo[i * 2 + 1] = float(0.99 * std::sin(phase));
  }
  float whole = 0;
  for (const size_t block : {kFrames, size_t(1), size_t(5), size_t(11), size_t(64), size_t(1000), size_t(4096)}) {
    SCOPED_TRACE(block);
    TruePeakMeter meter(2);
    for (size_t at = 0; at < kFrames; at += block) meter.Add(stereo.data() + at * 2, std::min(block, kFrames - at));
    EXPECT_NEAR(meter.Peak(), 0.99, 0.02);
    if (block == kFrames) whole = meter.Peak();
    EXPECT_FLOAT_EQ(meter.Peak(), whole) << "the block size changed the peak";
  }
}
