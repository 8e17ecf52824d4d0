// The main output's tap: what listeners hear, block by block, for readers off the audio
// thread (the Icecast stream, the level log, a silence watch). The output that serves the
// main route hands each rendered block to Feed, after the master gain and without the
// monitor route, whichever device it is; the tap outlives the outputs, so readers stay
// open while the devices are changed.
//
// The render only copies into each reader's ring, allocated when the reader opens: it
// never waits, locks or allocates. A reader that falls behind loses whole blocks (the
// newest, as its ring is full) and is told where: the next chunk it reads carries the
// frames lost just before it and their peak, and counters add them up. Readers learn the
// rate from each chunk (it changes with the device).
//
// Threads: Open and closing (the reader's destructor) on any thread but a render; Read on
// one thread per reader; Feed on the render thread of the one output serving the main
// route; the counters anywhere.
#pragma once

#include "audio/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class OutputTap;

class TapReader {
 public:
  // What one Read returned: frames of one rate, and the frames dropped just before them.
  struct Chunk {
    int frames = 0;
    int rate = 0;
    int64_t gapFrames = 0;  // lost before these frames (the ring was full)
    float gapPeak = 0.0f;   // the loudest sample among them, 0-1 and beyond
  };

  // Closes: once it returns, no render touches the ring any more.
  ~TapReader();
  TapReader(const TapReader&) = delete;
  TapReader& operator=(const TapReader&) = delete;

  // Reader thread: copies up to maxFrames stereo frames, all of one rate, into dst
  // (interleaved). chunk.frames is 0 when nothing is waiting.
  Chunk Read(float* dst, int maxFrames);
  // Frames waiting to be read (a lower bound while the render runs).
  int Available() const { return ring_.Readable(); }
  int Capacity() const { return ring_.Capacity(); }
  // Blocks and frames lost since the reader opened.
  uint64_t DroppedBlocks() const { return droppedBlocks_.load(std::memory_order_relaxed); }
  uint64_t DroppedFrames() const { return droppedFrames_.load(std::memory_order_relaxed); }

 private:
  friend class OutputTap;
  TapReader(OutputTap& tap, int capacityFrames);

  // Where a run of frames of one rate begins, and what was lost just before it.
  struct Segment {
    int64_t index;
    int rate;
    int64_t gapFrames;
    float gapPeak;
  };
  static constexpr int kSegments = 16;  // a power of two

  // Render thread.
  void Push(const float* frames, int count, int rate);

  OutputTap& tap_;
  SpscRing ring_;
  Segment segments_[kSegments] = {};
  std::atomic<int64_t> segmentsWritten_{0};
  std::atomic<int64_t> segmentsRead_{0};
  std::atomic<uint64_t> droppedBlocks_{0};
  std::atomic<uint64_t> droppedFrames_{0};
  // Render thread only: the rate of the last frames written, and what was lost since.
  int writtenRate_ = 0;
  int64_t pendingGapFrames_ = 0;
  float pendingGapPeak_ = 0.0f;
  // Reader thread only.
  int readRate_ = 0;
};

class OutputTap {
 public:
  static constexpr int kMaxReaders = 4;

  OutputTap() = default;
  // Every reader must be closed by now.
  ~OutputTap() = default;
  OutputTap(const OutputTap&) = delete;
  OutputTap& operator=(const OutputTap&) = delete;

  // A reader whose ring holds capacityFrames stereo frames (rounded up to a power of two);
  // nullptr when kMaxReaders are open. It gets the blocks rendered from now on.
  std::unique_ptr<TapReader> Open(int capacityFrames);
  int Readers() const { return readerCount_.load(std::memory_order_relaxed); }

  // Render thread, one output at a time: one block of interleaved stereo frames.
  void Feed(const float* frames, int count, int rate);

 private:
  friend class TapReader;
  void Close(TapReader* reader);

  std::mutex openMutex_;  // Open and Close against each other
  std::atomic<TapReader*> readers_[kMaxReaders] = {};
  std::atomic<int> readerCount_{0};
  // Odd while a Feed runs: Close waits for a Feed that may have seen the reader.
  std::atomic<uint64_t> feedSeq_{0};
};

// The engine's tap on the main output.
OutputTap& xaudio_main_tap();
