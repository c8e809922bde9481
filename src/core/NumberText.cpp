#include "core/NumberText.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace velk {

namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Converts an ASCII number that matched the number grammar. from_chars does
// not depend on the C locale, unlike strtod.
double convertAscii(const std::string &s, long long wholeDigits, long long exponent) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow by the magnitude the digits
    // and the exponent give.
    const bool negative = !s.empty() && s.front() == '-';
    if (wholeDigits + exponent > 0) {
      value = std::numeric_limits<double>::infinity();
    } else {
      value = 0.0;
    }
    if (negative) value = -value;
  }
  return value;
}

// Scans a number at text[pos...], skipping blanks when skipBlanks is set.
// Returns the number of characters consumed (0 when no number starts
// there) and the ASCII form in out.
struct Scan {
  std::string ascii;
  long long wholeDigits = 0;  // significant digits before the period
  long long exponent = 0;
  bool any = false;  // at least one mantissa digit
  qsizetype end = 0;
};

Scan scanNumber(QStringView text, bool skipBlanks) {
  Scan r;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto skip = [&]() {
    if (skipBlanks) {
      while (i < n && isBlank(text[i])) ++i;
    }
  };
  skip();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') r.ascii.push_back('-');
    ++i;
    skip();
  }
  bool seenNonZero = false;
  while (i < n && isDigit(text[i])) {
    const char d = static_cast<char>(text[i].unicode());
    r.ascii.push_back(d);
    if (d != '0') seenNonZero = true;
    if (seenNonZero) ++r.wholeDigits;
    r.any = true;
    ++i;
    skip();
  }
  if (i < n && text[i] == u'.') {
    r.ascii.push_back('.');
    ++i;
    skip();
    while (i < n && isDigit(text[i])) {
      r.ascii.push_back(static_cast<char>(text[i].unicode()));
      r.any = true;
      ++i;
      skip();
    }
  }
  if (!r.any) {
    r.end = 0;
    return r;
  }
  r.end = i;
  // The exponent counts only when at least one digit follows the letter.
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    auto skipJ = [&]() {
      if (skipBlanks) {
        while (j < n && isBlank(text[j])) ++j;
      }
    };
    skipJ();
    bool negExp = false;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) {
      negExp = text[j] == u'-';
      ++j;
      skipJ();
    }
    if (j < n && isDigit(text[j])) {
      long long e = 0;
      while (j < n && isDigit(text[j])) {
        if (e < 100000) e = e * 10 + (text[j].unicode() - u'0');
        ++j;
        skipJ();
      }
      r.exponent = negExp ? -e : e;
      r.ascii += 'e';
      r.ascii += std::to_string(r.exponent);
      r.end = j;
    }
  }
  return r;
}

// The exact decimal expansion of a double: value = d0.d1d2... x 10^exp,
// with 80 digits after d0 (glibc prints exact digits at any precision).
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
};

// Exact digits by integer arithmetic, for the values that allow it: a double
// is m x 2^e, and with m odd, m x 2^e (e >= 0) or m x 5^-e x 10^e (e < 0) is
// an integer that fits 128 bits for every single and most doubles met in
// data. Much faster than printing 80 digits.
__extension__ typedef unsigned __int128 u128;

bool toDecimalExact(double value, Decimal &d) {
  int exp2 = 0;
  const double frac = std::frexp(std::fabs(value), &exp2);
  auto m = static_cast<std::uint64_t>(std::ldexp(frac, 53));
  int e = exp2 - 53;
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e;
  }
  const int mBits = 64 - __builtin_clzll(m);
  u128 n = m;
  int point = 0;  // value = n x 10^point
  if (e >= 0) {
    if (mBits + e > 127) return false;
    n <<= e;
  } else {
    // 5^q needs q x log2(5) < 2.33 q bits.
    const int q = -e;
    if (mBits + (q * 233 + 99) / 100 > 127) return false;
    for (int i = 0; i < q; ++i) n *= 5;
    point = -q;
  }
  char buf[48];
  int len = 0;
  while (n != 0) {
    buf[len++] = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  }
  d.digits.assign(81, '0');
  for (int i = 0; i < len && i < 81; ++i) d.digits[static_cast<size_t>(i)] = buf[len - 1 - i];
  d.exp = point + len - 1;
  return true;
}

