// The stream's encoders and rate converter: a tone in comes out, decoded again by an
// outside decoder, at its pitch and about its level, whatever rate the main output runs
// at; the Ogg stream carries its title in its comments.
#include "stream/StreamEncoder.h"

#include <gtest/gtest.h>

#include <mpg123.h>
#include <opus/opus.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

std::vector<float> Tone(double hz, int rate, double seconds, float level = 0.5f) {
  const int frames = int(rate * seconds);
  std::vector<float> x(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v = level * float(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    x[size_t(2 * i)] = v;
    x[size_t(2 * i + 1)] = v;
  }
  return x;
}

// Pitch by zero crossings of the left channel, over the middle of the signal (the codecs'
// delays at both ends left out).
double Pitch(const std::vector<float>& stereo, int rate) {
  const size_t frames = stereo.size() / 2;
  const size_t from = frames / 4, to = frames * 3 / 4;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0)) ++crossings;
  return crossings / 2.0 / (double(to - from) / rate);
}

double Peak(const std::vector<float>& stereo) {
  double peak = 0;
  const size_t frames = stereo.size() / 2;
  for (size_t i = frames / 4; i < frames * 3 / 4; ++i) peak = std::max(peak, double(std::fabs(stereo[2 * i])));
  return peak;
}

// Feeds the tone in blocks of the size an output renders, through the converter when the
// rate is not the encoder's, as the stream does.
std::vector<unsigned char> EncodeInBlocks(StreamEncoder& encoder, const std::vector<float>& tone, int rate) {
  std::vector<unsigned char> out;
  StreamResampler resampler;
  std::vector<float> converted;
  const int frames = int(tone.size() / 2);
  for (int at = 0; at < frames; at += 441) {
    const int n = std::min(441, frames - at);
    const float* block = tone.data() + size_t(at) * 2;
    if (rate != encoder.Rate()) {
      EXPECT_TRUE(resampler.Process(block, n, rate, encoder.Rate(), &converted));
      block = converted.data();
      EXPECT_TRUE(encoder.Encode(block, int(converted.size() / 2), &out));
    } else {
      EXPECT_TRUE(encoder.Encode(block, n, &out));
    }
  }
  return out;
}

std::vector<float> DecodeMp3(const std::vector<unsigned char>& mp3, long* rate) {
  mpg123_init();
  int error = 0;
  mpg123_handle* h = mpg123_new(nullptr, &error);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
  mpg123_open_feed(h);
  std::vector<float> pcm;
  unsigned char buffer[65536];
  size_t done = 0;
  int rc = mpg123_decode(h, mp3.data(), mp3.size(), buffer, sizeof buffer, &done);
  int channels = 0, encoding = 0;
  for (;;) {
    if (rc == MPG123_NEW_FORMAT) mpg123_getformat(h, rate, &channels, &encoding);
    const auto* f = reinterpret_cast<const float*>(buffer);
    pcm.insert(pcm.end(), f, f + done / sizeof(float));
    if (rc == MPG123_ERR || rc == MPG123_NEED_MORE) break;
    rc = mpg123_decode(h, nullptr, 0, buffer, sizeof buffer, &done);
  }
  mpg123_delete(h);
  if (channels == 1) {  // not expected: the stream is stereo
    std::vector<float> stereo;
    for (float s : pcm) stereo.insert(stereo.end(), {s, s});
    return stereo;
  }
  return pcm;
}

// The packets of an Ogg stream's first logical stream, in order.
std::vector<std::vector<unsigned char>> OggPackets(const std::vector<unsigned char>& ogg) {
  std::vector<std::vector<unsigned char>> packets;
  std::vector<unsigned char> current;
  size_t at = 0;
  while (at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0) {
    const int segments = ogg[at + 26];
    size_t body = at + 27 + size_t(segments);
    for (int s = 0; s < segments; ++s) {
      const int lace = ogg[at + 27 + size_t(s)];
      current.insert(current.end(), ogg.begin() + long(body), ogg.begin() + long(body + size_t(lace)));
      body += size_t(lace);
      if (lace < 255) packets.push_back(std::move(current)), current.clear();
    }
    at = body;
  }
  EXPECT_EQ(at, ogg.size()) << "the pages do not add up";
  return packets;
}

