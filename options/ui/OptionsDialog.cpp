/*
 * Builds the options dialog as a scrolling column of groups above a fixed row of buttons, and
 * keeps it a view of OptionsModel. Each control's operator signal hands the action to the model,
 * and the model's changed signal redraws every control through Show. Redrawing relies on signals
 * that fire only for the operator (activated, clicked, textEdited), or on QSignalBlocker for spin
 * boxes, so showing a value does not come back as an edit. The list combos are registered per list
 * in lists_ and filled only by Show, never while they are built.
 */
#include "options/ui/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Buttons never become the default when focused, so Enter in a line edit or spin box presses none
// of them; the caption doubles as the object name, which Button looks up.
QPushButton* MakeButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  b->setObjectName(caption);
  return b;
}

}  // namespace

OptionsDialog::OptionsDialog(OptionsModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  using L = OptionsModel::List;
  setWindowTitle(QStringLiteral("KORVO XA Options"));
  setMinimumWidth(520);

  auto* devices = new QGroupBox(QStringLiteral("Sound outputs"), this);
  auto* grid = new QGridLayout(devices);
  // One sound output row: caption, its list combo, and a narrow "?" named after the caption (for
  // example "MAIN OUT ?", since the caption keeps its trailing space), which asks the model for
  // that output's device report.
  const auto deviceRow = [this, grid](int row, const QString& caption, L list) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(AddList(list), row, 1);
    auto* about = MakeButton(QStringLiteral("?"), this);
    about->setFixedWidth(28);
    about->setObjectName(caption + QStringLiteral("?"));
    grid->addWidget(about, row, 2);
    // list is captured by value, so each "?" reports its own output and not the last row's.
    connect(about, &QPushButton::clicked, this, [this, list] { model_.ShowDeviceReport(list); });
  };
  deviceRow(0, QStringLiteral("MAIN OUT "), L::MainOut);
  deviceRow(1, QStringLiteral("MONITOR "), L::Monitor);
  auto* mixer = MakeButton(QStringLiteral("Mixer?"), this);
  grid->addWidget(mixer, 2, 1, Qt::AlignLeft);
  connect(mixer, &QPushButton::clicked, this, [this] { model_.StartMixer(); });
  grid->addWidget(new QLabel(QStringLiteral("Output Latency")), 3, 0);
  grid->addWidget(AddList(L::Latency), 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("ms (shorter to cue by ear; longer is safer on a busy PC)")), 3, 2);

  auto* station = new QGroupBox(QStringLiteral("Station"), this);
  auto* form = new QGridLayout(station);
  form->addWidget(new QLabel(QStringLiteral("FPS ")), 0, 0);
  form->addWidget(AddList(L::Fps), 0, 1);
  form->addWidget(new QLabel(QStringLiteral("* For precise seeking set FPS to 25")), 0, 2, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("STYLE ")), 1, 0);
  form->addWidget(AddList(L::Style), 1, 1);
  form->addWidget(new QLabel(QStringLiteral("Remote Port")), 1, 2);
  form->addWidget(AddList(L::RemotePort), 1, 3);
  form->addWidget(new QLabel(QStringLiteral("Default Startup Program")), 2, 0);
  startUp_ = new QLineEdit(this);
  startUp_->setMaxLength(255);
  auto* browse = MakeButton(QStringLiteral("..."), this);
  auto* clear = MakeButton(QStringLiteral("X"), this);
  browse->setFixedWidth(28);
  clear->setFixedWidth(28);
  auto* path = new QHBoxLayout;
  path->addWidget(startUp_, 1);
  path->addWidget(browse);
  path->addWidget(clear);
  form->addLayout(path, 2, 1, 1, 3);
  // textEdited fires for the operator's typing but not for the setText in Show, so the model sees
  // every keystroke but never its own value echoed back.
  connect(startUp_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetStartUpProgram(text); });
  connect(browse, &QPushButton::clicked, this, [this] { model_.BrowseStartUpProgram(); });
  connect(clear, &QPushButton::clicked, this, [this] { model_.ClearStartUpProgram(); });
  // Rows 3 and 4 take the silence watch and row 5 loudness, below the three rows filled above.
  AddSilenceRows(form, 3);
  AddLoudnessRow(form, 5);

  // What stands behind each COM name of the "Remote Port" list: a serial port of this
  // system (a USB adapter by its stable name) or any device path typed in.
  auto* comGroup = new QGroupBox(QStringLiteral("Remote Port devices"), this);
  auto* comGrid = new QGridLayout(comGroup);
  for (int n = 0; n < OptionsModel::kComPorts; ++n) {
    const QString name = QStringLiteral("COM%1 Device").arg(n + 1);
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    // NoInsert keeps a typed path out of the item list, so the items stay exactly the model's
    // serial ports, which Show compares against before it rebuilds.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(180);
    combo->setObjectName(name);
    combo->setAccessibleName(name);
    combo->setToolTip(QStringLiteral("The serial port of COM%1, or a device path typed in").arg(n + 1));
    comDevices_[n] = combo;
    // Two ports to a row, each as label then combo: n = 0 and 1 fill row 0 (columns 0-1 and 2-3),
    // n = 2 and 3 fill row 1.
    comGrid->addWidget(new QLabel(QStringLiteral("COM%1 ").arg(n + 1)), n / 2, (n % 2) * 2);
    comGrid->addWidget(combo, n / 2, (n % 2) * 2 + 1);
    // Taken when chosen or when the typing is done: opening a port on every key would
    // probe half-typed names.
    connect(combo, &QComboBox::activated, this, [this, n, combo] { model_.SetComDevice(n, combo->currentText()); });
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
            [this, n, combo] { model_.SetComDevice(n, combo->currentText()); });
  }

  auto* switches = new QGroupBox(QStringLiteral("Options"), this);
  auto* boxes = new QVBoxLayout(switches);
  // Each switch stacks under the previous one in the Options group.
  const auto box = [this, boxes](const QString& caption) {
    auto* b = new QCheckBox(caption, this);
    boxes->addWidget(b);
    return b;
  };
  resolution_ = box(QStringLiteral("Always check monitor resolution at startup"));
  advertsCoded_ = box(QStringLiteral("Load Adverts as coded from Spotwright"));
  advertsNames_ = box(QStringLiteral("Load Adverts as Filenames extracted from Titles"));
  advertsOnTime_ = box(QStringLiteral("Start Adverts and Programs on time"));
  playLog_ = box(QStringLiteral("Log Players clips to 'korvolog.dat' file"));
  screenSaver_ = box(QStringLiteral("Always de-activate screen saver"));
  // Shown as always on and unchangeable; it is never connected to the model.
  screenSaver_->setChecked(true);
  screenSaver_->setEnabled(false);
  restart_ = box(QStringLiteral("Allow System Restart"));
  auto* restartNote = new QLabel(QStringLiteral("When play has stopped and cannot be started again, the computer\n"
                                                "itself is restarted as a last resort."),
                                 this);
  // Indented by 22 pixels so the note sits under the text of the switch above.
  restartNote->setContentsMargins(22, 0, 0, 0);
  restartNote->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
  boxes->addWidget(restartNote);
  // clicked carries the new state and fires only on the operator's click, so setChecked in Show
  // does not come back here.
  connect(resolution_, &QCheckBox::clicked, this, [this](bool on) { model_.SetChangeResolution(on); });
  // The two advert switches send no state: the model decides, and Show checks exactly one of them
  // from AdvertsByFilenames.
  connect(advertsCoded_, &QCheckBox::clicked, this, [this] { model_.ClickAdvertsCoded(); });
  connect(advertsNames_, &QCheckBox::clicked, this, [this] { model_.ClickAdvertsFilenames(); });
  connect(playLog_, &QCheckBox::clicked, this, [this](bool on) { model_.SetKeepPlayLog(on); });
  connect(advertsOnTime_, &QCheckBox::clicked, this, [this](bool on) { model_.SetAdvertsOnTime(on); });
  connect(restart_, &QCheckBox::clicked, this, [this](bool on) { model_.SetAllowSystemRestart(on); });

  auto* workingMode = MakeButton(QStringLiteral("Set Working Mode"), this);
  // Kept as a member, like apply_, because Show enables it from the model.
  changeScreen_ = MakeButton(QStringLiteral("Change to 800*600 pixels Now"), this);
  apply_ = MakeButton(QStringLiteral("APPLY"), this);
  auto* exit = MakeButton(QStringLiteral("EXIT"), this);
  connect(workingMode, &QPushButton::clicked, this, [this] { model_.StartWorkingMode(); });
  connect(changeScreen_, &QPushButton::clicked, this, [this] { model_.ChangeScreenNow(); });
  connect(apply_, &QPushButton::clicked, this, [this] { model_.Apply(); });
  // EXIT goes through reject, the same path as Escape, so the model is told either way.
  connect(exit, &QPushButton::clicked, this, &OptionsDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(workingMode);
  buttons->addWidget(changeScreen_);
  // The stretch pushes APPLY and EXIT to the right edge.
  buttons->addStretch();
  buttons->addWidget(apply_);
  buttons->addWidget(exit);

  // The groups scroll when the screen is lower than they are (800*600 with the Stream
  // group); the buttons stay in view.
  auto* groups = new QWidget;
  auto* column = new QVBoxLayout(groups);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(devices);
  column->addWidget(station);
  column->addWidget(comGroup);
  column->addWidget(switches);
  column->addWidget(BuildStreamGroup());
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The groups widen with the dialog; with horizontal scrolling off, their width must come from
  // the minimum set below.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(groups);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);
  // As tall as the groups need, within the station's 800*600 screen (or a lower one) and
  // room for the window's frame.
  constexpr int kStationScreenHeight = 600, kFrame = 40;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // room is the lower of 600 and the screen's available height; with no primary screen it falls
  // back to 600.
  const int room = std::min(kStationScreenHeight, screen ? screen->availableGeometry().height() : kStationScreenHeight);
  // The dialog's natural height: the groups and the button row plus spacing and the outer layout's
  // margins.
  const int wanted = groups->sizeHint().height() + buttons->sizeHint().height() + 3 * layout->spacing() +
                     layout->contentsMargins().top() + layout->contentsMargins().bottom();
  // Wide enough for the groups plus a vertical scroll bar, so the bar appearing does not crop the
  // groups' right edge.
  scroll->setMinimumWidth(groups->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  // For example groups 700 tall and buttons 30 on a 1080 screen: room is 600, so the height is
  // capped at 560 and the groups scroll; a dialog that needs less keeps its wanted height.
  resize(sizeHint().width(), std::min(wanted, room - kFrame));

  // Connected before the first Show, so every change the model announces from then on redraws the
  // whole dialog.
  connect(&model_, &OptionsModel::changed, this, &OptionsDialog::Show);
  Show();
}

QGroupBox* OptionsDialog::BuildStreamGroup() {
  auto* group = new QGroupBox(QStringLiteral("Stream"), this);
  auto* grid = new QGridLayout(group);
  // Each field takes its name, such as "Stream Host", both as object name and as accessible name.
  const auto line = [this](const char* name, int maxLength = 255) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
  };
  // The label's buddy passes focus to its field.
  const auto label = [grid](const char* caption, QWidget* buddy, int row, int column) {
    auto* l = new QLabel(QString::fromLatin1(caption));
    l->setBuddy(buddy);
    grid->addWidget(l, row, column);
  };
  stream_.enabled = new QCheckBox(QStringLiteral("Stream the main output to an Icecast server"), this);
  stream_.enabled->setObjectName(QStringLiteral("Stream Enabled"));
  stream_.format = new QComboBox(this);
  stream_.format->setObjectName(QStringLiteral("Stream Format"));
  stream_.format->addItems(OptionsModel::StreamFormats());
  stream_.bitrate = new QComboBox(this);
  stream_.bitrate->setObjectName(QStringLiteral("Stream Bitrate"));
  // Each rate shows as "N kbit/s" but carries the plain number as item data, which the activated
  // handler reads back.
  for (const int kbps : OptionsModel::StreamBitrates()) stream_.bitrate->addItem(QStringLiteral("%1 kbit/s").arg(kbps), kbps);
  stream_.host = line("Stream Host");
  stream_.port = new QSpinBox(this);
  stream_.port->setObjectName(QStringLiteral("Stream Port"));
  // 0 is left out, so the port is always a usable TCP port number.
  stream_.port->setRange(1, 65535);
  stream_.mount = line("Stream Mount");
  stream_.user = line("Stream User");
  stream_.password = line("Stream Password");
  stream_.password->setEchoMode(QLineEdit::Password);
  stream_.name = line("Stream Name");
  stream_.description = line("Stream Description");
  stream_.genre = line("Stream Genre");
  stream_.isPublic = new QCheckBox(QStringLiteral("Public (listed in directories)"), this);
  stream_.isPublic->setObjectName(QStringLiteral("Stream Public"));

  grid->addWidget(stream_.enabled, 0, 0, 1, 4);
  label("Format", stream_.format, 0, 4);
  grid->addWidget(stream_.format, 0, 5);
  grid->addWidget(stream_.bitrate, 0, 6);
  label("Host", stream_.host, 1, 0);
  grid->addWidget(stream_.host, 1, 1, 1, 3);
  label("Port", stream_.port, 1, 4);
  grid->addWidget(stream_.port, 1, 5);
  label("Mount", stream_.mount, 2, 0);
  grid->addWidget(stream_.mount, 2, 1);
  label("User", stream_.user, 2, 2);
  grid->addWidget(stream_.user, 2, 3);
  label("Password", stream_.password, 2, 4);
  grid->addWidget(stream_.password, 2, 5, 1, 2);
  label("Name", stream_.name, 3, 0);
  grid->addWidget(stream_.name, 3, 1, 1, 3);
  label("Genre", stream_.genre, 3, 4);
  grid->addWidget(stream_.genre, 3, 5, 1, 2);
  label("Description", stream_.description, 4, 0);
  grid->addWidget(stream_.description, 4, 1, 1, 3);
  grid->addWidget(stream_.isPublic, 4, 4, 1, 3);

  // Every stream control edits one field of a copy of the model's stream values through
  // EditStream.
  connect(stream_.enabled, &QCheckBox::clicked, this, [this](bool on) { EditStream([on](StreamOptions& s) { s.enabled = on; }); });
  connect(stream_.isPublic, &QCheckBox::clicked, this,
          [this](bool on) { EditStream([on](StreamOptions& s) { s.isPublic = on; }); });
  connect(stream_.format, &QComboBox::activated, this, [this](int index) {
    const QString format = stream_.format->itemText(index);
    EditStream([format](StreamOptions& s) { s.format = format; });
  });
  connect(stream_.bitrate, &QComboBox::activated, this, [this](int index) {
    const int kbps = stream_.bitrate->itemData(index).toInt();
    EditStream([kbps](StreamOptions& s) { s.bitrate = kbps; });
  });
  // valueChanged also fires when ShowStream sets the port, hence the blocker there; keyboard
  // tracking stays on, so each typed digit is an edit.
  connect(stream_.port, &QSpinBox::valueChanged, this, [this](int port) { EditStream([port](StreamOptions& s) { s.port = port; }); });
  // Binds a line edit to one QString member of StreamOptions through a pointer to member, so all
  // seven text fields share one handler.
  const auto text = [this](QLineEdit* edit, QString StreamOptions::*field) {
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& value) { EditStream([field, value](StreamOptions& s) { s.*field = value; }); });
  };
  text(stream_.host, &StreamOptions::host);
  text(stream_.mount, &StreamOptions::mount);
  text(stream_.user, &StreamOptions::user);
  text(stream_.password, &StreamOptions::password);
  text(stream_.name, &StreamOptions::name);
  text(stream_.description, &StreamOptions::description);
  text(stream_.genre, &StreamOptions::genre);
  return group;
}

