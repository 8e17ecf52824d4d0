/*
 * Draws a fixed row of cells by copying slices of a digit strip picture. SetText and SetNumber
 * keep the new text and ask for a repaint of only the span of cells that changed. paintEvent then
 * copies one strip slice into each cell that meets the area being painted.
 */
#include "deck/ui/DigitDisplay.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

DigitDisplay::DigitDisplay(const QPixmap& strip, int cells, QWidget* parent)
    : QWidget(parent), strip_(strip), cells_(std::clamp(cells, 1, 11)), cellWidth_(strip.width() / 12) {
  setFixedSize(cells_ * cellWidth_ + 4, strip_.height() + 4);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DigitDisplay::SetText(const QString& text) {
  if (text == text_) return;
  // Only the cells that change are drawn again: a running counter changes one or two a
  // frame.
  int first = -1, last = -1;
  for (int i = 0; i < cells_; ++i) {
    if (CellAt(text_, i) == CellAt(text, i)) continue;
    if (first < 0) first = i;
    last = i;
  }
  text_ = text;
  // One rectangle spans the first to the last changed cell, so any unchanged cells between them
  // are redrawn as well: "12:34" to "12:35" repaints only cell 4.
  if (first >= 0) update(2 + first * cellWidth_, 2, (last - first + 1) * cellWidth_, strip_.height());
}

int DigitDisplay::CellAt(const QString& text, int i) { return i < text.size() ? CellFor(text.at(i)) : 10; }

void DigitDisplay::SetNumber(long value) {
  QString digits = QString::number(value);
  // Too many digits keep the rightmost: 123456 in four cells shows "3456"; a minus sign maps to
  // the blank cell.
  if (digits.size() > cells_) digits = digits.right(cells_);
  SetText(digits.rightJustified(cells_, QLatin1Char(' ')));
}

int DigitDisplay::CellFor(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c == u':') return 11;
  return 10;
}

void DigitDisplay::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  // The black fill is needed only where the dirty area reaches the 2-pixel border; inside the
  // cells the strip slices cover every pixel, as the opaque-paint attribute requires.
  if (!QRect(2, 2, cells_ * cellWidth_, strip_.height()).contains(dirty)) p.fillRect(dirty, Qt::black);
  for (int i = 0; i < cells_; ++i) {
    const QRect at(2 + i * cellWidth_, 2, cellWidth_, strip_.height());
    if (at.intersects(dirty)) p.drawPixmap(at.topLeft(), strip_, QRect(CellAt(text_, i) * cellWidth_, 0, cellWidth_, strip_.height()));
  }
}
