// The stream against servers that misbehave (a stand-in on a loopback port): one that
// never answers, one that takes the source and stops reading, one that refuses the login,
// and no server at all. Each gives a clear reason, retries at the back-off pace (never a
// storm), and never holds up the tap; the play log gets one entry a drop and one when the
// stream is back, never the password. The rules' times are shortened here; the real ones
// are checked against a real Icecast (test_stream_icecast).
#include "FakeSourceServer.h"
#include "LoopbackPort.h"
#include "ToneTap.h"

#include "platform/Clock.h"
#include "platform/PlayLog.h"
#include "stream/Stream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using State = StreamStatus::State;

StreamWorker::Timing Quick() {
  StreamWorker::Timing t;
  t.firstRetry = 200ms;
  t.longestRetry = 1600ms;
  t.connectLimit = 500ms;
  t.stallLimit = 1000ms;
  t.queueSeconds = 0.5;
  return t;
}

StreamSettings To(int port, const QString& password = QStringLiteral("s3cret-pw")) {
  StreamSettings s;
  s.enabled = true;
  s.host = QStringLiteral("127.0.0.1");
  s.port = port;
  s.password = password;
  return s;
}

bool WaitFor(const std::function<bool()>& done, int limitMs = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < limitMs) QTest::qWait(20);
  return done();
}

TEST(StreamStatusText, TheStatusLineChangesWithTheStateOrTheReasonNotWithEachAttempt) {
  struct Case {
    State state;
    const char* reason;
    int retryIn;
    bool wasConnected;
    const char* headline;  // the status line
    const char* text;      // the lamp's tooltip
  };
  const Case cases[] = {
      {State::Off, "", 0, false, "Stream: off", "Stream: off"},
      {State::Off, "no server set", 0, false, "Stream: no server set", "Stream: no server set"},
      {State::Connecting, "", 0, false, "Stream: connecting to h:8000/live", "Stream: connecting to h:8000/live"},
      {State::Connected, "", 0, false, "Stream: connected to h:8000/live", "Stream: connected to h:8000/live"},
      {State::Retrying, "wrong password", 4, false, "Stream: wrong password",
       "Stream: wrong password, retrying in 4 s"},
      {State::Retrying, "server not reading", 2, true, "Stream: server not reading",
       "Stream: server not reading, reconnecting in 2 s"},
      // The next attempt after a failure keeps the failure's line.
      {State::Connecting, "host unreachable", 0, false, "Stream: host unreachable",
       "Stream: host unreachable, trying again now"},
  };
  for (const Case& c : cases) {
    StreamStatus s;
    s.state = c.state;
    s.reason = QString::fromLatin1(c.reason);
    s.where = QStringLiteral("h:8000/live");
    s.retryInSeconds = c.retryIn;
    s.wasConnected = c.wasConnected;
    EXPECT_EQ(s.Headline(), QString::fromLatin1(c.headline)) << c.text;
    EXPECT_EQ(s.Text(), QString::fromLatin1(c.text));
  }
}

class StreamWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = std::make_unique<PlayLog>(clock, dir.path());
    log->SetEnabled(true);
  }
  // A stream on the tone, its reports kept in order.
  std::unique_ptr<Stream> Start(const StreamSettings& settings, StreamWorker::Timing timing = Quick()) {
    auto stream = std::make_unique<Stream>(tone.Tap(), *log, nullptr, timing);
    QObject::connect(stream.get(), &Stream::statusChanged, [this](const StreamStatus& s) { reports.push_back(s); });
    stream->Apply(settings);
    return stream;
  }
  QString LogText() const {
    QFile f(log->FilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir;
  FixedClock clock{QDateTime(QDate(2001, 3, 7), QTime(9, 5, 3))};
  std::unique_ptr<PlayLog> log;
  ToneTap tone;
  std::vector<StreamStatus> reports;
};

TEST_F(StreamWorkerTest, RefusedLoginsAreToldApartByTheServersStatus) {
  struct Case {
    QByteArray status;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"icestats":{"source":{"listenurl":"http://127.0.0.1:8000/live"}}})", "mount in use"},
      {R"({"icestats":{"source":[{"listenurl":"http://h:1/other"},{"listenurl":"http://h:1/live"}]}})", "mount in use"},
      {R"({"icestats":{"source":{"listenurl":"http://127.0.0.1:8000/other"}}})", "wrong password"},
      {R"({"icestats":{}})", "wrong password"},
      {"not json", "wrong password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeSourceServer server(FakeSourceServer::Mode::Refuse, c.status);
    reports.clear();
    auto stream = Start(To(server.Port()));
    ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Retrying; }));
    EXPECT_EQ(stream->Status().reason, QString::fromLatin1(c.reason));
    EXPECT_EQ(stream->Status().Headline(), QStringLiteral("Stream: ") + QString::fromLatin1(c.reason));
  }
}

TEST_F(StreamWorkerTest, NoServerAtThePortIsAnUnreachableHost) {
  auto stream = Start(To(FreeLoopbackPort()));
  ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Retrying; }));
  EXPECT_EQ(stream->Status().reason, QStringLiteral("host unreachable"));
  EXPECT_EQ(stream->Status().Text(), QStringLiteral("Stream: host unreachable, retrying in 1 s"));
}

