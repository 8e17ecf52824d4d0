/*
 * Chooses, opens and keeps the outputs the players sound on. Devices are probed once, on first
 * need: null outputs under KORVO_AUDIO=null, otherwise the PortAudio devices with at least two
 * output channels. RebuildOutputs then opens one output for both routes when main and monitor
 * resolve to the same device, or one output per route. Each output falls back from its chosen
 * device to the default device, and then to a null output. Most public methods take mutex_, and
 * the watch thread takes it every period to replace lost devices. Counts from closed outputs are
 * folded into running totals, so the status survives rebuilds.
 */
#include "audio/OutputRouter.h"

#include "audio/NullOutput.h"
#include "audio/PaOutput.h"

#include <pa_jack.h>

#include <QByteArray>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

// PortAudio's ALSA/JACK probing prints pages of harmless noise on machines without sound.
PaError QuietPaInitialize() {
  // Flushed first so that anything already pending still reaches the real stderr before fd 2 is
  // pointed at /dev/null.
  fflush(stderr);
  const int saved = dup(2);
  const int devNull = open("/dev/null", O_WRONLY);
  // If dup or open fails, stderr is left alone and PortAudio's noise simply shows; initialization
  // runs either way.
  if (saved >= 0 && devNull >= 0) dup2(devNull, 2);
  const PaError result = Pa_Initialize();
  if (saved >= 0) {
    // The original fd 2 is restored whatever Pa_Initialize returned.
    dup2(saved, 2);
    close(saved);
  }
  if (devNull >= 0) close(devNull);
  return result;
}

}  // namespace

OutputRouter& OutputRouter::Instance() {
  // A function-local static is built on the first call. At exit its destructor joins the watch
  // thread and terminates PortAudio.
  static OutputRouter router;
  return router;
}

OutputRouter::OutputRouter() {
  // Read only here, so changing KORVO_AUDIO after the first use has no effect.
  nullOnly_ = qgetenv("KORVO_AUDIO") == "null";
  levelLogPath_ = qgetenv("KORVO_LEVEL_LOG").toStdString();
}

OutputRouter::~OutputRouter() {
  {
    std::lock_guard<std::mutex> lock(watchMutex_);
    // The flag is set under watchMutex_ so that Watch, which checks it while holding that mutex,
    // cannot miss it between its check and its wait.
    watchQuit_ = true;
  }
  watchWake_.notify_all();
  // The thread is joined before the outputs are cleared, since Watch reads and replaces outputs_.
  if (watch_.joinable()) watch_.join();
  outputs_.clear();
  // Terminated only if initialization succeeded, and only after every output has gone.
  if (paReady_) Pa_Terminate();
}

void OutputRouter::ProbeDevices() {
  // Probing happens at most once, so devices added later never appear in the list.
  // SetNullDeviceCount is also refused from then on.
  if (probed_) return;
  probed_ = true;
  if (nullOnly_) {
    for (int i = 0; i < nullDevices_; ++i) {
      XaOutputDevice d;
      d.index = i;
      // With nullDevices_ 3 the names are "Null output", "Null output 2" and "Null output 3".
      d.name = i == 0 ? QStringLiteral("Null output") : QStringLiteral("Null output %1").arg(i + 1);
      d.hostApi = QStringLiteral("none");
      d.maxChannels = 2;
      d.defaultRate = nullRate_;
      d.defaultLatencyMs = 10;
      d.isNull = true;
      devices_.append(d);
    }
    return;
  }
  // JACK patchbays then show the station by name instead of "PortAudio".
  PaJack_SetClientName("korvoxa");
  // On failure devices_ and paIndexOf_ stay empty, so OpenOutput goes straight to the null output
  // and RebuildOutputs treats the routes as shared.
  paReady_ = QuietPaInitialize() == paNoError;
  if (!paReady_) return;
  const int count = Pa_GetDeviceCount();
  for (int i = 0; i < count; ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    // List indices count only the kept devices. If PortAudio devices 0 (input only), 1 and 2 are
    // seen, they become entries 0 and 1, with paIndexOf_ {1, 2}.
    if (!info || info->maxOutputChannels < 2) continue;
    XaOutputDevice d;
    d.index = int(devices_.size());
    d.name = QString::fromUtf8(info->name);
    const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
    d.hostApi = api ? QString::fromUtf8(api->name) : QString();
    d.maxChannels = info->maxOutputChannels;
    d.defaultRate = info->defaultSampleRate;
    // PortAudio gives this latency in seconds.
    d.defaultLatencyMs = info->defaultLowOutputLatency * 1000.0;
    devices_.append(d);
    paIndexOf_.push_back(i);
  }
}

