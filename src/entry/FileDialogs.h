#pragma once
// The data-file dialogs of the data-entry screen: file read LoadFileDialog (read,
// append-read, read from the clipboard) and file save SaveFileDialog (save, write
// to the clipboard). Both work on the current level's grid.
//
// Drives are the mounted volumes, "Drive" stores the root of a volume and
// "Path" the folder last used.

#include "core/Prompts.h"
#include "core/SharedState.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"
#include "ui/Controls.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velk {

class SettingsStore;

// The folder and file lists the two dialogs share.
class DataFileDialog : public QDialog {
  Q_OBJECT
 public:
  // startFolder stands for the program's own folder: the folder the
  // program was started in.
  DataFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, SettingsStore &store,
                 QString startFolder, QWidget *parent = nullptr);

  QString folder() const { return folder_; }
  // The folder list moves to a volume's root; false when it is not there.
  bool setDrive(const QString &root);
  // The folder list moves to a folder; false when it is not a folder.
  bool setFolder(const QString &path);
  // The file list's pattern ("*.DAT" or "*.*") and the type list.
  void setPattern(const QString &pattern);
  // The folder and the file name typed (a name that is itself a full path
  // stands alone).
  QString fullPath() const;
  QLineEdit *fileName() const { return name_; }
  QListWidget *fileList() const { return files_; }
  QListWidget *folderList() const { return dirs_; }
  QComboBox *driveList() const { return drives_; }

  // A drive chosen in the list: "ドライブの準備ができていません" when it
  // cannot be used, and the list returns to the start folder's drive.
  void driveChosen(int index);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;
  // The designed size, given the room the texts of the language in use
  // need; each dialog calls it once its controls are all there.
  void fit();
  void addButton(QPushButton *button, int y);
  void message(const QString &text);
  bool confirm(const QString &text);
  // "Drive" and "Path" from the lists.
  void storeFolder();
  DataGrid &grid() const { return *grids_[s_.CurLevel]; }

  SharedState &s_;
  Prompts &prompts_;
  LevelGrids grids_;
  SettingsStore &store_;
  QString startFolder_;
  QLabel *heading_ = nullptr;  // Label1
  Captions captions_;

 private:
  void refresh();
  // A folder entry chosen (double click or Enter): the lists move there.
  void openFolderItem(QListWidgetItem *item);
  // A file entry chosen (click, double click or Enter): its name into Text1.
  void takeFileItem(QListWidgetItem *item);

  QComboBox *drives_ = nullptr;   // Drive1
  QListWidget *dirs_ = nullptr;   // Dir1
  QListWidget *files_ = nullptr;  // File1
  QComboBox *types_ = nullptr;    // Combo1
  QLineEdit *name_ = nullptr;     // Text1
  QString folder_;
  QString pattern_ = QStringLiteral("*.DAT");
};

// "ファイル読込処理".
// Window ID VK070105 (its objectName).
class LoadFileDialog : public DataFileDialog {
  Q_OBJECT
 public:
  LoadFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, SettingsStore &store,
                 QString startFolder, QWidget *parent = nullptr);

  // Pattern "*.DAT", then the stored drive and folder (defaults: the start
  // folder's); when either has gone, the start folder, without a message.
  void load();

  // "読込": the file's rows replace the level's.
  void read();
  // "追加読込": the file's rows are added after the level's.
  void appendRead();
  // "クリップボードから読込".
  void readClipboard();

  QLabel *sizeLine() const { return label6_; }
  QLabel *capacityLine() const { return label7_; }

  // What the last read that changed the level read: the level then equals
  // a file only after a whole-file read.
  enum class Source { None, File, Appended, Clipboard };
  Source lastRead() const { return lastRead_; }

 private:
  void readFile(bool append);
  Source lastRead_ = Source::None;

  QLabel *label6_ = nullptr;
  QLabel *label7_ = nullptr;
};

// "ファイル保存処理".
// Window ID VK070106 (its objectName).
class SaveFileDialog : public DataFileDialog {
  Q_OBJECT
 public:
  SaveFileDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, SettingsStore &store,
                 QString startFolder, QWidget *parent = nullptr);

  // Pattern "*.DAT"; the lists start at the current folder.
  void load();

  // "保存": the level's rows into the file; closes the dialog when written.
  // Returns true when the file was written.
  bool save();
  // "クリップボードへの書き出し".
  void writeClipboard();

  // Whether save wrote the level's file.
  bool written() const { return written_; }

 private:
  bool written_ = false;
};

}  // namespace velk
