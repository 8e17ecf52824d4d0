// The analyser: layer, channels, bit rate, rate, frame count, exact duration and tags of
// an MP3 file, from its headers only (used to count the play time of whole lists).
#include "audio/Mp3Headers.h"
#include "audio/Mp3Measure.h"
#include "audio/xaudio.h"

#include <mpg123.h>

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

struct XA_Analyzer {
  mpg123_handle* handle = nullptr;
};

namespace {

QString Id3Text(const mpg123_string* s) {
  if (!s || !s->p || s->fill == 0) return QString();
  return QString::fromUtf8(s->p, int(qstrnlen(s->p, s->fill))).trimmed();
}

}  // namespace

int xanalyzer_new(XA_Analyzer** analyzer) {
  if (!analyzer) return XA_ERROR_INVALID_PARAMETERS;
  mpg123_handle* h = NewMp3Handle();
  if (!h) return XA_ERROR_OUT_OF_MEMORY;
  *analyzer = new XA_Analyzer{h};
  return XA_SUCCESS;
}

void xanalyzer_delete(XA_Analyzer* analyzer) {
  if (!analyzer) return;
  mpg123_delete(analyzer->handle);
  delete analyzer;
}

int xanalyzer_process_file(XA_Analyzer* analyzer, const char* path, XA_AnalyzerInfo* info, int) {
  if (!analyzer || !path || !info) return XA_ERROR_INVALID_PARAMETERS;
  *info = XA_AnalyzerInfo{};
  // Opened once: every reader below and libmpg123 read this one descriptor.
  const Mp3File clip(path);
  if (!clip.IsOpen()) {
    // A file there that can't be read is no MPEG audio to us, as when reading it failed.
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) ? XA_ERROR_INVALID_FORMAT : XA_ERROR_OPEN_FAILED;
  }
  if (clip.Size() == 0) return XA_ERROR_INVALID_FORMAT;
  // Only what starts as MPEG audio: a WAV file or noise can hold a false frame header
  // that libmpg123 would take.
  const Mp3Layout layout = ReadMp3Layout(clip);
  if (!layout.mpeg) return XA_ERROR_INVALID_FORMAT;
  QFile input;
  if (!input.open(clip.Handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return XA_ERROR_OPEN_FAILED;
  // The Info header's figures stand only when its byte count matches the audio in the
  // file both ways: a file cut short keeps its header, and files joined with cat keep the
  // first one's. Otherwise every frame header is read: a walk finds the bytes that are
  // audio and the parts at different rates. With no Info header anywhere libmpg123 trims
  // nothing, so the walk's count of frames is what a full decode gives; only where there
  // is one a scan of each part by libmpg123 gives it (with the trims the header tells).
  const bool xingStands = XingMatchesFile(layout);
  Mp3Frames walk;
  if (xingStands) {
    walk.frames = layout.xing.frames;
    walk.bytes = layout.AudioBytes() - layout.first.bytes;  // the Info frame holds no audio
    walk.seconds = double(walk.frames) * layout.first.Samples() / layout.first.rate;
    walk.parts = {Mp3Part{0, clip.Size(), layout.first.rate, layout.xing}};
  } else {
    walk = WalkMp3Frames(clip, layout);
  }
  const bool walkStands = !xingStands && std::none_of(walk.parts.begin(), walk.parts.end(),
                                                      [](const Mp3Part& part) { return part.xing.present; });
  if (walkStands && walk.frames <= 0) return XA_ERROR_INVALID_FORMAT;
  double seconds = walkStands ? walk.seconds : 0;
  int64_t frames = walkStands ? walk.frames : 0;
  mpg123_handle* h = analyzer->handle;
  // The first part last: its format and tags are the clip's. A later part that does not
  // decode is left out, as the player leaves it out.
  for (size_t i = walk.parts.size(); i-- > 0;) {
    if (walkStands && i > 0) continue;  // measured by the walk
    Mp3Range range{&input, walk.parts[i].begin, walk.parts[i].end};
    long rate = 0;
    const int error = OpenMp3Range(h, &range, &rate);
    if (error != XA_SUCCESS) {
      if (i == 0) return error;
      continue;
    }
    if (!walkStands) {
      Mp3Length length;
      bool measured = true;
      if (xingStands) {
        length.samples = mpg123_length(h);
        length.frames = layout.xing.frames;
      } else {
        measured = ScanMp3Length(h, walk.parts[i].xing, &length);
      }
      if (!measured || length.samples <= 0 || length.frames <= 0) {
        const int code = measured ? XA_ERROR_INVALID_FORMAT : Mp3ErrorCode(mpg123_errcode(h));
        mpg123_close(h);
        if (i == 0) return code;
        continue;
      }
      seconds += double(length.samples) / rate;
      frames += length.frames;
    }
    if (i == 0) {
      mpg123_frameinfo fr{};
      mpg123_info(h, &fr);
      info->layer = fr.layer;
      info->channels = fr.mode == MPG123_M_MONO ? 1 : 2;
      info->frequency = int(rate);
      // libmpg123 tells no rate for a free-format frame.
      info->bitrate = AverageKbps(walk.bytes, walk.seconds, fr.bitrate > 0 ? fr.bitrate : layout.first.kbps);
      mpg123_id3v1* id1 = nullptr;
      mpg123_id3v2* id2 = nullptr;
      if ((mpg123_meta_check(h) & MPG123_ID3) && mpg123_id3(h, &id1, &id2) == MPG123_OK && id2) {
        info->title = Id3Text(id2->title);
        info->artist = Id3Text(id2->artist);
      }
    }
    mpg123_close(h);
  }
  info->frames = uint32_t(frames);
  info->duration = uint32_t(std::llround(seconds * 1000));
  if (info->title.isEmpty() || info->artist.isEmpty()) {
    const Id3v1Tag v1 = ReadId3v1(clip);
    if (info->title.isEmpty()) info->title = v1.title;
    if (info->artist.isEmpty()) info->artist = v1.artist;
  }
  return XA_SUCCESS;
}
