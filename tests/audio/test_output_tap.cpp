// The main output's tap: readers get every block in order with its rate, a reader that
// falls behind loses whole blocks and is told where and how many, readers come and go
// while a render feeds, and on the engine the tap carries the main route only and outlives
// the outputs. Its own program: the engine's device list is made once per process.
#include "AudioHarness.h"

#include "audio/OutputRouter.h"
#include "audio/OutputTap.h"
#include "audio/devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// A block whose samples count up from first (left) and down (right), so order and
// losses show in the values.
std::vector<float> Block(int frames, int first) {
  std::vector<float> b(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    b[size_t(2 * i)] = float(first + i);
    b[size_t(2 * i + 1)] = -float(first + i);
  }
  return b;
}

struct Read {
  std::vector<float> samples;
  std::vector<TapReader::Chunk> chunks;
};

// Everything the reader holds, in pieces of at most maxFrames.
Read ReadAll(TapReader& reader, int maxFrames = 1000) {
  Read r;
  std::vector<float> buffer(size_t(maxFrames) * 2);
  for (;;) {
    const TapReader::Chunk c = reader.Read(buffer.data(), maxFrames);
    if (c.frames == 0) return r;
    r.chunks.push_back(c);
    r.samples.insert(r.samples.end(), buffer.begin(), buffer.begin() + c.frames * 2);
  }
}

