#pragma once
// Levels from a CSV table: the columns mapped to value, count and mark (or
// a status column whose words say failure or suspension), an optional level
// column (levels in order of first appearance, at most five) and an
// optional date column that turns a series into block maxima (or minima).
//
// Every row is checked before anything is kept: a row that does not read
// is listed with its line, and the caller loads nothing until it is happy.

#include "core/CsvFile.h"
#include "core/DataFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace velk {

// Column indexes, -1 for a column not used.
struct CsvColumns {
  int value = -1;
  int count = -1;
  int mark = -1;    // the mark as it stands (the censoring mark suspends)
  int status = -1;  // instead of mark: words for failure and suspension
  int level = -1;
  int date = -1;
};

// The words of a status column, compared without case and surrounding
// blanks.
struct StatusWords {
  QStringList failure;
  QStringList suspension;
};

enum class BlockKind { None, Year, Month, Days };

struct BlockRule {
  BlockKind kind = BlockKind::None;
  int days = 0;          // the length of a block for BlockKind::Days
  bool minimum = false;  // the smallest value of a block instead of the largest
  bool dropShort = false;
};

struct CsvImportOptions {
  CsvColumns columns;
  StatusWords words;
  bool header = true;
  bool decimalComma = false;
  bool interval = false;  // value, count and mark read as interval data
  QString censorMark = QStringLiteral("o");
  QString failureMark = QStringLiteral("x");
  BlockRule blocks;
};

// One block of a block-maxima level: its label (2024, 2024-03, or the
// first date of a block of days), the observations in it and its extreme;
// short when it holds fewer than half the observations of the level's
// median block, so that a part year or month stands out.
struct Block {
  QString label;
  int observations = 0;
  double value = 0;
  bool isShort = false;
};

struct ImportedLevel {
  QString name;  // the level column's text; empty without one
  std::vector<DataFileRow> rows;
  std::vector<Block> blocks;  // with a block rule: every block, kept or not
};

// The short blocks of a level as "2020 (52 observations)", in order.
QStringList shortBlockLabels(const ImportedLevel &level);

struct BadRow {
  qint64 line = 0;
  QString reason;
};

struct CsvImport {
  // Refused as a whole (no value column, a column mapped twice, more than
  // five levels, no row): the message; levels is then empty.
  QString refusal;
  std::vector<ImportedLevel> levels;
  std::int16_t format = 1;  // the data format the mapped columns make
  std::vector<BadRow> bad;  // in line order
};

// The data format of a mapping: value alone 1, with a mark or status 2,
// with a count too 3 (4 for interval data); a count without a mark 3.
// Block maxima give 1.
std::int16_t csvFormatOf(bool count, bool marked, bool interval, bool blocks);

CsvImport importCsv(const CsvTable &table, const CsvImportOptions &o);

// A column by its name in the header row (exact, then without case); -1
// when there is none.
int csvColumnNamed(const CsvTable &table, const QString &name);

}  // namespace velk
