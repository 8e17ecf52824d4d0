#include "audio/ClipAnalyzer.h"

#include <QFile>

namespace {
// Making libmpg123's handle (it computes its tables) costs as much as reading the headers
// of a short clip, so a thread keeps its analyser for all its calls.
struct KeptAnalyzer {
  XA_Analyzer* analyzer = nullptr;
  ~KeptAnalyzer() { xanalyzer_delete(analyzer); }
};
}  // namespace

int XaudioClipAnalyzer::Analyze(const QString& path, XA_AnalyzerInfo* info) const {
  thread_local KeptAnalyzer kept;
  if (!kept.analyzer && xanalyzer_new(&kept.analyzer) != XA_SUCCESS) kept.analyzer = nullptr;
  if (!kept.analyzer) return -1;
  const QByteArray file = QFile::encodeName(path);
  return xanalyzer_process_file(kept.analyzer, file.constData(), info, 0) == XA_SUCCESS ? 0 : -1;
}
