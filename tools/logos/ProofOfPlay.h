// Proof of play: what a station aired, read from its as-run files ("asrun-yyyy-MM-dd.csv"
// in its start folder) over a range of dates, each airing a row (date, scheduled time,
// when it aired, seconds played, how it ended, spot code, title, path), filtered by spot
// code or name, with a count per day. With the advert play list (EPL) of one day chosen
// beside it, every spot that list scheduled is matched to an airing of its block and code
// that day; a spot with none is a row of its own marked "not aired", an airing that ended
// early (cut, skipped, removed) is marked "cut short", and an advert that aired that day
// without being in the list "not in play list". The table exports as CSV cell for cell as
// it shows. GUI-free; the Proof of Play window is a view of it. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

#include "formats/AdvertSpot.h"
#include "formats/AsRunFile.h"

struct LogosEnv;

class ProofOfPlay : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kDate, kScheduled, kAired, kPlayed, kEnded, kSpotCode, kTitle, kPath, kCheck, kColumnCount };
  enum class Check { None, CutShort, NotAired, NotInPlayList };
  // Check of a row, as an int.
  static constexpr int kCheckRole = Qt::UserRole + 1;
  // The longest range read at once.
  static constexpr int kMaxDays = 366;

  struct Row {
    QDate date;
    QString scheduled;
    QTime aired;  // invalid: not aired
    double played = -1;
    QString category;
    QString block;
    QString ended;
    QString spotCode;
    QString title;
    QString path;
    Check check = Check::None;
  };
  struct DayCount {
    QDate date;
    bool read = false;  // its as-run file was there
    int aired = 0;      // rows shown that aired, cut short ones too
    int cutShort = 0;
    int notAired = 0;
    bool operator==(const DayCount&) const = default;
  };

  // The folder starts as the env's start folder, the dates as today.
  explicit ProofOfPlay(const LogosEnv& env, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The station folder whose as-run files are read (ends with '/').
  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);
  // Asks for the folder; cancelled changes nothing.
  void ChooseFolder();
  QDate From() const { return from_; }
  QDate To() const { return to_; }
  // A range turned round is taken the right way; one longer than kMaxDays is cut to it.
  void SetDates(const QDate& from, const QDate& to);
  // Part of a spot code or of a title, any case; empty shows every row.
  QString Filter() const { return filter_; }
  void SetFilter(const QString& text);
  // Adverts only (the start), or every clip that aired.
  bool AdvertsOnly() const { return advertsOnly_; }
  void SetAdvertsOnly(bool on);
  // Reads the files of the range again (the station goes on writing).
  void Reload();

  // The advert play list checked against the airings of its day.
  QString EplPath() const { return eplPath_; }
  QDate EplDay() const { return eplDay_; }
  // Asks for an EPL file; cancelled changes nothing.
  void ChooseEpl();
  // False (nothing changed) when the file cannot be read.
  bool SetEpl(const QString& path);
  void SetEplDay(const QDate& day);
  void ClearEpl();

  const QList<Row>& Rows() const { return rows_; }
  // One entry per date of the range, in order.
  const QList<DayCount>& Days() const { return days_; }
  QString Status() const { return status_; }

  // The table as CSV: the header line, then every row's cells as the table shows them.
  QByteArray ExportBytes() const;
  // Asks where, then writes it whole; a box when it cannot be written.
  void Export();
  bool ExportTo(const QString& path);

  static QString CheckText(Check check);

 signals:
  // Anything beside the rows: folder, dates, EPL, counts, status.
  void changed();

 private:
  void Read();
  void Rebuild();
  bool Shown(const Row& row) const;

  const LogosEnv& env_;
  QString folder_;
  QDate from_;
  QDate to_;
  QString filter_;
  bool advertsOnly_ = true;
  QString eplPath_;
  QDate eplDay_;
  QList<AdvertSpot> eplSpots_;
  // What the files of the range hold, and which dates had a file.
  QList<AsRunLine> lines_;
  QList<QDate> read_;
  int unreadable_ = 0;
  QList<Row> rows_;
  QList<DayCount> days_;
  QString status_;
};
