/*
 * Takes a CSV file from raw bytes to typed fields in stages. decodeCsv yields UTF-8, in which no
 * byte of a multi-byte character equals a quote, a separator or a line break, so the later stages
 * can scan byte by byte. detectCsvDialect guesses separator, decimal comma and header from the
 * start of the text, trying CsvTable::split, csvNumber and csvDate on a sample. The same functions
 * then serve to split the whole text and read its fields.
 */
#include "core/CsvFile.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::CsvFile)
};

// The line of the first byte at which the text stops being CP932.
qint64 firstBadCp932Line(const QByteArray &bytes) {
  const char *b = bytes.constData();
  const qsizetype n = bytes.size();
  qsizetype start = 0;
  for (qint64 line = 1;; ++line) {
    // Cutting at CR and LF bytes is sound here because the second byte of a CP932 character is
    // 0x40 or higher.
    qsizetype end = start;
    while (end < n && b[end] != '\r' && b[end] != '\n') ++end;
    QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(b + start, end - start));
    if (decoder.hasError() || end >= n) return line;
    qsizetype next = end + 1;
    if (b[end] == '\r' && next < n && b[next] == '\n') ++next;
    start = next;
  }
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// How many times each separator occurs on each of the first lines, outside
// quotes.
struct LineCounts {
  std::array<int, 3> count{};
};
// The order is the priority: detectCsvDialect takes the first consistent one.
constexpr std::array<char, 3> kSeparators = {'\t', ';', ','};

std::vector<LineCounts> firstLineCounts(std::string_view text, int lines) {
  std::vector<LineCounts> out;
  LineCounts now;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size() && static_cast<int>(out.size()) < lines; ++i) {
    const char c = text[i];
    // A doubled quote toggles twice and leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) {
      // The LF of a CR LF pair finds any false, so it adds no empty line to the counts.
      if (any) out.push_back(now);
      now = {};
      any = false;
      continue;
    }
    any = true;
    if (quoted) continue;
    for (size_t k = 0; k < kSeparators.size(); ++k) {
      if (c == kSeparators[k]) ++now.count[k];
    }
  }
  if (any && static_cast<int>(out.size()) < lines) out.push_back(now);
  return out;
}

}  // namespace

bool isCsvPath(const QString &path) {
  return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

Result<CsvText> decodeCsv(const QByteArray &bytes) {
  // A NUL is valid UTF-8, so it has to be caught before the encodings are tried.
  if (bytes.contains('\0')) {
    return Result<CsvText>::failed(
        Tx::tr("テキストの CSV ファイルではありません (バイナリデータを含みます)。"));
  }
  CsvText t;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    const QByteArrayView rest = QByteArrayView(bytes).sliced(3);
    // The byte-order mark settles the encoding: invalid bytes after it fail without a try at
    // CP932.
    if (!rest.isValidUtf8()) {
      return Result<CsvText>::failed(Tx::tr("UTF-8 として読めない文字があります。"));
    }
    t.utf8.assign(rest.data(), static_cast<size_t>(rest.size()));
    t.encoding = CsvEncoding::Utf8Bom;
    return t;
  }
  // Plain ASCII ends here too. UTF-8 goes first because its strict byte patterns seldom fit CP932
  // text by chance.
  if (QByteArrayView(bytes).isValidUtf8()) {
    t.utf8.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    t.encoding = CsvEncoding::Utf8;
    return t;
  }
  // Stateless makes a lead byte cut off at the end an error instead of keeping it for a next call.
  QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (!decoder.isValid() || decoder.hasError()) {
    return Result<CsvText>::failed(
        Tx::tr("%1 行目に UTF-8 としても Shift-JIS (CP932) としても読めない文字があります。")
            .arg(firstBadCp932Line(bytes)));
  }
  const QByteArray utf8 = text.toUtf8();
  t.utf8.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
  t.encoding = CsvEncoding::Cp932;
  return t;
}

