/*
 * Builds the Proof of Play dialog as a view over a ProofOfPlay model: rows for the folder, the
 * date range with filter and adverts-only box, and the EPL with its day, then the airings table
 * beside a per-day count table, and a status line with export. Each control forwards its change
 * straight to the model, which answers with changed. Show then copies the model's state back into
 * the controls with their signals blocked, so the copy does not feed back. The airings table sees
 * the model through CheckColours.
 */
#include "tools/logos/ui/ProofOfPlayWindow.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <utility>

#include "tools/logos/ProofOfPlay.h"

namespace {

// The rows that need a look, in colour: the model says which, the view decides how.
class CheckColours : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Changes only background, foreground and font, and only for rows whose kCheckRole is not None;
  // every other role and every unchecked row passes through. Reading the check from the same index
  // works for any column because the model returns it for all.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)
      return QIdentityProxyModel::data(index, role);
    const auto check = ProofOfPlay::Check(QIdentityProxyModel::data(index, ProofOfPlay::kCheckRole).toInt());
    if (check == ProofOfPlay::Check::None) return QIdentityProxyModel::data(index, role);
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    // Checked rows get white bold text and a background by check, with NotInPlayList taking the
    // default case.
    if (role == Qt::ForegroundRole) return QColor(Qt::white);
    switch (check) {
      case ProofOfPlay::Check::NotAired: return QColor(0x9a, 0x1f, 0x1f);
      case ProofOfPlay::Check::CutShort: return QColor(0x8a, 0x5a, 0x00);
      default: return QColor(0x2f, 0x4f, 0x7f);
    }
  }
};

// Shows dates in the same yyyy-MM-dd form as the table and offers a calendar pop-up.
QDateEdit* DateBox(const QDate& date, QWidget* parent) {
  auto* box = new QDateEdit(date, parent);
  box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  box->setCalendarPopup(true);
  return box;
}

}  // namespace

