/*
 * Builds the station's main console window and routes operator input into the station's command
 * table. The constructor creates the Station and its on-air, timing, analysis and loudness
 * helpers. BuildControls then lays out the labels, tool buttons, deck panels and lists, defines
 * the window-level commands and wires buttons and panel signals to ConsoleCommands::Run. An
 * application-wide event filter turns key presses into KeyboardMap actions and right clicks into
 * the matching context menu. Start runs the station with hooks for the display mode and window
 * fit; RequestExit saves, restores the display and stops the station before closing.
 */
#include "app/MainWindow.h"

#include "adverts/ui/AdvertsPanel.h"
#include "app/AutomationToggles.h"
#include "app/ContextMenus.h"
#include "app/InfoPagesDialog.h"
#include "app/OnAirView.h"
#include "app/RemoteModeView.h"
#include "app/ScreenFit.h"
#include "app/StationHelp.h"
#include "audio/DecoderEngine.h"
#include "deck/ui/CentrePanel.h"
#include "deck/ui/CheckOnLoadButton.h"
#include "deck/ui/DeckPanel.h"
#include "deck/ui/DeckPanels.h"
#include "loudness/LoudnessLeveling.h"
#include "mix/StyleEditorModel.h"
#include "mix/ui/MixStylePanel.h"
#include "mix/ui/StyleEditorDialog.h"
#include "options/RemotePorts.h"
#include "options/ui/EngineInfoDialog.h"
#include "options/ui/OptionsDialog.h"
#include "platform/Dialogs.h"
#include "platform/PlayLog.h"
#include "platform/SystemServices.h"
#include "platform/ui/Theme.h"
#include "programs/ui/DayProgramMakerDialog.h"
#include "programs/ui/ProgramsPanel.h"
#include "songs/ui/ClipInfoBox.h"
#include "songs/ui/SongsListPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>

namespace {

const QString kTitle = QStringLiteral("KORVO XA");
// From x = 6 the status line ends at 642, where the status lamps start.
constexpr int kStatusWidth = 636;

// Describes one tool button. The caption is also the key under which BuildToolButtons files the
// button in toolButtons_; an empty tip sets no tooltip.
struct ToolButtonEntry {
  const char* caption;
  const char* tip;
};

// Left to right along the top of the window.
constexpr ToolButtonEntry kToolButtons[] = {
    {"S", "Shuffle Play List"},
    {"D", "Delete Clip"},
    {"L", "Load Mp3's folder/KORVO Play List"},
    {"V", "Save Play List"},
    {"C", "Clear Play List"},
    {"A", "About KORVO"},
    {"T", "Count Play List Total Play Time"},
    {"+=", "Add the selected clip to your favorits play list"},
    {"R", "Remote Control"},
    {"H", "Help"},
    {"P", "Set Programs To Play"},
    {"I", "View engine informations"},
    {"O", "Set KORVO xa Options and Preferances"},
    {"m", "Edit Mix Styles"},
    {"X", "Exit"},
    {".", ""},
};

}  // namespace

// loudness_ takes analysis_'s store, so analysis_ must already be built when loudness_ is
// initialised. The window starts at a fixed 800 by 600, which FitWindowToScreen may later replace.
MainWindow::MainWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      station_(std::make_unique<Station>(ctx)),
      onAir_(std::make_unique<StationOnAir>(*station_)),
      onTime_(std::make_unique<StationOnTime>(*station_)),
      analysis_(std::make_unique<StationAnalysis>(*station_)),
      loudness_(std::make_unique<StationLoudness>(*station_, *analysis_->Store())) {
  // A clip measured while it sits in a deck gets its gain then.
  connect(analysis_.get(), &StationAnalysis::clipMeasured, &loudness_->Leveling(), &LoudnessLeveling::OnClipMeasured);
  setWindowTitle(kTitle);
  setFixedSize(800, 600);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildControls();
  setAcceptDrops(true);
}

