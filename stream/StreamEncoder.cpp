/*
 * Builds the stream's audio encoders over LAME and libopusenc behind the StreamEncoder interface,
 * and resamples through libsamplerate. Each encoder object owns its library handle and frees it
 * when destroyed. Encode takes interleaved stereo floats and appends the encoded bytes to the
 * caller's vector. Opus runs at 48000 Hz only.
 */
#include "stream/StreamEncoder.h"

#include <lame/lame.h>
#include <opus/opusenc.h>
#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace {

class Mp3StreamEncoder final : public StreamEncoder {
 public:
  explicit Mp3StreamEncoder(lame_global_flags* lame, int rate) : lame_(lame), rate_(rate) {}
  ~Mp3StreamEncoder() override { lame_close(lame_); }
  int Rate() const override { return rate_; }
  bool Encode(const float* frames, int count, std::vector<unsigned char>* out) override {
    // LAME's own bound for the output of count frames.
    const size_t room = size_t(count) * 5 / 4 + 7200;
    const size_t at = out->size();
    out->resize(at + room);
    const int n = lame_encode_buffer_interleaved_ieee_float(lame_, frames, count, out->data() + at, int(room));
    // Trimmed to the bytes written; on a LAME error n is negative, and out goes back to its old
    // size.
    out->resize(at + size_t(std::max(n, 0)));
    return n >= 0;
  }

 private:
  lame_global_flags* lame_;
  int rate_;
};

class OggOpusStreamEncoder final : public StreamEncoder {
 public:
  explicit OggOpusStreamEncoder(OggOpusEnc* enc) : enc_(enc) {}
  ~OggOpusStreamEncoder() override { ope_encoder_destroy(enc_); }
  int Rate() const override { return 48000; }
  bool Encode(const float* frames, int count, std::vector<unsigned char>* out) override {
    if (ope_encoder_write_float(enc_, frames, count) != OPE_OK) return false;
    unsigned char* page = nullptr;
    opus_int32 length = 0;
    while (ope_encoder_get_page(enc_, &page, &length, 0)) out->insert(out->end(), page, page + length);
    return true;
  }

 private:
  OggOpusEnc* enc_;
};

}  // namespace

int Mp3EncoderRate(int sourceRate) {
  for (const int rate : {32000, 44100, 48000})
    if (sourceRate == rate) return rate;
  // Any other rate goes to the nearer of 44100 and 48000, with a tie going to 48000: 22050 gives
  // 44100, and 46050 gives 48000.
  return std::abs(sourceRate - 44100) < std::abs(sourceRate - 48000) ? 44100 : 48000;
}

std::unique_ptr<StreamEncoder> NewMp3Encoder(int rate, int kbps) {
  lame_global_flags* lame = lame_init();
  if (!lame) return nullptr;
  lame_set_num_channels(lame, 2);
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, kbps);
  lame_set_bWriteVbrTag(lame, 0);  // a stream has no end to put a summary at
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return nullptr;
  }
  return std::make_unique<Mp3StreamEncoder>(lame, rate);
}

std::unique_ptr<StreamEncoder> NewOpusEncoder(int kbps, const QString& title) {
  OggOpusComments* comments = ope_comments_create();
  if (!comments) return nullptr;
  if (!title.isEmpty()) ope_comments_add(comments, "TITLE", title.toUtf8().constData());
  int error = OPE_OK;
  OggOpusEnc* enc = ope_encoder_create_pull(comments, 48000, 2, 0, &error);
  ope_comments_destroy(comments);
  if (!enc || error != OPE_OK) {
    if (enc) ope_encoder_destroy(enc);
    return nullptr;
  }
  ope_encoder_ctl(enc, OPUS_SET_BITRATE(kbps * 1000));
  // Encoded without the default two seconds of look-ahead, in pages of about 0.2 s:
  // listeners hear the station soon, and a page dropped on a stalled link is short.
  ope_encoder_ctl(enc, OPE_SET_DECISION_DELAY(4800));
  // At 48000 Hz, 4800 samples are 0.1 s of decision delay and 9600 samples are 0.2 s per page.
  ope_encoder_ctl(enc, OPE_SET_MUXING_DELAY(9600));
  return std::make_unique<OggOpusStreamEncoder>(enc);
}

StreamResampler::~StreamResampler() {
  if (state_) src_delete(state_);
}

bool StreamResampler::Process(const float* frames, int count, int from, int to, std::vector<float>* out) {
  // A new converter is made whenever either rate changes; if creation fails, state_ stays null and
  // the next call tries again.
  if (!state_ || from != from_ || to != to_) {
    if (state_) src_delete(state_);
    int error = 0;
    state_ = src_new(SRC_SINC_FASTEST, 2, &error);
    if (!state_) return false;
    from_ = from;
    to_ = to;
  }
  const double ratio = double(to) / from;
  // Room in stereo pairs: 1024 frames from 44100 to 48000 give ceil(1114.6) + 16 = 1131 frames,
  // which is 2262 floats.
  out->resize(size_t(std::ceil(count * ratio) + 16) * 2);
  SRC_DATA d{};
  d.data_in = frames;
  d.input_frames = count;
  d.data_out = out->data();
  d.output_frames = long(out->size() / 2);
  d.src_ratio = ratio;
  if (src_process(state_, &d) != 0) return false;
  out->resize(size_t(d.output_frames_gen) * 2);
  // Also false when the converter left input unread, so the caller learns that some frames were
  // not taken.
  return d.input_frames_used == count;
}
