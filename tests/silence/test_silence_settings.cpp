// The silence watch's settings as stored: the defaults of a station that never set them,
// values taken as written, and values that would make any music dead air brought into range.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "silence/SilenceSettings.h"

namespace {

TEST(SilenceSettings, ReadFromTheStoreWithinTheirRanges) {
  struct Case {
    const char* level;  // nullptr: not stored
    const char* seconds;
    const char* fallback;
    int levelDb;
    int secondsRead;
    const char* fallbackRead;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, -45, 10, ""},
      {"-50", "20", "D:\\Lists\\Night.prl", -50, 20, "D:\\Lists\\Night.prl"},
      {"0", "0", "", -20, 3, ""},
      {"-200", "100000", nullptr, -90, 3600, ""},
      {"loud", "-5", nullptr, -20, 3, ""},  // no digits read as 0
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("KORVO XA.ini")));
    if (c.level) store.WriteSettingValue(QStringLiteral("Silence Level"), QString::fromLatin1(c.level));
    if (c.seconds) store.WriteSettingValue(QStringLiteral("Silence Seconds"), QString::fromLatin1(c.seconds));
    if (c.fallback) store.WriteSettingValue(QStringLiteral("Silence Fallback List"), QString::fromLatin1(c.fallback));
    const SilenceSettings s = SilenceSettings::Read(store);
    EXPECT_EQ(s.levelDb, c.levelDb) << (c.level ? c.level : "missing");
    EXPECT_EQ(s.seconds, c.secondsRead) << (c.seconds ? c.seconds : "missing");
    EXPECT_EQ(s.fallbackList, QString::fromLatin1(c.fallbackRead));
  }
}

}  // namespace
