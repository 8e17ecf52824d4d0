// The station on the desktop's session bus as an MPRIS media player
// ("org.mpris.MediaPlayer2.korvoxa"), so desktop widgets and playerctl show the clip on air
// and can drive the station: Next is a mix to the next clip, Play and Pause the PLAY button
// of the deck on air (or of the deck the operator paused).
//
// Playback status: Playing while a clip is on air; Paused while none is and the clip the
// operator paused waits in its deck; Stopped otherwise. Metadata follow the latest clip on
// air. Every change is announced with PropertiesChanged.
//
// Without a session bus, or with the name taken (another station copy), there is no MPRIS:
// said once on the program's output, nothing else changes. GUI thread only.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class OnAirEvents;

class MprisService : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.korvoxa";
  static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

  enum class Command { Mix, PlayButton };
  // Runs one of the console's commands; deck 1 or 2 for the PLAY button.
  using Runner = std::function<void(Command command, int deck)>;

  MprisService(OnAirEvents& events, Runner run, QObject* parent = nullptr);
  ~MprisService() override;

  // Offers the player on the bus; false (said once) when it cannot.
  bool Register(QDBusConnection bus);
  bool Registered() const { return registered_; }

  // What the bus sees.
  QString PlaybackStatus() const;
  QVariantMap Metadata() const;

  // The player's methods, as the bus calls them.
  void Next();
  void Play();
  void Pause();
  void PlayPause();

 private:
  void Announce();

  OnAirEvents& events_;
  Runner run_;
  QDBusConnection bus_;
  QTimer announce_;
  bool registered_ = false;
  QString lastStatus_;
  QVariantMap lastMetadata_;
};
