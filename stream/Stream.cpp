#include "stream/Stream.h"

#include "platform/PlayLog.h"

#include <QMetaObject>

#include <chrono>
#include <future>
#include <mutex>

// Where the worker's reports go: the stream while it lives. The worker may outlive it (see
// the destructor), so it reaches the stream only through this.
struct Stream::Sink {
  std::mutex mutex;
  Stream* stream = nullptr;
  std::promise<void> ended;
};

Stream::Stream(OutputTap& tap, PlayLog& log, QObject* parent, StreamWorker::Timing timing)
    : QObject(parent), log_(log), sink_(std::make_shared<Sink>()) {
  qRegisterMetaType<StreamStatus>();
  sink_->stream = this;
  std::weak_ptr<Sink> sink = sink_;
  worker_ = std::make_shared<StreamWorker>(
      tap,
      [sink](const StreamStatus& status) {
        const std::shared_ptr<Sink> s = sink.lock();
        if (!s) return;
        std::lock_guard<std::mutex> lock(s->mutex);
        if (Stream* stream = s->stream)
          QMetaObject::invokeMethod(stream, [stream, status] { stream->OnReport(status); }, Qt::QueuedConnection);
      },
      timing);
  std::shared_ptr<Sink> keep = sink_;
  std::shared_ptr<StreamWorker> worker = worker_;
  thread_ = std::thread([keep, worker] {
    worker->Run();
    keep->ended.set_value();
  });
}

Stream::~Stream() {
  {
    std::lock_guard<std::mutex> lock(sink_->mutex);
    sink_->stream = nullptr;
  }
  worker_->Quit();
  // The worker ends within a tick, unless a name lookup of the server holds it: then it is
  // left to finish on its own (it owns what it uses) rather than hold up the exit.
  if (sink_->ended.get_future().wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
    thread_.join();
  } else {
    qWarning("stream: the stream's thread did not end in time; left to finish");
    thread_.detach();
  }
}

void Stream::Apply(const StreamSettings& settings) { worker_->Configure(settings); }

void Stream::SetTitle(const QString& title) { worker_->SetTitle(title); }

StreamWorker::Counters Stream::Figures() const { return worker_->Figures(); }

void Stream::OnReport(const StreamStatus& status) {
  const StreamStatus previous = status_;
  status_ = status;
  using State = StreamStatus::State;
  if (status.state == State::Connected && previous.state != State::Connected) {
    log_.WritePlayLog(QStringLiteral("APP"), QStringLiteral("Stream Connected"), status.where);
    down_ = false;
  } else if (status.state == State::Retrying && !down_) {
    log_.WritePlayLog(QStringLiteral("ERR"),
                      previous.state == State::Connected ? QStringLiteral("Stream Dropped")
                                                         : QStringLiteral("Stream Not Connected"),
                      status.reason + QStringLiteral(" - ") + status.where);
    down_ = true;
  } else if (status.state == State::Off) {
    down_ = false;
  }
  emit statusChanged(status_);
  // Each failed attempt says why again: other texts (a crossfade's) take the status line
  // over in between, and an outage must not stay hidden behind them.
  const bool failedAgain =
      status.state == State::Retrying && (previous.state != State::Retrying || status.attempt != previous.attempt);
  if (status.Headline() != previous.Headline() || failedAgain) emit headlineChanged(status.Headline());
}
