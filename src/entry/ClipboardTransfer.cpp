/*
 * Turns a level's grid rows into tab-separated text and reads such text back into rows added at
 * the end of the level. Import runs in two stages: readClipboardRows checks and converts the whole
 * text without touching the grid, and appendClipboardRows writes the result after importClipboard
 * has put any question to the user. NextRow links the steps: it tells where rows are added and how
 * much room is left, and it moves on with each row stored.
 */
#include "entry/ClipboardTransfer.h"

#include "core/ColumnLayout.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <algorithm>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::ClipboardTransfer)
};

bool blankField(QStringView field) {
  return field.trimmed().isEmpty();
}

// The text's lines: each ends at CR LF, LF or a bare CR; a final line
// break gives no extra line.
std::vector<QStringView> linesOf(const QString &text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<QStringView> lines;
  const qsizetype n = text.size();
  qsizetype pos = 0;
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
    lines.push_back(QStringView(text).mid(pos, end - pos));
    pos = end + 1;
    // The LF of a CR LF pair is skipped here, so "1\r\n2" gives two lines without an empty one
    // between them.
    if (end < n && text.at(end) == u'\r' && pos < n && text.at(pos) == u'\n') ++pos;
  }
  return lines;
}

// The first three TAB-separated fields of a line; fields it does not reach
// are empty, anything after a third TAB is dropped.
std::array<QStringView, 3> fieldsOf(QStringView line) {
  std::array<QStringView, 3> fields;
  qsizetype start = 0;
  // For "5" and a TAB, start reaches 2, the line's size, and the second field is an empty view;
  // for "5" alone start passes the size of 1 and the loop ends.
  for (int f = 0; f < 3 && start <= line.size(); ++f) {
    qsizetype tab = line.indexOf(u'\t', start);
    if (tab < 0) tab = line.size();
    fields[static_cast<size_t>(f)] = line.mid(start, tab - start);
    start = tab + 1;
  }
  return fields;
}

QString refusal(const QString &detail) {
  return Tx::tr("%1\nデータは貼り付けられていません。").arg(detail);
}

}  // namespace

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

Result<std::vector<ClipboardRow>> readClipboardRows(const QString &text, int cols,
                                                    const QString &failureMark) {
  using Rows = Result<std::vector<ClipboardRow>>;
  const ColumnLayout columns = ColumnLayout::ofColumns(cols);
  // Blank lines are dropped from the end only, and since trimmed() removes TABs too, a last line
  // of TABs goes with them. A blank line between data stays, so the numbers in the messages match
  // the clipboard's lines, and is refused for want of a value.
  std::vector<QStringView> lines = linesOf(text);
  while (!lines.empty() && blankField(lines.back())) lines.pop_back();
  std::vector<ClipboardRow> rows;
  rows.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const qsizetype line = static_cast<qsizetype>(i) + 1;
    const std::array<QStringView, 3> fields = fieldsOf(lines[i]);
    ClipboardRow row;
    // The value, and the count of a four-column grid, are numbers: their
    // full-width forms become ASCII. A mark stays as it came.
    row[0] = asciiNumberForms(fields[0]);
    if (blankField(row[0])) {
      return Rows::failed(refusal(Tx::tr("クリップボードの %1 行目に値がありません。").arg(line)));
    }
    // The message quotes the field as it came, not its ASCII form, so the user can find it in the
    // source.
    if (!wholeNumericValue(row[0])) {
      return Rows::failed(refusal(Tx::tr("クリップボードの %1 行目の「%2」は数値として読めません。\n"
                                         "数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。")
                                      .arg(QString::number(line), fields[0].toString())));
    }
    if (columns.hasCount()) {
      row[1] = asciiNumberForms(fields[1]);
      if (blankField(row[1])) {
        row[1] = QStringLiteral("1");
      } else if (!wholeNumericValue(row[1])) {
        return Rows::failed(refusal(Tx::tr("クリップボードの %1 行目の件数「%2」は数値として読めません。")
                                        .arg(QString::number(line), fields[1].toString())));
      }
    }
    if (columns.hasMark()) {
      // Fields count from 0 and data columns from 1: the mark is field 1 for a three-column grid
      // and field 2 for a four-column one. An empty mark is replaced, but one of spaces is kept.
      const QStringView mark = fields[static_cast<size_t>(columns.markColumn - 1)];
      row[static_cast<size_t>(columns.markColumn - 1)] = mark.isEmpty() ? failureMark : mark.toString();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int appendClipboardRows(SharedState &s, DataGrid &grid, const std::vector<ClipboardRow> &rows) {
  GridModel &m = grid.model();
  const GridModel::Bulk bulk(m);
  const int cols = m.Cols();
  const int last = std::min<int>(s.DataSize, m.Rows() - 1);
  int added = 0;
  for (const ClipboardRow &row : rows) {
    // Rows past the end are left out without a message; importClipboard has asked about them
    // beforehand.
    if (s.NextRow > last) break;
    for (int c = 1; c < cols && c <= 3; ++c) m.setCell(s.NextRow, c, row[static_cast<size_t>(c - 1)]);
    ++s.NextRow;
    ++added;
  }
  return added;
}

int importClipboard(SharedState &s, DataGrid &grid, Prompts &prompts, const QString &text, bool askFirst) {
  if (text.isEmpty()) return 0;
  const Result<std::vector<ClipboardRow>> rows = readClipboardRows(text, grid.Cols(), s.FailureMark);
  if (!rows) {
    prompts.message(rows.message(), s.AppTitle, Prompts::Icon::Warning);
    return 0;
  }
  if (rows->empty()) return 0;
  // With DataSize 10, 11 grid rows and NextRow 9, room is 10 - 9 + 1 = 2; a full level has NextRow
  // 11 and room 0.
  const int room = std::max(0, std::min<int>(s.DataSize, grid.Rows() - 1) - s.NextRow + 1);
  const auto count = static_cast<qsizetype>(rows->size());
  // The user gets one question at most: the one about surplus rows is put whatever askFirst says
  // and takes the place of the paste question.
  if (count > room) {
    // The question the file read asks, with the counts it shows.
    const QString question =
        Tx::tr(
            "クリップボードのデータは %1 行、この水準に入力できるのは %2 行です。\n"
            "余分なデータを削除して処理を続けますか？")
            .arg(formatNumber(static_cast<double>(count), u"###0"), formatNumber(room, u"###0"));
    if (!prompts.confirm(question, s.AppTitle)) return 0;
  } else if (askFirst && !prompts.confirm(Tx::tr("クリップボードの %1 行を水準%2 の最後に貼り付けますか？")
                                              .arg(formatNumber(static_cast<double>(count), u"###0"),
                                                   QString::number(s.CurLevel)),
                                          s.AppTitle, Prompts::Icon::Question)) {
    return 0;
  }
  return appendClipboardRows(s, grid, *rows);
}

bool isTableText(const QString &text) {
  // Only line breaks are cut from the end, so "12\r\n" is no table, while "12" followed by a TAB
  // is one.
  QStringView t(text);
  while (!t.isEmpty() && (t.back() == u'\r' || t.back() == u'\n')) t.chop(1);
  return t.contains(u'\t') || t.contains(u'\r') || t.contains(u'\n');
}

}  // namespace velk
