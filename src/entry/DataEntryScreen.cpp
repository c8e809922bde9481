/*
 * Runs the data entry window, in which each level has its own grid and tab, and one entry box
 * edits the cell under the cursor. Typed text is checked in enterPressed and then stored in the
 * current grid; menu items, F-keys and panel labels meet in runKey, which puts a history watch
 * around the command. s_.NextRow is the first empty row of s_.CurLevel only, so it has to be put
 * into s_.LevelNextRow before the level changes or the screen is left. tabClicked makes the level
 * follow the tab, activate brings tabs, level and visible grid into line, and showLevelTabs sets
 * the tab from the level. History steps, CSV imports and opened projects come back through these
 * same methods.
 */
#include "entry/DataEntryScreen.h"

#include "core/CsvFile.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "core/NumberText.h"
#include "core/Project.h"
#include "entry/ClipboardTransfer.h"
#include "entry/CsvImportDialog.h"
#include "entry/EditDialogs.h"
#include "entry/FailureModesDialog.h"
#include "entry/FileDialogs.h"
#include "entry/XScaleDialog.h"
#include "ui/Controls.h"
#include "ui/KeyboardLocks.h"
#include "ui/Scaffold.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velk {

namespace {

// The F-key panel; the trailing blanks align the panel's lines.
const char *const kKeyCaptions[10] = {
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 1】 --- データソート          "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 2】 --- データ表示(番号指定) "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 3】 --- データ削除(範囲指定) "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 4】 --- データ変換            "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 5】 --- データファイル(読込)　"),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 6】 --- データファイル(保存)　"),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 7】 --- 故障モード選択        "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 8】 --- Ｘ軸の尺選択          "),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F. 9】 --- 極値確率プロット"),
    QT_TRANSLATE_NOOP("velk::DataEntryScreen", "*【F.10】 --- 終了                  "),
};

// Layout, in twips. The grid is as wide as three columns of long values
// need; the F-key panel takes the rest of the width.
constexpr int kInnerWidth = 8400;
constexpr int kInnerHeight = 5640;
// The grid starts at 120 and ends at 120 + 5220 = 5340, which leaves 120 twips before kPanelLeft.
// The panel ends at 5460 + 2820 = 8280, again 120 short of kInnerWidth. Change these widths
// together.
constexpr int kGridWidth = 5220;
constexpr int kPanelLeft = 5460;
constexpr int kPanelWidth = 2820;
constexpr int kPanelTop = 960;
// Ten lines of 300 from 960 end at 3960. The legend starts 120 below, at 4080, and its 600 end at
// 4680, just above the button at 4785.
constexpr int kPanelLine = 300;

}  // namespace