Decimal toDecimal(double value, bool allowExact = true) {
  Decimal d;
  if (allowExact && value != 0 && std::isfinite(value)) {
    d.negative = value < 0;
    if (toDecimalExact(value, d)) return d;
    d = Decimal{};
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.80e", value);
  const char *p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (*p == 'e') d.exp = std::atoi(p + 1);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero by the next
// digit. keep may be 0 or negative (everything rounds to zero or up to one
// unit of the digit position above). Returns the kept digits and adjusts
// exp so that the digits still read d0.d1... x 10^exp.
std::string roundDigits(const Decimal &d, int keep, int &exp) {
  exp = d.exp;
  if (keep < 0) return {};
  if (keep == 0) {
    if (d.digits[0] >= '5') {
      exp += 1;
      return "1";
    }
    return {};
  }
  std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
  if (static_cast<size_t>(keep) < d.digits.size() && d.digits[static_cast<size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
      kept[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[static_cast<size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      exp += 1;
    }
  }
  return kept;
}

bool allZero(const std::string &s) {
  return s.find_first_not_of('0') == std::string::npos;
}

QString scientific(double value, int decimals) {
  const Decimal d = toDecimal(value);
  int exp = 0;
  std::string kept = roundDigits(d, decimals + 1, exp);
  if (allZero(kept)) exp = 0;
  std::string out;
  if (d.negative && !allZero(kept)) out.push_back('-');
  out.push_back(kept[0]);
  out.push_back('.');
  out.append(kept, 1, std::string::npos);
  out.push_back('E');
  out.push_back(exp < 0 ? '-' : '+');
  out += std::to_string(exp < 0 ? -exp : exp);
  return QString::fromLatin1(out);
}

QString fixed(double value, int decimals) {
  const Decimal d = toDecimal(value);
  int exp = 0;
  const int keep = d.exp + 1 + decimals;
  std::string kept = roundDigits(d, keep, exp);
  // Lay the kept digits out on a fixed grid of positions from 10^exp down
  // to 10^-decimals.
  std::string whole;
  std::string frac(static_cast<size_t>(decimals), '0');
  for (size_t k = 0; k < kept.size(); ++k) {
    const int power = exp - static_cast<int>(k);
    if (power >= 0) {
      whole.push_back(kept[k]);
    } else if (-power <= decimals) {
      frac[static_cast<size_t>(-power - 1)] = kept[k];
    }
  }
  if (!kept.empty() && exp >= 0) {
    // Whole digits that were not kept (beyond the digit string) are zeros.
    const int wholeCount = exp + 1;
    while (static_cast<int>(whole.size()) < wholeCount) whole.push_back('0');
  }
  const size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  std::string out;
  const bool zero = whole == "0" && allZero(frac);
  if (d.negative && !zero) out.push_back('-');
  out += whole;
  if (decimals > 0) {
    out.push_back('.');
    out += frac;
  }
  return QString::fromLatin1(out);
}

}  // namespace

namespace {

double scannedValue(QStringView text) {
  const Scan s = scanNumber(text, true);
  if (s.end == 0) return 0.0;
  return convertAscii(s.ascii, s.wholeDigits, s.exponent);
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// The fast reading of a short plain number: most texts are short numbers
// without blanks ("1234.5", "-2E-03"), and once a digit, or a period and a
// digit, follows at most one sign, from_chars reads the same longest number
// the scan would. False when the text needs the scan (anything else, and
// anything out of range); *whole says whether the number is the whole text.
bool fastNumericValue(QStringView text, double *value, bool *whole) {
  constexpr qsizetype kShort = 40;
  if (text.isEmpty() || text.size() > kShort) return false;
  char buf[kShort];
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u > 0x7e || u <= 0x20) return false;
    buf[i] = static_cast<char>(u);
  }
  const char *b = buf;
  const char *end = buf + text.size();
  const bool plus = *b == '+';
  if (plus) ++b;
  const char *m = !plus && *b == '-' ? b + 1 : b;
  if (m == end || !(isAsciiDigit(*m) || (*m == '.' && m + 1 != end && isAsciiDigit(m[1])))) return false;
  const auto [ptr, ec] = std::from_chars(b, end, *value);
  // A blank ends the fast path above, so the number ends at the first
  // character outside the grammar, exactly as the scan stops there.
  if (ec != std::errc()) return false;
  *whole = ptr == end;
  return true;
}

}  // namespace

double numericValue(QStringView text) {
  double v = 0;
  bool whole = false;
  if (fastNumericValue(text, &v, &whole)) return v;
  return scannedValue(text);
}

std::optional<double> wholeNumericValue(QStringView text) {
  double v = 0;
  bool whole = false;
  if (fastNumericValue(text, &v, &whole)) return whole ? std::optional<double>(v) : std::nullopt;
  const Scan s = scanNumber(text, true);
  if (s.end == 0) return std::nullopt;
  for (qsizetype i = s.end; i < text.size(); ++i) {
    if (!isBlank(text[i])) return std::nullopt;
  }
  return convertAscii(s.ascii, s.wholeDigits, s.exponent);
}

std::optional<double> typedWholeNumericValue(QStringView text) {
  return wholeNumericValue(asciiNumberForms(text));
}

std::optional<float> toSingle(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    // Values just above the largest single still round to it; anything
    // further out would become infinity.
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
  }
  return static_cast<float>(value);
}

std::optional<double> parseDecimal(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const Scan s = scanNumber(t, false);
  if (s.end != t.size()) return std::nullopt;
  return convertAscii(s.ascii, s.wholeDigits, s.exponent);
}

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double f = std::floor(value);
  const double diff = value - f;
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1.0;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

std::optional<std::int32_t> countFromText(QStringView text) {
  return countFromNumber(numericValue(text));
}

std::optional<std::int32_t> countFromNumber(double value) {
  const double r = roundHalfEven(value);
  if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(r);
}

namespace {

// The first digits + 2 significant digits of a value, correctly rounded by
// std::to_chars: enough to round half away from zero at `digits` unless the
// two extra digits read "50", where the exact expansion may lie on either
// side of the half. Returns false then.
bool shortDecimal(double value, int digits, Decimal &d) {
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits + 1);
  if (ec != std::errc()) return false;
  d.negative = std::signbit(value);
  d.digits.clear();
  const char *p = buf;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.exp = 0;
  if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exp);
  const auto at = static_cast<size_t>(digits);
  return !(d.digits.size() >= at + 2 && d.digits[at] == '5' && d.digits[at + 1] == '0');
}

