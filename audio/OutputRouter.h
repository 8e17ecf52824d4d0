// Where the players sound: the voice slots, the outputs in use for the main and monitor
// routes, the master gain and the device list. Created on first use (the C-style API has
// no handle to hang it on). Everything but RouteLatency/RouteRate runs on the GUI thread;
// a mutex keeps it whole should players be made or deleted on other threads as well.
// While a sound device is open a watch thread raises its output thread's priority and
// moves the routes of a device that stops by itself (unplugged, its server gone) to the
// default device.
#pragma once

#include "audio/AudioOutput.h"
#include "audio/LevelRecorder.h"
#include "audio/Mixer.h"
#include "audio/OutputTap.h"
#include "audio/Realtime.h"
#include "audio/devices.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class NullOutput;

class OutputRouter {
 public:
  static OutputRouter& Instance();
  ~OutputRouter();

  // Makes a voice audible on its route.
  bool AddVoice(Voice* voice);
  // Takes the voice away from the outputs. The voice is the caller's to free again once
  // no output renders it; when an output's render does not finish (a stuck device) the
  // engine keeps the voice for good instead, since the render may still use it.
  void RemoveVoice(std::unique_ptr<Voice> voice);
  // Voices kept that way.
  int ParkedVoices();

  // Any thread: the rate and latency of the output serving a route.
  int RouteRate(int route) const;
  double RouteLatency(int route) const;

  QList<XaOutputDevice> Devices();
  void SetOutputDevices(int mainIndex, int monitorIndex);
  void SetMasterVolume(int value);
  int MasterVolume() const { return masterValue_; }
  float TakeMainPeak();
  uint64_t OutputUnderflows();
  XaEngineStatus Status();
  void SetOutputLatency(int ms);
  // A sound device is in use (not only the null output): the decoders then ask for
  // real-time scheduling too.
  bool RealDevices() const { return realDevices_.load(std::memory_order_relaxed); }
  // Set by each decode thread as it starts.
  void SetDecoderScheduling(const RealtimeGrant& grant);

  // For tests and benchmarks: the null output's rate, and the null output serving a
  // route (nullptr when a device serves it).
  void SetNullOutputRate(int rate);
  // For tests, before the devices are first listed: with KORVO_AUDIO=null, list this many
  // null outputs (at least 1), so main and monitor can be told apart without a card.
  void SetNullDeviceCount(int count);
  NullOutput* NullOutputFor(int route);

  // The main route's tap, fed by whichever output serves it.
  OutputTap& MainTap() { return mainTap_; }

 private:
  OutputRouter();
  void ProbeDevices();
  void RebuildOutputs();
  std::unique_ptr<AudioOutput> OpenOutput(int listIndex, unsigned mask);
  void StartLevelLog();
  QString LabelOf(const AudioOutput& out) const;
  void CountClosed(const AudioOutput& out);
  void StartWatch();
  void Watch();
  void ReplaceLost();

  std::mutex mutex_;
  VoiceSlots slots_;
  std::atomic<float> mainGain_{1.0f};
  int masterValue_ = 65535;
  bool nullOnly_ = false;
  bool paReady_ = false;
  bool probed_ = false;
  int nullRate_ = 44100;
  int nullDevices_ = 1;
  QList<XaOutputDevice> devices_;
  std::vector<int> paIndexOf_;  // listed index -> PortAudio device index
  int mainIndex_ = -1;
  int monitorIndex_ = -1;
  // Declared before the outputs, so no render feeds the tap once it is gone, and before
  // its readers here.
  OutputTap mainTap_;
  // KORVO_LEVEL_LOG: where the main route's level is logged (the soak test).
  std::string levelLogPath_;
  std::unique_ptr<LevelRecorder> levelLog_;
  std::vector<std::unique_ptr<AudioOutput>> outputs_;
  uint64_t pastUnderflows_ = 0;  // of outputs closed since
  uint64_t pastRouteUnderruns_[2] = {0, 0};
  int latencyMs_ = kDefaultOutputLatencyMs;
  std::vector<bool> fallback_;  // per output: on the default device since its own was lost
  int lostDevices_ = 0;
  QString lastLost_;
  RealtimeGrant decoderGrant_;
  std::atomic<bool> realDevices_{false};
  // The watch thread.
  std::thread watch_;
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool watchQuit_ = false;
  std::atomic<int> routeRate_[2] = {44100, 44100};
  std::atomic<double> routeLatency_[2] = {0.0, 0.0};
};
