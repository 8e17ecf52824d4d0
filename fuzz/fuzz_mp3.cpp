// The MP3 headers the analyser reads: ID3 tags, frame headers (free format too), the Xing
// header, APE tags, and the walk over every frame.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "audio/Mp3Headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FrameHeader header;
  for (size_t i = 0; i + 4 <= size; ++i) {
    (void)ParseFrameHeader(data + i, &header);
    (void)ParseFrameHeader(data + i, &header, 417);
    if (header.freeFormat) (void)NextFreeFormatHeader(data + i, int(size - i), 24);
  }
  // The layout, the walk and the ID3v1 tag are read from a file only.
  const QString path = fuzz::InputFile(data, size, ".mp3");
  const Mp3Layout layout = ReadMp3Layout(path);
  (void)WalkMp3Frames(path, layout);
  (void)ReadId3v1(path);
  return 0;
}
