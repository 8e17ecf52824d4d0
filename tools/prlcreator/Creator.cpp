/*
 * Holds the creator's list and every helper built on it, and sends the window's operations to
 * them. Members are built in declaration order, so list_ and folders_ exist before files_,
 * counter_, autoList_ and converter_ take them by reference, and preview_ exists before converter_
 * takes it. The end signal of each long job is relayed as busyChanged, and Busy asks each helper's
 * Running again.
 */
#include "tools/prlcreator/Creator.h"

#include "audio/DecoderEngine.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "songs/ListShuffler.h"

namespace creator {

Creator::Creator(DecoderEngine& engine, Dialogs& dialogs, SettingsStore& settings, QString scannerLibrary,
                 QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      settings_(settings),
      folders_(RememberedFolders::FromSettings(settings)),
      files_(list_, dialogs, folders_),
      counter_(list_, dialogs, engine),
      autoList_(list_, files_, dialogs, std::move(scannerLibrary)),
      preview_(engine),
      converter_(list_, preview_, dialogs),
      engine_(engine) {
  // The relayed signals carry no value; the window calls Busy to learn the new state.
  connect(&counter_, &CreatorCounter::finished, this, &Creator::busyChanged);
  connect(&autoList_, &AutoListScan::finished, this, &Creator::busyChanged);
  connect(&converter_, &WavConverter::runningChanged, this, &Creator::busyChanged);
}

int Creator::Start(const QString& startFolder) {
  // The stored AutoPlay state is applied before the player starts.
  preview_.SetAutoPlay(settings_.Read(settings::kAutoPlayKorvoPrl));
  int result = -1;
  const int version = engine_.ApiVersion();
  // Bits 16 to 23 must be 3 and bits 8 to 15 must be 2, with the low byte ignored. For example,
  // 0x030207 passes, while 0x030300 and 0x040200 fail and leave result at -1.
  if (((version >> 16) & 0xff) == 3 && ((version >> 8) & 0xff) == 2)
    result = preview_.Start();
  else
    dialogs_.Message(QStringLiteral("Xaudio DLL API version mismatch"), QStringLiteral("Xaudio Error"),
                     Dialogs::Icon::Error);
  // The favourites are read whether or not the player could be made.
  files_.ReadFavourites(startFolder);
  return result;
}

bool Creator::New() {
  if (!list_.New(dialogs_)) return false;
  preview_.ResetWindowTitle();
  return true;
}

bool Creator::Busy() const { return counter_.Running() || autoList_.Running() || converter_.Running(); }

void Creator::Shuffle() {
  // The main program's shuffle without its log entry: the creator's log stays off.
  ListShuffler shuffler(list_.List(), rand_, list_.Log(), [this](const QString& t) { list_.SetStatus(t); });
  shuffler.ShufflePlayList();
}

void Creator::OpenFile() {
  const QStringList chosen =
      dialogs_.OpenFiles(QStringLiteral("Open"), folders_.mp3Folder, QStringLiteral("MPEG Audio Files (*.mp3)"), false);
  if (chosen.isEmpty()) return;
  const QString path = chosen.first();
  preview_.OpenFile(path);
  // Count is one past the last row, so the clip is appended; the insert marks the list modified.
  const int row = list_.Count();
  list_.Model().Insert(row, {MakeClipEntry(path)});
  // The new row is made current before counting, since CountCurrentClip measures the current item.
  list_.List().SelectItem(row);
  list_.List().ShowRow(row);
  if (preview_.AutoPlay()) counter_.CountCurrentClip();
}

void Creator::OpenRow(int row) {
  // This guards against double clicks outside the rows, such as on an empty list.
  if (row < 0 || row >= list_.Count()) return;
  preview_.OpenItem(paths::ResolvePath(list_.List().At(row).path));
}

void Creator::SetAutoPlay(bool on) {
  preview_.SetAutoPlay(on);
  settings_.Write(settings::kAutoPlayKorvoPrl, on);
}

void Creator::Stop() {
  // The converter was given the preview, so it is cancelled before the preview it works through is
  // reset.
  converter_.Cancel();
  preview_.Stop();
}

bool Creator::ConfirmQuit() {
  // An unmodified list quits without asking.
  if (!list_.Modified()) return true;
  return dialogs_.Message(QStringLiteral("QUIT KORVO PRL?"), kTitle, Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                          Dialogs::Answer::Yes) == Dialogs::Answer::Yes;
}

}  // namespace creator
