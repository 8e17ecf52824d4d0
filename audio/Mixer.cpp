#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool VoiceSlots::Add(Voice* voice) {
  for (auto& slot : slots_) {
    Voice* expected = nullptr;
    if (slot.compare_exchange_strong(expected, voice, std::memory_order_seq_cst)) return true;
  }
  return false;
}

void VoiceSlots::Remove(Voice* voice) {
  for (auto& slot : slots_) {
    Voice* expected = voice;
    slot.compare_exchange_strong(expected, nullptr, std::memory_order_seq_cst);
  }
}

float LevelToGain(int level) {
  if (level <= 0) return 0.0f;
  return float(std::pow(10.0, (std::min(level, 100) - 100) / 20.0));
}

float MasterToGain(int value) {
  value = std::clamp(value, 1, 65536);
  return float(std::pow(10.0, -((65536 - value) / 728.0) / 20.0));
}

namespace {

// Source frames handed to the converter beyond a block's exact need (rounding).
constexpr int kResampleSlack = 2;
constexpr float kEnvelopeStep = 1.0f / Voice::kRampFrames;

// Takes up the flush of generation gen the decode thread published (a seek, a new clip,
// an output reset).
void ApplyFlush(Voice& v, uint32_t gen) {
  v.ring.DiscardTo(v.flushReadIndex.load(std::memory_order_relaxed));
  v.resampler.Reset();
  v.consumedSinceFlush = 0;
  v.playedFraction = 0;
  v.envelope = 0.0f;  // the new audio fades in
  v.base = v.flushBase.load(std::memory_order_relaxed);
  v.playedFrames.store(v.base, std::memory_order_relaxed);
  v.drained.store(false, std::memory_order_relaxed);
  v.seenGen = gen;
  v.ackGen.store(gen, std::memory_order_release);
}

// Fills dst with up to frames frames at the output rate from the ring frames below end,
// through the path in use; returns how many it made. ended: the decoder's last frame lies
// below end.
int Pull(Voice& v, float* dst, int frames, double ratio, int64_t end, bool ended) {
  int produced = 0;
  if (v.bypassing) {  // exactly unity: no conversion at all
    while (produced < frames) {
      int n = 0;
      const float* src = v.ring.Contiguous(end, &n);
      n = std::min(n, frames - produced);
      if (n == 0) break;
      std::memcpy(dst + produced * 2, src, size_t(n) * 2 * sizeof(float));
      v.ring.Advance(n);
      produced += n;
      v.consumedSinceFlush += n;
      v.playedFraction += n;
    }
    return produced;
  }
  while (produced < frames) {
    int n = 0;
    const float* src = v.ring.Contiguous(end, &n);
    if (n == 0 && !ended) break;
    // Only about what this block needs: handed the whole ring, the converter takes as much
    // as its own buffer holds (more than the ring's 0.4 s), so the ring runs empty at once
    // and a later block that finds the converter short before the decoder refills plays
    // silence: a 10 ms drop-out every second or so on any clip not at the output's rate.
    n = std::min(n, int(std::ceil((frames - produced) / ratio)) + kResampleSlack);
    int used = 0, made = 0;
    v.resampler.Process(src, n, dst + produced * 2, frames - produced, ratio, n == 0, &used, &made);
    v.ring.Advance(used);
    v.consumedSinceFlush += used;
    produced += made;
    v.playedFraction += made / ratio;
    if (used == 0 && made == 0) break;
  }
  return produced;
}

// Four floats (two frames), as the compiler's vector extension (SSE on x86, NEON on ARM).
typedef float Lanes __attribute__((vector_size(16)));

// out += in with the left and right gains, two frames at a time.
void AddScaled(float* out, const float* in, int frames, float left, float right) {
  const Lanes gains = {left, right, left, right};
  int i = 0;
  for (; i + 2 <= frames; i += 2) {
    Lanes sum, add;
    std::memcpy(&sum, out + i * 2, sizeof sum);
    std::memcpy(&add, in + i * 2, sizeof add);
    sum += add * gains;
    std::memcpy(out + i * 2, &sum, sizeof sum);
  }
  for (; i < frames; ++i) {
    out[i * 2] += in[i * 2] * left;
    out[i * 2 + 1] += in[i * 2 + 1] * right;
  }
}

// Moves the envelope toward target one step a frame and applies it to frames frames.
void Fade(Voice& v, float* frames, int count, float target) {
  if (!v.fades) {
    v.envelope = target;
    return;
  }
  if (v.envelope == target && target == 1.0f) return;  // the usual case costs nothing
  for (int i = 0; i < count; ++i) {
    v.envelope = v.envelope < target ? std::min(target, v.envelope + kEnvelopeStep)
                                     : std::max(target, v.envelope - kEnvelopeStep);
    frames[i * 2] *= v.envelope;
    frames[i * 2 + 1] *= v.envelope;
  }
}

// Takes the clip gain as it is now, without a ramp: nothing of the voice is sounding.
void SnapClipGain(Voice& v) {
  v.clipTarget = v.clipApplied = v.clipGain.load(std::memory_order_relaxed);
  v.clipRampLeft = 0;
}

// Applies the clip gain to count frames, moving toward a new one over kClipGainRampFrames.
void ApplyClipGain(Voice& v, float* frames, int count) {
  const float target = v.clipGain.load(std::memory_order_relaxed);
  if (target != v.clipTarget) {
    v.clipTarget = target;
    v.clipRampLeft = Voice::kClipGainRampFrames;
    v.clipStep = (target - v.clipApplied) / float(Voice::kClipGainRampFrames);
  }
  int i = 0;
  for (; i < count && v.clipRampLeft > 0; ++i) {
    v.clipApplied = --v.clipRampLeft == 0 ? v.clipTarget : v.clipApplied + v.clipStep;
    frames[i * 2] *= v.clipApplied;
    frames[i * 2 + 1] *= v.clipApplied;
  }
  if (v.clipApplied == 1.0f) return;  // the usual case costs nothing
  for (int k = i * 2; k < count * 2; ++k) frames[k] *= v.clipApplied;
}

// Frames until the envelope reaches 0.
int FramesToSilence(const Voice& v) { return int(std::ceil(v.envelope * Voice::kRampFrames - 1e-3f)); }

// The audio that was sounding when a flush came (its frames lie below the flush's index):
// rendered now, faded out, and mixed under what comes after the flush. A flush within an
// earlier one's fade adds to what is left of that tail (both fit: each is one fade long).
void RenderTail(Voice& v, double ratio) {
  const int left = std::max(0, v.tailFrames - v.tailPos);
  std::memmove(v.tail, v.tail + v.tailPos * 2, size_t(left) * 2 * sizeof(float));
  std::fill(v.tail + left * 2, v.tail + Voice::kRampFrames * 2, 0.0f);
  const int64_t oldEnd = v.flushReadIndex.load(std::memory_order_relaxed);
  const int want = std::max(1, FramesToSilence(v));
  const int got = Pull(v, v.scratch, want, ratio, oldEnd, false);
  // Down to silence over what there is, when less is left than a whole fade.
  const float step = got > 0 ? v.envelope / float(got) : 0.0f;
  float level = v.envelope;
  for (int i = 0; i < got; ++i) {
    level -= step;
    v.tail[i * 2] += v.scratch[i * 2] * level * v.appliedLeft * v.clipApplied;
    v.tail[i * 2 + 1] += v.scratch[i * 2 + 1] * level * v.appliedRight * v.clipApplied;
  }
  v.tailFrames = std::max(left, got);
  v.tailPos = 0;
}

// The path for ratio, switched to only while silent: the bypass and the converter are not
// sample-aligned (the converter has a delay of its own), so a switch while sounding steps.
void SwitchPathIfSilent(Voice& v, double ratio) {
  const bool bypass = ratio == 1.0;
  if (bypass == v.bypassing || v.envelope > 0.0f) return;
  v.bypassing = bypass;
  if (!bypass) v.resampler.Reset();
}

int RenderBlock(Voice& v, float* out, int frames, int outRate, float extraGain, bool live) {
  const int sourceRate = std::max(1, v.sourceRate.load(std::memory_order_relaxed));
  const int pitch = std::clamp(v.pitch.load(std::memory_order_relaxed), 500, 2000);
  const double ratio = double(outRate) / sourceRate * 1000.0 / pitch;
  // The snapshot first, then the flush check (see Voice): the end flag before the write
  // index, so an end seen means its last frame is inside the snapshot.
  bool ended = false;
  int64_t end = 0;
  for (;;) {
    ended = v.inputEnded.load(std::memory_order_acquire);
    end = v.ring.Published();
    const uint32_t gen = v.flushGen.load(std::memory_order_acquire);
    if (gen == v.seenGen) break;
    if (v.fades && v.envelope > 0.0f) RenderTail(v, ratio);
    ApplyFlush(v, gen);
  }
  const float targetLeft = v.gainLeft.load(std::memory_order_relaxed) * extraGain;
  const float targetRight = v.gainRight.load(std::memory_order_relaxed) * extraGain;
  const bool playing = v.playing.load(std::memory_order_acquire);
  SwitchPathIfSilent(v, ratio);
  if (v.envelope == 0.0f) SnapClipGain(v);  // silent now: a new gain needs no ramp
  if (playing && !v.wasPlaying) {  // a started or resumed voice begins at its current level
    v.appliedLeft = targetLeft;
    v.appliedRight = targetRight;
    // A clip's own start is as the clip has it (and a WAV conversion stays exact);
    // anywhere else, a resume or a cue point, fades in.
    if (v.base == 0 && v.consumedSinceFlush == 0 && v.envelope == 0.0f) v.envelope = 1.0f;
  }
  v.wasPlaying = playing;

  int produced = 0;
  bool starved = false;
  while (produced < frames) {
    SwitchPathIfSilent(v, ratio);
    const bool switching = (ratio == 1.0) != v.bypassing;
    const float target = playing && !switching ? 1.0f : 0.0f;
    int n = frames - produced;
    if (target == 0.0f) n = std::min(n, FramesToSilence(v));  // a fade out, then nothing
    if (n <= 0) break;
    const int got = Pull(v, v.scratch + produced * 2, n, v.bypassing ? 1.0 : ratio, end, ended);
    Fade(v, v.scratch + produced * 2, got, target);
    produced += got;
    if (got < n) {
      starved = true;
      break;
    }
  }

  if (starved && ended && v.ring.ReadIndex() == end) {
    v.playedFraction = double(v.consumedSinceFlush);  // the end is exactly the last frame
    v.drained.store(true, std::memory_order_release);
  } else if (starved && v.consumedSinceFlush > 0) {
    v.underruns.fetch_add(1, std::memory_order_relaxed);
    if (live) v.envelope = 0.0f;  // the cut could not fade; the audio that comes back does
  }
  v.playedFrames.store(v.base + std::llround(v.playedFraction),
                       std::memory_order_release);
  if (produced > 0) v.renderedBlocks.fetch_add(1, std::memory_order_release);

  ApplyClipGain(v, v.scratch, produced);

  // Gain changes ramp across the block so fader moves never click.
  const float stepLeft = (targetLeft - v.appliedLeft) / float(frames);
  const float stepRight = (targetRight - v.appliedRight) / float(frames);
  float gl = v.appliedLeft, gr = v.appliedRight;
  if (stepLeft == 0.0f && stepRight == 0.0f) {
    AddScaled(out, v.scratch, produced, gl, gr);  // the usual case: steady gains
  } else {
    for (int i = 0; i < produced; ++i) {
      gl += stepLeft;
      gr += stepRight;
      out[i * 2] += v.scratch[i * 2] * gl;
      out[i * 2 + 1] += v.scratch[i * 2 + 1] * gr;
    }
  }
  if (produced > 0) {
    v.appliedLeft = targetLeft;
    v.appliedRight = targetRight;
  }

  if (v.tailPos < v.tailFrames) {
    const int n = std::min(frames, v.tailFrames - v.tailPos);
    const float* tail = v.tail + v.tailPos * 2;
    for (int i = 0; i < n * 2; ++i) out[i] += tail[i];
    v.tailPos += n;
  }
  return produced;
}

}  // namespace

