/*
 * Drives a real engine player from a test and measures what it renders. TestPlayer creates the
 * player with its NotificationLog, which turns the events it receives into XA_Message values and
 * keeps them in arrival order. WaitFor and WaitUntil run the Qt event loop so those events get
 * delivered. RenderToWav opens a WAV output and the clip, plays to end of file, and ReadWav turns
 * the 16-bit stereo data into float channels for the measuring functions, which each work over a
 * sample range.
 */
#include "AudioHarness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>

#include <cmath>

QString Fixture(const char* name) { return qEnvironmentVariable("KORVO_FIXTURES") + "/" + name; }

// Events that control_win32_params_to_message converts (returns 0) are recorded and consumed; any
// other event goes to QObject's own handling.
bool NotificationLog::event(QEvent* e) {
  XA_Message m;
  if (control_win32_params_to_message(player, &m, e) == 0) {
    messages.push_back(m);
    if (onMessage) onMessage(m);
    return true;
  }
  return QObject::event(e);
}

int NotificationLog::Count(int code) const {
  int n = 0;
  for (const auto& m : messages) n += m.code == code;
  return n;
}

const XA_Message* NotificationLog::Last(int code) const {
  for (auto it = messages.rbegin(); it != messages.rend(); ++it)
    if (it->code == code) return &*it;
  return nullptr;
}

// A negative from counts as 0, and a negative a matches any first parameter.
int NotificationLog::Find(int code, int from, int a) const {
  for (size_t i = size_t(std::max(from, 0)); i < messages.size(); ++i)
    if (messages[i].code == code && (a < 0 || messages[i].a == a)) return int(i);
  return -1;
}

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
  // Sleeps in the event loop rather than spinning: the machines running this are small.
  QEventLoop loop;
  QElapsedTimer t;
  t.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Quits once the condition holds or the limit has passed, polled every 2 ms so the loop sleeps
    // between checks.
    if (done() || t.elapsed() >= limitMs) loop.quit();
  });
  poll.start(2);
  // A condition already met returns at once without entering the loop; done() is asked again
  // afterwards, so a timeout yields false.
  if (!done()) loop.exec();
  return done();
}

TestPlayer::TestPlayer() {
  player_new(&player, &log);
  // The log needs the player handle to convert events, so it is set only after player_new has
  // filled it.
  log.player = player;
}

TestPlayer::~TestPlayer() { player_delete(player); }

void TestPlayer::Send(int code, int a, int b, int c) {
  control_message_send(player, XaMessage(code, a, b, c));
}

void TestPlayer::SendText(int code, const QString& text, int a) {
  control_message_send(player, XaTextMessage(code, text, a));
}

void TestPlayer::SendEq(const std::array<int8_t, 64>& eq) {
  control_message_send(player, XaEqualizerMessage(eq));
}

int TestPlayer::State() const {
  const XA_Message* m = log.Last(XA_MSG_NOTIFY_PLAYER_STATE);
  return m ? m->a : -1;
}

bool TestPlayer::WaitFor(int code, int a, int limitMs) {
  // Only messages arriving after this call count, so an earlier matching state such as a previous
  // end of file cannot satisfy the wait.
  const size_t start = log.messages.size();
  return WaitUntil([&] { return log.Find(code, int(start), a) >= 0; }, limitMs);
}

bool ReadWav(const QString& path, WavData* wav) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = f.readAll();
  // Assumes the plain 44-byte header: rate at offset 24, data size at 40, samples from 44, read
  // little-endian.
  if (all.size() < 44 || !all.startsWith("RIFF")) return false;
  const auto* h = reinterpret_cast<const unsigned char*>(all.constData());
  auto u32 = [&](int at) { return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 3]) << 24; };
  wav->rate = int(u32(24));
  // Clamped to the bytes actually present, so a truncated file gives fewer samples rather than
  // reading past the end.
  const uint32_t bytes = std::min<uint32_t>(u32(40), uint32_t(all.size() - 44));
  const auto* s = reinterpret_cast<const int16_t*>(all.constData() + 44);
  wav->left.clear();
  wav->right.clear();
  // Samples are interleaved left, right; with 10 data bytes there are 5 samples, giving frames at
  // i = 0 and 2, and the odd last sample is dropped.
  for (uint32_t i = 0; i + 1 < bytes / 2; i += 2) {
    wav->left.push_back(s[i] / 32768.0f);
    wav->right.push_back(s[i + 1] / 32768.0f);
  }
  return true;
}

