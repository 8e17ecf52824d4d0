/*
 * Carries out the Day Program Maker's button operations over a table of program rows and a
 * ProgramEditors value holding the "Play List Data" fields. Open and ReloadPrograms fill the rows
 * from the programs file, LoadPlayList and ReadPlayListHeader fill the editors from a play list's
 * header, AddProgram turns the editors into a row, and EditRow copies a row back. Adding,
 * removing, clearing and reloading rows rebuild the slot mask and announce it through
 * slotMaskChanged; a successful save writes the rows plus the lines that could not be read and
 * clears the modified flag.
 */
#include "programs/DayProgramMaker.h"

#include <QFile>
#include <QFileInfo>

#include "formats/PrlReader.h"
#include "formats/QuotedValues.h"
#include "formats/StationFile.h"
#include "formats/StationText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "programs/TimeLine.h"

namespace {

const QString kTitle = QStringLiteral("KORVO XA");
// The nine header values stand at the top of a play list; this is plenty for them.
constexpr qint64 kHeaderBytes = 64 * 1024;
// A duration header value is used only at exactly this length: ten characters of prefix followed
// by an eleven-character time such as "00:00:00:00".
constexpr int kDurationValueChars = 21;

bool Ask(Dialogs& dialogs, const QString& text, Dialogs::Icon icon = Dialogs::Icon::Question) {
  // Yes is the default button, and the result is true only when the answer is Yes.
  return dialogs.Message(text, kTitle, icon, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) == Dialogs::Answer::Yes;
}

// The text after a header value's fixed prefix; empty for a value no longer than it.
QString After(const QString& value, int prefix) { return value.size() > prefix ? value.mid(prefix) : QString(); }

// "\LISTS\morning.prl" gives "MORNING": the file name in capitals without its extension.
QString StyleFromPath(const QString& path) {
  // When neither separator is present, both searches give -1, so mid(0) keeps the whole path.
  // chop(4) then drops the last four characters whatever they are, and a name shorter than four
  // becomes empty.
  const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  QString name = path.mid(slash + 1).toUpper();
  name.chop(4);
  return name;
}

}  // namespace

DayProgramMaker::DayProgramMaker(Dialogs& dialogs, const Clock& clock, QString startFolder, QString& playListFolder,
                                 std::function<void()> help, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      clock_(clock),
      startFolder_(std::move(startFolder)),
      playListFolder_(playListFolder),
      help_(std::move(help)),
      slotMask_(timeline::SlotMask({})) {
  // A reset drops the selection. Removing the selected row drops it too, while removing a row
  // above it moves the index down by one, so it still points at the same program.
  connect(&rows_, &QAbstractItemModel::modelReset, this, [this] { selected_ = -1; });
  connect(&rows_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
    if (selected_ == first)
      selected_ = -1;
    else if (selected_ > first)
      --selected_;
  });
}

QString DayProgramMaker::ProgramsFilePath() const { return programs::ProgramsFilePath(startFolder_); }

void DayProgramMaker::Open() {
  EmptyEditors();
  ReadProgramsFile();
  RebuildSlotMask();
  modified_ = false;
}

int DayProgramMaker::ReadProgramsFile() {
  QList<ProgramEntry> entries;
  QStringList unread;
  // Returning here, before unreadLines_ or the rows are touched, leaves both as they were when the
  // read fails.
  if (programs::ReadProgramsFile(ProgramsFilePath(), entries, nullptr, &unread) != 1) return programs::kReadFailed;
  unreadLines_ = std::move(unread);
  QList<ProgramEntry> rows;
  // Prepending reverses the file's order: its last record becomes row 0.
  for (const ProgramEntry& e : entries) rows.prepend(e);
  rows_.Replace(std::move(rows));
  return 1;
}

void DayProgramMaker::EmptyEditors() {
  editors_.playList.clear();
  editors_.date.clear();
  editors_.owner.clear();
  editors_.clips.clear();
  editors_.duration.clear();
  editors_.style.clear();
  editors_.description.clear();
  // The time editor is not cleared here, so the chosen time survives loading another play list.
  // Shuffle is set on, unlike NewProgram.
  editors_.shuffle = true;
  emit editorsChanged();
}

void DayProgramMaker::LoadPlayList() {
  const QStringList chosen = dialogs_.OpenFiles(QStringLiteral("Open"), playListFolder_,
                                                QStringLiteral("KORVO Play Lists (*.prl);;All Files (*.*)"), false);
  // Cancelling, or choosing a file that no longer exists, leaves the editors and the folder
  // unchanged. Only the first file chosen is used.
  if (chosen.isEmpty() || !QFileInfo::exists(chosen.first())) return;
  const QString path = chosen.first();
  // The folder is remembered before the format check, so the next "Load" starts there even when
  // this file is refused.
  playListFolder_ = QFileInfo(path).absolutePath() + u'/';
  if (IsPrlFile(path) != 1) {
    dialogs_.Message(QStringLiteral("%1 is not a KORVO xa Play List").arg(path), kTitle, Dialogs::Icon::Warning);
    return;
  }
  ReadPlayListHeader(path);
}