int RenderVoiceAdd(Voice& voice, float* out, int frames, int outRate, float extraGain, bool live) {
  if (voice.busy.exchange(true, std::memory_order_acquire)) return 0;  // another output has it
  int total = 0;
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, Voice::kMaxBlock);
    const int got = RenderBlock(voice, out + done * 2, n, outRate, extraGain, live);
    total += got;
    done += n;
    if (got < n) break;
  }
  voice.busy.store(false, std::memory_order_release);
  return total;
}

int MixVoices(const VoiceSlots& voices, float* out, int frames, int outRate, unsigned routeMask, float mainGain) {
  std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
  return AddVoices(voices, out, frames, outRate, routeMask, mainGain);
}

int AddVoices(const VoiceSlots& voices, float* out, int frames, int outRate, unsigned routeMask, float mainGain) {
  int starved = 0;
  for (int i = 0; i < VoiceSlots::kSlots; ++i) {
    Voice* v = voices.At(i);
    if (!v) continue;
    const int route = v->route.load(std::memory_order_relaxed);
    if (route < 0 || !(routeMask & (1u << route))) continue;
    const uint32_t before = v->underruns.load(std::memory_order_relaxed);
    RenderVoiceAdd(*v, out, frames, outRate, route == kRouteMain ? mainGain : 1.0f);
    starved += v->underruns.load(std::memory_order_relaxed) != before;
  }
  return starved;
}
