#include "audio/Mp3Decoder.h"

#include "audio/xaudio.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Frames decoded at a time from a part that is converted.
constexpr int kNativeFrames = 1152;
// A part followed by another is held to its measured length, so the next one starts in
// its place: the converter's rounding may leave it this much short, made up with silence.
// Anything shorter is damage, and the clip ends there.
constexpr int64_t kPartSlackFrames = 4 * 1152;

}  // namespace

Mp3Decoder::Mp3Decoder() : native_(size_t(kNativeFrames) * 2) {
  handle_ = NewMp3Handle(MPG123_FORCE_STEREO);
  int error = 0;
  converter_ = src_new(SRC_SINC_MEDIUM_QUALITY, 2, &error);
  if (!handle_) return;
  AllowFormats(MPG123_ENC_FLOAT_32);
}

void Mp3Decoder::AllowFormats(int encoding) {
  mpg123_format_none(handle_);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, encoding);
}

bool Mp3Decoder::SetInt16(bool on) {
  if (on == int16_) return true;
  if (!handle_ || (on && !CanDecodeInt16())) return false;
  // libmpg123 settles a track's output format when it opens it.
  AllowFormats(on ? MPG123_ENC_SIGNED_16 : MPG123_ENC_FLOAT_32);
  int16_ = on;
  if (!open_) return true;
  atEnd_ = false;
  if (OpenPart(0) == XA_SUCCESS) return true;
  atEnd_ = true;  // the open file stopped decoding: nothing more comes from it
  return false;
}

Mp3Decoder::~Mp3Decoder() {
  Close();
  if (handle_) mpg123_delete(handle_);
  if (converter_) src_delete(converter_);
}

int Mp3Decoder::Open(const QString& path) {
  Close();
  if (!handle_ || !converter_) return XA_ERROR_OUT_OF_MEMORY;
  const QFileInfo fi(path);
  if (!fi.exists() || !fi.isFile()) return XA_ERROR_OPEN_FAILED;
  if (fi.size() == 0) return XA_ERROR_INVALID_FORMAT;
  // Only what starts as MPEG audio goes on air: libmpg123 would take a false frame header
  // in a WAV file or noise for a stream and play it as full-scale noise.
  const Mp3File clip(path);
  const Mp3Layout layout = ReadMp3Layout(clip);
  if (!layout.mpeg) return XA_ERROR_INVALID_FORMAT;
  // Every frame header: which bytes are audio (the bit rate), and where a file joined from
  // clips at different rates changes its rate.
  const Mp3Frames walk = WalkMp3Frames(clip, layout);
  file_.setFileName(path);
  if (walk.parts.empty() || !file_.open(QIODevice::ReadOnly)) return XA_ERROR_OPEN_FAILED;
  for (const Mp3Part& source : walk.parts) parts_.push_back(Part{source});
  // A full header scan of each part makes its length exact and seeking accurate; it reads
  // frame headers only (a few ms for a long clip). The first part is scanned last and
  // stays open. A later part that does not decode is left out.
  int error = XA_SUCCESS;
  bool gaplessLost = false;
  for (size_t i = parts_.size(); i-- > 0;) {
    error = OpenPart(i);
    Mp3Length length;
    if (error == XA_SUCCESS && !ScanMp3Length(handle_, parts_[i].source.xing, &length)) {
      error = Mp3ErrorCode(mpg123_errcode(handle_));
      mpg123_close(handle_);
    }
    parts_[i].length = error == XA_SUCCESS ? length.samples : 0;
    if (i == 0) gaplessLost = length.gaplessLost;
    if (i > 0 && error == XA_SUCCESS) mpg123_close(handle_);
  }
  if (error != XA_SUCCESS) {
    Close();
    return error;
  }
  if (gaplessLost) {
    // Damaged or cut short: the scan cost this handle its start trim. Decode on a fresh
    // one; it finds its way through the file as it reads.
    error = OpenPart(0);
    if (error != XA_SUCCESS) {
      Close();
      return error;
    }
  }
  parts_.erase(std::remove_if(parts_.begin() + 1, parts_.end(), [](const Part& p) { return p.length <= 0; }),
               parts_.end());
  mpg123_frameinfo fi2{};
  mpg123_info(handle_, &fi2);
  info_.version = fi2.version == MPG123_1_0 ? 1 : fi2.version == MPG123_2_0 ? 2 : 3;
  info_.layer = fi2.layer;
  // libmpg123 tells no rate for a free-format frame.
  info_.kbps = AverageKbps(walk.bytes, walk.seconds, fi2.bitrate > 0 ? fi2.bitrate : layout.first.kbps);
  info_.rate = parts_[0].rate;
  info_.channels = fi2.mode == MPG123_M_MONO ? 1 : 2;
  length_ = 0;
  for (Part& part : parts_) {
    if (part.rate != info_.rate) part.length = std::llround(double(part.length) * info_.rate / part.rate);
    part.start = length_;
    length_ += part.length;
  }
  open_ = true;
  atEnd_ = false;
  return XA_SUCCESS;
}