// The general text with at most `digits` significant digits; plain
// notation for 1E-05 <= |v| < 10^digits, exponent notation outside.
std::string generalAscii(double value, int digits, bool exactOnly = false) {
  if (!std::isfinite(value)) return {};
  Decimal d;
  if (exactOnly || !shortDecimal(value, digits, d)) d = toDecimal(value);
  int exp = 0;
  std::string kept = roundDigits(d, digits, exp);
  if (allZero(kept)) return "0";
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  std::string out;
  if (d.negative) out.push_back('-');
  if (exp >= -5 && exp < digits) {
    if (exp >= 0) {
      const size_t wholeCount = static_cast<size_t>(exp) + 1;
      if (kept.size() <= wholeCount) {
        out += kept;
        out.append(wholeCount - kept.size(), '0');
      } else {
        out.append(kept, 0, wholeCount);
        out.push_back('.');
        out.append(kept, wholeCount, std::string::npos);
      }
    } else {
      out += "0.";
      out.append(static_cast<size_t>(-exp - 1), '0');
      out += kept;
    }
  } else {
    out.push_back(kept[0]);
    if (kept.size() > 1) {
      out.push_back('.');
      out.append(kept, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(exp < 0 ? '-' : '+');
    const int a = exp < 0 ? -exp : exp;
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
  }
  return out;
}

QString generalDigits(double value, int digits) {
  return QString::fromLatin1(generalAscii(value, digits));
}

// The single a general text reads back as (numericValue of it, rounded to
// a single), straight from its ASCII form.
float readBack(const std::string &ascii) {
  double v = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  return static_cast<float>(v);
}

}  // namespace

QString generalText(float value) {
  return generalDigits(static_cast<double>(value), 7);
}

QString generalText(float value, float *shown) {
  const std::string ascii = generalAscii(static_cast<double>(value), 7);
  *shown = readBack(ascii);
  return QString::fromLatin1(ascii);
}

namespace {

// What the general text of a finite, non-zero single reads back as, without
// making the text. The single's shortest text (the fewest digits that read
// back as it) rounds at 7 digits as its exact value does: a decimal half
// between the two would itself read back as the single, and the shortest
// text would be that half. So where the shortest text is not an exact half
// at its 8th digit, its 7 digits rounded half away from zero are those of
// the general text, and the decimal they form, scaled by one exact power of
// ten, is rounded once, as reading the text does. Nothing where that cannot
// be told so: a half, or a power of ten beyond those a double holds exactly.
std::optional<float> shownFromShortest(float value) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  char buf[32];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  if (ec != std::errc()) return std::nullopt;
  // d[.ddddddddd]e[+-]xx
  std::array<char, 9> digits{};
  size_t count = 0;
  const char *p = buf;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (count == digits.size()) return std::nullopt;
    digits[count++] = *p;
  }
  if (p == end || count == 0) return std::nullopt;
  if (count == 8 && digits[7] == '5') return std::nullopt;
  std::int64_t kept = 0;
  for (size_t i = 0; i < 7; ++i) kept = kept * 10 + (i < count ? digits[i] - '0' : 0);
  if (count > 7 && digits[7] >= '5') ++kept;
  int exp = 0;
  const char *expFrom = p + (p + 1 != end && p[1] == '+' ? 2 : 1);
  if (std::from_chars(expFrom, end, exp).ptr != end) return std::nullopt;
  const int scale = exp - 6;
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto decimal = static_cast<double>(kept);
  const double shown = scale >= 0 ? decimal * kPowers[static_cast<size_t>(scale)]
                                  : decimal / kPowers[static_cast<size_t>(-scale)];
  return static_cast<float>(std::signbit(value) ? -shown : shown);
}

}  // namespace

