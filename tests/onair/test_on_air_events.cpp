// The decks' on-air events over the fake engine: when a clip goes on and off air, how each
// time on air ended, what the events carry, and the clip waiting in the free deck.
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include "audio/ClipAnalyzer.h"
#include "deck/DeckFixture.h"
#include "formats/TimeText.h"
#include "platform/Paths.h"

#include <functional>

namespace {

// What the events said, one line each: "on 1 #3 /m/a.mp3", "off 1 #3 cut paused".
struct Recorder {
  explicit Recorder(OnAirEvents& events) {
    QObject::connect(&events, &OnAirEvents::clipOnAir, [this](const OnAirClip& c) {
      on << c;
      lines << QStringLiteral("on %1 #%2 %3").arg(c.deck).arg(c.serial).arg(c.path);
    });
    QObject::connect(&events, &OnAirEvents::clipOffAir, [this](const OffAirClip& c) {
      off << c;
      lines << QStringLiteral("off %1 #%2 %3%4")
                   .arg(c.clip.deck)
                   .arg(c.clip.serial)
                   .arg(AirEndWord(c.how), c.paused ? QStringLiteral(" paused") : QString());
    });
  }
  QStringList lines;
  QList<OnAirClip> on;
  QList<OffAirClip> off;
};

class OnAirEventsTest : public DeckFixture {
 protected:
  OnAirEventsTest() {
    D();
    recorder = std::make_unique<Recorder>(*onAir);
  }
  // A clip loaded into the deck as the engine reports it, parked paused.
  void Load(int deck, const QString& path, int seconds = 100) {
    D().LoadClip(deck, ClipTitleFromPath(path), path);
    engine.NotifyText(P(deck), XA_MSG_NOTIFY_INPUT_NAME, path);
    Loaded(deck, seconds, XA_STATE_PAUSED);
  }
  // The PLAY button on a parked deck, and the engine saying it plays.
  void PlayButton(int deck) {
    D().PlayPause(deck);
    engine.Notify(P(deck), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PLAYING);
  }
  std::unique_ptr<Recorder> recorder;
};

TEST_F(OnAirEventsTest, HowATimeOnAirEndsByWhatEndedIt) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* how;
    bool paused;
  } cases[] = {
      {"the engine reached the end",
       [this] { engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF); }, "complete",
       false},
      {"the engine stopped it", [this] { engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_STOPPED); },
       "cut", false},
      {"PLAY paused it", [this] { D().PlayPause(1); }, "cut", true},
      {"a plain pause (Open pauses first)", [this] { D().Pause(1); }, "cut", true},
      {"P reset the deck", [this] { D().Reset(1); }, "cut", false},
      {"a clip loaded over it",
       [this] { D().LoadClip(1, QStringLiteral("Other"), QStringLiteral("/m/Other.mp3")); }, "cut",
       false},
      {"a clip opened over it", [this] { D().OpenReady(1, QStringLiteral("/m/Other.mp3")); }, "cut",
       false},
      {"the mix faded it, then paused it",
       [this] {
         D().EndAir(1, AirEnd::Faded);
         D().Pause(1);
       },
       "faded", false},
      {"the operator's mix skipped it",
       [this] {
         D().EndAir(1, AirEnd::Skipped);
         D().Pause(1);
       },
       "skipped", false},
      {"renaming its file took it away",
       [this] {
         D().EndAir(1, AirEnd::Removed);
         D().Pause(1);
         D().Reset(1);
       },
       "removed", false},
  };
  for (const Case& c : cases) {
    Load(1, QStringLiteral("/m/Song.mp3"));
    PlayButton(1);
    recorder->lines.clear();
    c.act();
    // Whatever follows the first end (the engine's own report of the pause or stop) ends
    // nothing more.
    engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_STOPPED);
    const quint64 serial = recorder->on.last().serial;
    EXPECT_EQ(recorder->lines, QStringList{QStringLiteral("off 1 #%1 %2%3")
                                               .arg(serial)
                                               .arg(QString::fromLatin1(c.how),
                                                    c.paused ? QStringLiteral(" paused") : QString())})
        << c.what;
    EXPECT_FALSE(D().OnAir(1)) << c.what;
    EXPECT_FALSE(onAir->Current()) << c.what;
  }
}

