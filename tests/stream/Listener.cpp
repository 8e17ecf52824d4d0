/*
 * Runs mpg123 on a stream URL and collects its decoded mono 16-bit samples at kRate from standard
 * output. Pump moves whole samples into samples_ and keeps any odd trailing byte in pending_.
 * TonesIn cuts samples into quarter-second windows and takes each window's pitch from zero
 * crossings. It then merges neighbouring windows of similar pitch into tones.
 */
#include "Listener.h"

#include <cmath>
#include <cstring>

Listener::Listener(const QString& url) : process_(std::make_unique<QProcess>()) {
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  // Discarding standard error keeps its messages out of the samples and stops an unread pipe from
  // filling.
  process_->setStandardErrorFile(QProcess::nullDevice());
  process_->start(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("--mono"),
                                             QStringLiteral("-r"), QString::number(kRate), url});
  process_->waitForStarted(10000);
}

Listener::~Listener() {
  process_->kill();
  process_->waitForFinished(10000);
}

void Listener::Pump() {
  pending_ += process_->readAllStandardOutput();
  // For example, 1001 bytes give 500 samples, and 1 byte waits for the next call.
  const qsizetype whole = pending_.size() / 2 * 2;
  if (whole == 0) return;
  const size_t at = samples_.size();
  samples_.resize(at + size_t(whole / 2));
  std::memcpy(samples_.data() + at, pending_.constData(), size_t(whole));
  pending_.remove(0, whole);
}

std::vector<HeardTone> TonesIn(const std::vector<int16_t>& samples, int rate, double minSeconds) {
  const size_t window = size_t(rate / 4);
  std::vector<HeardTone> tones;
  double runHz = 0;
  int runWindows = 0;
  const auto endRun = [&] {
    // A run shorter than minSeconds is dropped. For example, 3 windows last 0.75 s, which is under
    // the default 1.0.
    if (runWindows * 0.25 >= minSeconds) tones.push_back({runHz, runWindows * 0.25});
    runWindows = 0;
  };
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    int crossings = 0;
    double energy = 0;
    for (size_t i = at + 1; i < at + window; ++i) {
      if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
      energy += double(samples[i]) * samples[i];
    }
    const double rms = std::sqrt(energy / double(window)) / 32768.0;
    // For example, 220 crossings in a window give 440 Hz. A window below 0.02 RMS counts as
    // silence and ends a run.
    const double hz = rms > 0.02 ? crossings / 2.0 / 0.25 : 0.0;
    // A window in a crossfade holds two tones: its count is between theirs and ends a run.
    if (hz > 0 && runWindows > 0 && std::fabs(hz - runHz) <= runHz * 0.03) {
      runHz = (runHz * runWindows + hz) / (runWindows + 1);
      ++runWindows;
    } else {
      endRun();
      if (hz > 0) {
        runHz = hz;
        runWindows = 1;
      }
    }
  }
  endRun();
  return tones;
}