float shownSingle(float value) {
  if (value != 0 && std::isfinite(value)) {
    if (const std::optional<float> shown = shownFromShortest(value)) return *shown;
  }
  return readBack(generalAscii(static_cast<double>(value), 7));
}

QString exactGeneralText(float value) {
  std::string ascii;
  for (int digits = 7; digits <= 9; ++digits) {
    ascii = generalAscii(static_cast<double>(value), digits);
    if (ascii.empty() || readBack(ascii) == value) break;
  }
  return QString::fromLatin1(ascii);
}

std::string shortestSingleText(float value) {
  if (!std::isfinite(value)) return {};
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

QString generalTextOfDouble(double value) {
  return generalDigits(value, 15);
}

std::int32_t limitedCount(QStringView text) {
  const double r = roundHalfEven(numericValue(text));
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(r)) return 0;
  if (r <= lo) return std::numeric_limits<std::int32_t>::min();
  if (r >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

QString axisNumberText(float value) {
  QString t = generalText(value);
  if (t.startsWith(QLatin1String("0."))) {
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("-0."))) {
    t.remove(1, 1);
  }
  return t;
}

QString formatNumber(double value, QStringView pattern) {
  if (!std::isfinite(value)) return {};
  if (pattern == u"0.000E+#0") return scientific(value, 3);
  if (pattern == u"0.0000E+#0") return scientific(value, 4);
  if (pattern == u"#0.0000") return fixed(value, 4);
  if (pattern == u"#0" || pattern == u"0" || pattern == u"###0") return fixed(value, 0);
  Q_ASSERT_X(false, "formatNumber", "unsupported pattern");
  return generalText(static_cast<float>(value));
}

namespace detail {

double scannedNumericValue(QStringView text) {
  return scannedValue(text);
}

QString generalDigitsExact(double value, int digits) {
  return QString::fromLatin1(generalAscii(value, digits, true));
}

std::string exactDigits(double value, bool byPrinting) {
  const Decimal d = toDecimal(value, !byPrinting);
  return (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exp);
}

}  // namespace detail

QString asciiNumberForms(QStringView text) {
  // The characters besides the digits, with their ASCII forms.
  static constexpr std::pair<char16_t, char16_t> kOthers[] = {
      {u'\uFF0B', u'+'},  // full-width plus
      {u'\uFF0D', u'-'},  // full-width hyphen-minus
      {u'\u2212', u'-'},  // minus sign, the JIS twin of U+FF0D
      {u'\uFF0E', u'.'},  // full-width period
      {u'\uFF25', u'E'},  // full-width E
      {u'\uFF45', u'e'},  // full-width e
      {u'\u3000', u' '},  // ideographic blank
  };
  QString out = text.toString();
  for (QChar &c : out) {
    const char16_t u = c.unicode();
    if (u >= u'\uFF10' && u <= u'\uFF19') {  // full-width 0..9
      c = QChar(static_cast<char16_t>(u'0' + (u - u'\uFF10')));
      continue;
    }
    for (const auto &[from, to] : kOthers) {
      if (u == from) {
        c = QChar(to);
        break;
      }
    }
  }
  return out;
}

double typedNumericValue(QStringView text) {
  return numericValue(asciiNumberForms(text));
}

}  // namespace velk
