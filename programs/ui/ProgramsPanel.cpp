/*
 * Builds the programs panel as a table view over the scheduler's programs list, with the
 * play-list, date and shuffle columns hidden. Each change of current row is passed to the
 * scheduler. The context menu's actions are created in MenuEntry order and left unconnected here.
 */
#include "programs/ui/ProgramsPanel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/ClipTables.h"
#include "programs/ProgramScheduler.h"

ProgramsPanel::ProgramsPanel(ProgramScheduler& programs, QWidget* parent) : QWidget(parent), programs_(programs) {
  view_ = new QTableView(this);
  view_->setModel(&programs.List());
  SetUpClipTable(*view_);
  for (int c : {ProgramsListModel::kPlayListColumn, ProgramsListModel::kDateColumn, ProgramsListModel::kShuffleColumn})
    view_->setColumnHidden(c, true);
  view_->setColumnWidth(ProgramsListModel::kTimeColumn, 50);
  view_->setColumnWidth(ProgramsListModel::kNameColumn, 148);
  view_->setToolTip(QStringLiteral("Musical Program Material"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(view_);

  // The view creates its selection model in setModel, so this connect must come after it; a
  // cleared current row reaches the scheduler as -1.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { programs_.NoteSelected(current.isValid() ? current.row() : -1); });

  // Indexed by MenuEntry, so this order must match the enum for Action(entry) to return the right
  // entry.
  static const char* const kTexts[kMenuEntryCount] = {"Load Program Now", "Re-Load Programs", "Clear Programs",
                                                      "Disable Programs"};
  menu_ = new QMenu(this);
  for (int i = 0; i < kMenuEntryCount; ++i) actions_[i] = menu_->addAction(QString::fromLatin1(kTexts[i]));
  // The window that holds the panel routes the entries and shows the menu.
}

int ProgramsPanel::HeightForRows(int rows) const { return TableHeightForRows(*view_, rows); }
