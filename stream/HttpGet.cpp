/*
 * Performs one blocking HTTP/1.0 GET over a plain socket. It resolves and connects without
 * blocking, sends the request, reads until the server closes, then picks the status and body from
 * the raw answer. Every step shares one deadline taken at the start, and each wait goes through
 * poll with the time still left.
 */
#include "stream/HttpGet.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The reading stops once this much has arrived, though the last read can add up to 4095 bytes
// more.
constexpr qsizetype kMaxAnswer = 1 << 20;

int Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped at 0 because poll treats a negative timeout as waiting forever; a deadline that has
  // passed therefore polls once and returns.
  return int(std::max<long long>(left, 0));
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int r = poll(&p, 1, Remaining(deadline));
    if (r > 0) return true;
    // A signal retries with the time recomputed; a timeout or any other poll error gives false.
    // Error or hang-up flags also count as ready, which leaves send or recv to report them.
    if (r == 0 || errno != EINTR) return false;
  }
}

int ConnectWithin(const QString& host, int port, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      int error = errno;
      // When the wait times out, error stays EINPROGRESS, so this address is closed and the next
      // one is tried against the same deadline.
      if (error == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = EIO;
      }
      if (error != 0) {
        close(fd);
        fd = -1;
      }
    }
  }
  freeaddrinfo(found);
  return fd;
}

}  // namespace

HttpAnswer HttpGet(const QString& host, int port, const QByteArray& target, const QString& user,
                   const QString& password, int limitMs) {
  HttpAnswer answer;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  const int fd = ConnectWithin(host, port, deadline);
  if (fd < 0) return answer;
  // With HTTP/1.0 the server closes after its answer, and the read loop below takes that close as
  // the end of the answer.
  QByteArray request = "GET " + target + " HTTP/1.0\r\nHost: " + host.toUtf8() + ':' + QByteArray::number(port) +
                       "\r\nUser-Agent: KORVO XA\r\n";
  if (!user.isEmpty())
    request += "Authorization: Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64() + "\r\n";
  request += "\r\n";
  qsizetype sent = 0;
  while (sent < request.size() && WaitFor(fd, POLLOUT, deadline)) {
    const ssize_t n = send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    if (n > 0) sent += n;
  }
  QByteArray received;
  // When the request could not be sent in full, received stays empty and the answer keeps status
  // -1.
  if (sent == request.size()) {
    char buffer[4096];
    while (received.size() < kMaxAnswer && WaitFor(fd, POLLIN, deadline)) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n == 0) break;  // the server closed: the whole answer is here
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        break;
      }
      received.append(buffer, n);
    }
  }
  close(fd);
  // "HTTP/1.0 200 OK\r\n...\r\n\r\nbody"
  if (!received.startsWith("HTTP/")) return answer;
  const qsizetype space = received.indexOf(' ');
  bool ok = false;
  // For "HTTP/1.1 404 Not Found" the space is at 8, and the three characters after it give 404.
  const int status = received.mid(space + 1, 3).toInt(&ok);
  if (space < 0 || !ok) return answer;
  answer.status = status;
  // If the headers have no blank line after them, the status is kept and the body is left empty.
  const qsizetype bodyAt = received.indexOf("\r\n\r\n");
  if (bodyAt >= 0) answer.body = received.mid(bodyAt + 4);
  return answer;
}