// Read, change, write back whole: the model always gets a complete StreamOptions in which only the
// edited field differs from what it holds.
void OptionsDialog::EditStream(const std::function<void(StreamOptions&)>& edit) {
  StreamOptions s = model_.Stream();
  edit(s);
  model_.SetStream(s);
}

void OptionsDialog::ShowStream() {
  const StreamOptions& s = model_.Stream();
  // Only the port needs blocking: its valueChanged would send the shown value back as an edit,
  // while the other stream controls' signals fire for the operator alone.
  const QSignalBlocker port(stream_.port);
  stream_.enabled->setChecked(s.enabled);
  stream_.isPublic->setChecked(s.isPublic);
  // A format not in the list gives index -1 and shows none chosen.
  stream_.format->setCurrentIndex(stream_.format->findText(s.format));
  // A stored rate that is not offered shows as none chosen; APPLY keeps it as it is.
  stream_.bitrate->setCurrentIndex(stream_.bitrate->findData(s.bitrate));
  stream_.port->setValue(s.port);
  // A field is rewritten only when it differs, so one being typed in keeps its cursor and undo
  // history.
  const auto text = [](QLineEdit* edit, const QString& value) {
    if (edit->text() != value) edit->setText(value);
  };
  text(stream_.host, s.host);
  text(stream_.mount, s.mount);
  text(stream_.user, s.user);
  text(stream_.password, s.password);
  text(stream_.name, s.name);
  text(stream_.description, s.description);
  text(stream_.genre, s.genre);
}

