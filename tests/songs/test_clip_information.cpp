// The clip information box's loudness line: asked for after the box is written, added when
// it comes if the box still shows that clip's text, dropped otherwise.
#include "audio/ClipAnalyzer.h"
#include "songs/ClipInformation.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// Every clip measures as 1500 ms.
class OneLength final : public ClipAnalyzer {
 public:
  int Analyze(const QString&, XA_AnalyzerInfo* info) const override {
    info->duration = 1500;
    return 0;
  }
};

// Holds the questions; the test answers them when it likes, as the lookup thread would.
class HeldLines final : public ClipLoudnessLines {
 public:
  void AskLine(const QString& path, std::function<void(const QString&)> answer) override {
    asked.push_back({path, std::move(answer)});
  }
  struct Question {
    QString path;
    std::function<void(const QString&)> answer;
  };
  std::vector<Question> asked;
};

struct Box {
  QString text;
  int writes = 0;
};

}  // namespace

TEST(ClipInformationLoudness, LineAddedOnlyWhileTheBoxStillShowsThatClip) {
  OneLength analyzer;
  HeldLines lines;
  Box box;
  auto ci = std::make_unique<ClipInformation>(analyzer, [] { return 25; }, [&](const QString& t) {
    box.text = t;
    ++box.writes;
  });
  // Without a source the box is as it always was.
  ci->MeasureClip(QStringLiteral("/music/a.mp3"));
  EXPECT_FALSE(box.text.contains(QStringLiteral("Loudness")));

  ci->SetLoudnessLines(&lines, [&] { return box.text; });
  ci->MeasureClip(QStringLiteral("/music/a.mp3"));
  const QString aText = box.text;
  ASSERT_EQ(lines.asked.size(), 1u);
  EXPECT_EQ(lines.asked[0].path, QStringLiteral("/music/a.mp3"));
  lines.asked[0].answer(QStringLiteral("Loudness: -14.2 LUFS, peak -0.3 dBTP, gain -3.8 dB"));
  EXPECT_EQ(box.text, aText + QStringLiteral("\r\nLoudness: -14.2 LUFS, peak -0.3 dBTP, gain -3.8 dB"));

  // A later clip shown before the earlier clip's answer came: the earlier one is dropped.
  ci->MeasureClip(QStringLiteral("/music/b.mp3"));
  ci->MeasureClip(QStringLiteral("/music/c.mp3"));
  const QString cText = box.text;
  lines.asked[1].answer(QStringLiteral("Loudness: b"));
  EXPECT_EQ(box.text, cText);
  // Someone else wrote the box (Check On Load clicked, it is emptied).
  box.text.clear();
  const int writes = box.writes;
  lines.asked[2].answer(QStringLiteral("Loudness: c"));
  EXPECT_EQ(box.writes, writes);

  // The information gone before its answer: nothing is touched.
  ci->MeasureClip(QStringLiteral("/music/d.mp3"));
  ci.reset();
  lines.asked[3].answer(QStringLiteral("Loudness: d"));
  EXPECT_FALSE(box.text.contains(QStringLiteral("Loudness: d")));
}
