/*
 * Lets the user choose a folder and a file name, then moves rows between that file, or the
 * clipboard, and the level. The base dialog keeps the chosen folder and pattern, and each change
 * of either goes through refresh(), which rebuilds both lists. Reading checks the file, settles
 * how many rows fit, reads them, and only then changes the grid, the work table and NextRow
 * together. Saving goes the other way, from the grid through the work table to the encoded bytes.
 * Neither constructor calls load(), which sets the file pattern, so it has to be called
 * separately.
 */
#include "entry/FileDialogs.h"

#include "core/ColumnLayout.h"
#include "core/DataFile.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "core/NumberText.h"
#include "core/SettingsStore.h"
#include "entry/ClipboardTransfer.h"
#include "ui/Scaffold.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace velk {

namespace {

// Dialog layout, in twips.
constexpr int kWidth = 8520;
constexpr int kHeight = 5400;
// The button column ends at 6240 + 2160 = 8400, which leaves 120 twips to the right edge at
// kWidth.
constexpr int kButtonLeft = 6240;
constexpr int kButtonWidth = 2160;

// The volumes a user keeps files on: mounted, ready, with a folder as root.
QStringList volumeRoots() {
  QStringList roots;
  for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady() || !QFileInfo(v.rootPath()).isDir()) continue;
    // A root reported by several mounts is listed once, because setFolder looks a drive up by its
    // root.
    if (!roots.contains(v.rootPath())) roots << v.rootPath();
  }
  roots.sort();
  return roots;
}

}  // namespace

