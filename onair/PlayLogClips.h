// The play log's clip entries: "CLP" (or "ADV") with the clip's full path and "Player 1" or
// "Player 2", written at the moment each clip goes on air.
#pragma once

#include <QObject>

class OnAirEvents;
class PlayLog;
struct OnAirClip;

class PlayLogClips : public QObject {
  Q_OBJECT
 public:
  PlayLogClips(OnAirEvents& events, PlayLog& log, QObject* parent = nullptr);

 private:
  void Write(const OnAirClip& clip);

  PlayLog& log_;
};