MainWindow::~MainWindow() {
  // Removing the filter first keeps eventFilter from running while the window is torn down. If any
  // busy source is still set, the wait cursor pushed by SetBusyCursor is popped here.
  qApp->removeEventFilter(this);
  if (busySources_) QApplication::restoreOverrideCursor();
  // The views go before the station they show.
  onAirView_.reset();
  deckPanels_.reset();
  // Deletes the direct child widgets while the station they point into still exists. songsPanel_
  // is then cleared because it no longer points to a live panel.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  songsPanel_ = nullptr;
  // The helpers go before station_, since each was built over it.
  loudness_.reset();
  analysis_.reset();
  onAir_.reset();
  station_.reset();
}

// The order of steps matters. BuildToolButtons fills toolButtons_ and BuildLists creates the
// panels before LayoutLists, ContextMenus and ConnectCommands use them. The event filter goes in
// last, once every widget it inspects exists.
void MainWindow::BuildControls() {
  status_ = new QLabel(station_->StatusText(), this);
  status_->setObjectName(QStringLiteral("StatusLine"));
  // Ends where the lamps begin (AutomationToggles), so they never cover its text.
  status_->setGeometry(6, 578, kStatusWidth, 18);
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  connect(station_.get(), &Station::statusChanged, status_, &QLabel::setText);

  startDir_ = new QLabel(this);
  startDir_->setObjectName(QStringLiteral("StartDir"));
  startDir_->hide();

  playLogIndicator_ = new QLabel(QStringLiteral("LOG"), this);
  playLogIndicator_->setObjectName(QStringLiteral("PlayLogIndicator"));
  playLogIndicator_->setToolTip(QStringLiteral("korvolog.dat"));
  // The LOG label sits at the far right, from x 760 to 794, and is shown only when the keepPlayLog
  // setting is on; Start and OpenOptions set this.
  playLogIndicator_->setGeometry(760, 578, 34, 18);
  playLogIndicator_->setAlignment(Qt::AlignCenter);
  playLogIndicator_->setStyleSheet(QStringLiteral("color: #ff5050; font-weight: bold;"));
  playLogIndicator_->hide();

  auto* clockCaption = new QLabel(QStringLiteral("System Time:"), this);
  clockCaption->setGeometry(640, 4, 80, 20);
  clock_ = new QLabel(station_->ClockText(), this);
  clock_->setObjectName(QStringLiteral("SystemTime"));
  clock_->setGeometry(722, 4, 72, 20);
  clock_->setStyleSheet(QStringLiteral("color: #ffb000; font: bold 13px monospace;"));
  connect(station_.get(), &Station::clockChanged, clock_, &QLabel::setText);

  BuildToolButtons();

  // Keeps the keyboard focus so sliders and buttons never take key strokes themselves.
  focusHolder_ = new QPushButton(QStringLiteral("Hidden/Focus"), this);
  // A 1 by 1 button at the corner, lowered under the other widgets, can hold the focus without
  // being seen.
  focusHolder_->setGeometry(0, 0, 1, 1);
  focusHolder_->setAutoDefault(false);
  focusHolder_->lower();
  connect(station_.get(), &Station::focusHiddenRequested, this, [this] { focusHolder_->setFocus(); });

  deckPanels_ = std::make_unique<DeckPanels>(station_->DeckSet(), this);
  // Deck 1 sits at x = 232, the centre at 446 and deck 2 at 584. This leaves 212 px for deck 1 and
  // 136 for the centre, each followed by a 2 px gap.
  deckPanels_->Deck(1)->move(232, 28);
  deckPanels_->Centre()->move(232 + 212 + 2, 28);
  deckPanels_->Deck(2)->move(232 + 212 + 2 + 136 + 2, 28);

  auto* mixPanel = new MixStylePanel(station_->MixStyles(), this);
  mixPanel->setGeometry(232, 362, 330, 120);
  // Under the mix style, wide enough for its lines.
  auto* clipInfo = new ClipInfoBox(station_->Songs(), this);
  clipInfo->setGeometry(232, 486, 330, 88);

  QPushButton* checkOnLoad = deckPanels_->CheckOnLoad();
  checkOnLoad->setGeometry(568, 366, 110, 24);
  checkOnLoad->setToolTip(QStringLiteral("Check Clip before load"));
  checkOnLoad->setStyleSheet(LampButtonStyle());
  checkOnLoad->show();

  BuildLists();
  toggles_ = new AutomationToggles(*station_, this);
  connect(toggles_, &AutomationToggles::listsChanged, this, &MainWindow::LayoutLists);
  LayoutLists();
  // Mix work and remote work each use their own busy bit, so one of them ending does not clear the
  // wait cursor the other still needs.
  connect(&station_->Mix(), &AutoMix::busyChanged, this, [this](bool on) { SetBusyCursor(kMixBusy, on); });
  new RemoteModeView(*station_, this);
  onAirView_ = std::make_unique<OnAirView>(onAir_->Events(), *deckPanels_, station_->Songs().Model());
  connect(station_.get(), &Station::remoteBusyChanged, this, [this](bool on) { SetBusyCursor(kRemoteBusy, on); });
  // The menus need all three list panels, so they are created after BuildLists.
  menus_ = new ContextMenus(station_->Commands(), *songsPanel_, *advertsPanel_, *programsPanel_, this);
  DefineWindowCommands();
  ConnectCommands();

  qApp->installEventFilter(this);
}

