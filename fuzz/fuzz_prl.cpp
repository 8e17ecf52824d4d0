// PRL play lists: the main program's, the creator's, favourites and the drive scanner's.
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

#include "formats/PrlReader.h"
#include "formats/PrlWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A view on libFuzzer's own buffer: no terminating zero, so a read past the end is caught.
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  int unused = 0;
  // Only the parse: resolving the clips' paths looks at the disk and is no reader of bytes.
  const PrlPlayList list = prl::ParsePrl(bytes, QStringLiteral("/lists/a.prl"), {}, &unused);
  (void)prl::ParsePrlFiltered(bytes, QStringLiteral("a"));

  // Every clip read can be written, and what is written reads back as the same paths in
  // the same order: a quote in a path never costs a clip, nor does anything else.
  QByteArray out = prl::HeaderBytes(PrlWriterKind::MainSave, int(list.clips.size()), {});
  for (const PrlClip& clip : list.clips) {
    const QByteArray line = prl::ClipLineBytes(PrlWriterKind::MainSave, clip);
    if (line.isEmpty()) __builtin_trap();
    out += line;
  }
  const PrlPlayList back = prl::ParsePrl(out, QStringLiteral("/lists/a.prl"), {});
  if (back.clips.size() != list.clips.size()) __builtin_trap();
  for (qsizetype i = 0; i < list.clips.size(); ++i)
    if (back.clips[i].path != list.clips[i].path) __builtin_trap();
  return 0;
}
