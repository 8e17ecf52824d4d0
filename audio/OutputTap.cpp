#include "audio/OutputTap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>

namespace {

int RingFrames(int capacityFrames) { return int(std::bit_ceil(unsigned(std::max(capacityFrames, 64)))); }

}  // namespace

TapReader::TapReader(OutputTap& tap, int capacityFrames) : tap_(tap), ring_(RingFrames(capacityFrames)) {}

TapReader::~TapReader() { tap_.Close(this); }

void TapReader::Push(const float* frames, int count, int rate) {
  // A new run of frames starts at a rate change and after a loss, so the reader is told
  // both exactly where they happened.
  const bool newSegment = rate != writtenRate_ || pendingGapFrames_ > 0;
  const int64_t written = segmentsWritten_.load(std::memory_order_relaxed);
  const bool segmentRoom = written - segmentsRead_.load(std::memory_order_acquire) < kSegments;
  if (count > ring_.Writable() || (newSegment && !segmentRoom)) {
    float peak = pendingGapPeak_;
    for (int i = 0; i < count * 2; ++i) peak = std::max(peak, std::fabs(frames[i]));
    pendingGapPeak_ = peak;
    pendingGapFrames_ += count;
    droppedBlocks_.fetch_add(1, std::memory_order_relaxed);
    droppedFrames_.fetch_add(uint64_t(count), std::memory_order_relaxed);
    return;
  }
  if (newSegment) {
    // Published before the frames it describes: a reader that sees the frames sees it.
    segments_[written & (kSegments - 1)] = {ring_.WriteIndex(), rate, pendingGapFrames_, pendingGapPeak_};
    segmentsWritten_.store(written + 1, std::memory_order_release);
    writtenRate_ = rate;
    pendingGapFrames_ = 0;
    pendingGapPeak_ = 0.0f;
  }
  ring_.Write(frames, count);
}

TapReader::Chunk TapReader::Read(float* dst, int maxFrames) {
  Chunk chunk;
  const int64_t end = ring_.Published();
  const int64_t read = ring_.ReadIndex();
  if (end == read || maxFrames <= 0) {
    chunk.rate = readRate_;
    return chunk;
  }
  // The segments that begin here (every frame below end has its segment published).
  int64_t segmentsRead = segmentsRead_.load(std::memory_order_relaxed);
  const int64_t segmentsWritten = segmentsWritten_.load(std::memory_order_acquire);
  while (segmentsRead < segmentsWritten && segments_[segmentsRead & (kSegments - 1)].index <= read) {
    const Segment& s = segments_[segmentsRead & (kSegments - 1)];
    readRate_ = s.rate;
    chunk.gapFrames += s.gapFrames;
    chunk.gapPeak = std::max(chunk.gapPeak, s.gapPeak);
    ++segmentsRead;
  }
  segmentsRead_.store(segmentsRead, std::memory_order_release);
  // A chunk never runs into the next segment: its frames are of another rate or follow a loss.
  int64_t limit = end;
  if (segmentsRead < segmentsWritten) limit = std::min(limit, segments_[segmentsRead & (kSegments - 1)].index);
  const int64_t stop = read + std::min<int64_t>(maxFrames, limit - read);
  int copied = 0;
  int n = 0;
  for (const float* src = ring_.Contiguous(stop, &n); n > 0; src = ring_.Contiguous(stop, &n)) {
    std::copy(src, src + size_t(n) * 2, dst + size_t(copied) * 2);
    ring_.Advance(n);
    copied += n;
  }
  chunk.frames = copied;
  chunk.rate = readRate_;
  return chunk;
}

std::unique_ptr<TapReader> OutputTap::Open(int capacityFrames) {
  std::lock_guard<std::mutex> lock(openMutex_);
  for (auto& slot : readers_) {
    if (slot.load(std::memory_order_relaxed)) continue;
    std::unique_ptr<TapReader> reader(new TapReader(*this, capacityFrames));
    slot.store(reader.get(), std::memory_order_seq_cst);
    readerCount_.fetch_add(1, std::memory_order_relaxed);
    return reader;
  }
  return nullptr;
}

// Taking a reader away is the handshake of retiring a voice (AudioOutput::Render): the
// slot is emptied, then a Feed that may have seen the reader is waited for. Both sides are
// seq_cst so one of them sees the other; a Feed only copies, so the wait is short.
void OutputTap::Close(TapReader* reader) {
  std::lock_guard<std::mutex> lock(openMutex_);
  for (auto& slot : readers_) {
    TapReader* expected = reader;
    if (slot.compare_exchange_strong(expected, nullptr, std::memory_order_seq_cst)) {
      readerCount_.fetch_sub(1, std::memory_order_relaxed);
      break;
    }
  }
  const uint64_t seq = feedSeq_.load(std::memory_order_seq_cst);
  if (seq % 2 == 0) return;
  while (feedSeq_.load(std::memory_order_acquire) == seq) std::this_thread::yield();
}

void OutputTap::Feed(const float* frames, int count, int rate) {
  if (count <= 0 || readerCount_.load(std::memory_order_relaxed) == 0) return;
  feedSeq_.fetch_add(1, std::memory_order_seq_cst);
  for (auto& slot : readers_)
    if (TapReader* reader = slot.load(std::memory_order_seq_cst)) reader->Push(frames, count, rate);
  feedSeq_.fetch_add(1, std::memory_order_release);
}
