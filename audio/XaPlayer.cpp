/*
 * Runs one player's decode thread. Send queues commands under a mutex. Run swaps the whole queue
 * out and carries each command out through Handle, then tops up the voice's ring from the decoder,
 * renders to the file in WAV mode and reports progress. Seeks, stops and new inputs go through
 * Rewind or PublishFlush, which publish a new flush generation; until the voice acknowledges it,
 * HeardFrames reports the flush base in place of the played count. Handle answers each command
 * with an ACK or NACK notification through the relay.
 */
#include "audio/XaPlayer.h"

#include "audio/Denormals.h"
#include "audio/OutputRouter.h"
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
// Frames decoded per FillRing pass; the ring is topped up only when at least this much room is
// free below the limit.
constexpr int kChunkFrames = 1152;
constexpr int kDirectFrames = 16384;  // a WAV copy's 16-bit block: 64 KiB a write
constexpr double kRingSeconds = 0.4;  // short, so equaliser moves are heard promptly
// Least gap between position notifications while playing; a forced Report ignores it.
constexpr auto kReportEvery = std::chrono::milliseconds(40);
}  // namespace

// buffer_ holds kMaxBlock * 8 stereo float frames and serves both the decoded chunks and the WAV
// mix; direct_ holds kDirectFrames stereo 16-bit frames for the direct copy.
XA_Player::XA_Player(QObject* receiver)
    : voicePtr_(std::make_unique<Voice>()),
      voice_(*voicePtr_),
      relay_(receiver),
      buffer_(size_t(Voice::kMaxBlock) * 8 * 2),
      direct_(size_t(kDirectFrames) * 2) {}

// Quit is raised under the lock and the thread joined before the voice goes back to the router, so
// the decode thread has ended before its voice is removed; the WAV header is completed last.
XA_Player::~XA_Player() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (registered_) OutputRouter::Instance().RemoveVoice(std::move(voicePtr_));
  wav_.Finish();
}

// The voice is registered before the thread exists; if registration fails no thread is started,
// and player_new deletes the player.
bool XA_Player::Start() {
  if (!OutputRouter::Instance().AddVoice(&voice_)) return false;
  registered_ = true;
  thread_ = std::thread([this] { Run(); });
  Post(XA_MSG_NOTIFY_READY);
  return true;
}

// Called on the GUI thread and touches only the queue under the lock; the notify comes after
// unlocking, so the woken thread can take the lock at once.
void XA_Player::Send(const XA_Message& message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(message);
  }
  wake_.notify_one();
}

void XA_Player::Run() {
  FlushDenormalsOnThisThread();  // the equaliser and, for "wav:", the mix run here
  // On a sound device the ring must be kept filled whatever else the machine does; the
  // null output (tests, no card) needs no such claim on the cores.
  if (OutputRouter::Instance().RealDevices()) {
    grant_ = MakeThreadRealtime(CurrentThreadId(), kDecoderPriority);
    OutputRouter::Instance().SetDecoderScheduling(grant_);
  }
  // Records whether the last pass did work (a decoded chunk or a WAV block); while it did, the
  // loop runs again without waiting, so a conversion runs flat out.
  bool busy = false;
  while (true) {
    std::deque<XA_Message> commands;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The ring holds 0.4 s: waking every 20 ms while playing keeps it full and the
      // positions flowing; a paused or idle player only waits for commands.
      const auto idle = std::chrono::milliseconds(state_ == XA_STATE_PLAYING ? 20 : 100);
      if (!busy && queue_.empty() && !quit_) wake_.wait_for(lock, idle);
      if (quit_) break;
      // Taking every queued command at once lets Handle run without the lock, so Send is not held
      // up by decoding or file work.
      commands.swap(queue_);
    }
    for (const XA_Message& m : commands) Handle(m);
    busy = FillRing();
    // The ring is filled first; RenderWav then mixes from it into the file, or writes the
    // decoder's 16-bit output directly.
    if (wavMode_ && state_ == XA_STATE_PLAYING) busy = RenderWav() || busy;
    Report(false);
  }
}

