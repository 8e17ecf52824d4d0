/*
 * Builds a songs-list entry from a clip path and its duration, and cuts a path back to its folder
 * part.
 */
#include "songs/ClipEntry.h"

#include "formats/TimeText.h"
#include "platform/Paths.h"

ClipEntry MakeClipEntry(const QString& path, const QString& duration) {
  ClipEntry e;
  e.title = ClipTitleFromPath(path);
  e.path = path;
  e.duration = duration;
  return e;
}

QString FolderOfPath(const QString& path) {
  const qsizetype slash = paths::LastSeparator(path);
  return slash < 0 ? QString() : path.left(slash + 1);
}
