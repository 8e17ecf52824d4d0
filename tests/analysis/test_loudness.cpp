// The loudness meter against ffmpeg's ebur128 filter on the same MP3s: tones and noise,
// quiet, at broadcast level and loud, mono and stereo, and one driven to full scale.
#include "analysis/LoudnessMeter.h"
#include "analysis/TruePeak.h"

#include "audio/xaudio.h"
#include "support/ToneClip.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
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
    const QString wav = dir.filePath(QStringLiteral("clip.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("clip.mp3"));
    QString error;
    QStringList args{QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"), QString::number(c.rate),
                     QStringLiteral("-c"), QString::number(c.channels), wav};
    args << c.synth;
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), args, &error)) << error.toStdString();
    ASSERT_TRUE(RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("192"), wav, mp3},
                        &error))
        << error.toStdString();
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
