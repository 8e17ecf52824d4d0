// The engine information report, line by line, and the module lists it shows beside it.
#include <gtest/gtest.h>

#include "audio/xaudio.h"
#include "options/EngineInfoReport.h"
#include "options/EngineModules.h"

namespace {

TEST(EngineInfoReport, EveryLineInOrder) {
  EngineInfoSources s;
  s.decks[0] = {QStringLiteral("PLAYING"), true, false};
  s.decks[1] = {QStringLiteral("PAUSED"), false, true};
  // The version packs major, minor and patch into bytes 2, 1 and 0: (3<<16)|(2<<8)|7 prints as
  // 3.2.7.
  s.apiVersion = (3 << 16) | (2 << 8) | 7;
  s.outputDevices = 2;
  s.fps = 25;
  s.outputDevice = QStringLiteral("Card A");
  s.monitorDevice = QStringLiteral("Card B");
  s.defMixStyle = QStringLiteral("DEF1");
  // Type 0 selects the Spotwright wording for the report's last line.
  s.advertsLoadingType = 0;
  // The fields are set in one order, but the report prints them in its own fixed order, for
  // example Owner and Description after Time To Play and Version last.
  s.playList.SetValue(PrlField::FilePath, QStringLiteral("/lists/a.prl"));
  s.playList.SetValue(PrlField::Version, QStringLiteral("2"));
  s.playList.SetValue(PrlField::Date, QStringLiteral("07/03/2001"));
  s.playList.SetValue(PrlField::Owner, QStringLiteral("Night desk"));
  s.playList.SetValue(PrlField::Clips, QStringLiteral("12"));
  s.playList.SetValue(PrlField::Duration, QStringLiteral("00:48:10:00"));
  s.playList.SetValue(PrlField::Style, QStringLiteral("SLOW"));
  s.playList.SetValue(PrlField::Description, QStringLiteral("late"));
  s.playList.SetValue(PrlField::DateToPlay, QStringLiteral("08/03/2001"));
  s.playList.SetValue(PrlField::TimeToPlay, QStringLiteral("23:00"));
  s.mix.appliedStyleName = QStringLiteral("SLOW");
  s.mix.skipSecOffset = 9;
  s.mix.waitVolumeValue = 30;
  s.mix.waitVolume = 1;
  s.mix.inSpeedStep = 3;
  s.mix.outSpeedStep = 2;
  s.mix.mixTimerInterval = 40;
  s.mix.inSpeed = 5;
  s.mix.outSpeed = 6;
  s.mix.styleStartVolume = 80;
  // The deck tuples map to the first two blocks. The first bool turns Equalizer ON or OFF, and the
  // second chooses Monitor over Main. The text is compared literally, so any change in wording or
  // spacing breaks this test.
  const QStringList expected{"===Player 1 info===",
                             "State: PLAYING",
                             "Equalizer: ON",
                             "Outpout: Main",
                             "===Player 2 info===",
                             "State: PAUSED",
                             "Equalizer: OFF",
                             "Outpout: Monitor",
                             "---------------------------------",
                             "Async API Version 3.2.7",
                             "Output Devices: 2",
                             "-----------defaults reg----------",
                             "FPS: 25",
                             "Output  Device: Card A",
                             "Monitor Device: Card B",
                             "Default Mix Style: DEF1",
                             "--- -- ---  Play List Info --- -- ---",
                             "File Name: /lists/a.prl",
                             "Creation Date: 07/03/2001",
                             "Clips: 12",
                             "Duration: 00:48:10:00",
                             "Style: SLOW",
                             "Date To Play: 08/03/2001",
                             "Time To Play: 23:00",
                             "Owner: Night desk",
                             "Descreption: late",
                             "Play List Version: 2",
                             "--- -- ---  Mix Style Info --- -- ---",
                             "MIX STYLE NAME: SLOW",
                             "SKIP SEC OFFSET: 9",
                             "WAIT VOLUME VALUE: 30",
                             "WAIT VOLUME: 1",
                             "IN SPEED STEP: 3",
                             "OUT SPEED STEP: 2",
                             "MIX TIMER INTERVAL: 40",
                             "IN SPEED: 5",
                             "OUT SPEED: 6",
                             "STYLE START VOLUME: 80",
                             "Load Adverts as Coded from Spotwright"};
  const QStringList lines = EngineInfoLines(s);
  // The sizes are asserted first so that the loop below can index both lists safely.
  ASSERT_EQ(lines.size(), expected.size());
  // Streaming i names the first line that differs.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST(EngineInfoReport, TheLastLineFollowsTheAdvertLoadingType) {
  // Only 0 gives the Spotwright line; both 1 and 7 give the Filenames & Titles wording, so any
  // nonzero type does.
  for (const auto& [type, line] :
       {std::pair{0, "Load Adverts as Coded from Spotwright"}, std::pair{1, "Load Adverts as Filenames & Titles"},
        std::pair{7, "Load Adverts as Filenames & Titles"}}) {
    // Fresh default sources for each case, so only the advert type varies between them.
    EngineInfoSources s;
    s.advertsLoadingType = type;
    EXPECT_EQ(EngineInfoLines(s).last(), QString::fromLatin1(line)) << type;
  }
}

TEST(EngineInfoReport, TheSoundOutputsSayTheirDeviceUnderRunsAndScheduling) {
  XaEngineStatus s;
  s.latencyMs = 150;
  XaOutputStatus main;
  main.role = QStringLiteral("main");
  main.device = QStringLiteral("default (ALSA)");
  // fallback adds "(the chosen device was lost)" after the device name.
  main.fallback = true;
  main.rate = 48000;
  // 151.6 ms is shown rounded as 152 ms, while the requested 150 ms prints as it is.
  main.latencyMs = 151.6;
  main.deviceUnderruns = 2;
  main.decoderLate = 1;
  main.scheduling = QStringLiteral("real-time (SCHED_FIFO 8)");
  s.outputs = {main};
  // Only the main count is set; monitor prints as 0 from its default value.
  s.underruns[0] = 7;
  s.decoderScheduling = QStringLiteral("normal");
  // The count is followed by the last loss message in parentheses.
  s.lostDevices = 1;
  s.lastLost = QStringLiteral("main output: USB (ALSA) stopped; playing on default (ALSA)");
  const QStringList expected{
      "Output Latency asked: 150 ms",
      "Main output: default (ALSA) (the chosen device was lost)",
      "    48000 Hz, latency 152 ms, output thread real-time (SCHED_FIFO 8)",
      "    Under-runs: 2 of the device, 1 of the decoders",
      "Under-runs since the start: main 7, monitor 0",
      "Decoder threads: normal",
      "Devices lost while playing: 1 (last: main output: USB (ALSA) stopped; playing on default (ALSA))"};
  // The whole list is compared at once, including the four-space indent of the per-output detail
  // lines.
  EXPECT_EQ(SoundOutputLines(s), expected);
}

TEST(EngineModules, EachAnswerGoesToItsListUntilCleared) {
  EngineModules modules;
  int changes = 0;
  QObject::connect(&modules, &EngineModules::changed, [&changes] { ++changes; });
  // Report sorts each text by its message code: input module info goes to Inputs and output module
  // info goes to Outputs.
  modules.Report(XA_MSG_NOTIFY_INPUT_MODULE_INFO, QStringLiteral("mp3 in"));
  modules.Report(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, QStringLiteral("PortAudio"));
  // Outputs keeps the order in which the reports arrived.
  modules.Report(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, QStringLiteral("Null"));
  // Any other code is ignored: it reaches neither list, and changed is not emitted.
  modules.Report(XA_MSG_NOTIFY_PLAYER_STATE, QStringLiteral("not a module"));
  EXPECT_EQ(modules.Inputs(), QStringList{QStringLiteral("mp3 in")});
  EXPECT_EQ(modules.Outputs(), (QStringList{"PortAudio", "Null"}));
  // Three, one for each module report; the player-state report adds none.
  EXPECT_EQ(changes, 3);
  // Clear empties both lists; whether it emits changed is not checked here.
  modules.Clear();
  EXPECT_TRUE(modules.Inputs().isEmpty());
  EXPECT_TRUE(modules.Outputs().isEmpty());
}

}  // namespace
