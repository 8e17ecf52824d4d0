/*
 * Wires the stream into the window: its lamp joins the status line, its headline becomes the
 * status text, and Options APPLY makes it read the stored settings again. Its title follows the
 * clip that went on air last, from the on-air events.
 */
#include "app/Streaming.h"

#include "app/MainWindow.h"
#include "onair/OnAirEvents.h"
#include "station/StationOnAir.h"
#include "stream/StreamSettings.h"
#include "stream/ui/StreamLamp.h"

Streaming::Streaming(MainWindow& window, AppContext& ctx, OutputTap& tap, StreamWorker::Timing timing)
    : settings_(ctx.settings), stream_(tap, ctx.playLog, nullptr, timing) {
  lamp_ = new StreamLamp(stream_);
  window.AddStatusLamp(lamp_);
  connect(&stream_, &Stream::headlineChanged, &window, &MainWindow::SetStatus);
  connect(&window, &MainWindow::optionsApplied, this, &Streaming::ApplySettings);

  // The title is the clip that went on air last; its tags may arrive after it did.
  OnAirEvents& events = window.OnAir().Events();
  connect(&events, &OnAirEvents::clipOnAir, this,
          [this](const OnAirClip& clip) { stream_.SetTitle(clip.DisplayTitle()); });
  connect(&events, &OnAirEvents::clipUpdated, this, [this, &events](const OnAirClip& clip) {
    const std::optional<OnAirClip> current = events.Current();
    // Late tags for a clip that is no longer the current one must not overwrite the title of the
    // clip that replaced it.
    if (current && current->serial == clip.serial) stream_.SetTitle(clip.DisplayTitle());
  });
  // A stream made while a clip is already on air gets that clip's title now rather than at the
  // next event.
  if (const std::optional<OnAirClip> current = events.Current()) stream_.SetTitle(current->DisplayTitle());
}

Streaming::~Streaming() = default;

void Streaming::ApplySettings() { stream_.Apply(ReadStreamSettings(settings_)); }
