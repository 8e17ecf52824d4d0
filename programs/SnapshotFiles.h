// The three ensure-play files in the drive C folder: the songs list as a play list
// ("KORVOPRL.tmp"), a byte copy of the advert play list last loaded ("KORVOEPL.tmp") and
// the day-programs marker ("KORVOPRG.tmp"). Each is written through a temporary file and
// renamed into place, so a crash or a full disk never leaves one cut short.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class SongsList;
struct ProgramRow;

namespace snapshot {

inline constexpr char kSongsFile[] = "KORVOPRL.tmp";
inline constexpr char kAdvertsFile[] = "KORVOEPL.tmp";
inline constexpr char kProgramsFile[] = "KORVOPRG.tmp";
// Far more than any advert play list; a bigger file is not copied.
inline constexpr qint64 kMaxCopyBytes = 16LL * 1024 * 1024;
// As the play-list reader takes: a songs list of every clip on a station's disks.
inline constexpr qint64 kMaxSongsBytes = 256LL * 1024 * 1024;

// driveC (no trailing '/') + '/' + name.
QString PathIn(const QString& driveC, const char* name);

// Replaces target with the bytes of source, whole or not at all. False when the source is
// missing or unreadable, is the target itself, or the target cannot be written.
bool CopyWhole(const QString& source, const QString& target);
// Deletes the three files; those not there are no matter.
void RemoveAll(const QString& driveC);

// The songs list as the station will go on from it: a play list of the main program's
// save whose clips begin at startRow (the clip last on air, the current row after a
// restart, so the next load takes the one after it) and run round the list to the row
// before it (the list plays as a loop, so its order is kept). Each advert row's title ("* " + block + name)
// stands on a line of its own, without quotes, before its clip line: every play-list
// reader skips such a line, and the recovery gives the row its mark back. Clips whose
// paths cannot be written are left out and counted in leftOut (when given).
QByteArray SongsBytes(const SongsList& songs, int startRow, int* leftOut = nullptr);

// One clip line of a songs snapshot: its path and the title its line carried (empty for
// none), in file order.
struct ClipTitle {
  QString path;
  QString title;
};
QList<ClipTitle> ClipTitles(QByteArrayView data);
// Gives the rows of a list just read from the snapshot data their titles back: row i takes
// clip line i's title when the list holds exactly the file's clips and the row's path is
// the line's. The number of rows given one.
int RestoreTitles(QByteArrayView data, SongsList& songs);

// The programs marker with the programs list on air, one table line a row in list order;
// an empty list is a bare line end, so that it still differs from the bare marker that
// says "read the programs table anew".
QByteArray ProgramsMarkerBytes(const QList<ProgramRow>& rows);
// The rows a marker holds, in order. False for a bare (empty) marker.
bool ProgramsFromMarker(QByteArrayView data, QList<ProgramRow>& rows);

}  // namespace snapshot