TEST_F(OnAirEventsTest, AClipOnAirCarriesWhatItIsAndPairsWithItsEnd) {
  Load(1, QStringLiteral("/music/Blue Moon.mp3"), 184);
  PlayButton(1);
  ASSERT_EQ(recorder->on.size(), 1);
  const OnAirClip clip = recorder->on[0];
  EXPECT_EQ(clip.deck, 1);
  EXPECT_EQ(clip.path, QStringLiteral("/music/Blue Moon.mp3"));
  EXPECT_EQ(clip.title, QStringLiteral("Blue Moon"));  // no tags: the title the list shows
  EXPECT_EQ(clip.artist, QString());
  EXPECT_DOUBLE_EQ(clip.duration, 184.0);
  EXPECT_EQ(clip.category, QStringLiteral("CLP"));
  EXPECT_EQ(clip.startedAt, clock.Now());
  EXPECT_FALSE(clip.resumed);
  EXPECT_EQ(clip.DisplayTitle(), QStringLiteral("Blue Moon"));
  ASSERT_TRUE(onAir->Current());
  EXPECT_EQ(onAir->Current()->serial, clip.serial);

  clock.Set(clock.Now().addMSecs(42500));
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF);
  ASSERT_EQ(recorder->off.size(), 1);
  const OffAirClip off = recorder->off[0];
  EXPECT_EQ(off.clip.serial, clip.serial);
  EXPECT_EQ(off.endedAt, clock.Now());
  EXPECT_DOUBLE_EQ(off.played, 42.5);
  EXPECT_EQ(off.how, AirEnd::Complete);

  // An advert from the adverts folder is "ADV", as its play-log entry is.
  const QString spot = paths::DriveCFolder() + QStringLiteral("/Adverts/spot1.mp3");
  Load(2, spot, 30);
  PlayButton(2);
  EXPECT_EQ(recorder->on.last().category, QStringLiteral("ADV"));
  EXPECT_GT(recorder->on.last().serial, clip.serial);
  EXPECT_EQ(LogLines().last(), QStringLiteral("\"ADV\",\"%1\",\"Player 2\"").arg(spot));
}

TEST_F(OnAirEventsTest, PlayAfterAPauseIsANewTimeOnAirMarkedResumed) {
  Load(1, QStringLiteral("/m/Song.mp3"));
  PlayButton(1);
  D().PlayPause(1);  // the operator pauses
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  EXPECT_EQ(onAir->PausedDeck(), 1);
  PlayButton(1);  // and plays on: logged again, as ever
  EXPECT_EQ(onAir->PausedDeck(), 0);
  // The remote's REW held and let go: announced again while on air.
  D().DragPosition(1, 500);
  D().PlayAfterSeek(1);
  EXPECT_EQ(recorder->lines, QStringList({"on 1 #1 /m/Song.mp3", "off 1 #1 cut paused", "on 1 #2 /m/Song.mp3",
                                          "off 1 #2 cut", "on 1 #3 /m/Song.mp3"}));
  EXPECT_EQ(LogLines(), QStringList(3, QStringLiteral("\"CLP\",\"/m/Song.mp3\",\"Player 1\"")));
  EXPECT_FALSE(recorder->on[0].resumed);
  EXPECT_TRUE(recorder->on[1].resumed);
  EXPECT_TRUE(recorder->on[2].resumed);
  // A new clip in the deck starts afresh.
  D().Reset(1);
  Load(1, QStringLiteral("/m/Next.mp3"));
  PlayButton(1);
  EXPECT_FALSE(recorder->on.last().resumed);
}

TEST_F(OnAirEventsTest, PlayOnAClipAtItsEndPlaysItAgainRatherThanLoggingSilence) {
  Load(1, QStringLiteral("/m/Song.mp3"));
  PlayButton(1);
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF);
  engine.Clear();
  D().PlayPause(1);
  EXPECT_EQ(Codes(1), (std::vector<int>{XA_MSG_SET_OUTPUT_VOLUME, XA_MSG_COMMAND_PLAY, XA_MSG_SET_OUTPUT_VOLUME}));
  EXPECT_EQ(recorder->lines.last(), QStringLiteral("on 1 #2 /m/Song.mp3"));
}