int Mp3Decoder::OpenPart(size_t index) {
  mpg123_close(handle_);
  Part& part = parts_[index];
  range_ = Mp3Range{&file_, part.source.begin, part.source.end};
  long rate = 0;
  const int error = OpenMp3Range(handle_, &range_, &rate);
  if (error == XA_SUCCESS) part.rate = int(rate);
  part_ = index;
  partOpen_ = error == XA_SUCCESS;
  partDone_ = 0;
  partDry_ = error != XA_SUCCESS;
  nativeUsed_ = nativeFill_ = 0;
  nativeDry_ = false;
  src_reset(converter_);
  SetEqualizer(eq_);
  return error;
}

void Mp3Decoder::Close() {
  if (handle_) mpg123_close(handle_);
  if (int16_) {
    AllowFormats(MPG123_ENC_FLOAT_32);
    int16_ = false;
  }
  file_.close();
  parts_.clear();
  part_ = 0;
  partOpen_ = false;
  open_ = false;
  atEnd_ = false;
  length_ = 0;
}

int Mp3Decoder::Read(float* out, int maxFrames) {
  if (!open_ || atEnd_ || int16_ || maxFrames <= 0) return 0;
  for (;;) {
    const int got = ReadPart(out, maxFrames);
    if (got > 0) return got;
    // This part is done: on to the next, unless it ended early (damage) or was the last.
    const Part& part = parts_[part_];
    if (part_ + 1 >= parts_.size() || partDone_ < part.length || OpenPart(part_ + 1) != XA_SUCCESS) break;
  }
  atEnd_ = true;
  return 0;
}

int Mp3Decoder::ReadPart(float* out, int maxFrames) {
  const Part& part = parts_[part_];
  // The last part plays out as its decoder gives it; one followed by another keeps to its
  // measured length.
  const bool held = part_ + 1 < parts_.size();
  const int want = held ? int(std::clamp<int64_t>(part.length - partDone_, 0, maxFrames)) : maxFrames;
  if (want == 0) return 0;
  int got = 0;
  if (!partDry_) {
    got = part.rate == info_.rate ? DecodeNative(out, want) : DecodeConverted(out, want);
    partDry_ = got == 0;
  }
  if (got == 0 && held && part.length - partDone_ <= kPartSlackFrames) {
    got = want;
    std::fill(out, out + size_t(got) * 2, 0.0f);
  }
  partDone_ += got;
  return got;
}

int Mp3Decoder::ReadInt16(int16_t* out, int maxFrames) {
  if (!open_ || atEnd_ || !int16_ || maxFrames <= 0) return 0;
  // One part only: it plays out as its decoder gives it, as the last part does in float.
  const int got = partDry_ ? 0 : DecodeInto(out, maxFrames, 2 * sizeof(int16_t));
  partDone_ += got;
  partDry_ = got == 0;
  atEnd_ = got == 0;
  return got;
}

int Mp3Decoder::DecodeNative(float* out, int maxFrames) { return DecodeInto(out, maxFrames, 2 * sizeof(float)); }

