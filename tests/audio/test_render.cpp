// The engine decoding real MP3 fixtures into WAV files: length, speed, equaliser, levels
// and seeking, measured on the written audio; the WAV file's samples.
#include "AudioHarness.h"

#include "audio/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 25;  // one counter frame

struct RenderTest : ::testing::Test {
  QTemporaryDir dir;
  QString Out(const char* name) { return dir.filePath(name); }
};

TEST_F(RenderTest, WritesTheWholeClipAtItsOwnRate) {
  struct Case {
    const char* file;
    int rate;
    double seconds;  // as the reference decoder (mpg123) gives them
  };
  const Case cases[] = {{"tone440_44k_cbr.mp3", 44100, 3.0302}, {"mono48_id3v2.mp3", 48000, 2.0},
                        {"mono22_id3v1.mp3", 22050, 2.0637}, {"sweep_vbr_xing.mp3", 44100, 4.0}};
  for (const Case& c : cases) {
    WavData wav;
    ASSERT_TRUE(RenderToWav(Fixture(c.file), Out("out.wav"), nullptr, &wav)) << c.file;
    EXPECT_EQ(wav.rate, c.rate) << c.file;
    EXPECT_NEAR(wav.Seconds(), c.seconds, kFrame) << c.file;
  }
}

TEST_F(RenderTest, PitchChangesSpeedAndFrequencyTogether) {
  WavData normal, fast;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("normal.wav"), nullptr, &normal));
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("fast.wav"),
                          [](TestPlayer& p) { p.SendText(XA_MSG_SET_OUTPUT_PROPERTY, "OUTPUT.DIRECTSOUND.PITCH", 1100); },
                          &fast));
  const size_t skip = 4410;  // past the encoder's start-up
  auto middle = [&](const WavData& w) { return std::vector<float>(w.left.begin() + skip, w.left.end() - skip); };
  EXPECT_NEAR(FrequencyByZeroCrossings(middle(normal), normal.rate), 440.0, 1.0);
  EXPECT_NEAR(FrequencyByZeroCrossings(middle(fast), fast.rate), 484.0, 2.0);
  EXPECT_NEAR(fast.Seconds(), normal.Seconds() / 1.1, kFrame);
}

TEST_F(RenderTest, EqualiserCutsOnlyItsOwnBand) {
  // 440 Hz lies in band 0 (0-689 Hz at 44.1 kHz).
  struct Case {
    int band;
    int value;
    double minCutDb, maxCutDb;
  };
  const Case cases[] = {{0, -127, 9.0, 15.0}, {0, -64, 4.0, 8.0}, {20, -127, -1.0, 1.0}};
  WavData flat;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("flat.wav"), nullptr, &flat));
  const double flatDb = ToneDb(flat.left, flat.rate, 440, 8820, 88200);
  for (const Case& c : cases) {
    std::array<int8_t, 64> eq{};
    eq[size_t(c.band)] = int8_t(c.value);
    eq[size_t(c.band) + 32] = int8_t(c.value);
    WavData cut;
    ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("cut.wav"), [&](TestPlayer& p) { p.SendEq(eq); }, &cut));
    const double drop = flatDb - ToneDb(cut.left, cut.rate, 440, 8820, 88200);
    EXPECT_GT(drop, c.minCutDb) << "band " << c.band << " value " << c.value;
    EXPECT_LT(drop, c.maxCutDb) << "band " << c.band << " value " << c.value;
  }
}

TEST_F(RenderTest, LevelsAreDecibelTrueAndMultiply) {
  struct Case {
    int deck, master;
    double expectedDb;  // against full level
  };
  const Case cases[] = {{70, 255, -30}, {80, 90, -30}, {100, 50, -50}};
  WavData full;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("full.wav"), nullptr, &full));
  const double fullDb = RmsDb(full.left, 8820, 88200);
  for (const Case& c : cases) {
    WavData quiet;
    ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("quiet.wav"),
                            [&](TestPlayer& p) { p.Send(XA_MSG_SET_OUTPUT_VOLUME, 255, c.deck, c.master); }, &quiet));
    EXPECT_NEAR(RmsDb(quiet.left, 8820, 88200) - fullDb, c.expectedDb, 0.5) << c.deck << "/" << c.master;
  }
  WavData silent;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("silent.wav"),
                          [](TestPlayer& p) { p.Send(XA_MSG_SET_OUTPUT_VOLUME, 255, 0, 255); }, &silent));
  EXPECT_LT(RmsDb(silent.left, 0, silent.left.size()), -120);
}

// Where does `part` start inside `whole`? Searched within +-0.1 s of `expected`.
long BestOffset(const std::vector<float>& whole, const std::vector<float>& part, long expected, int rate) {
  const size_t skip = 0;  // the very first samples count: no silence after a seek
  const size_t n = 2048;
  long best = -1;
  double bestError = 1e300;
  for (long lag = std::max(0L, expected - rate / 10); lag < expected + rate / 10; ++lag) {
    if (size_t(lag) + n > whole.size()) break;
    double e = 0;
    for (size_t i = skip; i < n; ++i) e += std::pow(double(whole[size_t(lag) + i] - part[i]), 2);
    if (e < bestError) bestError = e, best = lag;
  }
  return best;
}

