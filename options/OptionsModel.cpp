/*
 * Holds the Options dialog's state without its widgets. Open fills the six lists from the given
 * sources and the settings store, then ReadStored selects the stored values in them. Each setter
 * trims or clamps its input, then Changed enables APPLY and emits changed so the view redraws.
 * Apply refuses while either output list has no choice; otherwise it writes every value from
 * Writes to the store, in order, and passes the two device indexes to the applied hook. Exit
 * offers Apply only while a change is unapplied. Open must run before the lists are read, since
 * they start empty.
 */
#include "options/OptionsModel.h"

#include "options/DeviceReport.h"
#include "options/RemotePorts.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SystemServices.h"

#include <algorithm>

namespace {

const QString kWarningTitle = QStringLiteral("Can't update preferances");
// Every free-text value kept or written (paths, stream fields, output device text) is cut to this
// many characters, so a longer value loses its tail without notice.
constexpr int kTextLimit = 255;  // what the old edit boxes and lists held

// The list entry standing for the null output when the engine lists no device: it is
// what plays then.
XaOutputDevice NullDevice() {
  XaOutputDevice d;
  d.name = QStringLiteral("Null output");
  d.hostApi = QStringLiteral("none");
  d.maxChannels = 2;
  d.defaultRate = 44100;
  d.isNull = true;
  return d;
}

}  // namespace

OptionsModel::OptionsModel(SettingsStore& store, Dialogs& dialogs, SystemServices& system, PortProbe& probe,
                           Hooks hooks, QObject* parent)
    : QObject(parent), store_(store), dialogs_(dialogs), system_(system), probe_(probe), hooks_(std::move(hooks)) {}

// Indexes lists_ by the enumerator's value, so the six enumerators of List must stay in step with
// the six entries of lists_.
OptionsList& OptionsModel::Mutable(List list) { return lists_[static_cast<int>(list)]; }
const OptionsList& OptionsModel::Of(List list) const { return lists_[static_cast<int>(list)]; }

// The order matters. Items are filled before ReadStored selects in them, because SelectText looks
// the text up in items. devices_ is set before SelectDevice's name search runs over it. An empty
// device list becomes the single null entry, so both output lists always have one item to choose.
void OptionsModel::Open(const Sources& sources) {
  Mutable(List::Fps).items = {QStringLiteral("25"), QStringLiteral("30")};
  Mutable(List::Style).items = sources.styles;
  startUpProgram_.clear();
  serialPorts_ = sources.serialPorts;
  const QStringList stored = StoredComDevices(store_);
  // QStringList::value gives an empty string for any port the store returned no entry for.
  for (int n = 0; n < kComPorts; ++n) comDevices_[n] = stored.value(n);
  Mutable(List::RemotePort).items = AvailableRemotePorts(stored, probe_);
  devices_ = sources.devices.isEmpty() ? QList<XaOutputDevice>{NullDevice()} : sources.devices;
  QStringList names;
  for (const XaOutputDevice& d : devices_) names << d.Label();
  Mutable(List::MainOut).items = names;
  Mutable(List::Monitor).items = names;
  Mutable(List::Latency).items = {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150"),
                                  QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("500")};
  // ReadStored selects without calling Changed, and applyEnabled_ is cleared after it, so opening
  // the dialog never counts as an unapplied change.
  ReadStored();
  applyEnabled_ = false;
  // Every time the dialog opens, whatever happened in between.
  system_.InhibitScreenSaver(true);
  // The 800*600 button is offered only when the screen is not already 800 wide. ChangeScreenNow
  // turns it off again once the switch succeeds.
  changeScreenEnabled_ = sources.screenWidth != 800;
  emit changed();
}

