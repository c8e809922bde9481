#include "core/DataFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

// Readable failure output for Japanese texts.
void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}

using namespace velk;

namespace {

const QString kFormatMismatch = QStringLiteral("入力形式が違います。");

QString contentError(int line, const QString &detail) {
  return QStringLiteral("ファイルの内容が正しくありません。\n（%1 行目：%2）").arg(line).arg(detail);
}
const QString kTruncated = QStringLiteral("ファイルが途中で終わっています");
const QString kValueRange = QStringLiteral("数値が範囲を越えています");
const QString kCountRange = QStringLiteral("件数が範囲を越えています");
const QString kBadRowCount = QStringLiteral("行数が正しくありません");
const QString kBadSjis = QStringLiteral("Shift-JIS として読めない文字があります");

// The file as a Japanese program writes it: CP932 bytes.
QByteArray cp932(const QString &text) {
  QStringEncoder encoder("windows-31j");
  EXPECT_TRUE(encoder.isValid());
  QByteArray bytes = encoder.encode(text);
  EXPECT_FALSE(encoder.hasError()) << text.toStdString();
  return bytes;
}

QByteArray cp932(const char16_t *text) {
  return cp932(QString::fromUtf16(text));
}

// The whole load as the data-entry screen does it: header, the scan for
// the level's format (when levelFormat is given), then `take` rows (all N
// when not given).
struct Load {
  bool ok = false;
  QString message;
  DataFileHeader header;
  std::vector<DataFileRow> rows;
};

Load load(const QByteArray &bytes, std::optional<std::int16_t> levelFormat = std::nullopt,
          std::optional<std::int32_t> take = std::nullopt, const QString &failureMark = QStringLiteral("x")) {
  Load r;
  DataFileReader reader(bytes);
  Status step = reader.readHeader();
  if (!step) {
    r.message = step.message();
    return r;
  }
  r.header = reader.header();
  if (levelFormat) step = reader.checkCompatible(*levelFormat, failureMark);
  if (!step) {
    r.message = step.message();
    return r;
  }
  Result<std::vector<DataFileRow>> rows = reader.readRows(take.value_or(r.header.rowCount));
  if (!rows) {
    r.message = rows.message();
    return r;
  }
  r.rows = std::move(*rows);
  r.ok = true;
  return r;
}

bool allFinite(const std::vector<DataFileRow> &rows) {
  for (const DataFileRow &row : rows) {
    if (!std::isfinite(row.value)) return false;
  }
  return true;
}

// Three rows with the characters CP932 adds to Shift-JIS (circled digits,
// the wave dash as a full-width tilde) and kanji in the title and marks.
const char16_t kGoodFile[] =
    u"\"t(i) \",\"故障モード別 寿命試験\",3,3\r\n"
    u"120.5,2,\"①摩耗\"\r\n"
    u".75,1,\"o(A)～\"\r\n"
    u"1E+3,4,\"故障モード\"\r\n";

TEST(DataFile, ReadsHeaderAndRowsInCp932) {
  const Load r = load(cp932(kGoodFile));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.header.valueHeading, QStringLiteral("t(i) "));
  EXPECT_EQ(r.header.title, QStringLiteral("故障モード別 寿命試験"));
  EXPECT_EQ(r.header.rowCount, 3);
  EXPECT_EQ(r.header.dataFormat, 3);
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].value, 120.5f);
  EXPECT_EQ(r.rows[0].count, 2);
  EXPECT_EQ(r.rows[0].mark, QStringLiteral("①摩耗"));
  EXPECT_EQ(r.rows[1].value, 0.75f);
  EXPECT_EQ(r.rows[1].mark, QStringLiteral("o(A)～"));
  EXPECT_EQ(r.rows[2].value, 1000.f);
  EXPECT_EQ(r.rows[2].count, 4);
  EXPECT_EQ(r.rows[2].mark, QStringLiteral("故障モード"));
}

// Bytes written out by hand, so that the table itself is tested: CP932
// reads 0x8160 as the full-width tilde and 0x817C as the full-width
// hyphen-minus where plain Shift-JIS gives the wave dash and the minus
// sign, and has the circled digits (0x8740) that Shift-JIS lacks.
TEST(DataFile, DecodesWithTheCp932Table) {
  const QByteArray bytes(
      "\"t(i) \",\"\x8c\xcc\x8f\xe1\",1,3\r\n"
      "1,1,\"\x87\x40\x81\x60\x81\x7c\"\r\n");
  const Load r = load(bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.header.title, QStringLiteral("故障"));
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].mark, QString::fromUtf16(u"\u2460\uFF5E\uFF0D"));
}