bool RenderToWav(const QString& mp3, const QString& wavPath, const std::function<void(TestPlayer&)>& setup,
                 WavData* wav) {
  TestPlayer p;
  p.SendText(XA_MSG_COMMAND_OUTPUT_OPEN, "wav:" + wavPath);
  p.SendText(XA_MSG_COMMAND_INPUT_OPEN, mp3);
  if (setup) setup(p);
  p.Send(XA_MSG_COMMAND_PLAY);
  if (!p.WaitFor(XA_MSG_NOTIFY_PLAYER_STATE, XA_STATE_EOF)) return false;
  return ReadWav(wavPath, wav);
}

double FrequencyByZeroCrossings(const std::vector<float>& x, int rate) {
  // Rising crossings between the first and the last, interpolated to a fraction of a sample.
  double first = -1, last = -1;
  int count = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      // Linear interpolation: x[i-1] = -0.2 and x[i] = 0.6 put the crossing at i - 1 + 0.25.
      const double at = double(i - 1) + x[i - 1] / double(x[i - 1] - x[i]);
      if (first < 0) first = at;
      last = at;
      ++count;
    }
  }
  if (count < 2) return 0;
  // count - 1 periods span last - first samples: 11 crossings over 1000 samples at 48000 Hz give
  // 480 Hz.
  return (count - 1) * rate / (last - first);
}

double RmsDb(const std::vector<float>& x, size_t from, size_t to) {
  double sum = 0;
  to = std::min(to, x.size());
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  // The max avoids dividing by zero on an empty range, and the 1e-12 floor gives -240 dB instead
  // of the log of zero.
  const double rms = std::sqrt(sum / std::max<size_t>(1, to - from));
  return 20.0 * std::log10(std::max(rms, 1e-12));
}

double ToneDb(const std::vector<float>& x, int rate, double hz, size_t from, size_t to) {
  to = std::min(to, x.size());
  const double w = 2 * M_PI * hz / rate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < to; ++i) {
    const double s0 = x[i] + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  // Scaling by 2/N turns the Goertzel magnitude into a sine amplitude, so a full-scale sine reads
  // 0 dB and amplitude 0.5 reads about -6 dB.
  const double amplitude = 2 * std::sqrt(std::max(power, 0.0)) / double(std::max<size_t>(1, to - from));
  return 20 * std::log10(std::max(amplitude, 1e-12));
}

double ThdNoiseDb(const std::vector<float>& x, double cyclesPerSample, size_t from, size_t to) {
  to = std::min(to, x.size());
  // Least squares for a sin + b cos + c.
  double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0, s1 = 0, c1 = 0, x1 = 0;
  const double w = 2 * M_PI * cyclesPerSample;
  for (size_t i = from; i < to; ++i) {
    const double s = std::sin(w * double(i)), c = std::cos(w * double(i));
    ss += s * s, cc += c * c, sc += s * c, xs += x[i] * s, xc += x[i] * c;
    s1 += s, c1 += c, x1 += x[i];
  }
  const double n = double(to - from);
  // Solve the 3x3 normal equations (Cramer's rule).
  const double m[3][3] = {{ss, sc, s1}, {sc, cc, c1}, {s1, c1, n}};
  const double r[3] = {xs, xc, x1};
  const auto det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double d = det(m);
  double coef[3];
  for (int k = 0; k < 3; ++k) {
    double t[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t[i][j] = j == k ? r[i] : m[i][j];
    // Cramer's rule: column k of the normal matrix is replaced by the right-hand side r.
    coef[k] = det(t) / d;
  }
  double residual = 0;
  for (size_t i = from; i < to; ++i) {
    const double e = x[i] - (coef[0] * std::sin(w * double(i)) + coef[1] * std::cos(w * double(i)) + coef[2]);
    residual += e * e;
  }
  const double amplitude = std::hypot(coef[0], coef[1]);
  // Mean squared residual over the fitted sine's power (amplitude squared over 2), hence 10 log10
  // for a power ratio.
  return 10 * std::log10(std::max(residual / n, 1e-30) / (amplitude * amplitude / 2));
}