DataFileDialog::DataFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids,
                               SettingsStore &store, QString startFolder, QWidget *parent)
    : QDialog(parent),
      s_(s),
      prompts_(prompts),
      grids_(grids),
      store_(store),
      startFolder_(std::move(startFolder)),
      captions_(staticMetaObject.className()) {
  setWindowTitle(s_.AppTitle);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("Label1"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  placeTwips(heading_, 240, 120, 5760, 300);

  captions_.add(labelAt(this, QString(), 240, 540), QT_TR_NOOP("ファイル名"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Text1"));
  placeTwips(name_, 240, 780, 2880, 300);
  files_ = new QListWidget(this);
  files_->setObjectName(QStringLiteral("File1"));
  placeTwips(files_, 240, 1140, 2880, 2460);
  captions_.add(labelAt(this, QString(), 240, 3720), QT_TR_NOOP("ファイルの種類"));
  types_ = new QComboBox(this);
  types_->setObjectName(QStringLiteral("Combo1"));
  // Patterns, not texts.
  types_->addItems({QStringLiteral("*.DAT"), QStringLiteral("*.*")});
  placeTwips(types_, 240, 3960, 2880, 330);

  captions_.add(labelAt(this, QString(), 3360, 540), QT_TR_NOOP("フォルダー"));
  dirs_ = new QListWidget(this);
  dirs_->setObjectName(QStringLiteral("Dir1"));
  placeTwips(dirs_, 3360, 780, 2640, 2820);
  captions_.add(labelAt(this, QString(), 3360, 3720), QT_TR_NOOP("ドライブ"));
  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("Drive1"));
  placeTwips(drives_, 3360, 3960, 2640, 330);
  holdsData(drives_);
  // The root is stored as item data as well as text: driveChosen reads it back and setFolder
  // searches by it.
  for (const QString &root : volumeRoots()) drives_->addItem(root, root);

  connect(drives_, qOverload<int>(&QComboBox::activated), this, &DataFileDialog::driveChosen);
  // A double click opens a folder; Enter is taken in eventFilter.
  connect(dirs_, &QListWidget::itemActivated, this, &DataFileDialog::openFolderItem);
  // Only a click, a double click or Enter puts a file's name into Text1:
  // the current entry also moves when the focus merely passes through the
  // list, and that must not replace the name typed.
  connect(files_, &QListWidget::itemClicked, this, &DataFileDialog::takeFileItem);
  connect(files_, &QListWidget::itemActivated, this, &DataFileDialog::takeFileItem);
  connect(types_, &QComboBox::textActivated, this, &DataFileDialog::setPattern);
  // Enter in either list does the list's own work and nothing else: the
  // list view would otherwise pass it on to the dialog's default button.
  dirs_->installEventFilter(this);
  files_->installEventFilter(this);

  // The lists start at the current folder.
  setFolder(QDir::currentPath());
}

// Enter is consumed even when the list has no current item, so an empty file list does not let it
// through to the default button either. Other keys and other widgets get the normal handling.
bool DataFileDialog::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == dirs_ || watched == files_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      auto *list = static_cast<QListWidget *>(watched);
      if (QListWidgetItem *item = list->currentItem()) {
        if (list == dirs_) {
          openFolderItem(item);
        } else {
          takeFileItem(item);
        }
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DataFileDialog::openFolderItem(QListWidgetItem *item) {
  // Copied first: opening the folder rebuilds the list, item included.
  const QString path = item->data(Qt::UserRole).toString();
  setFolder(path);
}

void DataFileDialog::takeFileItem(QListWidgetItem *item) {
  name_->setText(item->text());
}

// Places a button in the right-hand column, with y in twips. With autoDefault on, Enter presses
// the button that has the focus instead of the dialog's default one.
void DataFileDialog::addButton(QPushButton *button, int y) {
  placeTwips(button, kButtonLeft, y, kButtonWidth, 420);
  button->setAutoDefault(true);
}

// Measures the controls that exist at the time of the call, so the derived constructors call it
// last, after adding their own buttons and labels. A language change calls it again because the
// new texts may need other room.
void DataFileDialog::fit() {
  setFixedSize(fitToTexts(this, kWidth, kHeight));
}

void DataFileDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    captions_.retranslate();
    fit();
  }
}

void DataFileDialog::message(const QString &text) {
  prompts_.message(text, s_.AppTitle, Prompts::Icon::None);
}

bool DataFileDialog::confirm(const QString &text) {
  return prompts_.confirm(text, s_.AppTitle, Prompts::Icon::None);
}

// Goes to the root folder of a drive. False, with the current folder kept, when the root is empty
// or is not a folder at the moment.
bool DataFileDialog::setDrive(const QString &root) {
  if (root.isEmpty() || !QFileInfo(root).isDir()) return false;
  return setFolder(root);
}

// Makes path the current folder, selects its drive and rebuilds both lists. The check comes before
// any assignment, so a false result leaves the folder, the drive box and the lists as they were.
bool DataFileDialog::setFolder(const QString &path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isDir()) return false;
  folder_ = QDir::cleanPath(info.absoluteFilePath());
  const QString root = QStorageInfo(folder_).rootPath();
  // A folder can lie on a volume that was not there when the drive box was filled, such as one
  // mounted later. Its root is then appended so that the box can show it.
  int i = drives_->findData(root);
  if (i < 0 && !root.isEmpty()) {
    drives_->addItem(root, root);
    i = drives_->count() - 1;
  }
  // Selecting by code does not emit activated, so this does not lead back into driveChosen. An
  // index of -1, when no root is known, leaves the box without a selection.
  drives_->setCurrentIndex(i);
  refresh();
  return true;
}

void DataFileDialog::setPattern(const QString &pattern) {
  pattern_ = pattern;
  // A pattern that is not in the box selects the first entry there, but the file list still
  // filters by the pattern given.
  types_->setCurrentIndex(std::max(0, types_->findText(pattern)));
  refresh();
}

// A drive can go away after the box was filled. The box already shows the failed choice by then,
// so after the message the dialog moves to the start folder's drive, which also sets the box
// again.
void DataFileDialog::driveChosen(int index) {
  if (setDrive(drives_->itemData(index).toString())) return;
  message(tr("ドライブの準備ができていません"));
  setDrive(QStorageInfo(startFolder_).rootPath());
}

// Joins the typed name to the current folder. QDir returns an absolute name unchanged, so a full
// path typed in the box takes precedence over the folder shown.
QString DataFileDialog::fullPath() const {
  return QDir(folder_).filePath(name_->text());
}

