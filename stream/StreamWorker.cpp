#include "stream/StreamWorker.h"

#include "audio/OutputTap.h"
#include "stream/HttpGet.h"
#include "stream/StreamEncoder.h"

#include <shout/shout.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kReadFrames = 4096;
// The tap's ring: about six seconds at 44.1 kHz, for a thread that wakes every 20 ms but
// may wait on the server's status for up to a second and a half.
constexpr int kTapFrames = 1 << 18;
constexpr auto kTick = std::chrono::milliseconds(20);
constexpr int kStatusLimitMs = 1500;
constexpr int kTitleLimitMs = 2500;  // within the wait for the stream's end

void InitShoutOnce() {
  static std::once_flag once;
  std::call_once(once, [] { shout_init(); });
}

// libshout 2.4.6's shout_free frees nothing of a handle that is not connected, which is
// every handle once closed: the worker keeps one handle for all its connections, and the
// leak checker is told that one is meant.
shout_t* NewShout() {
  shout_t* shout = shout_new();
#if defined(__SANITIZE_ADDRESS__)
  if (shout) __lsan_ignore_object(shout);
#endif
  return shout;
}

// The sockets of this process connected to a server port, by their inodes.
std::vector<std::pair<int, ino_t>> SocketsTo(int port) {
  std::vector<std::pair<int, ino_t>> found;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return found;
  while (const dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    struct stat st {};
    if (fd <= 2 || fd == dirfd(dir) || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
    int peerPort = -1;
    if (peer.ss_family == AF_INET) peerPort = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6) peerPort = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    if (peerPort == port) found.push_back({fd, st.st_ino});
  }
  closedir(dir);
  return found;
}

}  // namespace

// Sends the newest title to the server's metadata admin on a thread of its own: that
// request blocks, and a slow server must not hold up the audio. A title waiting to go
// is replaced by a newer one.
class StreamWorker::TitleSender {
 public:
  struct Job {
    StreamSettings where;
    QString title;
  };
  TitleSender() : thread_([this] { Run(); }) {}
  ~TitleSender() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Send(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = std::move(job);
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
      if (quit_) return;
      const Job job = std::move(*job_);
      job_.reset();
      lock.unlock();
      const QByteArray target = "/admin/metadata?mode=updinfo&charset=UTF-8&mount=" +
                                QUrl::toPercentEncoding(job.where.mount) +
                                "&song=" + QUrl::toPercentEncoding(job.title);
      HttpGet(job.where.host, job.where.port, target, job.where.user, job.where.password, kTitleLimitMs);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> job_;
  bool quit_ = false;
  std::thread thread_;
};

StreamWorker::StreamWorker(OutputTap& tap, Report report, Timing timing)
    : tap_(tap), report_(std::move(report)), timing_(timing), readBuffer_(size_t(kReadFrames) * 2) {
  InitShoutOnce();
}

StreamWorker::~StreamWorker() {
  CloseConnection();
  reader_.reset();
  shout_free(shout_);
}

void StreamWorker::Configure(const StreamSettings& settings) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingSettings_ = settings;
  }
  wake_.notify_one();
}

void StreamWorker::SetTitle(const QString& title) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingTitle_ = title;
  }
  wake_.notify_one();
}

void StreamWorker::Quit() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
}

StreamWorker::Counters StreamWorker::Figures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return counters_;
}

void StreamWorker::Run() {
  // libshout writes to its socket without MSG_NOSIGNAL: a server that goes away would end
  // the whole program with SIGPIPE. Blocked on this thread (and the title's, made below),
  // the write fails with EPIPE instead, and the stream reconnects.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  titleSender_ = std::make_unique<TitleSender>();
  for (;;) {
    std::optional<StreamSettings> settings;
    std::optional<QString> title;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto woken = [this] { return quit_ || pendingSettings_ || pendingTitle_; };
      // Switched off: nothing to read or send until told otherwise.
      if (phase_ == Phase::Off) wake_.wait(lock, woken);
      if (quit_) break;
      settings.swap(pendingSettings_);
      title.swap(pendingTitle_);
    }
    if (settings && !(*settings == settings_ && phase_ != Phase::Off)) Apply(*settings);
    if (title && *title != title_) {
      title_ = *title;
      if (phase_ == Phase::Connected) SendTitle();
    }
    if (phase_ != Phase::Off) {
      Pump();
      Step();
      Send();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, kTick, [this] { return quit_ || pendingSettings_ || pendingTitle_; });
  }
  CloseConnection();
  reader_.reset();
  titleSender_.reset();
}

