// A stand-in for an Icecast server on a loopback port, for what a real one never does:
// answer nothing at all, or take a source and then stop reading it. Speaks just enough of
// the source protocol for libshout (a challenge answered 401, then the source request),
// and answers "/status-json.xsl" with the JSON it is given.
#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class FakeSourceServer {
 public:
  enum class Mode {
    Silent,       // accepts connections and never answers
    TakeThenStall,  // takes the source, reads a little, then never reads again
    Refuse,        // answers every source request 401
  };
  FakeSourceServer(Mode mode, QByteArray statusJson = "{\"icestats\":{}}");
  ~FakeSourceServer();
  int Port() const { return port_; }
  // Source connections accepted so far, and when each came.
  int Connections() const;
  std::vector<std::chrono::steady_clock::time_point> ConnectionTimes() const;
  // Bytes of audio read from sources.
  int64_t AudioBytes() const { return audioBytes_.load(); }

 private:
  void Run();
  void Serve(int fd);

  Mode mode_;
  QByteArray statusJson_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> audioBytes_{0};
  mutable std::mutex mutex_;
  std::vector<std::chrono::steady_clock::time_point> sources_;
  std::vector<int> open_;  // connections kept open (closed at the end)
  std::thread thread_;
};
