// Counting play times on a worker thread, and the clip-information text.
#include "PlaylistFixture.h"
#include "audio/ClipAnalyzer.h"
#include "songs/ClipInformation.h"
#include "songs/PlayTimeCounter.h"
#include "analysis/ClipAnalysisStore.h"
#include "support/ToneClip.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

// Durations by file name: "<ms>.mp3"; "bad" in the path cannot be measured. Can hold the
// worker at a clip until the test lets it go.
class FakeAnalyzer final : public ClipAnalyzer {
 public:
  // Returns a fixed format and takes the duration from the file's base name, so "/music/60000.mp3"
  // measures as 60000 ms. A path that contains "bad" gives -1. The hold check runs first, so a
  // held clip that is also bad still blocks before it fails.
  int Analyze(const QString& path, XA_AnalyzerInfo* info) const override {
    {
      std::unique_lock lock(mutex_);
      if (!holdAt_.isEmpty() && path.contains(holdAt_)) {
        held_ = true;
        cv_.notify_all();
        // With no hold word the wait ends at once. Otherwise it ends only after Release. released_
        // is never reset, so after one Release every later matching clip passes straight through.
        cv_.wait(lock, [this] { return !holdAt_.isEmpty() ? released_ : true; });
      }
    }
    if (path.contains("bad")) return -1;
    info->layer = 3;
    info->channels = 2;
    info->bitrate = 128;
    info->frequency = 44100;
    info->frames = 1234;
    // completeBaseName of "/music/2000.mp3" is "2000". toUInt gives 2000, and a name that is not a
    // number gives 0.
    info->duration = QFileInfo(path).completeBaseName().toUInt();
    info->title = "My title";
    return 0;
  }
  // Must be set before CountPlayListTimes starts the worker. It matches by substring, so "2000"
  // would also hold "/music/12000.mp3".
  void HoldAt(const QString& word) { holdAt_ = word; }
  // Blocks the test thread until the worker sits at the held clip. Gives false if that takes more
  // than 30 s.
  bool WaitHeld() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(30), [this] { return held_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  // These are mutable so the const Analyze can lock and flag the hold.
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  QString holdAt_;
  mutable bool held_ = false;
  bool released_ = false;
};

}  // namespace

class CountTest : public PlaylistFixture {
 protected:
  // counter is declared after analyzer and infos, so both exist when it is built with them. Each
  // info text the counter writes is appended to infos.
  CountTest()
      : counter(list, &decks, dialogs, log, analyzer, [] { return 25; }, StatusSink(),
                [this](const QString& t) { infos << t; }) {}

  // Appends the names as "/music/<name>" rows at the end of the model.
  void Add(const QStringList& names) {
    std::vector<ClipEntry> rows;
    for (const QString& n : names) rows.push_back(MakeClipEntry("/music/" + n));
    model.Insert(model.Count(), std::move(rows));
  }
  // qWaitFor runs the event loop while it waits, which lets the worker's queued results reach the
  // model before Running turns false.
  bool WaitDone() {
    return QTest::qWaitFor([this] { return !counter.Running(); }, 30000);
  }

  FakeAnalyzer analyzer;
  QStringList infos;
  PlayTimeCounter counter;
};

TEST_F(CountTest, UnreadableClipAddsNothingAndTheRestIsCounted) {
  Add({"60000.mp3", "bad.mp3", "30000.mp3"});
  ASSERT_EQ(counter.CountPlayListTimes(), 0);
  ASSERT_TRUE(WaitDone());

  // The unreadable clip gets a zero time and adds nothing. The total is 60000 + 30000 ms, shown as
  // one minute thirty.
  EXPECT_EQ(model.At(0).duration, "00:01:00:00");
  EXPECT_EQ(model.At(1).duration, "00:00:00:00");
  EXPECT_EQ(model.At(2).duration, "00:00:30:00");
  EXPECT_EQ(list.ListDuration(), "00:01:30:00");
  EXPECT_TRUE(statuses.contains("Counting /music/60000.mp3... :00:01:00:00"));
  EXPECT_EQ(LastStatus(), "Ready");
  // One info line per clip, its Left counting down from the total of 3. The box is emptied once
  // the count ends.
  EXPECT_EQ(infos.mid(0, 3), QStringList({"[Total: 3, Left: 3]", "[Total: 3, Left: 2]", "[Total: 3, Left: 1]"}));
  EXPECT_EQ(infos.last(), "");
  EXPECT_TRUE(LogText().contains("\"ACC\",\"Play List Times Count\",\"\""));
}

