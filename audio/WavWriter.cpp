#include "audio/WavWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Adding and taking away 1.5 * 2^23 leaves no bits below the units (|x| < 2^22): rounds
// to nearest exactly as lrint does, without a library call per sample.
constexpr float kRoundingBias = 12582912.0f;

// Four floats and four ints, as the compiler's vector extension (SSE on x86, NEON on ARM).
typedef float Floats __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));

// Full scale clipped, scaled to 16 bits and rounded to nearest.
void ToPcm16(const float* in, int16_t* out, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Floats v;
    std::memcpy(&v, in + i, sizeof v);
    v = v < -1.0f ? -1.0f : v;
    v = v > 1.0f ? 1.0f : v;
    v = (v * 32767.0f + kRoundingBias) - kRoundingBias;
    const Ints k = __builtin_convertvector(v, Ints);  // whole numbers already: exact
    for (int j = 0; j < 4; ++j) out[i + j] = int16_t(k[j]);
  }
  for (; i < n; ++i) out[i] = int16_t((std::clamp(in[i], -1.0f, 1.0f) * 32767.0f + kRoundingBias) - kRoundingBias);
}

void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void Header(unsigned char* h, int rate, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 2);
  Put32(h + 24, uint32_t(rate));
  Put32(h + 28, uint32_t(rate) * 4);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

}  // namespace

bool WavWriter::Open(const QString& path, int rate) {
  Finish();
  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) {
    file_ = std::make_unique<QFile>(path);  // a device: no temporary file beside it
  } else {
    auto save = std::make_unique<QSaveFile>(path);
    save->setDirectWriteFallback(false);
    file_ = std::move(save);
  }
  if (!file_->open(QIODevice::WriteOnly)) {
    file_.reset();
    return false;
  }
  dataBytes_ = 0;
  rate_ = rate;
  unsigned char h[44];
  Header(h, rate, 0);
  if (file_->write(reinterpret_cast<const char*>(h), sizeof h) != qint64(sizeof h)) {
    Abandon();
    return false;
  }
  return true;
}

bool WavWriter::Write(const float* frames, int count) {
  if (!file_) return false;
  int16_t buffer[8192];
  for (int done = 0; done < count * 2;) {
    const int n = std::min(count * 2 - done, int(std::size(buffer)));
    ToPcm16(frames + done, buffer, n);
    const qint64 bytes = qint64(n) * qint64(sizeof(int16_t));
    if (file_->write(reinterpret_cast<const char*>(buffer), bytes) != bytes) return false;
    dataBytes_ += uint32_t(n) * 2;
    done += n;
  }
  return true;
}

bool WavWriter::WriteInt16(const int16_t* frames, int count) {
  if (!file_) return false;
  const qint64 bytes = qint64(count) * 2 * qint64(sizeof(int16_t));
  if (file_->write(reinterpret_cast<const char*>(frames), bytes) != bytes) return false;
  dataBytes_ += uint32_t(bytes);
  return true;
}

void WavWriter::Finish() {
  if (!file_) return;
  unsigned char h[44];
  Header(h, rate_, dataBytes_);
  auto* save = dynamic_cast<QSaveFile*>(file_.get());
  if (!save) {  // a device keeps no header to complete
    file_.reset();
    return;
  }
  if (!save->seek(0) || save->write(reinterpret_cast<const char*>(h), sizeof h) != qint64(sizeof h)) {
    Abandon();
    return;
  }
  save->commit();
  file_.reset();
}

void WavWriter::Abandon() {
  if (auto* save = dynamic_cast<QSaveFile*>(file_.get())) save->cancelWriting();
  file_.reset();  // a cancelled QSaveFile removes its temporary file
}