TEST(DataFile, RowsWithoutAnExplicitHeaderReadAndRepeatedReadsAgree) {
  DataFileReader reader(cp932(kGoodFile));
  const Result<std::vector<DataFileRow>> firstRead = reader.readRows(2);
  ASSERT_TRUE(firstRead) << firstRead.message().toStdString();
  const Result<std::vector<DataFileRow>> secondRead = reader.readRows(3);
  ASSERT_TRUE(secondRead);
  const std::vector<DataFileRow> &first = *firstRead, &second = *secondRead;
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(first[1].mark, second[1].mark);
  EXPECT_EQ(reader.header().dataFormat, 3);
}

// One damaged-looking but readable row, followed by a plain row that shows
// the item stream is still aligned after it.
TEST(DataFile, ItemGrammar) {
  struct Case {
    const char16_t *row;
    float value;
    std::int32_t count;
    const char16_t *mark;
  };
  const Case cases[] = {
      {u".5,1,\"x\"", 0.5f, 1, u"x"},
      {u"1E+2,1,\"x\"", 100.f, 1, u"x"},
      {u"-.2,1,\"x\"", -0.2f, 1, u"x"},
      {u"2.5e-1,1,\"x\"", 0.25f, 1, u"x"},
      {u"  12.5 ,\t3 ,  \"o(A)\"", 12.5f, 3, u"o(A)"},
      {u"7,1,\"a,b,c\"", 7.f, 1, u"a,b,c"},
      {u"7,1,\"x\" trailing text", 7.f, 1, u"x"},
      {u"7,1,\"\"", 7.f, 1, u""},
      {u"7,1,", 7.f, 1, u""},
      {u"7,1,x  ", 7.f, 1, u"x"},
      {u"7,1,\"unclosed", 7.f, 1, u"unclosed"},
      {u"\"8\",\"2\",\"x\"", 8.f, 2, u"x"},
      {u"7,2.5,\"x\"", 7.f, 2, u"x"},
      {u"7,3.5,\"x\"", 7.f, 4, u"x"},
      {u"7,-3,\"x\"", 7.f, -3, u"x"},
      {u"1e-999,1,\"x\"", 0.f, 1, u"x"},
      {u"1 2.5,1,\"x\"", 12.5f, 1, u"x"},
      {u"3.4e38,1,\"x\"", 3.4e38f, 1, u"x"},
  };
  for (const Case &c : cases) {
    const QString row = QString::fromUtf16(c.row);
    const Load r =
        load(cp932(QStringLiteral("\"t\",\"T\",2,3\r\n") + row + QStringLiteral("\r\n9,1,\"y\"\r\n")));
    ASSERT_TRUE(r.ok) << row.toStdString() << ": " << r.message.toStdString();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].value, c.value) << row.toStdString();
    EXPECT_EQ(r.rows[0].count, c.count) << row.toStdString();
    EXPECT_EQ(r.rows[0].mark, QString::fromUtf16(c.mark)) << row.toStdString();
    EXPECT_EQ(r.rows[1].value, 9.f) << row.toStdString();
    EXPECT_EQ(r.rows[1].mark, QStringLiteral("y")) << row.toStdString();
  }
}