void StreamWorker::Apply(const StreamSettings& settings) {
  CloseConnection();
  settings_ = settings;
  attempt_ = 0;
  wasConnected_ = false;
  lastFailure_.clear();
  nextDelay_ = timing_.firstRetry;
  if (!settings.enabled || settings.host.isEmpty()) {
    phase_ = Phase::Off;
    reader_.reset();  // the render copies nothing for a stream that is off
    Publish(StreamStatus::State::Off, settings.enabled ? QStringLiteral("no server set") : QString());
    return;
  }
  if (!reader_) reader_ = tap_.Open(kTapFrames);
  if (!reader_) {  // every reader of the tap is taken
    phase_ = Phase::Off;
    Publish(StreamStatus::State::Off, QStringLiteral("cannot read the main output"));
    return;
  }
  phase_ = Phase::Waiting;
  retryAt_ = Clock::now();
}

void StreamWorker::Pump() {
  if (!reader_) return;
  for (;;) {
    const TapReader::Chunk chunk = reader_->Read(readBuffer_.data(), kReadFrames);
    if (chunk.frames == 0) return;
    if (chunk.gapFrames > 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      counters_.tapFramesLost += uint64_t(chunk.gapFrames);
    }
    // Not connected: what goes on air meanwhile is not kept for later.
    if (phase_ == Phase::Connected) Encode(readBuffer_.data(), chunk.frames, chunk.rate);
  }
}

void StreamWorker::Encode(const float* frames, int count, int rate) {
  if (!encoder_) {
    // Made with the first audio of a connection: its rate is the tap's, and an Ogg stream
    // starts with the title in force now.
    encoder_ = settings_.format == StreamSettings::Format::Opus
                   ? NewOpusEncoder(settings_.bitrate, title_)
                   : NewMp3Encoder(Mp3EncoderRate(rate), settings_.bitrate);
    if (!encoder_) {
      Fail(QStringLiteral("cannot encode at %1 kbit/s").arg(settings_.bitrate));
      return;
    }
    resampler_ = std::make_unique<StreamResampler>();
    headersDue_ = settings_.format == StreamSettings::Format::Opus;
  }
  if (rate != encoder_->Rate()) {
    if (!resampler_->Process(frames, count, rate, encoder_->Rate(), &resampled_)) return;
    frames = resampled_.data();
    count = int(resampled_.size() / 2);
  }
  Packet packet;
  if (!encoder_->Encode(frames, count, &packet.bytes)) {
    Fail(QStringLiteral("encoder failed"));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    counters_.framesEncoded += uint64_t(count);
  }
  if (packet.bytes.empty()) return;
  packet.keep = headersDue_;
  headersDue_ = false;
  queueBytes_ += packet.bytes.size();
  queue_.push_back(std::move(packet));
  // A server that takes less than real time: the oldest data goes, so listeners hear the
  // station as it is now once it catches up, and memory stays bounded.
  const auto limit = size_t(timing_.queueSeconds * settings_.bitrate * 125);
  uint64_t dropped = 0;
  for (auto it = queue_.begin(); queueBytes_ > limit && it != queue_.end();) {
    if (it->keep) {
      ++it;
      continue;
    }
    queueBytes_ -= it->bytes.size();
    dropped += it->bytes.size();
    it = queue_.erase(it);
  }
  if (dropped > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    counters_.bytesDropped += dropped;
  }
}

void StreamWorker::Step() {
  const auto now = Clock::now();
  switch (phase_) {
    case Phase::Off:
    case Phase::Connected:
      return;
    case Phase::Waiting:
      if (now >= retryAt_) StartConnect();
      return;
    case Phase::Connecting: {
      const int rc = shout_get_connected(shout_);
      if (rc == SHOUTERR_CONNECTED) {
        OnConnected();
      } else if (rc == SHOUTERR_BUSY || rc == SHOUTERR_RETRY || rc == SHOUTERR_UNCONNECTED) {
        if (now >= connectDeadline_) Fail(QStringLiteral("server not answering"));
      } else if (rc == SHOUTERR_NOLOGIN) {
        Fail(LoginRefusedReason());
      } else {
        Fail(QStringLiteral("host unreachable"));
      }
      return;
    }
  }
}