void OptionsModel::ReadStored() {
  int fps = store_.Read(settings::kFps);
  // For example, a stored 24 selects 25.
  if (fps != 25 && fps != 30) fps = 25;  // what the station plays at then
  Mutable(List::Fps).SelectText(QString::number(fps));
  SelectDevice(List::MainOut, store_.Read(settings::kOutputDevice));
  SelectDevice(List::Monitor, store_.Read(settings::kMonitorDevice));
  // Latency is stored as a number but matched as text. A stored 120 is not among the items, so
  // nothing is selected; Text() then returns "120" from openedWith, and Apply writes it back
  // unchanged.
  Mutable(List::Latency).SelectText(QString::number(store_.Read(settings::kOutputLatency)));
  Mutable(List::Style).SelectText(store_.Read(settings::kDefMixStyle));
  Mutable(List::RemotePort).SelectText(store_.Read(settings::kRemotePort));
  startUpProgram_ = store_.Read(settings::kStartUpProgram);
  changeResolution_ = store_.Read(settings::kChangeResolution);
  // The adverts-loading type and the advert timing are stored as integers: only 1 means on, and
  // any other value means off.
  advertsByFilenames_ = store_.Read(settings::kAdvertsLoadingType) == 1;
  keepPlayLog_ = store_.Read(settings::kKeepPlayLog);
  advertsOnTime_ = store_.Read(settings::kAdvertTiming) == 1;
  allowRestart_ = store_.Read(settings::kAllowSystemRestart);
  using namespace settings;
  stream_.enabled = store_.Read(kStreamEnabled);
  stream_.host = store_.Read(kStreamHost);
  stream_.port = store_.Read(kStreamPort);
  stream_.mount = store_.Read(kStreamMount);
  stream_.user = store_.Read(kStreamUser);
  stream_.password = store_.Read(kStreamPassword);
  // What the stream plays: "OPUS" in any case, anything else MP3.
  stream_.format = store_.Read(kStreamFormat).trimmed().toUpper() == QLatin1String("OPUS") ? QStringLiteral("OPUS")
                                                                                           : QStringLiteral("MP3");
  stream_.bitrate = store_.Read(kStreamBitrate);
  stream_.name = store_.Read(kStreamName);
  stream_.description = store_.Read(kStreamDescription);
  stream_.genre = store_.Read(kStreamGenre);
  stream_.isPublic = store_.Read(kStreamPublic);
  silenceLevel_ = settings::ClampSilenceLevel(store_.Read(settings::kSilenceLevel));
  silenceSeconds_ = settings::ClampSilenceSeconds(store_.Read(settings::kSilenceSeconds));
  silenceFallback_ = store_.Read(settings::kSilenceFallbackList);
  loudnessLeveling_ = store_.Read(settings::kLoudnessLeveling);
  loudnessTarget_ = settings::ClampLoudnessTarget(store_.Read(settings::kLoudnessTarget));
}

QStringList OptionsModel::StreamFormats() { return {QStringLiteral("MP3"), QStringLiteral("OPUS")}; }

// The MPEG-1 layer III rates from 64 kbit/s up: what LAME encodes at 32-48 kHz, and a
// sensible range for Opus as well.
QList<int> OptionsModel::StreamBitrates() { return {64, 80, 96, 112, 128, 160, 192, 224, 256, 320}; }

// Equal options return at once, so resending the same values does not enable APPLY. Only the text
// fields are cut to kTextLimit; port and bitrate are kept as given.
void OptionsModel::SetStream(const StreamOptions& stream) {
  if (stream == stream_) return;
  stream_ = stream;
  stream_.host = stream_.host.left(kTextLimit);
  stream_.mount = stream_.mount.left(kTextLimit);
  stream_.user = stream_.user.left(kTextLimit);
  stream_.password = stream_.password.left(kTextLimit);
  stream_.name = stream_.name.left(kTextLimit);
  stream_.description = stream_.description.left(kTextLimit);
  stream_.genre = stream_.genre.left(kTextLimit);
  Changed();
}

// SelectText first tries the full label. If that fails, a device whose bare name matches is
// chosen, and the last match wins when names repeat. openedWith keeps the stored text either way.
void OptionsModel::SelectDevice(List list, const QString& stored) {
  OptionsList& l = Mutable(list);
  l.SelectText(stored);
  // Stored before the lists named the sound system: the bare device name.
  if (l.selected < 0) {
    for (int i = 0; i < devices_.size(); ++i)
      if (devices_[i].name == stored) l.selected = i;
  }
}

// Every operator change passes through here, while ReadStored bypasses it; that difference is what
// separates loaded values from unapplied edits.
void OptionsModel::Changed() {
  applyEnabled_ = true;
  emit changed();
}

void OptionsModel::Choose(List list, int index) {
  OptionsList& l = Mutable(list);
  // An index of -1 clears the choice, so Text falls back to openedWith. Any other index out of
  // range is ignored and does not enable APPLY.
  if (index < -1 || index >= l.items.size()) return;
  l.selected = index;
  Changed();
}

void OptionsModel::SetStartUpProgram(const QString& path) {
  startUpProgram_ = path.left(kTextLimit);
  Changed();
}

void OptionsModel::ClearStartUpProgram() { SetStartUpProgram(QString()); }

// A cancelled dialog returns empty and keeps the old path; only the "X" button clears it.
void OptionsModel::BrowseStartUpProgram() {
  const QString chosen = ChoosePlayList();
  if (!chosen.isEmpty()) SetStartUpProgram(chosen);
}

