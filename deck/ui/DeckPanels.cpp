/*
 * Builds both deck panels and the centre panel on one digit strip and the shared frame clock, adds
 * the "Check On Load" button, and re-emits the panels' "Open" and "M I X" clicks as its own
 * signals.
 */
#include "deck/ui/DeckPanels.h"

#include "deck/Decks.h"
#include "deck/ui/CentrePanel.h"
#include "deck/ui/CheckOnLoadButton.h"
#include "deck/ui/DeckPanel.h"
#include "deck/ui/DigitStrip.h"

DeckPanels::DeckPanels(Decks& decks, QWidget* parent) {
  const QPixmap strip = MakeDigitStrip(16, 24);
  for (int i = 0; i < 2; ++i) {
    // Panels are numbered 1 and 2 while the array holds them at 0 and 1; Deck() maps back by
    // subtracting one and gives null for any other number.
    decks_[i] = new DeckPanel(i + 1, decks, strip, frames_, parent);
    connect(decks_[i], &DeckPanel::OpenClicked, this, &DeckPanels::OpenRequested);
  }
  centre_ = new CentrePanel(decks, frames_, parent);
  connect(centre_, &CentrePanel::MixClicked, this, &DeckPanels::MixClicked);
  checkOnLoad_ = new CheckOnLoadButton(decks, parent);
}

DeckPanels::~DeckPanels() {
  delete checkOnLoad_.data();
  delete centre_.data();
  // A QPointer reads null once the window has deleted its panel, and deleting null does nothing.
  for (const QPointer<DeckPanel>& panel : decks_) delete panel.data();
}

DeckPanel* DeckPanels::Deck(int deck) const { return deck == 1 || deck == 2 ? decks_[deck - 1].data() : nullptr; }
