// What a clip aired for: the spots of blocks as they went in, used up in order and
// forgotten once stale; the adverts list's nearest block for a spot whose block went in
// before a restart; the day program's clips.
#include <gtest/gtest.h>

#include "asrun/AsRunSchedule.h"

namespace {

const QString kSpot1 = "/c/Adverts/LOGO1-1.MP3";
const QString kSpot2 = "/c/Adverts/LOGO1-2.MP3";

AdvertSpot Spot(const QString& block, const QString& code, const QString& path) {
  return {block, code, code + " NAME", path};
}

QDateTime At(int h, int m, int s = 0) { return QDateTime(QDate(2024, 3, 1), QTime(h, m, s)); }

TEST(AsRunSchedule, SpotsOfBlocksAreTakenInTheOrderTheyWentIn) {
  AsRunSchedule s;
  // The same clip twice in one block, and again in the next block.
  s.RememberBlock({Spot("08:00", "LOGO1-1", kSpot1), Spot("08:00", "LOGO1-2", kSpot2),
                   Spot("08:00", "LOGO1-1", kSpot1)},
                  At(7, 58));
  s.RememberBlock({Spot("08:30", "LOGO1-1", kSpot1)}, At(8, 28));
  struct Step {
    QString path;
    QDateTime at;
    QString block;
  } steps[] = {{kSpot1, At(8, 0, 1), "08:00"},
               {kSpot2, At(8, 0, 31), "08:00"},
               {kSpot1, At(8, 1, 1), "08:00"},
               {kSpot1, At(8, 30, 2), "08:30"},
               {kSpot1, At(8, 45), ""}};  // played by hand: nothing waits any more
  for (const Step& step : steps) {
    const Scheduled got = s.TakeAdvert(step.path, step.at);
    EXPECT_EQ(got.block, step.block) << step.at.toString().toStdString();
    EXPECT_EQ(got.time, step.block);
  }
}

TEST(AsRunSchedule, ASpotThatNeverAiredIsNotTakenForALaterBlock) {
  AsRunSchedule s;
  s.RememberBlock({Spot("08:00", "LOGO1-1", kSpot1)}, At(7, 58));  // removed by the operator
  s.RememberBlock({Spot("12:00", "LOGO1-1", kSpot1)}, At(11, 58));
  EXPECT_EQ(s.TakeAdvert(kSpot1, At(12, 0, 4)).block, "12:00");
  EXPECT_EQ(s.TakeAdvert(kSpot1, At(12, 5)).block, "");
}

// The block went in before a restart: the spot goes to the listed block nearest its time,
// from a few minutes early to an hour late, round midnight too.
TEST(AsRunSchedule, WithoutItsInsertionASpotTakesTheNearestListedBlock) {
  const QList<AdvertSpot> listed = {Spot("08:00", "LOGO1-1", kSpot1), Spot("09:00", "LOGO1-1", kSpot1),
                                    Spot("00:00", "LOGO1-1", kSpot1)};
  struct Case {
    QDateTime at;
    const char* block;
  } cases[] = {
      {At(7, 58, 30), "08:00"},  // in its lead minutes
      {At(8, 1), "08:00"},
      {At(8, 40), "08:00"},
      {At(8, 57), "09:00"},  // nearer the next one
      {At(8, 29), "08:00"},
      {At(23, 59, 40), "00:00"},
      {At(0, 10), "00:00"},
      {At(10, 30), ""},  // an hour and a half late: no block
      {At(6, 50), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AsRunSchedule::NearestListed(c.at, listed).block, c.block) << c.at.toString().toStdString();
}

TEST(AsRunSchedule, TheDayProgramsClipsCarryItsTimeUntilTheNextProgram) {
  AsRunSchedule s;
  EXPECT_EQ(s.ForClip("/m/a.mp3"), Scheduled{});
  s.RememberProgram("10:00", {"/m/a.mp3", "/m/b.mp3"});
  EXPECT_EQ(s.ForClip("/m/a.mp3").time, "10:00");
  EXPECT_EQ(s.ForClip("/m/a.mp3").block, "");
  EXPECT_EQ(s.ForClip("/m/c.mp3").time, "");
  s.RememberProgram("14:00", {"/m/c.mp3"});
  EXPECT_EQ(s.ForClip("/m/a.mp3").time, "");
  EXPECT_EQ(s.ForClip("/m/c.mp3").time, "14:00");
}

}  // namespace
