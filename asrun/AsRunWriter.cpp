#include "asrun/AsRunWriter.h"

#include <QFile>

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/StationFile.h"

namespace {

// All of bytes, or false.
bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

AsRunWriter::AsRunWriter(QString folder, Report report) : folder_(std::move(folder)), report_(std::move(report)) {
  thread_ = std::thread([this] { Run(); });
}

AsRunWriter::~AsRunWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AsRunWriter::Append(const AsRunLine& line) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(line);
  }
  wake_.notify_one();
}

void AsRunWriter::SetOnAir(const QList<AsRunLine>& lines) {
  {
    std::lock_guard lock(mutex_);
    onAirQueued_ = lines;
  }
  wake_.notify_one();
}

void AsRunWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !onAirQueued_ && !busy_; });
}

void AsRunWriter::Run() {
  Recover();
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [this] { return stop_ || !queued_.empty() || onAirQueued_; };
    if (waiting_.empty())
      wake_.wait(lock, ready);
    else
      wake_.wait_for(lock, std::chrono::milliseconds(kRetryMs), ready);
    std::deque<AsRunLine> lines;
    lines.swap(queued_);
    std::optional<QList<AsRunLine>> onAir;
    onAir.swap(onAirQueued_);
    const bool stopping = stop_;
    busy_ = true;
    lock.unlock();

    for (AsRunLine& line : lines) waiting_.push_back(std::move(line));
    while (waiting_.size() > kMaxWaiting) waiting_.pop_front();
    if (onAir) onAirWaiting_ = std::move(onAir);
    WriteWaiting();

    lock.lock();
    busy_ = false;
    idle_.notify_all();
    if (stopping && queued_.empty() && !onAirQueued_) return;
  }
}

void AsRunWriter::WriteWaiting() {
  while (!waiting_.empty()) {
    if (!AppendLine(waiting_.front())) return;
    waiting_.pop_front();
  }
  // The on-air file is brought up to date only once every line before it is in its file:
  // until then it still names the clips whose lines wait, so a kill cannot lose them.
  if (onAirWaiting_) {
    WriteOnAir(*onAirWaiting_);
    onAirWaiting_.reset();
  }
}

void AsRunWriter::WriteOnAir(const QList<AsRunLine>& lines) {
  if (lines.isEmpty()) {
    QFile::remove(OnAirPath());
    return;
  }
  QByteArray bytes;
  for (const AsRunLine& line : lines) bytes += asrun::FormatLine(line);
  stationfile::WriteWhole(OnAirPath(), bytes);
}

bool AsRunWriter::AppendLine(const AsRunLine& line) {
  const QString path = FilePath(line.date);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    struct stat st {};
    ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    QByteArray bytes;
    if (ok && st.st_size == 0) {
      bytes = asrun::HeaderLine();
    } else if (ok) {
      char last = 0;
      if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') bytes = "\r\n";
    }
    // One write: a line is either in the file whole or, at worst, torn at a page boundary
    // by a kill in mid-write, and then set apart by the next line's line end.
    ok = ok && WriteAll(fd, bytes + asrun::FormatLine(line));
    ok = ::close(fd) == 0 && ok;
  }
  Tell(path, ok);
  return ok;
}

void AsRunWriter::Tell(const QString& path, bool ok) {
  if (ok == !failing_) return;
  failing_ = !ok;
  if (report_) report_(path, ok);
}

void AsRunWriter::Recover() {
  asrun::AsRunFileContents left;
  if (!asrun::ReadAsRunFile(OnAirPath(), left)) return;
  for (AsRunLine line : left.lines) {
    line.ended = QStringLiteral("cut");
    line.played = -1;
    // Killed after the clip's own line was written and before the on-air file lost it.
    asrun::AsRunFileContents day;
    bool written = false;
    if (asrun::ReadAsRunFile(FilePath(line.date), day)) {
      for (const AsRunLine& l : day.lines) {
        if (l.date == line.date && l.onAirAt == line.onAirAt && l.path == line.path) written = true;
      }
    }
    if (!written) waiting_.push_back(std::move(line));
  }
  onAirWaiting_ = QList<AsRunLine>{};
  WriteWaiting();
}