void DataFileDialog::refresh() {
  // The folder list: the folders from the root down to this one, then its
  // subfolders, one step further in.
  dirs_->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QStringList chain;
  // Climbs from the current folder to the root and puts each parent in front: /data/tests gives
  // "/", "/data", "/data/tests". A failing cdUp also ends the loop.
  for (QDir d(folder_);;) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString &p : chain) {
    // A root has no file name of its own, so the first entry shows its whole path. Each level is
    // indented by two more spaces: with three folders in the chain they get 0, 2 and 4, and the
    // subfolders below get 6.
    const QString name = depth == 0 ? p : QFileInfo(p).fileName();
    auto *item = new QListWidgetItem(open, QString(depth * 2, u' ') + name, dirs_);
    item->setData(Qt::UserRole, p);
    ++depth;
  }
  // The last row at this point is the current folder itself, so it has to be selected before the
  // subfolders are added.
  dirs_->setCurrentRow(dirs_->count() - 1);
  const QDir here(folder_);
  for (const QFileInfo &sub :
       here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto *item = new QListWidgetItem(closed, QString(depth * 2, u' ') + sub.fileName(), dirs_);
    item->setData(Qt::UserRole, sub.absoluteFilePath());
  }

  // "*.*" lists every file, also names without a period.
  const QString pattern = pattern_ == QStringLiteral("*.*") ? QStringLiteral("*") : pattern_;
  files_->blockSignals(true);
  files_->clear();
  files_->addItems(here.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  files_->blockSignals(false);
}

// Both values are kept because LoadFileDialog::load() tries the drive first and then the folder.
// It is called only after a file was read or saved, so mere browsing is not remembered.
void DataFileDialog::storeFolder() {
  store_.write(settingsSection(), driveKey(), QStorageInfo(folder_).rootPath());
  store_.write(settingsSection(), pathKey(), folder_);
}

LoadFileDialog::LoadFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids,
                               SettingsStore &store, QString startFolder, QWidget *parent)
    : DataFileDialog(s, prompts, grids, store, std::move(startFolder), parent) {
  setObjectName(QStringLiteral("VK070105"));
  // The context is passed explicitly here and for the buttons, since captions_ was built with the
  // base dialog's class name.
  captions_.add(heading_, staticMetaObject.className(), QT_TR_NOOP("ファイル読込処理"));
  const struct {
    const char *name;
    const char *caption;
    int y;
    void (LoadFileDialog::*run)();
  } buttons[] = {
      {"Command1", QT_TR_NOOP("読込"), 780, &LoadFileDialog::read},
      {"Command2", QT_TR_NOOP("追加読込"), 1320, &LoadFileDialog::appendRead},
      {"Command4", QT_TR_NOOP("クリップボードから読込"), 1860, &LoadFileDialog::readClipboard},
      {"Command3", QT_TR_NOOP("閉じる"), 3900, &LoadFileDialog::reject},
  };
  for (const auto &b : buttons) {
    auto *button = captions_.add(new QPushButton(this), staticMetaObject.className(), b.caption);
    button->setObjectName(QString::fromLatin1(b.name));
    addButton(button, b.y);
    connect(button, &QPushButton::clicked, this, b.run);
  }
  findChild<QPushButton *>(QStringLiteral("Command1"))->setDefault(true);
  label6_ = new QLabel(this);
  label6_->setObjectName(QStringLiteral("Label6"));
  placeTwips(label6_, 240, 4500, 8040, 300);
  label7_ = new QLabel(this);
  label7_->setObjectName(QStringLiteral("Label7"));
  placeTwips(label7_, 240, 4860, 8040, 300);
  fit();
}

void LoadFileDialog::load() {
  setPattern(QStringLiteral("*.DAT"));
  // A remembered drive or folder that has gone: the lists fall back to the
  // start folder, without a message.
  const QString startRoot = QStorageInfo(startFolder_).rootPath();
  // The remembered folder is tried only when its drive can be opened. If either step fails, the
  // start folder is used, even when the drive alone was fine.
  if (setDrive(store_.read(settingsSection(), driveKey(), startRoot)) &&
      setFolder(store_.read(settingsSection(), pathKey(), startFolder_))) {
    return;
  }
  setFolder(startFolder_);
}

void LoadFileDialog::read() {
  readFile(false);
}

void LoadFileDialog::appendRead() {
  readFile(true);
}

void LoadFileDialog::readClipboard() {
  // lastRead_ changes only when the import reports more than zero, so an import that brought
  // nothing leaves the earlier source in place.
  if (importClipboard(s_, grid(), prompts_, prompts_.clipboardText(), false) > 0)
    lastRead_ = Source::Clipboard;
}

