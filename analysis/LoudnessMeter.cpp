#include "analysis/LoudnessMeter.h"

#include "analysis/TruePeak.h"
#include "audio/Mp3Decoder.h"

#include <ebur128.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct MeterDeleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

}  // namespace

int MeasureClipLoudness(const QString& path, ClipLoudness* out, const std::atomic<bool>* stop) {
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
  constexpr int kBlockFrames = 4096;
  std::vector<float> block(size_t(kBlockFrames) * 2);
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) return kMeasureStopped;
    const int frames = decoder.Read(block.data(), kBlockFrames);
    if (frames <= 0) break;
    if (channels == 1)
      for (int i = 0; i < frames; ++i) block[size_t(i)] = block[size_t(i) * 2];
    if (ebur128_add_frames_float(meter.get(), block.data(), size_t(frames)) != EBUR128_SUCCESS) return -1;
    truePeak.Add(block.data(), size_t(frames));
  }
  double lufs = 0;
  if (ebur128_loudness_global(meter.get(), &lufs) != EBUR128_SUCCESS) return -1;
  const double peak = truePeak.Peak();
  out->integratedLufs = lufs;  // libebur128 gives -HUGE_VAL below the gate
  out->truePeakDb = peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
  return 0;
}