TEST_F(OnAirEventsTest, TheNextClipIsTheOneWaitingInTheFreeDeck) {
  QSignalSpy changes(onAir.get(), &OnAirEvents::nextClipChanged);
  Load(1, QStringLiteral("/m/First.mp3"), 60);
  EXPECT_EQ(onAir->Next().deck, 1);  // nothing on air: Player 1 comes in first
  PlayButton(1);
  EXPECT_TRUE(onAir->Next().IsEmpty());
  Load(2, QStringLiteral("/m/Second.mp3"), 90);
  EXPECT_EQ(onAir->Next().deck, 2);
  EXPECT_EQ(onAir->Next().title, QStringLiteral("Second"));
  EXPECT_DOUBLE_EQ(onAir->Next().duration, 90.0);
  // The mix brings Player 2 in and fades Player 1 out: the faded clip is not next.
  D().Play(2);
  D().LogPlayerClip(2);
  EXPECT_TRUE(onAir->Next().IsEmpty());
  D().EndAir(1, AirEnd::Faded);
  D().Pause(1);
  engine.Notify(P(1), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_PAUSED);
  EXPECT_TRUE(onAir->Next().IsEmpty());
  Load(1, QStringLiteral("/m/Third.mp3"));
  EXPECT_EQ(onAir->Next().title, QStringLiteral("Third"));
  EXPECT_EQ(changes.last().at(0).value<NextClip>().title, QStringLiteral("Third"));
  // Two clips on air during the crossfade: the latest is the one now playing.
  D().Play(1);
  D().LogPlayerClip(1);
  EXPECT_EQ(onAir->OnAirNow().size(), 2);
  EXPECT_EQ(onAir->Current()->path, QStringLiteral("/m/Third.mp3"));
  onAir->EndAll(AirEnd::Cut);
  EXPECT_TRUE(onAir->OnAirNow().isEmpty());
  EXPECT_EQ(recorder->lines.mid(recorder->lines.size() - 2),
            QStringList({"off 1 #3 cut", "off 2 #2 cut"}));
}

// An analyser that answers only when the test lets it.
class GatedAnalyzer final : public ClipAnalyzer {
 public:
  int Analyze(const QString&, XA_AnalyzerInfo* info) const override {
    gate.acquire();
    info->title = QStringLiteral("Harvest Moon");
    info->artist = QStringLiteral("Neil Young");
    info->duration = 303400;
    return 0;
  }
  mutable QSemaphore gate;
};

TEST_F(OnAirEventsTest, TagsNameTheClipAndComeAfterItWhenItPlaysAtOnce) {
  engine.durationsMs.insert(QStringLiteral("/m/07 Track.mp3"), 183400);
  engine.tags.insert(QStringLiteral("/m/07 Track.mp3"), {QStringLiteral("Ça plane pour moi"), QStringLiteral("Plastic Bertrand")});
  Load(1, QStringLiteral("/m/07 Track.mp3"));
  QTRY_COMPARE(onAir->Next().artist, QStringLiteral("Plastic Bertrand"));
  PlayButton(1);
  EXPECT_EQ(recorder->on.last().title, QStringLiteral("Ça plane pour moi"));
  EXPECT_DOUBLE_EQ(recorder->on.last().duration, 183.4);
  EXPECT_EQ(recorder->on.last().DisplayTitle(), QStringLiteral("Plastic Bertrand - Ça plane pour moi"));

  // Tags still being read when the clip goes on air: the event carries the deck's title,
  // and an update follows with the same serial.
  GatedAnalyzer slow;
  OnAirEvents gated(D(), clock, slow);
  // Lets the reader's thread finish whatever the test did, so the events can go.
  struct Open {
    QSemaphore& gate;
    ~Open() { gate.release(100); }
  } open{slow.gate};
  QSignalSpy updates(&gated, &OnAirEvents::clipUpdated);
  Load(2, QStringLiteral("/m/08 Track.mp3"));
  D().PlayPause(2);
  ASSERT_TRUE(gated.Current());
  EXPECT_EQ(gated.Current()->title, QStringLiteral("08 Track"));
  slow.gate.release(2);  // the clip in deck 1 was asked for too
  QTRY_COMPARE(updates.size(), 1);
  const OnAirClip updated = updates[0][0].value<OnAirClip>();
  EXPECT_EQ(updated.serial, gated.Current()->serial);
  EXPECT_EQ(updated.DisplayTitle(), QStringLiteral("Neil Young - Harvest Moon"));
  EXPECT_DOUBLE_EQ(updated.duration, 303.4);
}

}  // namespace
