#include "analysis/BackgroundAnalyzer.h"

#include "analysis/ClipAnalysisStore.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The measuring must never take time from the decks or the window: the thread runs only
// when a core would otherwise idle, and its disk reads wait behind everyone else's.
QString LowerOwnPriority() {
#ifdef __linux__
  constexpr int kIoprioClassIdle = 3, kIoprioClassShift = 13, kIoprioWhoProcess = 1;
  syscall(SYS_ioprio_set, kIoprioWhoProcess, int(syscall(SYS_gettid)), kIoprioClassIdle << kIoprioClassShift);
  sched_param param{};
  param.sched_priority = 0;
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) return QStringLiteral("SCHED_IDLE");
  if (setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19) == 0) return QStringLiteral("nice 19");
#endif
  return QStringLiteral("normal");
}

}  // namespace

BackgroundAnalyzer::BackgroundAnalyzer(ClipAnalysisStore& store, QObject* parent) : QObject(parent), store_(store) {
  thread_ = QThread::create([this] { Run(); });
  thread_->setObjectName(QStringLiteral("clip analysis"));
  thread_->start(QThread::LowestPriority);
}

BackgroundAnalyzer::~BackgroundAnalyzer() { Stop(); }

void BackgroundAnalyzer::Stop() {
  stopped_ = true;
  if (!thread_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_ = true;
  wake_.notify_all();
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
}

void BackgroundAnalyzer::SetClips(QStringList paths) {
  {
    std::lock_guard lock(mutex_);
    clips_ = std::move(paths);
    next_ = 0;
  }
  wake_.notify_all();
}

QString BackgroundAnalyzer::Scheduling() const {
  std::lock_guard lock(mutex_);
  return scheduling_;
}

template <typename Emit>
void BackgroundAnalyzer::Tell(Emit emitter) {
  QMetaObject::invokeMethod(
      this,
      [this, emitter] {
        if (!stopped_) emitter();
      },
      Qt::QueuedConnection);
}

void BackgroundAnalyzer::Run() {
  const QString scheduling = LowerOwnPriority();
  {
    std::lock_guard lock(mutex_);
    scheduling_ = scheduling;
  }
  const bool usable = store_.Ready();
  Tell([this, usable] { emit storeReady(usable); });
  // Clips gone through in this run, by path, size and time: a list handed over again (the
  // songs list changes all day) costs no database look-up for them, and duplicates none;
  // a file changed since is another key, so it is measured again.
  QSet<QString> done;
  for (;;) {
    QString path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || next_ < clips_.size(); });
      if (stopping_) break;
      path = clips_[next_++];
    }
    const QString resolved = paths::ResolvePath(path);
    const QFileInfo info(resolved);
    const QString key = info.absoluteFilePath() + u'\n' + QString::number(info.size()) + u'\n' +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    if (usable && info.isFile() && !done.contains(key)) {
      int error = 0;
      bool measuredNow = false;
      store_.Measure(resolved, &error, &stop_, &measuredNow);
      if (error == kMeasureStopped) break;
      // A clip another thread is measuring is left to it; one that cannot be measured is
      // not tried again until it changes.
      if (error != ClipAnalysisStore::kMeasureBusy) done.insert(key);
      if (measuredNow) Tell([this, resolved] { emit clipMeasured(resolved); });
    }
    bool drained = false;
    {
      std::lock_guard lock(mutex_);
      drained = next_ == clips_.size();
    }
    if (drained) Tell([this] { emit idle(); });
  }
  store_.Release();
}