// The order of the calls matters. followTheWindowSize lists widgets that must already exist,
// setUpSafety finds menus by object name and puts filters on the entry box and the grids, and
// fitLayout comes last because it measures the finished texts and records the geometry that
// relayout starts from.
DataEntryScreen::DataEntryScreen(SharedState &s, Prompts &prompts, FlowRequests &flow, SettingsStore &store,
                                 LevelDocument &doc, QString startFolder, QWidget *parent)
    : QMainWindow(parent),
      s_(s),
      prompts_(prompts),
      flow_(flow),
      store_(store),
      doc_(doc),
      startFolder_(std::move(startFolder)) {
  setObjectName(QStringLiteral("VK070101"));
  // Dialogs are run through this callable, so exec() can be replaced by another way of running
  // them. The code after a runDialog call reads the dialog's results at once, so a replacement
  // must return only when the dialog is finished.
  runDialog = [](QDialog &d) { d.exec(); };
  setAcceptDrops(true);

  addMenus();
  setCentralWidget(new QWidget(this));
  addEntryAndGrids();
  addKeyPanelAndButton();
  // Tab order: the entry box first, then the tabs, the grid and the button.
  setTabOrder(entry_, tabs_);
  setTabOrder(tabs_, back_);
  // With click focus only, the Tab key goes from the tabs straight to the button and passes over
  // the grids.
  for (int level = 1; level <= kMaxLevels; ++level) grids_[level]->setFocusPolicy(Qt::ClickFocus);
  addStatusPanels();
  followTheWindowSize();

  setUpSafety();
  fitLayout();
  // designedInner_ covers the central widget alone, so the heights of the menu bar and the status
  // bar are added to get the window's height.
  resize(designedInner_.width(),
         designedInner_.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

// captions_ keeps each item with its source text, so that retranslate can write it again in
// another language. The object names are more than labels: load looks up mnuGr2, and setUpSafety
// looks up mnuFile, mnuRun and mnuEnd and uses the results without a null check, so a renamed item
// must be renamed there too.
void DataEntryScreen::addMenus() {
  QMenu *file = captions_.add(menuBar()->addMenu(QString()), QT_TR_NOOP("ファイル(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction *open = captions_.add(file->addAction(QString()), QT_TR_NOOP("開く(&O)"));
  open->setObjectName(QStringLiteral("mnuOpen"));
  connect(open, &QAction::triggered, this, [this] { runKey(FunctionKey::Load); });
  QAction *csv = captions_.add(file->addAction(QString()), QT_TR_NOOP("CSV を読み込む(&C)..."));
  csv->setObjectName(QStringLiteral("mnuImportCsv"));
  connect(csv, &QAction::triggered, this, [this] {
    // The dialog opens in csvFolder_, which importCsvFile sets to the folder of the last CSV file
    // tried. An empty path means the user cancelled.
    const QString path =
        prompts_.openFileName(tr("CSV (*.csv)|*.csv|すべてのファイル (*.*)|*.*"), csvFolder_);
    if (!path.isEmpty()) importCsvFile(path);
  });
  QAction *save = captions_.add(file->addAction(QString()), QT_TR_NOOP("保存(&A)"));
  save->setObjectName(QStringLiteral("mnuSave"));
  connect(save, &QAction::triggered, this, [this] { runKey(FunctionKey::Save); });
  QAction *print = captions_.add(file->addAction(QString()), QT_TR_NOOP("印刷(&P)"));
  print->setObjectName(QStringLiteral("mnuPrint"));
  print->setEnabled(false);
  file->addSeparator();
  QAction *end = captions_.add(file->addAction(QString()), QT_TR_NOOP("終了(&E)"));
  end->setObjectName(QStringLiteral("mnuEnd"));
  connect(end, &QAction::triggered, this, [this] { runKey(FunctionKey::Quit); });
  QMenu *run = captions_.add(menuBar()->addMenu(QString()), QT_TR_NOOP("実行(&R)"));
  run->setObjectName(QStringLiteral("mnuRun"));
  QAction *gr2 = captions_.add(run->addAction(QString()), QT_TR_NOOP("極値確率プロット(&W)"));
  gr2->setObjectName(QStringLiteral("mnuGr2"));
  connect(gr2, &QAction::triggered, this, [this] { runKey(FunctionKey::Plot); });
}

void DataEntryScreen::addEntryAndGrids() {
  QWidget *inner = centralWidget();

  notice_ = captions_.add(new QLabel(inner), QT_TR_NOOP("データ入力後は必ず保存して下さい"));
  notice_->setObjectName(QStringLiteral("Label4"));
  notice_->setAutoFillBackground(true);
  notice_->setStyleSheet(
      QStringLiteral("QLabel { background: white; color: red; font-weight: bold; padding-left: 4px; }"));
  placeTwips(notice_, 120, 60, 4920, 330);

  banner_ = new QLabel(inner);
  banner_->setObjectName(QStringLiteral("Label2"));
  banner_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placeTwips(banner_, 5160, 60, 3120, 330);

  entry_ = new QLineEdit(inner);
  // Files dropped on the box go to the screen, which opens them.
  entry_->setAcceptDrops(false);
  entry_->setObjectName(QStringLiteral("Text1"));
  placeTwips(entry_, 120, 510, 2640, 330);
  // The filter sees key presses before the line edit does. This lets the arrows move the grid
  // cursor instead of the text caret, and Enter store the cell.
  entry_->installEventFilter(this);
  entry_->setValidator(new OneCellText(entry_));
  // The box's menu is built in entryContextMenu, so that its paste item can take whole tables as
  // well as one value.
  entry_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(entry_, &QLineEdit::customContextMenuRequested, this, &DataEntryScreen::entryContextMenu);
  selectAllOnFocus(entry_);

  title_ = new QLabel(inner);
  title_->setObjectName(QStringLiteral("Label1"));
  placeTwips(title_, 2880, 510, 5400, 330);

  tabs_ = new QTabBar(inner);
  tabs_->setObjectName(QStringLiteral("TabStrip1"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  placeTwips(tabs_, 120, 960, kGridWidth, 360);
  // Adding the first tab or removing the selected one also emits currentChanged. updatingTabs_
  // keeps such changes from being taken for a click, which would swap NextRow and move the cursor
  // while the tabs are only half rebuilt.
  connect(tabs_, &QTabBar::currentChanged, this, [this] {
    if (!updatingTabs_) tabClicked();
  });

  // Levels count from 1 and so do the grids_ entries filled here. All the grids share one
  // rectangle and start hidden; activate and tabClicked show the current one. Row 0 and column 0
  // are not for data, so the cursor starts at row 1, column 1.
  for (int level = 1; level <= kMaxLevels; ++level) {
    auto *grid = new DataGrid(doc_.level(level), inner);
    grid->setObjectName(QStringLiteral("MSFlexGrid(%1)").arg(level));
    grid->setColWidth(1, 1800);
    grid->setRow(1);
    grid->setCol(1);
    placeTwips(grid, 120, 1320, kGridWidth, 3960);
    grid->hide();
    connect(grid, &DataGrid::Click, this, &DataEntryScreen::gridClicked);
    connect(grid, &DataGrid::keyDown, this, &DataEntryScreen::gridKey);
    grids_[level] = grid;
  }
}

void DataEntryScreen::addKeyPanelAndButton() {
  QWidget *inner = centralWidget();
  for (int k = 0; k < 10; ++k) {
    auto *label = captions_.add(new ClickLabel(QString(), inner), kKeyCaptions[k]);
    label->setObjectName(QStringLiteral("Label(%1)").arg(k));
    placeTwips(label, kPanelLeft, kPanelTop + kPanelLine * k, kPanelWidth, kPanelLine);
    // Labels count from 0 and function keys from 1: label 0 runs F1 and label 9 runs F10.
    connect(label, &ClickLabel::clicked, this, [this, k] { runKey(functionKey(k + 1)); });
    keys_[k] = label;
  }

  legend_ = new QLabel(inner);
  legend_->setObjectName(QStringLiteral("Label5"));
  legend_->setWordWrap(true);
  legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTwips(legend_, kPanelLeft, kPanelTop + kPanelLine * 10 + 120, kPanelWidth, 600);

  back_ = captions_.add(new QPushButton(inner), QT_TR_NOOP("設定画面へ戻る"));
  back_->setObjectName(QStringLiteral("Command1"));
  back_->setAutoDefault(true);
  placeTwips(back_, 6600, 4785, 1680, 495);
  connect(back_, &QPushButton::clicked, this, &DataEntryScreen::backToSettings);
}

void DataEntryScreen::addStatusPanels() {
  auto *bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  setStatusBar(bar);
  caps_ = new QLabel(QStringLiteral("CAPS"), bar);
  caps_->setObjectName(QStringLiteral("Panel(1)"));
  num_ = new QLabel(QStringLiteral("NUM"), bar);
  num_->setObjectName(QStringLiteral("Panel(2)"));
  for (QLabel *panel : {caps_, num_}) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(twips(900, this));
    bar->addPermanentWidget(panel);
  }
  // The lock keys can change in any program: look again while shown.
  auto *lockTimer = new QTimer(this);
  lockTimer->setInterval(300);
  connect(lockTimer, &QTimer::timeout, this, &DataEntryScreen::updateLocks);
  lockTimer->start();
  updateLocks();
}

void DataEntryScreen::followTheWindowSize() {
  // The designed size is the smallest; a larger window gives the grid the
  // room and keeps the panel and the button at the right and the bottom.
  const auto follow = [this](QWidget *w, unsigned how) { followers_.push_back({w, QRect(), how}); };
  follow(banner_, FollowRight);
  follow(title_, Widen);
  follow(tabs_, Widen);
  for (int level = 1; level <= kMaxLevels; ++level) follow(grids_[level], Widen | Heighten);
  for (ClickLabel *label : keys_) follow(label, FollowRight);
  follow(legend_, FollowRight);
  follow(back_, FollowRight | FollowBottom);
  // eventFilter calls relayout when the central widget changes size. Its size is what counts here,
  // not the window's, because the menu bar and the status bar take their share first.
  centralWidget()->installEventFilter(this);
}

// Measures the texts again and records every follower's geometry before relayout stretches
// anything. It runs again whenever texts change, since another language or a longer tab text can
// need another designed size. The minimum size keeps the window from shrinking below that layout.
void DataEntryScreen::fitLayout() {
  QWidget *inner = centralWidget();
  designedInner_ = fitToTexts(inner, kInnerWidth, kInnerHeight);
  for (Follower &f : followers_) f.designed = f.widget->geometry();
  inner->setMinimumSize(designedInner_);
  relayout();
}

// The order counts: the history is retranslated before updateEditMenu asks it for the undo and
// redo names, and fitLayout comes last because it measures all the texts set before it.
void DataEntryScreen::retranslate() {
  captions_.retranslate();
  for (int level = 1; level <= kMaxLevels; ++level) showHeadings(level);
  // The texts the screen shows once a commit has filled them.
  if (!title_->text().isEmpty()) showTitle();
  // showLegend looks at the current grid, so it has to wait until CurLevel names a real level.
  if (s_.CurLevel >= 1 && s_.CurLevel <= kMaxLevels) showLegend();
  updateTabMarks();
  doc_.history().retranslate();
  updateEditMenu();
  fitLayout();
}

// Each follower is placed from its designed rectangle, not from where it stands now, so repeated
// resizing does not add up. If the central widget is 100 pixels wider and 40 higher than designed,
// the banner moves 100 to the right, the grids grow by 100 and 40, and the button moves by both. A
// smaller widget counts as no surplus.
void DataEntryScreen::relayout() {
  const QWidget *inner = centralWidget();
  const int dx = std::max(0, inner->width() - designedInner_.width());
  const int dy = std::max(0, inner->height() - designedInner_.height());
  for (const Follower &f : followers_) {
    QRect r = f.designed;
    if (f.how & FollowRight) r.translate(dx, 0);
    if (f.how & FollowBottom) r.translate(0, dy);
    if (f.how & Widen) r.setWidth(r.width() + dx);
    if (f.how & Heighten) r.setHeight(r.height() + dy);
    f.widget->setGeometry(r);
  }
}

void DataEntryScreen::load() {
  setWindowTitle(s_.AppTitle);
  // A screen made after the levels were laid out (a restored session)
  // shows their title and the level that is current.
  if (doc_.laidOut()) {
    showTitle();
    showLevelTabs();
  }
  // Index 8 is the F9 label.
  keys_[8]->setText(tr(kKeyCaptions[8]));
  findChild<QAction *>(QStringLiteral("mnuGr2"))->setText(tr("極値確率プロット(&W)"));
  fitLayout();
}

void DataEntryScreen::showTitle() {
  title_->setText(tr("表題：%1").arg(s_.TitleText));
  banner_->setText(s_.ProgramBanner);
}

// The timer goes on while the screen is hidden, so the early return saves asking for the keys
// then. If the lock state cannot be read, both panels are greyed as if the locks were off.
void DataEntryScreen::updateLocks() {
  if (!isVisible()) return;
  const std::optional<KeyboardLocks> locks = keyboardLocks();
  caps_->setEnabled(locks && locks->caps);
  num_->setEnabled(locks && locks->num);
}

// Tab index 0 is level 1. Without tabs the index is -1, and the current level stands.
int DataEntryScreen::selectedLevel() const {
  const int index = tabs_->currentIndex();
  return index >= 0 ? index + 1 : s_.CurLevel;
}

// Brings tabs, current level and visible grid into agreement with s_. It is called when the screen
// is shown or its window becomes active, and after steps that replace level data, so it must be
// harmless to repeat. Where the selected tab and CurLevel differ, the tab wins.
void DataEntryScreen::activate() {
  for (int level = 1; level <= kMaxLevels; ++level) grids_[level]->hide();
  showLegend();
  updatingTabs_ = true;
  // A LevelCount of 0 still gives one tab, and one above kMaxLevels gives kMaxLevels tabs.
  const int wanted = std::clamp<int>(s_.LevelCount, 1, kMaxLevels);
  while (tabs_->count() < wanted) tabs_->addTab(tr("水準%1").arg(tabs_->count() + 1));
  while (tabs_->count() > wanted) tabs_->removeTab(tabs_->count() - 1);
  updatingTabs_ = false;
  // A level whose tab has gone is no longer current: the selected tab's
  // level takes over, with its own row count.
  const int level = selectedLevel();
  // Example: level 3 is current and LevelCount falls to 2. Removing the third tab selects the
  // second, so NextRow is kept under level 3 and level 2's own count is loaded. Both assignments
  // around the change of CurLevel depend on this order.
  if (level != s_.CurLevel) {
    s_.LevelNextRow[s_.CurLevel] = s_.NextRow;
    s_.CurLevel = static_cast<std::int16_t>(level);
    s_.NextRow = s_.LevelNextRow[level];
  }
  tabs_->update();
  currentGrid()->show();
  updateTabMarks();
  // doc_ also hears currentChanged directly, even while tabs are being added or removed. This call
  // comes after CurLevel and NextRow have settled.
  doc_.currentLevelChanged();
}

// A non-empty cell at row 0, column 1 is the sign that the grid has been laid out. Other levels,
// and numbers outside 1 to kMaxLevels, are passed over without a message.
void DataEntryScreen::showHeadings(int level) {
  // Only a grid the settings commit has laid out has headings.
  if (level >= 1 && level <= kMaxLevels && !grids_[level]->model().cell(0, 1).isEmpty()) {
    GRID_HEADINGS(s_, doc_.level(level), level);
  }
}

void DataEntryScreen::showLegend() {
  // Column 0 counts too, so a grid of two columns has values only and no mark column to explain.
  // The legend's text is then left as it was.
  if (currentGrid()->Cols() > 2) {
    legend_->setText(
        tr("%1: 故障は『%2』打ち切りは『%3』").arg(s_.ColHeadMode, s_.FailureMark, s_.CensorMark));
  }
}

void DataEntryScreen::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: nothing changed
  activate();
  DataGrid *grid = currentGrid();
  // This follows activate, which may have switched the level and with it NextRow. A cursor left
  // below the first empty row is brought back to where typing is allowed.
  if (grid->Row() > s_.NextRow) cursorToRow(s_.NextRow);
  LOAD_ENTRY_BOX();
  updateLocks();
}

void DataEntryScreen::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The legend, and the headings made by GRID_HEADINGS, take texts from s_, so those are renewed
    // before retranslate draws them.
    setFixedTexts(s_);
    retranslate();
  }
  // Settings such as LevelCount may have changed while another window was active, so the tabs and
  // the level are matched again on return.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
    activate();
    updateLocks();
  }
}

// The flow decides whether the window may close. F10 and the quit item call close() and so end up
// here as well; a refusal leaves the screen open.
void DataEntryScreen::closeEvent(QCloseEvent *event) {
  if (flow_.closeRequested(Screen::DataEntry)) {
    event->accept();
  } else {
    event->ignore();
  }
}

// The old level's row count is stored and its grid hidden while CurLevel still names it; after
// that the new level takes over. Example: with NextRow 8 on level 1 and LevelNextRow[2] = 3, a
// click on tab 2 leaves LevelNextRow[1] = 8 and NextRow = 3. With the tab unchanged it just stores
// the count and moves the cursor to row 1, which plot makes use of.
void DataEntryScreen::tabClicked() {
  s_.LevelNextRow[s_.CurLevel] = s_.NextRow;
  currentGrid()->hide();
  s_.CurLevel = static_cast<std::int16_t>(selectedLevel());
  s_.NextRow = s_.LevelNextRow[s_.CurLevel];
  currentGrid()->show();
  cursorToRow(1);
}

// Copies the cell under the cursor into the box and selects it all, so that typing replaces it.
// Text typed but not yet entered is lost here. If the cursor is on a heading or outside the grid,
// the box and the focus stay as they are.
void DataEntryScreen::LOAD_ENTRY_BOX() {
  const DataGrid *grid = currentGrid();
  const int row = grid->Row();
  const int col = grid->Col();
  if (col < 1 || col > grid->Cols() - 1 || row < 1 || row > grid->Rows() - 1) return;
  entry_->setText(grid->Text());
  entry_->setFocus();
  entry_->selectAll();
}

// Moves to the first column of the row and refills the box by way of gridClicked. For a row below
// NextRow the cursor still moves, but the box keeps its old text and does not take the focus.
void DataEntryScreen::cursorToRow(int row) {
  DataGrid *grid = currentGrid();
  grid->setRow(row);
  grid->setCol(1);
  scrollTo(row);
  gridClicked();
}

// A click below the first empty row leaves the focus in the grid, and gridKey handles the next
// key.
void DataEntryScreen::gridClicked() {
  if (currentGrid()->Row() <= s_.NextRow) LOAD_ENTRY_BOX();
}

// The view moves only if the row is out of sight, so stepping through visible rows does not make
// the grid jump.
void DataEntryScreen::scrollTo(int row) {
  DataGrid *grid = currentGrid();
  if (row >= 1 && row < grid->Rows() && !grid->RowIsVisible(row)) grid->setTopRow(row);
}

void DataEntryScreen::gridKey(QKeyEvent *event) {
  const KeyRead read = readKey(*event, false);
  switch (read.key) {
    case EntryKey::Function:
      runKey(read.function);
      break;
    case EntryKey::Escape:
      backToSettings();
      break;
    case EntryKey::Other:
      break;
    default:
      // The grid holds the focus only after a click below the last row;
      // the arrows and Enter bring the cursor back to where typing can go.
      if (currentGrid()->Row() > s_.NextRow) cursorToRow(s_.NextRow);
      LOAD_ENTRY_BOX();
      break;
  }
}

// A true result from entryKey consumes the key; false lets the line edit handle it as ordinary
// typing. The resize is only watched and goes on to its normal handling.
bool DataEntryScreen::eventFilter(QObject *watched, QEvent *event) {
  if (watched == entry_ && event->type() == QEvent::KeyPress)
    return entryKey(static_cast<QKeyEvent *>(event));
  if (watched == centralWidget() && event->type() == QEvent::Resize) relayout();
  return QMainWindow::eventFilter(watched, event);
}

// Receives keys that the focused widget did not use, so the function keys and Escape also work
// from the tabs or the button.
void DataEntryScreen::keyPressEvent(QKeyEvent *event) {
  const KeyRead read = readKey(*event, true);
  if (read.key == EntryKey::Function) {
    runKey(read.function);
  } else if (read.key == EntryKey::Escape) {
    backToSettings();
  } else {
    QMainWindow::keyPressEvent(event);
  }
}

// Arrow keys move the cursor and reload the box from the grid, so an edit not confirmed with Enter
// is dropped by the move. Up and Left stop at row 1 and column 1, clear of the headings.
bool DataEntryScreen::entryKey(QKeyEvent *event) {
  DataGrid *grid = currentGrid();
  const KeyRead read = readKey(*event, true);
  switch (read.key) {
    case EntryKey::Down:
      if (grid->Row() < grid->Rows() - 1) {
        // Down never passes the first empty row. With NextRow 5 it goes from row 4 to 5 and stays
        // on 5; from row 8, reached by a click, it comes back to 5.
        grid->setRow(std::min(grid->Row() + 1, s_.NextRow));
        scrollTo(grid->Row());
        LOAD_ENTRY_BOX();
      }
      return true;
    case EntryKey::Up:
      if (grid->Row() >= 2) {
        grid->setRow(grid->Row() - 1);
        scrollTo(grid->Row());
        LOAD_ENTRY_BOX();
      }
      return true;
    case EntryKey::Right:
      if (grid->Col() < grid->Cols() - 1) {
        grid->setCol(grid->Col() + 1);
        LOAD_ENTRY_BOX();
      }
      return true;
    case EntryKey::Left:
      if (grid->Col() >= 2) {
        grid->setCol(grid->Col() - 1);
        LOAD_ENTRY_BOX();
      }
      return true;
    case EntryKey::Escape:
      backToSettings();
      return true;
    case EntryKey::Enter:
      enterPressed();
      return true;
    case EntryKey::Function:
      runKey(read.function);
      return true;
    case EntryKey::Other:
      break;
  }
  return false;
}

QString DataEntryScreen::notANumberMessage(int row, const QString &text) {
  // Both values go into one arg() call, which replaces the markers in a single pass. With chained
  // calls, a typed text containing %1 or %2 could be taken for a marker.
  return tr("%1 行目の「%2」は数値として読めません。\n"
            "数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。")
      .arg(QString::number(row), text);
}

// For input that was read but is out of range, or missing: the box is emptied and the cell keeps
// its old content. Text that is not a number goes another way in enterPressed and stays in the box
// for mending.
void DataEntryScreen::enterMessage(const QString &text) {
  prompts_.message(text, s_.AppTitle, Prompts::Icon::Warning);
  entry_->clear();
  entry_->setFocus();
}

// Checks the box's text for the cell under the cursor, stores it and moves on: to the next column,
// or from the last column to the first one of the next row. Each refusal returns before the cell
// is written and leaves the cursor where it is. Headings and cells outside the grid are ignored.
void DataEntryScreen::enterPressed() {
  DataGrid *grid = currentGrid();
  const int r = grid->Row();
  const int c = grid->Col();
  const int k = grid->Cols();
  if (c < 1 || c > k - 1 || r < 1 || r > grid->Rows() - 1) return;
  // Only row NextRow and the rows above it can be typed into: a row further
  // down would leave empty rows in the level. The cursor comes back to the
  // first empty row with the typed text kept.
  if (r > s_.NextRow) {
    const QString typed = entry_->text();
    cursorToRow(s_.NextRow);
    entry_->setText(typed);
    return;
  }
  // Made before the cell is written and alive until the method returns, so it spans both the new
  // cell text and the change of NextRow.
  const EntryHistory::CellWatch step(&doc_.history(), s_.CurLevel, r, c);
  const QString t = entry_->text();
  // The meaning of a column depends on the number of columns k, with column 0 included. Column 1
  // is the value. With k = 4, column 2 is the count and column 3 the mark; with k = 3, column 2 is
  // already the mark, which is stored as typed.
  const bool numberCell = c == 1 || (c == 2 && k == 4);
  std::optional<double> number;
  if (!t.isEmpty() && numberCell) {
    // A value or a count is a number as a whole: "12,500" or "abc" is
    // refused, never stored as 12 or 0. The text stays in the box to be
    // mended.
    number = typedWholeNumericValue(t);
    if (!number) {
      prompts_.message(notANumberMessage(r, t), s_.AppTitle, Prompts::Icon::Warning);
      entry_->setFocus();
      entry_->selectAll();
      return;
    }
  }
  if (!t.isEmpty()) {
    // A mark has no number, and the 0 put in for it is not used in that branch.
    const double v = number.value_or(0);
    if (c == 1) {
      // Beyond the single range a value could be shown but never plotted
      // or saved: refused here, where it is typed.
      if (!std::isfinite(v) || !toSingle(v)) {
        enterMessage(tr("数値が大きすぎます"));
        return;
      }
      // The cell gets the number written out afresh, not the characters that were typed.
      grid->setText(generalTextOfDouble(v));
    } else if (c == 2 && k == 4) {
      // The limits apply to the rounded count, with halves going to the even neighbour: 2.5
      // becomes 2 and 3.5 becomes 4, 0.5 becomes 0 and is refused, and 32767.4 becomes 32767 and
      // passes.
      const double n = roundHalfEven(v);
      if (n < 1) {
        enterMessage(tr("1未満は指定できません"));
        return;
      }
      // Written as a negated comparison so that NaN, which is not below 1 either, is refused too.
      // The cast to int below then only meets values from 1 to 32767.
      if (!(n <= 32767)) {
        enterMessage(tr("32767を越える数値は指定できません"));
        return;
      }
      grid->setText(QString::number(static_cast<int>(n)));
    } else {
      grid->setText(t);
    }
  } else if (c == 2 && k == 4) {
    // Enter on an empty box takes a default where there is one: 1 for a count and the failure mark
    // for the mark column. A value has none, so the last branch refuses it.
    grid->setText(QStringLiteral("1"));
  } else if (c == k - 1 && k > 2) {
    grid->setText(s_.FailureMark);
  } else {
    enterMessage(tr("入力を省略できません"));
    return;
  }

  // Only finishing the last column can raise NextRow, and it never lowers it. With NextRow 5,
  // completing row 5 gives 6 and moves to row 6, while completing row 2 leaves 5 and moves to row
  // 3. In a grid whose last row is 10, completing that row gives NextRow 11 while the cursor stays
  // on row 10, so NextRow can be one past the grid.
  if (c < k - 1) {
    grid->setCol(c + 1);
  } else {
    grid->setCol(1);
    // The row just completed counts, also the last one the grid has.
    s_.NextRow = std::max(s_.NextRow, r + 1);
    if (r < grid->Rows() - 1) grid->setRow(r + 1);
    scrollTo(grid->Row());
  }
  LOAD_ENTRY_BOX();
}

// The level is noted first, because the command may change CurLevel. The inner block ends the
// watch before markSaved is called, so that the saved mark belongs to the state after the step.
// levelFiled_ is cleared each time and set only by a load from a file or a completed save.
void DataEntryScreen::runKey(FunctionKey key) {
  const int level = s_.CurLevel;
  levelFiled_ = false;
  {
    const EntryHistory::Watch step = doc_.history().watch(level, stepLabel(key));
    runKeyCommand(key);
  }
  if (levelFiled_) doc_.history().markSaved(level);
}

// Each command builds its dialog on the stack, runs it and then puts the cursor where the result
// can be seen. This happens after a cancel as well, since most branches do not look at how the
// dialog ended.
void DataEntryScreen::runKeyCommand(FunctionKey key) {
  switch (key) {
    case FunctionKey::Sort: {
      SortDialog dialog(s_, prompts_, grids_, this);
      runDialog(dialog);
      cursorToRow(1);
      break;
    }
    case FunctionKey::GoToRow: {
      GoToRowDialog dialog(s_, prompts_, grids_, this);
      runDialog(dialog);
      // The row asked for, also where the grid could not bring it to the
      // top; the top row shown when the dialog closed without one.
      cursorToRow(dialog.askedRow() > 0 ? dialog.askedRow() : currentGrid()->TopRow());
      break;
    }
    case FunctionKey::DeleteRows: {
      DeleteRowsDialog dialog(s_, prompts_, grids_, this);
      runDialog(dialog);
      cursorToRow(1);
      break;
    }
    case FunctionKey::Transform: {
      TransformDialog dialog(s_, prompts_, grids_, this);
      runDialog(dialog);
      afterDialog();
      break;
    }
    case FunctionKey::FailureModes: {
      // Failure modes live in the mark column of counted censored data only.
      if (s_.DataFormat != DataFormatCode::CensoredCounts) break;
      FailureModesDialog dialog(s_, grids_, this);
      dialog.load();
      runDialog(dialog);
      cursorToRow(s_.NextRow);
      break;
    }
    case FunctionKey::XScale: {
      // This dialog is given s_ but no grids, so the cells are handed to GRID_TO_WORK before it is
      // made.
      GRID_TO_WORK(s_, doc_.levels());
      XScaleDialog dialog(s_, this);
      runDialog(dialog);
      cursorToRow(1);
      break;
    }
    case FunctionKey::Load: {
      LoadFileDialog dialog(s_, prompts_, grids_, store_, startFolder_, this);
      dialog.load();
      runDialog(dialog);
      // Only a read whose source was a file makes the level count as saved; after any other
      // outcome its data may exist nowhere else.
      levelFiled_ = dialog.lastRead() == LoadFileDialog::Source::File;
      afterDialog();
      break;
    }
    case FunctionKey::Save: {
      SaveFileDialog dialog(s_, prompts_, grids_, store_, startFolder_, this);
      dialog.load();
      runDialog(dialog);
      levelFiled_ = dialog.written();
      afterDialog();
      break;
    }
    case FunctionKey::Plot:
      plot();
      break;
    case FunctionKey::Quit:
      close();
      break;
    default:
      break;
  }
}

void DataEntryScreen::afterDialog() {
  // The cursor stays; the title line and the entry box show what a read or
  // a conversion may have changed.
  showTitle();
  // If a read left fewer rows and the cursor is now below the first empty row, the box is not
  // filled from that cell.
  if (currentGrid()->Row() <= s_.NextRow) {
    entry_->setText(currentGrid()->Text());
    entry_->selectAll();
  }
}

// tabClicked is called for its side effect: it stores the current level's NextRow in LevelNextRow,
// so that the row counts are up to date before the levels are stored and the plot is requested.
void DataEntryScreen::plot() {
  tabClicked();
  doc_.toLevelStore();
  flow_.plotRequested();
}

void DataEntryScreen::backToSettings() {
  s_.LevelNextRow[s_.CurLevel] = s_.NextRow;
  flow_.backToSettings();
}

// Adds the edit menu, the project items and the connections to the history and the document. It
// needs the menus from addMenus as well as the tabs, the entry box and the grids, so it cannot be
// moved ahead of them.
void DataEntryScreen::setUpSafety() {
  EntryHistory *history = &doc_.history();

  auto *edit = captions_.add(new QMenu(this), QT_TR_NOOP("編集(&E)"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  menuBar()->insertMenu(findChild<QMenu *>(QStringLiteral("mnuRun"))->menuAction(), edit);
  // The texts of undo, redo and paste are not kept in captions_, since undo and redo also name the
  // step concerned. updateEditMenu writes them, and retranslate calls it again.
  undo_ = edit->addAction(tr("元に戻す(&U)"));
  undo_->setObjectName(QStringLiteral("mnuUndo"));
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undo_, &QAction::triggered, this, [history] { history->stack().undo(); });
  redo_ = edit->addAction(tr("やり直し(&R)"));
  redo_->setObjectName(QStringLiteral("mnuRedo"));
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(redo_, &QAction::triggered, this, [history] { history->stack().redo(); });
  edit->addSeparator();
  paste_ = edit->addAction(QString());
  paste_->setObjectName(QStringLiteral("mnuPaste"));
  paste_->setShortcuts(QKeySequence::Paste);
  connect(paste_, &QAction::triggered, this, &DataEntryScreen::paste);
  QUndoStack &stack = history->stack();
  connect(&stack, &QUndoStack::indexChanged, this, &DataEntryScreen::updateEditMenu);
  connect(&stack, &QUndoStack::cleanChanged, this, &DataEntryScreen::updateEditMenu);
  updateEditMenu();

  // The project items stand above the separator before 終了.
  QMenu *file = findChild<QMenu *>(QStringLiteral("mnuFile"));
  QAction *end = findChild<QAction *>(QStringLiteral("mnuEnd"));
  const QList<QAction *> items = file->actions();
  const qsizetype at = items.indexOf(end);
  // The menu holds four items, a separator and the quit item, so the quit item is at index 5 and
  // the separator at 4. The new separator and the project items go in front of that one, which
  // keeps the quit item in a group of its own. Without a separator there, they go directly before
  // the quit item.
  QAction *before = at > 0 && items[at - 1]->isSeparator() ? items[at - 1] : end;
  auto *openProjectItem = captions_.add(new QAction(file), QT_TR_NOOP("プロジェクトを開く…"));
  openProjectItem->setObjectName(QStringLiteral("mnuOpenProject"));
  connect(openProjectItem, &QAction::triggered, this, &DataEntryScreen::openProject);
  auto *saveProjectItem = captions_.add(new QAction(file), QT_TR_NOOP("プロジェクトを保存…"));
  saveProjectItem->setObjectName(QStringLiteral("mnuSaveProject"));
  connect(saveProjectItem, &QAction::triggered, this, [this] { saveProject(); });
  file->insertSeparator(before);
  file->insertActions(before, {openProjectItem, saveProjectItem});

  connect(history, &EntryHistory::showLevel, this, &DataEntryScreen::showLevelOf);
  connect(history, &EntryHistory::restored, this, &DataEntryScreen::stepRestored);
  // A step puts a level's cells back as they were, headings included: the
  // headings are those of the language now in use.
  connect(history, &EntryHistory::restored, this, &DataEntryScreen::showHeadings);
  connect(history, &EntryHistory::changed, this, &DataEntryScreen::updateTabMarks);
  // Connected after the handler in addEntryAndGrids, and Qt calls slots in the order of
  // connection. On a click, tabClicked has therefore already changed CurLevel when doc_ is told.
  connect(tabs_, &QTabBar::currentChanged, &doc_, &LevelDocument::currentLevelChanged);
  connect(&doc_, &LevelDocument::levelsLaidOut, this, &DataEntryScreen::levelsLaidOut);
  connect(&doc_, &LevelDocument::projectApplied, this, &DataEntryScreen::projectApplied);
  auto *keys = new ScreenKeys(this);
  // Qt asks the filter installed last first, so this one sees the entry box's events before the
  // screen's own eventFilter does.
  entry_->installEventFilter(keys);
  for (int level = 1; level <= kMaxLevels; ++level) grids_[level]->installEventFilter(keys);
}

void DataEntryScreen::paste() {
  const QString text = prompts_.clipboardText();
  if (!isTableText(text)) {
    // One value, as a spreadsheet pastes into the cell being edited: into
    // the entry box, without the line break a copied cell ends with.
    QString value = text;
    while (value.endsWith(u'\n') || value.endsWith(u'\r')) value.chop(1);
    // insert replaces the selected text in the box. The grid does not change until Enter runs the
    // usual checks.
    entry_->setFocus();
    entry_->insert(value);
    return;
  }
  // Rows: the clipboard import into the current level, after a question.
  const int level = s_.CurLevel;
  int added = 0;
  {
    const EntryHistory::Watch step =
        doc_.history().watch(level, QT_TRANSLATE_NOOP("velk::EntryHistory", "貼り付け"));
    added = importClipboard(s_, *currentGrid(), prompts_, text, true);
  }
  // Goes to the first empty row, ready for more typing. If nothing was added, the cursor stays
  // where it was.
  if (added > 0) cursorToRow(s_.NextRow);
}

void DataEntryScreen::entryContextMenu(const QPoint &at) {
  // The box's own menu, with its paste item running the screen's paste.
  // The item is known by its text, as Qt makes it (its name from Qt 6.5 on).
  QMenu *menu = entry_->createStandardContextMenu();
  // Qt's own text, in Qt's own catalogue (not one of this program's texts).
  static const char *const qtContext = "QLineEdit";
  static const char *const qtPaste = "&Paste";
  const QString pasteText = QCoreApplication::translate(qtContext, qtPaste);
  for (QAction *a : menu->actions()) {
    // Qt may put the shortcut after a tab character in the item's text, so only the part before it
    // is compared: "&Paste\tCtrl+V" counts as "&Paste".
    if (a->objectName() != QStringLiteral("edit-paste") && a->text().section(u'\t', 0, 0) != pasteText)
      continue;
    a->setObjectName(QStringLiteral("edit-paste"));
    // Cuts Qt's own paste from the item; with both connected, one click would paste twice.
    a->disconnect();
    a->setEnabled(!prompts_.clipboardText().isEmpty());
    connect(a, &QAction::triggered, this, &DataEntryScreen::paste);
  }
  // popup returns at once, so the menu cannot be deleted here and removes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(entry_->mapToGlobal(at));
}

// Returns source texts, not translated ones, so that the history can show them in whichever
// language is in use. Go to row, X scale, save, plot and quit have no step name and give null.
const char *DataEntryScreen::stepLabel(FunctionKey key) {
  switch (key) {
    case FunctionKey::Sort:
      return QT_TRANSLATE_NOOP("velk::EntryHistory", "データソート");
    case FunctionKey::DeleteRows:
      return QT_TRANSLATE_NOOP("velk::EntryHistory", "データ削除");
    case FunctionKey::Transform:
      return QT_TRANSLATE_NOOP("velk::EntryHistory", "データ変換");
    case FunctionKey::Load:
      return QT_TRANSLATE_NOOP("velk::EntryHistory", "データファイル読込");
    case FunctionKey::FailureModes:
      return QT_TRANSLATE_NOOP("velk::EntryHistory", "故障モード選択");
    default:
      return nullptr;
  }
}

void DataEntryScreen::updateEditMenu() {
  const QUndoStack &stack = doc_.history().stack();
  undo_->setEnabled(stack.canUndo());
  redo_->setEnabled(stack.canRedo());
  undo_->setText(stack.canUndo() ? tr("元に戻す(&U)：%1").arg(stack.undoText()) : tr("元に戻す(&U)"));
  redo_->setText(stack.canRedo() ? tr("やり直し(&R)：%1").arg(stack.redoText()) : tr("やり直し(&R)"));
  paste_->setText(tr("貼り付け(&P)"));
}

void DataEntryScreen::updateTabMarks() {
  for (int i = 0; i < tabs_->count(); ++i) {
    const int level = i + 1;
    const QString text = doc_.history().unsaved(level) ? tr("水準%1 *").arg(level) : tr("水準%1").arg(level);
    // Only a changed text is set, because setting one makes the tab bar lay itself out again. The
    // size test that follows also waits for a valid designedInner_, as there is no layout to widen
    // before the first fitLayout.
    if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
  }
  // A mark can make the tabs longer than the strip (in English): the
  // screen makes room as it does for any text.
  if (designedInner_.isValid() && tabs_->sizeHint().width() > tabs_->width()) fitLayout();
}

void DataEntryScreen::showLevelOf(int level) {
  if (level < 1 || level > kMaxLevels) return;
  // A level beyond the tabs shown (kept by a smaller LevelCount) is changed
  // where it is.
  if (level - 1 >= tabs_->count()) return;
  // Changing the index emits currentChanged, and tabClicked then switches the level and its row
  // count.
  if (tabs_->currentIndex() != level - 1) tabs_->setCurrentIndex(level - 1);
}

// Runs after undo or redo has put a level back. Another level than the current one needs nothing
// on screen. A row above 0 names the cell that was changed, and the cursor returns to it, though
// never below NextRow, which the step may have lowered; otherwise the cursor goes to row 1.
void DataEntryScreen::stepRestored(int level, int row, int col) {
  if (level != s_.CurLevel) return;
  activate();
  DataGrid *grid = currentGrid();
  if (row > 0) {
    grid->setRow(std::min(row, s_.NextRow));
    grid->setCol(col);
    scrollTo(grid->Row());
    LOAD_ENTRY_BOX();
  } else {
    cursorToRow(1);
  }
  showTitle();
}

QString DataEntryScreen::levelNames(const QList<int> &levels) const {
  QStringList names;
  for (const int level : levels) names << tr("水準%1").arg(level);
  return names.join(tr("、"));
}

// Returns false both when the user cancels and when writing fails; only the failure shows a
// message. projectFolder_ changes only after a successful save.
bool DataEntryScreen::saveProject() {
  QString path = prompts_.saveFileName(tr("プロジェクト (*.velkproj)|*.velkproj"));
  if (path.isEmpty()) return false;
  // A name without any dot gets the extension: "test" becomes "test.velkproj", while "test.v2" is
  // kept as typed.
  if (!QFileInfo(path).fileName().contains(u'.')) path += QStringLiteral(".velkproj");
  if (const Status saved = doc_.saveProject(path); !saved) {
    prompts_.message(saved.message(), s_.AppTitle, Prompts::Icon::Warning);
    return false;
  }
  projectFolder_ = QFileInfo(path).absolutePath();
  return true;
}

// With no unsaved levels the answer is yes without a question. Both ways of opening a project ask
// here before anything is read.
bool DataEntryScreen::mayOpenProject() {
  const QList<int> unsaved = unsavedLevels();
  return unsaved.isEmpty() ||
         prompts_.confirm(tr("保存されていない水準があります：%"
                             "1\nプロジェクトを開くと、これらの変更は失われます。開きますか？")
                              .arg(levelNames(unsaved)),
                          s_.AppTitle, Prompts::Icon::Warning);
}

void DataEntryScreen::openProject() {
  if (!mayOpenProject()) return;
  const QString path = prompts_.openFileName(
      tr("プロジェクト (*.velkproj)|*.velkproj|すべてのファイル (*.*)|*.*"), projectFolder_);
  if (path.isEmpty()) return;
  readProject(path);
}

void DataEntryScreen::openProjectFile(const QString &path) {
  if (mayOpenProject()) readProject(path);
}

// The file is read completely before doc_ is touched, so a failed read leaves the present levels
// in place. The flow is told only after the project has been applied.
void DataEntryScreen::readProject(const QString &path) {
  const Result<Project> project = readProjectFile(path, s_);
  if (!project) {
    prompts_.message(tr("%1\nプロジェクトは開かれていません。").arg(project.message()), s_.AppTitle,
                     Prompts::Icon::Warning);
    return;
  }
  projectFolder_ = QFileInfo(path).absolutePath();
  doc_.applyProject(*project, false);
  flow_.settingsCommitted();
}

void DataEntryScreen::levelsLaidOut() {
  // The new layout may have fewer rows or columns, so every grid's cursor goes back to the first
  // data cell, including those of hidden levels.
  for (int level = 1; level <= kMaxLevels; ++level) {
    grids_[level]->setRow(1);
    grids_[level]->setCol(1);
  }
  showTitle();
}

// Here the tabs follow CurLevel, whereas in activate CurLevel follows the tabs. This must
// therefore run first: with no tabs yet and CurLevel 3, activate alone would add tabs, find the
// first one selected and switch to level 1.
void DataEntryScreen::showLevelTabs() {
  updatingTabs_ = true;
  const int wanted = std::clamp<int>(s_.LevelCount, 1, kMaxLevels);
  while (tabs_->count() < wanted) tabs_->addTab(tr("水準%1").arg(tabs_->count() + 1));
  while (tabs_->count() > wanted) tabs_->removeTab(tabs_->count() - 1);
  if (s_.CurLevel >= 1 && s_.CurLevel <= wanted) tabs_->setCurrentIndex(s_.CurLevel - 1);
  updatingTabs_ = false;
}

void DataEntryScreen::projectApplied() {
  // The title is shown already: the levels were laid out first.
  showLevelTabs();
  activate();
  cursorToRow(1);
}

// Reads, decodes and previews the file, then asks before replacing anything. Until the
// confirmation the levels are untouched, and a false result covers a failed read as well as a
// cancelled dialog or question.
bool DataEntryScreen::importCsvFile(const QString &path) {
  csvFolder_ = QFileInfo(path).absolutePath();
  Result<QByteArray> bytes = loadFileBytes(path, kMaxCsvBytes);
  Result<CsvText> text = bytes ? decodeCsv(*bytes) : Result<CsvText>::failed(bytes.message());
  if (!text) {
    prompts_.message(tr("%1\n%2").arg(QDir::toNativeSeparators(path), text.message()), s_.AppTitle,
                     Prompts::Icon::Warning);
    return false;
  }
  // The raw bytes are no longer needed once decoded, so they are released before the dialog stays
  // open for a while.
  bytes = QByteArray();
  CsvImportDialog dialog(s_, std::move(*text), this);
  runDialog(dialog);
  if (dialog.result() != QDialog::Accepted || !dialog.loadable()) return false;
  const CsvImport &in = dialog.imported();
  QStringList names, cut;
  std::vector<std::vector<DataFileRow>> levels;
  // A negative DataSize counts as 0, and one above kMaxRows as kMaxRows.
  const auto capacity = static_cast<size_t>(std::clamp<int>(s_.DataSize, 0, kMaxRows));
  for (size_t k = 0; k < in.levels.size(); ++k) {
    const ImportedLevel &l = in.levels[k];
    names << (l.name.isEmpty() ? tr("水準%1").arg(k + 1) : tr("水準%1 (%2)").arg(k + 1).arg(l.name));
    // This only words the warning: with a capacity of 500, a level of 620 rows is announced as 500
    // of 620. The rows themselves go to importLevels in full.
    if (l.rows.size() > capacity)
      cut << tr("水準%1 は %2 行のうちデータ入力可能数の %3 行だけを読み込みます。")
                 .arg(k + 1)
                 .arg(l.rows.size())
                 .arg(capacity);
    levels.push_back(l.rows);
  }
  QString question = tr("%1 を CSV ファイルのデータで置き換えます (データ形式 %2)。よろしいですか？\n"
                        "元に戻す (Ctrl+Z) で戻せます。")
                         .arg(names.join(QStringLiteral("、")))
                         .arg(in.format);
  if (!cut.isEmpty()) question += u'\n' + cut.join(u'\n');
  if (!prompts_.confirm(question, s_.AppTitle, Prompts::Icon::Question)) {
    return false;
  }
  // NextRow is the live count of the current level, so it is stored with the others before
  // importLevels replaces them.
  s_.LevelNextRow[s_.CurLevel] = s_.NextRow;
  doc_.importLevels(levels, in.format);
  showLevelTabs();
  activate();
  cursorToRow(1);
  return true;
}

void DataEntryScreen::openDroppedFile(const QString &path) {
  if (isProjectFile(path)) {
    openProjectFile(path);
  } else if (isCsvPath(path)) {
    importCsvFile(path);
  } else {
    // As 読込 reads a file named in its dialog, into the current level.
    const int level = s_.CurLevel;
    // The same sequence as runKey with the load key, but the dialog is never shown: it gets the
    // file name and read() is called directly. The inner block again ends the watch before the
    // level is marked as saved.
    levelFiled_ = false;
    {
      const EntryHistory::Watch step = doc_.history().watch(level, stepLabel(FunctionKey::Load));
      LoadFileDialog dialog(s_, prompts_, grids_, store_, startFolder_, this);
      dialog.load();
      dialog.fileName()->setText(QFileInfo(path).absoluteFilePath());
      dialog.read();
      levelFiled_ = dialog.lastRead() == LoadFileDialog::Source::File;
      afterDialog();
    }
    if (levelFiled_) doc_.history().markSaved(level);
  }
}

void DataEntryScreen::dragEnterEvent(QDragEnterEvent *event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Any local file is accepted here, whatever its kind; openDroppedFile sorts them out, and what
  // is neither a project nor a CSV file is read as a data file.
  if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void DataEntryScreen::dropEvent(QDropEvent *event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  // The first file; the dialogs it may open wait until the drop is over.
  const QString path = urls.front().toLocalFile();
  QTimer::singleShot(0, this, [this, path] { openDroppedFile(path); });
}

}  // namespace velk
