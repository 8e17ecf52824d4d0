/*
 * Keeps the decks' "next clip" line and the songs list's on-air marks in step with the on-air
 * events. Each on-air or off-air event marks or unmarks the clip's row by deck and path, then
 * redraws the next line. A change of the next clip redraws only that line. The constructor draws
 * the line once, without waiting for an event.
 */
#include "app/OnAirView.h"

#include <cmath>

#include "deck/ui/DeckPanel.h"
#include "deck/ui/DeckPanels.h"
#include "onair/OnAirEvents.h"
#include "songs/SongsListModel.h"

OnAirView::OnAirView(OnAirEvents& events, DeckPanels& panels, SongsListModel& songs, QObject* parent)
    : QObject(parent), events_(events), panels_(panels), songs_(songs) {
  connect(&events_, &OnAirEvents::clipOnAir, this, [this](const OnAirClip& clip) {
    songs_.SetDeckOnAir(clip.deck, true, clip.path);
    ShowNext();
  });
  connect(&events_, &OnAirEvents::clipOffAir, this, [this](const OffAirClip& off) {
    songs_.SetDeckOnAir(off.clip.deck, false, off.clip.path);
    ShowNext();
  });
  connect(&events_, &OnAirEvents::nextClipChanged, this, &OnAirView::ShowNext);
  ShowNext();
}

QString OnAirView::NextLine(const QString& title, double seconds) {
  // The seconds are rounded first: 195.4 gives 195, shown "3:15"; 3725 gives "1:02:05"; 59.6 gives
  // 60, shown "1:00". Zero or less is taken as unknown and leaves the length out.
  const int s = static_cast<int>(std::lround(seconds));
  if (s <= 0) return QStringLiteral("Next: ") + title;
  const QString length =
      s >= 3600 ? QStringLiteral("%1:%2:%3")
                      .arg(s / 3600)
                      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(s % 60, 2, 10, QLatin1Char('0'))
                : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("Next: %1 (%2)").arg(title, length);
}

void OnAirView::ShowNext() {
  // On the deck the eye is on: the one on air (the later one while two are); nothing
  // while nothing is on air or nothing waits.
  const std::optional<OnAirClip> current = events_.Current();
  const NextClip next = events_.Next();
  const QString line = next.IsEmpty() ? QString() : NextLine(next.title, next.duration);
  for (int deck = 1; deck <= 2; ++deck) {
    // Only decks 1 and 2 are visited. The deck not on air gets an empty string, which clears any
    // line it showed before, and a deck with no panel is skipped.
    if (DeckPanel* panel = panels_.Deck(deck)) panel->ShowNextClip(current && current->deck == deck ? line : QString());
  }
}
