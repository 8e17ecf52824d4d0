/*
 * Carries out the play list's commands on the shared form, hours list and play list, asking
 * through the environment's dialogs. Inserting reads the logo fields from the form and checks
 * them. It then builds the clip code and path once and places one spot per chosen time at the
 * list's BlockPosition. Moving, removing and reference counts act on the target row: the
 * selection, else the topmost visible row. Loading and exporting go through the EPL reader and
 * writer and set the list's saved state, which the job's close check reads. Long scans run under a
 * BusyScope so the wait cursor shows.
 */
#include "tools/logos/PlayListCommands.h"

#include "formats/AdvertPath.h"
#include "formats/AdvertSpot.h"
#include "formats/EplReader.h"
#include "formats/EplWriter.h"
#include "formats/LogoRecord.h"
#include "formats/TimeText.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "tools/logos/FileChoice.h"
#include "tools/logos/HoursList.h"
#include "tools/logos/LogosEnv.h"
#include "tools/logos/LogosPlayList.h"

namespace {

const QString kEplFilter = QStringLiteral("Spotwright play list Files (*.epl)");
// What the name picker shows while MP3 clips are named by their description.
const QString kNoName = QStringLiteral("XXXXX");

}  // namespace

// For the one list type, the clip code names the file; for any other type, the spot's name (its
// description) does. Either way, the file is looked for in AdvertsFolder with an .mp3 ending.
QString LogoClipPath(const AdvertSpot& spot, PlayListType type) {
  const QString& file = type == PlayListType::Spotwright ? spot.clipCode : spot.name;
  return paths::FindCaseInsensitive(AdvertsFolder() + u'/' + file + QStringLiteral(".mp3"));
}

PlayListCommands::PlayListCommands(JobForm& form, LogosPlayList& playList, HoursList& hours, const LogosEnv& env)
    : form_(form), playList_(playList), hours_(hours), env_(env) {}

int PlayListCommands::InsertLogos() {
  Dialogs& dialogs = env_.dialogs;
  // The name is cut to kNameChars before the length test, so a longer name passes as its first
  // characters, while a shorter one fails.
  const QString name = form_.Name().left(logo::kNameChars);
  const QString id = form_.Id();
  const QString description = form_.Description().left(logo::kMaxDescriptionChars);
  if (name.size() != logo::kNameChars || id.size() != 1 || description.isEmpty()) {
    dialogs.Message(QStringLiteral("Fill all logo fields\n\n'Logo Name' [5 characters],\n'Logo ID' Select one from "
                                   "list,\n'Logo Description' [2 to 40 characters]"),
                    kLogosTitle, Dialogs::Icon::Warning);
    return -1;
  }
  // Position 1 stands unless the Selected rule reads a typed one below.
  InsertionRules rules{form_.Rule(), 1, form_.Create()};
  if (rules.rule == InsertRule::Selected) {
    // Position 0 or a word would put the spot before its block, or before the list.
    bool number = false;
    rules.position = form_.PositionText().toInt(&number);
    // toInt fails on an empty field or a word, so both show the warning, as do 0 and negatives. A
    // large number is not capped and lands at the end of any shorter block.
    if (!number || rules.position < 1) {
      dialogs.Message(QStringLiteral("You choosed selected position but you didnt set any\nSelect or type a position "
                                     "from 1-99"),
                      kLogosTitle, Dialogs::Icon::Warning);
      return -1;
    }
  }
  // With Add One, the form's single hour is used, so an empty hours list stops only Add Multi.
  if (!form_.AddOne() && hours_.Count() == 0) {
    dialogs.Message(QStringLiteral("There are not any Hours (Blocks) in the Blocks List\nAdd some and try again"),
                    kLogosTitle, Dialogs::Icon::Warning);
    return -1;
  }
  const BusyScope busy(env_);
  const QString code = logo::ClipCode(name, id);
  // Only the code and the name feed LogoClipPath, so the spot is built with an empty time and
  // path.
  const QString path = LogoClipPath({QString(), code, description, QString()}, form_.Type());
  int inserted = 0;
  // Every time gets the same code, description and path. Times whose block is missing while Create
  // is off are skipped and not counted.
  const QStringList times = form_.AddOne() ? QStringList{form_.Hour()} : hours_.TickedTimes();
  for (const QString& time : times) InsertAt(time, code, description, path, rules, inserted);
  // The status shows the size of the whole list, not how many were just inserted.
  form_.SetStatus(QStringLiteral("%1 Logos In Play List").arg(playList_.Count()));
  return inserted;
}