void MainWindow::BuildLists() {
  // The panel reports status text to SetStatus through this callback.
  songsPanel_ = new SongsListPanel(station_->Songs(), [this](const QString& text) { SetStatus(text); }, this);
  // Read-only until it has the focus: in mix mode keys are console commands.
  songsPanel_->SearchField()->setReadOnly(true);
  advertsPanel_ = new AdvertsPanel(station_->AdvertSet(), this);
  programsPanel_ = new ProgramsPanel(station_->Programs(), this);
}

void MainWindow::LayoutLists() {
  // The left column from below the tool row to above the status line. The songs list
  // takes what the lists below it leave; each of those shows eight whole rows on its own
  // and five when both are on, so neither shrinks to a row or two.
  constexpr int kLeft = 6, kTop = 28, kWidth = 220, kBottom = 574, kGap = 4;
  const bool advertsOn = station_->AdvertSet().AdvertsEnabled();
  const bool programsOn = station_->Programs().ProgramsEnabled();
  // With both lists on, each shows five rows; with only one on, it shows eight.
  const int rows = advertsOn && programsOn ? 5 : 8;
  const int programsHeight = programsOn ? programsPanel_->HeightForRows(rows) : 0;
  const int advertsHeight = advertsOn ? advertsPanel_->HeightForRows(rows) : 0;
  int below = 0;
  if (programsOn) below += programsHeight + kGap;
  if (advertsOn) below += advertsHeight + kGap;
  songsPanel_->setGeometry(kLeft, kTop, kWidth, kBottom - kTop - below);
  // y starts 4 px below the songs list's bottom (574 - below). With both lists on, the adverts
  // panel then ends at 574 - below + 4 + programsHeight + 4 + advertsHeight = 574, exactly at
  // kBottom.
  int y = kBottom - below + kGap;
  // A list that is off still gets a height of 0 and is hidden, so no earlier geometry of it stays
  // on screen.
  programsPanel_->setGeometry(kLeft, y, kWidth, programsHeight);
  programsPanel_->setVisible(programsOn);
  if (programsOn) y += programsHeight + kGap;
  advertsPanel_->setGeometry(kLeft, y, kWidth, advertsHeight);
  advertsPanel_->setVisible(advertsOn);
}

