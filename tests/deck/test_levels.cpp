// Faders, pitch, monitor routing, equaliser and master volume, and the keys that drive them.
#include "DeckFixture.h"
#include "deck/MasterFader.h"

using LevelsTest = DeckFixture;

// A fader position from 0 to 100 is sent as level 100 minus the position in message 48, with 255
// on either side. The label reads the position as negative decibels until 95, and shows "oo" from
// 96 upward. For example, position 30 sends level 70 and reads "-30 db".
TEST_F(LevelsTest, FaderSendsTheLevelAndLabelsIt) {
  struct Case {
    int position;
    int level;
    const char* label;
  } cases[] = {{0, 100, "-0 db"}, {30, 70, "-30 db"}, {95, 5, "-95 db"}, {96, 4, "oo"}, {100, 0, "oo"}};
  Loaded(1, 100, XA_STATE_PLAYING);
  for (const Case& c : cases) {
    engine.Clear();
    D().MoveFader(1, c.position);
    // The trace is cleared at the top of each case, so it holds only this move's command.
    EXPECT_EQ(engine.Trace(P(1)), QStringList(QStringLiteral("48:255,%1,255").arg(c.level))) << c.position;
    EXPECT_EQ(M(1).FaderLabel(), QLatin1String(c.label));
  }
}

// The last argument only decides whether the engine is told. The deck keeps position 20 either
// way, so the later send carries level 80 and Fader reads 20.
TEST_F(LevelsTest, SetFaderSendsOnlyOnRequest) {
  D().SetFader(2, 20, false);
  EXPECT_TRUE(engine.sent.empty());
  D().SetFader(2, 20, true);
  EXPECT_EQ(engine.Trace(P(2)), QStringList{"48:255,80,255"});
  EXPECT_EQ(D().Fader(2), 20);
}

// The pitch goes out unchanged as message 31, named for the output pitch property. The label is
// the difference from 1000 in tenths, cut toward zero: 955 gives -4 and 1009 gives 0. The
// indicator stays normal at both 990 and 1009.
TEST_F(LevelsTest, PitchSliderSendsAndShowsLabelAndIndicator) {
  struct Case {
    int pitch;
    const char* label;
    DeckIcon icon;
  } cases[] = {{1060, "6", DeckIcon::PitchAbove},
               {1009, "0", DeckIcon::PitchNormal},
               {955, "-4", DeckIcon::PitchBelow},
               {990, "-1", DeckIcon::PitchNormal},
               {1011, "1", DeckIcon::PitchAbove}};
  D();
  for (const Case& c : cases) {
    engine.Clear();
    D().SetPitch(2, c.pitch, false);
    EXPECT_EQ(engine.Trace(P(2)), QStringList(QStringLiteral("31:%1,0,0:OUTPUT.DIRECTSOUND.PITCH").arg(c.pitch)));
    EXPECT_EQ(M(2).PitchLabel(), QLatin1String(c.label));
    EXPECT_EQ(M(2).PitchIcon(), c.icon) << c.pitch;
  }
}

// With the last argument true, the second argument is a step added to the current pitch. 1098 plus
// 2 reaches the top of the scale, 1100, and is sent. A further step to 1102 is refused, keeps 1100
// and sends nothing.
TEST_F(LevelsTest, PitchStepsStopAtTheEndsOfTheScale) {
  D().SetPitch(2, 1098, false);
  engine.Clear();
  D().SetPitch(2, 2, true);
  EXPECT_EQ(D().Pitch(2), 1100);
  EXPECT_EQ(engine.Trace(P(2)), QStringList{"31:1100,0,0:OUTPUT.DIRECTSOUND.PITCH"});
  engine.Clear();
  D().SetPitch(2, 2, true);  // 1102: past the scale
  EXPECT_EQ(D().Pitch(2), 1100);
  EXPECT_TRUE(engine.sent.empty());
  EXPECT_EQ(D().Pitch(1), 1000);
  // Deck 1 starts at 1000, so a step of -2 gives 998.
  D().SetPitch(1, -2, true);
  EXPECT_EQ(D().Pitch(1), 998);
}

