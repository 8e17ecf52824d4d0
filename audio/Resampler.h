// The players' converter between a clip's rate and the output's, at the pitch asked for
// (a ratio of about 0.8-1.25, changed at any time). A polyphase windowed-sinc filter of
// 48 taps (Kaiser, about 86 dB stop band; flat to about 0.40 of the input rate, 17.6 kHz
// for a 44.1 kHz clip, -6 dB at 0.47), 512 phases with linear interpolation between
// them. It does what libsamplerate's fastest sinc converter did here at a fraction of its
// cost: bench_audio_resampler measures both, cost and THD+N side by side.
//
// Single-threaded (the voice's consumer); never allocates after construction.
#pragma once

#include <vector>

class Resampler {
 public:
  static constexpr int kTaps = 48;
  static constexpr int kPhases = 512;

  Resampler();
  // Forgets everything: the next input starts from silence.
  void Reset();
  // Converts interleaved stereo: takes up to inFrames from in (*used says how many; what is
  // taken and not yet converted is kept), makes up to outFrames in out (*made). ratio =
  // output frames per input frame. endOfInput: no input follows, so the last frames are
  // converted against silence.
  void Process(const float* in, int inFrames, float* out, int outFrames, double ratio, bool endOfInput, int* used,
               int* made);

 private:
  static constexpr int kHalf = kTaps / 2;
  static constexpr int kCapacity = 2048;  // frames held
  void Compact();

  // The channels apart (kCapacity frames each), so the filter reads each in one run.
  std::vector<float> left_;
  std::vector<float> right_;
  int fill_ = 0;               // frames in buffer_
  int realEnd_ = -1;           // after endOfInput: the frame after the last real one
  // Where the next output frame is taken: frame index_ of buffer_ and frac_ of the next.
  // Kept apart so moving the buffer never changes how the fraction rounds.
  int index_ = 0;
  double frac_ = 0;
};