QString OptionsModel::ChoosePlayList() {
  const QStringList chosen = dialogs_.OpenFiles(QStringLiteral("Open"), store_.Read(settings::kDefPlayListFolder),
                                                QStringLiteral("KORVO, TEVRO Play Lists (*.prl)"), false);
  // Only the first chosen path is used.
  return chosen.isEmpty() ? QString() : chosen.first();
}

void OptionsModel::SetChangeResolution(bool on) {
  changeResolution_ = on;
  Changed();
}

// Either box toggles and the other shows the opposite: exactly one stays ticked, so a
// click on either one swaps them.
void OptionsModel::ClickAdvertsCoded() {
  advertsByFilenames_ = !advertsByFilenames_;
  Changed();
}

// Both boxes share one flag, so this has the same effect as the coded box.
void OptionsModel::ClickAdvertsFilenames() { ClickAdvertsCoded(); }

void OptionsModel::SetKeepPlayLog(bool on) {
  keepPlayLog_ = on;
  Changed();
}

void OptionsModel::SetAdvertsOnTime(bool on) {
  advertsOnTime_ = on;
  Changed();
}

void OptionsModel::SetAllowSystemRestart(bool on) {
  allowRestart_ = on;
  Changed();
}

// An n out of range is ignored. Blank input reverts to that port's fallback path rather than to an
// empty one. An unchanged path returns before probing, so no port is reopened and APPLY keeps its
// state.
void OptionsModel::SetComDevice(int n, const QString& device) {
  if (n < 0 || n >= kComPorts) return;
  QString path = device.trimmed().left(kTextLimit);
  if (path.isEmpty()) path = QString::fromLatin1(settings::kComDevice[n].fallback);  // the port's own
  if (path == comDevices_[n]) return;
  comDevices_[n] = path;
  // The probe runs before Changed, so the redraw that follows already sees the new port list.
  ProbeRemotePorts();
  Changed();
}

void OptionsModel::ProbeRemotePorts() {
  OptionsList& ports = Mutable(List::RemotePort);
  // Taken before the items are replaced. For example, with COM2 chosen and its device now failing
  // to open, nothing is selected afterwards, but Text still yields "COM2" and Apply writes it.
  const QString chosen = ports.Text();
  ports.items = AvailableRemotePorts(QStringList(std::begin(comDevices_), std::end(comDevices_)), probe_);
  // The port chosen (or stored) stays chosen when it opens now, and is kept as text when not.
  ports.SelectText(chosen);
}

void OptionsModel::SetSilenceLevel(int db) {
  // Clamped, so the stored value may differ from what was typed; the changed signal lets the view
  // show the clamped value.
  silenceLevel_ = settings::ClampSilenceLevel(db);
  Changed();
}

void OptionsModel::SetSilenceSeconds(int seconds) {
  silenceSeconds_ = settings::ClampSilenceSeconds(seconds);
  Changed();
}

void OptionsModel::SetSilenceFallbackList(const QString& path) {
  silenceFallback_ = path.left(kTextLimit);
  Changed();
}

void OptionsModel::ClearSilenceFallbackList() { SetSilenceFallbackList(QString()); }

void OptionsModel::BrowseSilenceFallbackList() {
  const QString chosen = ChoosePlayList();
  if (!chosen.isEmpty()) SetSilenceFallbackList(chosen);
}

void OptionsModel::SetLoudnessLeveling(bool on) {
  loudnessLeveling_ = on;
  Changed();
}

void OptionsModel::SetLoudnessTarget(int lufs) {
  loudnessTarget_ = settings::ClampLoudnessTarget(lufs);
  Changed();
}