TEST(OutputTap, AReaderGetsEveryBlockInOrderInPiecesOfOneRate) {
  struct Fed {
    int frames;
    int rate;
  };
  // Blocks as outputs render them (odd sizes), and a device change to another rate and back.
  const Fed fed[] = {{441, 44100}, {512, 44100}, {7, 44100}, {480, 48000}, {1024, 48000}, {300, 44100}};
  OutputTap tap;
  auto reader = tap.Open(8192);
  ASSERT_NE(reader, nullptr);
  int next = 0;
  for (const Fed& f : fed) {
    const std::vector<float> b = Block(f.frames, next);
    tap.Feed(b.data(), f.frames, f.rate);
    next += f.frames;
  }
  const Read r = ReadAll(*reader, 500);
  ASSERT_EQ(r.samples.size(), size_t(next) * 2);
  for (int i = 0; i < next; ++i) {
    ASSERT_EQ(r.samples[size_t(2 * i)], float(i)) << i;
    ASSERT_EQ(r.samples[size_t(2 * i + 1)], -float(i)) << i;
  }
  // Frames per rate, in the order fed: 960 at 44.1 kHz, 1504 at 48 kHz, then 300.
  std::vector<std::pair<int, int>> runs;
  for (const TapReader::Chunk& c : r.chunks) {
    EXPECT_EQ(c.gapFrames, 0);
    if (!runs.empty() && runs.back().first == c.rate) {
      runs.back().second += c.frames;
    } else {
      runs.push_back({c.rate, c.frames});
    }
  }
  const std::vector<std::pair<int, int>> expected = {{44100, 960}, {48000, 1504}, {44100, 300}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(reader->DroppedBlocks(), 0u);
}

TEST(OutputTap, AReaderThatFallsBehindLosesWholeBlocksAndIsToldWhere) {
  OutputTap tap;
  auto slow = tap.Open(1024);  // holds two blocks of 441
  auto fast = tap.Open(8192);
  ASSERT_EQ(slow->Capacity(), 1024);
  const std::vector<float> quiet = Block(441, 0);
  std::vector<float> loud(441 * 2, 0.0f);
  loud[100] = -0.75f;  // the lost audio's peak, by its size
  std::vector<float> scaled = quiet;
  for (float& s : scaled) s /= 1000.0f;  // under 0.5, below the loud block's peak
  // Five blocks: two fit, the loud one and two more are lost.
  tap.Feed(scaled.data(), 441, 44100);
  tap.Feed(scaled.data(), 441, 44100);
  tap.Feed(loud.data(), 441, 44100);
  tap.Feed(scaled.data(), 441, 44100);
  tap.Feed(scaled.data(), 441, 44100);
  EXPECT_EQ(slow->DroppedBlocks(), 3u);
  EXPECT_EQ(slow->DroppedFrames(), 3u * 441);
  EXPECT_EQ(fast->DroppedBlocks(), 0u);  // readers do not hold each other up

  const Read before = ReadAll(*slow);
  EXPECT_EQ(before.samples.size(), 2u * 441 * 2);
  for (const TapReader::Chunk& c : before.chunks) EXPECT_EQ(c.gapFrames, 0);
  // Room again: the next block arrives, and the loss is reported right before it.
  const std::vector<float> after = Block(441, 5000);
  tap.Feed(after.data(), 441, 44100);
  const Read later = ReadAll(*slow);
  ASSERT_EQ(later.chunks.size(), 1u);
  EXPECT_EQ(later.chunks[0].gapFrames, 3 * 441);
  EXPECT_FLOAT_EQ(later.chunks[0].gapPeak, 0.75f);
  EXPECT_EQ(later.samples.front(), 5000.0f);
  EXPECT_EQ(ReadAll(*fast).samples.size(), 6u * 441 * 2);
}

TEST(OutputTap, RateChangesBeyondWhatAReaderCanHoldAreLossesNotMixedRates) {
  // Many device changes while the reader sleeps: every frame is either read at the rate it
  // was rendered at or reported lost, never read at another rate.
  OutputTap tap;
  auto reader = tap.Open(1 << 16);
  int64_t fed = 0;
  const auto feed = [&](int blocks, bool alternate) {
    for (int i = 0; i < blocks; ++i) {
      const int rate = alternate && i % 2 ? 48000 : 44100;
      const std::vector<float> b = Block(100, rate);  // its values tell the rate it had
      tap.Feed(b.data(), 100, rate);
      fed += 100;
    }
  };
  feed(40, true);
  Read r = ReadAll(*reader);
  feed(3, false);  // the loss is reported with the next frames the reader gets
  const Read more = ReadAll(*reader);
  r.chunks.insert(r.chunks.end(), more.chunks.begin(), more.chunks.end());
  r.samples.insert(r.samples.end(), more.samples.begin(), more.samples.end());
  int64_t got = 0, lost = 0;
  size_t at = 0;
  for (const TapReader::Chunk& c : r.chunks) {
    lost += c.gapFrames;
    got += c.frames;
    for (int i = 0; i < c.frames; ++i, ++at) {
      ASSERT_GE(r.samples[at * 2], float(c.rate)) << at;
      ASSERT_LT(r.samples[at * 2], float(c.rate + 100)) << at;
    }
  }
  EXPECT_GT(lost, 0);
  EXPECT_EQ(lost, int64_t(reader->DroppedFrames()));
  EXPECT_EQ(got + lost, fed);
}

TEST(OutputTap, ReadersAreLimitedAndASlotComesBackWhenOneCloses) {
  OutputTap tap;
  std::vector<std::unique_ptr<TapReader>> readers;
  for (int i = 0; i < OutputTap::kMaxReaders; ++i) readers.push_back(tap.Open(256));
  for (const auto& r : readers) EXPECT_NE(r, nullptr);
  EXPECT_EQ(tap.Open(256), nullptr);
  EXPECT_EQ(tap.Readers(), OutputTap::kMaxReaders);
  readers[1].reset();
  EXPECT_EQ(tap.Readers(), OutputTap::kMaxReaders - 1);
  auto again = tap.Open(256);
  ASSERT_NE(again, nullptr);
  const std::vector<float> b = Block(10, 0);
  tap.Feed(b.data(), 10, 44100);
  EXPECT_EQ(ReadAll(*again).samples.size(), 20u);
}

TEST(OutputTap, ReadersComeAndGoWhileARenderFeeds) {
  // A closed reader's ring is freed at once: under the sanitizers a Feed that still wrote
  // into it would be caught here.
  OutputTap tap;
  std::atomic<bool> stop{false};
  std::thread render([&] {
    const std::vector<float> b = Block(256, 0);
    while (!stop.load()) tap.Feed(b.data(), 256, 44100);
  });
  int64_t received = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  std::vector<float> buffer(512 * 2);
  while (std::chrono::steady_clock::now() < until) {
    auto a = tap.Open(2048);
    auto b = tap.Open(512);
    for (int i = 0; i < 20; ++i) received += a->Read(buffer.data(), 512).frames;
    b.reset();
    received += a->Read(buffer.data(), 512).frames;
  }
  stop = true;
  render.join();
  EXPECT_GT(received, 0);
  EXPECT_EQ(tap.Readers(), 0);
}

// The engine: the tap hears the main route only, and keeps its readers when the outputs
// are rebuilt at another rate.
class EngineTap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("KORVO_AUDIO", "null"); }
  static float Peak(const Read& r) {
    float peak = 0.0f;
    for (float s : r.samples) peak = std::max(peak, std::fabs(s));
    return peak;
  }
  // Plays the tone on the output named for a second; what the tap and the meter got.
  void Play(const char* outputName, TapReader& reader, Read* heard, float* meter) {
    ReadAll(reader, 4096);
    xaudio_main_peak();
    TestPlayer p;
    p.SendText(XA_MSG_COMMAND_INPUT_OPEN, Fixture("tone440_44k_cbr.mp3"));
    p.SendText(XA_MSG_SET_OUTPUT_NAME, outputName);
    p.Send(XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(p.WaitFor(XA_MSG_NOTIFY_INPUT_POSITION));
    *meter = 0.0f;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      *meter = std::max(*meter, xaudio_main_peak());
      const Read r = ReadAll(reader, 4096);
      heard->samples.insert(heard->samples.end(), r.samples.begin(), r.samples.end());
      heard->chunks.insert(heard->chunks.end(), r.chunks.begin(), r.chunks.end());
    }
    p.Send(XA_MSG_COMMAND_STOP);
  }
};

