#pragma once
// The cells of one level: plain texts in a table model, with a fixed
// heading row (row 0) and a row-number column (column 0). Rows and columns
// are numbered as the screens number them: data cells are rows 1..Rows-1,
// columns 1..Cols-1. The document owns one per level; the data-entry
// screen's grids show them.
//
// The model never checks a text: every rule lives in the screens. Bulk
// work (grid preparation, transfers, conversions) goes through a Bulk
// scope, so the views hear of it once, not once per cell.

#include "core/SharedState.h"

#include <QAbstractTableModel>
#include <QString>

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

// The models of levels 1..5; index 0 is unused.
using LevelModels = std::array<GridModel *, kMaxLevels + 1>;

}  // namespace velk
