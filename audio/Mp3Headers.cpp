#include "audio/Mp3Headers.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Frames in a row that make a stream MPEG audio. One false header in PCM or text is
// common; four chained ones by chance are not.
constexpr int kRunFrames = 4;
// The shortest free-format frame looked for: a header and the least side information.
constexpr int kMinFreeFrameBytes = 24;
// The walk reads the file in blocks of this size.
constexpr int kWalkBlockBytes = 128 * 1024;

uint32_t BigEndian32(const unsigned char* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint32_t LittleEndian32(const unsigned char* p) { return uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0]; }

QString Latin1Field(const char* p, int size) {
  int n = 0;
  while (n < size && p[n] != '\0') ++n;
  return QString::fromLatin1(p, n).trimmed();
}

// The whole ID3v2 tag whose 10-byte header is at p, footer included.
int64_t Id3v2Bytes(const unsigned char* p) {
  int64_t size = 10 + (int64_t(p[6] & 0x7f) << 21 | (p[7] & 0x7f) << 14 | (p[8] & 0x7f) << 7 | (p[9] & 0x7f));
  if (p[5] & 0x10) size += 10;
  return size;
}

// Where a layer III frame's Xing/Info tag would start: past the header and the side
// information.
int InfoTagOffset(const FrameHeader& h) { return 4 + (h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17)); }

XingHeader ReadXing(const unsigned char* frame, int size, const FrameHeader& h) {
  XingHeader x;
  const int tag = InfoTagOffset(h);
  if (h.layer != 3 || tag + 16 > size) return x;
  if (std::memcmp(frame + tag, "Xing", 4) != 0 && std::memcmp(frame + tag, "Info", 4) != 0) return x;
  x.present = true;
  const uint32_t flags = BigEndian32(frame + tag + 4);
  int at = tag + 8;
  if (flags & 1) {
    x.frames = BigEndian32(frame + at);
    at += 4;
  }
  if ((flags & 2) && at + 4 <= size) x.bytes = BigEndian32(frame + at);
  return x;
}

// Where the audio ends: before an ID3v1 tag and an APEv2 tag (in either order).
int64_t AudioEnd(const Mp3File& f) {
  int64_t end = f.Size();
  for (int round = 0; round < 2; ++round) {
    unsigned char tag[3];
    if (end >= 128 && f.Read(end - 128, tag, 3) == 3 && std::memcmp(tag, "TAG", 3) == 0) {
      end -= 128;
      continue;
    }
    unsigned char p[32];
    if (end >= 32 && f.Read(end - 32, p, 32) == 32) {
      if (std::memcmp(p, "APETAGEX", 8) == 0) {
        int64_t size = LittleEndian32(p + 12);  // items and footer
        if (LittleEndian32(p + 20) & 0x80000000u) size += 32;  // and a header
        if (size <= end) {
          end -= size;
          continue;
        }
      }
    }
    break;
  }
  return end;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.rate == b.rate && a.freeFormat == b.freeFormat;
}

int PaddingBytes(const unsigned char* p, const FrameHeader& h) { return ((p[2] >> 1) & 1) * (h.layer == 1 ? 4 : 1); }

// The frame header at p, with size bytes readable from p. A free-format one takes
// *freeBytes as its stream's frame length or, while that is 0, the distance to the next
// header of its stream (and keeps it there).
bool FrameAt(const unsigned char* p, int size, int* freeBytes, FrameHeader* h) {
  if (size < 4) return false;
  if (ParseFrameHeader(p, h, *freeBytes)) return true;
  if (!h->freeFormat || *freeBytes > 0) return false;
  const int next = NextFreeFormatHeader(p, size, kMinFreeFrameBytes);
  if (next <= 0 || !ParseFrameHeader(p, h, next - PaddingBytes(p, *h))) return false;
  *freeBytes = next - PaddingBytes(p, *h);
  return true;
}

// A frame at p that the next one bears out (same stream, exactly where this one's length
// says), or that ends the audio `left` bytes from p.
bool ConfirmedFrameAt(const unsigned char* p, int size, int64_t left, int* freeBytes, FrameHeader* h) {
  int length = *freeBytes;
  for (;;) {
    if (FrameAt(p, size, &length, h) && h->bytes <= left) {
      FrameHeader next;
      int nextLength = length;
      if (h->bytes == left ||
          (FrameAt(p + h->bytes, size - h->bytes, &nextLength, &next) && SameStream(next, *h))) {
        *freeBytes = length;
        return true;
      }
    }
    // A free-format stream of another length than the one before it: measure it afresh.
    if (!h->freeFormat || length == 0) return false;
    length = 0;
  }
}