QList<XaOutputDevice> OutputRouter::Devices() {
  std::lock_guard<std::mutex> lock(mutex_);
  ProbeDevices();
  return devices_;
}

std::unique_ptr<AudioOutput> OutputRouter::OpenOutput(int listIndex, unsigned mask) {
  std::unique_ptr<AudioOutput> out;
  // If PortAudio is not ready or no device is listed, the null output is used.
  if (paReady_ && !paIndexOf_.empty()) {
    const bool listed = listIndex >= 0 && listIndex < int(paIndexOf_.size());
    int fallback = Pa_GetDefaultOutputDevice();
    // If there is no default device, the first listed device is the fallback.
    if (fallback == paNoDevice) fallback = paIndexOf_.front();
    // A chosen device that will not open (busy, unplugged since the list was made) gives
    // way to the default device before the null output: sound rather than silence.
    for (const int pa : {listed ? paIndexOf_[size_t(listIndex)] : fallback, fallback}) {
      out = std::make_unique<PaOutput>(slots_, mainGain_, pa, latencyMs_ / 1000.0);
      out->SetRouteMask(mask);
      out->PublishLatencyTo(routeLatency_);
      out->FeedMainTo(&mainTap_);
      // An output that will not start is dropped and the next candidate is tried. An index out of
      // range, such as ReplaceLost's -1, tries the fallback twice.
      if (out->Start()) break;
      out.reset();
    }
    if (out) {
      // This flag is never cleared, so it stays true even if later rebuilds end on the null
      // output.
      realDevices_.store(true, std::memory_order_relaxed);
      StartWatch();
    }
  }
  if (!out) {  // no device, or none would open: keep time with the null output
    auto null = std::make_unique<NullOutput>(slots_, mainGain_, nullRate_);
    null->SetRouteMask(mask);
    null->FeedMainTo(&mainTap_);
    // The null output is the last resort, so its Start result is not looked at.
    null->Start();
    out = std::move(null);
  }
  // Bit 0 is main and bit 1 is monitor. A shared output (mask 3) sets both entries, which
  // RouteRate and RouteLatency read without the lock.
  for (int route = 0; route < 2; ++route) {
    if (!(mask & (1u << route))) continue;
    routeRate_[route].store(out->Rate());
    routeLatency_[route].store(out->LatencySeconds());
  }
  return out;
}

void OutputRouter::StartLevelLog() {
  // Nothing is done without KORVO_LEVEL_LOG or once a recorder exists. A failed open clears the
  // path, so later rebuilds do not try again.
  if (levelLogPath_.empty() || levelLog_) return;
  // One reader for the life of the engine: the log keeps one time line while the outputs
  // are rebuilt, and a new rate starts a new session in it. Twelve seconds at 44.1 kHz,
  // for a writer that drains twice a second.
  auto recorder = std::make_unique<LevelRecorder>(levelLogPath_, mainTap_.Open(1 << 19));
  if (!recorder->Open()) {
    qWarning("audio: cannot write the level log %s", levelLogPath_.c_str());
    levelLogPath_.clear();
    return;
  }
  recorder->StartWriter();
  levelLog_ = std::move(recorder);
}

void OutputRouter::CountClosed(const AudioOutput& out) {
  // A shared output (mask 3) counts toward main's index 0. Decoder-late renders count as route
  // underruns but not as device underflows.
  pastUnderflows_ += out.Underflows();
  pastRouteUnderruns_[(out.RouteMask() & 1u) ? 0 : 1] += out.Underflows() + out.DecoderLate();
}

