// The clip information box: what the songs list last measured of a clip ("Next: ...",
// layer, bit rate, duration, tags), read-only. Its lines wrap at its width, so nothing of
// them is cut off at the right.
#pragma once

#include <QPlainTextEdit>

class SongsList;

class ClipInfoBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  // The list must outlive the box.
  explicit ClipInfoBox(SongsList& list, QWidget* parent = nullptr);
};
