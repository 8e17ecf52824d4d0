#include "formats/StationFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>

namespace stationfile {

bool OpenForReading(QFile& file) {
  if (file.isOpen() || file.fileName().isEmpty()) return false;
  // Without O_NONBLOCK the open itself waits on a pipe with no writer; the test is made on
  // what was opened, so the name cannot change between the test and the read.
  const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

bool ReadWhole(const QString& path, qint64 maxBytes, QByteArray& data, Empty empty) {
  QFile file(path);
  if (!OpenForReading(file)) return false;
  const qint64 size = file.size();
  if (size > maxBytes || (size <= 0 && empty == Empty::Refused)) return false;
  QByteArray bytes = file.read(size);
  // Fewer bytes than the file claims (it shrank, or a read failed): not the whole file.
  if (bytes.size() != size) return false;
  data = std::move(bytes);
  return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace stationfile
