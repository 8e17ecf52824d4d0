// sound_steps CLIP: plays CLIP on the default sound device through the engine, with a
// pause, a resume, a seek and pitch changes into and out of the resampler at set times,
// then prints what the engine says of its output. Exits 1 when the clip does not play.
#include "audio/devices.h"
#include "audio/xaudio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// Collects the player's state notifications.
class Receiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Type(XA_EVENT_BASE + XA_MSG_NOTIFY_PLAYER_STATE))
      state = static_cast<XaNotifyEvent*>(e)->message.a;
    return QObject::event(e);
  }
  int state = -1;
};

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it comes, also into a file
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_steps CLIP\n");
    return 2;
  }
  Receiver receiver;
  XA_Player* player = nullptr;
  if (player_new(&player, &receiver) != XA_SUCCESS) return 1;
  const auto send = [player](int code, int a = 0, int b = 0) { control_message_send(player, XaMessage(code, a, b)); };
  const auto pitch = [player](int value) {
    control_message_send(player, XaTextMessage(XA_MSG_SET_OUTPUT_PROPERTY, "OUTPUT.DIRECTSOUND.PITCH", value));
  };
  control_message_send(player, XaTextMessage(XA_MSG_COMMAND_INPUT_OPEN, QString::fromLocal8Bit(argv[1])));
  send(XA_MSG_SET_POSITION_RANGE, 1000);
  Wait(700);  // the clip is open and its ring filled
  const struct {
    const char* what;
    int waitMs;
  } steps[] = {{"play", 1500}, {"pause", 600}, {"resume", 1000}, {"seek", 1000},
               {"pitch 1050", 1000}, {"pitch 1000", 1000}, {"stop", 300}};
  bool played = false;
  for (const auto& step : steps) {
    const QByteArray what(step.what);
    if (what == "play" || what == "resume") send(XA_MSG_COMMAND_PLAY);
    else if (what == "pause") send(XA_MSG_COMMAND_PAUSE);
    else if (what == "seek") send(XA_MSG_COMMAND_SEEK, 300, 1000);
    else if (what == "pitch 1050") pitch(1050);
    else if (what == "pitch 1000") pitch(1000);
    else if (what == "stop") send(XA_MSG_COMMAND_STOP);
    Wait(step.waitMs);
    played = played || receiver.state == XA_STATE_PLAYING;
    std::printf("sound_steps: %s\n", step.what);
  }
  const XaEngineStatus status = xaudio_engine_status();
  for (const XaOutputStatus& o : status.outputs)
    std::printf("sound_steps: %s output on %s, %d Hz, latency %.0f ms, thread %s; under-runs %llu of the device, "
                "%llu of the decoder\n",
                qPrintable(o.role), qPrintable(o.device), o.rate, o.latencyMs, qPrintable(o.scheduling),
                static_cast<unsigned long long>(o.deviceUnderruns), static_cast<unsigned long long>(o.decoderLate));
  std::printf("sound_steps: decoder thread %s\n", qPrintable(status.decoderScheduling));
  player_delete(player);
  return played ? 0 : 1;
}
