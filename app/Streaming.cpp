#include "app/Streaming.h"

#include "app/MainWindow.h"
#include "stream/StreamSettings.h"
#include "stream/ui/StreamLamp.h"

Streaming::Streaming(MainWindow& window, AppContext& ctx, OutputTap& tap, StreamWorker::Timing timing)
    : settings_(ctx.settings), stream_(tap, ctx.playLog, nullptr, timing) {
  lamp_ = new StreamLamp(stream_);
  window.AddStatusLamp(lamp_);
  connect(&stream_, &Stream::headlineChanged, &window, &MainWindow::SetStatus);
  connect(&window, &MainWindow::optionsApplied, this, &Streaming::ApplySettings);
}

Streaming::~Streaming() = default;

void Streaming::ApplySettings() { stream_.Apply(ReadStreamSettings(settings_)); }
