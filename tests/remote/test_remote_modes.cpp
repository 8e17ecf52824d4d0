// The button modes and the report decoding, without a port: what each button asks for in
// each mode, the hold flags and repeatCount, and which chunks carry a report.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "remote/RemoteModes.h"
#include "remote/RemoteProtocol.h"

namespace {

// Stands in for the console. It records each action and deck the modes ask for, in call order, so
// a test can check what one button press requested without any deck or port.
class RecordingConsole final : public RemoteConsole {
 public:
  void Run(RemoteAction action, int deck) override { runs.emplace_back(action, deck); }
  std::vector<std::pair<RemoteAction, int>> runs;
};

// Report bytes are active low, one bit per button, cleared while that button is down. Button 1
// gives 0xff & ~1 = 254, button 8 gives 0xff & ~0x80 = 127, and 255 means nothing is held.
int Pressed(int button) { return 0xff & ~(1 << (button - 1)); }

// Builds one ten-byte report: the five letters "Start", four 0x80 bytes, then the button-state
// byte that ButtonStates returns for it.
QByteArray Report(int state) { return QByteArrayLiteral("Start\x80\x80\x80\x80") + char(state); }

// Every complete report of a read, in order: the first starts in the first eleven bytes,
// each later one within eleven bytes after the one before; one cut short ends the list.
TEST(RemoteReport, EachCompleteReportOfAChunkCountsInOrder) {
  struct Case {
    const char* what;
    QByteArray chunk;
    QList<int> states;
  };
  // In "at byte 11" the ten junk bytes put the 'S' at index 10, the last start still accepted;
  // eleven junk bytes push it to index 11 and nothing counts. "cut before its button byte" keeps
  // nine of the ten bytes, so the state byte is missing.
  const Case cases[] = {
      {"after two junk bytes", QByteArrayLiteral("\x01\x02") + Report(254), {254}},
      {"at byte 11", QByteArray(10, 'x') + Report(253), {253}},
      {"at byte 12 of a longer read", QByteArray(11, 'x') + Report(254), {}},
      {"cut before its button byte", QByteArrayLiteral("ab") + Report(254).left(9), {}},
      {"misspelt", QByteArrayLiteral("Strat\x80\x80\x80\x80\xfe"), {}},
      {"nothing read", QByteArray(), {}},
      {"a press and its release", Report(253) + Report(255), {253, 255}},
      {"junk between two reports", Report(127) + "xy" + Report(255), {127, 255}},
      {"the second cut short", Report(254) + Report(255).left(9), {254}},
      {"the second 11 bytes after the first", Report(254) + QByteArray(11, 'x') + Report(255), {254}},
  };
  for (const Case& c : cases) EXPECT_EQ(remote::ButtonStates(c.chunk), c.states) << c.what;
}

// Only buttons 1 to 7 are decoded here. 252 clears two bits (buttons 1 and 2), 0 clears all of
// them, 255 clears none, 127 clears only button 8's bit, and 126 clears buttons 1 and 8. Each of
// these yields 0.
TEST(RemoteReport, OnlyOneButtonAtATimeCounts) {
  for (int button = 1; button <= 7; ++button) EXPECT_EQ(remote::PressedButton(Pressed(button)), button);
  for (int state : {252, 0, 255, 127, 126}) EXPECT_EQ(remote::PressedButton(state), 0) << state;
}

// The text "Error On button [6]" is 19 characters long, so a size of 19 shows that nothing is
// appended after the closing bracket.
TEST(RemoteCommandText, HasNoTerminator) {
  EXPECT_EQ(remote::CommandText(6), QByteArray("Error On button [6]"));
  EXPECT_EQ(remote::CommandText(6).size(), 19);
}

class ModesTest : public ::testing::Test {
 protected:
  // ShowFirstMode restarts at mode 1, then MODE reports step forward until the wanted mode is
  // reached. A mode outside the five-mode cycle would never end this loop. Clearing the runs
  // afterwards leaves only the press under test recorded.
  void GoToMode(int mode) {
    modes.ShowFirstMode();
    while (modes.RemoteMode() != mode) modes.OnButtonState(remote::kModeButton);
    console.runs.clear();
  }
  RecordingConsole console;
  RemoteModes modes{console};
};

TEST_F(ModesTest, EachButtonOfEachModeRunsItsAction) {
  using A = RemoteAction;
  struct Case {
    int mode;
    int button;
    A action;
    int deck;
  };
  const Case cases[] = {
      {1, 1, A::Mix, 0},
      {1, 2, A::SelectPrevious, 0},
      {1, 3, A::SelectNext, 0},
      {1, 4, A::LoadSelected, 0},
      {1, 5, A::PlayPause, 1},
      {1, 6, A::PlayPause, 2},
      {2, 1, A::PlayPause, 1},
      {2, 2, A::Rewind, 1},
      {2, 3, A::FastForward, 1},
      {2, 4, A::SetCue, 1},
      {2, 5, A::Cue, 1},
      {2, 6, A::CueAndPause, 1},
      {2, 7, A::ToggleMonitor, 1},
      {3, 2, A::Rewind, 2},
      {3, 7, A::ToggleMonitor, 2},
      {4, 1, A::ResetEqualizers, 0},
      {4, 2, A::MasterDown, 0},
      {4, 3, A::MasterUp, 0},
      {4, 5, A::ToggleEqualizer, 1},
      {4, 6, A::ToggleEqualizer, 2},
      {5, 1, A::ToggleCheckOnLoad, 0},
      {5, 2, A::ToggleLoadNext, 0},
      {5, 3, A::ToggleMixNext, 0},
      {5, 4, A::Shuffle, 0},
      {5, 7, A::Help, 0},
  };
  for (const Case& c : cases) {
    GoToMode(c.mode);
    modes.OnButtonState(Pressed(c.button));
    ASSERT_EQ(console.runs.size(), 1u) << "mode " << c.mode << " button " << c.button;
    EXPECT_EQ(console.runs[0].first, c.action) << "mode " << c.mode << " button " << c.button;
    EXPECT_EQ(console.runs[0].second, c.deck) << "mode " << c.mode << " button " << c.button;
  }
  // Each of these pairs is a button with no action in that mode. Pressing it must record nothing.
  const std::pair<int, int> idle[] = {{1, 7}, {4, 7}, {5, 5}, {5, 6}};
  for (const auto& [mode, button] : idle) {
    GoToMode(mode);
    modes.OnButtonState(Pressed(button));
    EXPECT_TRUE(console.runs.empty()) << "mode " << mode << " button " << button;
  }
}

// After five MODE presses the cycle is back at 1, with the picture following the mode each time.
// Clear sets mode -1 and picture 0, which is the state the link closing also leaves behind.
TEST_F(ModesTest, ModeButtonCyclesAndTextsFollow) {
  modes.ShowFirstMode();
  EXPECT_EQ(modes.RemoteMode(), 1);
  EXPECT_EQ(modes.ShownPicture(), 1);
  EXPECT_EQ(modes.ModeText(),
            QStringLiteral(" 1. MIX\n 2. PREV\n 3. NEXT\n 4. LOAD\n 5. PLAY 1\n 6. PLAY 2\n 7. \n 8. MODE"));
  const int expected[] = {2, 3, 4, 5, 1};
  for (int mode : expected) {
    modes.OnButtonState(remote::kModeButton);
    EXPECT_EQ(modes.RemoteMode(), mode);
    EXPECT_EQ(modes.ShownPicture(), mode);
  }
  modes.Clear();
  EXPECT_EQ(modes.RemoteMode(), -1);
  EXPECT_EQ(modes.ShownPicture(), 0);
  EXPECT_TRUE(modes.ModeText().isEmpty());
}

// CHOOSE (button 4) steps through six bands and back to VOLUME. While a band is chosen, minus (2)
// and plus (3) record nothing. Only once VOLUME is chosen again does plus record a single action.
TEST_F(ModesTest, ChooseStepsTheBandAndOnlyVolumeMovesWithMinusAndPlus) {
  GoToMode(4);
  EXPECT_TRUE(modes.ModeText().contains(QStringLiteral("\n     VOLUME \n")));
  const char* names[] = {"42Hz", "480Hz", "1.5KHz", "3.5KHz", "7.8KHz", "15.4KHz", "VOLUME"};
  for (const char* name : names) {
    modes.OnButtonState(Pressed(4));
    EXPECT_TRUE(modes.ModeText().contains(QStringLiteral("\n     %1 \n").arg(QLatin1String(name)))) << name;
    if (QLatin1String(name) == QLatin1String("VOLUME")) break;
    modes.OnButtonState(Pressed(2));
    modes.OnButtonState(Pressed(3));
    EXPECT_TRUE(console.runs.empty()) << name;
  }
  modes.OnButtonState(Pressed(3));
  EXPECT_EQ(console.runs.size(), 1u);
  // Leaving the mode and coming back starts at VOLUME again.
  modes.OnButtonState(Pressed(4));
  GoToMode(4);
  EXPECT_EQ(modes.SelectedBand(), RemoteModes::kVolume);
}

// In mode 2, each REW report held adds one to RepeatCount, so it reads 0, 1 and 2 before each of
// the three reports. The release clears the hold and asks deck 1 to resume. In mode 4, plus grows
// the count by kMasterStepGrowth per report instead, so two reports give twice that value.
TEST_F(ModesTest, HeldButtonsGrowTheRepeatCountUntilReleased) {
  GoToMode(2);
  for (int report = 0; report < 3; ++report) {
    EXPECT_EQ(modes.RepeatCount(), report);
    modes.OnButtonState(Pressed(2));
  }
  EXPECT_TRUE(modes.Held(1));
  modes.OnButtonState(remote::kAllReleased);
  EXPECT_FALSE(modes.Held(1));
  EXPECT_EQ(modes.RepeatCount(), 0);
  ASSERT_FALSE(console.runs.empty());
  EXPECT_EQ(console.runs.back(), std::make_pair(RemoteAction::ResumeAfterSeek, 1));
  // A release with nothing held resumes nothing.
  console.runs.clear();
  modes.OnButtonState(remote::kAllReleased);
  EXPECT_TRUE(console.runs.empty());

  GoToMode(4);
  modes.OnButtonState(Pressed(3));
  modes.OnButtonState(Pressed(3));
  EXPECT_EQ(modes.RepeatCount(), 2 * RemoteModes::kMasterStepGrowth);
  modes.OnButtonState(remote::kAllReleased);
  EXPECT_EQ(modes.RepeatCount(), 0);
  EXPECT_FALSE(modes.Held(0));
}

}  // namespace