void MainWindow::OpenDayProgramMaker() {
  // The maker gets a callback that runs the Help command. It lives only as long as this modal
  // dialog does.
  const auto maker = station_->NewDayProgramMaker([this] { station_->Commands().Run(ConsoleCommand::Help); });
  DayProgramMakerDialog dialog(*maker, this);
  dialog.exec();
}


void MainWindow::SetBusyCursor(unsigned source, bool on) {
  // One wait cursor however many jobs want it; it goes when the last of them ends.
  const bool before = busySources_ != 0;
  busySources_ = on ? busySources_ | source : busySources_ & ~source;
  const bool after = busySources_ != 0;
  if (after == before) return;
  if (after)
    QApplication::setOverrideCursor(Qt::BusyCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Defines the commands whose work needs this window's widgets or dialogs; the buttons and the key
// map only name them through ConsoleCommands::Run. The int each handler receives is the deck
// number, which these handlers do not use.
void MainWindow::DefineWindowCommands() {
  using C = ConsoleCommand;
  ConsoleCommands& commands = station_->Commands();
  SongsCommands& list = station_->PlayList();
  // Column 1 searches titles and column 2 searches paths, both using the search box's current
  // text.
  commands.Define(C::SearchTitles, [this, &list](int) { list.Search(1, songsPanel_->SearchField()->text()); });
  commands.Define(C::SearchPaths, [this, &list](int) { list.Search(2, songsPanel_->SearchField()->text()); });
  commands.Define(C::LoadClips, [this, &list](int) {
    list.LoadClips(ClipLoader::kMp3);
    // Loading can change the size the window needs, so it is fitted to the screen again.
    FitWindowToScreen();
  });
  commands.Define(C::FocusSearch, [this](int) { songsPanel_->SearchField()->setFocus(); });
  commands.Define(C::FocusHidden, [this](int) { focusHolder_->setFocus(); });
  commands.Define(C::About, [this](int) { ShowAbout(); });
  commands.Define(C::Help, [this](int) { ctx_.system.OpenUrl(StationHelpIndex(ctx_.startFolder)); });
  // The editor works on its own copy; only its Exit puts the saved table into force.
  commands.Define(C::MixStyleEditor, [this](int) {
    StyleEditorModel editor(ctx_.dialogs, ctx_.startFolder);
    StyleEditorDialog dialog(editor, this);
    if (dialog.exec() == QDialog::Accepted) station_->MixStyles().ReloadAfterEditor(station_->Settings().defMixStyle);
  });
  commands.Define(C::Exit, [this](int) { RequestExit(); });
  commands.Define(C::Options, [this](int) { OpenOptions(); });
  commands.Define(C::EngineInfo, [this](int) { OpenEngineInfo(); });
  commands.Define(C::DayPrograms, [this](int) { OpenDayProgramMaker(); });
  commands.Define(C::InfoPages, [this](int) {
    InfoPagesDialog pages(this);
    // Centres the dialog over the main window before running it modally.
    pages.move(geometry().center() - pages.rect().center());
    pages.exec();
  });
}

// Must run after BuildToolButtons, which fills toolButtons_. A caption not found there gives a
// null button from value(), and connect then makes no connection.
void MainWindow::ConnectCommands() {
  using C = ConsoleCommand;
  const ConsoleCommands& commands = station_->Commands();
  connect(deckPanels_.get(), &DeckPanels::MixClicked, this, [&commands] { commands.Run(C::Mix); });
  connect(deckPanels_.get(), &DeckPanels::OpenRequested, this,
          [&commands](int deck) { commands.Run(C::OpenIntoDeck, deck); });
  // Looks a tool button up by its caption and makes its click run the command with no deck
  // argument.
  const auto button = [this, &commands](const char* caption, ConsoleCommand command) {
    connect(toolButtons_.value(QString::fromLatin1(caption)), &QPushButton::clicked, this,
            [&commands, command] { commands.Run(command); });
  };
  button("S", C::Shuffle);
  button("D", C::RemoveClip);
  button("L", C::LoadClips);
  button("V", C::SavePlayList);
  button("C", C::ClearPlayList);
  button("A", C::About);
  button("H", C::Help);
  button("T", C::CountTimes);
  button("+=", C::AddToFavourites);
  button("m", C::MixStyleEditor);
  button("R", C::RemoteControl);
  button("X", C::Exit);
  button("I", C::EngineInfo);
  button("O", C::Options);
  button("P", C::DayPrograms);
  button(".", C::InfoPages);

  SongsCommands& list = station_->PlayList();
  connect(songsPanel_, &SongsListPanel::loadSelectedRequested, this, [&commands] { commands.Run(C::LoadSelected); });
  connect(songsPanel_, &SongsListPanel::searchRequested, this,
          [&list](int column, const QString& text) { list.Search(column, text); });
  connect(songsPanel_, &SongsListPanel::aplClicked, this,
          [this] { station_->Profile().Run(songsPanel_->SearchField()->text()); });
  // Profile runs over the search text show the wait cursor under their own busy bit.
  connect(&station_->Profile(), &PlayListProfile::busyChanged, this, [this](bool on) { SetBusyCursor(kScanBusy, on); });
  connect(songsPanel_, &SongsListPanel::filesDropped, this,
          [&list](const QStringList& files) { list.Loader().DropFiles(files); });
}

void MainWindow::BuildToolButtons() {
  int x = 232;
  // There are 16 buttons, each 24 wide, placed every 25 px from x = 232. The last starts at 607
  // and ends at 631, left of the clock caption at 640.
  for (const auto& entry : kToolButtons) {
    const QString caption = QString::fromLatin1(entry.caption);
    auto* b = new QPushButton(caption, this);
    b->setGeometry(x, 4, 24, 20);
    // NoFocus keeps a click from taking the keyboard away from the focus holder.
    b->setFocusPolicy(Qt::NoFocus);
    if (*entry.tip) b->setToolTip(QString::fromLatin1(entry.tip));
    toolButtons_.insert(caption, b);
    x += 25;
  }
}

void MainWindow::Start() {
  // Records the screen size before any display mode change. afterSettings compares its width with
  // 800, and RequestExit restores it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) screenAtStart_ = screen->size();
  startDir_->setText(ctx_.startFolder);

  Station::StartUpHooks hooks;
  hooks.afterSettings = [this] {
    playLogIndicator_->setVisible(station_->Settings().keepPlayLog);
    if (screenAtStart_.width() != 800 && station_->Settings().changeResolution) {
      // A return of 0 counts as success. Only then is the old size kept and the change marked to
      // be undone at exit.
      if (ctx_.system.ChangeDisplayMode(800, 600) == 0) {
        previousScreen_ = screenAtStart_;
        displayModeChanged_ = true;
      }
    }
  };
  hooks.beforeSongsList = [this] {
    // The window is placed at the top-left corner and fitted to the screen before the songs list
    // is loaded.
    move(0, 0);
    FitWindowToScreen();
  };
  station_->Start(hooks);
}

void MainWindow::FitWindowToScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) FitTo(screen->size());
}

