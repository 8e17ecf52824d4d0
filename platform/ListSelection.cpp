/*
 * Ties a ListSelection to a Qt item model so the chosen row follows inserted, removed and moved
 * rows, and runs lost when that row goes or the model resets. The selection is captured by
 * reference, so it must outlive owner.
 */
#include "platform/ListSelection.h"

#include <QAbstractItemModel>

void FollowRows(ListSelection& selection, QAbstractItemModel& model, QObject* owner, std::function<void()> lost) {
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, owner,
                   [&selection](const QModelIndex&, int first, int last) { selection.RowsInserted(first, last); });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, owner,
                   [&selection, lost](const QModelIndex&, int first, int last) {
                     if (selection.RowsRemoved(first, last)) lost();
                   });
  QObject::connect(&model, &QAbstractItemModel::rowsMoved, owner,
                   [&selection](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                     // A moved block is replayed one row at a time: rows 2-3 moved before 6 move
                     // row 2 to 5 twice, ending at 4 and 5.
                     for (int row = first; row <= last; ++row) {
                       if (before > last)
                         selection.RowMoved(first, before - 1);
                       else
                         selection.RowMoved(row, before + (row - first));
                     }
                   });
  QObject::connect(&model, &QAbstractItemModel::modelReset, owner, [&selection, lost] {
    selection.Clear();
    lost();
  });
}