void PlayListCommands::InsertAt(const QString& time, const QString& code, const QString& description,
                                const QString& path, const InsertionRules& rules, int& inserted) {
  const std::optional<int> at = playList_.BlockPosition(time, rules);
  if (!at) return;
  // Inserted rows carry timetext::kUnmeasured as their clip time; rows loaded from a file carry an
  // empty one.
  playList_.Insert(*at, {{time, code, description, path}, QString::fromLatin1(timetext::kUnmeasured)});
  ++inserted;
}

void PlayListCommands::MoveUp() { Move(-1); }

void PlayListCommands::MoveDown() { Move(+1); }

int PlayListCommands::Move(int step) {
  const int row = playList_.TargetRow();
  if (row < 0) return 0;
  // The list's result passes through: 1 when the row moved, 0 at a block edge, kOnlyOneSpot after
  // its box has shown.
  const int moved = step < 0 ? playList_.MoveUp(row) : playList_.MoveDown(row);
  if (moved == LogosPlayList::kOnlyOneSpot)
    env_.dialogs.Message(QStringLiteral("This Block has only one spot"), kLogosTitle, Dialogs::Icon::None);
  return moved;
}

void PlayListCommands::Remove() {
  const int row = playList_.TargetRow();
  if (row < 0) return;
  playList_.Remove(row);
  // The row that moved into the removed one's place is selected, or the new last row when the last
  // went: removing row 4 of 5 selects row 3.
  if (playList_.Count() > 0) playList_.SelectRow(qMin(row, playList_.Count() - 1));
}

void PlayListCommands::RemoveSelectedClip() {
  const int row = playList_.TargetRow();
  if (row < 0) return;
  const QString path = playList_.At(row).spot.clipPath;
  // Every row with that exact path goes, not only the target row. The box defaults to Yes.
  if (env_.dialogs.Message(QStringLiteral("Do you want to remove all %1 from the play list?").arg(path), kLogosTitle,
                           Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                           Dialogs::Answer::Yes) != Dialogs::Answer::Yes)
    return;
  const BusyScope busy(env_);
  playList_.RemoveWithPath(path);
}

void PlayListCommands::FillFromRow(int row) {
  if (row < 0 || row >= playList_.Count()) return;
  const AdvertSpot& spot = playList_.At(row).spot;
  // Only times the picker offers can be chosen in it; a planner's 08:07 leaves it alone.
  if (HourPickerTimes().contains(spot.blockTime)) form_.SetHour(spot.blockTime);
  // The clip code's first kNameChars characters give the name and its last character the ID. An ID
  // that logo::Ids does not hold leaves the form's ID alone.
  form_.SetName(spot.clipCode.left(logo::kNameChars));
  form_.SetDescription(spot.name);
  const QString id = spot.clipCode.right(1);
  if (logo::Ids().contains(id)) form_.SetId(id);
}

bool PlayListCommands::ClearPlayList() {
  // Only an explicit No keeps the list. An empty list is cleared without asking, and the block
  // times are emptied too.
  if (playList_.Count() > 0 &&
      env_.dialogs.Message(QStringLiteral("Do you want to clear all items?"), kLogosTitle, Dialogs::Icon::Question,
                           Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) == Dialogs::Answer::No)
    return false;
  playList_.Clear();
  playList_.ClearBlockTimes();
  return true;
}