// kRunFrames frames of one stream from b + i on, each where the one before says, or fewer
// that end the audio, audioBytes from b.
bool RunAt(const unsigned char* b, int size, int i, int64_t audioBytes, int freeBytes, FrameHeader* first) {
  if (!ParseFrameHeader(b + i, first, freeBytes)) return false;
  int64_t at = i + first->bytes;
  for (int run = 1; run < kRunFrames && at != audioBytes; ++run) {
    FrameHeader next;
    if (at + 4 > size || !ParseFrameHeader(b + at, &next, freeBytes) || !SameStream(next, *first)) return false;
    at += next.bytes;
  }
  return at <= audioBytes;
}

// One buffer a thread for the readers below, kept from clip to clip: a count of a long
// list allocates (and faults in) no fresh memory per clip. Only one reader uses it at a
// time.
std::vector<unsigned char>& Scratch(size_t bytes) {
  thread_local std::vector<unsigned char> scratch;
  if (scratch.size() < bytes) scratch.resize(bytes);
  return scratch;
}

// A file read forwards in large blocks into one buffer, for a walk that looks a little
// ahead of itself. The bytes still ahead are kept when the buffer is refilled, so every
// byte is read from the file once: the walk costs little more than reading the file.
class BlockReader {
 public:
  BlockReader(const Mp3File& file, int64_t end, int maxWant)
      : file_(file), end_(end), buffer_(Scratch(size_t(kWalkBlockBytes) + maxWant)),
        capacity_(int64_t(kWalkBlockBytes) + maxWant) {}
  // The bytes from pos on, at least want (at most maxWant) of them unless the end comes
  // first; *size says how many there are.
  const unsigned char* At(int64_t pos, int want, int* size) {
    const int64_t need = std::min<int64_t>(want, end_ - pos);
    if (pos < start_ || pos + need > start_ + filled_) Refill(pos);
    *size = int(start_ + filled_ - pos);
    return buffer_.data() + (pos - start_);
  }

 private:
  void Refill(int64_t pos) {
    int64_t kept = 0;
    if (pos >= start_ && pos < start_ + filled_) {
      kept = start_ + filled_ - pos;
      std::memmove(buffer_.data(), buffer_.data() + (pos - start_), size_t(kept));
    }
    start_ = pos;
    filled_ = kept;
    const int64_t room = std::min<int64_t>(capacity_, end_ - pos);
    if (filled_ < room) filled_ += file_.Read(pos + filled_, buffer_.data() + filled_, room - filled_);
  }

  const Mp3File& file_;
  const int64_t end_;
  std::vector<unsigned char>& buffer_;
  const int64_t capacity_;
  int64_t start_ = 0;
  int64_t filled_ = 0;
};

}  // namespace

Mp3File::Mp3File(const char* path) {
  // Non-blocking, so opening a FIFO does not wait for a writer; reads of a regular file
  // are not affected.
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  size_ = fd_ >= 0 ? int64_t(st.st_size) : 0;
}

Mp3File::Mp3File(const QString& path) : Mp3File(QFile::encodeName(path).constData()) {}