void OutputRouter::RebuildOutputs() {
  ProbeDevices();
  StartLevelLog();
  // Counts are taken before clearing, because they go away with the outputs.
  for (auto& out : outputs_) CountClosed(*out);
  outputs_.clear();  // stops them: no render runs past this point
  // A rebuild puts every route back on its chosen device, so no output is marked as a fallback.
  fallback_.clear();
  // Which device an index stands for; an unlisted index is the default device.
  auto resolve = [this](int index) {
    // In null-only mode an index out of range means null device 0. Otherwise an unlisted index
    // resolves to -1, so two unlisted indices count as the same device.
    if (nullOnly_) return (index >= 0 && index < nullDevices_) ? index : 0;
    return (index >= 0 && index < int(paIndexOf_.size())) ? paIndexOf_[size_t(index)] : -1;
  };
  // Example: mainIndex_ -1 and monitorIndex_ 5 with three listed devices both resolve to -1, so
  // one output with mask 3 serves both routes.
  const bool shared = (!nullOnly_ && paIndexOf_.empty()) || resolve(mainIndex_) == resolve(monitorIndex_);
  if (shared) {
    outputs_.push_back(OpenOutput(mainIndex_, 3u));
  } else {
    outputs_.push_back(OpenOutput(mainIndex_, 1u));
    outputs_.push_back(OpenOutput(monitorIndex_, 2u));
  }
  fallback_.assign(outputs_.size(), false);
}

bool OutputRouter::AddVoice(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first voice to arrive opens the outputs.
  if (outputs_.empty()) RebuildOutputs();
  return slots_.Add(voice);
}

namespace {

// Voices a stuck render may still hold. Kept for the life of the process and reachable
// from here, so they are neither freed under the render nor reported as leaks.
std::vector<Voice*>& ParkedList() {
  // Allocated and never deleted, so the list outlives every static destructor, the router's
  // included.
  static auto* parked = new std::vector<Voice*>;
  return *parked;
}

}  // namespace

void OutputRouter::RemoveVoice(std::unique_ptr<Voice> voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The voice leaves the slots first so that no new render picks it up; the waits then cover only
  // renders already running.
  slots_.Remove(voice.get());
  // A render lasts a few ms; one still running after this long is stuck in its device.
  constexpr auto kRenderLimit = std::chrono::seconds(2);
  bool done = true;
  // The call comes before && so that every output is waited on even after one has failed. With two
  // outputs, this can take up to 4 s.
  for (auto& out : outputs_) done = out->WaitForRendersInFlight(kRenderLimit) && done;
  if (!done) {
    qWarning("audio: an output render did not finish; the player's voice is kept alive");
    // Released rather than freed. When every render finishes, the unique_ptr frees the voice on
    // return.
    ParkedList().push_back(voice.release());
  }
}

int OutputRouter::ParkedVoices() {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(ParkedList().size());
}

// Any route other than kRouteMonitor reads main's entry.
int OutputRouter::RouteRate(int route) const { return routeRate_[route == kRouteMonitor ? 1 : 0].load(); }
double OutputRouter::RouteLatency(int route) const { return routeLatency_[route == kRouteMonitor ? 1 : 0].load(); }

void OutputRouter::SetOutputDevices(int mainIndex, int monitorIndex) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Unchanged indices skip the rebuild only when outputs are already open.
  if (mainIndex == mainIndex_ && monitorIndex == monitorIndex_ && !outputs_.empty()) return;
  mainIndex_ = mainIndex;
  monitorIndex_ = monitorIndex;
  RebuildOutputs();
}

void OutputRouter::SetMasterVolume(int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clamped to 1..65535 before conversion. The gain is stored atomically for the renders to read.
  masterValue_ = qBound(1, value, 65535);
  mainGain_.store(MasterToGain(masterValue_));
}

float OutputRouter::TakeMainPeak() {
  std::lock_guard<std::mutex> lock(mutex_);
  float peak = 0.0f;
  // Only outputs carrying the main route count; the highest of their peaks is returned.
  for (auto& out : outputs_)
    if (out->RouteMask() & 1u) peak = std::max(peak, out->TakePeak());
  return peak;
}

