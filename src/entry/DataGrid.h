#pragma once
// The data grid of a level: a table view of a level's cells (GridModel),
// with the current cell and scrolling the screens address it by.

#include "document/GridModel.h"

#include <QString>
#include <QTableView>

#include <array>

namespace velk {

// MSFlexGrid(n): the view with the members the screens use.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  // Shows model, which outlives the grid.
  explicit DataGrid(GridModel &model, QWidget *parent = nullptr);

  GridModel &model() { return model_; }
  const GridModel &model() const { return model_; }

  int Rows() const { return model_.Rows(); }
  void setRows(int rows);
  int Cols() const { return model_.Cols(); }
  void setCols(int cols);

  // The current cell. Setting it selects the cell without scrolling.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void setRow(int row);
  void setCol(int col);

  // Text of the current cell.
  QString Text() const { return model_.cell(row_, col_); }
  void setText(const QString &text) { model_.setCell(row_, col_, text); }

  // The first row shown below the heading, and whether a row is wholly on
  // screen.
  int TopRow() const;
  void setTopRow(int row);
  bool RowIsVisible(int row) const;

  // A column's width in twips. The value column (1) is never narrower
  // than its heading and a value of 15 significant digits, so the widest
  // value the entry box writes shows whole.
  void setColWidth(int col, int twipsWidth);

 signals:
  // A mouse click made a data cell current.
  void Click();
  // A key went down while the grid had the focus. The grid moves nothing by
  // itself: the screen decides.
  void keyDown(QKeyEvent *event);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

 private:
  void showCurrent();
  // Every column as wide as its heading and the widest text it is meant to
  // hold; the last also takes what is left of the grid's width.
  void fitColumns();

  GridModel &model_;
  int row_ = 0;
  int col_ = 0;
  bool settingCurrent_ = false;
  int valueTwips_ = 0;  // the value column's width as set, in twips
};

// The grids of levels 1..5 as the data-entry screen shows them; index 0 is
// unused.
using LevelGrids = std::array<DataGrid *, kMaxLevels + 1>;

// The models the grids show.
LevelModels modelsOf(const LevelGrids &grids);

}  // namespace velk