TEST_F(RenderTest, SeekLandsWithinOneCounterFrame) {
  WavData whole, tail;
  ASSERT_TRUE(RenderToWav(Fixture("sweep_vbr_xing.mp3"), Out("whole.wav"), nullptr, &whole));
  // Range 100 (seconds x 25): offset 50 is 2.0 s into the 4 s clip.
  ASSERT_TRUE(RenderToWav(Fixture("sweep_vbr_xing.mp3"), Out("tail.wav"),
                          [](TestPlayer& p) { p.Send(XA_MSG_COMMAND_SEEK, 50, 100); }, &tail));
  const long expected = whole.rate * 2;
  const long found = BestOffset(whole.left, tail.left, expected, whole.rate);
  EXPECT_LE(std::abs(found - expected), whole.rate / 25);
  EXPECT_GT(RmsDb(tail.left, 0, 512), -20.0);  // sound from the first block, no silent gap
  EXPECT_NEAR(tail.Seconds(), 2.0, kFrame);
}

TEST_F(RenderTest, SeekPastTheEndEndsTheClipAtOnce) {
  WavData none;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("end.wav"),
                          [](TestPlayer& p) { p.Send(XA_MSG_COMMAND_SEEK, 500, 100); }, &none));
  EXPECT_LT(none.Seconds(), kFrame);
}

TEST_F(RenderTest, CutOffFilePlaysWhatItHoldsAndReportsItsRealLength) {
  WavData wav;
  TestPlayer* seen = nullptr;
  int duration = -1;
  ASSERT_TRUE(RenderToWav(Fixture("truncated_vbr.mp3"), Out("cut.wav"),
                          [&](TestPlayer& p) {
                            seen = &p;
                            p.WaitFor(XA_MSG_NOTIFY_INPUT_DURATION);
                            duration = p.log.Last(XA_MSG_NOTIFY_INPUT_DURATION)->a;
                          },
                          &wav));
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(duration, 1);  // 1.2 s left of the 4 s its header announces
  EXPECT_NEAR(wav.Seconds(), 1.2027, kFrame);
}

TEST_F(RenderTest, TheWavCopyAppearsOnlyWhenComplete) {
  const QString target = Out("copy.wav");
  TestPlayer p;
  p.SendText(XA_MSG_COMMAND_OUTPUT_OPEN, "wav:" + target);
  p.SendText(XA_MSG_COMMAND_INPUT_OPEN, Fixture("tone440_44k_cbr.mp3"));
  p.Send(XA_MSG_COMMAND_PLAY);  // opens the copy ...
  p.Send(XA_MSG_COMMAND_PAUSE);  // ... and holds it before anything is rendered
  ASSERT_TRUE(p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED));
  EXPECT_FALSE(QFile::exists(target));
  p.Send(XA_MSG_COMMAND_PLAY);
  ASSERT_TRUE(p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF));
  WavData wav;
  ASSERT_TRUE(ReadWav(target, &wav));
  EXPECT_NEAR(wav.Seconds(), 3.0302, kFrame);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"copy.wav"});  // no temporary left
}

// The 16-bit samples and the channel count of a WAV file's data chunk (any header layout).
bool ReadPcm16(const QString& path, std::vector<int16_t>* samples, int* channels) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = f.readAll();
  auto u32 = [&](qsizetype at) {
    uint32_t v = 0;
    std::memcpy(&v, all.constData() + at, 4);
    return v;
  };
  for (qsizetype at = 12; at + 8 <= all.size(); at += 8 + qsizetype(u32(at + 4)) + (u32(at + 4) & 1)) {
    if (all.mid(at, 4) == "fmt ") *channels = uchar(all[at + 10]) | uchar(all[at + 11]) << 8;
    if (all.mid(at, 4) != "data") continue;
    const qsizetype bytes = std::min<qsizetype>(u32(at + 4), all.size() - at - 8);
    samples->resize(size_t(bytes / 2));
    std::memcpy(samples->data(), all.constData() + at + 8, samples->size() * 2);
    return true;
  }
  return false;
}