void DayProgramMaker::ReadPlayListHeader(const QString& path) {
  EmptyEditors();
  editors_.playList = path;
  QFile file(path);
  if (stationfile::OpenForReading(file)) {
    // Only the first kHeaderBytes are read, and the text encoding is detected from those bytes
    // alone.
    const QByteArray data = file.read(kHeaderBytes);
    file.close();
    const stationtext::Encoding encoding = stationtext::EncodingOf(data);
    int n = 0;
    quoted::ForEachLineValue(data, [&](const quoted::Value& v) {
      const QString value = stationtext::Decode(v.bytes, encoding);
      switch (n) {
        case 1:
          editors_.date = After(value, 6);
          break;
        case 2:
          editors_.owner = After(value, 7);
          break;
        case 3:
          editors_.clips = After(value, 7);
          break;
        case 4:
          // A duration of any other length shows as "00:00:00:00", which AddProgram then treats as
          // having no duration.
          editors_.duration = value.size() == kDurationValueChars ? value.mid(10) : QStringLiteral("00:00:00:00");
          break;
        case 5:
          editors_.style = After(value, 7);
          break;
        case 6:
          editors_.description = After(value, 13);
          break;
        default:
          break;  // the magic, and the dates to play, which are not shown
      }
      // Values are counted from 0, and values 0, 7 and 8 are skipped. After the ninth value n
      // becomes 9, the callback returns false, and the walk stops.
      return ++n <= 8;
    });
  }
  emit editorsChanged();
}

void DayProgramMaker::AddProgram() {
  if (editors_.playList.isEmpty()) {
    if (Ask(dialogs_, QStringLiteral("Do you want to select a Play List now?"))) LoadPlayList();
    return;
  }
  ProgramEntry e;
  e[ProgramEntry::kPlayList] = editors_.playList;
  e[ProgramEntry::kCreationDate] = editors_.date;
  e[ProgramEntry::kOwner] = editors_.owner;
  e[ProgramEntry::kClips] = editors_.clips;
  e[ProgramEntry::kDuration] = editors_.duration;
  e[ProgramEntry::kStyle] = editors_.style;
  e[ProgramEntry::kDescription] = editors_.description;
  e[ProgramEntry::kTimeToPlay] = editors_.time;
  e[ProgramEntry::kShuffleOnLoad] = editors_.shuffle ? QStringLiteral("1") : QStringLiteral("0");

  // The time must be exactly five characters long; the default "00:00" passes.
  if (e[ProgramEntry::kTimeToPlay].size() != 5) {
    dialogs_.Message(QStringLiteral("Please Enter the 'Time' to play this play list"), kTitle, Dialogs::Icon::Warning);
    return;
  }
  const QString& duration = e[ProgramEntry::kDuration];
  // The zero duration is matched by containment, so it is caught anywhere in the text. Answering
  // No abandons the add.
  if ((duration.isEmpty() || duration.contains(QLatin1String("00:00:00:00"))) &&
      !Ask(dialogs_,
           QStringLiteral("Play List duration found '00:00:00:00'\n\nThe Play List will be loaded at the right "
                          "time but you wont be\nable to monitor the reserved time at the program "
                          "'time-line'\n\nDo you want to add this Play List?")))
    return;
  // An existing row at that time is removed only after Yes, and a failed removal abandons the add.
  // The new row therefore replaces the old one rather than joining it.
  const int taken = FirstRowWithTime(e[ProgramEntry::kTimeToPlay]);
  if (taken >= 0) {
    if (!Ask(dialogs_, QStringLiteral("The time '%1' already exists\n\nDo you want to update it with the selected Play "
                                      "List?")
                           .arg(e[ProgramEntry::kTimeToPlay])))
      return;
    if (!rows_.Remove(taken)) return;
  }
  // A missing creation date takes today's date from the injected clock, written day/month/year.
  if (e[ProgramEntry::kCreationDate].isEmpty()) {
    const QDate today = clock_.Now().date();
    e[ProgramEntry::kCreationDate] = QString::asprintf("%02d/%02d/%04d", today.day(), today.month(), today.year());
  }
  // A missing style falls back to the play list's file name, as StyleFromPath gives it.
  if (e[ProgramEntry::kStyle].isEmpty()) e[ProgramEntry::kStyle] = StyleFromPath(e[ProgramEntry::kPlayList]);
  // The new row goes at the end; rows are not sorted by time.
  rows_.Append(std::move(e));
  modified_ = true;
  RebuildSlotMask();
}