// With a clip-analysis store, the count then measures the loudness of the clips the store
// lacks: after every time is written, so the times come no later than without it.
TEST_F(CountTest, MeasuresTheLoudnessTheStoreLacksAfterTheTimes) {
  QTemporaryDir dir;
  QString error;
  const QString fresh = dir.filePath("3000.mp3");
  const QString stored = dir.filePath("2000.mp3");
  // Both clips are real MP3s, yet their times still come from the names through FakeAnalyzer, not
  // from the audio.
  for (const QString& clip : {fresh, stored}) ASSERT_TRUE(MakeClipMp3(clip, {{2, 1000, -20}}, &error));
  ClipAnalysisStore store(dir.filePath("clip-analysis.sqlite"));
  ASSERT_TRUE(store.Store(stored, ClipLoudness{-99, -50}));
  counter.SetLoudnessStore(&store);
  QStringList events;
  QObject::connect(&counter, &PlayTimeCounter::finished, [&] { events << "times"; });
  QObject::connect(&counter, &PlayTimeCounter::clipMeasured, [&](const QString& path) { events << path; });
  std::vector<ClipEntry> rows{MakeClipEntry(fresh), MakeClipEntry(stored), MakeClipEntry(dir.filePath("bad.mp3"))};
  model.Insert(0, std::move(rows));

  ASSERT_EQ(counter.CountPlayListTimes(), 0);
  // Only two events are expected. The stored clip is skipped, and bad.mp3 was never written, so
  // neither of them sends clipMeasured.
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 2; }, 60000)) << events.join('|').toStdString();
  EXPECT_EQ(events, QStringList({"times", fresh}));
  EXPECT_EQ(model.At(0).duration, "00:00:03:00");
  ASSERT_TRUE(store.Find(fresh));
  EXPECT_NEAR(store.Find(fresh)->integratedLufs, -23, 3);
  EXPECT_DOUBLE_EQ(store.Find(stored)->integratedLufs, -99) << "a stored clip was measured again";
  EXPECT_TRUE(statuses.contains(QStringLiteral("Measuring loudness %1... [Left: 3]").arg(fresh)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return LastStatus() == "Ready"; }, 10000)) << LastStatus().toStdString();
  // The store lives only in this test body while counter lives on in the fixture. Detaching it
  // here keeps the counter from holding a pointer to a store that is gone.
  counter.SetLoudnessStore(nullptr);
}

// A long clip's measuring is stopped at once by a cancel, and nothing of it is kept.
TEST_F(CountTest, CancelStopsTheLoudnessMeasuringInTheMiddleOfAClip) {
  QTemporaryDir dir;
  QString error;
  const QString piece = dir.filePath("piece.mp3");
  ASSERT_TRUE(MakeClipMp3(piece, {{10, 440, -12}}, &error));
  QFile in(piece);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // The short clip's bytes are repeated 400 times into one long file. Its name gives FakeAnalyzer
  // a 4000000 ms time, so the time count itself is instant.
  const QByteArray bytes = in.readAll().repeated(400);  // over an hour
  const QString longClip = dir.filePath("4000000.mp3");
  QFile out(longClip);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  ClipAnalysisStore store(dir.filePath("clip-analysis.sqlite"));
  counter.SetLoudnessStore(&store);
  QSignalSpy measured(&counter, &PlayTimeCounter::clipMeasured);
  model.Insert(0, {MakeClipEntry(longClip)});
  ASSERT_EQ(counter.CountPlayListTimes(), 0);
  // Waits until the loudness pass has begun, then 200 ms more, so that the cancel lands inside the
  // clip.
  ASSERT_TRUE(QTest::qWaitFor([&] { return LastStatus().startsWith("Measuring loudness"); }, 30000));
  QTest::qWait(200);
  QElapsedTimer stopping;
  stopping.start();
  counter.Cancel();
  EXPECT_LT(stopping.elapsed(), 5000) << "the window waited for the clip";  // minutes if it had
  QTest::qWait(100);
  // The cancelled clip sends no clipMeasured and leaves no row in the store.
  EXPECT_EQ(measured.count(), 0);
  EXPECT_FALSE(store.Find(longClip));
  counter.SetLoudnessStore(nullptr);
}

