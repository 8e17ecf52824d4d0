// A PortAudio output device: float32 stereo at the device's default rate, with the latency
// asked for (a playout station wants safety more than a short buffer: positions already
// follow what is audible). Start/Stop on the GUI thread; the callback renders on the host's
// thread, which the engine makes real-time where it may (see Realtime.h).
#pragma once

#include "audio/AudioOutput.h"
#include "audio/Realtime.h"

#include <portaudio.h>

#include <sys/types.h>

class PaOutput final : public AudioOutput {
 public:
  PaOutput(const VoiceSlots& voices, const std::atomic<float>& mainGain, int paDevice, double latencySeconds);
  ~PaOutput() override;
  bool Start() override;
  void Stop() override;

  int Device() const { return device_; }
  // The device stopped under us (unplugged, its server gone): the stream ended by itself.
  bool Lost() const;
  // The kernel id of the thread that runs the callback, 0 before the first one.
  pid_t CallbackThread() const { return callbackThread_.load(std::memory_order_relaxed); }
  RealtimeGrant Scheduling() const { return grant_; }
  void SetScheduling(const RealtimeGrant& grant) { grant_ = grant; }

  // PortAudio's stream callback (public so it can be driven without a device).
  static int Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                      PaStreamCallbackFlags flags, void* self);

 private:
  static void Finished(void* self);
  int device_;
  double latency_;
  PaStream* stream_ = nullptr;
  std::atomic<pid_t> callbackThread_{0};
  std::atomic<bool> finished_{false};
  RealtimeGrant grant_;
};
