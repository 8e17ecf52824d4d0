// The "KORVO XA Options" dialog: a view of OptionsModel. Every control sends the
// operator's action to the model and the whole dialog redraws from it.
#pragma once

#include <QDialog>
#include <QMap>

#include <functional>

#include "options/OptionsModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(OptionsModel& model, QWidget* parent = nullptr);

  QComboBox* ListOf(OptionsModel::List list) const { return lists_.value(list); }
  // The device behind "COM1" to "COM4" (n 0 to 3): the system's serial ports, or a path typed in.
  QComboBox* ComDevice(int n) const { return n >= 0 && n < OptionsModel::kComPorts ? comDevices_[n] : nullptr; }
  QPushButton* Button(const QString& caption) const;

 public slots:
  // EXIT; Escape and the close box come here too.
  void reject() override;

 private:
  void Show();
  QComboBox* AddList(OptionsModel::List list);
  QGroupBox* BuildStreamGroup();
  void ShowStream();
  // A copy of the model's "Stream" values with one edit, for the model.
  void EditStream(const std::function<void(StreamOptions&)>& edit);
  // The silence watch's level, seconds and fallback list: two rows of the station's grid
  // rather than a group of their own, so the dialog still fits an 800 x 600 screen.
  void AddSilenceRows(QGridLayout* form, int row);
  // Even loudness: the switch and the target on one row of the same grid.
  void AddLoudnessRow(QGridLayout* form, int row);

  OptionsModel& model_;
  QMap<OptionsModel::List, QComboBox*> lists_;
  QComboBox* comDevices_[OptionsModel::kComPorts] = {};
  QLineEdit* startUp_ = nullptr;
  QCheckBox* resolution_ = nullptr;
  QCheckBox* advertsCoded_ = nullptr;
  QCheckBox* advertsNames_ = nullptr;
  QCheckBox* advertsOnTime_ = nullptr;
  QCheckBox* playLog_ = nullptr;
  QCheckBox* screenSaver_ = nullptr;
  QCheckBox* restart_ = nullptr;
  QSpinBox* silenceLevel_ = nullptr;
  QSpinBox* silenceSeconds_ = nullptr;
  QLineEdit* silenceFallback_ = nullptr;
  QCheckBox* loudnessLeveling_ = nullptr;
  QSpinBox* loudnessTarget_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* changeScreen_ = nullptr;
  struct {
    QCheckBox* enabled = nullptr;
    QLineEdit* host = nullptr;
    QSpinBox* port = nullptr;
    QLineEdit* mount = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QComboBox* format = nullptr;
    QComboBox* bitrate = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* description = nullptr;
    QLineEdit* genre = nullptr;
    QCheckBox* isPublic = nullptr;
  } stream_;
};
