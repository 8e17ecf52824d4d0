#include "onair/OnAirEvents.h"

#include <algorithm>

#include "deck/Decks.h"
#include "formats/TimeText.h"
#include "platform/Clock.h"
#include "platform/PlayLog.h"

namespace {

// Tags of clips no deck holds any more are forgotten past this many.
constexpr int kTagsKept = 16;

}  // namespace

OnAirEvents::OnAirEvents(Decks& decks, const Clock& clock, const ClipAnalyzer& analyzer, QObject* parent)
    : QObject(parent), decks_(decks), clock_(clock), reader_(analyzer) {
  connect(&decks_, &Decks::ClipOnAir, this, &OnAirEvents::OnClipOnAir);
  connect(&decks_, &Decks::ClipOffAir, this, &OnAirEvents::OnClipOffAir);
  connect(&decks_, &Decks::ClipLoading, this, &OnAirEvents::OnClipLoading);
  connect(&decks_, &Decks::ClipClosed, this, &OnAirEvents::OnClipLoading);
  connect(&decks_, &Decks::ClipOpened, this, &OnAirEvents::OnClipOpened);
  connect(&decks_, &Decks::ClipOpenFailed, this, &OnAirEvents::OnClipOpened);
  connect(&reader_, &ClipTagReader::Done, this, &OnAirEvents::OnTags);
  // The engine reports a loaded clip's state after its duration: the next clip is known
  // once the deck says it holds one.
  for (int deck = 1; deck <= 2; ++deck) {
    connect(decks_.Model(deck), &DeckModel::Changed, this, [this](unsigned parts) {
      if (parts & (DeckModel::kState | DeckModel::kTitle)) RefreshNext();
    });
  }
  // Clips already in the decks (a chain built after the station started).
  for (int deck = 1; deck <= 2; ++deck) {
    if (!decks_.ClipPath(deck).isEmpty()) AskTags(decks_.ClipPath(deck));
  }
  RefreshNext();
}

OnAirEvents::~OnAirEvents() = default;

QList<OnAirClip> OnAirEvents::OnAirNow() const {
  QList<OnAirClip> clips;
  for (const auto& clip : onAir_) {
    if (clip) clips << *clip;
  }
  std::sort(clips.begin(), clips.end(), [](const OnAirClip& a, const OnAirClip& b) { return a.serial > b.serial; });
  return clips;
}

std::optional<OnAirClip> OnAirEvents::Current() const {
  const QList<OnAirClip> clips = OnAirNow();
  if (clips.isEmpty()) return std::nullopt;
  return clips.first();
}

void OnAirEvents::EndAll(AirEnd how) {
  for (int deck = 1; deck <= 2; ++deck) decks_.EndAir(deck, how);
}

void OnAirEvents::AskTags(const QString& path) {
  if (path.isEmpty() || asked_.contains(path)) return;
  if (asked_.size() >= kTagsKept) {
    // Forget what no deck holds; the decks' own clips stay.
    for (auto it = asked_.begin(); it != asked_.end();) {
      if (it.key() != decks_.ClipPath(1) && it.key() != decks_.ClipPath(2)) {
        tags_.remove(it.key());
        it = asked_.erase(it);
      } else {
        ++it;
      }
    }
  }
  asked_.insert(path, true);
  reader_.Read(path);
}

void OnAirEvents::Describe(int deck, QString* title, QString* artist, double* duration) const {
  const QString path = decks_.ClipPath(deck);
  *title = decks_.Title(deck);
  if (title->isEmpty()) *title = ClipTitleFromPath(path);
  artist->clear();
  const int fps = decks_.Fps();
  *duration = double(ParseTimecode(decks_.DurationText(deck), fps)) / fps;
  const auto it = tags_.constFind(path);
  if (it == tags_.constEnd()) return;
  if (!it->title.isEmpty()) *title = it->title;
  *artist = it->artist;
  if (it->durationMs > 0) *duration = double(it->durationMs) / 1000.0;
}