CsvDialect detectCsvDialect(std::string_view utf8) {
  CsvDialect d;
  const std::vector<LineCounts> lines = firstLineCounts(utf8, 20);
  // A separator is consistent when at least 80 % of the lines hold it the
  // same number of times, once or more.
  auto consistent = [&](size_t k) {
    std::vector<int> counts;
    for (const LineCounts &l : lines) counts.push_back(l.count[k]);
    if (counts.empty()) return false;
    std::sort(counts.begin(), counts.end());
    int best = 0, bestRun = 0;
    for (size_t i = 0; i < counts.size();) {
      size_t j = i;
      while (j < counts.size() && counts[j] == counts[i]) ++j;
      if (static_cast<int>(j - i) > bestRun) {
        bestRun = static_cast<int>(j - i);
        best = counts[i];
      }
      i = j;
    }
    // Of 20 lines, 16 alike pass (80 >= 80) and 15 do not (75 < 80); a commonest count of 0 never
    // passes.
    return best > 0 && bestRun * 5 >= static_cast<int>(counts.size()) * 4;
  };
  // A tab or a semicolon that splits every line is meant (a comma then is
  // a decimal comma or text); a comma otherwise.
  d.separator = ',';
  for (size_t k = 0; k < kSeparators.size(); ++k) {
    if (consistent(k)) {
      d.separator = kSeparators[k];
      break;
    }
  }
  const CsvTable table =
      CsvTable::split(utf8.substr(0, std::min<size_t>(utf8.size(), 64 * 1024)), d.separator);
  const size_t sample = std::min<size_t>(table.records(), 20);
  if (d.separator == ';') {
    for (size_t r = 0; r < sample && !d.decimalComma; ++r) {
      for (int c = 0; c < table.fields(r); ++c) {
        const std::string_view f = table.field(r, c);
        // "1,5" reads only with the comma as a point and settles it; "1,2,3" reads neither way and
        // does not.
        if (f.find(',') != std::string_view::npos && csvNumber(f, true) && !csvNumber(f, false)) {
          d.decimalComma = true;
          break;
        }
      }
    }
  }
  // A header: a text in the first row where the second has a number or a
  // date; with one row, any text in it.
  d.header = false;
  if (table.records() >= 1) {
    for (int c = 0; c < table.fields(0) && !d.header; ++c) {
      const std::string_view f = trimmed(table.field(0, c));
      if (f.empty() || csvNumber(f, d.decimalComma) || csvDate(f)) continue;
      if (table.records() < 2) {
        d.header = true;
      } else {
        const std::string_view below = table.field(1, c);
        // "Size" above "12.5" makes a header; "A" above "B" leaves the question to the next
        // column.
        d.header = csvNumber(below, d.decimalComma).has_value() || csvDate(below).has_value();
      }
    }
  }
  return d;
}

