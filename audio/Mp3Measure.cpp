#include "audio/Mp3Measure.h"

#include "audio/xaudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {
// Layer III decoding delays the output by this many samples; libmpg123's gapless mode
// trims them along with the encoder's delay from the LAME tag.
constexpr int64_t kDecoderDelay = 529;

mpg123_ssize_t ReadRange(void* handle, void* buffer, size_t count) {
  auto* range = static_cast<Mp3Range*>(handle);
  const int64_t n = std::clamp<int64_t>(range->end - range->file->pos(), 0, int64_t(count));
  return n == 0 ? 0 : range->file->read(static_cast<char*>(buffer), n);
}

off_t SeekRange(void* handle, off_t offset, int whence) {
  auto* range = static_cast<Mp3Range*>(handle);
  int64_t target = offset;
  if (whence == SEEK_SET) target += range->begin;
  if (whence == SEEK_CUR) target += range->file->pos();
  if (whence == SEEK_END) target += range->end;
  if (target < range->begin || target > range->end || !range->file->seek(target)) return -1;
  return off_t(target - range->begin);
}
}  // namespace

void InitMp3Library() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

mpg123_handle* NewMp3Handle(int extraFlags) {
  InitMp3Library();
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return nullptr;
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | extraFlags, 0);
  mpg123_param(h, MPG123_RESYNC_LIMIT, kMp3ResyncLimit, 0);
  mpg123_replace_reader_handle(h, ReadRange, SeekRange, nullptr);
  return h;
}

int Mp3ErrorCode(int mpgError) { return mpgError > 0 ? XA_ERROR_DECODER_BASE - mpgError : XA_ERROR_INVALID_FORMAT; }

int OpenMp3Range(mpg123_handle* h, Mp3Range* range, long* rate) {
  if (!range->file->seek(range->begin) || mpg123_open_handle(h, range) != MPG123_OK) return XA_ERROR_OPEN_FAILED;
  int channels = 0, encoding = 0;
  const int err = mpg123_getformat(h, rate, &channels, &encoding);
  if (err == MPG123_OK && *rate > 0) return XA_SUCCESS;
  // Running out of data before a frame (empty, cut short) is no format at all.
  const int code = (err == MPG123_OK || err == MPG123_DONE || err == MPG123_NEED_MORE)
                       ? XA_ERROR_INVALID_FORMAT
                       : Mp3ErrorCode(mpg123_errcode(h));
  mpg123_close(h);
  return code;
}

bool XingMatchesFile(const Mp3Layout& layout) {
  const XingHeader& x = layout.xing;
  if (!x.present || x.frames == 0 || x.bytes == 0) return false;
  const int64_t frameBytes = std::max<int64_t>(layout.first.bytes, x.bytes / x.frames);
  return std::llabs(layout.AudioBytes() - int64_t(x.bytes)) <= 2 * frameBytes;
}

bool ScanMp3Length(mpg123_handle* h, const XingHeader& xing, Mp3Length* length) {
  long delay = -1;
  double unused = 0;
  mpg123_getstate(h, MPG123_ENC_DELAY, &delay, &unused);  // before the scan may drop it
  if (mpg123_scan(h) != MPG123_OK) return false;
  length->samples = mpg123_length(h);
  length->frames = mpg123_framelength(h);
  // With fewer frames than the Info header announces libmpg123 gives up gapless
  // decoding, so the scanned length counts the encoder's delay that a decode on an
  // unscanned handle still trims.
  length->gaplessLost = xing.present && xing.frames > 0 && length->frames < xing.frames;
  if (length->gaplessLost && delay >= 0) length->samples = std::max<int64_t>(0, length->samples - delay - kDecoderDelay);
  return length->samples > 0 && length->frames > 0;
}

int AverageKbps(int64_t frameBytes, double seconds, int nominalKbps) {
  if (frameBytes <= 0 || seconds <= 0) return nominalKbps;
  const double kbps = frameBytes * 8 / seconds / 1000;
  // Padding slots make a constant-rate file's figure wander by a fraction of a percent.
  if (std::fabs(kbps - nominalKbps) <= 0.02 * nominalKbps) return nominalKbps;
  return int(std::lround(kbps));
}
