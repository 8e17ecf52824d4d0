// The mix styles table, MxStyles.txt.
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

#include "formats/StyleTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const StyleTable table = stylefile::ParseStyles(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  // What was read writes back one style a line and reads back as as many styles.
  const QByteArray written = stylefile::StyleTableBytes(table);
  if (written.count('\n') != table.Size() || written.count('\r') != table.Size()) __builtin_trap();
  if (stylefile::ParseStyles(written).Size() != table.Size()) __builtin_trap();
  return 0;
}
