/*
 * Builds a frameless modal help dialog whose pages are painted once into pixmaps from the static
 * kPages table. The constructor creates, for each page, a checkable button and a QLabel holding
 * DrawPage's picture. An exclusive QButtonGroup reports which button turned on, and ShowPage then
 * checks that button and shows only the matching label. shown_ records the current page, so a
 * repeated toggle for the same id does nothing.
 */
#include "app/InfoPagesDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// This is the painted page size. The dialog adds 16 px across and 48 px down for its margin and
// the button row, giving 476 by 348.
constexpr int kPageWidth = 460, kPageHeight = 300;

// Holds one page's texts: caption labels its button, heading is drawn bold at the top, and lines
// fills the body.
struct PageText {
  const char* caption;
  const char* heading;
  const char* lines;  // one entry per line; "\t" parts a key from what it does
};

// Indexed by page id. Entry i becomes button i, label i and group id i, so the order here is the
// order of the buttons from left to right.
const PageText kPages[InfoPagesDialog::kPageCount] = {
    {"General", "KORVO XA: playout for a small station",
     "Two decks play MP3 clips and crossfade by themselves by a mix style.\n"
     "The songs list on the left feeds them: LOAD NEXT loads the next clip into the\n"
     "free deck, MIX NEXT starts the crossfade when the playing clip nears its end.\n"
     "ADVS puts advert blocks into the list two minutes before their time; PRG\n"
     "replaces the list with the day's programs at their times.\n"
     "EP (ensure play) keeps the station on air unattended and brings it back after\n"
     "a restart with the same list, adverts and programs.\n"
     "Everything the station keeps lives in its start folder; H opens the help."},
    {"Application", "The tool buttons",
     "S\tShuffle the play list\tD\tDelete the current clip\n"
     "L\tLoad clips or a play list\tV\tSave the play list\n"
     "C\tClear the play list\tT\tCount the play time\n"
     "+=\tAdd to favourites\tA\tAbout KORVO\n"
     "R\tRemote control on / off\tH\tHelp pages\n"
     "P\tDay programs\tI\tEngine information\n"
     "O\tOptions and preferences\tm\tEdit mix styles\n"
     "X\tExit\t.\tThese pages\n"
     "A right click on a list shows its menu, elsewhere the main one."},
    {"Players", "The decks",
     "PLAY\tplay / pause\tCue\tback to the cue mark\n"
     "Open\ta clip from disk\tP\treset the deck\n"
     "<< >>\tone frame back / on\tC\tAUTO CUE (stay paused)\n"
     "The fader sets the deck's volume, the slider beside it the pitch.\n"
     "The counters show the time played and the time left of the clip.\n"
     "M I X in the centre starts the crossfade now; the master fader and\n"
     "the six equaliser sliders act on the station's output."},
    {"Windows", "Keys while the console has the keyboard",
     "Space\tmix now\tUp / Down\tchoose in the list\n"
     "Enter\tload the chosen clip\tF3 / F4\tsearch box / console\n"
     "F5 / F6\tprograms on / off\tF7 / F8\tadverts on / off\n"
     "Ctrl+L\tload clips\tCtrl+S\tsave the play list\n"
     "Ctrl+O\toptions\tCtrl+M\tmix styles\n"
     "Ctrl+H\thelp\tF2\tthese pages\n"
     "Num +\tmaster louder\tNum -\tmaster softer\n"
     "Companions: KorvoPrl (play lists), KorvoLogos (advert lists), KorvoMd."},
};