// Each message is answered after any notifications the command posted itself: ACK with its code on
// success, or NACK with its code and the error.
void XA_Player::Handle(const XA_Message& m) {
  int error = XA_SUCCESS;
  switch (m.code) {
    case XA_MSG_COMMAND_PLAY: error = Play(); break;
    case XA_MSG_COMMAND_PAUSE: error = Pause(); break;
    case XA_MSG_COMMAND_STOP: error = Stop(); break;
    case XA_MSG_COMMAND_SEEK: error = Seek(m.a, m.b); break;
    case XA_MSG_COMMAND_INPUT_OPEN: error = OpenInput(m.text); break;
    case XA_MSG_COMMAND_INPUT_CLOSE: CloseInput(); break;
    case XA_MSG_COMMAND_INPUT_MODULES_LIST:
      Post(XA_MSG_NOTIFY_INPUT_MODULE_INFO, 0, 0, 0, 0, QStringLiteral("MPEG audio file input (libmpg123)"));
      break;
    case XA_MSG_COMMAND_OUTPUT_MODULES_LIST:
      Post(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, 0, 0, 0, 0, QStringLiteral("PortAudio sound output"));
      Post(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, 0, 0, 0, 0, QStringLiteral("Null output (real-time, silent)"));
      Post(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO, 0, 0, 0, 0, QStringLiteral("WAV file writer (wav:)"));
      break;
    case XA_MSG_COMMAND_OUTPUT_OPEN: error = SetOutput(m.text); break;
    case XA_MSG_COMMAND_OUTPUT_CLOSE: error = CloseOutput(); break;
    case XA_MSG_COMMAND_OUTPUT_RESET:
      // Drops what is buffered; playing resumes from what was last heard.
      if (decoder_.IsOpen()) error = Rewind(HeardFrames());
      break;
    case XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER:
    case XA_MSG_COMMAND_SET_PLAYER_MODE:
    case XA_MSG_SET_OUTPUT_FEEDBACK: break;  // one built-in output set; nothing to change
    case XA_MSG_SET_OUTPUT_PROPERTY: error = SetProperty(m.text, m.a); break;
    case XA_MSG_SET_POSITION_RANGE:
      if (m.a <= 0) error = XA_ERROR_INVALID_PARAMETERS;
      else range_ = m.a;
      break;
    case XA_MSG_SET_OUTPUT_NAME: error = SetOutput(m.text); break;
    case XA_MSG_SET_OUTPUT_VOLUME: error = SetLevels(m.a, m.b, m.c); break;
    case XA_MSG_GET_OUTPUT_VOLUME: Post(XA_MSG_NOTIFY_OUTPUT_VOLUME, masterLevel_, deckLevel_, balance_); break;
    // The new equaliser settings are echoed as a notification before the ACK.
    case XA_MSG_SET_CODEC_EQUALIZER: {
      decoder_.SetEqualizer(m.eq);
      XA_Message echo;
      echo.code = XA_MSG_NOTIFY_CODEC_EQUALIZER;
      echo.eq = m.eq;
      relay_.Post(this, echo);
      break;
    }
    default: error = XA_ERROR_NOT_SUPPORTED; break;
  }
  if (error == XA_SUCCESS) Post(XA_MSG_NOTIFY_ACK, m.code);
  else Post(XA_MSG_NOTIFY_NACK, m.code, error);
}

void XA_Player::KeepRealtime(bool on) {
  // Only what this thread asked for itself; a thread the system made real-time stays so.
  if (grant_.how != RealtimeGrant::Fifo && grant_.how != RealtimeGrant::Rtkit) return;
  if (!on) {
    MakeCurrentThreadNormal();
    return;
  }
  const RealtimeGrant got = MakeThreadRealtime(CurrentThreadId(), kDecoderPriority);
  if (got.how != RealtimeGrant::Host) grant_ = got;  // Host: it still was
}

// Order matters: the voice stops playing and the WAV file is completed before the decoder replaces
// its input, and the flush is published only after the open, so the ring restarts at frame 0 of
// the new clip.
int XA_Player::OpenInput(const QString& path) {
  if (path.isEmpty()) return XA_ERROR_INVALID_PARAMETERS;
  const bool hadInput = decoder_.IsOpen();
  const int previousState = state_;
  voice_.playing.store(false);
  wav_.Finish();
  // Opening walks every frame of the file: long work that must not hold a core at real-time
  // priority (nor outlast rtkit's limit on real-time CPU time without a pause).
  KeepRealtime(false);
  wavDirect_ = false;
  directFrames_ = 0;
  const int error = decoder_.Open(path);  // closes the previous input in any case
  // Real-time again only when not converting to WAV, which decodes flat out.
  KeepRealtime(!wavMode_);
  PublishFlush(0);
  decodeEnded_ = false;
  voice_.inputEnded.store(false);
  state_ = XA_STATE_STOPPED;
  // On failure the old input is gone as well: its closing is announced (input state 1), and a
  // player that was not stopped reports stopped.
  if (error != XA_SUCCESS) {
    if (hadInput) Post(XA_MSG_NOTIFY_INPUT_STATE, 1);
    if (previousState != XA_STATE_STOPPED) PostState(XA_STATE_STOPPED);
    return error;
  }
  voice_.sourceRate.store(decoder_.Rate());
  const Mp3StreamInfo& info = decoder_.Info();
  Post(XA_MSG_NOTIFY_INPUT_STATE, 0);
  Post(XA_MSG_NOTIFY_INPUT_NAME, 0, 0, 0, 0, path);
  // Whole seconds, truncated: 10,584,000 frames at 44100 Hz give 240.
  Post(XA_MSG_NOTIFY_INPUT_DURATION, int(decoder_.LengthFrames() / decoder_.Rate()));
  Post(XA_MSG_NOTIFY_INPUT_STREAM_INFO, info.version, info.layer, info.kbps, info.rate);
  PostState(XA_STATE_STOPPED);
  // -1 makes PostPosition send a timecode even if the second is unchanged.
  lastSecond_ = -1;
  PostPosition();
  return XA_SUCCESS;
}

