/*
 * Gives every clip table and its buttons one shared setup. SetUpClipTable configures a view,
 * TableHeightForRows sizes a view from that setup's fixed row height, and SmallButton makes the
 * captioned buttons under the lists.
 */
#include "platform/ui/ClipTables.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

void SetUpClipTable(QTableView& view) {
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setShowGrid(false);
  view.setWordWrap(false);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(18);
  view.horizontalHeader()->setHighlightSections(false);
  view.setStyleSheet(QStringLiteral("QTableView { background: white; color: black; }"));
}

int TableHeightForRows(const QTableView& view, int rows) {
  // This depends on SetUpClipTable's fixed 18-pixel rows. For example, five rows under a 20-pixel
  // header with a 1-pixel frame need 20 + 90 + 2 = 112.
  return view.horizontalHeader()->sizeHint().height() + rows * view.verticalHeader()->defaultSectionSize() +
         2 * view.frameWidth();
}

QPushButton* SmallButton(const QString& caption, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setToolTip(tip);
  b->setFixedHeight(22);
  return b;
}
