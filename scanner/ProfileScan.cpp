#include "scanner/ProfileScan.h"

#include <QSaveFile>

#include "formats/PrlWriter.h"

namespace scanner {

namespace {

// The clip line of a found path; empty when the path cannot be written. A name that is
// not UTF-8 would come back from the list as another name, one holding a line break would
// break the list's lines.
QByteArray ClipLine(std::string_view path) {
  const QByteArrayView bytes(path.data(), qsizetype(path.size()));
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() != bytes) return {};
  return prl::ClipLineBytes(PrlWriterKind::DriveScanner, {QString(), text});
}

}  // namespace

ScanResult WriteProfile(const QString& profilePath, const ScanPlan& plan, const ProgressSink& onProgress) {
  ScanResult result;
  QSaveFile file(profilePath);
  const QByteArray header = prl::HeaderBytes(PrlWriterKind::DriveScanner, 0, {});
  if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()) {
    result.error = file.errorString();
    return result;
  }

  bool writeFailed = false;
  const ClipSink onClip = [&](std::string_view path) {
    const QByteArray line = ClipLine(path);
    if (line.isEmpty() || writeFailed) return false;
    writeFailed = file.write(line) != line.size();
    return !writeFailed;
  };
  FolderWalker walker(plan.stopFolders);
  for (const std::string& root : plan.roots) walker.Walk(root, onClip, onProgress);
  result.progress = walker.Progress();
  if (onProgress) onProgress(result.progress);

  if (writeFailed) {
    result.error = file.errorString();
    file.cancelWriting();
    return result;
  }
  result.written = file.commit();
  if (!result.written) {
    result.error = file.errorString();
    return result;
  }
  result.clips = int(result.progress.clips);
  result.leftOut = result.progress.leftOut;
  return result;
}

}  // namespace scanner