QPixmap DrawPage(const PageText& page) {
  QPixmap picture(kPageWidth, kPageHeight);
  picture.fill(QColor(0x14, 0x18, 0x20));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x3a, 0x6e, 0xa8));
  p.drawRoundedRect(QRectF(1.5, 1.5, kPageWidth - 3, kPageHeight - 3), 6, 6);
  QFont heading = p.font();
  heading.setBold(true);
  heading.setPixelSize(15);
  p.setFont(heading);
  p.setPen(QColor(0xff, 0xb0, 0x00));
  p.drawText(QRect(14, 10, kPageWidth - 28, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(page.heading));
  QFont body = heading;
  body.setBold(false);
  body.setPixelSize(11);
  p.setFont(body);
  const QColor keyColour(0x7f, 0xd0, 0xff), textColour(0xd8, 0xe0, 0xe8);
  // kColumn = (460 - 28) / 2 = 216, so the second pair starts at x = 230. Each key gets 62 px and
  // its meaning gets the remaining 154 px of the column.
  constexpr int kLine = 26, kKeyWidth = 62, kColumn = (kPageWidth - 28) / 2;
  int y = 44;
  for (const QString& line : QString::fromUtf8(page.lines).split(QLatin1Char('\n'))) {
    // Prose, or key / meaning pairs ("key\tmeaning\tkey\tmeaning"), two to a line.
    const QStringList parts = line.split(QLatin1Char('\t'));
    // A line with no tab is prose and spans the full width. A line with tabs is drawn as pairs by
    // the loop below, and a line of one pair leaves the right column empty.
    if (parts.size() == 1) {
      p.setPen(textColour);
      p.drawText(QRect(14, y, kPageWidth - 28, kLine), Qt::AlignLeft | Qt::AlignVCenter, line);
    }
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      const int x = 14 + (i / 2) * kColumn;
      p.setPen(keyColour);
      p.drawText(QRect(x, y, kKeyWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
      p.setPen(textColour);
      p.drawText(QRect(x + kKeyWidth, y, kColumn - kKeyWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter, parts[i + 1]);
    }
    y += kLine;
  }
  return picture;
}

}  // namespace

InfoPagesDialog::InfoPagesDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("InfoPages"));
  setFixedSize(kPageWidth + 16, kPageHeight + 48);
  setStyleSheet(QStringLiteral("QDialog#InfoPages { background: #0c0f14; border: 1px solid #3a6ea8; }"
                              "QPushButton:checked { background: #3a6ea8; color: white; font-weight: bold; }"));
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  int x = 8;
  for (int i = 0; i < kPageCount; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(kPages[i].caption), this);
    b->setCheckable(true);
    // Not auto-default, so pressing Enter in the dialog never clicks a page button.
    b->setAutoDefault(false);
    // Buttons sit along the top at x = 8, 108, 208 and so on, each 96 wide.
    b->setGeometry(x, 8, 96, 26);
    x += 100;
    group->addButton(b, i);
    buttons_[i] = b;
    pages_[i] = new QLabel(this);
    // Every page label is stacked at the same place, (8, 40); ShowPage keeps only one of them
    // visible.
    pages_[i]->setGeometry(8, 40, kPageWidth, kPageHeight);
    pages_[i]->setPixmap(DrawPage(kPages[i]));
  }
  // Toggled, not clicked: a key or the accessibility interface chooses a page too.
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // The button that turns off also fires, with checked false, and is ignored here. The id check
    // skips a page that is already shown.
    if (checked && id != shown_) ShowPage(static_cast<Page>(id));
  });
  auto* close = new QPushButton(QStringLiteral("X"), this);
  close->setAutoDefault(false);
  // width() is the fixed 476 set above, so the close button lands at x = 442, 8 px from the right
  // edge.
  close->setGeometry(width() - 34, 8, 26, 26);
  close->setToolTip(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  close_ = close;
  // All labels start out visible; this call hides every label but the first page's and checks its
  // button.
  ShowPage(kGeneral);
}

void InfoPagesDialog::ShowPage(Page page) {
  shown_ = page;
  for (int i = 0; i < kPageCount; ++i) {
    // Blocks the button's toggled signal while it is set. The group therefore does not re-emit
    // idToggled into the handler above, and ShowPage does not run again.
    const QSignalBlocker quiet(buttons_[i]);
    buttons_[i]->setChecked(i == page);
    pages_[i]->setVisible(i == page);
  }
}