// A value or a count that is not a number as a whole is refused, naming
// the item and its line: it is never read as 0 or as its leading digits.
TEST(DataFile, ItemsThatAreNotNumbers) {
  const struct {
    const char16_t *row;
    const char16_t *item;
  } cases[] = {
      {u"abc,1,\"x\"", u"abc"}, {u"\"12,500\",1,\"x\"", u"12,500"}, {u"12.5h,1,\"x\"", u"12.5h"},
      {u"nan,1,\"x\"", u"nan"}, {u"inf,1,\"x\"", u"inf"},           {u",1,\"x\"", u""},
      {u"7,,\"x\"", u""},       {u"7,2pcs,\"x\"", u"2pcs"},         {u"0x10,1,\"x\"", u"0x10"},
  };
  for (const auto &c : cases) {
    const QString row = QString::fromUtf16(c.row);
    const Load r =
        load(cp932(QStringLiteral("\"t\",\"T\",2,3\r\n9,1,\"y\"\r\n") + row + QStringLiteral("\r\n")));
    EXPECT_FALSE(r.ok) << row.toStdString();
    EXPECT_EQ(r.message,
              QStringLiteral("ファイルの内容が正しくありません。\n（3 行目：「%1」は数値として読めません）")
                  .arg(QString::fromUtf16(c.item)))
        << row.toStdString();
  }
  // The header's row count and format too.
  for (const char *header : {"\"t\",\"T\",2rows,3\r\n", "\"t\",\"T\",2,3x\r\n"}) {
    const Load r = load(QByteArray(header) + "9,1,\"y\"\r\n9,1,\"y\"\r\n");
    EXPECT_FALSE(r.ok) << header;
  }
}

// Items, not lines: every way of ending and splitting lines gives the same
// rows.
TEST(DataFile, LineEndsAndBlankLines) {
  const char16_t *texts[] = {
      u"\"t\",\"T\",2,1\r\n1.5,1,\"x\"\r\n2.5,1,\"x\"\r\n",
      u"\"t\",\"T\",2,1\n1.5,1,\"x\"\n2.5,1,\"x\"\n",
      u"\"t\",\"T\",2,1\r1.5,1,\"x\"\r2.5,1,\"x\"\r",
      u"\"t\",\"T\",2,1\r\n1.5,1,\"x\"\n2.5,1,\"x\"",
      u"\"t\",\"T\",2,1\r\n\r\n\n1.5,1,\"x\"\r\n   \r\n2.5,1,\"x\"\r\n",
      u"\"t\",\"T\"\r\n2,1\r\n1.5\r\n1\r\n\"x\"\r\n2.5,1\r\n\"x\"",
      u"\"t\",\"T\",2,1,1.5,1,\"x\",2.5,1,\"x\"",
  };
  for (const char16_t *t : texts) {
    const QString text = QString::fromUtf16(t);
    const Load r = load(cp932(text));
    ASSERT_TRUE(r.ok) << text.toStdString() << ": " << r.message.toStdString();
    ASSERT_EQ(r.rows.size(), 2u) << text.toStdString();
    EXPECT_EQ(r.rows[0].value, 1.5f) << text.toStdString();
    EXPECT_EQ(r.rows[1].value, 2.5f) << text.toStdString();
    EXPECT_EQ(r.rows[1].mark, QStringLiteral("x")) << text.toStdString();
  }
}

TEST(DataFile, RowsAfterTheFirstNAreIgnored) {
  const QByteArray bytes =
      cp932(u"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n2,1,\"x\"\r\n3,1,\"x\"\r\n1e999,99999999999,\"x\r\n");
  const Load all = load(bytes, 1);
  ASSERT_TRUE(all.ok) << all.message.toStdString();
  ASSERT_EQ(all.rows.size(), 2u);
  EXPECT_EQ(all.rows[1].value, 2.f);

  const Load first = load(bytes, 1, 1);
  ASSERT_TRUE(first.ok);
  ASSERT_EQ(first.rows.size(), 1u);

  // Bytes that are not CP932 beyond the rows taken do not matter either.
  const Load tail = load(bytes + QByteArray("\x81\x20\xff\r\n"));
  EXPECT_TRUE(tail.ok) << tail.message.toStdString();
}

TEST(DataFile, TruncatedFilesReportTheLineWhereTheyEnd) {
  struct Case {
    const char *bytes;
    int line;
  };
  const Case cases[] = {
      {"", 1},
      {"  \r\n", 2},
      {"\"t\",\"T\",2", 1},
      {"\"t\",\"T\",2,1", 2},
      {"\"t\",\"T\",2,1\r\n", 2},
      {"\"t\",\"T\",2,1\r\n5,1,\"x\"", 3},
      {"\"t\",\"T\",2,1\r\n5,1,\"x\"\r\n6", 3},
      {"\"t\",\"T\",2,1\r\n5,1,\"x\"\r\n6,1", 3},
      {"\"t\",\"T\",2,1\r\n5,1,\"x\"\r\n6,1\r\n", 4},
  };
  for (const Case &c : cases) {
    const Load r = load(QByteArray(c.bytes));
    EXPECT_FALSE(r.ok) << c.bytes;
    EXPECT_EQ(r.message, contentError(c.line, kTruncated)) << c.bytes;
  }
  // The full message, written out once.
  EXPECT_EQ(load(QByteArray("\"t\",\"T\",3,1\r\n5,1,\"x\"\r\n6,1,\"x\"\r\n")).message,
            QStringLiteral("ファイルの内容が正しくありません。\n（4 行目：ファイルが途中で終わっています）"));
}