void PlayListCommands::LoadEpl() {
  Dialogs& dialogs = env_.dialogs;
  if (playList_.Count() > 0) {
    if (dialogs.Message(QStringLiteral("Do you want to clear all items?"), kLogosTitle, Dialogs::Icon::Question,
                        Dialogs::Buttons::YesNo, Dialogs::Answer::Yes) == Dialogs::Answer::No)
      return;
    playList_.Clear();
  }
  const QString path = ChooseOpenFile(dialogs, env_.eplFolder, kEplFilter);
  if (path.isEmpty()) return;
  epl::EplContents contents;
  // A nonzero result from the reader ends the load with no message, leaving the list as it stands.
  if (epl::LoadEpl(path, contents) != 0) return;
  int k = 0;
  // Each spot's clip path is set from the form's current type, and rows go in file order, k
  // counting up from the top.
  for (AdvertSpot& spot : contents.spots) {
    spot.clipPath = LogoClipPath(spot, form_.Type());
    playList_.AddBlockTime(spot.blockTime);
    playList_.Insert(k++, {std::move(spot), QString()});
  }
  playList_.SelectRow(0);
  playList_.MarkSaved();  // it stands as the file holds it
  form_.SetStatus(QStringLiteral("Play List Loaded"));
}

bool PlayListCommands::ExportEpl() {
  Dialogs& dialogs = env_.dialogs;
  if (playList_.Count() == 0) {
    dialogs.Message(QStringLiteral("Nothing To Save!\nPlay List is empty"), kLogosTitle, Dialogs::Icon::Information);
    return false;
  }
  // The date is read before the save dialog opens, and it goes into the file's header.
  const QDate date = env_.today();
  const QString path = ChooseSaveFile(dialogs, env_.eplFolder, kEplFilter, QStringLiteral("epl"));
  if (path.isEmpty()) return false;
  QList<int> leftOut;
  // SaveEpl reports the rows it skipped as 0-based indices in leftOut; they are shown 1-based
  // below, so rows 0 and 3 read as 1, 4.
  if (epl::SaveEpl(path, date, playList_.Spots(), &leftOut) != 0) {
    // Here the path is the box's text and the failure line is its title.
    dialogs.Message(path, QStringLiteral("Spotwright couldn't create play list file!"), Dialogs::Icon::Warning);
    return false;
  }
  // The list counts as saved once the file is written, whether or not rows were left out.
  playList_.MarkSaved();
  // Rows the format cannot hold (a planner's odd time or code) would read back as other
  // spots; they stay out of the file, and the user is told which.
  if (!leftOut.isEmpty()) {
    QStringList rows;
    for (int i : leftOut) rows << QString::number(i + 1);
    dialogs.Message(QStringLiteral("These rows were left out of the play list file, the format cannot hold them: %1")
                        .arg(rows.join(QStringLiteral(", "))),
                    kLogosTitle, Dialogs::Icon::Warning);
  }
  form_.SetStatus(QStringLiteral("Play List exported O.K. Press 'Exit' or 'New'"));
  return true;
}

void PlayListCommands::Verify() {
  Dialogs& dialogs = env_.dialogs;
  if (playList_.Count() == 0) {
    dialogs.Message(QStringLiteral("Nothing To Verify!"), kLogosTitle, Dialogs::Icon::Information);
    return;
  }
  int missing = 0;
  {
    // The braces end the wait cursor before the result box opens.
    const BusyScope busy(env_);
    missing = playList_.MissingClips();
  }
  dialogs.Message(QStringLiteral("Items In Play List: %1, Not Found: %2").arg(playList_.Count()).arg(missing),
                  kLogosTitle, Dialogs::Icon::Warning);
}

void PlayListCommands::CheckPlayList() {
  env_.dialogs.Message(QStringLiteral("Play List Items: %1").arg(playList_.Count()), kLogosTitle,
                       Dialogs::Icon::Information);
}

void PlayListCommands::ClipReferences() {
  const int row = playList_.TargetRow();
  if (row < 0) return;
  // %1 is the row's description. The count includes the row itself, so a code used once reports 1.
  env_.dialogs.Message(QStringLiteral("References found for %1: %2. Items Checked: %3")
                           .arg(playList_.At(row).spot.name, QString::number(playList_.References(row)),
                                QString::number(playList_.Count())),
                       kLogosTitle, Dialogs::Icon::Information);
}

void PlayListCommands::ChooseType(PlayListType type) {
  // The type is fixed once the list holds rows; the job's constructor keeps the form's choosable
  // flag matching.
  if (playList_.Count() > 0) return;
  form_.SetType(type);
  // For MP3 clips, the name field is set to kNoName; choosing the other type afterwards leaves it
  // there.
  if (type == PlayListType::Mp3Clips) form_.SetName(kNoName);
}