void OnAirEvents::OnClipOnAir(int deck) {
  const int i = deck - 1;
  OnAirClip clip;
  clip.serial = ++serial_;
  clip.deck = deck;
  clip.path = decks_.ClipPath(deck);
  Describe(deck, &clip.title, &clip.artist, &clip.duration);
  clip.category = PlayLog::ClipCategory(clip.path, PlayLog::kClip);
  clip.startedAt = clock_.Now();
  clip.resumed = aired_[i];
  aired_[i] = true;
  onAir_[i] = clip;
  const bool wasPaused = pausedDeck_ == deck;
  if (wasPaused) pausedDeck_ = 0;
  AskTags(clip.path);
  emit clipOnAir(clip);
  if (wasPaused) emit pausedDeckChanged(0);
  RefreshNext();
}

void OnAirEvents::OnClipOffAir(int deck, AirEnd how, bool paused) {
  const int i = deck - 1;
  if (!onAir_[i]) return;
  OffAirClip off;
  off.clip = *onAir_[i];
  onAir_[i].reset();
  off.endedAt = clock_.Now();
  off.played = std::max<qint64>(0, off.clip.startedAt.msecsTo(off.endedAt)) / 1000.0;
  off.how = how;
  off.paused = paused && how == AirEnd::Cut;
  const bool pauseChanged = off.paused && pausedDeck_ != deck;
  if (off.paused) pausedDeck_ = deck;
  emit clipOffAir(off);
  if (pauseChanged) emit pausedDeckChanged(deck);
  RefreshNext();
}

void OnAirEvents::OnClipLoading(int deck) {
  if (deck != 1 && deck != 2) return;
  // A new clip, or none: what was on air before in this deck is another clip's story. Its
  // tags are read from now, while the engine opens it.
  aired_[deck - 1] = false;
  if (pausedDeck_ == deck) SetPausedDeck(0);
  AskTags(decks_.ClipPath(deck));
  RefreshNext();
}

void OnAirEvents::OnClipOpened(int deck) {
  if (deck != 1 && deck != 2) return;
  // Played before the engine said it opened (a mix right after the load): its duration is
  // known only now.
  if (onAir_[deck - 1]) Redescribe(*onAir_[deck - 1]);
  RefreshNext();
}

void OnAirEvents::Redescribe(OnAirClip& clip) {
  const OnAirClip before = clip;
  Describe(clip.deck, &clip.title, &clip.artist, &clip.duration);
  if (clip.title != before.title || clip.artist != before.artist || clip.duration != before.duration) {
    emit clipUpdated(clip);
  }
}

void OnAirEvents::OnTags(const QString& path, const ClipTags& tags) {
  if (!asked_.contains(path)) return;  // forgotten meanwhile
  tags_.insert(path, tags);
  for (auto& clip : onAir_) {
    if (clip && clip->path == path) Redescribe(*clip);
  }
  RefreshNext();
}

void OnAirEvents::SetPausedDeck(int deck) {
  if (pausedDeck_ == deck) return;
  pausedDeck_ = deck;
  emit pausedDeckChanged(deck);
}

bool OnAirEvents::Waiting(int deck) const {
  // A clip that has had its time on air (faded out, paused, ended) is not what comes next:
  // only one loaded since.
  const PlayerState state = decks_.State(deck);
  return !onAir_[deck - 1] && !aired_[deck - 1] && state != PlayerState::None && state != PlayerState::AtEnd &&
         !decks_.ClipPath(deck).isEmpty();
}

int OnAirEvents::NextDeck() const {
  const bool air1 = onAir_[0].has_value();
  const bool air2 = onAir_[1].has_value();
  if (air1 && air2) return 0;
  if (air1) return Waiting(2) ? 2 : 0;
  if (air2) return Waiting(1) ? 1 : 0;
  // Nothing on air: the mix brings in Player 1 first.
  if (Waiting(1)) return 1;
  return Waiting(2) ? 2 : 0;
}

void OnAirEvents::RefreshNext() {
  NextClip next;
  next.deck = NextDeck();
  if (next.deck != 0) {
    next.path = decks_.ClipPath(next.deck);
    Describe(next.deck, &next.title, &next.artist, &next.duration);
  }
  if (next == next_) return;
  next_ = next;
  emit nextClipChanged(next_);
}