// Cut a good file at every byte. A cut inside one of the last mark's
// two-byte characters is refused as not CP932; any other cut before the
// closing quote of the last mark as a file that ends too soon (or, inside
// a two-byte character, as not CP932), since a mark cut short must not be
// read as the whole mark. Only the line end may be lost.
TEST(DataFile, EveryTruncationFailsCleanlyOrReadsTheWholeFile) {
  const QByteArray good = cp932(kGoodFile);
  const Load full = load(good);
  ASSERT_TRUE(full.ok);
  const qsizetype markFirstByte = good.lastIndexOf(',') + 2;  // after the opening quote
  const qsizetype closingQuote = good.lastIndexOf('"');
  for (qsizetype cut = 0; cut < good.size(); ++cut) {
    const Load r = load(good.left(cut), 3);
    const bool insideCharacter = cut > markFirstByte && cut < closingQuote && (cut - markFirstByte) % 2 == 1;
    if (insideCharacter) {
      EXPECT_EQ(r.message, contentError(4, kBadSjis)) << cut;
      continue;
    }
    if (cut <= closingQuote) {
      EXPECT_FALSE(r.ok) << cut;
      EXPECT_TRUE(r.message.startsWith(QStringLiteral("ファイルの内容が正しくありません。\n（")) &&
                  (r.message.endsWith(kTruncated + u'）') || r.message.endsWith(kBadSjis + u'）') ||
                   // a number cut short ("1E") is not a number
                   r.message.endsWith(QStringLiteral("は数値として読めません）"))))
          << cut << ": " << r.message.toStdString();
      continue;
    }
    ASSERT_TRUE(r.ok) << cut << ": " << r.message.toStdString();
    ASSERT_EQ(r.rows.size(), 3u) << cut;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(r.rows[i].value, full.rows[i].value) << cut;
      EXPECT_EQ(r.rows[i].count, full.rows[i].count) << cut;
      EXPECT_EQ(r.rows[i].mark, full.rows[i].mark) << cut;
    }
  }
}

TEST(DataFile, DataFormatOutside1To4IsRefused) {
  const char *formats[] = {"5", "0", "6", "-1", "abc", "", "99999999999", "1e999"};
  for (const char *f : formats) {
    const QByteArray bytes = QByteArray("\"t\",\"T\",1,") + f + "\r\n1,1,\"x\"\r\n";
    DataFileReader reader(bytes);
    const Status header = reader.readHeader();
    EXPECT_FALSE(header) << f;
    EXPECT_EQ(header.message(), kFormatMismatch) << f;
    // Later calls give the same refusal instead of reading rows.
    const Result<std::vector<DataFileRow>> rows = reader.readRows(1);
    EXPECT_FALSE(rows) << f;
    EXPECT_EQ(rows.message(), kFormatMismatch) << f;
  }
}

TEST(DataFile, CompatibilityWithTheLevelFormat) {
  struct Case {
    int fileFormat;
    const char *rows;  // N is the number of lines here
    int levelFormat;
    bool accepted;
  };
  const char *counted = "1,1,\"x\"\r\n2,2,\"x\"\r\n";
  const char *censored = "1,1,\"x\"\r\n2,1,\"o\"\r\n";
  const char *plain = "1,1,\"x\"\r\n2,1,\"x\"\r\n";
  const char *mode = "1,1,\"x\"\r\n2,1,\"摩耗\"\r\n";
  const Case cases[] = {
      {3, counted, 1, false},
      {3, counted, 2, false},
      {3, counted, 3, true},
      {3, counted, 4, true},
      {2, censored, 1, false},
      {2, censored, 2, true},
      {2, censored, 3, true},
      {3, censored, 1, false},
      {3, censored, 2, true},
      {2, plain, 1, true},
      {3, plain, 1, true},
      {4, plain, 1, true},
      {4, plain, 2, true},
      {3, mode, 1, false},
      {3, mode, 2, true},
      // No scan when the file's format is not above the level's.
      {1, counted, 1, true},
      {2, counted, 2, true},
  };
  for (const Case &c : cases) {
    const QByteArray bytes = QByteArray("\"t\",\"T\",2,") + QByteArray::number(c.fileFormat) + "\r\n" +
                             cp932(QString::fromUtf8(c.rows));
    const Load r = load(bytes, static_cast<std::int16_t>(c.levelFormat));
    EXPECT_EQ(r.ok, c.accepted) << c.fileFormat << " into " << c.levelFormat << ": " << c.rows;
    if (!c.accepted) {
      EXPECT_EQ(r.message, kFormatMismatch);
    }
  }
}