uint64_t OutputRouter::OutputUnderflows() {
  std::lock_guard<std::mutex> lock(mutex_);
  uint64_t total = pastUnderflows_;
  // The total of closed outputs plus the live ones.
  for (auto& out : outputs_) total += out->Underflows();
  return total;
}

QString OutputRouter::LabelOf(const AudioOutput& out) const {
  // A PortAudio output takes its listed entry's label. A device missing from the list falls back
  // to PortAudio's name, or "?" when PortAudio has none.
  if (const auto* pa = dynamic_cast<const PaOutput*>(&out)) {
    for (size_t i = 0; i < paIndexOf_.size(); ++i)
      if (paIndexOf_[i] == pa->Device()) return devices_[int(i)].Label();
    const PaDeviceInfo* info = Pa_GetDeviceInfo(pa->Device());
    return info ? QString::fromUtf8(info->name) : QStringLiteral("?");
  }
  return QStringLiteral("Null output");
}

XaEngineStatus OutputRouter::Status() {
  std::lock_guard<std::mutex> lock(mutex_);
  XaEngineStatus status;
  // Starts from the closed outputs' counts, and the live outputs are added below using
  // CountClosed's route attribution.
  status.underruns[0] = pastRouteUnderruns_[0];
  status.underruns[1] = pastRouteUnderruns_[1];
  for (size_t i = 0; i < outputs_.size(); ++i) {
    const AudioOutput& out = *outputs_[i];
    XaOutputStatus o;
    const unsigned mask = out.RouteMask();
    o.role = mask == 3u ? QStringLiteral("main and monitor") : mask == 1u ? QStringLiteral("main")
                                                                          : QStringLiteral("monitor");
    o.device = LabelOf(out);
    const auto* pa = dynamic_cast<const PaOutput*>(&out);
    o.isNull = !pa;
    // The bound keeps the read inside fallback_ should it ever be shorter than outputs_.
    o.fallback = i < fallback_.size() && fallback_[i];
    o.rate = out.Rate();
    o.latencyMs = out.LatencySeconds() * 1000.0;
    o.deviceUnderruns = out.Underflows();
    o.decoderLate = out.DecoderLate();
    o.scheduling = pa ? QString::fromStdString(DescribeGrant(pa->Scheduling())) : QStringLiteral("normal (no sound device)");
    status.underruns[(mask & 1u) ? 0 : 1] += o.deviceUnderruns + o.decoderLate;
    status.outputs.append(o);
  }
  status.decoderScheduling = QString::fromStdString(DescribeGrant(decoderGrant_));
  status.latencyMs = latencyMs_;
  status.lostDevices = lostDevices_;
  status.lastLost = lastLost_;
  return status;
}

void OutputRouter::SetOutputLatency(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only PortAudio outputs take the latency. With no outputs yet, the value waits for the first
  // rebuild, and null-only mode never rebuilds for it.
  ms = std::clamp(ms, 10, 2000);
  if (ms == latencyMs_) return;
  latencyMs_ = ms;
  if (!outputs_.empty() && !nullOnly_) RebuildOutputs();
}

void OutputRouter::SetDecoderScheduling(const RealtimeGrant& grant) {
  std::lock_guard<std::mutex> lock(mutex_);
  decoderGrant_ = grant;
}

void OutputRouter::StartWatch() {
  // Only one watch thread is started, on the first device that opens. It then runs until the
  // router is destroyed.
  if (watch_.joinable()) return;
  watch_ = std::thread([this] { Watch(); });
}

