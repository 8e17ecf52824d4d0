/*
 * Runs a loopback TCP server on one background thread that answers each connection according to
 * its Mode. The constructor binds to a kernel-chosen loopback port, reads that port back, and
 * starts Run. Run accepts connections and hands each to Serve on the same thread. Serve answers
 * status requests with the given JSON and challenges requests that lack credentials, and it
 * records each source under mutex_. Sockets left open are kept in open_ and closed only by the
 * destructor, after the thread has joined.
 */
#include "FakeSourceServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Reads up to the end of a request's head; empty when the peer closed or nothing came.
QByteArray ReadHead(int fd, const std::atomic<bool>& stop) {
  QByteArray head;
  char c;
  // The head is read one byte at a time, so any audio sent after the blank line stays in the
  // socket.
  while (!stop.load() && !head.endsWith("\r\n\r\n") && head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    // The 50 ms poll lets a set stop flag end the loop.
    if (poll(&p, 1, 50) <= 0) continue;
    if (recv(fd, &c, 1, 0) != 1) return QByteArray();
    head.append(c);
  }
  return head;
}

// MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE in the test process.
// The result is discarded.
void Write(int fd, const QByteArray& data) { (void)!send(fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL); }

}  // namespace

FakeSourceServer::FakeSourceServer(Mode mode, QByteArray statusJson) : mode_(mode), statusJson_(std::move(statusJson)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A small receive buffer, so a source that is not read fills it soon.
  const int small = 4096;
  setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 from the zeroed address lets the kernel pick a free port, which getsockname then reads
  // back.
  bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(listener_, 16);
  socklen_t size = sizeof a;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Run(); });
}

FakeSourceServer::~FakeSourceServer() {
  // The thread must be joined before open_ is closed, because Serve still appends to open_.
  stop_ = true;
  thread_.join();
  for (int fd : open_) close(fd);
  close(listener_);
}

int FakeSourceServer::Connections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(sources_.size());
}

std::vector<std::chrono::steady_clock::time_point> FakeSourceServer::ConnectionTimes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sources_;
}

void FakeSourceServer::Run() {
  while (!stop_.load()) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    // Serve runs on this thread, so the next connection waits in the backlog until it returns.
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Serve(fd);
  }
}

// One connection at a time is enough here: libshout makes one at a time.
void FakeSourceServer::Serve(int fd) {
  if (mode_ == Mode::Silent) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sources_.push_back(std::chrono::steady_clock::now());
      open_.push_back(fd);
    }
    return;  // kept open, never answered
  }
  const QByteArray head = ReadHead(fd, stop_);
  // Status requests are never counted in sources_.
  if (head.startsWith("GET /status-json.xsl")) {
    Write(fd, "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + statusJson_);
    close(fd);
    return;
  }
  // Any Authorization header is accepted, whatever its credentials.
  const bool authorised = head.contains("Authorization:");
  if (!authorised) {  // libshout's challenge
    Write(fd, "HTTP/1.0 401 Authentication Required\r\nContent-Length: 0\r\n\r\n");
    close(fd);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sources_.push_back(std::chrono::steady_clock::now());
  }
  // A refused attempt is still counted as a connection.
  if (mode_ == Mode::Refuse) {
    Write(fd, "HTTP/1.0 401 Authentication Required\r\nContent-Length: 0\r\n\r\n");
    close(fd);
    return;
  }
  Write(fd, "HTTP/1.0 200 OK\r\n\r\n");
  // A little audio, then never another byte read.
  char buffer[2048];
  int64_t read = 0;
  // Reads stop once 8192 bytes are passed, and can overshoot by up to 2047 bytes. For example,
  // 8000 bytes plus one 2048-byte read gives 10048.
  while (read < 8192 && !stop_.load()) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    read += n;
  }
  audioBytes_ += read;
  std::lock_guard<std::mutex> lock(mutex_);
  open_.push_back(fd);
}
