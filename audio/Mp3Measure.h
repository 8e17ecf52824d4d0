// libmpg123 set up once for the engine, and the measures the player and the analyser
// share, so a clip's length and bit rate read the same wherever they are shown.
#pragma once

#include "audio/Mp3Headers.h"

#include <mpg123.h>

#include <QFile>

#include <cstdint>

// mpg123_init, once per process.
void InitMp3Library();

// What a handle reads: a byte range of an open file, the whole file or one part of a file
// joined from clips at different rates, which libmpg123 then takes for a file of its own.
// QFile's buffer also spares the many small reads libmpg123 makes of a file of its own.
struct Mp3Range {
  QFile* file = nullptr;
  int64_t begin = 0;
  int64_t end = 0;
};
// A handle as the engine uses them: gapless, quiet, the common resync limit, reading an
// Mp3Range (see OpenMp3Range).
mpg123_handle* NewMp3Handle(int extraFlags = 0);
// Opens the handle on the range (which must outlive it) and reads the format of the first
// frame. XA_SUCCESS, or an error code; the handle is closed again on an error.
int OpenMp3Range(mpg123_handle* handle, Mp3Range* range, long* rate);
// libmpg123's error as the engine reports it; "not MPEG audio" when it names none.
int Mp3ErrorCode(int mpgError);

struct Mp3Length {
  int64_t samples = 0;  // what a full gapless decode gives
  int64_t frames = 0;   // MPEG frames
  // The scan found fewer frames than the Info header announces (a damaged or cut file),
  // and libmpg123 then stopped trimming the encoder's delay on this handle: decoding on
  // it would start with that much silence. samples is still what a decode on a freshly
  // opened, unscanned handle gives.
  bool gaplessLost = false;
};
// The Info header's frame and byte counts can stand for the file: its byte count agrees
// with the audio bytes in the file to within two frames.
bool XingMatchesFile(const Mp3Layout& layout);
// Scans the open handle (frame headers only); xing is the Info header at the start of
// what it reads. False when nothing decodable was found.
bool ScanMp3Length(mpg123_handle* handle, const XingHeader& xing, Mp3Length* length);

// The bit rate to show: the bytes of the audio frames over their length, which is the
// nominal rate of a constant-rate file and the average of a variable one. Tags and junk
// count for nothing.
int AverageKbps(int64_t frameBytes, double seconds, int nominalKbps);
