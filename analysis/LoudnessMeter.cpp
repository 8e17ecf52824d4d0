#include "analysis/LoudnessMeter.h"

#include "analysis/TruePeak.h"
#include "audio/Mp3Decoder.h"

#include <ebur128.h>
#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A block is about a third of a second of audio: a few milliseconds' decoding between looks
// at the stop flag, and few enough hand-overs that their locking costs nothing.
constexpr int kBlockFrames = 16384;
// Enough blocks in flight that neither thread waits on the other's short stalls.
constexpr int kPoolBlocks = 8;

struct MeterDeleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// The next block from the decoder, made one channel when the meter counts one; the frame
// count, 0 or less at the end.
int ReadBlock(Mp3Decoder& decoder, unsigned channels, float* block) {
  const int frames = decoder.Read(block, kBlockFrames);
  if (channels == 1)
    for (int i = 0; i < frames; ++i) block[size_t(i)] = block[size_t(i) * 2];
  return frames;
}

bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

int MeasureOnOneThread(Mp3Decoder& decoder, unsigned channels, ebur128_state* meter, TruePeakMeter& truePeak,
                       const std::atomic<bool>* stop) {
  std::vector<float> block(size_t(kBlockFrames) * 2);
  for (;;) {
    if (Stopped(stop)) return kMeasureStopped;
    const int frames = ReadBlock(decoder, channels, block.data());
    if (frames <= 0) return 0;
    if (ebur128_add_frames_float(meter, block.data(), size_t(frames)) != EBUR128_SUCCESS) return -1;
    truePeak.Add(block.data(), size_t(frames));
  }
}

// The blocks going round between the decoding thread and the meter's, taken and given back
// in turn: a fixed pool allocated once, so nothing is allocated per block, and the decoder
// waits while the meter holds them all.
class BlockRing {
 public:
  BlockRing() : storage_(size_t(kPoolBlocks) * kBlockFrames * 2) {}

  // The decoder's next empty block; nullptr once the meter has given up.
  float* TakeEmpty() {
    std::unique_lock lock(mutex_);
    emptied_.wait(lock, [this] { return failed_ || filled_ - used_ < kPoolBlocks; });
    return failed_ ? nullptr : Block(filled_);
  }
  void Fill(int frames) {
    {
      std::lock_guard lock(mutex_);
      frames_[filled_ % kPoolBlocks] = frames;
      ++filled_;
    }
    filledSignal_.notify_one();
  }
  // No more blocks: the meter finishes those it has (or drops them when abandoned).
  void End(bool abandon) {
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
      abandoned_ = abandon;
    }
    filledSignal_.notify_one();
  }

  // The meter's next full block and its frames; nullptr when there are no more.
  const float* TakeFull(int* frames) {
    std::unique_lock lock(mutex_);
    filledSignal_.wait(lock, [this] { return abandoned_ || ended_ || used_ < filled_; });
    if (abandoned_ || used_ == filled_) return nullptr;
    *frames = frames_[used_ % kPoolBlocks];
    return Block(used_);
  }
  void GiveBack() {
    {
      std::lock_guard lock(mutex_);
      ++used_;
    }
    emptied_.notify_one();
  }
  void Fail() {
    {
      std::lock_guard lock(mutex_);
      failed_ = true;
    }
    emptied_.notify_one();
  }
  bool Failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  float* Block(int64_t n) { return storage_.data() + size_t(n % kPoolBlocks) * kBlockFrames * 2; }

  std::vector<float> storage_;
  int frames_[kPoolBlocks] = {};
  std::mutex mutex_;
  std::condition_variable emptied_, filledSignal_;
  int64_t filled_ = 0, used_ = 0;  // blocks handed over and blocks given back, ever
  bool ended_ = false, abandoned_ = false, failed_ = false;
};

int MeasureOnTwoThreads(Mp3Decoder& decoder, unsigned channels, ebur128_state* meter, TruePeakMeter& truePeak,
                        const std::atomic<bool>* stop) {
  BlockRing ring;
  // Both meters go on the second thread: together they cost about what decoding does, so
  // the two threads come out even (the true peak beside the decoder left it the longer).
  // A plain std::thread: on Linux it inherits the caller's scheduling policy and niceness,
  // which is what keeps an idle-class worker's meter idle too.
  std::thread r128;
  try {
    r128 = std::thread([&ring, meter, &truePeak] {
      pthread_setname_np(pthread_self(), "korvo-r128");
      int frames = 0;
      while (const float* block = ring.TakeFull(&frames)) {
        if (ebur128_add_frames_float(meter, block, size_t(frames)) != EBUR128_SUCCESS) {
          ring.Fail();
          return;
        }
        truePeak.Add(block, size_t(frames));
        ring.GiveBack();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had (limits reached): measure all the same, only not side by side.
    return MeasureOnOneThread(decoder, channels, meter, truePeak, stop);
  }
  int result = 0;
  for (;;) {
    if (Stopped(stop)) {
      result = kMeasureStopped;
      break;
    }
    float* block = ring.TakeEmpty();
    if (!block) break;  // the meter failed: said below
    const int frames = ReadBlock(decoder, channels, block);
    if (frames <= 0) break;
    ring.Fill(frames);
  }
  ring.End(result == kMeasureStopped);
  r128.join();
  if (result == 0 && ring.Failed()) result = -1;
  return result;
}

bool SeveralCores() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return CPU_COUNT(&cpus) > 1;
  return std::thread::hardware_concurrency() > 1;
}

}  // namespace

int MeasureClipLoudness(const QString& path, ClipLoudness* out, const std::atomic<bool>* stop,
                        MeasureThreads threads) {
  Mp3Decoder decoder;
  if (const int error = decoder.Open(path); error != 0) return error;
  // The decoder always gives stereo; a mono clip is measured as one channel, as a
  // loudness meter would, or it would read 3 LU too loud.
  const unsigned channels = decoder.Info().channels == 1 ? 1 : 2;
  std::unique_ptr<ebur128_state, MeterDeleter> meter(
      // The histogram keeps the gating blocks' loudness in 0.1 LU steps instead of a list
      // of every block: no allocation per block and a cheap gate at the end.
      ebur128_init(channels, unsigned(decoder.Rate()), EBUR128_MODE_I | EBUR128_MODE_HISTOGRAM));
  if (!meter) return -1;
  TruePeakMeter truePeak{int(channels)};
  const bool two = threads == MeasureThreads::Two || (threads == MeasureThreads::Auto && SeveralCores());
  const int result = two ? MeasureOnTwoThreads(decoder, channels, meter.get(), truePeak, stop)
                         : MeasureOnOneThread(decoder, channels, meter.get(), truePeak, stop);
  if (result != 0) return result;
  double lufs = 0;
  if (ebur128_loudness_global(meter.get(), &lufs) != EBUR128_SUCCESS) return -1;
  const double peak = truePeak.Peak();
  out->integratedLufs = lufs;  // libebur128 gives -HUGE_VAL below the gate
  out->truePeakDb = peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
  return 0;
}
