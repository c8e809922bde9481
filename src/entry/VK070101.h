#pragma once
// The data-entry screen: one grid per level behind a tab strip, typed
// through the entry box Text1 above it, with the F-key panel, the menus,
// the marks legend and the Caps Lock / Num Lock status bar.
//
// The grids are the master copy of the levels' data while this screen is in
// use; NextRow is the current level's row count + 1 and LevelNextRow holds
// the other levels' counts.

#include "Flow.h"
#include "Prompts.h"
#include "SharedState.h"
#include "Transfers.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace velk {

class ClickLabel;
class SettingsStore;

class VK070101 : public QMainWindow {
  Q_OBJECT
 public:
  // The file dialogs keep the last folder in store; startFolder stands for
  // the program's own folder.
  VK070101(SharedState &s, Prompts &prompts, FlowRequests &flow, SettingsStore &store, QString startFolder,
           QWidget *parent = nullptr);

  // Captions that depend on the state (the window's, the F9 label's).
  void load();

  const LevelGrids &grids() const { return grids_; }
  DataGrid *grid(int level) const { return grids_[level]; }
  QLineEdit *entryBox() const { return entry_; }
  QTabBar *tabStrip() const { return tabs_; }

  // Label1 and Label2, written by the settings commit.
  void showTitle();

  // The commands of the F-keys (1..10), as the keys, labels and menus run
  // them.
  void runKey(int key);
  // Enter in the entry box.
  void enterPressed();
  // LOAD_ENTRY_BOX: the current cell's text into the entry box, which gets
  // the focus, when the current cell is a data cell.
  void LOAD_ENTRY_BOX();
  // The steps of a tab click for the selected tab: the current level's count
  // is stored, the selected level becomes current, cursor to row 1.
  void tabClicked();
  // The activation steps: marks legend, tabs up to LevelCount, the selected
  // tab's grid shown.
  void activate();

  // How the screen's own modal dialogs are run; tests replace it.
  std::function<void(QDialog &)> runDialog;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The F-keys and Esc that the focused control leaves (the level tabs, the
  // button) run as they do in the entry box.
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  DataGrid *currentGrid() const { return grids_[s_.CurLevel]; }
  int selectedLevel() const;
  // Cursor to row r: Row = r, Col = 1, then the grid-click rule.
  void cursorToRow(int row);
  void gridClicked();
  void gridKey(QKeyEvent *event);
  bool entryKey(QKeyEvent *event);
  // Scrolls so the row is on screen, putting it at the top when it was not.
  void scrollTo(int row);
  void plot();
  void afterDialog();
  void backToSettings();
  void enterMessage(const QString &text);
  void updateLocks();
  // Places the controls for the window's size: beyond the designed size
  // the grid grows, the panel and the button keep to the right and bottom.
  void relayout();

  // How a control follows the window beyond its designed size.
  enum Follow : unsigned { FollowRight = 1, FollowBottom = 2, Widen = 4, Heighten = 8 };
  struct Follower {
    QWidget *widget;
    QRect designed;
    unsigned how;
  };
  std::vector<Follower> followers_;

  SharedState &s_;
  Prompts &prompts_;
  FlowRequests &flow_;
  SettingsStore &store_;
  QString startFolder_;
  LevelGrids grids_{};
  QLabel *banner_ = nullptr;    // Label2
  QLabel *notice_ = nullptr;    // Label4
  QLabel *title_ = nullptr;     // Label1
  QLabel *legend_ = nullptr;    // Label5
  QLineEdit *entry_ = nullptr;  // Text1
  QTabBar *tabs_ = nullptr;     // TabStrip1
  std::array<ClickLabel *, 10> keys_{};
  QPushButton *back_ = nullptr;  // Command1
  QLabel *caps_ = nullptr;
  QLabel *num_ = nullptr;
  bool updatingTabs_ = false;
};

}  // namespace velk
