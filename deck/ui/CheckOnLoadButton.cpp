#include "deck/ui/CheckOnLoadButton.h"

#include "deck/Decks.h"

CheckOnLoadButton::CheckOnLoadButton(Decks& decks, QWidget* parent)
    : QPushButton(QStringLiteral("Check On Load"), parent) {
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QStringLiteral("Check Clip before load"));
  setChecked(decks.CheckOnLoad());
  // Toggled, not clicked: a key or the accessibility interface presses it too. The button
  // then shows what the decks hold.
  connect(this, &QPushButton::toggled, &decks, [this, &decks](bool down) {
    decks.ClickCheckOnLoad(down);
    ShowDown(decks.CheckOnLoad());
  });
  connect(&decks, &Decks::CheckOnLoadChanged, this, &CheckOnLoadButton::ShowDown);
}

void CheckOnLoadButton::ShowDown(bool down) {
  const QSignalBlocker block(this);
  setChecked(down);
}
