// The programs table, KorvoxaPrgs.txt.
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

#include "formats/ProgramsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int skipped = 0;
  const QList<ProgramEntry> rows =
      programs::ParsePrograms(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &skipped);
  // What was read writes back one program a line, each of which reads back as a program.
  const QByteArray written = programs::ProgramsBytes(rows);
  int skippedBack = 0;
  if (programs::ParsePrograms(written, &skippedBack).size() != rows.size() || skippedBack != 0) __builtin_trap();
  if (written.count('\n') != rows.size()) __builtin_trap();
  return 0;
}
