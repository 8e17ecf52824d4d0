// Output devices of the engine: what the Options and information dialogs list, which device
// "/dev/dsound/1" (main) and "/dev/dsound/2" (monitor) stand for, and the master gain.
// All functions are called on the GUI thread.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

struct XaOutputDevice {
  int index = 0;        // position in this list, the "Output Device ID"
  QString name;
  QString hostApi;
  int maxChannels = 0;
  double defaultRate = 0;
  double defaultLatencyMs = 0;
  bool isNull = false;  // the null output (no sound card, or KORVO_AUDIO=null)
  // What the device lists show: the name and, for a sound card, the sound system it is
  // reached through ("pulse (ALSA)", "system (JACK Audio Connection Kit)").
  QString Label() const { return isNull || hostApi.isEmpty() ? name : name + QStringLiteral(" (") + hostApi + u')'; }
};

// One output in use.
struct XaOutputStatus {
  QString role;           // "main", "monitor" or "main and monitor"
  QString device;         // the device's label
  bool isNull = false;
  bool fallback = false;  // on the default device since the chosen one was lost
  int rate = 0;
  double latencyMs = 0;   // rendering to hearing, as the device last said
  uint64_t deviceUnderruns = 0;  // the device ran dry: its thread came too late
  uint64_t decoderLate = 0;      // a playing clip's decoded audio ran out
  QString scheduling;            // of the output's thread
};

struct XaEngineStatus {
  QList<XaOutputStatus> outputs;
  // Under-runs of each route (main, monitor) since the engine started, of the device and
  // of the decoders together, over every output that served it.
  uint64_t underruns[2] = {0, 0};
  QString decoderScheduling;  // of the players' decode threads
  int latencyMs = 0;          // asked of every device
  // Devices that stopped while playing (unplugged, their server gone) since the start,
  // and what the last one was; the engine moved their routes to the default device.
  int lostDevices = 0;
  QString lastLost;
};

// The usable output devices. With KORVO_AUDIO=null exactly one: the null output. With no
// real device and no KORVO_AUDIO the list is empty (the null output still plays).
QList<XaOutputDevice> xaudio_output_devices();
// Which listed devices main and monitor use; -1 means the default device.
void xaudio_set_output_devices(int mainIndex, int monitorIndex);
// Master value v (1-65535) of the main output: attenuation (65536 - v) / 728 dB.
void xaudio_set_master_volume(int value);
int xaudio_get_master_volume();
// Peak of the main output since the last call, 0.0-1.0.
float xaudio_main_peak();
// Times a sound device ran out of audio (its callback came too late) since the engine
// started, over every output opened; the null output never does.
uint64_t xaudio_output_underflows();
// The outputs in use, their under-runs and their threads' scheduling.
XaEngineStatus xaudio_engine_status();
// The latency asked of every sound device, in ms (kDefaultOutputLatencyMs until set); the
// outputs in use are opened again when it changes.
void xaudio_set_output_latency(int ms);
inline constexpr int kDefaultOutputLatencyMs = 150;
