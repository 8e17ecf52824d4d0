/*
 * Shows the list's clip information text read-only, starting with its current text and replacing
 * it whole on each clipInfoTextChanged.
 */
#include "songs/ui/ClipInfoBox.h"

#include "songs/SongsList.h"

ClipInfoBox::ClipInfoBox(SongsList& list, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("ClipInformation"));
  setAccessibleName(QStringLiteral("Clip information"));
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setPlainText(list.ClipInfoText());
  connect(&list, &SongsList::clipInfoTextChanged, this, &QPlainTextEdit::setPlainText);
}
