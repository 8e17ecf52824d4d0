/*
 * Polls the tap on its own thread every kPollMs, feeds each chunk's gap and frames through the
 * LevelMeter and stamps each finished block with a steady-clock time. Judge compares each level
 * with the set line and emits only turns; a tap giving nothing for kNoAudioMs is reported silent
 * once, from its last audio.
 */
#include "silence/LevelWatch.h"

#include <chrono>
#include <cmath>

namespace {

constexpr int kReadFrames = 4096;

}  // namespace

qint64 MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LevelWatch::LevelWatch(std::unique_ptr<TapReader> reader, QObject* parent)
    : QObject(parent), reader_(std::move(reader)), buffer_(size_t(kReadFrames) * 2) {}

LevelWatch::~LevelWatch() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(wakeMutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  reader_.reset();
}

void LevelWatch::Start() {
  if (!reader_ || thread_.joinable()) return;
  thread_ = std::thread([this] { Run(); });
}

void LevelWatch::Run() {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  while (!stopping_) {
    // The predicate ends the wait at once when stopping_ was set before or during it; the lock is
    // dropped around Poll so the destructor can set stopping_ meanwhile.
    wake_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return stopping_; });
    lock.unlock();
    Poll(MonotonicMs());
    lock.lock();
  }
}

void LevelWatch::Poll(qint64 nowMs) {
  if (!reader_) return;
  // The first poll starts the no-audio clock, so a tap silent from the start also waits
  // kNoAudioMs.
  if (lastAudioMs_ < 0) lastAudioMs_ = nowMs;
  // Each block is timed by the audio read after it: the last frame read was rendered
  // about now.
  struct Level {
    double db;
    double audioMs;  // where the block ended, in milliseconds of audio read in this poll
  };
  std::vector<Level> levels;
  double audioMs = 0.0;
  for (;;) {
    const TapReader::Chunk chunk = reader_->Read(buffer_.data(), kReadFrames);
    if (chunk.frames == 0) break;
    // A new rate restarts the meter, dropping the partial block and the window.
    if (chunk.rate != meter_.Rate()) meter_.Reset(chunk.rate);
    const double msPerFrame = 1000.0 / chunk.rate;
    for (int64_t gap = chunk.gapFrames; gap > 0;) {
      const int64_t n = meter_.AddPeak(gap, chunk.gapPeak);
      gap -= n;
      audioMs += double(n) * msPerFrame;
      if (meter_.BlockDone()) levels.push_back({meter_.LevelDb(), audioMs});
    }
    const float* frames = buffer_.data();
    for (int left = chunk.frames; left > 0;) {
      const int n = meter_.Add(frames, left);
      frames += size_t(n) * 2;
      left -= n;
      audioMs += double(n) * msPerFrame;
      if (meter_.BlockDone()) levels.push_back({meter_.LevelDb(), audioMs});
    }
  }
  if (audioMs > 0.0) {
    lastAudioMs_ = nowMs;
    // A block's time is now minus the audio read after it: with 150 ms read and a block ending at
    // 50 ms, it is stamped now - 100.
    for (const Level& l : levels) Judge(l.db, nowMs - qint64(std::lround(audioMs - l.audioMs)));
  } else if (!silent_ && nowMs - lastAudioMs_ >= kNoAudioMs) {
    silent_ = true;
    emit silenceStarted(lastAudioMs_);
  }
}

void LevelWatch::Judge(double db, qint64 atMs) {
  const bool silent = db < levelDb_.load(std::memory_order_relaxed);
  if (silent == silent_) return;
  silent_ = silent;
  if (silent)
    emit silenceStarted(atMs);
  else
    emit soundBack(atMs);
}
