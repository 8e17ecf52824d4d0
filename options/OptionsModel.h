// The "KORVO XA Options" dialog without its widgets: the lists and switches it shows, what
// counts as an unapplied change, and its buttons. The dialog (options/ui) is a view of it.
//
// The lists keep the text they were opened with when nothing in them is chosen (a stored
// style that is no longer in the table, a port that is not there today), so APPLY writes
// that text back instead of an empty value.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "audio/devices.h"
#include "options/OptionsWrites.h"

class Dialogs;
class PortProbe;
class SettingsStore;
class SystemServices;

// One of the dialog's lists: its entries and the chosen one.
struct OptionsList {
  QStringList items;
  int selected = -1;
  QString openedWith;  // what APPLY writes while nothing is chosen
  QString Text() const { return selected >= 0 ? items[selected] : openedWith; }
  void SelectText(const QString& text) {
    selected = int(items.indexOf(text));
    openedWith = text;
  }
};

// The "Stream" group: the Icecast stream of the main output, as stored.
struct StreamOptions {
  bool enabled = false;
  QString host;
  int port = 8000;
  QString mount;
  QString user;
  QString password;
  QString format;  // "MP3" or "OPUS"
  int bitrate = 128;
  QString name;
  QString description;
  QString genre;
  bool isPublic = false;
  bool operator==(const StreamOptions&) const = default;
};

class OptionsModel : public QObject {
  Q_OBJECT
 public:
  // Latency: the sound devices' "Output Latency" in ms.
  enum class List { MainOut, Monitor, Fps, Style, RemotePort, Latency };

  // What the dialog lists that is not in the settings.
  struct Sources {
    QList<XaOutputDevice> devices;  // the engine's output devices
    QStringList styles;             // the main window's style list, in order
    QStringList serialPorts;        // the system's serial ports (SystemSerialPorts)
    int screenWidth = 0;
  };
  struct Hooks {
    // After APPLY wrote the values: re-read them into the station and play on the two
    // chosen devices (list indexes). The stream reads its values again too.
    std::function<void(int mainIndex, int monitorIndex)> applied;
    // The desktop's sound mixer program, or empty when none is installed.
    std::function<QString()> findMixer;
  };

  OptionsModel(SettingsStore& store, Dialogs& dialogs, SystemServices& system, PortProbe& probe, Hooks hooks,
               QObject* parent = nullptr);

  // Fills the lists, shows the stored values, keeps the screen saver off.
  void Open(const Sources& sources);

  const OptionsList& Of(List list) const;
  QString StartUpProgram() const { return startUpProgram_; }
  bool ChangeResolution() const { return changeResolution_; }
  bool AdvertsByFilenames() const { return advertsByFilenames_; }
  bool KeepPlayLog() const { return keepPlayLog_; }
  bool AdvertsOnTime() const { return advertsOnTime_; }
  bool AllowSystemRestart() const { return allowRestart_; }
  const StreamOptions& Stream() const { return stream_; }
  // What the "Stream" group offers.
  static QStringList StreamFormats();
  static QList<int> StreamBitrates();
  // The silence watch: the line in dBFS, the seconds below it, the fallback play list.
  int SilenceLevel() const { return silenceLevel_; }
  int SilenceSeconds() const { return silenceSeconds_; }
  QString SilenceFallbackList() const { return silenceFallback_; }
  // Even loudness: on or off, and the target in LUFS.
  bool LoudnessLeveling() const { return loudnessLeveling_; }
  int LoudnessTarget() const { return loudnessTarget_; }
  bool ApplyEnabled() const { return applyEnabled_; }
  // The device behind "COM1" to "COM4" (n 0 to 3), and the system's serial ports offered
  // for them; any other path may be typed in (a pseudo-terminal, a name of the operator's).
  static constexpr int kComPorts = 4;
  QString ComDevice(int n) const { return n >= 0 && n < kComPorts ? comDevices_[n] : QString(); }
  const QStringList& SerialPorts() const { return serialPorts_; }
  bool ChangeScreenEnabled() const { return changeScreenEnabled_; }

  // The operator's changes; each enables APPLY.
  void Choose(List list, int index);
  void SetStartUpProgram(const QString& path);
  void ClearStartUpProgram();   // "X"
  void BrowseStartUpProgram();  // "..."
  void SetChangeResolution(bool on);
  // The advert-loading pair: ticking (or unticking) either sets the other to the opposite.
  void ClickAdvertsCoded();
  void ClickAdvertsFilenames();
  void SetKeepPlayLog(bool on);
  // "Advert Timing": on, blocks and programs start on their minute.
  void SetAdvertsOnTime(bool on);
  void SetAllowSystemRestart(bool on);
  // Any edit of the "Stream" group.
  void SetStream(const StreamOptions& stream);
  // The device behind a COM name. The "Remote Port" list is probed again, so a port that
  // now opens can be chosen at once; the port chosen there stays chosen.
  void SetComDevice(int n, const QString& device);
  // Brought into the settings table's ranges.
  void SetSilenceLevel(int db);
  void SetSilenceSeconds(int seconds);
  void SetSilenceFallbackList(const QString& path);
  void ClearSilenceFallbackList();   // its "X"
  void BrowseSilenceFallbackList();  // its "..."
  void SetLoudnessLeveling(bool on);
  void SetLoudnessTarget(int lufs);  // brought into the settings table's range

  // APPLY: false (and nothing written) when an output list has no choice.
  bool Apply();
  // The values APPLY writes, in the order it writes them.
  OptionsWrites Writes() const;
  // EXIT: asks about unapplied changes first. The dialog closes afterwards either way.
  void Exit();
  // "?" next to an output list (MainOut or Monitor): the chosen device's report.
  void ShowDeviceReport(List list);
  void StartMixer();        // "Mixer?"
  void StartWorkingMode();  // "Set Working Mode"
  void ChangeScreenNow();   // "Change to 800*600 pixels Now"

 signals:
  void changed();

 private:
  void ReadStored();
  void SelectDevice(List list, const QString& stored);
  void ProbeRemotePorts();
  // A play list chosen in the file dialog; empty when cancelled.
  QString ChoosePlayList();
  void Changed();
  OptionsList& Mutable(List list);

  SettingsStore& store_;
  Dialogs& dialogs_;
  SystemServices& system_;
  PortProbe& probe_;
  Hooks hooks_;
  QList<XaOutputDevice> devices_;
  OptionsList lists_[6];
  QString comDevices_[kComPorts];
  QStringList serialPorts_;
  QString startUpProgram_;
  bool changeResolution_ = false;
  bool advertsByFilenames_ = false;
  bool keepPlayLog_ = false;
  bool advertsOnTime_ = false;
  bool allowRestart_ = false;
  StreamOptions stream_;
  int silenceLevel_ = settings::kSilenceLevel.fallback;
  int silenceSeconds_ = settings::kSilenceSeconds.fallback;
  QString silenceFallback_;
  bool loudnessLeveling_ = settings::kLoudnessLeveling.fallback;
  int loudnessTarget_ = settings::kLoudnessTarget.fallback;
  bool applyEnabled_ = false;
  bool changeScreenEnabled_ = false;
};
