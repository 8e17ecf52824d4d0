// The logos tool's one dialog, " KORVO xa - Logos Creator/Inserter": the menus ("Job",
// "Logos", "Hours", "Play List", "Tools", "Help"), the three groups and the status line.
// Places the views and routes each menu entry to its command; it holds no state.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class HoursGroup;
class LogosGroup;
class LogosJob;
class PlayListGroup;
class ProofOfPlay;
class ProofOfPlayWindow;
class QLabel;
class QMenu;
class QMenuBar;

class LogosWindow : public QDialog {
  Q_OBJECT

 public:
  // The job must outlive the window.
  explicit LogosWindow(LogosJob& job, QWidget* parent = nullptr);
  ~LogosWindow() override;

  QMenuBar* MenuBar() const { return menuBar_; }
  QMenu* LogosMenu() const { return logosMenu_; }
  QMenu* HoursMenu() const { return hoursMenu_; }
  QMenu* PlayListMenu() const { return playListMenu_; }
  QLabel* StatusLine() const { return status_; }
  PlayListGroup* PlayList() const { return playList_; }
  // "Proof of Play" of the "Tools" menu: the window, made on first use and read afresh
  // each time it is shown.
  ProofOfPlayWindow* ShowProofOfPlay();

 public slots:
  // Escape and the close box (QDialog's close event) come here: unsaved play-list rows are
  // asked about first.
  void reject() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void BuildMenus();

  LogosJob& job_;
  QMenuBar* menuBar_ = nullptr;
  QMenu* logosMenu_ = nullptr;
  QMenu* hoursMenu_ = nullptr;
  QMenu* playListMenu_ = nullptr;
  LogosGroup* logos_ = nullptr;
  HoursGroup* hours_ = nullptr;
  PlayListGroup* playList_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<ProofOfPlay> proof_;
  QPointer<ProofOfPlayWindow> proofWindow_;
};
