#pragma once
// The data-entry screen's table edit dialogs, each working on the current
// level's rows: display from a row (GoToRowDialog), delete a range (DeleteRowsDialog),
// convert the values (TransformDialog) and sort, merge or split (SortDialog).
//
// Every number box reacts to Enter itself (the dialog never turns Enter
// into a button press behind its back), and every message has no icon and
// the title AppTitle. Each command changes the grid inside one bulk scope,
// so the view hears of it once whatever the number of rows.

#include "core/Prompts.h"
#include "core/SharedState.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"
#include "ui/Controls.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velk {

// Common frame: caption AppTitle, a centred heading, messages. Texts are
// kept as sources of the dialog's own context (its class name) and set
// again when the language changes.
class EditDialog : public QDialog {
  Q_OBJECT
 public:
  EditDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, const char *context,
             const char *heading, QWidget *parent);

 protected:
  // The designed inner size in twips, given the room the texts need.
  void fit(int width, int height);
  void changeEvent(QEvent *event) override;
  DataGrid &grid() const { return *grids_[s_.CurLevel]; }
  void message(const QString &text);
  // Calls onEnter when Enter (either key) goes down in the box; the key
  // goes no further.
  void onEnter(QLineEdit *box, std::function<void()> onEnter);
  bool eventFilter(QObject *watched, QEvent *event) override;

 public:
  void setVisible(bool visible) override;

 protected:
  SharedState &s_;
  Prompts &prompts_;
  const LevelGrids &grids_;
  QLabel *heading_ = nullptr;
  Captions captions_;

 private:
  QSize designed_;
  std::vector<std::pair<QLineEdit *, std::function<void()>>> enterHandlers_;
};

// "データ表示(番号指定) ": scrolls the grid so that a given row is on top.
// Window ID VK070102 (its objectName).
class GoToRowDialog : public EditDialog {
  Q_OBJECT
 public:
  GoToRowDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent = nullptr);
  QLineEdit *rowBox() const { return text1_; }
  // Enter in the number box: a row 1..DataSize goes on top and the dialog
  // closes; anything else is refused with a message.
  void enterRow();
  // The row asked for once the dialog has closed on one; 0 otherwise. Near
  // the end the grid cannot scroll it to the top, so the cursor goes to it
  // rather than to the top row shown.
  int askedRow() const { return asked_; }

 private:
  QLineEdit *text1_ = nullptr;
  int asked_ = 0;
};

// "データ削除(範囲指定)": deletes rows a..b (either order) of the grid, or
// all rows, moving the rows below up.
// Window ID VK070103 (its objectName).
class DeleteRowsDialog : public EditDialog {
  Q_OBJECT
 public:
  DeleteRowsDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent = nullptr);
  QLineEdit *fromBox() const { return text1_; }
  QLineEdit *toBox() const { return text2_; }
  QPushButton *deleteButton() const { return command2_; }
  void enterFrom();
  void enterTo();
  // "削除実行": false (with a message and the focus on the faulty box) when
  // a bound is out of range.
  bool deleteRange();
  void deleteAll();

 private:
  // The bound in the box, when it is a row 1..NextRow-1; "ALL" in the to-box
  // stands for the last row.
  std::optional<int> bound(QLineEdit *box, bool allowAll) const;
  void refuse(QLineEdit *box);

  QLineEdit *text1_ = nullptr;
  QLineEdit *text2_ = nullptr;
  QPushButton *command1_ = nullptr;
  QPushButton *command2_ = nullptr;
  QPushButton *command3_ = nullptr;
};

// "データ変換": applies one of nine formulas to every value of the level.
// Window ID VK070104 (its objectName).
class TransformDialog : public EditDialog {
  Q_OBJECT
 public:
  TransformDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent = nullptr);

  // The new value of X by formula shoriNo (1..9; X itself otherwise),
  // computed in double and rounded to a single.
  static float FNX(std::int16_t shoriNo, float a, float b, float x);
  // The formula's conditions on rows 1..NextRow-1: 0 when it may be applied,
  // -1 after a refusal message.
  std::int16_t CHECK2(std::int16_t shoriNo, std::int16_t c, std::int16_t mCheck);

  // A formula button (1..9).
  void chooseFormula(int k);
  void enterA();
  void enterB();
  // "変換実行": false when nothing was converted.
  bool convert();

  std::int16_t shoriNo() const { return shoriNo_; }
  QLineEdit *aBox() const { return text1_; }
  QLineEdit *bBox() const { return text2_; }
  QLabel *formulaLabel() const { return label2_; }
  QPushButton *convertButton() const { return command10_; }
  QPushButton *formulaButton(int k) const { return formulas_[static_cast<size_t>(k)]; }

 private:
  // No value may leave the formula's domain or the single range; false
  // after a message.
  bool valuesAllow(float a, float b);
  // After a refusal nothing is chosen and "変換実行" stays off until a
  // formula button is pressed again.
  void forgetFormula();

  std::int16_t shoriNo_ = 0;
  std::array<QPushButton *, 10> formulas_{};
  QLabel *label2_ = nullptr;
  QLineEdit *text1_ = nullptr;
  QLineEdit *text2_ = nullptr;
  QPushButton *command10_ = nullptr;
  QPushButton *command1_ = nullptr;
};

// "データのソート": sorts the level's rows, and merges or splits them. The
// grid is rewritten from the work table whenever the dialog closes, by a
// button or by the close box.
// Window ID VK07010A (its objectName).
class SortDialog : public EditDialog {
  Q_OBJECT
 public:
  SortDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent = nullptr);
  void sortRows();   // "実行"
  void mergeRows();  // "まとめ処理"
  void splitRows();  // "分割処理"
  void done(int result) override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  bool written_ = false;
};

}  // namespace velk
