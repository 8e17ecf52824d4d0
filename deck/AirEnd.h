// How a clip's time on air ended. The as-run log writes these words and proof of play
// counts by them, so each has one meaning:
//
//   complete  the clip played to its end (the engine reported its end while it was on air)
//   faded     the mix faded it out: the crossfade paused it once its fader was nearly down,
//             or finished with it, started by the watch at the clip's mix point, by ensure
//             play, the start-up mix, or a mix command at or past that point
//   skipped   the operator moved on early: a mix command (M I X, Space, the remote's MIX,
//             the desktop's Next) faded it out before its mix point (the style's skip
//             seconds before its end; an advert's last frames)
//   cut       it stopped without a fade: the PLAY button paused it, "P" reset its deck,
//             a clip was opened or loaded over it, the engine stopped it, the program exited
//   removed   a list action took it away while it was on air (renaming its file)
//
// The first of these to happen ends the clip's time on air; later ones find nothing on air.
#pragma once

#include <QString>

enum class AirEnd { Complete, Faded, Skipped, Cut, Removed };

inline QString AirEndWord(AirEnd how) {
  switch (how) {
    case AirEnd::Complete: return QStringLiteral("complete");
    case AirEnd::Faded: return QStringLiteral("faded");
    case AirEnd::Skipped: return QStringLiteral("skipped");
    case AirEnd::Cut: return QStringLiteral("cut");
    case AirEnd::Removed: return QStringLiteral("removed");
  }
  return QStringLiteral("cut");
}
