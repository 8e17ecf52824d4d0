// One of the centre's two crossfade bars: how far a deck's fader has come during a mix,
// 0 to 100, drawn flat. Unlike a progress bar it never paints the moment its value
// changes: it is drawn with the rest of the frame, and only when its filled part grows or
// shrinks by a pixel.
#pragma once

#include <QWidget>

class CrossfadeBar : public QWidget {
  Q_OBJECT
 public:
  explicit CrossfadeBar(QWidget* parent = nullptr);

  int value() const { return value_; }
  // Clamped to 0-100.
  void setValue(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Groove() const;
  int Filled(int value) const;

  int value_ = 0;
};
