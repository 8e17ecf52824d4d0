// Reads the few MP3 structures the engine needs without decoding: where the audio starts
// (past an ID3v2 tag) and ends (before ID3v1 and APE tags), whether it starts with a run of
// consistent frame headers, the first frame's Xing/Info header, an ID3v1 tag, and a walk
// over every frame header (the bytes that are audio, and where the sample rate changes).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A clip opened once for all the readers below: one open and one fstat, then reads at
// positions (pread), so nothing is opened again or buffered twice. A FIFO or a device is
// never waited on: only a regular file counts as open.
class Mp3File {
 public:
  explicit Mp3File(const char* path);
  explicit Mp3File(const QString& path);
  ~Mp3File();
  Mp3File(const Mp3File&) = delete;
  Mp3File& operator=(const Mp3File&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  int Handle() const { return fd_; }
  int64_t Size() const { return size_; }
  // Up to n bytes from pos into buffer; the count read (short at the end or on an error).
  int64_t Read(int64_t pos, void* buffer, int64_t n) const;

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};

// How far libmpg123 looks past junk for the next frame in the middle of a stream (its
// MPG123_RESYNC_LIMIT).
constexpr int kMp3ResyncLimit = 4096;
// How far it looks for the first frame past the ID3v2 tags, whatever its resync limit: it
// gives up at 64 KiB of junk. The start of a file is held to the same limit, so what is
// accepted is what decodes.
constexpr int kMp3StartLimit = 65536;
// The largest frame looked for, free-format ones included (the largest of fixed rate is
// 2881 bytes, MPEG-2.5 layer II at 8 kHz).
constexpr int kMp3MaxFrameBytes = 4096;

// One MPEG audio frame header.
struct FrameHeader {
  int version = 0;  // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
  int layer = 0;
  int rate = 0;
  int kbps = 0;
  int bytes = 0;    // the whole frame, header included
  bool mono = false;
  // Bit-rate index 0: the stream's frame length is the distance between its headers.
  bool freeFormat = false;
  int Samples() const { return layer == 1 ? 384 : (layer == 3 && version != 1) ? 576 : 1152; }
};
// False unless the 4 bytes at p are a frame header with a known length. A free-format
// header has one only when freeBytes gives its stream's frame length without padding;
// without it the header is still read (freeFormat set) but false is returned.
bool ParseFrameHeader(const unsigned char* p, FrameHeader* header, int freeBytes = 0);
// The distance from the free-format header at p to the next header of the same stream at
// least `from` bytes on, within the size bytes from p; 0 when there is none.
int NextFreeFormatHeader(const unsigned char* p, int size, int from);

struct XingHeader {
  bool present = false;
  uint32_t frames = 0;  // 0 when the header has no frame count
  uint32_t bytes = 0;   // 0 when the header has no byte count
};

// Where the MPEG audio lies in a file.
struct Mp3Layout {
  // The audio starts with a run of frames of one version, layer and rate, each found
  // exactly where the previous one's length says (or ending the file). Anything else (a
  // WAV file, text, noise) may hold a false frame header within the start window but not
  // such a run.
  bool mpeg = false;
  int64_t audioStart = 0;  // the first frame
  int64_t audioEnd = 0;    // past the last frame: before ID3v1 and APE tags
  FrameHeader first;
  int freeBytes = 0;       // a free-format stream's frame length without padding
  XingHeader xing;         // in the first frame
  int64_t AudioBytes() const { return audioEnd - audioStart; }
};
Mp3Layout ReadMp3Layout(const Mp3File& file);
Mp3Layout ReadMp3Layout(const QString& path);

// A run of frames at one sample rate. A file joined from clips at different rates has
// one for each; libmpg123 would play them all at the first one's rate.
struct Mp3Part {
  int64_t begin = 0;  // its first frame; the first part starts at the file's start
  int64_t end = 0;    // where the next part starts; the last ends at the file's end
  int rate = 0;
  XingHeader xing;    // in its first frame
};

// Every frame from the first on, found as libmpg123 finds them: tags between joined clips
// are passed over, other junk up to the resync limit; the walk ends where the decoder
// gives up.
struct Mp3Frames {
  int64_t frames = 0;  // frames of audio (an Info frame holds none)
  int64_t bytes = 0;   // their bytes, headers included: no tags, no junk
  double seconds = 0;  // their length, each at its own rate
  std::vector<Mp3Part> parts;  // empty when the layout is not MPEG audio
};
Mp3Frames WalkMp3Frames(const Mp3File& file, const Mp3Layout& layout);
Mp3Frames WalkMp3Frames(const QString& path, const Mp3Layout& layout);

struct Id3v1Tag {
  bool present = false;
  QString title;
  QString artist;
};
Id3v1Tag ReadId3v1(const Mp3File& file);
Id3v1Tag ReadId3v1(const QString& path);
