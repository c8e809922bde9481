#pragma once
// "故障モード選択": for censored data with counts, decides which failure
// modes of the current level the analysis treats as failures and which as
// censored, by rewriting the marks of the level's rows.
//
// Marks, with CensorMark c (any length; "o" by default):
//
//   c                 plain censored            listed nowhere
//   c + "(" m + ")"   censored, mode m kept     List2, as m (m not empty)
//   not beginning c   failure mode              List1, unchanged (not empty)
//
// Every other mark (o1, o(), oXAB with c "o") is listed nowhere and no button
// changes it, so a mode moved to List2 and back always comes back exactly.
// The lists always show what the rows hold: a censored mode that begins
// with c (o(oil)) is never turned into a bare mark (oil) that no list would
// show.
// Each change goes to the work table and to the grid of CurLevel at once;
// closing the dialog undoes nothing. The temporary copy in SharedState
// (TempValue, TempCount, TempMark, SavedNextRow, TempSaved) outlives the
// dialog and belongs to no level.

#include "core/SharedState.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"
#include "ui/Controls.h"

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace velk {

// The failure-mode dialog (F7) described above. Window ID VK070107 (its
// objectName).
class FailureModesDialog : public QDialog {
  Q_OBJECT
 public:
  FailureModesDialog(SharedState &s, const LevelGrids &grids, QWidget *parent = nullptr);

  // Caption AppTitle, the level's grid into the work table, then the lists.
  void load();
  // Both lists rebuilt from the marks of rows 1..NextRow-1, each entry once,
  // in the order of its first row.
  void Init_List();

  QListWidget *list1() const { return list1_; }
  QListWidget *list2() const { return list2_; }

  // The buttons. Each works on the entries selected when it is pressed and
  // tells the grid of its changes once.
  // "＞＞": the selected failure modes become censored with their mode kept.
  void toCensoredList();
  // "＜＜": the selected censored modes become failure modes again, except
  // a mode that begins with the censoring symbol: as a mark of its own it
  // would still be censored and listed nowhere, so it stays in List2 and
  // its rows keep their marks.
  void toFailureList();
  // "仮メモリ保存": the level's rows into the temporary copy.
  void saveTemporary();
  // "故障「x」に変換": rows of the selected entries of both lists get
  // FailureMark.
  void convertToFailure();
  // "打切「o」に変換": rows of the selected entries of both lists get
  // CensorMark.
  void convertToCensor();
  // "仮メモリ読込": the temporary copy replaces the current level's rows,
  // with exactly the saved row count; nothing before the first save.
  void readTemporary();

 protected:
  void changeEvent(QEvent *event) override;

 private:
  // The designed size, given the room the texts need.
  void fit();
  QStringList movableOf(const QListWidget *list) const;
  // The rows whose mark is a selected failure mode of List1, or names a
  // selected mode of List2, get `mark`; the selected entries leave both
  // lists. False, and nothing changed, when nothing was selected.
  bool rewriteSelectedTo(const QString &mark);
  SharedState &s_;
  LevelGrids grids_;
  QListWidget *list1_ = nullptr;  // List1: failure modes analysed as failures
  QListWidget *list2_ = nullptr;  // List2: failure modes set as censored
  Captions captions_{"velk::FailureModesDialog"};
};

}  // namespace velk
