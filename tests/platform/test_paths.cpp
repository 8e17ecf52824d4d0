/*
 * Checks how stored paths, written the Windows way or natively, become paths on this machine. Each
 * drive letter maps to the folder named by a KORVO_DRIVE_ variable, or to a folder under the XDG
 * data home when that variable is unset. Each component is matched against the disk without regard
 * to case, and the written text is kept where nothing matches. The fixture sets those variables
 * through ScopedEnv for each test and fills temporary drive folders with a few files. Other tests
 * cover taking the file name out of a path, the start folder, and making the drive C folder on
 * use.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Records whether the variable was set as well as its old bytes, since qgetenv gives empty for
  // both an unset and an empty variable. A null value unsets it; an empty, non-null one would set
  // it to empty.
  ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value.toUtf8());
  }
  // Puts back the exact state from before, unsetting again a variable that was unset.
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; every caller passes a string
  // literal.
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Makes any missing parent folders, then an empty file. A failed ASSERT here returns from this
// helper only, and the calling test goes on.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

class PathsTest : public ::testing::Test {
 protected:
  // SONG.mp3.bak sits beside Song.mp3, so a match must take the whole name, not a prefix in
  // another case.
  void SetUp() override {
    Touch(driveC.path() + QStringLiteral("/Adverts/Spot One.MP3"));
    Touch(driveD.path() + QStringLiteral("/Music/Rock/Song.mp3"));
    Touch(driveD.path() + QStringLiteral("/Music/Rock/SONG.mp3.bak"));
  }
  // The folders are declared before the variables, so each variable is set from a folder that
  // exists and is put back before its folder is removed. Drive E is left unset to show the
  // fallback.
  QTemporaryDir driveC, driveD, data;
  ScopedEnv envC{"KORVO_DRIVE_C", driveC.path()};
  ScopedEnv envD{"KORVO_DRIVE_D", driveD.path()};
  ScopedEnv envE{"KORVO_DRIVE_E", QString()};
  ScopedEnv envData{"XDG_DATA_HOME", data.path()};
};

TEST_F(PathsTest, WindowsPathsAreMappedThroughTheDriveFolders) {
  // e is where an unmapped drive E lands: a drive_e folder beside the default drive_c under the
  // data home.
  const QString c = driveC.path(), d = driveD.path(), e = data.path() + QStringLiteral("/korvoxa/drive_e");
  struct Case {
    QString in, out;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\Adverts\\Spot One.MP3"), c + QStringLiteral("/Adverts/Spot One.MP3")},
      // Case differs from the disk: each component is found without regard to case.
      {QStringLiteral("c:\\ADVERTS\\spot one.mp3"), c + QStringLiteral("/Adverts/Spot One.MP3")},
      {QStringLiteral("d:\\MUSIC\\rock\\song.MP3"), d + QStringLiteral("/Music/Rock/Song.mp3")},
      {QStringLiteral("D:/Music/Rock/Song.mp3"), d + QStringLiteral("/Music/Rock/Song.mp3")},
      // Nothing matches: mapped, but the written case is kept.
      {QStringLiteral("D:\\Music\\Jazz\\Tune.mp3"), d + QStringLiteral("/Music/Jazz/Tune.mp3")},
      // Folders keep their trailing separator.
      {QStringLiteral("C:\\ADVERTS\\"), c + QStringLiteral("/Adverts/")},
      {QStringLiteral("C:\\KORVOPRL.tmp"), c + QStringLiteral("/KORVOPRL.tmp")},
      {QStringLiteral("c:\\_mp3files.txt"), c + QStringLiteral("/_mp3files.txt")},
      // A drive without a mapping lands beside the default drive C folder.
      {QStringLiteral("E:\\x\\y.mp3"), e + QStringLiteral("/x/y.mp3")},
      // Native paths are taken as they are, with case matching only when they do not exist.
      {d + QStringLiteral("/Music/Rock/Song.mp3"), d + QStringLiteral("/Music/Rock/Song.mp3")},
      {d + QStringLiteral("/music/ROCK/song.mp3"), d + QStringLiteral("/Music/Rock/Song.mp3")},
      {QStringLiteral("/nonexistent/A.mp3"), QStringLiteral("/nonexistent/A.mp3")},
      {QString(), QString()},
  };
  // The input follows each failure so the row can be found.
  for (const Case& k : cases) EXPECT_EQ(paths::ResolvePath(k.in), k.out) << qPrintable(k.in);
}

// On this machine a backslash is a character of a name ("AC\DC"): a native path that
// exists is used as it stands, before any Windows conversion.
TEST_F(PathsTest, ANativeNameWithABackslashIsUsedAsItStands) {
  const QString d = driveD.path();
  const QString clip = d + QStringLiteral("/Music/AC\\DC - Thunder.mp3");
  Touch(clip);
  Touch(d + QStringLiteral("/Music/Rock\\Pop/Song.mp3"));
  struct Case {
    QString in, out;
  };
  const Case cases[] = {
      {clip, clip},
      {d + QStringLiteral("/Music/Rock\\Pop/Song.mp3"), d + QStringLiteral("/Music/Rock\\Pop/Song.mp3")},
      // Not there as written: still read the Windows way.
      {d + QStringLiteral("/Music\\Rock\\song.mp3"), d + QStringLiteral("/Music/Rock/Song.mp3")},
  };
  for (const Case& k : cases) EXPECT_EQ(paths::ResolvePath(k.in), k.out) << qPrintable(k.in);
  // A relative name is also tried as it stands against the base before any conversion, and here it
  // finds the clip.
  EXPECT_EQ(paths::ResolvePath(QStringLiteral("AC\\DC - Thunder.mp3"), d + QStringLiteral("/Music/")), clip);
}

// rock\song.mp3 against /Music/ finds Rock/Song.mp3 by case. Rock/new.mp3 against a base with no
// trailing slash keeps new.mp3 as written, since no such file exists.
TEST_F(PathsTest, RelativePathsAreTakenAgainstTheBaseFolder) {
  const QString d = driveD.path();
  EXPECT_EQ(paths::ResolvePath(QStringLiteral("rock\\song.mp3"), d + QStringLiteral("/Music/")),
            d + QStringLiteral("/Music/Rock/Song.mp3"));
  EXPECT_EQ(paths::ResolvePath(QStringLiteral("Rock/new.mp3"), d + QStringLiteral("/Music")),
            d + QStringLiteral("/Music/Rock/new.mp3"));
  // An absolute path ignores the base.
  EXPECT_EQ(paths::ResolvePath(QStringLiteral("D:\\Music"), QStringLiteral("/elsewhere")), d + QStringLiteral("/Music"));
}

TEST_F(PathsTest, LongPathsAreNeverCut) {
  // Three components of 200 characters each, none of them on disk, so the result must keep every
  // character.
  const QString longName = QString(200, QLatin1Char('n'));
  const QString in = QStringLiteral("D:\\") + longName + QLatin1Char('\\') + longName + QStringLiteral("\\") +
                     longName + QStringLiteral(".mp3");
  const QString out = paths::ResolvePath(in);
  EXPECT_EQ(out, driveD.path() + QLatin1Char('/') + longName + QLatin1Char('/') + longName + QLatin1Char('/') +
                     longName + QStringLiteral(".mp3"));
}

// Twin holds both a.mp3 and A.mp3, and an exact name wins over a case match. Under /MUSIC, Pop
// does not exist, so the whole path comes back unchanged, even MUSIC, which would match Music.
TEST_F(PathsTest, FindCaseInsensitivePrefersTheExactNameAndLeavesMissesAlone) {
  const QString d = driveD.path();
  Touch(d + QStringLiteral("/Twin/a.mp3"));
  Touch(d + QStringLiteral("/Twin/A.mp3"));
  EXPECT_EQ(paths::FindCaseInsensitive(d + QStringLiteral("/twin/A.mp3")), d + QStringLiteral("/Twin/A.mp3"));
  EXPECT_EQ(paths::FindCaseInsensitive(d + QStringLiteral("/twin/a.mp3")), d + QStringLiteral("/Twin/a.mp3"));
  EXPECT_EQ(paths::FindCaseInsensitive(d + QStringLiteral("/MUSIC/Pop/x.mp3")), d + QStringLiteral("/MUSIC/Pop/x.mp3"));
}

// A trailing slash in the variable is dropped from the result, and the folder and its parents are
// made. With the variable unset, the folder falls back under the data home and is made there too.
TEST_F(PathsTest, DriveCFolderIsCreatedOnUse) {
  const QString folder = driveC.path() + QStringLiteral("/sub/drive");
  {
    ScopedEnv env("KORVO_DRIVE_C", folder + QLatin1Char('/'));
    EXPECT_EQ(paths::DriveCFolder(), folder);
    EXPECT_TRUE(QDir(folder).exists());
  }
  {
    ScopedEnv env("KORVO_DRIVE_C", QString());
    EXPECT_EQ(paths::DriveCFolder(), data.path() + QStringLiteral("/korvoxa/drive_c"));
    EXPECT_TRUE(QDir(data.path() + QStringLiteral("/korvoxa/drive_c")).exists());
  }
}

// Windows paths split on either separator. A path starting with '/' is native and splits on '/'
// alone, so a backslash stays in its name. A trailing separator leaves an empty name.
TEST(PathsFileNamePart, TakesTheTextAfterTheLastSeparator) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"C:\\Music\\a b.mp3", "a b.mp3"},
                        {"/music/x/a.mp3", "a.mp3"},
                        {"D:\\dir/mixed\\c.mp3", "c.mp3"},
                        {"D:\\dir\\mixed/c.mp3", "c.mp3"},
                        {"plain.mp3", "plain.mp3"},
                        {"/folder/", ""},
                        {"", ""},
                        // A native path parts its folders with '/' alone.
                        {"/music/AC\\DC - T.mp3", "AC\\DC - T.mp3"},
                        {"\\Music\\a.mp3", "a.mp3"}};
  for (const Case& c : cases)
    EXPECT_EQ(paths::FileNamePart(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PathsStartFolder, IsTheCurrentFolderWithATrailingSlash) {
  EXPECT_EQ(paths::StartFolder(), QDir::currentPath() + QLatin1Char('/'));
}

}  // namespace