// The status line is shared (a crossfade writes its text there a moment later): the reason
// comes back at every failed attempt, not only when it first changes.
TEST_F(StreamWorkerTest, EachFailedAttemptPutsTheReasonOnTheStatusLineAgain) {
  const int port = FreeLoopbackPort();
  auto stream = std::make_unique<Stream>(tone.Tap(), *log, nullptr, Quick());
  QStringList headlines;
  int failures = 0;
  QObject::connect(stream.get(), &Stream::headlineChanged, [&](const QString& text) { headlines << text; });
  QObject::connect(stream.get(), &Stream::statusChanged, [&](const StreamStatus& s) {
    // A refused connection fails at once: Retrying follows Retrying with the next attempt.
    if (s.state == State::Retrying &&
        (reports.empty() || reports.back().state != State::Retrying || reports.back().attempt != s.attempt))
      ++failures;
    reports.push_back(s);
  });
  stream->Apply(To(port));
  ASSERT_TRUE(WaitFor([&] { return failures >= 3; }, 20000));
  stream.reset();
  EXPECT_GE(headlines.count(QStringLiteral("Stream: host unreachable")), 3) << headlines.join(" | ").toStdString();
}

TEST_F(StreamWorkerTest, AServerThatNeverAnswersIsRetriedAtTheBackOffPaceNotInAStorm) {
  FakeSourceServer server(FakeSourceServer::Mode::Silent);
  auto stream = Start(To(server.Port()));
  // 0.5 s for each answer that never comes, then 0.2, 0.4, 0.8, 1.6, 1.6 s before the next.
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 6; }, 30000));
  const auto times = server.ConnectionTimes();
  const double waits[] = {0.2, 0.4, 0.8, 1.6, 1.6};
  for (size_t i = 0; i + 1 < 6; ++i) {
    const double gap = std::chrono::duration<double>(times[i + 1] - times[i]).count();
    const double expected = 0.5 + waits[i];
    EXPECT_GE(gap, expected - 0.05) << i;
    EXPECT_LE(gap, expected + 1.5) << i;  // a loaded machine is slow, never early
  }
  int refusals = 0;
  for (const StreamStatus& r : reports) {
    if (r.state != State::Retrying) continue;
    ++refusals;
    EXPECT_EQ(r.reason, QStringLiteral("server not answering"));
  }
  EXPECT_GE(refusals, 5);
  // The tap was read all along, connected or not.
  EXPECT_EQ(stream->Figures().tapFramesLost, 0u);
}

TEST_F(StreamWorkerTest, AServerThatStopsReadingLosesOldDataNotTheAudioThenIsLeft) {
  FakeSourceServer server(FakeSourceServer::Mode::TakeThenStall);
  auto stream = Start(To(server.Port()));
  ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Connected; }));
  ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Retrying; }, 60000));
  EXPECT_EQ(stream->Status().reason, QStringLiteral("server not reading"));
  EXPECT_TRUE(stream->Status().wasConnected);
  EXPECT_EQ(stream->Status().Text(), QStringLiteral("Stream: server not reading, reconnecting in 1 s"));
  const StreamWorker::Counters f = stream->Figures();
  EXPECT_GT(server.AudioBytes(), 0);
  EXPECT_GT(f.bytesDropped, 0u) << "the oldest encoded data goes while the server does not read";
  EXPECT_EQ(f.tapFramesLost, 0u) << "the encoder kept taking the audio";
  // And it comes back for more, after the first wait.
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 2; }));
}

TEST_F(StreamWorkerTest, ThePlayLogGetsOneEntryAnOutageAndOneWhenBackNeverThePassword) {
  const QString password = QStringLiteral("s3cret-pw");
  StreamWorker::Timing timing = Quick();
  timing.firstRetry = 1500ms;  // time to take the server away before the stream is back
  std::unique_ptr<Stream> stream;
  {
    FakeSourceServer refusing(FakeSourceServer::Mode::Refuse);
    stream = Start(To(refusing.Port(), password), timing);
    ASSERT_TRUE(WaitFor([&] { return refusing.Connections() >= 2; }));
  }
  {
    // The operator points the stream at another server: it takes the source, then stalls.
    FakeSourceServer taking(FakeSourceServer::Mode::TakeThenStall);
    stream->Apply(To(taking.Port(), password));
    ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Connected; }));
    ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Retrying; }, 60000));
  }
  // Gone altogether now: every retry fails, and none of them is logged again.
  ASSERT_TRUE(WaitFor([&] { return stream->Status().attempt >= 2; }));
  EXPECT_EQ(stream->Status().reason, QStringLiteral("host unreachable"));
  stream->Apply(StreamSettings{});  // switched off
  ASSERT_TRUE(WaitFor([&] { return stream->Status().state == State::Off; }));

  const QStringList lines = LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QStringList events;
  for (const QString& line : lines) events << line.section(u',', 2, 3);
  const QStringList expected = {
      QStringLiteral("\"ERR\",\"Stream Not Connected\""),
      QStringLiteral("\"APP\",\"Stream Connected\""),
      QStringLiteral("\"ERR\",\"Stream Dropped\""),
  };
  EXPECT_EQ(events, expected) << LogText().toStdString();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("\"wrong password - 127.0.0.1:"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[2].contains(QStringLiteral("\"server not reading - 127.0.0.1:"))) << lines[2].toStdString();
  EXPECT_FALSE(LogText().contains(password));
  ASSERT_FALSE(reports.empty());
  for (const StreamStatus& s : reports) EXPECT_FALSE(s.Text().contains(password));
}

}  // namespace
