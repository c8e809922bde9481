#include "entry/DataGrid.h"

#include "ui/Scaffold.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

// A text's width in whole pixels, rounded up: a text is cut with "…" as
// soon as its exact width exceeds the room it has.
int widthOf(const QFontMetricsF &fm, const QString &text) {
  return static_cast<int>(std::ceil(fm.horizontalAdvance(text)));
}

// The width of the widest text a value cell is given: 15 significant
// digits of a value in the single range, negative, either in plain
// notation down to 1E-05 or with a two-digit exponent below that.
int widestValueWidth(const QFontMetricsF &fm) {
  QChar digit(u'0');
  for (char16_t d = u'1'; d <= u'9'; ++d) {
    if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(digit)) digit = QChar(d);
  }
  const QString fourteen(14, digit);
  const QString plain = QStringLiteral("-0.0000") + digit + fourteen;
  const QString exponent =
      QStringLiteral("-") + digit + u'.' + fourteen + QStringLiteral("E-") + digit + digit;
  return std::max(widthOf(fm, plain), widthOf(fm, exponent));
}

}  // namespace

DataGrid::DataGrid(GridModel &model, QWidget *parent) : QTableView(parent), model_(model) {
  setModel(&model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  // The screens scroll through TopRow where they mean to.
  setAutoScroll(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  // Fixed row heights keep 10,001 rows as cheap as 10.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(20);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The row-number column is wide enough for " 10000" inside the header's
  // margins.
  const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader());
  verticalHeader()->setFixedWidth(widthOf(QFontMetricsF(verticalHeader()->font()), QStringLiteral(" 10000")) +
                                  2 * headerMargin + 4);
  // A new column count or heading gives the sections new widths.
  // A model reset (a new layout, a step undone) clears the view's current
  // cell: the grid's own is shown again.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    fitColumns();
    showCurrent();
  });
  connect(&model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
    if (o == Qt::Horizontal) fitColumns();
  });
  fitColumns();
}

void DataGrid::setRows(int rows) {
  model_.setRows(rows);
  showCurrent();
}

void DataGrid::setCols(int cols) {
  model_.setCols(cols);
  showCurrent();
}

void DataGrid::setRow(int row) {
  row_ = row;
  showCurrent();
}

void DataGrid::setCol(int col) {
  col_ = col;
  showCurrent();
}

int DataGrid::TopRow() const {
  return verticalScrollBar()->value() + 1;
}

void DataGrid::setTopRow(int row) {
  // Before the view has been laid out its scroll range is not known yet.
  if (verticalScrollBar()->maximum() < row - 1) updateGeometries();
  verticalScrollBar()->setValue(std::max(0, row - 1));
}

bool DataGrid::RowIsVisible(int row) const {
  if (row < 1 || row >= Rows()) return false;
  const int y = rowViewportPosition(row - 1);
  return y >= 0 && y + rowHeight(row - 1) <= viewport()->height();
}

void DataGrid::setColWidth(int col, int twipsWidth) {
  if (col == 1) {
    valueTwips_ = twipsWidth;
    fitColumns();
  } else if (col > 1 && col < Cols() - 1) {
    setColumnWidth(col - 1, twips(twipsWidth, this));
  }
}

void DataGrid::fitColumns() {
  const QFontMetricsF cellFont(font());
  const QFontMetricsF headingFont(horizontalHeader()->font());
  // A cell's text stands inside the focus-frame margin on either side and
  // left of the grid line; a heading inside the header's margins.
  const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
  const int headingMargin =
      2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 1;
  const int last = Cols() - 1;
  const auto needed = [&](int c) {
    const int heading = widthOf(headingFont, model_.cell(0, c)) + headingMargin;
    if (c == 1) return std::max({heading, widestValueWidth(cellFont) + cellMargin, twips(valueTwips_, this)});
    // The count column: counts run up to 32767.
    if (c < last) return std::max(heading, widthOf(cellFont, QStringLiteral("32767")) + cellMargin);
    return heading;
  };
  int used = 0;
  for (int c = 1; c < last; ++c) {
    setColumnWidth(c - 1, needed(c));
    used += columnWidth(c - 1);
  }
  // The last column takes the rest of the grid's width, but never less
  // than it needs: with too little room the grid scrolls instead.
  if (last >= 1) setColumnWidth(last - 1, std::max(needed(last), viewport()->width() - used));
}

void DataGrid::resizeEvent(QResizeEvent *event) {
  QTableView::resizeEvent(event);
  fitColumns();
}

void DataGrid::showCurrent() {
  settingCurrent_ = true;
  const QModelIndex i = model_.index(row_ - 1, col_ - 1);
  if (i.isValid()) {
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  } else {
    selectionModel()->clear();
  }
  settingCurrent_ = false;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableView::currentChanged(current, previous);
  if (settingCurrent_ || !current.isValid()) return;
  row_ = current.row() + 1;
  col_ = current.column() + 1;
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit Click();
}

void DataGrid::keyPressEvent(QKeyEvent *event) {
  emit keyDown(event);
  event->accept();
}

LevelModels modelsOf(const LevelGrids &grids) {
  LevelModels out{};
  for (int level = 1; level <= kMaxLevels; ++level)
    out[level] = grids[level] ? &grids[level]->model() : nullptr;
  return out;
}

}  // namespace velk
