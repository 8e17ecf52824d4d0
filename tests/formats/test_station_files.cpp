// Station files are read only when they are regular files: a named pipe where a play list
// should be (a start-up list set to one, a snapshot replaced by one) would otherwise hold
// the window thread for ever, and nothing would go on air.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "formats/EplReader.h"
#include "formats/LogoListFile.h"
#include "formats/M3uReader.h"
#include "formats/PrlReader.h"
#include "formats/ProgramsTable.h"
#include "formats/StyleTableFile.h"

namespace {

// Runs read on a thread of its own; true when it came back within a generous limit. A read
// still waiting on the pipe is let go (a writer opens and closes it) so the test ends.
bool ReturnsWithoutWaiting(const QString& fifo, const std::function<bool()>& read, bool* result) {
  std::future<bool> done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    *result = done.get();
    return true;
  }
  const QByteArray name = QFile::encodeName(fifo);
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  *result = done.get();
  return false;
}

TEST(StationFiles, ANamedPipeIsNeverWaitedOnAndNeverRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("MxStyles.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    const char* reader;
    std::function<bool()> read;  // true when the reader took the pipe for a file
  };
  const Case cases[] = {
      {"PRL play list",
       [&] {
         PrlPlayList list;
         return prl::LoadPrl(fifo, list) == 0;
       }},
      {"PRL test", [&] { return IsPrlFile(fifo) != 0; }},
      {"PRL profile",
       [&] {
         QList<PrlClip> clips;
         return prl::LoadPrlFiltered(fifo, "a", clips) == 0;
       }},
      {"programs table",
       [&] {
         QList<ProgramEntry> rows;
         return programs::ReadProgramsFile(fifo, rows) == 1;
       }},
      {"style table",
       [&] {
         StyleTable table;
         return stylefile::ReadStyleFile(dir.path(), table) >= 0;
       }},
      {"advert play list",
       [&] {
         epl::EplContents contents;
         return epl::LoadEpl(fifo, contents) == 0;
       }},
      {"logo list",
       [&] {
         QStringList values;
         return logolist::LoadListFile(fifo, values) == logolist::ReadResult::Ok;
       }},
      {"M3U list",
       [&] {
         m3u::M3uList list;
         return m3u::ReadM3u(fifo, list) == 0;
       }},
  };
  for (const Case& c : cases) {
    bool tookIt = true;
    EXPECT_TRUE(ReturnsWithoutWaiting(fifo, c.read, &tookIt)) << c.reader << " waited on the pipe";
    EXPECT_FALSE(tookIt) << c.reader;
  }
}

// A link to a play list is the play list.
TEST(StationFiles, ALinkToARegularFileIsRead) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.prl"), link = dir.filePath("link.prl");
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "\"Tevro Play List - Version 2.0\"\r\n\"Date: \"\r\n\"Owner: \"\r\n\"Clips: 1\"\r\n\"Duration: \"\r\n"
      "\"Style: \"\r\n\"Description: \"\r\n\"Date to play: \"\r\n\"Time to play: \"\r\n\"00:00:01:00/m/a.mp3\"\r\n");
  f.close();
  ASSERT_TRUE(QFile::link(target, link));
  PrlPlayList list;
  ASSERT_EQ(prl::LoadPrl(link, list), 0);
  EXPECT_EQ(list.clips, (QList<PrlClip>{{"00:00:01:00", "/m/a.mp3"}}));
  EXPECT_EQ(IsPrlFile(link), 1);
}

}  // namespace