CsvTable CsvTable::split(std::string_view text, char separator) {
  CsvTable t;
  t.cells_.reserve(text.size());
  // The leading 0 lets record r span recordFirst_[r] to recordFirst_[r + 1], the last entry being
  // the total.
  t.recordFirst_.push_back(0);
  const char *p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  qint64 line = 1;
  while (i < n) {
    const qint64 startLine = line;
    bool quotedAny = false;
    for (;;) {
      // One field.
      if (i < n && p[i] == '"') {
        quotedAny = true;
        ++i;
        while (i < n) {
          const char c = p[i];
          if (c == '"') {
            // A doubled quote stands for one: the field "a ""b""" becomes a "b".
            if (i + 1 < n && p[i + 1] == '"') {
              t.cells_.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // CR LF is counted once, at its LF; a CR alone counts by itself.
          if (c == '\n' || (c == '\r' && (i + 1 >= n || p[i + 1] != '\n'))) ++line;
          t.cells_.push_back(c);
          ++i;
        }
        // Anything between the closing quote and the separator is left out.
        while (i < n && p[i] != separator && p[i] != '\n' && p[i] != '\r') ++i;
      } else {
        size_t e = i;
        while (e < n && p[e] != separator && p[e] != '\n' && p[e] != '\r') ++e;
        t.cells_.append(p + i, e - i);
        i = e;
      }
      t.fieldEnd_.push_back(t.cells_.size());
      // A separator promises another field even at the end of the text: "a," gives "a" and an
      // empty field.
      if (i < n && p[i] == separator) {
        ++i;
        continue;
      }
      break;
    }
    if (i < n) {
      if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
      ++i;
      ++line;
    }
    // A blank line is not a record.
    const size_t first = t.recordFirst_.back();
    const size_t fields = t.fieldEnd_.size() - first;
    const std::uint64_t start = first == 0 ? 0 : t.fieldEnd_[first - 1];
    // A line holding only "" stays a record with one empty field. Nothing has been added to
    // recordFirst_ yet, so removing the field end undoes the whole record.
    if (fields == 1 && !quotedAny && t.fieldEnd_.back() == start) {
      t.fieldEnd_.pop_back();
      continue;
    }
    t.recordFirst_.push_back(t.fieldEnd_.size());
    t.recordLine_.push_back(startLine);
  }
  return t;
}

// record must be below records(), which is not checked; a column out of range gives an empty view.
// The view points into cells_ and lasts only as long as the table is neither changed nor
// destroyed.
std::string_view CsvTable::field(std::size_t record, int column) const {
  if (column < 0 || column >= fields(record)) return {};
  const size_t k = recordFirst_[record] + static_cast<size_t>(column);
  const std::uint64_t start = k == 0 ? 0 : fieldEnd_[k - 1];
  return std::string_view(cells_).substr(start, fieldEnd_[k] - start);
}

QStringList CsvTable::texts(std::size_t record) const {
  QStringList out;
  for (int c = 0; c < fields(record); ++c) {
    const std::string_view f = field(record, c);
    out << QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
  }
  return out;
}

std::optional<double> csvNumber(std::string_view field, bool decimalComma) {
  std::string_view f = trimmed(field);
  // The limit of 64 keeps the copy inside buf.
  if (f.empty() || f.size() > 64) return std::nullopt;
  std::array<char, 65> buf{};
  size_t n = 0;
  // from_chars takes no leading plus.
  if (f.front() == '+') f.remove_prefix(1);
  for (const char c : f) {
    if (decimalComma && c == '.') return std::nullopt;
    buf[n++] = decimalComma && c == ',' ? '.' : c;
  }
  // Only digits, a point, a sign and an exponent: no "inf", "nan" or hex.
  for (size_t k = 0; k < n; ++k) {
    const char c = buf[k];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(buf.data(), buf.data() + n, v);
  // "1-2" passes the character check, but from_chars stops at the minus, so the end has to be
  // compared; 1e999 fails through ec.
  if (ec != std::errc() || end != buf.data() + n || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysOfCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that the leap day falls at the end. 1970-01-01 becomes year
  // 1969 with era 4, yoe 369, doy 306 and doe 135080: 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

// The inverse of daysOfCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10 (January,
// counting from March as 0), which is 1970-01-01.
CivilDate civilOfDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::optional<std::int64_t> csvDate(std::string_view field) {
  const std::string_view f = trimmed(field);
  size_t i = 0;
  // Reads up to most digits and moves i past them; false when fewer than least were found.
  auto digits = [&](size_t least, size_t most, int &out) {
    const size_t start = i;
    out = 0;
    while (i < f.size() && i - start < most && f[i] >= '0' && f[i] <= '9') out = out * 10 + (f[i++] - '0');
    return i - start >= least;
  };
  int y = 0, m = 0, d = 0;
  if (!digits(4, 4, y) || i >= f.size() || (f[i] != '-' && f[i] != '/')) return std::nullopt;
  const char sep = f[i++];
  // Both separators must match: 2024-03/01 is refused.
  if (!digits(1, 2, m) || i >= f.size() || f[i] != sep) return std::nullopt;
  ++i;
  if (!digits(1, 2, d)) return std::nullopt;
  // Rejects a third digit of the day, as in 2024-03-011; what follows a blank or a T is not looked
  // at.
  if (i < f.size() && f[i] != ' ' && f[i] != 'T') return std::nullopt;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return std::nullopt;
  if (d > kDays[static_cast<size_t>(m - 1)] + (m == 2 && leap(y) ? 1 : 0)) return std::nullopt;
  return daysOfCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

}  // namespace velk