// Reads the named file into the level, from row 1 or, with append, from NextRow on. Every refusal
// returns before the level is touched, and lastRead_ and the remembered folder change only at the
// end.
void LoadFileDialog::readFile(bool append) {
  if (fileName()->text().isEmpty()) {
    message(tr("ファイル名が入力されていません"));
    return;
  }
  const QString path = fullPath();
  const QFileInfo info(path);
  if (!info.exists()) {
    message(tr("ファイルがありません"));
    return;
  }
  if (!info.isFile()) {
    message(tr("ファイル名が不正です"));
    return;
  }
  Result<QByteArray> bytes = DataFileReader::loadBytes(path);
  if (!bytes) {
    message(bytes.message());
    return;
  }
  DataFileReader reader(std::move(*bytes));
  if (const Status compatible = reader.checkCompatible(s_.DataFormat, s_.FailureMark); !compatible) {
    message(compatible.message());
    return;
  }

  const std::int32_t n = reader.header().rowCount;
  // Appending can use only the rows from NextRow to DataSize: with DataSize 100 and NextRow 41
  // that is 100 - 41 + 1 = 60. A full level, with NextRow 101, gives 0. Replacing can use all of
  // DataSize.
  const std::int32_t capacity =
      append ? std::max<std::int32_t>(0, s_.DataSize - s_.NextRow + 1) : s_.DataSize;
  label6_->setText(tr("ファイルデータのサイズは %1です。").arg(formatNumber(n, u"###0")));
  label7_->setText(tr("[データ入力可能数=%1]").arg(formatNumber(capacity, u"###0")));
  std::int32_t take = n;
  // With 80 rows in the file and room for 60, the user is asked, and agreeing reads the first 60.
  // Declining clears both size labels and changes nothing else.
  if (n > capacity) {
    if (!confirm(tr("余分なデータを削除して処理を続けますか？"))) {
      label6_->clear();
      label7_->clear();
      return;
    }
    take = capacity;
  } else {
    message(tr("読み込みます。"));
  }
  label6_->clear();
  label7_->clear();

  // All rows are read before anything changes: a file that fails part-way
  // leaves the level, its row count and the title as they were.
  const Result<std::vector<DataFileRow>> rows = reader.readRows(take);
  if (!rows) {
    message(tr("%1\nデータは読み込まれていません。").arg(rows.message()));
    return;
  }

  // The heading and the title come from the file in both modes, so appending replaces those of the
  // level too.
  s_.ColHeadValue = reader.header().valueHeading;
  s_.TitleText = reader.header().title;
  GridModel &m = grid().model();
  {
    // Groups the cell changes below so that the grid announces them once. The inner braces end the
    // group before the folder is stored.
    const GridModel::Bulk bulk(m);
    const int cols = m.Cols();
    const ColumnLayout columns = ColumnLayout::ofColumns(cols);
    const int first = append ? s_.NextRow : 1;
    // Limits the rows a second time by the grid's own size, whose last row is Rows() - 1, so that
    // neither the grid nor the work table is written past its end.
    const int room = std::max(0, std::min<int>(s_.DataSize, m.Rows() - 1) - first + 1);
    const int count = std::min<int>(static_cast<int>(rows->size()), room);
    for (int k = 0; k < count; ++k) {
      const int i = first + k;
      const DataFileRow &row = (*rows)[static_cast<size_t>(k)];
      float shown = 0;
      m.setCell(i, ColumnLayout::valueColumn, generalText(row.value, &shown));
      if (columns.hasCount()) m.setCell(i, columns.countColumn, QString::number(row.count));
      if (columns.hasMark()) m.setCell(i, columns.markColumn, row.mark);
      // The work table takes the value that generalText hands back along with the cell's text, not
      // the file's value directly.
      s_.WorkValue[i] = shown;
      // Where the layout has no count or mark column, the file's own entry is dropped: the row
      // counts once and is marked as a failure.
      s_.WorkCount[i] = columns.hasCount() ? row.count : 1;
      s_.WorkMark[i] = columns.hasMark() ? row.mark : s_.FailureMark;
    }
    if (!append) {
      // Empties what is left of a longer old level: 10 rows read over a level with NextRow 31
      // clear rows 11 to 30. NextRow must still hold the old bound here, so it is set afterwards.
      // Column 0 is left alone.
      for (int i = count + 1; i < s_.NextRow; ++i) {
        for (int c = 1; c < cols; ++c) m.setCell(i, c, QString());
      }
    }
    // NextRow is one past the last filled row: 60 rows appended from row 41 give 101.
    s_.NextRow = first + count;
  }
  lastRead_ = append ? Source::Appended : Source::File;
  storeFolder();
}

