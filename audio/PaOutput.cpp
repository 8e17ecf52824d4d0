#include "audio/PaOutput.h"

#include <algorithm>

PaOutput::PaOutput(const VoiceSlots& voices, const std::atomic<float>& mainGain, int paDevice, double latencySeconds)
    : AudioOutput(voices, mainGain), device_(paDevice), latency_(latencySeconds) {}

PaOutput::~PaOutput() { Stop(); }

bool PaOutput::Start() {
  if (stream_) return true;
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device_);
  if (!info || info->maxOutputChannels < 2) return false;
  rate_ = int(info->defaultSampleRate);
  PaStreamParameters params{};
  params.device = device_;
  params.channelCount = 2;
  params.sampleFormat = paFloat32;
  // Under load a short buffer runs dry, and through ALSA's pulse plugin PortAudio's recovery
  // reconnects the stream, which can leave the server silent for a second or two.
  params.suggestedLatency = std::max(latency_, info->defaultLowOutputLatency);
  if (Pa_OpenStream(&stream_, nullptr, &params, rate_, paFramesPerBufferUnspecified, paNoFlag, &PaOutput::Callback,
                    this) != paNoError) {
    stream_ = nullptr;
    return false;
  }
  Pa_SetStreamFinishedCallback(stream_, &PaOutput::Finished);
  if (const PaStreamInfo* si = Pa_GetStreamInfo(stream_)) SetLatency(si->outputLatency);  // until the first callback
  finished_.store(false);
  if (Pa_StartStream(stream_) != paNoError) {
    Pa_CloseStream(stream_);
    stream_ = nullptr;
    return false;
  }
  return true;
}

void PaOutput::Stop() {
  if (!stream_) return;
  // A lost device is not waited for: its buffer will never play out.
  if (Lost()) Pa_AbortStream(stream_);
  else Pa_StopStream(stream_);  // returns after the last callback
  Pa_CloseStream(stream_);
  stream_ = nullptr;
}

bool PaOutput::Lost() const {
  if (!stream_) return false;
  return finished_.load(std::memory_order_acquire) || Pa_IsStreamActive(stream_) != 1;
}

void PaOutput::Finished(void* self) { static_cast<PaOutput*>(self)->finished_.store(true, std::memory_order_release); }

int PaOutput::Callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                       PaStreamCallbackFlags flags, void* self) {
  auto* out = static_cast<PaOutput*>(self);
  // Once: the engine raises this thread's priority from outside (never from here).
  if (out->callbackThread_.load(std::memory_order_relaxed) == 0)
    out->callbackThread_.store(CurrentThreadId(), std::memory_order_relaxed);
  if (flags & paOutputUnderflow) out->underflows_.fetch_add(1, std::memory_order_relaxed);
  out->Render(static_cast<float*>(output), int(frames));
  // What the device says now: this buffer starts to sound at outputBufferDacTime, and the
  // frames just counted as played end one buffer later. Host APIs without timing give 0.
  if (time && time->outputBufferDacTime > time->currentTime && time->currentTime > 0)
    out->SetLatency(time->outputBufferDacTime - time->currentTime + double(frames) / out->rate_);
  return paContinue;
}
