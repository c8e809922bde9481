// CSV files as spreadsheets write them: each encoding and separator, quoted
// fields holding separators, quotes and line breaks, a byte-order mark, an
// empty last line, a header only; rows that do not read, listed by line;
// levels from a column; dates; block maxima with their short blocks; and a
// file of 100 MB.

#include "core/CsvFile.h"
#include "core/CsvImport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>

using namespace velk;

namespace {

CsvTable tableOf(const QByteArray &bytes, CsvDialect *dialect = nullptr) {
  const Result<CsvText> text = decodeCsv(bytes);
  EXPECT_TRUE(text) << text.message().toStdString();
  const CsvDialect d = detectCsvDialect(text->utf8);
  if (dialect) *dialect = d;
  return CsvTable::split(text->utf8, d.separator);
}

QByteArray cp932(const QString &text) {
  QStringEncoder encoder("windows-31j");
  return encoder.encode(text);
}

struct Row {
  float value;
  int count;
  QString mark;
  QString level;
};

std::vector<Row> rowsOf(const CsvImport &in) {
  std::vector<Row> out;
  for (const ImportedLevel &l : in.levels) {
    for (const DataFileRow &r : l.rows) out.push_back({r.value, r.count, r.mark, l.name});
  }
  return out;
}

bool operator==(const Row &a, const Row &b) {
  return a.value == b.value && a.count == b.count && a.mark == b.mark && a.level == b.level;
}

// The same table as three spreadsheets might save it: every one gives the
// same levels and rows.
TEST(Csv, EveryEncodingAndSeparatorGivesTheSameRows) {
  const QString plain = QStringLiteral(
      "unit,\"hours, total\",status,note,design\r\n"
      "1,152.5,故障,\"wear, \"\"heavy\"\"\",A\r\n"
      "2,250,打切,\"two\r\nlines\",B\r\n"
      "3,310,故障,,A\r\n"
      "\r\n");
  const QString semicolons = QStringLiteral(
      "unit;hours, total;status;note;design\n"
      "1;152,5;故障;\"wear, \"\"heavy\"\"\";A\n"
      "2;250;打切;\"two\nlines\";B\n"
      "3;310;故障;;A\n");
  const QString tabs = QStringLiteral(
      "unit\thours, total\tstatus\tnote\tdesign\r\n"
      "1\t152.5\t故障\t\"wear, \"\"heavy\"\"\"\tA\r\n"
      "2\t250\t打切\t\"two\r\nlines\"\tB\r\n"
      "3\t310\t故障\t\tA");
  struct Case {
    QByteArray bytes;
    CsvEncoding encoding;
    char separator;
    bool decimalComma;
  };
  const std::vector<Case> cases = {
      {plain.toUtf8(), CsvEncoding::Utf8, ',', false},
      {QByteArray("\xEF\xBB\xBF") + semicolons.toUtf8(), CsvEncoding::Utf8Bom, ';', true},
      {cp932(tabs), CsvEncoding::Cp932, '\t', false},
  };
  const std::vector<Row> expected = {{152.5f, 1, QStringLiteral("x"), QStringLiteral("A")},
                                     {310, 1, QStringLiteral("x"), QStringLiteral("A")},
                                     {250, 1, QStringLiteral("o"), QStringLiteral("B")}};
  for (const Case &c : cases) {
    const Result<CsvText> text = decodeCsv(c.bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->encoding, c.encoding);
    CsvDialect d;
    const CsvTable table = tableOf(c.bytes, &d);
    EXPECT_EQ(d.separator, c.separator);
    EXPECT_EQ(d.decimalComma, c.decimalComma);
    EXPECT_TRUE(d.header);
    ASSERT_EQ(table.records(), 4u) << c.separator;
    EXPECT_EQ(table.texts(1)[3], QStringLiteral("wear, \"heavy\""));
    EXPECT_EQ(table.texts(2)[3],
              c.separator == ';' ? QStringLiteral("two\nlines") : QStringLiteral("two\r\nlines"));
    EXPECT_EQ(table.line(3), 5);  // after the line break inside the quotes
    CsvImportOptions o;
    o.decimalComma = d.decimalComma;
    o.columns.value = csvColumnNamed(table, QStringLiteral("HOURS, TOTAL"));
    o.columns.status = csvColumnNamed(table, QStringLiteral("status"));
    o.columns.level = csvColumnNamed(table, QStringLiteral("design"));
    o.words = {{QStringLiteral("故障")}, {QStringLiteral(" 打切 ")}};
    const CsvImport in = importCsv(table, o);
    EXPECT_TRUE(in.refusal.isEmpty()) << in.refusal.toStdString();
    EXPECT_TRUE(in.bad.empty());
    EXPECT_EQ(in.format, 2);
    EXPECT_EQ(rowsOf(in), expected) << c.separator;
  }
}

// Rows that do not read are listed with their lines, and the others are
// still read (the caller decides); files that are not text, or not in an
// encoding read here, are refused with a message.
TEST(Csv, BadRowsAndHostileFilesSayWhere) {
  const CsvTable table = tableOf(QByteArray("t,n,m\n10,1,x\nabc,1,x\n20,1.5,x\n30,2,o\n,,\n40,,x\n"));
  CsvImportOptions o;
  o.columns = {0, 1, 2, -1, -1, -1};
  const CsvImport in = importCsv(table, o);
  ASSERT_EQ(in.bad.size(), 3u);
  EXPECT_EQ(in.bad[0].line, 3);
  EXPECT_TRUE(in.bad[0].reason.contains(QStringLiteral("abc")));
  EXPECT_EQ(in.bad[1].line, 4);
  EXPECT_EQ(in.bad[2].line, 7);
  EXPECT_EQ(in.format, 3);
  EXPECT_EQ(rowsOf(in).size(), 2u);

  EXPECT_FALSE(decodeCsv(QByteArray("t\n1\n\0\n", 6)));
  const Result<CsvText> neither = decodeCsv(QByteArray("t\n1\n2\xFF\xFE\n"));
  ASSERT_FALSE(neither);
  EXPECT_TRUE(neither.message().contains(QStringLiteral("3"))) << neither.message().toStdString();
  EXPECT_FALSE(decodeCsv(QByteArray("\xEF\xBB\xBFt\n\xC3\n")));

  // A header only, a value column missing, a column chosen twice, six levels.
  EXPECT_FALSE(importCsv(tableOf(QByteArray("t,m\n")), o).refusal.isEmpty());
  CsvImportOptions none;
  EXPECT_FALSE(importCsv(table, none).refusal.isEmpty());
  CsvImportOptions twice;
  twice.columns = {0, 0, -1, -1, -1, -1};
  EXPECT_FALSE(importCsv(table, twice).refusal.isEmpty());
  CsvImportOptions byLevel;
  byLevel.columns.value = 0;
  byLevel.columns.level = 1;
  const CsvImport six = importCsv(tableOf(QByteArray("t,g\n1,a\n2,b\n3,c\n4,d\n5,e\n6,f\n")), byLevel);
  EXPECT_TRUE(six.levels.empty());
  EXPECT_TRUE(six.refusal.contains(QStringLiteral("5"))) << six.refusal.toStdString();
  const CsvImport five = importCsv(tableOf(QByteArray("t,g\n1,c\n2,a\n3,c\n")), byLevel);
  ASSERT_EQ(five.levels.size(), 2u);
  EXPECT_EQ(five.levels[0].name, QStringLiteral("c"));
  EXPECT_EQ(five.levels[0].rows.size(), 2u);
}

TEST(Csv, DatesAndNumbers) {
  struct Case {
    const char *text;
    std::optional<std::int64_t> days;
  };
  for (const Case &c : std::vector<Case>{{"1970-01-01", 0},
                                         {"2024/3/1", 19783},
                                         {"2024-02-29", 19782},
                                         {" 2000-12-31T23:59 ", 11322},
                                         {"2023-02-29", std::nullopt},
                                         {"2023-13-01", std::nullopt},
                                         {"2023-01/01", std::nullopt},
                                         {"01/02/2023", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(csvDate(c.text), c.days) << c.text;
    if (c.days) {
      const CivilDate d = civilOfDays(*c.days);
      EXPECT_EQ(csvDate(QStringLiteral("%1-%2-%3").arg(d.year).arg(d.month).arg(d.day).toStdString()),
                c.days);
    }
  }
  EXPECT_EQ(csvNumber(" 1.5e3 ", false), 1500);
  EXPECT_EQ(csvNumber("+2", false), 2);
  EXPECT_EQ(csvNumber("1,5", true), 1.5);
  for (const char *no : {"1,5", "inf", "nan", "0x10", "1.2.3", "", "12 h"})
    EXPECT_FALSE(csvNumber(no, false)) << no;
  EXPECT_FALSE(csvNumber("1.5", true));
}

// The largest value of each calendar year, month or run of days (the
// smallest for minimum-value data); a block with fewer than half the
// observations of the median block is short and can be left out.
TEST(Csv, BlockMaximaAndShortBlocks) {
  std::string text = "date,v\n";
  // 2001 and 2002 whole (a value a day, rising to the day of the year),
  // then ten days of 2003.
  for (std::int64_t day = *csvDate("2001-01-01"); day <= *csvDate("2003-01-10"); ++day) {
    const CivilDate d = civilOfDays(day);
    const int dayOfYear =
        static_cast<int>(day - *csvDate(QStringLiteral("%1-01-01").arg(d.year).toStdString())) + 1;
    text += QStringLiteral("%1/%2/%3,%4\n").arg(d.year).arg(d.month).arg(d.day).arg(dayOfYear).toStdString();
  }
  const CsvTable table = CsvTable::split(text, ',');
  CsvImportOptions o;
  o.columns.value = 1;
  o.columns.date = 0;
  o.blocks.kind = BlockKind::Year;
  CsvImport in = importCsv(table, o);
  ASSERT_EQ(in.levels.size(), 1u);
  const std::vector<Block> &years = in.levels[0].blocks;
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0].label, QStringLiteral("2001"));
  EXPECT_EQ(years[0].value, 365);
  EXPECT_EQ(years[2].observations, 10);
  EXPECT_TRUE(years[2].isShort);
  EXPECT_FALSE(years[0].isShort);
  EXPECT_EQ(in.format, 1);
  EXPECT_EQ(in.levels[0].rows.size(), 3u);
  o.blocks.dropShort = true;
  EXPECT_EQ(importCsv(table, o).levels[0].rows.size(), 2u);

  o.blocks = {BlockKind::Month, 0, true, false};
  in = importCsv(table, o);
  const std::vector<Block> &months = in.levels[0].blocks;
  ASSERT_EQ(months.size(), 25u);
  EXPECT_EQ(months[1].label, QStringLiteral("2001-02"));
  EXPECT_EQ(months[1].value, 32);  // the smallest: 1 February
  EXPECT_EQ(months[1].observations, 28);
  EXPECT_TRUE(months[24].isShort);  // 10 days of a median 31
  o.blocks = {BlockKind::Days, 100, false, false};
  in = importCsv(table, o);
  const std::vector<Block> &runs = in.levels[0].blocks;
  ASSERT_EQ(runs.size(), 8u);  // 740 days
  EXPECT_EQ(runs[1].label, QStringLiteral("2001-04-11"));
  EXPECT_EQ(runs[1].value, 200);
  EXPECT_EQ(runs[7].observations, 40);
}

// A file of 100 MB reads whole.
TEST(Csv, AHundredMegabytes) {
  std::string text = "time;status\r\n";
  text.reserve(100'500'000);
  for (int i = 0; text.size() < 100'000'000; ++i) text += std::to_string(1000 + i % 9000) + ",25;x\r\n";
  const CsvTable table = tableOf(QByteArray::fromStdString(text));
  CsvImportOptions o;
  o.decimalComma = true;
  o.columns.value = 0;
  o.columns.mark = 1;
  const CsvImport in = importCsv(table, o);
  ASSERT_EQ(in.levels.size(), 1u);
  EXPECT_TRUE(in.bad.empty());
  EXPECT_EQ(in.levels[0].rows.size(), table.records() - 1);
  EXPECT_GT(table.records(), 8'000'000u);
  EXPECT_EQ(in.levels[0].rows.back().value, static_cast<float>(1000 + (table.records() - 2) % 9000) + 0.25f);
}

}  // namespace
