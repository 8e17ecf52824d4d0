// A label for figures that change every frame (the time left, the fader and master
// levels): it draws each character from a small cache of pictures made once for its font
// and colours, instead of laying out and rendering the text anew on every change. Text,
// alignment, font, palette and accessibility are the label's own.
#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

class FigureLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FigureLabel(const QString& text = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QPixmap& Glyph(QChar c);

  QHash<char16_t, QPixmap> glyphs_;
};