TEST(StreamEncoder, Mp3AtAnyOutputRateDecodesAtThePitch) {
  struct Case {
    int outputRate;
    double hz;
    int kbps;
    long encodedRate;  // what listeners get
  };
  const Case cases[] = {
      {44100, 440, 128, 44100}, {48000, 1000, 64, 48000}, {32000, 330, 320, 32000},
      {96000, 440, 128, 48000},  // the device's rate is beyond MP3: converted
      {22050, 660, 128, 44100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputRate);
    ASSERT_EQ(Mp3EncoderRate(c.outputRate), c.encodedRate);
    auto encoder = NewMp3Encoder(Mp3EncoderRate(c.outputRate), c.kbps);
    ASSERT_NE(encoder, nullptr);
    const std::vector<unsigned char> mp3 = EncodeInBlocks(*encoder, Tone(c.hz, c.outputRate, 2.0), c.outputRate);
    // Constant bit rate: about kbps * 125 bytes a second (the encoder holds back its delay).
    EXPECT_NEAR(double(mp3.size()), c.kbps * 125.0 * 2.0, c.kbps * 125.0 * 0.15);
    long rate = 0;
    const std::vector<float> pcm = DecodeMp3(mp3, &rate);
    EXPECT_EQ(rate, c.encodedRate);
    ASSERT_GT(pcm.size(), size_t(rate));
    EXPECT_NEAR(Pitch(pcm, int(rate)), c.hz, c.hz * 0.01);
    EXPECT_NEAR(Peak(pcm), 0.5, 0.06);
  }
}

TEST(StreamEncoder, OpusIsOggAt48kHzWithTheTitleAndDecodesAtThePitch) {
  for (const int outputRate : {44100, 48000}) {
    SCOPED_TRACE(outputRate);
    auto encoder = NewOpusEncoder(96, QStringLiteral("Ünïcode Artist - Song"));
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->Rate(), 48000);
    const std::vector<unsigned char> ogg = EncodeInBlocks(*encoder, Tone(440, outputRate, 2.0), outputRate);
    const auto packets = OggPackets(ogg);
    ASSERT_GT(packets.size(), 10u);
    ASSERT_GE(packets[0].size(), 19u);
    EXPECT_EQ(std::memcmp(packets[0].data(), "OpusHead", 8), 0);
    EXPECT_EQ(packets[0][9], 2);  // stereo
    const std::string tags(packets[1].begin(), packets[1].end());
    EXPECT_EQ(tags.rfind("OpusTags", 0), 0u);
    EXPECT_NE(tags.find("TITLE=\xC3\x9Cn\xC3\xAF" "code Artist - Song"), std::string::npos);

    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(48000, 2, &error);
    ASSERT_EQ(error, OPUS_OK);
    std::vector<float> pcm;
    std::vector<float> frame(5760 * 2);
    for (size_t i = 2; i < packets.size(); ++i) {
      const int n = opus_decode_float(decoder, packets[i].data(), opus_int32(packets[i].size()), frame.data(), 5760, 0);
      ASSERT_GT(n, 0);
      pcm.insert(pcm.end(), frame.begin(), frame.begin() + n * 2);
    }
    opus_decoder_destroy(decoder);
    EXPECT_NEAR(Pitch(pcm, 48000), 440, 4.4);
    EXPECT_NEAR(Peak(pcm), 0.5, 0.08);
  }
}

TEST(StreamEncoder, TheConverterKeepsTheLengthAcrossBlocksAndStartsAfreshOnANewRate) {
  StreamResampler resampler;
  std::vector<float> out;
  size_t made = 0;
  const std::vector<float> tone = Tone(440, 44100, 1.0);
  for (int at = 0; at < 44100; at += 441) {
    ASSERT_TRUE(resampler.Process(tone.data() + size_t(at) * 2, 441, 44100, 48000, &out));
    made += out.size() / 2;
  }
  // One second in is one second out, less the converter's short delay.
  EXPECT_NEAR(double(made), 48000.0, 100.0);
  ASSERT_TRUE(resampler.Process(tone.data(), 480, 48000, 48000 * 2, &out));
  EXPECT_NEAR(double(out.size() / 2), 960.0, 100.0);
}

}  // namespace
