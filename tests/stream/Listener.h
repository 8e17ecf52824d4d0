// A listener of an MP3 mount: mpg123 fetches the stream over HTTP and decodes it to mono
// 16-bit samples, read as they come; and what tones the decoded audio holds, in order.
#pragma once

#include <QProcess>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Listener {
 public:
  explicit Listener(const QString& url);
  ~Listener();
  // Takes what mpg123 decoded so far; call it often (the pipe is small).
  void Pump();
  const std::vector<int16_t>& Samples() const { return samples_; }
  double Seconds() const { return double(samples_.size()) / kRate; }
  static constexpr int kRate = 44100;  // the stream's: the station plays at 44.1 kHz

 private:
  std::unique_ptr<QProcess> process_;
  std::vector<int16_t> samples_;
  QByteArray pending_;
};

// A tone held for at least minSeconds: its pitch (Hz) and length.
struct HeardTone {
  double hz;
  double seconds;
};
// The tones in the audio, in order, from the pitch of each quarter second.
std::vector<HeardTone> TonesIn(const std::vector<int16_t>& samples, int rate, double minSeconds = 1.0);