int Mp3Decoder::DecodeInto(void* out, int maxFrames, size_t frameBytes) {
  for (;;) {
    size_t done = 0;
    const int err = mpg123_read(handle_, static_cast<unsigned char*>(out), size_t(maxFrames) * frameBytes, &done);
    const int frames = int(done / frameBytes);
    // NEW_FORMAT cannot change the layout: the output format is fixed to stereo.
    if (frames > 0 || err != MPG123_NEW_FORMAT) return frames;
  }
}

int Mp3Decoder::DecodeConverted(float* out, int maxFrames) {
  for (;;) {
    if (nativeUsed_ == nativeFill_ && !nativeDry_) {
      nativeUsed_ = 0;
      nativeFill_ = DecodeNative(native_.data(), kNativeFrames);
      nativeDry_ = nativeFill_ == 0;
    }
    SRC_DATA d{};
    d.data_in = native_.data() + size_t(nativeUsed_) * 2;
    d.input_frames = nativeFill_ - nativeUsed_;
    d.data_out = out;
    d.output_frames = maxFrames;
    d.src_ratio = double(info_.rate) / parts_[part_].rate;
    d.end_of_input = nativeDry_ ? 1 : 0;
    if (src_process(converter_, &d) != 0) return 0;
    nativeUsed_ += int(d.input_frames_used);
    if (d.output_frames_gen > 0) return int(d.output_frames_gen);
    if (nativeDry_) return 0;
  }
}

int Mp3Decoder::Seek(int64_t frame) {
  if (!open_) return XA_ERROR_NO_INPUT;
  // Seeking decodes its way in through the float path.
  if (int16_ && !SetInt16(false)) return XA_ERROR_SEEK_FAILED;
  frame = std::clamp<int64_t>(frame, 0, length_);
  size_t index = parts_.size() - 1;
  while (index > 0 && frame < parts_[index].start) --index;
  if ((index != part_ || !partOpen_) && OpenPart(index) != XA_SUCCESS) return XA_ERROR_SEEK_FAILED;
  atEnd_ = false;
  const int error = SeekInPart(frame - parts_[index].start);
  if (error != XA_SUCCESS) return error;
  atEnd_ = atEnd_ || frame >= length_;
  return XA_SUCCESS;
}

int Mp3Decoder::SeekInPart(int64_t offset) {
  const Part& part = parts_[part_];
  // Layer III frames borrow bits from the frames before them (the bit reservoir); right
  // after a seek libmpg123 puts out silence until it has them. Land a few frames early
  // and decode up to the target, so the audio is there from the first sample. A converted
  // part lands where its own frames and the clip's meet exactly, and the converter fills
  // its filter on the way.
  int64_t native = std::max<int64_t>(0, offset - kSeekPrerollFrames);
  int64_t landed = native;
  if (part.rate != info_.rate) {
    const int64_t step = part.rate / std::gcd(part.rate, info_.rate);
    native = std::max<int64_t>(0, offset * part.rate / info_.rate - kSeekPrerollFrames) / step * step;
    landed = native * info_.rate / part.rate;
  }
  if (mpg123_seek(handle_, off_t(native), SEEK_SET) < 0) return XA_ERROR_SEEK_FAILED;
  partDone_ = landed;
  partDry_ = false;
  nativeUsed_ = nativeFill_ = 0;
  nativeDry_ = false;
  src_reset(converter_);
  for (int64_t left = offset - landed; left > 0;) {
    const int got = ReadPart(scratch_.data(), int(std::min<int64_t>(left, int64_t(scratch_.size() / 2))));
    if (got <= 0) break;
    left -= got;
  }
  return XA_SUCCESS;
}

double Mp3Decoder::EqualizerFactor(int value) { return std::pow(10.0, (value * 12.0 / 127.0) / 20.0); }

void Mp3Decoder::SetEqualizer(const std::array<int8_t, 64>& bands) {
  eq_ = bands;
  if (!handle_) return;
  for (int band = 0; band < 32; ++band) {
    mpg123_eq(handle_, MPG123_LEFT, band, EqualizerFactor(bands[size_t(band)]));
    mpg123_eq(handle_, MPG123_RIGHT, band, EqualizerFactor(bands[size_t(band) + 32]));
  }
}
