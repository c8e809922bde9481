#include "entry/ClipboardTransfer.h"

#include "core/ColumnLayout.h"
#include "core/NumberText.h"

#include <algorithm>

namespace velk {

QString clipboardExport(const SharedState &s, const DataGrid &grid) {
  const GridModel &m = grid.model();
  const int cols = m.Cols();
  const int rows = std::clamp<int>(s.NextRow - 1, 0, std::max(0, m.Rows() - 1));
  QString text;
  for (int i = 1; i <= rows; ++i) {
    for (int c = 1; c < cols; ++c) {
      if (c > 1) text += u'\t';
      text += m.cell(i, c);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

int clipboardImport(SharedState &s, DataGrid &grid, const QString &text) {
  GridModel &m = grid.model();
  const GridModel::Bulk bulk(m);
  const int cols = m.Cols();
  const ColumnLayout columns = ColumnLayout::ofColumns(cols);
  const int last = std::min<int>(s.DataSize, m.Rows() - 1);
  const qsizetype n = text.size();
  int added = 0;
  qsizetype pos = 0;
  while (pos < n && s.NextRow <= last) {
    qsizetype end = pos;
    while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
    const QStringView line = QStringView(text).mid(pos, end - pos);
    pos = end + 1;
    if (end < n && text.at(end) == u'\r' && pos < n && text.at(pos) == u'\n') ++pos;

    QStringView fields[3];
    qsizetype start = 0;
    for (int f = 0; f < 3 && start <= line.size(); ++f) {
      qsizetype tab = line.indexOf(u'\t', start);
      if (tab < 0) tab = line.size();
      fields[f] = line.mid(start, tab - start);
      start = tab + 1;
    }
    for (int c = 1; c < cols && c <= 3; ++c) {
      // The value, and the count of a four-column grid, are numbers: their
      // full-width forms become ASCII. A mark stays as it came.
      const bool number = c == ColumnLayout::valueColumn || c == columns.countColumn;
      m.setCell(s.NextRow, c, number ? asciiNumberForms(fields[c - 1]) : fields[c - 1].toString());
    }
    ++s.NextRow;
    ++added;
  }
  return added;
}

}  // namespace velk