void XA_Player::CloseInput() {
  if (!decoder_.IsOpen()) return;
  voice_.playing.store(false);
  wavDirect_ = false;
  directFrames_ = 0;
  decoder_.Close();
  PublishFlush(0);
  decodeEnded_ = false;
  voice_.inputEnded.store(false);
  wav_.Finish();
  Post(XA_MSG_NOTIFY_INPUT_STATE, 1);
  if (state_ != XA_STATE_STOPPED) PostState(XA_STATE_STOPPED);
}

int XA_Player::Play() {
  if (!decoder_.IsOpen()) return XA_ERROR_NO_INPUT;
  // A clip fully heard at EOF starts over from frame 0; the result of that rewind is not checked.
  if (state_ == XA_STATE_EOF && HeardFrames() >= decoder_.LengthFrames()) Rewind(0);
  // In WAV mode the file is opened by the first Play, at the decoder's rate; if it cannot be
  // opened, the player stays as it was and the command is NACKed.
  if (wavMode_ && !wav_.IsOpen() && !wav_.Open(wavPath_, decoder_.Rate())) return XA_ERROR_OUTPUT_FAILED;
  // Direct copying starts only if StartDirectWav finds its conditions met; otherwise the mix
  // renders the file.
  if (wavMode_) StartDirectWav();
  if (!outputOpen_) {
    outputOpen_ = true;
    Post(XA_MSG_NOTIFY_OUTPUT_STATE, 0);
  }
  // The release store publishes the setup above to a thread that reads playing with acquire.
  voice_.playing.store(true, std::memory_order_release);
  PostState(XA_STATE_PLAYING);
  return XA_SUCCESS;
}

int XA_Player::Pause() {
  if (!decoder_.IsOpen()) return XA_ERROR_NO_INPUT;
  voice_.playing.store(false);
  PostState(XA_STATE_PAUSED);
  PostPosition();
  return XA_SUCCESS;
}

// Succeeds even without an input, once the voice is marked not playing; with an input it returns
// to frame 0 and ignores a failed rewind.
int XA_Player::Stop() {
  voice_.playing.store(false);
  if (!decoder_.IsOpen()) return XA_SUCCESS;  // nothing to stop
  Rewind(0);
  PostState(XA_STATE_STOPPED);
  PostPosition();
  return XA_SUCCESS;
}

int XA_Player::Seek(int offset, int range) {
  if (!decoder_.IsOpen()) return XA_ERROR_NO_INPUT;
  if (range <= 0 || offset < 0) return XA_ERROR_INVALID_PARAMETERS;
  // Past the end lands at the end: a playing clip then ends at once.
  const int64_t length = decoder_.LengthFrames();
  // The target is offset/range of the clip, computed in 64 bits: offset 200 of range 400 on a
  // 1,000,000-frame clip gives frame 500,000, and offset 500 of 400 is held at 1,000,000.
  const int64_t frame = std::min<int64_t>(length, int64_t(offset) * length / range);
  const int error = Rewind(frame);
  if (error == XA_SUCCESS) PostPosition();
  return error;
}

int XA_Player::Rewind(int64_t frame) {
  // Anywhere but the clip's start goes on through the ring and the mix (a seek fades in).
  wavDirect_ = false;
  // Each repositioning first ends direct copying, then seeks the decoder, then publishes a flush
  // so the ring's audio from the old position is dropped.
  const int error = decoder_.Seek(frame);
  if (error != XA_SUCCESS) return error;
  voice_.inputEnded.store(false);
  PublishFlush(std::min(frame, decoder_.LengthFrames()));
  // A seek to the very end marks decoding ended at once, so Report can end the clip once the voice
  // drains.
  decodeEnded_ = decoder_.AtEnd();
  if (decodeEnded_) voice_.inputEnded.store(true, std::memory_order_release);
  lastSecond_ = -1;
  return XA_SUCCESS;
}

