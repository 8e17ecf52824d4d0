// The "Proof of Play" window as a user reaches and drives it: the "Tools" menu entry, the
// station folder, dates and advert play list chosen, the rows that need a look in colour,
// the counts per day, and the export holding exactly the table's rows.
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "LogosFixture.h"
#include "formats/Csv.h"
#include "tools/logos/ProofOfPlay.h"
#include "tools/logos/ui/LogosWindow.h"
#include "tools/logos/ui/ProofOfPlayWindow.h"

namespace {

QString Fixture(const char* name) {
  return qEnvironmentVariable("KORVO_FIXTURES") + QStringLiteral("/asrun/") + QString::fromLatin1(name);
}

QAction* MenuEntry(QMenuBar* bar, const QString& menu, const QString& entry) {
  for (QAction* m : bar->actions()) {
    if (m->text() != menu || !m->menu()) continue;
    for (QAction* a : m->menu()->actions())
      if (a->text() == entry) return a;
  }
  return nullptr;
}

QPushButton* Button(QWidget* in, const QString& caption) {
  for (QPushButton* b : in->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  ADD_FAILURE() << caption.toStdString();
  return nullptr;
}

class ProofOfPlayWindowTest : public LogosFixture {
 protected:
  ProofOfPlayWindowTest() {
    window.show();
    station = Folder("station");
    for (const char* name : {"asrun-2024-03-01.csv", "asrun-2024-03-02.csv"})
      QFile::copy(Fixture(name), station + '/' + QString::fromLatin1(name));
  }
  // Every cell of the table as the window shows it.
  static QList<QStringList> Cells(const QAbstractItemModel* m) {
    QList<QStringList> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
      rows << cells;
    }
    return rows;
  }

  LogosWindow window{job};
  QString station;
};

TEST_F(ProofOfPlayWindowTest, TheToolsMenuOpensItAndTheExportHoldsTheRowsShown) {
  QAction* entry = MenuEntry(window.MenuBar(), "Tools", "Proof of Play");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  auto* proof = window.findChild<ProofOfPlayWindow*>();
  ASSERT_NE(proof, nullptr);
  EXPECT_TRUE(proof->isVisible());
  EXPECT_EQ(proof->windowTitle(), "Proof of Play");
  EXPECT_TRUE(proof->AdvertsOnlyBox()->isChecked());

  dialogs.folders.enqueue(station);
  Button(proof, "Folder...")->click();
  proof->FromBox()->setDate(QDate(2024, 3, 1));
  proof->ToBox()->setDate(QDate(2024, 3, 2));
  NextOpen(Fixture("day-2024-03-02.epl"));
  Button(proof, "Load EPL...")->click();
  proof->EplDayBox()->setDate(QDate(2024, 3, 2));

  const QAbstractItemModel* shown = proof->Table()->model();
  ASSERT_EQ(shown->rowCount(), 9);
  const int last = shown->rowCount() - 1;
  EXPECT_EQ(shown->index(last, ProofOfPlay::kCheck).data().toString(), "not aired");
  EXPECT_EQ(shown->index(last, ProofOfPlay::kSpotCode).data().toString(), "LOGO1-2");
  // What needs a look stands out; the rest keeps the table's own colours.
  EXPECT_EQ(shown->index(last, ProofOfPlay::kTitle).data(Qt::BackgroundRole).value<QColor>(), QColor(0x9a, 0x1f, 0x1f));
  EXPECT_EQ(shown->index(last - 1, ProofOfPlay::kTitle).data(Qt::BackgroundRole).value<QColor>(),
            QColor(0x8a, 0x5a, 0x00));
  EXPECT_FALSE(shown->index(0, ProofOfPlay::kTitle).data(Qt::BackgroundRole).isValid());

  QTableWidget* days = proof->DayTable();
  ASSERT_EQ(days->rowCount(), 2);
  EXPECT_EQ(days->item(1, 0)->text(), "2024-03-02");
  EXPECT_EQ(days->item(1, 1)->text(), "5");
  EXPECT_EQ(days->item(1, 2)->text(), "2");
  EXPECT_EQ(days->item(1, 3)->text(), "1");
  EXPECT_EQ(proof->StatusLine()->text(), "8 aired, 2 cut short, 1 not aired; 1 line could not be read");

  // The filter narrows the table and the export follows it.
  QTest::keyClicks(proof->FilterBox(), "logo1-2");
  ASSERT_EQ(shown->rowCount(), 4);
  const QString out = Folder("out") + "/tyres.csv";
  NextSave(out);
  proof->ExportButton()->click();
  const QStringList lines = QString::fromUtf8(ReadFile(out)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), shown->rowCount() + 1);
  QList<QStringList> exported;
  for (const QString& line : lines.mid(1)) {
    QStringList fields;
    ASSERT_TRUE(csv::SplitLine(line, fields)) << line.toStdString();
    exported << fields;
  }
  EXPECT_EQ(exported, Cells(shown));
  EXPECT_EQ(proof->StatusLine()->text(), QStringLiteral("4 rows exported to %1").arg(out));

  // Shown again from the menu: the same window, read afresh.
  proof->close();
  entry->trigger();
  EXPECT_EQ(window.findChildren<ProofOfPlayWindow*>().size(), 1);
  EXPECT_TRUE(proof->isVisible());
  EXPECT_EQ(shown->rowCount(), 4);
}

}  // namespace