// A pitch close to 1000, such as 1005, is left alone and nothing is sent. At 940 the reset sends
// 1000, and the label and indicator return to "0" and normal.
TEST_F(LevelsTest, PitchResetOnlyWhenAudiblyOff) {
  D().SetPitch(1, 1005, false);
  engine.Clear();
  D().ResetPitch(1);
  EXPECT_TRUE(engine.sent.empty());
  EXPECT_EQ(D().Pitch(1), 1005);
  D().SetPitch(1, 940, false);
  engine.Clear();
  D().ResetPitch(1);
  EXPECT_EQ(engine.Trace(P(1)), QStringList{"31:1000,0,0:OUTPUT.DIRECTSOUND.PITCH"});
  EXPECT_EQ(D().Pitch(1), 1000);
  EXPECT_EQ(M(1).PitchLabel(), QStringLiteral("0"));
  EXPECT_EQ(M(1).PitchIcon(), DeckIcon::PitchNormal);
}

// Without TwoDevices on the engine, the monitor toggle warns, sends nothing and leaves the deck on
// the main output.
TEST_F(LevelsTest, MonitorNeedsTwoDevices) {
  Loaded(1, 100, XA_STATE_PLAYING);
  D().ToggleMonitor(1);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("KORVO needs two audio devices to work with cue options"));
  EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(engine.sent.empty());
  EXPECT_FALSE(D().MonitorOut(1));
}

