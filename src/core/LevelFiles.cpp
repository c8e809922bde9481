/*
 * Copies a data file's rows into one level of the shared state. Everything that can fail (loading,
 * header, compatibility, reading rows) runs first on local values, and the state is written only
 * afterwards, so an early return leaves it untouched.
 */
#include "core/LevelFiles.h"

#include "core/ColumnLayout.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <vector>

namespace velk {

void storeLevelRow(SharedState &s, int level, int row, const DataFileRow &r) {
  // Rounds to seven significant digits: 0.12345678 is stored as 0.1234568.
  s.LevelValue(row, level) = shownSingle(r.value);
  const ColumnLayout columns = ColumnLayout::ofFormat(s.DataFormat);
  // Without a count column each row stands for one item, and without a mark column it counts as a
  // failure.
  s.LevelCountOf(row, level) = columns.hasCount() ? r.count : 1;
  s.LevelMark(row, level) = columns.hasMark() ? r.mark : s.FailureMark;
}

Status loadLevelFile(SharedState &s, int level, const QString &path, bool formatFromFile) {
  Result<QByteArray> bytes = DataFileReader::loadBytes(path);
  if (!bytes) return bytes.status();
  DataFileReader reader(std::move(*bytes));
  if (const Status header = reader.readHeader(); !header) return header;
  // The format is only taken once the file has passed its checks, so a
  // refused file changes nothing.
  const std::int16_t format = formatFromFile ? reader.header().dataFormat : s.DataFormat;
  if (const Status compatible = reader.checkCompatible(format, s.FailureMark); !compatible) return compatible;

  std::int32_t n = reader.header().rowCount;
  QString notice;
  if (n > s.DataSize) {
    notice =
        QCoreApplication::translate(
            "velk::LevelFiles",
            "ファイルデータのサイズは %1です。[データ入力可能数=%2] 余分なデータを削除して処理を続けます。")
            .arg(formatNumber(n, u"###0"), formatNumber(s.DataSize, u"###0"));
    n = s.DataSize;
  }
  const Result<std::vector<DataFileRow>> rows = reader.readRows(n);
  if (!rows) return rows.status();

  // Must precede the row loop, since storeLevelRow picks its columns from s.DataFormat.
  s.DataFormat = format;
  s.ColHeadValue = reader.header().valueHeading;
  s.TitleText = reader.header().title;
  int r = 0;
  for (const DataFileRow &row : *rows) storeLevelRow(s, level, ++r, row);
  // Rows are numbered from 1, so 999 stored rows give 1000 and an empty file gives 1. Older rows
  // beyond that are not cleared.
  s.LevelNextRow[level] = r + 1;
  return Status::done(notice);
}

}  // namespace velk
