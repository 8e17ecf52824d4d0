/*
 * Turns snapshots of engine state into plain text lines. EngineInfoLines covers both decks, the
 * engine's API version and defaults, the play list's header and the applied mix style.
 * SoundOutputLines covers each audio output and the under-run counts. Both only format what the
 * caller gathered.
 */
#include "options/EngineInfoReport.h"

QStringList EngineInfoLines(const EngineInfoSources& s) {
  QStringList lines;
  // Decks are indexed 0 and 1 but printed as Player 1 and Player 2.
  for (int i = 0; i < 2; ++i) {
    const EngineInfoSources::Deck& d = s.decks[i];
    lines << QStringLiteral("===Player %1 info===").arg(i + 1);
    lines << QStringLiteral("State: %1").arg(d.stateText);
    lines << QStringLiteral("Equalizer: %1").arg(d.eqOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
    lines << QStringLiteral("Outpout: %1").arg(d.monitorOut ? QStringLiteral("Monitor") : QStringLiteral("Main"));
  }
  lines << QStringLiteral("---------------------------------");
  const int v = s.apiVersion;
  // The version packs three 8-bit parts with the major part in bits 16-23: 0x020A05 prints 2.10.5.
  lines << QString::asprintf("Async API Version %d.%d.%d", (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
  lines << QStringLiteral("Output Devices: %1").arg(s.outputDevices);
  lines << QStringLiteral("-----------defaults reg----------");
  lines << QStringLiteral("FPS: %1").arg(s.fps);
  lines << QStringLiteral("Output  Device: %1").arg(s.outputDevice);
  lines << QStringLiteral("Monitor Device: %1").arg(s.monitorDevice);
  lines << QStringLiteral("Default Mix Style: %1").arg(s.defMixStyle);
  lines << QStringLiteral("--- -- ---  Play List Info --- -- ---");
  // Label and field pairs keep the play-list lines in a fixed order; each label already ends with
  // its separator, so the value is appended as it is.
  const struct {
    const char* label;
    PrlField field;
  } header[] = {{"File Name: ", PrlField::FilePath},
                {"Creation Date: ", PrlField::Date},
                {"Clips: ", PrlField::Clips},
                {"Duration: ", PrlField::Duration},
                {"Style: ", PrlField::Style},
                {"Date To Play: ", PrlField::DateToPlay},
                {"Time To Play: ", PrlField::TimeToPlay},
                {"Owner: ", PrlField::Owner},
                {"Descreption: ", PrlField::Description},
                {"Play List Version: ", PrlField::Version}};
  for (const auto& h : header) lines << QString::fromLatin1(h.label) + s.playList.Value(h.field);
  lines << QStringLiteral("--- -- ---  Mix Style Info --- -- ---");
  const MixSettings& m = s.mix;
  lines << QStringLiteral("MIX STYLE NAME: %1").arg(m.appliedStyleName);
  // Every mix setting prints as an integer, in this fixed order, after the style name.
  const struct {
    const char* label;
    int value;
  } mix[] = {{"SKIP SEC OFFSET: ", m.skipSecOffset},
             {"WAIT VOLUME VALUE: ", m.waitVolumeValue},
             {"WAIT VOLUME: ", m.waitVolume},
             {"IN SPEED STEP: ", m.inSpeedStep},
             {"OUT SPEED STEP: ", m.outSpeedStep},
             {"MIX TIMER INTERVAL: ", m.mixTimerInterval},
             {"IN SPEED: ", m.inSpeed},
             {"OUT SPEED: ", m.outSpeed},
             {"STYLE START VOLUME: ", m.styleStartVolume}};
  for (const auto& f : mix) lines << QString::fromLatin1(f.label) + QString::number(f.value);
  // Any non-zero loading type selects the filenames-and-titles wording; only 0 gives the other.
  lines << (s.advertsLoadingType != 0 ? QStringLiteral("Load Adverts as Filenames & Titles")
                                      : QStringLiteral("Load Adverts as Coded from Spotwright"));
  return lines;
}

QStringList SoundOutputLines(const XaEngineStatus& s) {
  QStringList lines;
  lines << QStringLiteral("Output Latency asked: %1 ms").arg(s.latencyMs);
  for (const XaOutputStatus& o : s.outputs) {
    QString role = o.role;
    // The role's first letter is raised, so "main" prints as "Main output", and an empty role
    // stays empty.
    if (!role.isEmpty()) role[0] = role[0].toUpper();
    lines << QStringLiteral("%1 output: %2%3")
                 .arg(role, o.device, o.fallback ? QStringLiteral(" (the chosen device was lost)") : QString());
    // Latency is printed with no decimals: 10.6 ms shows as 11.
    lines << QStringLiteral("    %1 Hz, latency %2 ms, output thread %3")
                 .arg(o.rate)
                 .arg(o.latencyMs, 0, 'f', 0)
                 .arg(o.scheduling);
    lines << QStringLiteral("    Under-runs: %1 of the device, %2 of the decoders").arg(o.deviceUnderruns).arg(o.decoderLate);
  }
  // underruns holds two totals, main first and monitor second, counted since the start rather than
  // per output.
  lines << QStringLiteral("Under-runs since the start: main %1, monitor %2").arg(s.underruns[0]).arg(s.underruns[1]);
  lines << QStringLiteral("Decoder threads: %1").arg(s.decoderScheduling);
  // The lost-device line appears only when at least one device was lost.
  if (s.lostDevices > 0)
    lines << QStringLiteral("Devices lost while playing: %1 (last: %2)").arg(s.lostDevices).arg(s.lastLost);
  return lines;
}