void OutputRouter::Watch() {
  // A lost device is replaced within this period (plus the time to open the default one).
  constexpr auto kPeriod = std::chrono::milliseconds(100);
  // Holds the threads already asked, so each callback thread is asked at most once, even if the
  // grant was refused.
  std::vector<pid_t> promoted;
  std::unique_lock<std::mutex> wait(watchMutex_);
  while (!watchQuit_) {
    // Wakes after each period or when the destructor notifies; the wait releases watchMutex_
    // meanwhile.
    watchWake_.wait_for(wait, kPeriod);
    if (watchQuit_) break;
    std::vector<pid_t> ask;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ReplaceLost();
      for (auto& out : outputs_) {
        const auto* pa = dynamic_cast<const PaOutput*>(out.get());
        const pid_t tid = pa ? pa->CallbackThread() : 0;
        // A tid of 0 means the output has no callback thread yet, so it is asked on a later pass.
        if (tid != 0 && std::find(promoted.begin(), promoted.end(), tid) == promoted.end()) ask.push_back(tid);
      }
    }
    // Outside the lock: asking rtkit is a D-Bus round trip, and the GUI thread reads the
    // peaks under the lock every frame.
    for (const pid_t tid : ask) {
      promoted.push_back(tid);
      // Made without mutex_ but still holding watchMutex_, so the destructor waits for the round
      // trip to end.
      const RealtimeGrant grant = MakeThreadRealtime(tid, kOutputPriority);
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& out : outputs_)
        if (auto* pa = dynamic_cast<PaOutput*>(out.get()); pa && pa->CallbackThread() == tid) pa->SetScheduling(grant);
    }
  }
}

void OutputRouter::ReplaceLost() {
  for (size_t i = 0; i < outputs_.size(); ++i) {
    const auto* pa = dynamic_cast<const PaOutput*>(outputs_[i].get());
    // Only PortAudio outputs can be lost; null outputs are passed over.
    if (!pa || !pa->Lost()) continue;
    const unsigned mask = pa->RouteMask();
    // The label is taken before the output is destroyed.
    const QString lost = LabelOf(*pa);
    CountClosed(*outputs_[i]);
    outputs_[i].reset();  // no render of it runs any more
    // -1 goes straight to the default device, then to a null output.
    outputs_[i] = OpenOutput(-1, mask);
    fallback_.resize(outputs_.size(), false);
    fallback_[i] = true;
    ++lostDevices_;
    const QString role = mask == 3u ? QStringLiteral("main and monitor") : mask == 1u ? QStringLiteral("main")
                                                                                      : QStringLiteral("monitor");
    // The message names the route, the stopped device and the replacement, which may be "Null
    // output".
    lastLost_ = QStringLiteral("%1 output: %2 stopped; playing on %3").arg(role, lost, LabelOf(*outputs_[i]));
    qWarning("audio: %s", qPrintable(lastLost_));
  }
}

void OutputRouter::SetNullOutputRate(int rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  nullRate_ = rate;
  // Rebuilds even when devices are in use, although only null outputs use this rate.
  if (!outputs_.empty()) RebuildOutputs();
}

void OutputRouter::SetNullDeviceCount(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (probed_) return;  // the list the dialogs showed stays what it was
  // A count below 1 still lists one null output.
  nullDevices_ = std::max(1, count);
}

NullOutput* OutputRouter::NullOutputFor(int route) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (outputs_.empty()) RebuildOutputs();
  for (auto& out : outputs_)
    if (out->RouteMask() & (1u << route)) return dynamic_cast<NullOutput*>(out.get());
  return nullptr;
}

// devices.h
QList<XaOutputDevice> xaudio_output_devices() { return OutputRouter::Instance().Devices(); }
// Each C-style call forwards to the singleton, which is created on first use.
void xaudio_set_output_devices(int mainIndex, int monitorIndex) {
  OutputRouter::Instance().SetOutputDevices(mainIndex, monitorIndex);
}
void xaudio_set_master_volume(int value) { OutputRouter::Instance().SetMasterVolume(value); }
// Read without the lock, unlike the setter.
int xaudio_get_master_volume() { return OutputRouter::Instance().MasterVolume(); }
float xaudio_main_peak() { return OutputRouter::Instance().TakeMainPeak(); }
uint64_t xaudio_output_underflows() { return OutputRouter::Instance().OutputUnderflows(); }
XaEngineStatus xaudio_engine_status() { return OutputRouter::Instance().Status(); }
void xaudio_set_output_latency(int ms) { OutputRouter::Instance().SetOutputLatency(ms); }

// OutputTap.h
OutputTap& xaudio_main_tap() { return OutputRouter::Instance().MainTap(); }