// A plain copy (no pitch, full level) holds the very samples `mpg123 -w` writes for the same
// file, a mono clip's in both channels.
TEST_F(RenderTest, APlainCopyHoldsTheSamplesMpg123Writes) {
  for (const char* file : {"tone440_44k_cbr.mp3", "mono22_id3v1.mp3", "mono48_id3v2.mp3", "sweep_vbr_xing.mp3"}) {
    WavData unused;
    ASSERT_TRUE(RenderToWav(Fixture(file), Out("engine.wav"), nullptr, &unused)) << file;
    ASSERT_EQ(QProcess::execute("mpg123", {"-q", "-w", Out("ref.wav"), Fixture(file)}), 0) << file;
    std::vector<int16_t> engine, ref;
    int engineChannels = 0, refChannels = 0;
    ASSERT_TRUE(ReadPcm16(Out("engine.wav"), &engine, &engineChannels)) << file;
    ASSERT_TRUE(ReadPcm16(Out("ref.wav"), &ref, &refChannels)) << file;
    ASSERT_EQ(engineChannels, 2) << file;
    ASSERT_TRUE(refChannels == 1 || refChannels == 2) << file;
    ASSERT_EQ(engine.size() / 2, ref.size() / size_t(refChannels)) << file;
    size_t differ = 0;
    for (size_t i = 0; i < engine.size(); ++i)
      differ += engine[i] != (refChannels == 2 ? ref[i] : ref[i / 2]);
    EXPECT_EQ(differ, 0u) << file << ": samples unlike mpg123's";
  }
}

// Levels set while a plain copy is paused take over from where it stopped: the copy keeps its
// length, and what follows is at the new level.
TEST_F(RenderTest, ALevelSetDuringAPlainCopyTakesOver) {
  WavData full;
  ASSERT_TRUE(RenderToWav(Fixture("tone440_44k_cbr.mp3"), Out("full.wav"), nullptr, &full));
  const QString target = Out("switched.wav");
  TestPlayer p;
  p.SendText(XA_MSG_COMMAND_OUTPUT_OPEN, "wav:" + target);
  p.SendText(XA_MSG_COMMAND_INPUT_OPEN, Fixture("tone440_44k_cbr.mp3"));
  p.Send(XA_MSG_COMMAND_PLAY);
  p.Send(XA_MSG_COMMAND_PAUSE);
  ASSERT_TRUE(p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED));
  p.Send(XA_MSG_SET_OUTPUT_VOLUME, 255, 70, 255);
  p.Send(XA_MSG_COMMAND_PLAY);
  ASSERT_TRUE(p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF));
  WavData switched;
  ASSERT_TRUE(ReadWav(target, &switched));
  EXPECT_EQ(switched.left.size(), full.left.size());
  const size_t from = full.left.size() - 44100, to = full.left.size() - 4410;  // the tail
  EXPECT_NEAR(RmsDb(switched.left, from, to) - RmsDb(full.left, from, to), -30, 0.5);
}

// The WAV conversion rounds each sample to the nearest 16-bit step exactly as lrint
// would, and clips what lies outside full scale.
TEST_F(RenderTest, SamplesRoundToTheNearestStepAndClip) {
  const QString path = Out("samples.wav");
  const float in[] = {0.0f,           1.0f,          -1.0f,         1.5f,          -3.0f,          0.5f / 32767,
                      1.5f / 32767,   -0.5f / 32767, -2.5f / 32767, 0.49f / 32767, 100.7f / 32767, -100.7f / 32767,
                      2.5f / 32767,   -1.5f / 32767};  // the last two past the four at a time
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 44100));
  ASSERT_TRUE(w.Write(in, int(std::size(in) / 2)));
  w.Finish();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll().mid(44);
  ASSERT_EQ(size_t(data.size()), std::size(in) * 2);
  for (size_t i = 0; i < std::size(in); ++i) {
    int16_t got = 0;
    std::memcpy(&got, data.constData() + i * 2, 2);
    const long want = std::lrint(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f);
    EXPECT_EQ(got, want) << "sample " << i;
  }
}

// The float mix as 16-bit samples: clipped at full scale, rounded to nearest, the same for
// samples converted eight at a time and for the few left over at the end of a block.
TEST(WavWriter, SamplesAreClippedAndRoundedToNearest) {
  const struct {
    float in;
    int16_t out;
  } cases[] = {
      {0.0f, 0},       {1.0f, 32767},   {-1.0f, -32767},  {1.5f, 32767},     {-7.0f, -32767},
      {0.25f, 8192},   {-0.25f, -8192}, {0.1f, 3277},     {-0.9f, -29490},   {1e-6f, 0},
      {2e-5f, 1},      {-2e-5f, -1},    {0.999999f, 32767},
  };
  // Three rounds of the table: 39 samples, a whole number of eight and then some, but
  // stereo frames are whole pairs, so one zero pads the last frame.
  std::vector<float> in;
  std::vector<int16_t> expected;
  for (int round = 0; round < 3; ++round)
    for (const auto& c : cases) {
      in.push_back(c.in);
      expected.push_back(c.out);
    }
  in.push_back(0.0f);
  expected.push_back(0);
  QTemporaryDir dir;
  const QString path = dir.filePath("levels.wav");
  {
    WavWriter wav;
    ASSERT_TRUE(wav.Open(path, 44100));
    ASSERT_TRUE(wav.Write(in.data(), int(in.size() / 2)));
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_EQ(bytes.size(), 44 + qsizetype(expected.size() * 2));
  std::vector<int16_t> written(expected.size());
  std::memcpy(written.data(), bytes.constData() + 44, written.size() * 2);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(written[i], expected[i]) << "sample " << i << " from " << in[i];
}

}  // namespace