void MainWindow::FitTo(QSize screen) {
  // FitToScreen may return nothing; in that case the size and position stay as they are.
  if (const auto place = FitToScreen(screen)) {
    setFixedSize(place->size());
    move(place->topLeft());
  }
}

bool MainWindow::RequestExit() {
  // Once exit has started, later calls return true at once without asking again.
  if (exiting_) return true;
  const auto answer = ctx_.dialogs.Message(QStringLiteral("Quit KORVO xa?"), kTitle, Dialogs::Icon::Question,
                                           Dialogs::Buttons::YesNo, Dialogs::Answer::No);
  if (answer != Dialogs::Answer::Yes) return false;
  exiting_ = true;

  // Saves first, then restores the display mode only if this run changed it, then stops the
  // station and closes with Accepted.
  station_->SaveAtExit();
  if (displayModeChanged_ && station_->Settings().changeResolution) {
    ctx_.system.ChangeDisplayMode(previousScreen_.width(), previousScreen_.height());
  }
  station_->Stop();
  done(QDialog::Accepted);
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // If the operator answers No, the event is ignored and the window stays open.
  if (exiting_ || RequestExit()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted; dropEvent then keeps only the local files among them.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  // The drop is accepted even when no URL is a local file; in that case nothing is loaded.
  event->acceptProposedAction();
  if (!files.isEmpty()) station_->PlayList().Loader().DropFiles(files);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter is installed on the application, so it sees events for every object. Losing
  // activation clears KeyboardMap's Control state, since the matching key release may reach
  // another window.
  if (event->type() == QEvent::WindowDeactivate && watched == this) keyboard_.FocusLost();
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::ContextMenu)
    return ContextMenuEvent(watched, event);
  QLineEdit* search = songsPanel_ ? songsPanel_->SearchField() : nullptr;
  if (watched == search && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    OnSearchFocus(event->type() == QEvent::FocusIn);
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys for other windows, such as a modal dialog opened from here, pass untouched, as do keys
  // that arrive while this window is inactive.
  if (!widget || widget->window() != this || !isActiveWindow()) return false;
  const bool inSearchBox = search && search->hasFocus();
  // Handle also sees key releases, which it needs to track which Control key is down; only presses
  // go on to run a command.
  const KeyAction action = keyboard_.Handle(*static_cast<QKeyEvent*>(event), inSearchBox);
  if (event->type() == QEvent::KeyRelease) return false;
  // The context-menu key opens the menu just inside the window's top-left corner.
  if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
    menus_->Show(mapToGlobal(QPoint(5, 5)));
    return true;
  }
  station_->Commands().Run(action.command, action.deck);
  if (action.moveFocus) focusHolder_->setFocus();
  // Returning true swallows the key. passOn lets it reach the focused widget, as when typing in
  // the search box.
  return !action.passOn;
}