// Built fresh from the current state on each call. Fps and latency pass through toInt, which gives
// 0 for text that is not a number. Each output device is written twice, as its label text and as
// its list index (-1 when nothing is chosen).
OptionsWrites OptionsModel::Writes() const {
  using namespace settings;
  const OptionsList& main = Of(List::MainOut);
  const OptionsList& monitor = Of(List::Monitor);
  return {
      {std::pair{kFps, Of(List::Fps).Text().toInt()}},
      {std::pair{kOutputDevice, main.Text().left(kTextLimit)}},
      {std::pair{kOutputDeviceId, main.selected}},
      {std::pair{kMonitorDevice, monitor.Text().left(kTextLimit)}},
      {std::pair{kMonitorDeviceId, monitor.selected}},
      {std::pair{kDefMixStyle, Of(List::Style).Text()}},
      {std::pair{kRemotePort, Of(List::RemotePort).Text()}},
      {std::pair{kStartUpProgram, startUpProgram_}},
      {std::pair{kChangeResolution, changeResolution_}},
      {std::pair{kAdvertsLoadingType, advertsByFilenames_ ? 1 : 0}},
      {std::pair{kKeepPlayLog, keepPlayLog_}},
      {std::pair{kAdvertTiming, advertsOnTime_ ? 1 : 0}},
      {std::pair{kAllowSystemRestart, allowRestart_}},
      {std::pair{kStreamEnabled, stream_.enabled}},
      {std::pair{kStreamHost, stream_.host}},
      {std::pair{kStreamPort, stream_.port}},
      {std::pair{kStreamMount, stream_.mount}},
      {std::pair{kStreamUser, stream_.user}},
      {std::pair{kStreamPassword, stream_.password}},
      {std::pair{kStreamFormat, stream_.format}},
      {std::pair{kStreamBitrate, stream_.bitrate}},
      {std::pair{kStreamName, stream_.name}},
      {std::pair{kStreamDescription, stream_.description}},
      {std::pair{kStreamGenre, stream_.genre}},
      {std::pair{kStreamPublic, stream_.isPublic}},
      {std::pair{kOutputLatency, Of(List::Latency).Text().toInt()}},
      {std::pair{kComDevice[0], comDevices_[0]}},
      {std::pair{kComDevice[1], comDevices_[1]}},
      {std::pair{kComDevice[2], comDevices_[2]}},
      {std::pair{kComDevice[3], comDevices_[3]}},
      {std::pair{kSilenceLevel, silenceLevel_}},
      {std::pair{kSilenceSeconds, silenceSeconds_}},
      {std::pair{kSilenceFallbackList, silenceFallback_}},
      {std::pair{kLoudnessLeveling, loudnessLeveling_}},
      {std::pair{kLoudnessTarget, loudnessTarget_}},
  };
}

bool OptionsModel::Apply() {
  // Both output checks come before any write, so a refusal leaves the store untouched.
  if (Of(List::MainOut).selected < 0) {
    dialogs_.Message(QStringLiteral("Select the output soundcard"), kWarningTitle, Dialogs::Icon::Warning);
    return false;
  }
  if (Of(List::Monitor).selected < 0) {
    dialogs_.Message(QStringLiteral("Select the Monitor soundcard"), kWarningTitle, Dialogs::Icon::Warning);
    return false;
  }
  for (const OptionsWrite& w : Writes()) w.WriteTo(store_);
  // The hook runs only after every value is in the store, so anything it re-reads is already new.
  if (hooks_.applied) hooks_.applied(Of(List::MainOut).selected, Of(List::Monitor).selected);
  // APPLY is disabled before the confirmation box appears, so the view shows it off while the box
  // is up.
  applyEnabled_ = false;
  emit changed();
  dialogs_.Message(QStringLiteral("Options and Preferances saved!"), QStringLiteral("KORVO XA"),
                   Dialogs::Icon::Information);
  return true;
}

void OptionsModel::Exit() {
  // Nothing is asked when no change is pending. If Apply then refuses, its warning is shown and
  // nothing is written.
  if (!applyEnabled_) return;
  if (dialogs_.Message(QStringLiteral("Save changes?"), QStringLiteral("KORVO XA"), Dialogs::Icon::Question,
                       Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) == Dialogs::Answer::Yes) {
    Apply();
  }
}

void OptionsModel::ShowDeviceReport(List list) {
  if (list != List::MainOut && list != List::Monitor) return;
  const int index = Of(list).selected;
  // This check also covers selected being -1, and it keeps devices_ from being indexed past its
  // end.
  if (index < 0 || index >= devices_.size()) return;
  dialogs_.Message(OutputDeviceReport(devices_[index]), QStringLiteral("KORVO XA"), Dialogs::Icon::Information);
}

void OptionsModel::StartMixer() {
  // A hook that is not set counts the same as no mixer installed.
  const QString mixer = hooks_.findMixer ? hooks_.findMixer() : QString();
  // An absolute path starts as it is; a failure to start is not reported.
  if (!mixer.isEmpty()) system_.StartProgram(mixer);
}

void OptionsModel::StartWorkingMode() { system_.StartProgram(QStringLiteral("KorvoMd")); }

void OptionsModel::ChangeScreenNow() {
  // Only a result of 0 disables the button; any other result leaves it offered, so it can be tried
  // again.
  if (system_.ChangeDisplayMode(800, 600) == 0) {
    changeScreenEnabled_ = false;
    emit changed();
  }
}
