#include "station/StationOnAir.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>

#include "asrun/AsRunLog.h"
#include "audio/DecoderEngine.h"
#include "onair/MprisService.h"
#include "onair/NowPlayingFile.h"
#include "onair/OnAirEvents.h"
#include "onair/PlayLogClips.h"
#include "silence/SilenceMonitor.h"
#include "station/Station.h"
#include "station/StationSilencePorts.h"

namespace {

// The session bus only where there is one: with neither its address nor the user's bus
// socket, libdbus would start a bus of its own for the X display, which outlives us.
bool HasSessionBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

StationOnAir::StationOnAir(Station& station) : settings_(station.Context().settings) {
  AppContext& ctx = station.Context();
  events_ = std::make_unique<OnAirEvents>(station.DeckSet(), ctx.clock, ctx.engine);
  playLog_ = std::make_unique<PlayLogClips>(*events_, ctx.playLog);
  nowPlaying_ = std::make_unique<NowPlayingFile>(*events_, ctx.clock, ctx.startFolder);
  ConsoleCommands& console = station.Commands();
  mpris_ = std::make_unique<MprisService>(*events_, [&console](MprisService::Command command, int deck) {
    console.Run(command == MprisService::Command::Mix ? ConsoleCommand::Mix : ConsoleCommand::PlayPause, deck);
  });
  if (HasSessionBus()) {
    mpris_->Register(QDBusConnection::sessionBus());
  } else {
    qInfo("korvoxa: no session bus, so no MPRIS player for the desktop");
  }
  asRun_ = std::make_unique<AsRunLog>(*events_, station.AdvertSet(), station.Programs(), station.Songs(), ctx.clock,
                                      ctx.playLog, ctx.startFolder);
  // Only an engine that renders can be listened to.
  if (OutputTap* tap = ctx.engine.MainTap()) {
    silencePorts_ = std::make_unique<StationSilencePorts>(station);
    silence_ = std::make_unique<SilenceMonitor>(*events_, *silencePorts_, ctx.playLog, *tap);
  }
  ReadSettings();
}

void StationOnAir::ReadSettings() {
  if (silence_) silence_->SetSettings(SilenceSettings::Read(settings_));
}

StationOnAir::~StationOnAir() {
  // The subscribers hear the last ends while they are all still here.
  events_->EndAll(AirEnd::Cut);
  silence_.reset();
  silencePorts_.reset();
  mpris_.reset();
  nowPlaying_.reset();
  asRun_.reset();
  playLog_.reset();
  events_.reset();
}