TEST_F(EngineTap, OneDeviceForBothRoutesTapsAndMetersTheMainRouteOnly) {
  xaudio_set_output_devices(0, 0);  // the one null output serves main and monitor
  auto reader = xaudio_main_tap().Open(1 << 17);
  ASSERT_NE(reader, nullptr);
  struct Case {
    const char* output;
    bool onAir;
  };
  for (const Case c : {Case{"/dev/dsound/2", false}, Case{"/dev/dsound/1", true}}) {
    Read heard;
    float meter = 0.0f;
    Play(c.output, *reader, &heard, &meter);
    ASSERT_FALSE(heard.samples.empty()) << c.output;
    if (c.onAir) {
      EXPECT_GT(Peak(heard), 0.05f) << c.output;
      EXPECT_GT(meter, 0.05f) << c.output;
    } else {
      // A clip cued on the monitor is not on air: not in the tap, not on the master meter.
      EXPECT_EQ(Peak(heard), 0.0f) << c.output;
      EXPECT_EQ(meter, 0.0f) << c.output;
    }
  }
  EXPECT_EQ(reader->DroppedBlocks(), 0u);
}

TEST_F(EngineTap, AReaderStaysOpenWhenTheOutputsAreRebuiltAtAnotherRate) {
  xaudio_set_output_devices(0, 0);
  auto reader = xaudio_main_tap().Open(1 << 17);
  std::vector<int> rates;
  const auto collect = [&](int rate) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
      for (const TapReader::Chunk& c : ReadAll(*reader, 4096).chunks)
        if (rates.empty() || rates.back() != c.rate) rates.push_back(c.rate);
      if (!rates.empty() && rates.back() == rate) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  OutputRouter::Instance().SetNullOutputRate(44100);
  collect(44100);
  OutputRouter::Instance().SetNullOutputRate(48000);  // the devices rebuilt: a new output
  collect(48000);
  const std::vector<int> expected = {44100, 48000};
  EXPECT_EQ(rates, expected);
  OutputRouter::Instance().SetNullOutputRate(44100);
}

}  // namespace
