/*
 * Keeps one level's texts in rows that are kMaxCols cells wide whatever the column count, and
 * serves them to Qt views with grid row 0 and column 0 split off as headers. Changes of shape go
 * out as a model reset, a single text as a signal for its cell or header section. Inside a Bulk
 * scope setCell only raises a dirty flag, which flush later turns into signals spanning the grid.
 */
#include "document/GridModel.h"

#include <algorithm>

namespace velk {

namespace {

// cell returns a reference, so the text for a position outside the grid has to outlive the call.
const QString &emptyText() {
  static const QString empty;
  return empty;
}

}  // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setRows(int rows) {
  rows = std::max(0, rows);
  if (rows == Rows()) return;
  beginResetModel();
  cells_.resize(static_cast<size_t>(rows));
  endResetModel();
}

void GridModel::setCols(int cols) {
  cols = std::clamp(cols, 1, kMaxCols);
  if (cols == cols_) return;
  beginResetModel();
  // Rows stay four cells wide in memory, so dropped columns are blanked here; otherwise widening
  // from 2 back to 4 would bring the old texts back.
  for (auto &row : cells_) {
    for (int c = cols; c < kMaxCols; ++c) row[c] = QString();
  }
  cols_ = cols;
  endResetModel();
}

void GridModel::swapContent(Cells &cells, int &cols) {
  beginResetModel();
  cells_.swap(cells);
  std::swap(cols_, cols);
  cols_ = std::clamp(cols_, 1, kMaxCols);
  endResetModel();
}

const QString &GridModel::cell(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return emptyText();
  return cells_[static_cast<size_t>(row)][col];
}

void GridModel::setCell(int row, int col, const QString &text) {
  setCell(row, col, QString(text));
}

void GridModel::setCell(int row, int col, QString &&text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return;
  cells_[static_cast<size_t>(row)][col] = std::move(text);
  if (bulk_ > 0) {
    (row == 0 || col == 0 ? dirtyHeaders_ : dirtyData_) = true;
    return;
  }
  // Header sections count from 0 without the corner: grid column 3 is section 2. The corner (0, 0)
  // belongs to no section, so it changes silently.
  if (row == 0) {
    if (col > 0) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
  } else if (col == 0) {
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
  } else {
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i, {Qt::DisplayRole});
  }
}

void GridModel::flush() {
  // A grid of 5 rows has model rows 0..3, hence Rows() - 2; with no data row or column the indexes
  // would be invalid.
  if (dirtyData_ && Rows() > 1 && cols_ > 1) {
    emit dataChanged(index(0, 0), index(Rows() - 2, cols_ - 2), {Qt::DisplayRole});
  }
  if (dirtyHeaders_) {
    if (cols_ > 1) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 2);
    if (Rows() > 1) emit headerDataChanged(Qt::Vertical, 0, Rows() - 2);
  }
  dirtyData_ = dirtyHeaders_ = false;
}

int GridModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : std::max(0, Rows() - 1);
}

int GridModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : cols_ - 1;
}

QVariant GridModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return cell(index.row() + 1, index.column() + 1);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(orientation == Qt::Vertical ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignCenter);
  }
  if (role != Qt::DisplayRole) return {};
  return orientation == Qt::Horizontal ? cell(0, section + 1) : cell(section + 1, 0);
}

}  // namespace velk