void DayProgramMaker::RemoveProgram() {
  if (rows_.Count() == 0) return;
  int row = SelectedRow();
  if (row < 0) {
    // With nothing selected, the top visible row is taken. The top-row source gives it, and row 0
    // is used when no source is set or its row is out of range. That row is selected so the
    // question names the row the operator sees.
    row = topRow_ ? topRow_() : 0;
    if (row < 0 || row >= rows_.Count()) row = 0;
    SelectRow(row);
  }
  const ProgramEntry& e = rows_.At(row);
  // The path is copied because e refers into the model and would dangle after the removal.
  const QString playList = e[ProgramEntry::kPlayList];
  if (!Ask(dialogs_, QStringLiteral("'%1'\n'%2'\n\nDo you want to remove this Play List from Programs List?")
                         .arg(e[ProgramEntry::kStyle], playList)))
    return;
  if (rows_.Remove(row)) {
    modified_ = true;
  } else {
    dialogs_.Message(QStringLiteral("Failed to remove %1 from Programs List").arg(playList), kTitle,
                     Dialogs::Icon::Warning);
  }
  // The same index is selected again, which now holds the next row. When the last row was removed,
  // row 0 is selected.
  if (rows_.Count() > 0) SelectRow(row > 0 && row < rows_.Count() ? row : 0);
  RebuildSlotMask();
}

void DayProgramMaker::ClearPrograms() {
  if (rows_.Count() == 0) return;
  rows_.Clear();
  modified_ = true;
  RebuildSlotMask();
}

void DayProgramMaker::SavePrograms() {
  const QString path = ProgramsFilePath();
  // An empty list asks about creating an empty file first, and then the general save question
  // follows.
  if (rows_.Count() == 0 &&
      !Ask(dialogs_, QStringLiteral("Programs List is empty\nDo you want to create a new\n%1?").arg(path)))
    return;
  if (!Ask(dialogs_, QStringLiteral("Do you want to save the Programs List\n%1?").arg(path), Dialogs::Icon::Warning))
    return;
  // SaveProgramsFile gives 0 on success. On failure modified_ stays set, so the edits are still
  // treated as unsaved.
  if (programs::SaveProgramsFile(path, rows_.Rows(), unreadLines_) != 0) {
    // Here the path is the message text and the failure words are the box's title.
    dialogs_.Message(path, QStringLiteral("KORVO couldn't create out file"), Dialogs::Icon::Warning);
    return;
  }
  modified_ = false;
}

void DayProgramMaker::ReloadPrograms() {
  if (modified_ && !Ask(dialogs_, QStringLiteral("Do you want to discard changes?"))) return;
  rows_.Clear();
  unreadLines_.clear();
  // The mask is rebuilt between clearing and reading, so the strip shows empty if the read fails.
  RebuildSlotMask();
  if (ReadProgramsFile() == 1) {
    RebuildSlotMask();
    modified_ = false;
  } else {
    dialogs_.Message(QStringLiteral("No programs are defined yet"), kTitle, Dialogs::Icon::Information);
  }
}

void DayProgramMaker::EditRow(int row) {
  if (row < 0 || row >= rows_.Count()) return;
  const ProgramEntry& e = rows_.At(row);
  editors_.playList = e[ProgramEntry::kPlayList];
  editors_.date = e[ProgramEntry::kCreationDate];
  editors_.owner = e[ProgramEntry::kOwner];
  editors_.clips = e[ProgramEntry::kClips];
  editors_.duration = e[ProgramEntry::kDuration];
  editors_.style = e[ProgramEntry::kStyle];
  editors_.description = e[ProgramEntry::kDescription];
  editors_.time = e[ProgramEntry::kTimeToPlay];
  // Any text that does not read as a nonzero integer, such as "" or "0", turns shuffle off.
  editors_.shuffle = e[ProgramEntry::kShuffleOnLoad].toInt() != 0;
  emit editorsChanged();
}

void DayProgramMaker::NewProgram() {
  // Unlike EmptyEditors, this also resets the time to "00:00" and leaves shuffle off.
  editors_ = ProgramEditors{};
  editors_.shuffle = false;
  emit editorsChanged();
}

void DayProgramMaker::Help() {
  if (help_) help_();
}

bool DayProgramMaker::RequestClose() {
  // When nothing is modified, the dialog closes without asking.
  return !modified_ || Ask(dialogs_, QStringLiteral("Do you want to exit without saving changes?"));
}

void DayProgramMaker::SelectRowOfTime(const QString& label) {
  if (label.isEmpty()) return;
  const int row = FirstRowWithTime(label);
  // A label that matches no row leaves the selection as it was.
  if (row >= 0) SelectRow(row);
}

void DayProgramMaker::SelectRow(int row) {
  if (row < 0 || row >= rows_.Count()) return;
  selected_ = row;
  emit selectionChanged(row);
}

void DayProgramMaker::RebuildSlotMask() {
  // The mask is rebuilt from every row and announced even when it has not changed.
  slotMask_ = timeline::SlotMask(rows_.Rows());
  emit slotMaskChanged(slotMask_);
}

int DayProgramMaker::FirstRowWithTime(const QString& time) const {
  // Containment, not equality: a hand-edited time with more text around it counts too.
  for (int i = 0; i < rows_.Count(); ++i)
    if (rows_.At(i)[ProgramEntry::kTimeToPlay].contains(time)) return i;
  // This gives -1 when no row's time contains the text. An empty text is contained in every time,
  // which is why SelectRowOfTime returns early on it.
  return -1;
}