// Switching to cue sends device 2 in message 44, then sends the fader level again (position 10
// gives 90). Switching back sends only device 1.
TEST_F(LevelsTest, MonitorSwitchesOutputAndBack) {
  engine.devices = TwoDevices();
  Loaded(2, 100, XA_STATE_PAUSED);
  D().SetFader(2, 10, false);
  D().ToggleMonitor(2);
  EXPECT_EQ(engine.Trace(P(2)), QStringList({"44:0,0,0:/dev/dsound/2", "48:255,90,255"}));
  EXPECT_EQ(M(2).MonitorIcon(), DeckIcon::MonitorCue);
  engine.Clear();
  D().ToggleMonitor(2);
  EXPECT_EQ(engine.Trace(P(2)), QStringList{"44:0,0,0:/dev/dsound/1"});
  EXPECT_EQ(M(2).MonitorIcon(), DeckIcon::MonitorMain);
  engine.Clear();
  engine.Notify(P(2), XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_STOPPED);
  D().ToggleMonitor(2);  // a stopped deck is not switched
  EXPECT_TRUE(engine.sent.empty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Both decks start with the equaliser on. Turning it off sends that player an all-zero table, and
// later slider moves reach only decks still on.
TEST_F(LevelsTest, EqualiserGoesOnlyToDecksThatHaveItOn) {
  D();
  D().ToggleEqualizer(1);  // off: a flat table to Player 1
  auto eq1 = engine.Commands(P(1), XA_MSG_SET_CODEC_EQUALIZER);
  ASSERT_EQ(eq1.size(), 1u);
  EXPECT_EQ(eq1[0].eq, (std::array<int8_t, 64>{}));
  EXPECT_EQ(M(1).EqualizerIcon(), DeckIcon::EqOff);
  engine.Clear();
  D().MoveEqualizerSlider(3, -10);
  EXPECT_TRUE(engine.Commands(P(1)).empty());
  auto eq2 = engine.Commands(P(2), XA_MSG_SET_CODEC_EQUALIZER);
  ASSERT_EQ(eq2.size(), 1u);
  // Slider 3 at -10 shows up as +10 at entries 5 and 37 of the 64-entry table.
  EXPECT_EQ(eq2[0].eq[5], 10);
  EXPECT_EQ(eq2[0].eq[37], 10);
  engine.Clear();
  D().ToggleEqualizer(2);
  D().ToggleEqualizer(2);  // back on: applies to Player 2 only
  EXPECT_TRUE(engine.Commands(P(1)).empty());
  // Each toggle of deck 2, off and then on, sends it a table, which makes two.
  EXPECT_EQ(engine.Commands(P(2), XA_MSG_SET_CODEC_EQUALIZER).size(), 2u);
  EXPECT_EQ(M(2).EqualizerIcon(), DeckIcon::EqOn);
}

// The reset sends one flat table to each deck, even deck 1 whose equaliser is off, and zeroes all
// six sliders.
TEST_F(LevelsTest, EqualiserResetFlattensBothDecks) {
  D();
  D().ToggleEqualizer(1);
  D().MoveEqualizerSlider(0, 20);
  D().MoveEqualizerSlider(5, -70);
  engine.Clear();
  D().ResetEqualizer();
  for (int deck : {1, 2}) {
    const auto eq = engine.Commands(P(deck), XA_MSG_SET_CODEC_EQUALIZER);
    ASSERT_EQ(eq.size(), 1u) << deck;
    EXPECT_EQ(eq[0].eq, (std::array<int8_t, 64>{}));
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(D().Centre().EqualizerSlider(i), 0);
}

// Position 32760 reads "-45 db" and sets the engine to 32776. Positions 0, 65536 and -728 are
// refused: the position and the engine volume both stay.
TEST_F(LevelsTest, MasterVolumeLabelsAndSetsTheEngine) {
  D();
  D().SetMasterVolume(32760, true);
  EXPECT_EQ(D().Centre().MasterLabel(), QStringLiteral("-45 db"));
  EXPECT_EQ(engine.masterVolume, 32776);
  EXPECT_EQ(D().MasterPosition(), 32760);
  for (int outside : {0, 65536, -728}) {
    D().SetMasterVolume(outside, true);
    EXPECT_EQ(D().MasterPosition(), 32760) << outside;
    EXPECT_EQ(engine.masterVolume, 32776);
  }
  // On main output 2 the fader still moves its label, 728 reading "-1 db", but the engine volume
  // is not sent.
  D().SetMainOutputIndex(2);  // a device the master fader does not act on
  D().SetMasterVolume(728, true);
  EXPECT_EQ(engine.masterVolume, 32776);
  EXPECT_EQ(D().Centre().MasterLabel(), QStringLiteral("-1 db"));
}

// kStep is 728 here, and each step moves the label by one decibel.
TEST_F(LevelsTest, MasterStepsMoveTheMasterFaderAndItsLabel) {
  D().SetMasterVolume(32760, true);
  D().SetMasterVolume(D().MasterPosition() - MasterFader::kStep, true);
  EXPECT_EQ(D().MasterPosition(), 32760 - 728);
  EXPECT_EQ(D().Centre().MasterLabel(), QStringLiteral("-44 db"));
  D().SetMasterVolume(D().MasterPosition() + MasterFader::kStep, true);
  D().SetMasterVolume(D().MasterPosition() + MasterFader::kStep, true);
  EXPECT_EQ(D().MasterPosition(), 32760 + 728);
}

TEST_F(LevelsTest, DeckCommandsActOnTheirSideOnly) {
  Loaded(2, 100, XA_STATE_PLAYING);
  D().ToggleAutoCue(2);
  EXPECT_TRUE(D().AutoCue(2));
  EXPECT_FALSE(D().AutoCue(1));
  D().ToggleEqualizer(2);
  EXPECT_FALSE(D().EqOn(2));
  EXPECT_TRUE(D().EqOn(1));
  engine.Notify(P(2), XA_MSG_NOTIFY_INPUT_POSITION, 50, 2500);
  // At 25 fps, the 50 frames of position read as two seconds.
  D().SetCueMark(2);
  EXPECT_EQ(D().CueMarkText(2), QStringLiteral("00:00:02:00"));
  engine.Clear();
  D().CueToMark(2, false);
  EXPECT_EQ(engine.Trace(P(2)), QStringList({"6:25,2500,0", "4:0,0,0"}));  // AUTO CUE is on
}

// A clip gain goes only to the engine's per-player gain list. Deck 3 does not exist and is
// ignored, and no level message is sent.
TEST_F(LevelsTest, ClipGainReachesOnlyItsDecksPlayerSendsNoLevelAndEachLoadStartsAtZero) {
  Loaded(1, 100, XA_STATE_PLAYING);
  engine.clipGains.clear();
  D().SetClipGain(2, -7.5);
  D().SetClipGain(3, 4.0);  // no such deck
  ASSERT_EQ(engine.clipGains.size(), 1u);
  EXPECT_EQ(engine.clipGains[0].player, P(2));
  EXPECT_DOUBLE_EQ(engine.clipGains[0].db, -7.5);
  EXPECT_TRUE(engine.sent.empty()) << "the faders' levels are not the clip gain's business";

  // The next clip must not play at the gain of the one before.
  engine.clipGains.clear();
  // Opening a clip on deck 2 sends that deck's player a gain of 0 dB.
  D().OpenReady(2, QStringLiteral("/music/next.mp3"));
  ASSERT_FALSE(engine.clipGains.empty());
  EXPECT_EQ(engine.clipGains.back().player, P(2));
  EXPECT_DOUBLE_EQ(engine.clipGains.back().db, 0.0);
}
