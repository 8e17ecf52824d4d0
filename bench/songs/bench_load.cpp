// Loading a PRL play list of 100 000 clips into the songs list (rows made, inserted, the
// view laid out and painted), as a ratio to reading the same file with the PRL reader, plus
// the memory the loaded list holds. The songs list's own part (the load less the reader)
// is shown apart, so a slow reader and a slow list are told apart; the load is also given
// against only reading the file and splitting it into its quoted values.
#include "BenchSupport.h"
#include "formats/PrlReader.h"
#include "formats/QuotedValues.h"
#include "songs/ClipLoader.h"
#include "songs/RememberedFolders.h"
#include "songs/ui/SongsListPanel.h"

#include <QApplication>
#include <QTableView>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kClips = 100000;

QByteArray MakePrl() {
  QByteArray b =
      "\"Tevro Play List - Version 2.0\"\r\n\"Date: \"\r\n\"Owner: KORVO XA user\"\r\n\"Clips: 100000\"\r\n"
      "\"Duration: 00:00:00:00\"\r\n\"Style: \"\r\n\"Description: Created By KORVO XA\"\r\n\"Date to play: \"\r\n"
      "\"Time to play: \"\r\n";
  for (int i = 0; i < kClips; ++i)
    b += QStringLiteral("\"00:03:%1:00D:\\Music\\Artist %2\\Album %3\\%4 - Song title number %5.mp3\"\r\n")
             .arg(i % 60, 2, 10, QLatin1Char('0'))
             .arg(i % 97)
             .arg(i % 13)
             .arg(i % 20 + 1, 2, 10, QLatin1Char('0'))
             .arg(i)
             .toUtf8();
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/big.prl");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(MakePrl());
  }

  FixedClock clock;
  PlayLog log(clock, dir.path() + QLatin1Char('/'));
  SilentDialogs dialogs;
  RememberedFolders folders;
  // Rounds alternate the baseline and the load, so load from elsewhere on the machine hits
  // both alike; in each, what was made is freed outside the timing.
  constexpr int kRounds = 7;
  qsizetype readClips = 0;
  double split = 1e9, baseline = 1e9, load = 1e9, lowRatio = 1e9, highRatio = 0;
  long rssBefore = 0, rssAfter = 0;
  for (int round = 0; round < kRounds; ++round) {
    // For scale: the bytes read and split into their quoted values, nothing more.
    QList<QByteArray> values;
    split = std::min(split, bench::Seconds([&] {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) values = quoted::Values(f.readAll());
    }));
    if (values.size() < kClips) return 1;
    values.clear();

    // Baseline: the file read and split into its clips by the PRL reader.
    PrlPlayList prl;
    const double read = bench::Seconds([&] {
      if (prl::LoadPrl(path, prl) == 0) readClips = prl.clips.size();
    });

    SongsList list(log);
    SongsListPanel panel(list, {});
    panel.resize(220, 540);
    panel.show();
    ClipLoader loader(panel.List(), dialogs, log, folders, [](const QString&) {});
    QApplication::processEvents();
    const long before = bench::ResidentKb();
    const double loaded = bench::Seconds([&] {
      loader.LoadPrl(path);
      QApplication::processEvents();  // the view lays out and paints the new rows
    });
    // The first round shows what the rows cost; later ones reuse the memory freed before.
    if (round == 0) {
      rssBefore = before;
      rssAfter = bench::ResidentKb();
    }
    if (panel.List().Count() != kClips) {
      std::fprintf(stderr, "loaded %d clips, expected %d\n", panel.List().Count(), kClips);
      return 1;
    }
    baseline = std::min(baseline, read);
    load = std::min(load, loaded);
    lowRatio = std::min(lowRatio, loaded / read);
    highRatio = std::max(highRatio, loaded / read);
  }

  std::printf("PRL of %d clips (%lld read, %lld bytes), %d rounds\n", kClips, static_cast<long long>(readClips),
              static_cast<long long>(QFileInfo(path).size()), kRounds);
  std::printf("read + split in values:  %8.1f ms (fastest; for scale: the reader is %.2f of it)\n", split * 1000,
              baseline / split);
  std::printf("read + PRL reader:       %8.1f ms (fastest)\n", baseline * 1000);
  std::printf("load into songs list:    %8.1f ms (fastest; ratio %.2f, the list's own part %.2f)\n", load * 1000,
              load / baseline, (load - baseline) / baseline);
  std::printf("ratio in each round:     %.2f to %.2f\n", lowRatio, highRatio);
  std::printf("load against read + split: ratio %.2f (fastest of each)\n", load / split);
  std::printf("VmRSS: %ld kB before, %ld kB after (+%ld kB, %.0f bytes a clip)\n", rssBefore, rssAfter,
              rssAfter - rssBefore, (rssAfter - rssBefore) * 1024.0 / kClips);
  return 0;
}
