// "PLAY LIST TIME" and "Count Clip's Time": play times measured with the analyser at 25
// frames a second. The whole list is counted on a worker thread (the songs list's
// counter), so the window stays alive and shows the progress; clips that already hold a
// duration keep it and are not measured again. The counted clips' loudness is then
// measured into the clip-analysis database the station shares.
#pragma once

#include <QObject>

#include "analysis/ClipAnalysisStore.h"
#include "songs/PlayTimeCounter.h"

class ClipAnalyzer;
class Dialogs;

namespace creator {

class CreatorList;

class CreatorCounter : public QObject {
  Q_OBJECT

 public:
  CreatorCounter(CreatorList& list, Dialogs& dialogs, const ClipAnalyzer& analyzer, QObject* parent = nullptr);
  ~CreatorCounter() override;

  // 0 when a count started; -1 for an empty list ("Nothing to count") or one running.
  int CountTimes();
  bool Running() const { return counter_.Running(); }
  // The current clip, measured now when it has no duration.
  void CountCurrentClip();
  ClipAnalysisStore& Store() { return store_; }

 signals:
  void finished();

 private:
  // A damaged database, moved aside by the count's worker: said once, when the first clip
  // measured into the new one comes in.
  void ReportRebuilt();

  CreatorList& list_;
  const ClipAnalyzer& analyzer_;
  ClipAnalysisStore store_;
  PlayTimeCounter counter_;
};

}  // namespace creator
