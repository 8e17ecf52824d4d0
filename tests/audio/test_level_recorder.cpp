// The level log the soak test reads its silences from: blocks fed through the main
// output's tap as a render feeds them, the file read back as the soak reads it.
#include "audio/LevelRecorder.h"
#include "audio/NullOutput.h"
#include "audio/OutputRouter.h"
#include "audio/OutputTap.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr float kSilence = 0.001f;  // -60 dBFS, the soak's threshold

struct Record {
  int64_t frames;
  double peak;
};

struct Log {
  int sessions = 0;
  std::vector<Record> records;
  std::vector<int64_t> timeLineFrames;  // the "frames so far" of each time line
  int64_t Frames() const {
    int64_t total = 0;
    for (const Record& r : records) total += r.frames;
    return total;
  }
  // The longest stretch of records below the threshold, in frames.
  int64_t LongestSilence() const {
    int64_t run = 0, longest = 0;
    for (const Record& r : records) {
      run = r.peak < kSilence ? run + r.frames : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }
};

Log ReadLog(const QString& path) {
  Log log;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return log;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    if (!line.endsWith('\n')) break;  // still being written
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.value(0) == "#") {
      ++log.sessions;
    } else if (parts.value(0) == "@" && parts.size() == 3) {
      log.timeLineFrames.push_back(parts[2].toLongLong());
    } else if (parts.size() == 2) {
      log.records.push_back({parts[0].toLongLong(), parts[1].toDouble()});
    } else {
      ADD_FAILURE() << "unreadable line: " << parts.join(' ').toStdString();
    }
  }
  return log;
}

// A stereo block at one level; the peak on the right channel only when asked.
std::vector<float> Block(int frames, float level, bool rightOnly = false) {
  std::vector<float> b(size_t(frames) * 2, 0.0f);
  for (int i = 0; i < frames; ++i) {
    b[size_t(2 * i + 1)] = level;
    if (!rightOnly) b[size_t(2 * i)] = level * 0.5f;
  }
  return b;
}

class LevelRecorderTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath(QStringLiteral("levels.log")); }
  // A recorder of the tap, its reader holding ringFrames.
  std::unique_ptr<LevelRecorder> Recorder(int ringFrames = 1 << 16) {
    return std::make_unique<LevelRecorder>(Path().toStdString(), tap_.Open(ringFrames));
  }
  void Feed(const std::vector<float>& block) { tap_.Feed(block.data(), int(block.size() / 2), 44100); }
  QTemporaryDir dir_;
  OutputTap tap_;
};

TEST_F(LevelRecorderTest, EveryTenMillisecondsAreLoggedInOrderWithTheirPeak) {
  struct Fed {
    int frames;
    float level;
    bool rightOnly;
  };
  // Blocks as a render feeds them; the log cuts the audio into records of 441 frames.
  const Fed fed[] = {
      {441, 0.5f, false},  {441, 0.0f, false},  {441, 0.0005f, false},
      {220, 0.0f, false},  {221, 0.0f, false},  // two short blocks make one record
      {441, -0.25f, false},                     // a negative swing counts by its size
      {300, 0.3f, false},  {582, 0.0f, false},  // a record's peak is its own audio's
      {441, 0.8f, true},                        // on one channel only
  };
  const struct {
    int64_t frames;
    double peak;
  } logged[] = {{441, 0.5}, {441, 0.0}, {441, 0.0005}, {441, 0.0}, {441, 0.25},
                {441, 0.3}, {441, 0.0}, {441, 0.8}};
  {
    auto recorder = Recorder();
    ASSERT_TRUE(recorder->Open());
    for (const Fed& f : fed) Feed(Block(f.frames, f.level, f.rightOnly));
    recorder->Drain();
  }
  const Log log = ReadLog(Path());
  EXPECT_EQ(log.sessions, 1);
  ASSERT_EQ(log.records.size(), std::size(logged));
  for (size_t i = 0; i < std::size(logged); ++i) {
    EXPECT_EQ(log.records[i].frames, logged[i].frames) << i;
    EXPECT_NEAR(log.records[i].peak, logged[i].peak, 1e-6) << i;
  }
  // Three records under -60 dBFS between the first sound and the second.
  EXPECT_EQ(log.LongestSilence(), 3 * 441);
  ASSERT_FALSE(log.timeLineFrames.empty());
  EXPECT_EQ(log.timeLineFrames.back(), log.Frames());
}

TEST_F(LevelRecorderTest, AWriterFallingBehindLosesNoFramesAndNoPeak) {
  auto recorder = Recorder(2048);  // four blocks of 441 fit
  ASSERT_TRUE(recorder->Open());
  const std::vector<float> quiet = Block(441, 0.0f);
  const std::vector<float> loud = Block(441, 0.9f);
  // Ten blocks into a ring of four, the loud one after it filled up.
  for (int i = 0; i < 10; ++i) Feed(i == 6 ? loud : quiet);
  recorder->Drain();
  Feed(quiet);  // the tap reports what it lost with it
  recorder->Drain();
  const Log log = ReadLog(Path());
  EXPECT_EQ(log.Frames(), 11 * 441);
  ASSERT_EQ(log.records.size(), 6u);
  EXPECT_EQ(log.records[4].frames, 6 * 441);
  EXPECT_NEAR(log.records[4].peak, 0.9, 1e-6);
  EXPECT_EQ(log.records[5].frames, 441);
  EXPECT_EQ(log.timeLineFrames.back(), 11 * 441);
}

TEST_F(LevelRecorderTest, TheWriterThreadKeepsUpAndEachStartAppendsASession) {
  const std::vector<float> block = Block(441, 0.1f);
  // A station killed and started again logs into the same file.
  for (int session = 0; session < 2; ++session) {
    auto recorder = Recorder(1 << 17);
    ASSERT_TRUE(recorder->Open());
    recorder->StartWriter();
    std::thread render([&] {
      // 1.5 s of 10 ms blocks, faster than real time.
      for (int i = 0; i < 150; ++i) {
        Feed(block);
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    render.join();
  }
  const Log log = ReadLog(Path());
  EXPECT_EQ(log.sessions, 2);
  EXPECT_EQ(log.Frames(), 2 * 150 * 441);
  EXPECT_EQ(log.LongestSilence(), 0);
}

TEST_F(LevelRecorderTest, TheRouterLogsTheNullMainOutputWhenAsked) {
  // Before the router is first used: it reads the variable once.
  qputenv("KORVO_LEVEL_LOG", Path().toUtf8());
  NullOutput* out = OutputRouter::Instance().NullOutputFor(0);
  ASSERT_NE(out, nullptr);
  // The null output renders silence with nothing playing; the writer drains twice a second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  Log log;
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log = ReadLog(Path());
    if (log.Frames() >= 44100 / 2) break;
  }
  EXPECT_EQ(log.sessions, 1);
  EXPECT_GE(log.Frames(), 44100 / 2);
  EXPECT_EQ(log.LongestSilence(), log.Frames());
}

}  // namespace
