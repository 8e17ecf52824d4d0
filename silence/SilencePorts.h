// What the silence watch reads of the decks and asks of the station. The station
// implements it over its decks, its mix command and its songs list; tests use a fake.
// GUI thread only.
#pragma once

#include <QString>

#include <cstdint>

#include "deck/PlayerState.h"

class SilencePorts {
 public:
  virtual ~SilencePorts() = default;

  virtual PlayerState DeckState(int deck) const = 0;
  virtual uint32_t DeckPosition(int deck) const = 0;
  // The deck plays to the monitor output: nothing of it reaches the main output.
  virtual bool DeckOnMonitor(int deck) const = 0;

  // The mix to the next clip, as the M I X button runs it.
  virtual void MixNow() = 0;
  // Replaces the songs list by the play list and loads its first playable clip into a
  // free deck: that deck, or 0 when the list could not be read or no deck took a clip.
  virtual int LoadFallback(const QString& path) = 0;
};
