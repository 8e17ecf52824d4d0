/*
 * Turns the audio read from the main output's tap into a text log of peak records. Drain reads
 * every chunk the tap holds: a new rate starts a session line, frames the tap lost become one
 * record, and audio is cut into records of rate/100 frames. It then writes out the partial record,
 * adds a time line and flushes. RunWriter drains every half second until the destructor sets
 * stopping_; the destructor then drains once more itself and closes the file.
 */
#include "audio/LevelRecorder.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>

namespace {

constexpr auto kDrainPeriod = std::chrono::milliseconds(500);
constexpr int kReadFrames = 4096;

int64_t EpochMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LevelRecorder::LevelRecorder(std::string path, std::unique_ptr<TapReader> reader)
    : path_(std::move(path)), reader_(std::move(reader)), buffer_(size_t(kReadFrames) * 2) {}

LevelRecorder::~LevelRecorder() {
  // The writer is joined before the last Drain, so the two never use the file or the reader at the
  // same time.
  if (writer_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(wakeMutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  if (file_) {
    Drain();
    std::fclose(file_);
  }
  reader_.reset();
}

bool LevelRecorder::Open() {
  file_ = std::fopen(path_.c_str(), "a");
  return file_ != nullptr;
}

void LevelRecorder::StartWriter() {
  if (!file_ || writer_.joinable()) return;
  writer_ = std::thread([this] { RunWriter(); });
}

void LevelRecorder::Drain() {
  if (!file_ || !reader_) return;
  DrainTap();
  EndRecord();
  // No time line is written before any audio has arrived, while rate_ is still 0.
  if (rate_ > 0) WriteTimeLine();
}

void LevelRecorder::DrainTap() {
  for (;;) {
    const TapReader::Chunk chunk = reader_->Read(buffer_.data(), kReadFrames);
    if (chunk.frames == 0) return;
    // rate_ starts at 0, so the first chunk with a nonzero rate opens a session.
    if (chunk.rate != rate_) {
      EndRecord();
      rate_ = chunk.rate;
      framesWritten_ = 0;
      std::fprintf(file_, "# level log rate=%d start=%" PRId64 "\n", rate_, EpochMs());
    }
    if (chunk.gapFrames > 0) {
      // Lost from the tap: still counted, with their peak, so no silence hides in a gap.
      EndRecord();
      WriteRecord(chunk.gapFrames, chunk.gapPeak);
    }
    Record(buffer_.data(), chunk.frames);
  }
}

void LevelRecorder::Record(const float* frames, int count) {
  // At 44100 frames a second a record is 441 frames.
  const int64_t recordSize = std::max(1, rate_ / 100);
  while (count > 0) {
    // Takes only what completes the current record, so records carry across chunks: with 300
    // frames already gathered at 44100, it takes 141 and ends the record.
    const int n = int(std::min<int64_t>(count, recordSize - recordFrames_));
    float peak = recordPeak_;
    for (int i = 0; i < n * 2; ++i) peak = std::max(peak, std::fabs(frames[i]));
    recordPeak_ = peak;
    recordFrames_ += n;
    frames += size_t(n) * 2;
    count -= n;
    if (recordFrames_ == recordSize) EndRecord();
  }
}

void LevelRecorder::EndRecord() {
  if (recordFrames_ > 0) WriteRecord(recordFrames_, recordPeak_);
  recordFrames_ = 0;
  recordPeak_ = 0.0f;
}

void LevelRecorder::WriteRecord(int64_t frames, float peak) {
  std::fprintf(file_, "%" PRId64 " %.6g\n", frames, double(peak));
  framesWritten_ += frames;
}

void LevelRecorder::WriteTimeLine() {
  std::fprintf(file_, "@ %" PRId64 " %" PRId64 "\n", EpochMs(), framesWritten_);
  std::fflush(file_);
}

void LevelRecorder::RunWriter() {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  while (!stopping_) {
    // The lock is released during Drain, so the destructor can set stopping_ while a drain runs.
    wake_.wait_for(lock, kDrainPeriod, [this] { return stopping_; });
    lock.unlock();
    Drain();
    lock.lock();
  }
}