// Keeps the generation the voice returns, so HeardFrames and Report can tell whether the voice has
// caught up with this flush.
void XA_Player::PublishFlush(int64_t base) { expectedGen_ = voice_.PublishFlush(base); }

bool XA_Player::FillRing() {
  if (!decoder_.IsOpen() || decodeEnded_ || wavDirect_) return false;
  // The ring is used only up to 0.4 s at the clip's rate (17640 frames at 44100 Hz). Writable
  // space above that limit is taken off, and with less than one chunk free nothing is decoded;
  // true means a chunk was decoded, which keeps Run from waiting.
  const int limit = std::min(voice_.ring.Capacity(), int(decoder_.Rate() * kRingSeconds));
  const int free = voice_.ring.Writable() - (voice_.ring.Capacity() - limit);
  if (free < kChunkFrames) return false;
  const int got = decoder_.Read(buffer_.data(), kChunkFrames);
  voice_.ring.Write(buffer_.data(), got);
  // Once the decoder reports its end, the voice is told that no more audio follows.
  if (decoder_.AtEnd()) {
    decodeEnded_ = true;
    voice_.inputEnded.store(true, std::memory_order_release);
  }
  return true;
}

int64_t XA_Player::HeardFrames() const {
  // On the direct path, the position is the frames written, held within the clip.
  if (wavDirect_) return std::clamp<int64_t>(directFrames_, 0, decoder_.LengthFrames());
  if (voice_.ackGen.load(std::memory_order_acquire) != expectedGen_)
    return voice_.flushBase.load(std::memory_order_acquire);
  int64_t played = voice_.playedFrames.load(std::memory_order_acquire);
  if (!wavMode_) {
    // What left the mixer is heard only after the device's own latency.
    const double latency = OutputRouter::Instance().RouteLatency(voice_.route.load());
    // The device latency is turned into frames at the clip's rate and scaled by pitch over 1000
    // (900-1100), then taken off the voice's played count.
    played -= std::llround(latency * decoder_.Rate() * voice_.pitch.load() / 1000.0);
  }
  return std::clamp<int64_t>(played, 0, decoder_.LengthFrames());
}

void XA_Player::Report(bool force) {
  if (!decoder_.IsOpen() || state_ != XA_STATE_PLAYING) return;
  const bool flushed = voice_.ackGen.load(std::memory_order_acquire) == expectedGen_;
  // A direct copy ends when the decoder does; otherwise the voice must have caught up with the
  // latest flush and drained. The end stops the voice, completes the WAV file, posts the
  // full-range position and sets EOF.
  const bool ended = wavDirect_ ? decodeEnded_ : flushed && voice_.drained.load(std::memory_order_acquire);
  if (ended) {
    voice_.playing.store(false);
    wav_.Finish();
    Post(XA_MSG_NOTIFY_INPUT_POSITION, range_, range_);
    PostState(XA_STATE_EOF);
    return;
  }
  const auto now = Clock::now();
  if (!force && now - lastReport_ < kReportEvery) return;
  lastReport_ = now;
  PostPosition();
}

void XA_Player::PostState(int state) {
  state_ = state;
  Post(XA_MSG_NOTIFY_PLAYER_STATE, state);
}

void XA_Player::PostPosition() {
  if (!decoder_.IsOpen()) return;
  const int64_t heard = HeardFrames();
  // The length is at least 1, so an empty clip cannot divide by zero; 22,050 frames heard of
  // 44,100 at range 400 give 200.
  const int64_t length = std::max<int64_t>(1, decoder_.LengthFrames());
  Post(XA_MSG_NOTIFY_INPUT_POSITION, int(heard * range_ / length), range_);
  const int second = int(heard / decoder_.Rate());
  // A timecode is posted only when the whole second changes; 3725 s becomes 1, 2, 5.
  if (second != lastSecond_) {
    lastSecond_ = second;
    Post(XA_MSG_NOTIFY_INPUT_TIMECODE, second / 3600, second / 60 % 60, second % 60);
  }
}

void XA_Player::Post(int code, int a, int b, int c, int d, const QString& text) {
  relay_.Post(this, XaMessage(code, a, b, c, d, text));
}