Mp3File::~Mp3File() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t Mp3File::Read(int64_t pos, void* buffer, int64_t n) const {
  int64_t done = 0;
  while (fd_ >= 0 && done < n) {
    const ssize_t got = ::pread(fd_, static_cast<char*>(buffer) + done, size_t(n - done), off_t(pos + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  return done;
}

bool ParseFrameHeader(const unsigned char* b, FrameHeader* h, int freeBytes) {
  *h = FrameHeader{};
  if (b[0] != 0xff || (b[1] & 0xe0) != 0xe0) return false;
  const int versionBits = (b[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layerBits = (b[1] >> 1) & 3;    // 3 layer I, 2 layer II, 1 layer III
  const int bitrateIndex = b[2] >> 4;
  const int rateIndex = (b[2] >> 2) & 3;
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  static const int kKbps[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  h->version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
  h->layer = 4 - layerBits;
  h->rate = kRates[rateIndex] >> (h->version - 1);
  h->mono = ((b[3] >> 6) & 3) == 3;
  h->freeFormat = bitrateIndex == 0;
  const int padding = (b[2] >> 1) & 1;
  // Bytes per kbit/s of a frame: 12 slots of 4 bytes in layer I, 144 bytes (72 for the
  // half-length frames of MPEG-2 layer III) otherwise.
  const int perKbps = h->layer == 1 ? 48 : (h->layer == 3 && h->version != 1) ? 72 : 144;
  if (h->freeFormat) {
    if (freeBytes <= 0) return false;
    h->kbps = int((int64_t(freeBytes) * h->rate + perKbps * 500) / (perKbps * 1000));
    h->bytes = freeBytes + padding * (h->layer == 1 ? 4 : 1);
    return h->bytes > 4 && h->bytes <= kMp3MaxFrameBytes;
  }
  h->kbps = kKbps[h->version == 1 ? 0 : 1][h->layer - 1][bitrateIndex];
  if (h->layer == 1) {
    h->bytes = (12 * h->kbps * 1000 / h->rate + padding) * 4;
  } else {
    h->bytes = perKbps * h->kbps * 1000 / h->rate + padding;
  }
  return h->bytes > 4;
}

int NextFreeFormatHeader(const unsigned char* p, int size, int from) {
  const int last = std::min(size - 4, kMp3MaxFrameBytes);
  for (int j = std::max(from, 4); j <= last; ++j)
    if (p[j] == 0xff && p[j + 1] == p[1] && (p[j + 2] & 0xfc) == (p[2] & 0xfc)) return j;
  return 0;
}

Mp3Layout ReadMp3Layout(const QString& path) { return ReadMp3Layout(Mp3File(path)); }

Mp3Layout ReadMp3Layout(const Mp3File& f) {
  Mp3Layout layout;
  if (!f.IsOpen()) return layout;
  // Past the ID3v2 tags (some taggers add a second one in front of the first).
  int64_t start = 0;
  for (;;) {
    unsigned char head[10];
    if (start > f.Size() || f.Read(start, head, 10) != 10 || std::memcmp(head, "ID3", 3) != 0) break;
    start += Id3v2Bytes(head);
  }
  const int64_t end = AudioEnd(f);
  if (start >= end) return layout;
  const int64_t audioBytes = end - start;
  // Nearly every file starts at once: the resync window is read first, the whole start
  // window only when the frames lie further on.
  int from = 0;
  for (const int window : {kMp3ResyncLimit, kMp3StartLimit}) {
    const int64_t want = std::min<int64_t>(audioBytes, window + kRunFrames * kMp3MaxFrameBytes + 4);
    std::vector<unsigned char>& block = Scratch(size_t(want));
    const unsigned char* b = block.data();
    const int size = int(f.Read(start, block.data(), want));
    for (int i = from; i < window && i + 4 <= size; ++i) {
      FrameHeader first;
      int freeBytes = 0;
      bool run = RunAt(b, size, i, audioBytes, 0, &first);
      // A free-format frame is as long as the distance to the next header of its stream;
      // a false header inside the frame may come first.
      for (int next = first.freeFormat ? NextFreeFormatHeader(b + i, size - i, kMinFreeFrameBytes) : 0;
           !run && next > 0; next = NextFreeFormatHeader(b + i, size - i, next + 1)) {
        freeBytes = next - PaddingBytes(b + i, first);
        run = RunAt(b, size, i, audioBytes, freeBytes, &first);
      }
      if (!run) continue;
      layout.mpeg = true;
      layout.audioStart = start + i;
      layout.audioEnd = end;
      layout.first = first;
      layout.freeBytes = freeBytes;
      layout.xing = ReadXing(b + i, size - i, first);
      return layout;
    }
    from = window;
  }
  return layout;
}

Mp3Frames WalkMp3Frames(const QString& path, const Mp3Layout& layout) {
  return WalkMp3Frames(Mp3File(path), layout);
}

Mp3Frames WalkMp3Frames(const Mp3File& f, const Mp3Layout& layout) {
  Mp3Frames walk;
  if (!layout.mpeg || !f.IsOpen()) return walk;
  const int64_t end = layout.audioEnd;
  // Enough to resync and to bear out the frame found there.
  const int lookAhead = kMp3ResyncLimit + 2 * kMp3MaxFrameBytes + 8;
  BlockReader reader(f, end, lookAhead);
  Mp3Part part{0, 0, layout.first.rate, layout.xing};
  int freeBytes = layout.freeBytes;
  int64_t pos = layout.audioStart;
  // Nearly every frame repeats the header before it but for the padding bit: its reading
  // is kept rather than worked out again, frame after frame.
  constexpr uint32_t kPaddingBit = 0x200;
  uint32_t lastKey = 0;
  FrameHeader last;
  int lastUnpadded = 0;
  // Samples at the part's rate, turned into seconds once a part ends: exact, and no
  // division a frame.
  int64_t partSamples = 0;
  const auto endPart = [&] {
    if (partSamples > 0) walk.seconds += double(partSamples) / part.rate;
    partSamples = 0;
  };
  while (pos + 4 <= end) {
    int size = 0;
    const unsigned char* p = reader.At(pos, lookAhead, &size);
    if (size < 4) break;
    FrameHeader h;
    // A header starts with 0xff, so no key is 0. Free-format headers depend on the stream's
    // length found so far and are read each time.
    const uint32_t key = BigEndian32(p) & ~kPaddingBit;
    if (key == lastKey && last.rate == part.rate) {
      // Nearly the whole walk, kept tight: frames that repeat the last header in the part's
      // rate, one after another in the bytes at hand. Whatever else comes (another header,
      // a frame that may hold an Info tag, the end of the bytes read) is left to the steps
      // below.
      const int tag = last.layer == 3 ? InfoTagOffset(last) : -1;
      const int paddingBytes = last.layer == 1 ? 4 : 1;
      const int64_t left = end - pos;
      int at = 0;
      int64_t frames = 0;
      while (at + 4 <= size) {
        const unsigned char* q = p + at;
        if ((BigEndian32(q) & ~kPaddingBit) != lastKey) break;
        const int bytes = lastUnpadded + ((q[2] >> 1) & 1) * paddingBytes;
        if (bytes > left - at) break;
        if (tag >= 0 && (tag >= size - at || q[tag] == 'X' || q[tag] == 'I')) break;
        at += bytes;
        ++frames;
      }
      if (frames > 0) {
        walk.frames += frames;
        walk.bytes += at;
        partSamples += frames * last.Samples();
        pos += at;
        continue;
      }
    }
    bool parsed = false;
    if (key == lastKey) {
      h = last;
      h.bytes = lastUnpadded + PaddingBytes(p, h);
      parsed = true;
    } else {
      parsed = FrameAt(p, size, &freeBytes, &h);
      if (parsed && !h.freeFormat) {
        lastKey = key;
        last = h;
        lastUnpadded = h.bytes - PaddingBytes(p, h);
      }
    }
    bool frame = parsed && h.bytes <= end - pos;
    // Another rate starts a part where the frame after it bears it out; a single false
    // header in damaged data does not.
    if (frame && h.rate != part.rate) frame = ConfirmedFrameAt(p, size, end - pos, &freeBytes, &h);
    if (frame) {
      // Only a layer III frame holding "Xing" or "Info" after its side information is an
      // Info frame; the first letter rules out nearly every frame without a call.
      const int tag = InfoTagOffset(h);
      const bool maybeInfo = h.layer == 3 && tag < size && (p[tag] == 'X' || p[tag] == 'I');
      const XingHeader xing = maybeInfo ? ReadXing(p, size, h) : XingHeader{};
      if (h.rate != part.rate) {
        endPart();
        part.end = pos;
        walk.parts.push_back(part);
        part = Mp3Part{pos, 0, h.rate, xing};
      }
      if (!xing.present) {
        ++walk.frames;
        walk.bytes += h.bytes;
        partSamples += h.Samples();
      }
      pos += h.bytes;
      continue;
    }
    // The tags of clips joined with cat.
    if (size >= 10 && std::memcmp(p, "ID3", 3) == 0) {
      pos += Id3v2Bytes(p);
      continue;
    }
    if (size >= 128 && std::memcmp(p, "TAG", 3) == 0) {
      pos += 128;
      continue;
    }
    int skip = 0;
    for (int i = 1; i <= kMp3ResyncLimit && i + 4 <= size && skip == 0; ++i)
      if (ConfirmedFrameAt(p + i, size - i, end - pos - i, &freeBytes, &h)) skip = i;
    if (skip == 0) break;  // where libmpg123 gives up too
    pos += skip;
  }
  endPart();
  part.end = f.Size();
  walk.parts.push_back(part);
  return walk;
}

Id3v1Tag ReadId3v1(const QString& path) { return ReadId3v1(Mp3File(path)); }

Id3v1Tag ReadId3v1(const Mp3File& f) {
  Id3v1Tag t;
  char tag[128];
  if (f.Size() < 128 || f.Read(f.Size() - 128, tag, 128) != 128 || std::memcmp(tag, "TAG", 3) != 0) return t;
  t.present = true;
  t.title = Latin1Field(tag + 3, 30);
  t.artist = Latin1Field(tag + 33, 30);
  return t;
}