SaveFileDialog::SaveFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids,
                               SettingsStore &store, QString startFolder, QWidget *parent)
    : DataFileDialog(s, prompts, grids, store, std::move(startFolder), parent) {
  setObjectName(QStringLiteral("VK070106"));
  const char *context = staticMetaObject.className();
  captions_.add(heading_, context, QT_TR_NOOP("ファイル保存処理"));
  auto *save = captions_.add(new QPushButton(this), context, QT_TR_NOOP("保存"));
  save->setObjectName(QStringLiteral("Command1"));
  addButton(save, 780);
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &SaveFileDialog::save);
  auto *clip = captions_.add(new QPushButton(this), context, QT_TR_NOOP("クリップボードへの書き出し"));
  clip->setObjectName(QStringLiteral("Command2"));
  addButton(clip, 1320);
  connect(clip, &QPushButton::clicked, this, &SaveFileDialog::writeClipboard);
  auto *close = captions_.add(new QPushButton(this), context, QT_TR_NOOP("閉じる"));
  close->setObjectName(QStringLiteral("Command3"));
  addButton(close, 3900);
  connect(close, &QPushButton::clicked, this, &SaveFileDialog::reject);
  fit();
}

// Sets only the pattern; the folder stays the one the base constructor chose, and the remembered
// one is not read.
void SaveFileDialog::load() {
  setPattern(QStringLiteral("*.DAT"));
}

// Leaves the dialog open and does not set written_, which stands for a saved file only.
void SaveFileDialog::writeClipboard() {
  prompts_.setClipboardText(clipboardExport(s_, grid()));
}

// Writes the level to the named file and closes the dialog. On false the dialog stays open and
// neither written_ nor the remembered folder changes.
bool SaveFileDialog::save() {
  if (fileName()->text().isEmpty()) {
    message(tr("ファイル名が入力されていません"));
    return false;
  }
  QString path = fullPath();
  // Only the file's own name decides: a period in a folder name does not.
  if (!QFileInfo(path).fileName().contains(u'.')) path += QStringLiteral(".DAT");
  // Asked after the extension is added, so the question is about the file that will really be
  // written: "RUN1" is checked as RUN1.DAT, while "RUN1.TXT" stays as typed.
  if (QFileInfo::exists(path) && !confirm(tr("ファイルがあります上書きしますか？"))) return false;

  // The rows below are taken from the work table, so the grid has to be copied into it first.
  GRID_TO_WORK(s_, modelsOf(grids_));
  DataFileContent content;
  content.valueHeading = headingForFile(s_.ColHeadValue);
  content.title = s_.TitleText;
  content.dataFormat = s_.DataFormat;
  // The lower limit of 0 matters because a negative count would turn into a huge size_t.
  content.rows.reserve(static_cast<size_t>(std::max(0, s_.NextRow - 1)));
  for (int i = 1; i < s_.NextRow; ++i)
    content.rows.push_back({s_.WorkValue[i], s_.WorkCount[i], s_.WorkMark[i]});
  const Result<QByteArray> bytes = encodeDataFile(content);
  // The file is written only if the encoding succeeded; otherwise the encoder's status takes the
  // same path to the message below.
  const Status saved = bytes ? saveDataFile(path, *bytes) : bytes.status();
  if (!saved) {
    message(saved.message());
    return false;
  }
  // A heading taken from a file may hold a double quote; it was written in
  // a form the file holds, which the level keeps from now on.
  if (content.valueHeading != s_.ColHeadValue) {
    // The message quotes the old heading, so it has to come before the assignment that replaces
    // it.
    message(tr("見出し「%1」の「\"」はファイルに書けないため、全角の「＂」として保存しました。")
                .arg(s_.ColHeadValue));
    s_.ColHeadValue = content.valueHeading;
  }
  written_ = true;
  storeFolder();
  accept();
  return true;
}

}  // namespace velk
