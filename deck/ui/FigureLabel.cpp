/*
 * Paints a label's text from a per-character pixmap cache that is drawn with the label's own font
 * and colours. paintEvent measures the run from the cached glyphs, aligns it in the contents
 * rectangle, and places the glyphs side by side. Any change of font, palette, enabled state, style
 * or size empties the cache, so the next paint redraws each glyph to match.
 */
#include "deck/ui/FigureLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

FigureLabel::FigureLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

const QPixmap& FigureLabel::Glyph(QChar c) {
  auto it = glyphs_.find(c.unicode());
  if (it != glyphs_.end()) return *it;
  // Drawn on the label's own background, so it is copied, not blended, when shown.
  const QFontMetrics metrics = fontMetrics();
  // Each glyph is as wide as the font's advance for the character and as tall as the contents
  // rectangle, and at least 1 x 1, so the pixmap is never null.
  QPixmap glyph(std::max(1, metrics.horizontalAdvance(c)), std::max(1, contentsRect().height()));
  glyph.fill(palette().color(QPalette::Window));
  QPainter p(&glyph);
  p.setFont(font());
  // The colour depends on the enabled state, which is why EnabledChange clears the cache.
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(glyph.rect(), Qt::AlignHCenter | Qt::AlignVCenter, QString(c));
  return *glyphs_.insert(c.unicode(), glyph);
}

void FigureLabel::paintEvent(QPaintEvent*) {
  const QString shown = text();
  const QRect area = contentsRect();
  int width = 0;
  for (QChar c : shown) width += Glyph(c).width();
  // The total width is summed first so that alignedRect can place the whole run by the label's
  // alignment; the glyphs are then laid left to right from there.
  const QRect line = QStyle::alignedRect(layoutDirection(), alignment(), QSize(width, area.height()), area);
  QPainter p(this);
  int x = line.left();
  for (QChar c : shown) {
    const QPixmap& glyph = Glyph(c);
    p.drawPixmap(x, line.top(), glyph);
    x += glyph.width();
  }
}

void FigureLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
      glyphs_.clear();
      break;
    default:
      break;
  }
}

void FigureLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // Glyph height follows the contents rectangle, so a resize makes every cached glyph the wrong
  // height.
  glyphs_.clear();
}
