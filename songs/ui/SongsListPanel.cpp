/*
 * Builds the songs-list column: a table view over the list's model, seen through a proxy that adds
 * the pictures, the on-air mark and the bold tint of the marked row. Around it sit buttons, a
 * search field and the clip-count and duration labels. Clicks go straight to SongsList or out as
 * the panel's signals, and the labels follow the list's signals. A filter on the view's viewport
 * turns dropped local files into filesDropped. The list's busy state disables the view and holds a
 * wait cursor, which the destructor restores if it is still set.
 */
#include "songs/ui/SongsListPanel.h"

#include "songs/ui/SongsListViewBinding.h"

#include "platform/ui/ClipTables.h"

#include <QAction>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pictures 0 and 1 of the list: a note for a song, a speaker mark for an advert; the rows
// on air carry a play mark in the gutter left of them, so the clip playing is never
// mistaken for the marked row (which follows the selection).
constexpr int kGutter = 12, kPicture = 12;

QIcon Picture(const QColor& colour, bool advert, bool onAir) {
  // 24 by 12 pixels: the left 12 are the gutter for the play mark, the right 12 hold the picture.
  QPixmap pm(kGutter + kPicture, kPicture);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (onAir) {
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(10, 6), QPoint(1, 11)}));
  }
  // After the shift, the picture's coordinates start at the gutter's right edge, whether or not a
  // play mark was drawn.
  p.translate(kGutter, 0);
  p.setBrush(colour);
  if (advert) {
    // The speaker is a box plus a cone; the note below is a head, a stem and a flag.
    p.drawRect(1, 4, 3, 4);
    p.drawPolygon(QPolygon({QPoint(4, 4), QPoint(9, 1), QPoint(9, 11), QPoint(4, 8)}));
  } else {
    p.drawEllipse(1, 7, 5, 4);
    p.drawRect(5, 1, 2, 8);
    p.drawRect(5, 1, 5, 2);
  }
  return QIcon(pm);
}

// What the list looks like: the rows' pictures, the on-air mark, and the marked row in
// bold on a pale tint that stays readable on the white list.
class SongsListLook final : public QIdentityProxyModel {
 public:
  explicit SongsListLook(QObject* parent) : QIdentityProxyModel(parent) {
    // All four icons are built once and indexed [onAir][advert], so data() only picks one for each
    // row.
    for (int onAir = 0; onAir < 2; ++onAir) {
      pictures_[onAir][0] = Picture(QColor(40, 90, 200), false, onAir);
      pictures_[onAir][1] = Picture(QColor(200, 60, 40), true, onAir);
    }
    bold_.setBold(true);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    switch (role) {
      case Qt::DecorationRole: {
        // Only the title column carries a picture.
        if (index.column() != SongsListModel::kTitleColumn) return {};
        // These roles are read from the source model through the proxy, which maps the index.
        const bool advert = QIdentityProxyModel::data(index, SongsListModel::kPictureRole).toInt() == 1;
        const bool onAir = QIdentityProxyModel::data(index, SongsListModel::kOnAirRole).toBool();
        return pictures_[onAir][advert];
      }
      case Qt::FontRole:
        // Unmarked rows get no font or background, so the view's own style applies.
        if (!QIdentityProxyModel::data(index, SongsListModel::kMarkedRole).toBool()) return {};
        return bold_;
      case Qt::BackgroundRole:
        if (!QIdentityProxyModel::data(index, SongsListModel::kMarkedRole).toBool()) return {};
        return QColor(0xff, 0xf1, 0xc2);
      default:
        // All other roles, display and tooltip text included, pass through unchanged.
        return QIdentityProxyModel::data(index, role);
    }
  }

 private:
  QIcon pictures_[2][2];
  QFont bold_;
};

}  // namespace