void StreamWorker::StartConnect() {
  CloseConnection();
  ++attempt_;
  if (!shout_) shout_ = NewShout();
  if (!shout_) {
    Fail(QStringLiteral("out of memory"));
    return;
  }
  const bool opus = settings_.format == StreamSettings::Format::Opus;
  shout_set_host(shout_, settings_.host.toUtf8().constData());
  shout_set_port(shout_, static_cast<unsigned short>(settings_.port));
  shout_set_mount(shout_, settings_.mount.toUtf8().constData());
  shout_set_user(shout_, settings_.user.toUtf8().constData());
  shout_set_password(shout_, settings_.password.toUtf8().constData());
  shout_set_protocol(shout_, SHOUT_PROTOCOL_HTTP);
  shout_set_content_format(shout_, opus ? SHOUT_FORMAT_OGG : SHOUT_FORMAT_MP3, SHOUT_USAGE_AUDIO, nullptr);
  shout_set_agent(shout_, "KORVO XA");
  shout_set_public(shout_, settings_.isPublic ? 1 : 0);
  if (!settings_.name.isEmpty()) shout_set_meta(shout_, SHOUT_META_NAME, settings_.name.toUtf8().constData());
  if (!settings_.description.isEmpty())
    shout_set_meta(shout_, SHOUT_META_DESCRIPTION, settings_.description.toUtf8().constData());
  if (!settings_.genre.isEmpty()) shout_set_meta(shout_, SHOUT_META_GENRE, settings_.genre.toUtf8().constData());
  shout_set_audio_info(shout_, SHOUT_AI_BITRATE, QByteArray::number(settings_.bitrate).constData());
  shout_set_audio_info(shout_, SHOUT_AI_CHANNELS, "2");
  shout_set_nonblocking(shout_, 1);
  socketsBefore_.clear();
  for (const auto& [fd, inode] : SocketsTo(settings_.port)) socketsBefore_.push_back(inode);
  const int rc = shout_open(shout_);
  if (rc == SHOUTERR_SUCCESS || rc == SHOUTERR_CONNECTED) {
    OnConnected();
  } else if (rc == SHOUTERR_BUSY || rc == SHOUTERR_RETRY) {
    phase_ = Phase::Connecting;
    connectDeadline_ = Clock::now() + timing_.connectLimit;
    Publish(StreamStatus::State::Connecting, lastFailure_);
  } else if (rc == SHOUTERR_NOLOGIN) {
    Fail(LoginRefusedReason());
  } else {
    Fail(QStringLiteral("host unreachable"));
  }
}

void StreamWorker::OnConnected() {
  phase_ = Phase::Connected;
  attempt_ = 0;
  wasConnected_ = true;
  lastFailure_.clear();
  nextDelay_ = timing_.firstRetry;
  stalledSince_.reset();
  encoder_.reset();
  queue_.clear();
  queueBytes_ = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counters_.connections;
  }
  LimitSocketBuffer();
  Publish(StreamStatus::State::Connected);
  if (settings_.format == StreamSettings::Format::Mp3) SendTitle();
}

