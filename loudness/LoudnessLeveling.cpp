#include "loudness/LoudnessLeveling.h"

#include <QPointer>

#include "analysis/ClipAnalysisStore.h"
#include "deck/DeckControl.h"
#include "platform/Paths.h"

LoudnessLeveling::LoudnessLeveling(DeckControl& decks, ClipAnalysisStore& store, LevelingSettings settings,
                                   QObject* parent)
    : QObject(parent), decks_(decks), store_(store), settings_(settings), worker_(new QObject) {
  thread_.setObjectName(QStringLiteral("loudness lookups"));
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start(QThread::LowPriority);
}

LoudnessLeveling::~LoudnessLeveling() {
  thread_.quit();
  thread_.wait();
}

LoudnessLeveling::DeckState* LoudnessLeveling::State(int deck) {
  return deck == 1 || deck == 2 ? &state_[size_t(deck - 1)] : nullptr;
}
const LoudnessLeveling::DeckState* LoudnessLeveling::State(int deck) const {
  return deck == 1 || deck == 2 ? &state_[size_t(deck - 1)] : nullptr;
}

std::optional<ClipLoudness> LoudnessLeveling::Known(int deck) const {
  const DeckState* s = State(deck);
  return s ? s->known : std::nullopt;
}

double LoudnessLeveling::GainDb(int deck) const {
  const DeckState* s = State(deck);
  return s ? s->gainDb : 0.0;
}

void LoudnessLeveling::SetSettings(const LevelingSettings& settings) {
  if (settings == settings_) return;
  settings_ = settings;
  for (int deck = 1; deck <= 2; ++deck)
    if (State(deck)->known) Give(deck);
}

void LoudnessLeveling::Ask(const QString& path, QObject* context, Answer answer) {
  // The answer comes back by way of this object, which outlives every lookup (its
  // destructor waits for the thread); whether context is still there is asked on its own
  // thread only.
  ClipAnalysisStore* store = &store_;
  QPointer<QObject> to(context);
  QMetaObject::invokeMethod(worker_, [this, store, path, to, answer = std::move(answer)] {
    const std::optional<ClipLoudness> found = store->Find(paths::ResolvePath(path));
    QMetaObject::invokeMethod(this, [to, answer, found] {
      if (to) answer(found);
    }, Qt::QueuedConnection);
  }, Qt::QueuedConnection);
}

void LoudnessLeveling::OnClipLoading(int deck) {
  DeckState* s = State(deck);
  if (!s) return;
  *s = DeckState{};
  s->path = decks_.ClipPath(deck);
  // The decks start every load at 0 dB; said again so the deck and this agree.
  decks_.SetClipGain(deck, 0.0);
  if (!s->path.isEmpty()) Lookup(deck);
}

void LoudnessLeveling::OnClipClosed(int deck) {
  if (DeckState* s = State(deck)) {
    *s = DeckState{};
    s->ticket = ++tickets_;  // an answer still on its way counts for nothing
  }
}

void LoudnessLeveling::OnClipMeasured(const QString& path) {
  for (int deck = 1; deck <= 2; ++deck) {
    const DeckState* s = State(deck);
    if (!s->path.isEmpty() && (s->path == path || s->resolved == path)) Lookup(deck);
  }
}

void LoudnessLeveling::Lookup(int deck) {
  DeckState* s = State(deck);
  const quint64 ticket = s->ticket = ++tickets_;
  const QString path = s->path;
  ClipAnalysisStore* store = &store_;
  LoudnessLeveling* self = this;  // outlives the lookup: the destructor waits for the thread
  QMetaObject::invokeMethod(worker_, [store, path, self, deck, ticket] {
    const QString resolved = paths::ResolvePath(path);
    const std::optional<ClipLoudness> found = store->Find(resolved);
    QMetaObject::invokeMethod(self, [self, deck, ticket, path, resolved, found] {
      DeckState* s = self->State(deck);
      // A later load, close or lookup of the deck has taken over.
      if (s->ticket != ticket || self->decks_.ClipPath(deck) != path) return;
      s->resolved = resolved;
      s->known = found;
      self->Give(deck);
    }, Qt::QueuedConnection);
  }, Qt::QueuedConnection);
}

void LoudnessLeveling::Give(int deck) {
  DeckState* s = State(deck);
  s->gainDb = s->known ? LevelingGainDb(*s->known, settings_) : 0.0;
  decks_.SetClipGain(deck, s->gainDb);
  emit gainApplied(deck, s->gainDb);
}
