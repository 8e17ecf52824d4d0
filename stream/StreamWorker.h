// The stream's own thread: reads the main output's tap, encodes, and sends to Icecast with
// libshout without ever blocking on the network (non-blocking source connection; the
// title and the server's status asked for on a helper thread with time limits).
//
// Connection: retried for ever, 2 s after a failure or a drop, doubling to 30 s while it
// keeps failing; busy and retry answers count as "not yet". A server that takes less
// than real time loses the oldest encoded data beyond a couple of seconds (the audio
// keeps flowing into the encoder), and one that has taken nothing for 10 s is left and
// connected to again.
//
// Configure, SetTitle and Quit may be called from any thread; Run is the thread's body.
// Reports go to the callback on the worker's thread, each once per change.
#pragma once

#include "stream/StreamSettings.h"
#include "stream/StreamStatus.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class OutputTap;
class StreamEncoder;
class StreamResampler;
class TapReader;
typedef struct shout shout_t;

class StreamWorker {
 public:
  using Report = std::function<void(const StreamStatus&)>;
  // Times of the connection rules, shorter in tests of the rules themselves.
  struct Timing {
    std::chrono::milliseconds firstRetry{2000};
    std::chrono::milliseconds longestRetry{30000};
    std::chrono::milliseconds connectLimit{10000};  // no answer by then: try again later
    std::chrono::milliseconds stallLimit{10000};    // nothing taken for this long: reconnect
    double queueSeconds = 2.0;                      // encoded data kept for a slow server
  };
  // What has gone through, for tests and the benchmark.
  struct Counters {
    uint64_t framesEncoded = 0;
    uint64_t bytesSent = 0;     // handed to the connection
    uint64_t bytesDropped = 0;  // dropped for a server that fell behind
    uint64_t tapFramesLost = 0;  // lost by the tap before the encoder saw them
    int connections = 0;
  };

  StreamWorker(OutputTap& tap, Report report, Timing timing);
  ~StreamWorker();
  StreamWorker(const StreamWorker&) = delete;
  StreamWorker& operator=(const StreamWorker&) = delete;

  void Configure(const StreamSettings& settings);
  // "Artist - Title": ICY metadata on MP3 (now, and again at each connection); on Ogg it
  // goes into the comments of the next connection.
  void SetTitle(const QString& title);
  void Quit();
  void Run();
  Counters Figures() const;

 private:
  enum class Phase { Off, Waiting, Connecting, Connected };
  struct Packet {
    std::vector<unsigned char> bytes;
    bool keep = false;  // the Ogg headers: a stream without them cannot be played
  };
  class TitleSender;

  void Apply(const StreamSettings& settings);
  void Pump();
  void Encode(const float* frames, int count, int rate);
  void Step();
  void StartConnect();
  void OnConnected();
  void LimitSocketBuffer();
  void Fail(const QString& reason);
  void Drop(const QString& reason);
  QString LoginRefusedReason();
  void CloseConnection();
  void Send();
  void SendTitle();
  void Publish(StreamStatus::State state, const QString& reason = QString(), int retryIn = 0);

  OutputTap& tap_;
  const Report report_;
  const Timing timing_;

  // Handed over from other threads.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<StreamSettings> pendingSettings_;
  std::optional<QString> pendingTitle_;
  bool quit_ = false;
  Counters counters_;  // under mutex_

  // The worker's own.
  StreamSettings settings_;
  QString title_;
  Phase phase_ = Phase::Off;
  std::unique_ptr<TapReader> reader_;
  std::vector<float> readBuffer_;
  std::vector<float> resampled_;
  std::unique_ptr<StreamResampler> resampler_;
  std::unique_ptr<StreamEncoder> encoder_;
  bool headersDue_ = false;  // the encoder's first output (Ogg: the stream's headers)
  std::deque<Packet> queue_;
  size_t queueBytes_ = 0;
  shout_t* shout_ = nullptr;
  using Clock = std::chrono::steady_clock;
  Clock::time_point retryAt_{};
  Clock::time_point connectDeadline_{};
  std::optional<Clock::time_point> stalledSince_;
  std::vector<unsigned long> socketsBefore_;  // inodes of sockets to the server before connecting
  std::chrono::milliseconds nextDelay_{0};
  int attempt_ = 0;
  bool wasConnected_ = false;  // since the last failure report: a drop, not a refusal
  QString lastFailure_;        // the reason of the last failure, until a connection
  StreamStatus published_;
  std::unique_ptr<TitleSender> titleSender_;
};
