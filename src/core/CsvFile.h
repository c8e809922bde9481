#pragma once
// CSV files as spreadsheets write them: the encoding (UTF-8 with or without
// a byte-order mark, or CP932), the separator (comma, semicolon or tab),
// the decimal comma that goes with semicolons, and a header row naming the
// columns, each found from the bytes; fields quoted with double quotes may
// hold separators, doubled quotes and line breaks.
//
// The text is turned into UTF-8 once and split in one pass into a flat
// table of fields, so that a file of a million rows is read in about the
// time its bytes take to split into lines.

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class CsvEncoding { Utf8, Utf8Bom, Cp932 };

// Whether a file is read as CSV: its name ends in .csv (any case).
bool isCsvPath(const QString &path);

struct CsvText {
  std::string utf8;  // without the byte-order mark
  CsvEncoding encoding = CsvEncoding::Utf8;
};

// Larger files are refused (loadFileBytes): the text is held whole, twice
// over while it is split.
inline constexpr qint64 kMaxCsvBytes = 512LL * 1024 * 1024;

// The bytes as text: UTF-8 after a byte-order mark, UTF-8 when they are
// valid UTF-8, otherwise CP932. Refused with a message: bytes that are
// neither (naming the line), and binary data (a NUL byte).
Result<CsvText> decodeCsv(const QByteArray &bytes);

struct CsvDialect {
  char separator = ',';
  bool decimalComma = false;  // numbers written 1,5 (with semicolons only)
  bool header = true;         // the first row names the columns
};

// The dialect the first lines of the text suggest: the separator found the
// same number of times (and at least once) on most of them, a comma before
// a semicolon before a tab when they tie; the decimal comma when the
// separator is a semicolon and a field reads as a number only with its
// comma taken for a point; a header when a field of the first row is not a
// number where the second row's is.
CsvDialect detectCsvDialect(std::string_view utf8);

class CsvTable {
 public:
  // The records of the text split at the separator. A line that is empty
  // after its line break (an empty last line) is not a record.
  static CsvTable split(std::string_view utf8, char separator);

  std::size_t records() const { return recordLine_.size(); }
  int fields(std::size_t record) const {
    return static_cast<int>(recordFirst_[record + 1] - recordFirst_[record]);
  }
  // The field's text without its quotes; empty beyond the record's fields.
  std::string_view field(std::size_t record, int column) const;
  // The line the record starts on, from 1.
  qint64 line(std::size_t record) const { return recordLine_[record]; }
  // The record's fields as texts (for a preview).
  QStringList texts(std::size_t record) const;

 private:
  std::string cells_;
  std::vector<std::uint64_t> fieldEnd_;   // end of each field in cells_
  std::vector<std::size_t> recordFirst_;  // first field of each record, then the total
  std::vector<qint64> recordLine_;
};

// A number in a field, blanks around it allowed: a decimal number with an
// optional sign and exponent (a comma for the point with decimalComma).
// nullopt for anything else, an empty field included.
std::optional<double> csvNumber(std::string_view field, bool decimalComma);

// A date in a field: 2024-03-01 or 2024/03/01 (month and day of one or two
// digits), a time after it (from a blank or a T) ignored; as days since
// 1970-01-01. nullopt for anything else.
std::optional<std::int64_t> csvDate(std::string_view field);

// The calendar date of a day number: year, month, day.
struct CivilDate {
  int year = 0, month = 0, day = 0;
};
CivilDate civilOfDays(std::int64_t days);

}  // namespace velk
