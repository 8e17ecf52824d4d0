/*
 * Draws a bordered groove filled from the left in proportion to a value from 0 to 100. setValue
 * invalidates only the strip between the old and the new fill edge, and skips that too when both
 * round to the same pixel.
 */
#include "deck/ui/CrossfadeBar.h"

#include <QPainter>

#include <algorithm>

// paintEvent covers every pixel (border, filled and empty groove), so Qt need not erase the
// background first.
CrossfadeBar::CrossfadeBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

QRect CrossfadeBar::Groove() const { return rect().adjusted(1, 1, -1, -1); }

// Integer division rounds down: a 124 px bar has a 122 px groove, so 50 fills 61 px and 1 fills 1
// px.
int CrossfadeBar::Filled(int value) const { return Groove().width() * value / 100; }

void CrossfadeBar::setValue(int value) {
  value = std::clamp(value, 0, 100);
  if (value == value_) return;
  const int before = Filled(value_), after = Filled(value);
  value_ = value;
  if (before == after) return;
  const QRect groove = Groove();
  update(groove.left() + std::min(before, after), groove.top(), std::abs(after - before), groove.height());
}

void CrossfadeBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect groove = Groove();
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const int filled = Filled(value_);
  p.fillRect(QRect(groove.left(), groove.top(), filled, groove.height()), palette().color(QPalette::Highlight));
  p.fillRect(QRect(groove.left() + filled, groove.top(), groove.width() - filled, groove.height()),
             palette().color(QPalette::Base));
}