TEST_F(CountTest, ListChangedDuringTheCountGetsEachDurationOnItsOwnClip) {
  Add({"1000.mp3", "2000.mp3", "3000.mp3", "4000.mp3"});
  // The worker stops on the second clip, leaving the test free to change the list under it.
  analyzer.HoldAt("2000");
  ASSERT_EQ(counter.CountPlayListTimes(), 0);
  ASSERT_TRUE(analyzer.WaitHeld());
  // Timer work changes the list while the worker waits on the second clip.
  QTest::qWait(20);
  model.Insert(0, {MakeClipEntry("/music/advert.mp3"), MakeClipEntry("/music/advert2.mp3")});
  // After the two inserts the rows are advert, advert2, 1000, 2000, 3000, 4000, so row 4 is
  // 3000.mp3.
  model.Remove(4);  // 3000.mp3 goes
  analyzer.Release();
  ASSERT_TRUE(WaitDone());

  QStringList got;
  for (const ClipEntry& e : model.Rows()) got << e.title + "=" + e.duration;
  // Each time lands on its own clip, whatever row that clip has moved to. The rows added mid-count
  // get no time.
  EXPECT_EQ(got, QStringList({"advert=", "advert2=", "1000=00:00:01:00", "2000=00:00:02:00", "4000=00:00:04:00"}));
}

TEST_F(CountTest, WindowKeepsRunningWhileCounting) {
  Add({"1000.mp3", "2000.mp3"});
  analyzer.HoldAt("1000");
  bool timerFired = false;
  ASSERT_EQ(counter.CountPlayListTimes(), 0);
  // The timer can only fire if the GUI thread's event loop runs while the worker is held.
  QTimer::singleShot(10, [&] { timerFired = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 10000));
  EXPECT_TRUE(counter.Running());
  analyzer.Release();
  ASSERT_TRUE(WaitDone());
}

TEST_F(CountTest, AsksWhenADeckIsLoadedAndNoStops) {
  // An empty list gives -1 and asks nothing.
  EXPECT_EQ(counter.CountPlayListTimes(), -1);
  EXPECT_EQ(LastStatus(), "Nothing to count");
  Add({"1000.mp3"});
  // A loaded deck brings the question. Answering No stops the count before any clip is touched.
  decks.deck[2].state = PlayerState::Paused;
  Answers({Dialogs::Answer::No});
  EXPECT_EQ(counter.CountPlayListTimes(), -1);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].text,
            "Suggested to proceed in this operarion\nwhen both players are not loaded\nCount times now?");
  EXPECT_EQ(model.At(0).duration, "");
}

TEST(ClipInformationTest, TextNamesTheClipItsFormatAndCapitalisedTags) {
  XA_AnalyzerInfo info;
  info.layer = 3;
  info.channels = 2;
  info.bitrate = 128;
  info.frequency = 44100;
  info.frames = 9600;
  info.duration = 3723040;  // 1:02:03.040
  info.title = "Song %2 title";
  // The clip name is taken after the last backslash, without its extension. The title is
  // upper-cased with "%2" kept as literal text. The artist is empty because info sets none.
  EXPECT_EQ(ClipInformation::InformationText("C:\\Music\\Song name.mp3", info, 25),
            "Next: Song name\r\nLayer: 3, Channels: 2, Bit Rate: 128, Hz: 44100 \r\nDuration: 01:02:03:01, "
            "[frames: 9600]\r\nTITLE: SONG %2 TITLE\r\nARTIST: ");
}

TEST(ClipInformationTest, UnmeasurableClipWritesNothing) {
  FakeAnalyzer analyzer;
  QStringList shown;
  ClipInformation ci(analyzer, [] { return 30; }, [&](const QString& t) { shown << t; });
  // An unmeasurable clip returns -1 and writes nothing to the box. A measurable one returns its
  // duration and writes once.
  EXPECT_EQ(ci.MeasureClip("/music/bad.mp3"), -1);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(ci.MeasureClip("/music/1500.mp3"), 1500);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("Next: 1500\r\n"));
}

TEST(ClipInformationTest, RealAnalyserMeasuresAFixtureWithoutDecodingErrors) {
  const QString fixtures = qEnvironmentVariable("KORVO_FIXTURES");
  // Skipped when no fixture folder is given in the environment.
  if (fixtures.isEmpty()) GTEST_SKIP() << "KORVO_FIXTURES not set";
  XaudioClipAnalyzer analyzer;
  XA_AnalyzerInfo info;
  ASSERT_EQ(analyzer.Analyze(fixtures + "/tone440_44k_cbr.mp3", &info), 0);
  EXPECT_GT(info.duration, 0u);
  EXPECT_EQ(info.frequency, 44100);
  // A file that is not MP3 audio is refused with -1.
  EXPECT_EQ(analyzer.Analyze(fixtures + "/text.mp3", &info), -1);
}