TEST(DataFile, CompatibilityScanCoversExactlyTheNRows) {
  // The caller's failure mark is the one compared.
  const QByteArray marked("\"t\",\"T\",2,2\r\n1,1,\"F\"\r\n2,1,\"F\"\r\n");
  EXPECT_TRUE(load(marked, 1, std::nullopt, QStringLiteral("F")).ok);
  EXPECT_FALSE(load(marked, 1).ok);

  // Row N is scanned even when the caller takes fewer rows; row N+1 is not.
  const QByteArray lastRow("\"t\",\"T\",3,3\r\n1,1,\"x\"\r\n2,1,\"x\"\r\n3,2,\"x\"\r\n");
  EXPECT_EQ(load(lastRow, 1, 1).message, kFormatMismatch);
  const QByteArray surplus("\"t\",\"T\",2,3\r\n1,1,\"x\"\r\n2,1,\"x\"\r\n3,2,\"x\"\r\n");
  EXPECT_TRUE(load(surplus, 1).ok);

  // A header promising more rows than the file holds: the scan reaches the
  // end of the file, while taking only the rows present works.
  const QByteArray promised("\"t\",\"T\",10001,3\r\n1,1,\"x\"\r\n2,1,\"x\"\r\n3,1,\"x\"\r\n");
  const Load scanned = load(promised, 1);
  EXPECT_FALSE(scanned.ok);
  EXPECT_EQ(scanned.message, contentError(5, kTruncated));
  const Load taken = load(promised, 3, 3);
  ASSERT_TRUE(taken.ok) << taken.message.toStdString();
  EXPECT_EQ(taken.header.rowCount, 10001);
  EXPECT_EQ(taken.rows.size(), 3u);
}

TEST(DataFile, DamagedFilesAreRefusedWithTheLine) {
  struct Case {
    const char *bytes;
    int line;
    const QString &detail;
  };
  const Case cases[] = {
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n1e999,1,\"x\"\r\n", 3, kValueRange},
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n-1e999,1,\"x\"\r\n", 3, kValueRange},
      {"\"t\",\"T\",2,1\r\n1e39,1,\"x\"\r\n", 2, kValueRange},
      {"\"t\",\"T\",2,1\r\n1,99999999999,\"x\"\r\n", 2, kCountRange},
      {"\"t\",\"T\",2,1\r\n1,-99999999999,\"x\"\r\n", 2, kCountRange},
      {"\"t\",\"T\",2,1\r\n1,1e999,\"x\"\r\n", 2, kCountRange},
      {"\"t\",\"T\",-1,1\r\n1,1,\"x\"\r\n", 1, kBadRowCount},
      {"\"t\",\"T\",99999999999,1\r\n1,1,\"x\"\r\n", 1, kBadRowCount},
      {"\"t\",\"T\"\r\n-1,1\r\n1,1,\"x\"\r\n", 2, kBadRowCount},
      {"\"t\",\"\x81\x20\",1,1\r\n1,1,\"x\"\r\n", 1, kBadSjis},
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n2,1,\"\x85\x40\"\r\n", 3, kBadSjis},
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n2,1,\"\xa0\"\r\n", 3, kBadSjis},
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\xff\r\n2,1,\"x\"\r\n", 2, kBadSjis},
      // A lead byte without its second byte, just before a line end, does
      // not hide that line end.
      {"\"t\",\"T\",2,1\r\n1,1,\"x\x81\r\n2,1,\"x\"\r\n", 2, kBadSjis},
      // A blank-looking line of bad bytes between the rows is still seen.
      {"\"t\",\"T\",2,1\r\n1,1,\"x\"\r\n\x81\r\n2,1,\"x\"\r\n", 3, kBadSjis},
  };
  for (const Case &c : cases) {
    const Load r = load(QByteArray(c.bytes), 1);
    EXPECT_FALSE(r.ok) << c.bytes;
    EXPECT_EQ(r.message, contentError(c.line, c.detail)) << c.bytes;
  }
}