// The kernel's send buffer grows to megabytes for a peer that does not read: minutes of
// audio a stalled server would swallow before libshout's queue, which the stall and drop
// rules watch, ever filled. libshout does not hand out its socket; it is the one socket to
// the server that appeared during the connection. When that is not clear (another
// connection to the same server came meanwhile) the buffer is left as it is.
void StreamWorker::LimitSocketBuffer() {
  int source = -1;
  for (const auto& [fd, inode] : SocketsTo(settings_.port)) {
    if (std::find(socketsBefore_.begin(), socketsBefore_.end(), inode) != socketsBefore_.end()) continue;
    if (source >= 0) return;
    source = fd;
  }
  if (source < 0) return;
  const int bytes = std::max(8192, settings_.bitrate * 125);  // a second; the kernel doubles it
  setsockopt(source, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

// Icecast answers a wrong password and a mount that already has a source alike as far as
// libshout tells; the server's public status says which it was.
QString StreamWorker::LoginRefusedReason() {
  const HttpAnswer answer = HttpGet(settings_.host, settings_.port, "/status-json.xsl", QString(), QString(),
                                    kStatusLimitMs);
  if (answer.status != 200) return QStringLiteral("login refused");
  const QJsonValue sources = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("icestats")).toObject()
                                 .value(QStringLiteral("source"));
  const QJsonArray list = sources.isArray() ? sources.toArray() : QJsonArray{sources};
  for (const QJsonValue& source : list) {
    const QUrl url(source.toObject().value(QStringLiteral("listenurl")).toString());
    if (url.path() == settings_.mount) return QStringLiteral("mount in use");
  }
  return QStringLiteral("wrong password");
}

void StreamWorker::Fail(const QString& reason) {
  CloseConnection();
  phase_ = Phase::Waiting;
  const auto delay = nextDelay_;
  retryAt_ = Clock::now() + delay;
  nextDelay_ = std::min(timing_.longestRetry, delay * 2);
  lastFailure_ = reason;
  Publish(StreamStatus::State::Retrying, reason, int((delay.count() + 999) / 1000));
}

void StreamWorker::Drop(const QString& reason) {
  nextDelay_ = timing_.firstRetry;
  Fail(reason);
}

void StreamWorker::CloseConnection() {
  if (shout_) shout_close(shout_);  // nothing when it is not connected
  encoder_.reset();
  resampler_.reset();
  queue_.clear();
  queueBytes_ = 0;
  stalledSince_.reset();
}

void StreamWorker::Send() {
  if (phase_ != Phase::Connected) return;
  // Data goes to libshout only when it holds none: the socket's buffer is the buffer, and
  // what libshout still holds when a connection is closed is never freed (libshout 2.4.6).
  uint64_t sent = 0;
  int rc = SHOUTERR_SUCCESS;
  while (!queue_.empty() && shout_queuelen(shout_) == 0) {
    const Packet& p = queue_.front();
    rc = shout_send(shout_, p.bytes.data(), p.bytes.size());
    if (rc != SHOUTERR_SUCCESS && rc != SHOUTERR_BUSY) break;
    sent += p.bytes.size();
    queueBytes_ -= p.bytes.size();
    queue_.pop_front();
  }
  // Whatever libshout still holds goes out as the socket takes it.
  if ((rc == SHOUTERR_SUCCESS || rc == SHOUTERR_BUSY) && shout_queuelen(shout_) > 0) rc = shout_send(shout_, nullptr, 0);
  if (sent > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    counters_.bytesSent += sent;
  }
  if (rc != SHOUTERR_SUCCESS && rc != SHOUTERR_BUSY && rc != SHOUTERR_RETRY) {
    Drop(QStringLiteral("connection lost"));
    return;
  }
  // A server that stopped taking data (it accepts and never reads): the socket's buffer
  // fills and libshout keeps what did not fit. Nothing taken for the limit: leave it and
  // connect again.
  const auto now = Clock::now();
  if (shout_queuelen(shout_) == 0) {
    stalledSince_.reset();
  } else if (!stalledSince_) {
    stalledSince_ = now;
  } else if (now - *stalledSince_ >= timing_.stallLimit) {
    Drop(QStringLiteral("server not reading"));
  }
}

void StreamWorker::SendTitle() {
  if (title_.isEmpty() || settings_.format != StreamSettings::Format::Mp3) return;
  titleSender_->Send({settings_, title_});
}

void StreamWorker::Publish(StreamStatus::State state, const QString& reason, int retryIn) {
  StreamStatus s;
  s.state = state;
  s.reason = reason;
  s.where = settings_.Where();
  s.retryInSeconds = retryIn;
  s.attempt = attempt_;
  s.wasConnected = state == StreamStatus::State::Retrying && wasConnected_;
  if (state == StreamStatus::State::Retrying) wasConnected_ = false;
  if (s == published_) return;
  published_ = s;
  if (report_) report_(s);
}
