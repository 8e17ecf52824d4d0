// The stream's encoders, and the rate converter in front of them: interleaved stereo float
// in, the bytes to send out. Used on the stream's own thread.
#pragma once

#include <QString>

#include <memory>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

class StreamEncoder {
 public:
  virtual ~StreamEncoder() = default;
  // The rate the frames must have.
  virtual int Rate() const = 0;
  // Encodes count frames at Rate() and appends what is ready (whole MP3 frames, whole Ogg
  // pages); false when the encoder fails.
  virtual bool Encode(const float* frames, int count, std::vector<unsigned char>* out) = 0;
};

// MP3 at a constant bit rate (kbit/s) with LAME; nullptr when LAME refuses the values.
std::unique_ptr<StreamEncoder> NewMp3Encoder(int rate, int kbps);
// The rate an MP3 stream of a source at sourceRate is encoded at: the source's own when
// MPEG audio has it, else the nearest of 44.1 and 48 kHz.
int Mp3EncoderRate(int sourceRate);
// Ogg Opus at 48 kHz with the title in its comments, the one place an Ogg stream carries
// it; nullptr when the encoder cannot be made.
std::unique_ptr<StreamEncoder> NewOpusEncoder(int kbps, const QString& title);

// Converts stereo frames from one rate to another (libsamplerate); a new source rate
// starts it afresh.
class StreamResampler {
 public:
  StreamResampler() = default;
  ~StreamResampler();
  StreamResampler(const StreamResampler&) = delete;
  StreamResampler& operator=(const StreamResampler&) = delete;
  // Replaces out with the frames made from these; false when the converter fails.
  bool Process(const float* frames, int count, int from, int to, std::vector<float>* out);

 private:
  SRC_STATE* state_ = nullptr;
  int from_ = 0;
  int to_ = 0;
};