ProofOfPlayWindow::ProofOfPlayWindow(ProofOfPlay& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Proof of Play"));

  folder_ = new QLineEdit(this);
  folder_->setReadOnly(true);
  folder_->setToolTip(QStringLiteral("The station folder whose as-run logs are read"));
  auto* chooseFolder = new QPushButton(QStringLiteral("Folder..."), this);
  from_ = DateBox(model_.From(), this);
  to_ = DateBox(model_.To(), this);
  filter_ = new QLineEdit(this);
  filter_->setPlaceholderText(QStringLiteral("Spot code or name"));
  filter_->setClearButtonEnabled(true);
  advertsOnly_ = new QCheckBox(QStringLiteral("Adverts only"), this);
  auto* reload = new QPushButton(QStringLiteral("Reload"), this);
  reload->setToolTip(QStringLiteral("Read the as-run logs again"));

  epl_ = new QLineEdit(this);
  epl_->setReadOnly(true);
  epl_->setPlaceholderText(QStringLiteral("No advert play list chosen"));
  eplDay_ = DateBox(model_.EplDay(), this);
  eplDay_->setToolTip(QStringLiteral("The day the advert play list was for"));
  auto* loadEpl = new QPushButton(QStringLiteral("Load EPL..."), this);
  loadEpl->setToolTip(QStringLiteral("Check the airings against an advert play list"));
  auto* clearEpl = new QPushButton(QStringLiteral("Clear"), this);

  table_ = new QTableView(this);
  // The proxy belongs to the dialog; the model is only referenced and must outlive it.
  auto* colours = new CheckColours(this);
  colours->setSourceModel(&model_);
  table_->setModel(colours);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(20);
  // One width per Column value in enum order; the last column also stretches to fill.
  const int widths[ProofOfPlay::kColumnCount] = {80, 64, 76, 50, 66, 70, 160, 190, 100};
  for (int c = 0; c < ProofOfPlay::kColumnCount; ++c) table_->setColumnWidth(c, widths[c]);
  table_->horizontalHeader()->setStretchLastSection(true);

  days_ = new QTableWidget(0, 4, this);
  days_->setHorizontalHeaderLabels(
      {QStringLiteral("Date"), QStringLiteral("Aired"), QStringLiteral("Cut short"), QStringLiteral("Not aired")});
  days_->verticalHeader()->hide();
  days_->verticalHeader()->setDefaultSectionSize(20);
  days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  days_->setColumnWidth(0, 84);
  for (int c = 1; c < 4; ++c) days_->setColumnWidth(c, 62);
  // Fixed to the sum of its column widths plus 6, so it keeps its size while the airings table
  // takes the spare width.
  days_->setFixedWidth(84 + 3 * 62 + 6);
  days_->setToolTip(QStringLiteral("Airings per day"));

  status_ = new QLabel(this);
  status_->setFrameShape(QFrame::StyledPanel);
  export_ = new QPushButton(QStringLiteral("Export CSV..."), this);
  export_->setToolTip(QStringLiteral("Save the table as a CSV file"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  // With no auto-default button, pressing Enter in a text box does not press one of these, such as
  // Close.
  for (QPushButton* b : {chooseFolder, reload, loadEpl, clearEpl, export_, close}) b->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(new QLabel(QStringLiteral("Station folder"), this));
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(chooseFolder);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(new QLabel(QStringLiteral("From"), this));
  rangeRow->addWidget(from_);
  rangeRow->addWidget(new QLabel(QStringLiteral("To"), this));
  rangeRow->addWidget(to_);
  rangeRow->addSpacing(12);
  rangeRow->addWidget(filter_, 1);
  rangeRow->addWidget(advertsOnly_);
  rangeRow->addWidget(reload);
  auto* eplRow = new QHBoxLayout;
  eplRow->addWidget(new QLabel(QStringLiteral("Advert play list"), this));
  eplRow->addWidget(epl_, 1);
  eplRow->addWidget(new QLabel(QStringLiteral("for"), this));
  eplRow->addWidget(eplDay_);
  eplRow->addWidget(loadEpl);
  eplRow->addWidget(clearEpl);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(export_);
  bottom->addWidget(close);
  grid->addLayout(folderRow, 0, 0, 1, 2);
  grid->addLayout(rangeRow, 1, 0, 1, 2);
  grid->addLayout(eplRow, 2, 0, 1, 2);
  grid->addWidget(table_, 3, 0);
  grid->addWidget(days_, 3, 1);
  grid->addLayout(bottom, 4, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(3, 1);
  resize(1180, 560);

  connect(chooseFolder, &QPushButton::clicked, this, [this] { model_.ChooseFolder(); });
  // Both boxes send the whole pair; the model may turn the range round or cut it, and Show puts
  // the result back.
  const auto dates = [this] { model_.SetDates(from_->date(), to_->date()); };
  connect(from_, &QDateEdit::dateChanged, this, dates);
  connect(to_, &QDateEdit::dateChanged, this, dates);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.SetFilter(text); });
  connect(advertsOnly_, &QCheckBox::toggled, this, [this](bool on) { model_.SetAdvertsOnly(on); });
  connect(reload, &QPushButton::clicked, this, [this] { model_.Reload(); });
  connect(loadEpl, &QPushButton::clicked, this, [this] { model_.ChooseEpl(); });
  connect(clearEpl, &QPushButton::clicked, this, [this] { model_.ClearEpl(); });
  connect(eplDay_, &QDateEdit::dateChanged, this, [this](const QDate& d) { model_.SetEplDay(d); });
  connect(export_, &QPushButton::clicked, this, [this] { model_.Export(); });
  // close only hides the dialog, so LogosWindow can show the same one again.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Every model change, including ones from its own file dialogs, refreshes the controls; Show
  // runs once now for the starting state.
  connect(&model_, &ProofOfPlay::changed, this, &ProofOfPlayWindow::Show);
  Show();
}

void ProofOfPlayWindow::Show() {
  folder_->setText(QDir::toNativeSeparators(model_.Folder()));
  // The model may have set the range the right way round or cut it.
  for (auto [box, date] : {std::pair{from_, model_.From()}, std::pair{to_, model_.To()},
                           std::pair{eplDay_, model_.EplDay()}}) {
    // Only boxes whose date differs are set, with their signals blocked, so a range the model cut
    // is shown without calling SetDates again.
    if (box->date() == date) continue;
    const QSignalBlocker quiet(box);
    box->setDate(date);
  }
  // Same for the check box, so setting it does not call SetAdvertsOnly back.
  if (advertsOnly_->isChecked() != model_.AdvertsOnly()) {
    const QSignalBlocker quiet(advertsOnly_);
    advertsOnly_->setChecked(model_.AdvertsOnly());
  }
  epl_->setText(QDir::toNativeSeparators(model_.EplPath()));
  status_->setText(model_.Status());
  // Export is enabled only when some row is shown.
  export_->setEnabled(model_.rowCount() > 0);

  const QList<ProofOfPlay::DayCount>& days = model_.Days();
  // Refilled whole each time; setItem takes each new item and deletes the one it replaces.
  days_->setRowCount(int(days.size()));
  for (int r = 0; r < days.size(); ++r) {
    const ProofOfPlay::DayCount& d = days[r];
    const QStringList cells = {d.date.toString(QStringLiteral("yyyy-MM-dd")),
                               d.read ? QString::number(d.aired) : QStringLiteral("no log"),
                               QString::number(d.cutShort), QString::number(d.notAired)};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
      days_->setItem(r, c, item);
    }
  }
}
