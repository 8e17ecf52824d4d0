// The "Proof of Play" window of the logos tool: the station folder, the dates, the filter
// and the advert play list to check on the left of a view of ProofOfPlay's table, the
// counts per day beside it, and the export. Airings that need a look stand out: a spot
// that did not air in red, one cut short in amber. It holds no state of its own.
#pragma once

#include <QDialog>

class ProofOfPlay;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

class ProofOfPlayWindow : public QDialog {
  Q_OBJECT

 public:
  // The model must outlive the window.
  explicit ProofOfPlayWindow(ProofOfPlay& model, QWidget* parent = nullptr);

  QTableView* Table() const { return table_; }
  QTableWidget* DayTable() const { return days_; }
  QLineEdit* FilterBox() const { return filter_; }
  QDateEdit* FromBox() const { return from_; }
  QDateEdit* ToBox() const { return to_; }
  QDateEdit* EplDayBox() const { return eplDay_; }
  QCheckBox* AdvertsOnlyBox() const { return advertsOnly_; }
  QLabel* StatusLine() const { return status_; }
  QPushButton* ExportButton() const { return export_; }

 private:
  void Show();

  ProofOfPlay& model_;
  QLineEdit* folder_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QCheckBox* advertsOnly_ = nullptr;
  QLineEdit* epl_ = nullptr;
  QDateEdit* eplDay_ = nullptr;
  QTableView* table_ = nullptr;
  QTableWidget* days_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* export_ = nullptr;
};
