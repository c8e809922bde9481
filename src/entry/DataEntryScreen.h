#pragma once

// The data-entry screen: one grid per level behind a tab strip, typed
// through the entry box Text1 above it, with the F-key panel, the menus,
// the marks legend and the Caps Lock / Num Lock status bar.
//
// The grids show the document's levels; NextRow is the current level's row
// count + 1 and LevelNextRow holds the other levels' counts.

#include "core/Project.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "document/LevelDocument.h"
#include "entry/DataGrid.h"
#include "entry/EntryKeys.h"
#include "ui/Controls.h"
#include "ui/Flow.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace velk {

class ClickLabel;
class SettingsStore;

// The data-entry screen: one grid per level, the entry box, the F-key
// commands. Window ID VK070101 (its objectName).
class DataEntryScreen : public QMainWindow {
  Q_OBJECT
 public:
  // The grids show the document's levels. The file dialogs keep the last
  // folder in store; startFolder stands for the program's own folder.
  DataEntryScreen(SharedState &s, Prompts &prompts, FlowRequests &flow, SettingsStore &store,
                  LevelDocument &doc, QString startFolder, QWidget *parent = nullptr);

  // Captions that depend on the state (the window's, the F9 label's).
  void load();

  const LevelGrids &grids() const { return grids_; }
  DataGrid *grid(int level) const { return grids_[level]; }
  QLineEdit *entryBox() const { return entry_; }
  QTabBar *tabStrip() const { return tabs_; }

  // Label1 and Label2: the title and the banner of the settings in force.
  void showTitle();

  // The commands of the F-keys, as the keys, labels and menus run them.
  void runKey(FunctionKey key);
  // "貼り付け" (Ctrl+V, Shift+Insert, the entry box's own menu): a text of
  // several lines or with TABs is the clipboard import into the current
  // level, appended at its end after a question with the number of rows
  // (one undo step); a single value goes into the entry box.
  void paste();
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

  // The document the grids show, its undo history and unsaved marks.
  LevelDocument &document() const { return doc_; }
  EntryHistory &history() const { return doc_.history(); }
  QList<int> unsavedLevels() const { return doc_.unsavedLevels(); }
  SessionCopy copySession() const { return doc_.copySession(); }

  // "プロジェクトを保存…": the whole session into one file. True when
  // written.
  bool saveProject();
  // "プロジェクトを開く…": asks first when levels are unsaved; a file that
  // cannot be read changes nothing. The document takes the project and
  // the screen shows it.
  void openProject();
  // The project at path, as プロジェクトを開く opens one once it is chosen.
  void openProjectFile(const QString &path);

  // "CSV を読み込む...": the file shown in the CSV dialog; once its rows
  // all read and the user confirms the levels it replaces, they replace
  // levels 1 to k as one undo step. True when levels were replaced.
  bool importCsvFile(const QString &path);
  // A file dropped on the screen: a project opens, a CSV file goes through
  // the CSV dialog, anything else is read as a data file into the current
  // level, as 読込 reads it.
  void openDroppedFile(const QString &path);

 protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The F-keys and Esc that the focused control leaves (the level tabs, the
  // button) run as they do in the entry box.
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  // The constructor's steps: the menus; the notice, the entry box, the
  // title, the tabs and the grids; the F-key panel, the legend and the
  // button; the lock panels of the status bar; the controls that follow a
  // larger window.
  void addMenus();
  // The project at path read and put in place, or a message.
  void readProject(const QString &path);
  // Whether a project may replace the session: no level is unsaved, or the
  // user says so.
  bool mayOpenProject();
  void addEntryAndGrids();
  void addKeyPanelAndButton();
  void addStatusPanels();
  void followTheWindowSize();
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
  // The document's levels laid out afresh: every grid's cursor at (1, 1),
  // the title shown.
  void levelsLaidOut();
  // A project the document took: its levels' tabs, its current level.
  void projectApplied();
  // Tabs for levels 1..LevelCount, the current level's selected.
  void showLevelTabs();
  void enterMessage(const QString &text);
  void entryContextMenu(const QPoint &at);
  // The refusal of a value or count that is not a number as a whole.
  static QString notANumberMessage(int row, const QString &text);
  void updateLocks();
  // Places the controls for the window's size: beyond the designed size
  // the grid grows, the panel and the button keep to the right and bottom.
  void relayout();
  // The designed places given room for the texts of the language in use;
  // the result is the designed size the window follows from.
  void fitLayout();
  // Every text in the language now in use.
  void retranslate();
  // Label5, the marks legend, for a grid with a mark column.
  void showLegend();
  // A laid-out grid's headings in the language now in use.
  void showHeadings(int level);

  // How a control follows the window beyond its designed size.
  enum Follow : unsigned { FollowRight = 1, FollowBottom = 2, Widen = 4, Heighten = 8 };
  struct Follower {
    QWidget *widget;
    QRect designed;
    unsigned how;
  };
  std::vector<Follower> followers_;
  QSize designedInner_;
  Captions captions_{"velk::DataEntryScreen"};

  // The undo history, the edit menu, the project items and the tab marks.
  void setUpSafety();
  void runKeyCommand(FunctionKey key);
  // The name of the step a key's command makes (a source text of
  // EntryHistory's); none for a command that changes no cells.
  static const char *stepLabel(FunctionKey key);
  void updateTabMarks();
  void updateEditMenu();
  // A step is undone or redone on level: its tab is selected.
  void showLevelOf(int level);
  void stepRestored(int level, int row, int col);
  QString levelNames(const QList<int> &levels) const;

  SharedState &s_;
  Prompts &prompts_;
  FlowRequests &flow_;
  SettingsStore &store_;
  LevelDocument &doc_;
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
  QAction *undo_ = nullptr;   // mnuUndo
  QAction *redo_ = nullptr;   // mnuRedo
  QAction *paste_ = nullptr;  // mnuPaste
  // What the last F5 or F6 dialog did with a file: the level then counts as
  // saved.
  bool levelFiled_ = false;
  QString projectFolder_;
  QString csvFolder_;  // the folder of the last CSV file read
};

}  // namespace velk