// Every byte of a good file flipped in a few ways: a read that succeeds
// holds only finite values, and a refusal always has a message.
TEST(DataFile, FlippedBytesNeverGiveNonFiniteValues) {
  const QByteArray good = cp932(kGoodFile);
  const char masks[] = {'\x01', '\x20', '\x40', '\x80', '\xff'};
  int reads = 0;
  for (qsizetype i = 0; i < good.size(); ++i) {
    for (const char mask : masks) {
      QByteArray bytes = good;
      bytes[i] = static_cast<char>(bytes[i] ^ mask);
      for (const std::int16_t levelFormat : {1, 3}) {
        const Load r = load(bytes, levelFormat);
        if (r.ok) {
          ++reads;
          EXPECT_TRUE(allFinite(r.rows)) << i;
        } else {
          EXPECT_FALSE(r.message.isEmpty()) << i;
        }
      }
    }
  }
  EXPECT_GT(reads, 0);
}

TEST(DataFile, LoadBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  const QString path = dir.filePath(QStringLiteral("水準1.DAT"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(cp932(kGoodFile));
  file.close();
  const Result<QByteArray> bytes = DataFileReader::loadBytes(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, cp932(kGoodFile));

  const Result<QByteArray> missing = DataFileReader::loadBytes(dir.filePath(QStringLiteral("無い.DAT")));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.message(), QStringLiteral("ファイルがありません"));

  const Result<QByteArray> folder = DataFileReader::loadBytes(dir.path());
  EXPECT_FALSE(folder);
  EXPECT_EQ(folder.message(), QStringLiteral("ファイルが読み込めません。"));

  // Opening a pipe would wait for a writer that never comes.
  const QString fifo = dir.filePath(QStringLiteral("pipe.DAT"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const Result<QByteArray> pipe = DataFileReader::loadBytes(fifo);
  EXPECT_FALSE(pipe);
  EXPECT_EQ(pipe.message(), QStringLiteral("ファイルが読み込めません。"));
}

// The example files we ship: each reads completely with its own format, and
// every value fits an X axis of 0..2000 hours.
TEST(DataFile, ExamplesReadWithTheirOwnFormat) {
  const QDir examples(QString::fromUtf8(VELK_EXAMPLES_DIR));
  const QStringList names = examples.entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name);
  ASSERT_EQ(names.size(), 4);
  for (const QString &name : names) {
    const Result<QByteArray> bytes = DataFileReader::loadBytes(examples.filePath(name));
    ASSERT_TRUE(bytes) << name.toStdString();
    EXPECT_TRUE(bytes->contains("\r\n")) << name.toStdString();
    DataFileReader reader(*bytes);
    const Status header = reader.readHeader();
    ASSERT_TRUE(header) << name.toStdString() << header.message().toStdString();
    const DataFileHeader &h = reader.header();
    EXPECT_EQ(QStringLiteral("format%1").arg(h.dataFormat), name.section(u'-', 0, 0));
    EXPECT_EQ(h.valueHeading, QStringLiteral("t(i) "));
    EXPECT_FALSE(h.title.isEmpty());
    EXPECT_TRUE(reader.checkCompatible(h.dataFormat, QStringLiteral("x"))) << name.toStdString();
    const Result<std::vector<DataFileRow>> read = reader.readRows(h.rowCount);
    ASSERT_TRUE(read) << name.toStdString() << read.message().toStdString();
    const std::vector<DataFileRow> &rows = *read;
    ASSERT_EQ(rows.size(), static_cast<size_t>(h.rowCount));
    for (const DataFileRow &row : rows) {
      EXPECT_GT(row.value, 0.f) << name.toStdString();
      EXPECT_LE(row.value, 2000.f) << name.toStdString();
      EXPECT_GE(row.count, 1) << name.toStdString();
    }
  }
}

}  // namespace
