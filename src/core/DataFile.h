#pragma once
// The data-file reader: one level's rows from a ".DAT" file written in
// Shift-JIS (read as CP932).
//
// Layout of a file: line 1 holds the header, four items: the value heading
// (quoted text), the title (quoted text), the row count N and the data
// format (1 complete, 2 censored, 3 censored with counts, 4 interval). Each
// of the next N lines holds one row: value, count, mark (quoted text).
// Lines end with CR LF, a bare LF or a bare CR. Anything after the N rows is
// ignored.
//
// Items are read one after another regardless of how they are spread over
// lines: commas and line ends separate them, leading blanks are skipped, a
// quoted item runs to the next double quote (commas included) and the
// characters after its closing quote up to the next comma or line end are
// ignored; an unquoted item runs to the next comma or line end. A comma
// directly followed by a line end gives an empty item; blank lines give
// none. The end of the file where an item is expected is a failure, even
// right after a comma. A quoted item that is not closed ends at its
// line end, so one missing quote damages one item and not the rest of the
// file.
//
// Numbers are read with wholeNumericValue: an item that is not a number as
// a whole ("abc", "12,500", an empty item) is refused with a message naming
// it and its line, never read as 0 or as its leading digits. Damaged input
// never gives a NaN or an infinity: a value that a single cannot hold, a
// count or row count outside the 32-bit range, a file that ends early or a
// line that is not valid CP932 is refused with a message naming the line.

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace velk {

// The whole regular file at path, of at most maxBytes: anything else (a
// folder, a device, a pipe) is refused, so that reading cannot block or run
// forever.
Result<QByteArray> loadFileBytes(const QString &path, qint64 maxBytes);

struct DataFileRow {
  float value = 0;
  std::int32_t count = 1;
  QString mark;
};

struct DataFileHeader {
  QString valueHeading;
  QString title;
  std::int32_t rowCount = 0;    // N as written; 0 or more
  std::int16_t dataFormat = 0;  // 1..4 once readHeader has succeeded
};

class DataFileReader {
 public:
  // Larger files are refused by loadBytes: a real level file of 10,000 rows
  // is well under a megabyte, and the whole file is held in memory (as
  // bytes, then as decoded text at twice the size).
  static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

  explicit DataFileReader(QByteArray bytes);

  // The whole file at path. Refuses anything that is not a regular file (a
  // folder, a device, a pipe) so that reading cannot block or run forever.
  static Result<QByteArray> loadBytes(const QString &path);

  // Decodes the file and reads the header. Refuses a data format outside
  // 1..4 with "入力形式が違います。" and a damaged header with a message
  // naming its line. Calling it again returns the first result.
  Status readHeader();
  const DataFileHeader &header() const { return header_; }

  // Whether a file of the header's data format may be loaded into a level
  // of levelFormat. Only a level of format 1 receiving a file of format 2..4,
  // or a level of format 2 receiving format 3..4, needs a look at the rows:
  // all N rows are then read, and the file is refused with
  // "入力形式が違います。" if a count is above 1 or, for a level of
  // format 1, a mark differs from failureMark. Otherwise done without
  // reading. Reads the header first if that has not been done.
  Status checkCompatible(std::int16_t levelFormat, const QString &failureMark);

  // The first count rows after the header; count is limited to 0..N.
  // Reads the header first if that has not been done. Each call reads from
  // the first row again (from the decoded text, which is kept).
  Result<std::vector<DataFileRow>> readRows(std::int32_t count);

 private:
  // A reading position in the decoded text.
  struct Cursor {
    qsizetype pos = 0;
    qint64 line = 1;
    bool afterComma = false;   // the last delimiter consumed was a comma
    bool lineStarted = false;  // an item has been read on the current line
  };
  struct Item {
    QStringView text;
    qint64 line = 0;
  };
  enum class Read { Ok, Failed };

  Status decode();
  Status parseHeader();
  // The next item at c. firstOfRecord says whether it starts a header or a
  // row, which decides the line a missing item is reported on.
  Read nextItem(Cursor &c, bool firstOfRecord, Item *item, QString *message) const;
  Read nextRow(Cursor &c, DataFileRow *row, QString *message) const;
  void consumeLineEnd(Cursor &c) const;

  QByteArray bytes_;
  QString text_;
  // First line holding bytes that are not CP932; lines are numbered from 1
  // and 0 means none. Such a line is refused once the reader reaches it.
  qint64 badLine_ = 0;

  enum class HeaderState { NotRead, Read, Failed };
  HeaderState headerState_ = HeaderState::NotRead;
  QString headerMessage_;
  DataFileHeader header_;
  Cursor afterHeader_;
};

}  // namespace velk
