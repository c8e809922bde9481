#pragma once
// The data grid of a level: plain cell texts in a table model, shown by a
// table view with a fixed heading row (row 0) and a row-number column
// (column 0). Rows and columns are numbered as the screens number them:
// data cells are rows 1..Rows-1, columns 1..Cols-1.
//
// The grid never checks a text: every rule lives in the screens. Bulk work
// (grid preparation, transfers, conversions) goes through a Bulk scope, so
// the view hears of it once, not once per cell.

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

#include <array>
#include <cstdint>
#include <vector>

namespace velk {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kMaxCols = 4;

  explicit GridModel(QObject *parent = nullptr);

  int Rows() const { return static_cast<int>(cells_.size()); }
  int Cols() const { return cols_; }
  // A new row count: rows beyond it are lost, new rows are empty.
  void setRows(int rows);
  // A new column count (1..4): cells of the columns it drops are lost.
  void setCols(int cols);

  // Every cell, row by row, headers included: what a snapshot of the grid
  // copies (the texts are shared, not copied).
  using Cells = std::vector<std::array<QString, kMaxCols>>;
  const Cells &content() const { return cells_; }
  // Puts cells and a column count in place of the grid's and hands the old
  // ones back, as one reset.
  void swapContent(Cells &cells, int &cols);

  // The text of cell (row, col); an empty text outside the grid.
  const QString &cell(int row, int col) const;
  // Sets a cell; ignored outside the grid.
  void setCell(int row, int col, const QString &text);
  void setCell(int row, int col, QString &&text);

  // While one is alive, changes are collected and announced once when the
  // outermost one ends.
  class Bulk {
   public:
    explicit Bulk(GridModel &m) : m_(m) { ++m_.bulk_; }
    ~Bulk() {
      if (--m_.bulk_ == 0) m_.flush();
    }
    Bulk(const Bulk &) = delete;
    Bulk &operator=(const Bulk &) = delete;

   private:
    GridModel &m_;
  };

  // QAbstractTableModel: model row r is grid row r + 1, model column c is
  // grid column c + 1; row 0 and column 0 are the headers.
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void flush();

  std::vector<std::array<QString, kMaxCols>> cells_;
  int cols_ = 2;
  int bulk_ = 0;
  bool dirtyData_ = false;
  bool dirtyHeaders_ = false;
};

// MSFlexGrid(n): the view with the members the screens use.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget *parent = nullptr);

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

  GridModel model_;
  int row_ = 0;
  int col_ = 0;
  bool settingCurrent_ = false;
  int valueTwips_ = 0;  // the value column's width as set, in twips
};

}  // namespace velk
