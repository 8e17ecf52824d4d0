// A clip's EBU R128 integrated loudness (libebur128) and true peak (TruePeakMeter), measured
// while decoding it with the engine's own decoder, so the figures are those of what goes on
// air.
#pragma once

#include <QString>

#include <atomic>
#include <cmath>
#include <limits>

struct ClipLoudness {
  // LUFS; -infinity for a clip with nothing above the absolute gate (silence).
  double integratedLufs = -std::numeric_limits<double>::infinity();
  // dBTP, the highest of the channels; -infinity for digital silence.
  double truePeakDb = -std::numeric_limits<double>::infinity();
};

// What MeasureClipLoudness returns when its stop flag was raised.
constexpr int kMeasureStopped = -1000;

// How the measuring is spread: by default libebur128 and the true peak run on a second
// thread beside the decoding one, so the clip takes about the longer of the two instead of
// their sum; on a one-core machine it all stays on the caller's thread.
// Both ways give the same figures, bit for bit.
enum class MeasureThreads { Auto, One, Two };

// 0 with out filled in, or the decoder's error code (XA_ERROR_...) when the clip cannot be
// opened, or -1 when the meter could not be made, or kMeasureStopped when stop turned true
// (it is looked at between blocks of a few milliseconds' work, so a long clip's measuring
// ends promptly). Stands alone: call it from any thread; the second thread inherits the
// caller's scheduling class and niceness (an idle-class worker's measuring stays idle).
int MeasureClipLoudness(const QString& path, ClipLoudness* out, const std::atomic<bool>* stop = nullptr,
                        MeasureThreads threads = MeasureThreads::Auto);
