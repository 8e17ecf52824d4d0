// One MP3 input: libmpg123 decoding to stereo float (or, for a plain copy, straight to
// 16 bits), exact length, accurate seeking and the 32-band equaliser. Owned and used by one thread (a player's decode thread, or the
// analyser's caller).
#pragma once

#include "audio/Mp3Measure.h"

#include <mpg123.h>
#include <samplerate.h>

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct Mp3StreamInfo {
  int version = 1;  // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
  int layer = 3;
  int kbps = 0;
  int rate = 0;
  int channels = 0;
};

class Mp3Decoder {
 public:
  Mp3Decoder();
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // 0, or an XaError / decoder error code (see XA_ERROR_DECODER_BASE).
  int Open(const QString& path);
  void Close();
  bool IsOpen() const { return open_; }

  const Mp3StreamInfo& Info() const { return info_; }
  // The clip's rate: its first part's. Later parts at other rates come out converted.
  int Rate() const { return info_.rate; }
  int64_t LengthFrames() const { return length_; }

  // Decodes up to maxFrames stereo frames into out; returns the count, 0 at the end
  // (then AtEnd() is true) or on a decoding error that ends the stream.
  int Read(float* out, int maxFrames);
  bool AtEnd() const { return atEnd_; }
  // 16-bit output straight from libmpg123's own synthesis, for a copy that needs no float
  // processing: only a clip at one rate throughout can have it (the others are converted
  // in float). Switching reopens the clip at its start; Seek to go on elsewhere.
  bool CanDecodeInt16() const { return open_ && parts_.size() == 1; }
  bool SetInt16(bool on);
  bool Int16() const { return int16_; }
  // As Read, into interleaved 16-bit stereo; only while Int16().
  int ReadInt16(int16_t* out, int maxFrames);
  // Positions the next Read at frame (clamped to the length); 0 or an error code.
  int Seek(int64_t frame);
  // Signed band values, 32 left then 32 right; gain v * 12 / 127 dB.
  void SetEqualizer(const std::array<int8_t, 64>& bands);
  static double EqualizerFactor(int value);

 private:
  // A run of frames at one rate (see Mp3Part), decoded as a file of its own.
  struct Part {
    Mp3Part source;
    int rate = 0;
    int64_t start = 0;   // its first frame in the clip, at the clip's rate
    int64_t length = 0;  // its frames at the clip's rate
  };
  int OpenPart(size_t index);
  int ReadPart(float* out, int maxFrames);
  int DecodeNative(float* out, int maxFrames);
  int DecodeInto(void* out, int maxFrames, size_t frameBytes);
  void AllowFormats(int encoding);
  int DecodeConverted(float* out, int maxFrames);
  int SeekInPart(int64_t offset);
  mpg123_handle* handle_ = nullptr;
  QFile file_;
  Mp3Range range_;
  bool open_ = false;
  bool atEnd_ = false;
  bool int16_ = false;
  Mp3StreamInfo info_;
  int64_t length_ = 0;
  std::vector<Part> parts_;
  size_t part_ = 0;        // the part on the handle
  bool partOpen_ = false;
  int64_t partDone_ = 0;   // its frames read so far, at the clip's rate
  bool partDry_ = false;   // its decoder has given all it has
  // A part at another rate than the clip's: decoded into native_, converted from there.
  SRC_STATE* converter_ = nullptr;
  std::vector<float> native_;
  int nativeUsed_ = 0;
  int nativeFill_ = 0;
  bool nativeDry_ = false;
  std::array<int8_t, 64> eq_{};
  static constexpr int64_t kSeekPrerollFrames = 4 * 1152;
  std::array<float, 2 * 1152> scratch_{};
};
