// What the window shows of the station's on-air events: the deck on air names the clip
// that comes next ("Next: title (3:15)"), and the songs list marks the rows whose clips are
// on air. It subscribes to the events; the panels and the list only show what it gives.
#pragma once

#include <QObject>

class DeckPanels;
class OnAirEvents;
class SongsListModel;

class OnAirView : public QObject {
  Q_OBJECT
 public:
  // All three must outlive the view.
  OnAirView(OnAirEvents& events, DeckPanels& panels, SongsListModel& songs, QObject* parent = nullptr);

  // "Next: title (3:15)", the length as h:mm:ss from an hour on, left out while unknown.
  static QString NextLine(const QString& title, double seconds);

 private:
  void ShowNext();

  OnAirEvents& events_;
  DeckPanels& panels_;
  SongsListModel& songs_;
};
