/*
 * Answers the silence watch by passing each question to the station's decks and commands, with one
 * composite step that loads a fallback play list.
 */
#include "station/StationSilencePorts.h"

#include "platform/Paths.h"
#include "station/Station.h"

PlayerState StationSilencePorts::DeckState(int deck) const { return station_.DeckSet().State(deck); }

uint32_t StationSilencePorts::DeckPosition(int deck) const { return station_.DeckSet().PositionFrames(deck); }

bool StationSilencePorts::DeckOnMonitor(int deck) const { return station_.DeckSet().MonitorOut(deck); }

void StationSilencePorts::MixNow() { station_.Commands().Run(ConsoleCommand::Mix); }

int StationSilencePorts::LoadFallback(const QString& path) {
  // The list on air stays when there is no deck to put the fallback's clip in.
  const int deck = FreeDeck(station_.DeckSet());
  if (deck == 0) return 0;
  SongsCommands& list = station_.PlayList();
  // A non-zero result from this step or the load below gives 0; a failed load still leaves the
  // fallback list in place.
  if (list.Loader().ReplaceWithPrl(paths::ResolvePath(path)) != 0) return 0;
  if (list.Feed().LoadSelectedIntoPlayer(station_.Songs().CurrentItem()) != 0) return 0;
  return deck;
}