void OptionsDialog::AddSilenceRows(QGridLayout* form, int row) {
  const auto spin = [this](int low, int high, const QString& suffix, const QString& name) {
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    box->setSuffix(suffix);
    // Without keyboard tracking, valueChanged fires when typing ends (Enter or leaving the box) or
    // on the arrows, not on each digit.
    box->setKeyboardTracking(false);
    box->setObjectName(name);
    return box;
  };
  silenceLevel_ = spin(settings::kSilenceLevelLowest, settings::kSilenceLevelHighest, QStringLiteral(" dBFS"),
                       QStringLiteral("Silence Level"));
  silenceSeconds_ = spin(settings::kSilenceSecondsFewest, settings::kSilenceSecondsMost, QStringLiteral(" s"),
                         QStringLiteral("Silence Seconds"));
  form->addWidget(new QLabel(QStringLiteral("Silence Level")), row, 0);
  form->addWidget(silenceLevel_, row, 1);
  form->addWidget(new QLabel(QStringLiteral("Silence Seconds")), row, 2);
  form->addWidget(silenceSeconds_, row, 3);
  form->addWidget(new QLabel(QStringLiteral("Silence Fallback List")), row + 1, 0);
  silenceFallback_ = new QLineEdit(this);
  silenceFallback_->setObjectName(QStringLiteral("Silence Fallback List"));
  silenceFallback_->setMaxLength(255);
  auto* browse = MakeButton(QStringLiteral("..."), this);
  auto* clear = MakeButton(QStringLiteral("X"), this);
  // Renamed after MakeButton, because the captions "..." and "X" already name the startup
  // program's buttons.
  browse->setObjectName(QStringLiteral("Silence Fallback List..."));
  clear->setObjectName(QStringLiteral("Silence Fallback List X"));
  browse->setFixedWidth(28);
  clear->setFixedWidth(28);
  auto* path = new QHBoxLayout;
  path->addWidget(silenceFallback_, 1);
  path->addWidget(browse);
  path->addWidget(clear);
  form->addLayout(path, row + 1, 1, 1, 3);
  // Show blocks both boxes while it sets them, so only the operator's changes reach the model.
  connect(silenceLevel_, &QSpinBox::valueChanged, this, [this](int db) { model_.SetSilenceLevel(db); });
  connect(silenceSeconds_, &QSpinBox::valueChanged, this, [this](int s) { model_.SetSilenceSeconds(s); });
  connect(silenceFallback_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetSilenceFallbackList(text); });
  connect(browse, &QPushButton::clicked, this, [this] { model_.BrowseSilenceFallbackList(); });
  connect(clear, &QPushButton::clicked, this, [this] { model_.ClearSilenceFallbackList(); });
}