bool MainWindow::ContextMenuEvent(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // A right press only picks which menu will show and is then let through; the ContextMenu event
    // that follows shows the menu.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) return false;
    // Chosen before the click goes on, so the menu that follows is the list's.
    const auto within = [widget](QWidget* list) { return list->isVisible() && (list == widget || list->isAncestorOf(widget)); };
    if (within(songsPanel_->View())) menus_->Selector().Choose(ContextMenuSelector::kSongs);
    if (within(advertsPanel_->View())) menus_->Selector().Choose(ContextMenuSelector::kLogos);
    if (within(programsPanel_->View())) menus_->Selector().Choose(ContextMenuSelector::kPrograms);
    return false;
  }
  // The search box keeps its own editing menu.
  if (qobject_cast<QLineEdit*>(widget)) return false;
  const auto* menu = static_cast<QContextMenuEvent*>(event);
  // A menu opened from the keyboard appears at (5, 5) inside the window; a mouse-opened menu
  // appears at the pointer.
  menus_->Show(menu->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : menu->globalPos());
  return true;
}

void MainWindow::OnSearchFocus(bool in) {
  // The search box is editable only while it has the focus; elsewhere keys act as console
  // commands, and the status line reports which mode applies.
  songsPanel_->SearchField()->setReadOnly(!in);
  SetStatus(in ? QStringLiteral("KEYBOARD MODE: SERACH") : QStringLiteral("KEYBOARD MODE: MIX"));
}

