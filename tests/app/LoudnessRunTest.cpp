// Even loudness on air: clips made at very different levels, measured into the station's
// clip-analysis database, then played one after the other on the real engine over the null
// output. The main output is recorded through its tap and each clip's stretch measured
// with libebur128 and the analysis library's true-peak meter: each within 1 LU of the
// target, or, where the peak ceiling holds a clip back, exactly as loud as the ceiling
// allows; nothing above -1 dBTP anywhere in the recording.
#include "app/RealStation.h"
#include "analysis/ClipAnalysisStore.h"
#include "analysis/TruePeak.h"
#include "audio/OutputTap.h"
#include "deck/Decks.h"
#include "loudness/LoudnessLeveling.h"
#include "scanner/ScopedEnv.h"
#include "station/StationLoudness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// sox's effects after "-n -r 44100 -c 2 out.wav", then LAME at 192 kbit/s.
bool MakeMp3(const QString& mp3, const QStringList& synth, QString* error) {
  QTemporaryDir work;
  const QString wav = work.filePath(QStringLiteral("clip.wav"));
  const QStringList args = QStringList{QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"),
                                       QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("2"), wav} +
                           synth;
  return RunTool(QStringLiteral("sox"), args, error) &&
         RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("192"), wav, mp3},
                 error);
}

struct Recording {
  int rate = 0;
  std::vector<float> frames;  // interleaved stereo
  int64_t lost = 0;
};

double IntegratedLufs(const Recording& r) {
  ebur128_state* st = ebur128_init(2, unsigned(r.rate), EBUR128_MODE_I);
  ebur128_add_frames_float(st, r.frames.data(), r.frames.size() / 2);
  double lufs = NAN;
  ebur128_loudness_global(st, &lufs);
  ebur128_destroy(&st);
  return lufs;
}

double TruePeakDb(const Recording& r) {
  TruePeakMeter meter(2);
  meter.Add(r.frames.data(), r.frames.size() / 2);
  return 20.0 * std::log10(std::max(meter.Peak(), 1e-9f));
}

float SamplePeak(const Recording& r) {
  float peak = 0.0f;
  for (float x : r.frames) peak = std::max(peak, std::abs(x));
  return peak;
}

struct Clip {
  const char* name;
  QStringList synth;             // made by sox's synth, or else
  QList<TonePiece> pieces = {};  // of sine pieces one after the other
  bool capped = false;           // the peak ceiling, not the target, sets its gain
};

}  // namespace

TEST(LoudnessRun, EveryClipOnAirAtTheTargetOrAsLoudAsItsPeakAllowsAndNothingAboveTheCeiling) {
  ASSERT_EQ(qgetenv("KORVO_AUDIO"), QByteArray("null"));
  RealStation s;
  ASSERT_TRUE(s.dir.isValid());
  ScopedEnv data("XDG_DATA_HOME", s.dir.filePath(QStringLiteral("data")));
  const QList<Clip> clips = {
      // A 997 Hz sine peaking at -35 dBFS is -35 LUFS: +17 dB leaves its peak at -18.
      {"Quiet Tone.mp3", {"synth", "8", "sine", "997", "gain", "-35"}},
      {"Broadcast Noise.mp3", {"synth", "8", "pinknoise", "gain", "-12"}},
      {"Loud Noise.mp3", {"synth", "8", "whitenoise", "gain", "-7"}},
      // Full scale: the MP3's overshoots go above 0 dBTP.
      {"Full Square.mp3", {"synth", "8", "square", "220", "gain", "-0.1"}},
      // Quiet, with one loud moment: it wants some +9 dB, its peak allows about +5.
      {"Quiet With A Hit.mp3", {}, {{4, 997, -34}, {0.05, 997, -6}, {4, 997, -34}}, true},
  };
  QString error;
  for (const Clip& c : clips) {
    const QString path = s.music + u'/' + QString::fromLatin1(c.name);
    ASSERT_TRUE(c.pieces.isEmpty() ? MakeMp3(path, c.synth, &error) : MakeClipMp3(path, c.pieces, &error))
        << error.toStdString();
  }

  s.Open();
  StationLoudness& loudness = s.window->Loudness();
  EXPECT_EQ(loudness.Leveling().Settings(), (LevelingSettings{true, -18}));
  ASSERT_NE(s.engine.MainTap(), nullptr);
  std::unique_ptr<TapReader> reader = s.engine.MainTap()->Open(1 << 18);
  std::vector<float> block(size_t(4096) * 2);
  const auto drain = [&](Recording* into) {
    for (;;) {
      const TapReader::Chunk chunk = reader->Read(block.data(), 4096);
      if (chunk.frames == 0) return;
      if (!into) continue;
      into->rate = chunk.rate;
      into->lost += chunk.gapFrames;
      into->frames.insert(into->frames.end(), block.begin(), block.begin() + chunk.frames * 2);
    }
  };

  Decks& decks = s.window->DeckSet();
  QSignalSpy applied(&loudness.Leveling(), &LoudnessLeveling::gainApplied);
  Recording whole;
  for (const Clip& c : clips) {
    SCOPED_TRACE(c.name);
    const QString path = s.music + u'/' + QString::fromLatin1(c.name);
    ClipLoudness clip;
    {
      const std::optional<ClipLoudness> measured = loudness.Store().Measure(path);
      ASSERT_TRUE(measured.has_value());
      clip = *measured;
    }
    const double expectedGain = LevelingGainDb(clip, LevelingSettings{true, -18});
    EXPECT_EQ(std::abs(expectedGain - (-1.0 - clip.truePeakDb)) < 1e-9, c.capped)
        << "the clip is not the case it was made for: " << clip.integratedLufs << " LUFS, " << clip.truePeakDb
        << " dBTP";

    applied.clear();
    ASSERT_EQ(decks.LoadClip(1, QString::fromLatin1(c.name), path), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !applied.isEmpty() && decks.State(1) == PlayerState::Paused; }, 15000));
    EXPECT_NEAR(applied.last()[1].toDouble(), expectedGain, 1e-9);
    decks.SetFader(1, 0, true);  // full level: the faders are the operator's, not ours
    QTest::qWait(100);
    drain(nullptr);
    Recording r;
    decks.PlayPause(1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      drain(&r);
      return decks.State(1) != PlayerState::Playing && r.frames.size() > 44100 * 2;
    }, 30000));
    QTest::qWait(300);
    drain(&r);
    ASSERT_GT(r.rate, 0);
    EXPECT_EQ(r.lost, 0) << "the recording lost frames";
    const double lufs = IntegratedLufs(r);
    std::printf("%-22s measured %6.1f LUFS %5.1f dBTP, gain %5.1f dB; on air %6.1f LUFS %5.1f dBTP\n", c.name,
                clip.integratedLufs, clip.truePeakDb, expectedGain, lufs, TruePeakDb(r));
    const double target = c.capped ? clip.integratedLufs + expectedGain : -18.0;
    EXPECT_NEAR(lufs, target, 1.0) << "measured " << clip.integratedLufs << " LUFS, gain " << expectedGain;
    EXPECT_LE(TruePeakDb(r), -1.0 + 0.05);
    whole.rate = r.rate;
    whole.frames.insert(whole.frames.end(), r.frames.begin(), r.frames.end());
    decks.Reset(1);
    QTest::qWait(200);
  }
  EXPECT_LE(SamplePeak(whole), std::pow(10.0f, -1.0f / 20.0f)) << "a sample above -1 dBFS";
  EXPECT_LE(TruePeakDb(whole), -1.0 + 0.05);
  reader.reset();
}