void OptionsDialog::AddLoudnessRow(QGridLayout* form, int row) {
  loudnessLeveling_ = new QCheckBox(QStringLiteral("Loudness Leveling"), this);
  loudnessLeveling_->setObjectName(QStringLiteral("Loudness Leveling"));
  loudnessLeveling_->setToolTip(QStringLiteral("Play every measured clip at the target loudness"));
  loudnessTarget_ = new QSpinBox(this);
  loudnessTarget_->setRange(settings::kLoudnessTargetLowest, settings::kLoudnessTargetHighest);
  loudnessTarget_->setSuffix(QStringLiteral(" LUFS"));
  loudnessTarget_->setKeyboardTracking(false);
  loudnessTarget_->setObjectName(QStringLiteral("Loudness Target"));
  form->addWidget(loudnessLeveling_, row, 0, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Loudness Target")), row, 2);
  form->addWidget(loudnessTarget_, row, 3);
  connect(loudnessLeveling_, &QCheckBox::clicked, this, [this](bool on) { model_.SetLoudnessLeveling(on); });
  connect(loudnessTarget_, &QSpinBox::valueChanged, this, [this](int lufs) { model_.SetLoudnessTarget(lufs); });
}

// Registers the combo under its list so Show fills it and ListOf finds it; a second AddList for
// the same list would replace the first in lists_.
QComboBox* OptionsDialog::AddList(OptionsModel::List list) {
  auto* combo = new QComboBox(this);
  combo->setMinimumWidth(120);
  lists_.insert(list, combo);
  // The model receives only the chosen index; what it means belongs to the model's list.
  connect(combo, &QComboBox::activated, this, [this, list](int index) { model_.Choose(list, index); });
  return combo;
}

// Searches the dialog's direct children by object name only; nullptr when none matches.
QPushButton* OptionsDialog::Button(const QString& caption) const {
  return findChild<QPushButton*>(caption, Qt::FindDirectChildrenOnly);
}

void OptionsDialog::Show() {
  for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
    const OptionsList& l = model_.Of(it.key());
    QComboBox* combo = it.value();
    // Blocked while rebuilt and reselected, so none of the combo's signals fire from this code.
    const QSignalBlocker block(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    // Rebuilt only when the items differ, so an unchanged list is left alone; a selected of -1
    // shows nothing chosen.
    if (shown != l.items) {
      combo->clear();
      combo->addItems(l.items);
    }
    combo->setCurrentIndex(l.selected);
  }
  for (int n = 0; n < OptionsModel::kComPorts; ++n) {
    QComboBox* combo = comDevices_[n];
    const QSignalBlocker block(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != model_.SerialPorts()) {
      combo->clear();
      combo->addItems(model_.SerialPorts());
    }
    // A typed path that is not among the ports gives index -1, which clears the edit text;
    // setEditText then puts the stored device back.
    combo->setCurrentIndex(int(model_.SerialPorts().indexOf(model_.ComDevice(n))));
    combo->setEditText(model_.ComDevice(n));
  }
  if (startUp_->text() != model_.StartUpProgram()) startUp_->setText(model_.StartUpProgram());
  resolution_->setChecked(model_.ChangeResolution());
  // The two advert switches always show opposite states.
  advertsCoded_->setChecked(!model_.AdvertsByFilenames());
  advertsNames_->setChecked(model_.AdvertsByFilenames());
  advertsOnTime_->setChecked(model_.AdvertsOnTime());
  playLog_->setChecked(model_.KeepPlayLog());
  restart_->setChecked(model_.AllowSystemRestart());
  {
    // Spin boxes emit valueChanged on setValue too, so they are blocked here; the check boxes and
    // line edits need no blocker because their connected signals fire only for the operator.
    const QSignalBlocker blockLevel(silenceLevel_);
    const QSignalBlocker blockSeconds(silenceSeconds_);
    silenceLevel_->setValue(model_.SilenceLevel());
    silenceSeconds_->setValue(model_.SilenceSeconds());
    const QSignalBlocker blockTarget(loudnessTarget_);
    loudnessTarget_->setValue(model_.LoudnessTarget());
  }
  loudnessLeveling_->setChecked(model_.LoudnessLeveling());
  if (silenceFallback_->text() != model_.SilenceFallbackList()) silenceFallback_->setText(model_.SilenceFallbackList());
  apply_->setEnabled(model_.ApplyEnabled());
  changeScreen_->setEnabled(model_.ChangeScreenEnabled());
  ShowStream();
}

// The model hears of the exit before the dialog closes as Rejected.
void OptionsDialog::reject() {
  model_.Exit();
  done(QDialog::Rejected);
}