QString MainWindow::ClockText() const { return clock_->text(); }
QString MainWindow::StatusText() const { return status_->text(); }
bool MainWindow::PlayLogIndicatorShown() const { return !playLogIndicator_->isHidden(); }
// These accessors return the automation buttons and lamp states held by AutomationToggles.
QPushButton* MainWindow::LoadNextButton() const { return toggles_->LoadNext(); }
QPushButton* MainWindow::MixNextButton() const { return toggles_->MixNext(); }
QPushButton* MainWindow::AdvertsButton() const { return toggles_->Adverts(); }
QPushButton* MainWindow::ProgramsButton() const { return toggles_->Programs(); }
QPushButton* MainWindow::EnsurePlayButton() const { return toggles_->EnsurePlay(); }
bool MainWindow::AdvertsIndicatorShown() const { return toggles_->AdvertsLampShown(); }
bool MainWindow::ProgramsIndicatorShown() const { return toggles_->ProgramsLampShown(); }
bool MainWindow::EnsurePlayIndicatorShown() const { return toggles_->EnsurePlayLampShown(); }

void MainWindow::OpenOptions() {
  // The dialog reads the settings again: the deck values must be the current ones.
  station_->SaveExitSettings();
  SerialPortProbe ports;
  OptionsModel::Hooks hooks;
  // Runs when the dialog applies its settings. The station applies them first, then the on-air and
  // loudness helpers re-read them, all under the wait cursor; optionsApplied is emitted
  // afterwards.
  hooks.applied = [this](int mainIndex, int monitorIndex) {
    SetBusyCursor(kOptionsBusy, true);
    station_->ApplyOptions(mainIndex, monitorIndex);
    onAir_->ReadSettings();
    loudness_->ReadSettings();
    SetBusyCursor(kOptionsBusy, false);
    emit optionsApplied();
  };
  // Searches the executable path for the named mixer program; findExecutable returns an empty
  // string when it is not found.
  hooks.findMixer = [] { return QStandardPaths::findExecutable(QStringLiteral("pavucontrol")); };
  OptionsModel model(ctx_.settings, ctx_.dialogs, ctx_.system, ports, std::move(hooks));
  OptionsModel::Sources sources;
  sources.devices = ctx_.engine.OutputDevices();
  sources.styles = station_->MixStyles().StyleNames();
  sources.serialPorts = SystemSerialPorts();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) sources.screenWidth = screen->size().width();
  // Open reads the gathered sources before the dialog shows, under the wait cursor.
  SetBusyCursor(kOptionsBusy, true);
  model.Open(sources);
  SetBusyCursor(kOptionsBusy, false);
  OptionsDialog dialog(model, this);
  dialog.exec();
  // The dialog may have changed keepPlayLog, so the LOG label is updated after it closes.
  playLogIndicator_->setVisible(station_->Settings().keepPlayLog);
}

void MainWindow::AddStatusLamp(QLabel* lamp) {
  // Right to left from the station's lamps (the first at 646).
  constexpr int kRight = 642, kWidth = 54;
  lamp->setParent(this);
  // Each added lamp goes to the left of the one before it. The first is at x = 588 and the second
  // at 534, each 52 wide with a 2 px gap.
  lamp->setGeometry(kRight - kWidth * int(extraLamps_.size() + 1), 578, kWidth - 2, 18);
  extraLamps_.append(lamp);
}

void MainWindow::OpenEngineInfo() {
  const EngineInfoSources info = station_->EngineInfo();
  EngineInfoDialog dialog(EngineInfoLines(info), SoundOutputLines(info.sound), station_->Modules(), this);
  // The module request is made once the dialog has been built over station_->Modules(), and before
  // it runs modally.
  station_->RequestEngineModules();
  dialog.exec();
}

void MainWindow::ShowAbout() {
  // Shows a fixed information message with only the dialog's default buttons.
  ctx_.dialogs.Message(QStringLiteral("KORVO xa (With XAudio engine)\n\nTwo-deck MP3 playout for radio stations and DJs."),
                       QStringLiteral("About KORVO xa"), Dialogs::Icon::Information);
}