SongsListPanel::SongsListPanel(SongsList& list, std::function<void(const QString&)> status, QWidget* parent)
    : QWidget(parent), view_(new QTableView(this)), list_(&list), status_(std::move(status)) {
  auto* look = new SongsListLook(this);
  look->setSourceModel(&list_->Model());
  view_->setModel(look);
  SetUpClipTable(*view_);
  // The icon size equals the pixmap size, so the gutter and picture are not scaled.
  view_->setIconSize(QSize(kGutter + kPicture, kPicture));
  view_->setColumnHidden(SongsListModel::kPathColumn, true);
  // The title takes what the duration leaves: the list never scrolls sideways, and long
  // titles end in "..." with the whole title as the row's tip.
  QHeaderView* header = view_->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(SongsListModel::kTitleColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(SongsListModel::kDurationColumn, QHeaderView::Fixed);
  // Wide enough for the marked row's bold duration too.
  QFont bold = view_->font();
  bold.setBold(true);
  // Wide enough for "00:00:00:00" in bold, plus 12 pixels.
  view_->setColumnWidth(SongsListModel::kDurationColumn,
                        QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:00:00:00")) + 12);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setTextElideMode(Qt::ElideRight);
  view_->setToolTip(QStringLiteral("Musical Program Material"));
  view_->setAcceptDrops(true);
  view_->viewport()->setAcceptDrops(true);
  // Drag and drop events arrive at the view's viewport, not the view, so the filter is set there.
  view_->viewport()->installEventFilter(this);
  view_->setDragDropMode(QAbstractItemView::DropOnly);

  back_ = SmallButton(QStringLiteral("| <"), QStringLiteral("Back"), this);
  next_ = SmallButton(QStringLiteral("> |"), QStringLiteral("Next"), this);
  loadSelected_ = SmallButton(QStringLiteral("^"), QStringLiteral("Load Selected"), this);
  apl_ = SmallButton(QStringLiteral("APL"), QStringLiteral("Create Play List"), this);
  search_ = new QLineEdit(this);
  search_->setMaxLength(128);
  search_->setToolTip(QStringLiteral("Type and press Find 1 to search in Songs List"));
  search_->setPlaceholderText(QStringLiteral("Search (F3)"));
  search_->setAccessibleName(QStringLiteral("Search"));
  search_->setMinimumWidth(100);
  {
    // Light like the lists it searches, so it reads as a field to type in.
    QPalette field = search_->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    field.setColor(QPalette::PlaceholderText, QColor(0x70, 0x70, 0x70));
    search_->setPalette(field);
  }
  find1_ = SmallButton(QStringLiteral("Find 1"), QStringLiteral("Type and press Find 1 to search in Songs List"), this);
  find2_ =
      SmallButton(QStringLiteral("Find 2"), QStringLiteral("Type and press Find 2 to search in Songs & Path List"), this);
  // The find buttons stay off until there is text; OnSearchTextChanged switches them.
  find1_->setEnabled(false);
  find2_->setEnabled(false);
  // The field takes the room the two buttons leave.
  for (QPushButton* b : {find1_, find2_}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
  duration_ = new QLabel(QStringLiteral("List Duration: 00:00:00:00"), this);
  clips_ = new QLabel(QStringLiteral("Clips: 0"), this);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {back_, next_, loadSelected_, apl_}) buttons->addWidget(b);
  auto* find = new QHBoxLayout;
  find->addWidget(search_, 1);
  find->addWidget(find1_);
  find->addWidget(find2_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addWidget(view_, 1);
  column->addLayout(buttons);
  column->addLayout(find);
  column->addWidget(duration_);
  column->addWidget(clips_);
  setMinimumSize(200, 180);
  resize(220, 540);

  connect(back_, &QPushButton::clicked, list_, &SongsList::SelectPrevious);
  connect(next_, &QPushButton::clicked, list_, &SongsList::SelectNext);
  connect(loadSelected_, &QPushButton::clicked, this, &SongsListPanel::loadSelectedRequested);
  connect(view_, &QTableView::doubleClicked, this, &SongsListPanel::loadSelectedRequested);
  connect(apl_, &QPushButton::clicked, this, &SongsListPanel::aplClicked);
  connect(search_, &QLineEdit::textChanged, this, &SongsListPanel::OnSearchTextChanged);
  // 1 searches the titles and 2 the paths, as in searchRequested.
  connect(find1_, &QPushButton::clicked, this, [this] { emit searchRequested(1, search_->text()); });
  connect(find2_, &QPushButton::clicked, this, [this] { emit searchRequested(2, search_->text()); });
  connect(list_, &SongsList::clipCountChanged, this,
          [this](int n) { clips_->setText(QStringLiteral("Clips: %1").arg(n)); });
  connect(list_, &SongsList::listDurationChanged, this,
          [this](const QString& t) { duration_->setText(QStringLiteral("List Duration: ") + t); });
  BindList();
  BuildActions();
}

SongsListPanel::~SongsListPanel() {
  // The list outlives the panel: it must not ask a deleted view for its top row.
  list_->SetTopRowSource({});
  // Restores the wait cursor if the panel goes while the list is busy; Qt's override cursors
  // stack, so it would otherwise remain.
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

void SongsListPanel::BindList() {
  BindSongsListView(*list_, *view_);
  connect(list_, &SongsList::busyChanged, this, [this](bool busy) {
    view_->setEnabled(!busy);
    // The guard pairs each set with one restore, so a repeated busy signal cannot stack a second
    // cursor that one restore would leave behind.
    if (busy == busyCursor_) return;
    busyCursor_ = busy;
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
  // The labels take the list's state now, since its signals only report later changes.
  clips_->setText(QStringLiteral("Clips: %1").arg(list_->Count()));
  duration_->setText(QStringLiteral("List Duration: ") + list_->ListDuration());
}

void SongsListPanel::BuildActions() {
  // The texts are in MenuEntry order: index i becomes Action(MenuEntry(i)).
  static const char* const kTexts[kMenuEntryCount] = {
      "Load MP3 Clips", "Load Play List", "Import m3u List", "Remove Clip",     "Select Previws",
      "Select Next",    "Load Selected",  "Rename Selected", "Save Play List", "Add to favorites"};
  for (int i = 0; i < kMenuEntryCount; ++i) actions_[i] = new QAction(QString::fromLatin1(kTexts[i]), this);
  // The window that holds the panel routes the entries and shows them as its songs-list
  // pop-up.
}

QList<QAction*> SongsListPanel::ContextActions() const {
  // The action pointers are returned in menu order.
  return QList<QAction*>(std::begin(actions_), std::end(actions_));
}

void SongsListPanel::OnSearchTextChanged(const QString& text) {
  const bool any = !text.isEmpty();
  // With search text, the same button reads "FPL"; the clicked signal is the same either way.
  apl_->setText(any ? QStringLiteral("FPL") : QStringLiteral("APL"));
  find1_->setEnabled(any);
  find2_->setEnabled(any);
  // The status sink may be empty and is then skipped; clearing the field sends an empty status
  // text.
  if (status_) status_(any ? QStringLiteral("Search for %1").arg(text) : QString());
}

void SongsListPanel::SetClipInfoText(const QString& text) { list_->SetClipInfoText(text); }

QString SongsListPanel::ClipInfoText() const { return list_->ClipInfoText(); }

bool SongsListPanel::eventFilter(QObject* watched, QEvent* event) {
  // Only events of the view's viewport are handled here.
  if (watched != view_->viewport()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDropEvent*>(event);
    // Drags that carry no URLs go on to the base filter.
    if (drag->mimeData()->hasUrls()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList files;
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile()) files << url.toLocalFile();
    drop->acceptProposedAction();
    // Nothing is emitted when no local file was dropped.
    if (!files.isEmpty()) emit filesDropped(files);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
