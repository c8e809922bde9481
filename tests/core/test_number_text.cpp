/*
 * Checks both directions between numbers and text: reading what was typed or stored, and writing
 * singles and doubles at a fixed number of digits. Tables of known cases fix the rules, and seeded
 * random runs then compare each quick path with a slower one that has to give the same answer. The
 * readers differ in what they do with leftovers: one takes the leading number, others need the
 * whole text, and the count readers round and then either refuse or clamp. Seeds are constants, so
 * a failing text or value comes up again on the next run.
 */
#include "core/NumberText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace velk;

namespace {

struct TextToNumber {
  const char16_t *text;
  double value;
};

TEST(NumberText, NumericValueReadsTheLeadingNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  // Blanks and tabs are skipped even inside the number, so " 1 2.5" is 12.5 and "- 4" is -4.
  // Reading stops at the first character that cannot continue: "1e+" keeps the 1 and drops the
  // unfinished exponent. No leading number gives 0, too large a one infinity, as with
  // 0.000001e400, which is 1e394.
  const TextToNumber cases[] = {
      {u"12.5h", 12.5},  {u"", 0},
      {u"x", 0},         {u".5", 0.5},
      {u"1E+2", 100},    {u"1e2", 100},
      {u"2.5E-1", 0.25}, {u" 1 2.5", 12.5},
      {u"-.2", -0.2},    {u"+3", 3},
      {u"1e", 1},        {u"1e+", 1},
      {u"-", 0},         {u".", 0},
      {u"1.2.3", 1.2},   {u"3,5", 3},
      {u"\t7", 7},       {u"- 4", -4},
      {u"0x10", 0},      {u"１２", 0},
      {u"nan", 0},       {u"inf", 0},
      {u"1e999", inf},   {u"-1e999", -inf},
      {u"1e-999", 0},    {u"0.000001e400", inf},
  };
  for (const auto &c : cases) {
    const QString t = QString::fromUtf16(c.text);
    EXPECT_EQ(numericValue(t), c.value) << t.toStdString();
  }
}

// What an input method gives for a number: full-width digits, signs, period,
// exponent letters and the ideographic blank read as their ASCII forms, and
// nothing else changes.
// A value is never guessed from part of a text: the whole text, blanks
// aside, is the number or it has none.
TEST(NumberText, WholeNumbersOnly) {
  const double inf = std::numeric_limits<double>::infinity();
  // Blanks may still stand between the digits, and a number too large for a double counts as a
  // number: 1e999 has the value infinity, not an empty result.
  const TextToNumber numbers[] = {
      {u"12.5", 12.5},     {u" 1 2.5 ", 12.5}, {u"\t3\t", 3},   {u".5", 0.5},
      {u"+.5", 0.5},       {u"12.", 12},       {u"1e5", 1e5},   {u"1.25E+4", 12500},
      {u"-2E-03", -0.002}, {u"1 E 2", 100},    {u"1e999", inf},
  };
  for (const TextToNumber &c : numbers) {
    const std::optional<double> v = wholeNumericValue(c.text);
    ASSERT_TRUE(v) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(*v, c.value) << QString::fromUtf16(c.text).toStdString();
  }
  // -0 and 0 compare equal, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(*wholeNumericValue(u"-0")));
  // Texts such as "12.5h" and "1E" have a leading number and give a value through numericValue,
  // but here the leftover character or unfinished exponent leaves no value. A carriage return is a
  // leftover too, unlike a blank or tab.
  for (const char16_t *text : {u"", u" ", u"12,500", u"12.5h", u"abc", u"km", u"1E", u"1e+", u".", u"-",
                               u"1.2.3", u"0x10", u"nan", u"inf", u"1\r", u"１２"}) {
    EXPECT_FALSE(wholeNumericValue(text)) << QString::fromUtf16(text).toStdString();
  }
  // The typed form turns full-width characters into ASCII before reading. The full-width comma is
  // not among those converted, so 12,500 typed that way is refused rather than read as 12.
  EXPECT_EQ(typedWholeNumericValue(u"１２．５"), 12.5);
  EXPECT_FALSE(typedWholeNumericValue(u"１２，５００"));

  // Against a regular expression of the number grammar (blanks removed
  // first) and the leading number over random texts: a text has a value
  // exactly when it matches, the value is the leading number's, and one
  // character more that cannot continue a number takes it away.
  static const QRegularExpression grammar(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  std::mt19937 rng(26);
  const char16_t alphabet[] = u"0123456789.+-eE \t";
  for (int trial = 0; trial < 20000; ++trial) {
    QString t;
    const int n = 1 + static_cast<int>(rng() % 12);
    // The array ends with the literal's terminating zero; the - 1 keeps that out of the draw.
    for (int i = 0; i < n; ++i) t += QChar(alphabet[rng() % (sizeof alphabet / sizeof alphabet[0] - 1)]);
    QString bare = t;
    // The grammar knows no blanks while the reader ignores them, so both must judge the same
    // characters.
    bare.remove(u' ').remove(u'\t');
    EXPECT_EQ(wholeNumericValue(t).has_value(), grammar.match(bare).hasMatch()) << t.toStdString();
    if (const std::optional<double> v = wholeNumericValue(t)) {
      EXPECT_EQ(*v, numericValue(t)) << t.toStdString();
      EXPECT_FALSE(wholeNumericValue(t + u'x')) << t.toStdString();
      EXPECT_FALSE(wholeNumericValue(t + u',')) << t.toStdString();
    }
  }
}

TEST(NumberText, TypedNumbersReadFullWidthFormsAsAscii) {
  const struct {
    const char16_t *typed;
    const char16_t *ascii;
    double value;
  } cases[] = {
      {u"１２５", u"125", 125},
      {u"－３", u"-3", -3},
      {u"．５", u".5", 0.5},
      {u"１Ｅ３", u"1E3", 1000},
      {u"２．５ｅ－１", u"2.5e-1", 0.25},
      {u"＋７", u"+7", 7},
      {u"\u2212４", u"-4", -4},
      {u"１\u3000２", u"1 2", 12},
      {u"１２．５ｈ", u"12.5ｈ", 12.5},
      {u"１２５Ａ", u"125Ａ", 125},
      {u"ｘ", u"ｘ", 0},
      {u"12.5", u"12.5", 12.5},
      {u"", u"", 0},
      {u"９９９９", u"9999", 9999},
      {u"（１）", u"（1）", 0},
  };
  for (const auto &c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    EXPECT_EQ(asciiNumberForms(typed), QString::fromUtf16(c.ascii)) << typed.toStdString();
    EXPECT_EQ(typedNumericValue(typed), c.value) << typed.toStdString();
  }
}

TEST(NumberText, ToSingleRefusesWhatASingleCannotHold) {
  EXPECT_EQ(toSingle(1.5), 1.5f);
  // 3.4e38 lies just under the largest single, about 3.4028e38, and is kept; 1e39 would become
  // infinity, so the result is empty. NaN and infinity are refused in the same way.
  EXPECT_EQ(toSingle(3.4e38), 3.4e38f);
  EXPECT_FALSE(toSingle(1e39));
  EXPECT_FALSE(toSingle(-1e39));
  EXPECT_FALSE(toSingle(std::nan("")));
  EXPECT_FALSE(toSingle(std::numeric_limits<double>::infinity()));
}

TEST(NumberText, ParseDecimalNeedsTheWholeText) {
  struct Case {
    const char16_t *text;
    std::optional<double> value;
  };
  // Blanks around the number are allowed but not inside it: "5 000" has no value here, though
  // numericValue would read on past the blank. Empty text also has no value, rather than 0.
  const Case cases[] = {
      {u"5000", 5000.0},   {u" 5000 ", 5000.0},    {u"1e4", 10000.0},
      {u"-5", -5.0},       {u"5000.5", 5000.5},    {u"5000abc", std::nullopt},
      {u"", std::nullopt}, {u"abc", std::nullopt}, {u"5 000", std::nullopt},
  };
  for (const auto &c : cases) {
    const QString t = QString::fromUtf16(c.text);
    EXPECT_EQ(parseDecimal(t), c.value) << t.toStdString();
  }
}

TEST(NumberText, RoundHalfEvenAndCounts) {
  // At an exact half the even neighbour wins, so 2.5 goes down to 2 and 3.5 up to 4. The
  // comparison does not tell -0 from 0.
  const std::pair<double, double> rounding[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                                                {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, -0}, {7, 7}};
  for (const auto &[in, out] : rounding) EXPECT_EQ(roundHalfEven(in), out) << in;

  // Counts are rounded by the same half-to-even rule and must then fit 32 bits. Text without a
  // number gives 0, whereas one past the range, such as 2147483648, gives no count.
  EXPECT_EQ(countFromText(u"2.5"), 2);
  EXPECT_EQ(countFromText(u"3.5"), 4);
  EXPECT_EQ(countFromText(u"x"), 0);
  EXPECT_EQ(countFromText(u"2147483647"), 2147483647);
  EXPECT_EQ(countFromText(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(countFromText(u"2147483648"));
  EXPECT_FALSE(countFromText(u"99999999999"));
  EXPECT_FALSE(countFromText(u"1e999"));
}

TEST(NumberText, GeneralTextOfASingle) {
  // Seven significant digits are kept, with trailing zeros dropped. 12345678 has eight digits
  // before the period and so turns to exponent form, as 1.234568E+07. Halves go away from zero:
  // 1234568.5 gives 1234569, where half-to-even would give 1234568. Negative zero loses its sign.
  const std::pair<float, const char *> cases[] = {
      {1.5f, "1.5"},
      {0.5f, "0.5"},
      {-0.25f, "-0.25"},
      {1234567.f, "1234567"},
      {12345678.f, "1.234568E+07"},
      {1.23456789f, "1.234568"},
      {100.f, "100"},
      {0.f, "0"},
      {-0.f, "0"},
      {0.1f, "0.1"},
      {1e-5f, "0.00001"},
      {1e-6f, "1E-06"},
      {3.4e38f, "3.4E+38"},
      {-1e7f, "-1E+07"},
      {9999999.5f, "1E+07"},
      {123.456f, "123.456"},
      {2.5e-10f, "2.5E-10"},
      {1e20f, "1E+20"},
      {1234568.5f, "1234569"},
      {-1234568.5f, "-1234569"},
      {0.000123456785f, "0.0001234568"},
  };
  for (const auto &[v, text] : cases) EXPECT_EQ(generalText(v), QLatin1String(text)) << v;
  // Infinity has no text; callers get an empty string.
  EXPECT_EQ(generalText(std::numeric_limits<float>::infinity()), QString());
}

TEST(NumberText, GeneralTextOfADoubleKeepsFifteenDigits) {
  // The rules are those for singles with fifteen digits in place of seven, so 1e15, which has
  // sixteen, needs an exponent. 123456789012334.5 is held exactly by a double and its half goes
  // away from zero, to ...335.
  const std::pair<double, const char *> cases[] = {
      {12.50, "12.5"},
      {1.23456789, "1.23456789"},
      {0.1, "0.1"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.0 / 3, "0.333333333333333"},
      {-2.5e-7, "-2.5E-07"},
      {1e39, "1E+39"},
      {0, "0"},
      {123456789012334.5, "123456789012335"},
      {-123456789012334.5, "-123456789012335"},
  };
  for (const auto &[v, text] : cases) EXPECT_EQ(generalTextOfDouble(v), QLatin1String(text)) << v;
  EXPECT_EQ(generalTextOfDouble(std::numeric_limits<double>::infinity()), QString());
}

TEST(NumberText, LimitedCountsStopAtTheEdgesOfTheRange) {
  constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  // Where countFromText gives no count, this one stops at the nearest end of the range: 2147483648
  // becomes 2147483647 and -1e12 becomes the lowest 32-bit value.
  const std::pair<const char16_t *, std::int32_t> cases[] = {
      {u"2.5", 2},   {u"3.5", 4},    {u"", 0},       {u"2147483647", hi},  {u"2147483648", hi},
      {u"1e12", hi}, {u"1e999", hi}, {u"-1e12", lo}, {u"-2147483648", lo}, {u"-3", -3},
  };
  for (const auto &[text, n] : cases)
    EXPECT_EQ(limitedCount(text), n) << QString::fromUtf16(text).toStdString();
}

TEST(NumberText, ExactDigitsAgreeWithThePrintedExpansion) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-45, 45);
  for (int i = 0; i < 20000; ++i) {
    const double d = mantissa(rng) * std::pow(10.0, exponent(rng)) * (i % 2 ? -1 : 1);
    // Widening the single back to double changes nothing, so the digits compared are those of the
    // rounded single, not of d.
    const double f = static_cast<float>(d);
    EXPECT_EQ(detail::exactDigits(f, false), detail::exactDigits(f, true)) << f;
    EXPECT_EQ(detail::exactDigits(d, false), detail::exactDigits(d, true)) << d;
  }
  // Fixed values at awkward places: 12345675 is a half at the seventh digit, 1.17549435e-38 is the
  // smallest normal single, and 0.1 has a long binary expansion.
  for (double v : {1.0, 0.5, 12345675.0, 1e-5, 3.4e38, 1.17549435e-38, 16777216.0, 0.1}) {
    EXPECT_EQ(detail::exactDigits(v, false), detail::exactDigits(v, true)) << v;
  }
}

// Most general texts come from short correctly rounded digits; those must
// round exactly as the full expansion does, near halves included.
TEST(NumberText, ShortDigitsRoundAsTheExactExpansion) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 38);
  std::uniform_int_distribution<int> ulps(-3, 3);
  for (int i = 0; i < 20000; ++i) {
    // The first step finds the unit of the seventh digit. For d = 123.456789 the logarithm's floor
    // is 2, so e7 is 0.0001; floor(d / e7) is 1234567, and adding a half gives 123.45675, midway
    // between two seven-digit texts.
    const double d = mantissa(rng) * std::pow(10.0, exponent(rng));
    // Near a half at the last kept digit: 7 digits for singles, 15 for doubles.
    const double e7 = std::pow(10.0, std::floor(std::log10(d)) - 6);
    // One step to the neighbouring single, up or down by the draw, puts the value just beside the
    // half, where a digit string already rounded once could round the wrong way.
    const auto f = std::nextafter(static_cast<float>((std::floor(d / e7) + 0.5) * e7),
                                  ulps(rng) > 0 ? std::numeric_limits<float>::infinity() : 0.f);
    const double e15 = std::pow(10.0, std::floor(std::log10(d)) - 14);
    // The same midpoint for fifteen digits, shifted by at most three epsilons of d; a draw of 0
    // leaves it unshifted.
    const double h =
        (std::floor(d / e15) + 0.5) * e15 + ulps(rng) * std::numeric_limits<double>::epsilon() * d;
    for (const double v : {d, static_cast<double>(static_cast<float>(d)), static_cast<double>(f)}) {
      const auto single = static_cast<float>(v);
      // generalText also hands back the single its text reads as. That value, the text read again,
      // and shownSingle, which gives no text, have to agree.
      float shown = 0;
      EXPECT_EQ(generalText(single, &shown), detail::generalDigitsExact(single, 7)) << v;
      EXPECT_EQ(shown, static_cast<float>(numericValue(generalText(single)))) << v;
      EXPECT_EQ(shownSingle(single), shown) << v;
    }
    for (const double v : {d, h, -h})
      EXPECT_EQ(generalTextOfDouble(v), detail::generalDigitsExact(v, 15)) << v;
  }
}

// A single with a short shortest text skips making its general text; what
// it reads back as must be what the text gives, bit for bit. Values as
// typed (1 to 7 digits at every exponent), every single of a stretch of
// binades, and the edges of the range (subnormals, the largest singles).
// Every finite single has been checked once, outside the suite (it takes
// minutes); the exceptions it found are here.
TEST(NumberText, ShownSingleOfShortValuesIsWhatTheTextGives) {
  // Compares bytes rather than values, so a result of 0 for -0 counts as a difference.
  const auto same = [](float v) {
    float shown = 0;
    generalText(v, &shown);
    const float fast = shownSingle(v);
    return std::memcmp(&fast, &shown, sizeof fast) == 0;
  };
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> digits(1, 7);
  std::uniform_int_distribution<int> exponent(-45, 38);
  for (int i = 0; i < 50000; ++i) {
    const int n = digits(rng);
    // The upper end is 10^n - 1, so n = 3 draws from 1 to 999. strtof then goes straight to a
    // single without passing through a double.
    std::uniform_int_distribution<long> mantissa(1, static_cast<long>(std::pow(10, n)) - 1);
    const std::string text = std::to_string(mantissa(rng)) + "e" + std::to_string(exponent(rng));
    const float v = std::strtof(text.c_str(), nullptr);
    EXPECT_TRUE(same(v)) << text;
    EXPECT_TRUE(same(-v)) << text;
  }
  const auto bitsOf = [](std::uint32_t u) {
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
  };
  // The three loops walk bit patterns in steps: from 0.5 up to 8, then zero and subnormals, then
  // the top of the finite range. 0x7f800000 is infinity and is left out. A failure stops the test,
  // since neighbouring patterns would likely flood the output.
  for (std::uint32_t u = 0x3f000000u; u < 0x41000000u; u += 61) ASSERT_TRUE(same(bitsOf(u))) << u;
  for (std::uint32_t u = 0; u < 0x00100000u; u += 17) ASSERT_TRUE(same(bitsOf(u))) << u;
  for (std::uint32_t u = 0x7f700000u; u < 0x7f800000u; u += 29) ASSERT_TRUE(same(bitsOf(u))) << u;
  // Singles of every exponent whose texts need 8 or 9 digits, and exact
  // halves at the 8th digit (123456.25, 1234567.5), where rounding away from
  // zero and rounding to even part.
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
  for (int i = 0; i < 200000; ++i) {
    const float v = bitsOf(bits(rng));
    ASSERT_TRUE(same(v)) << v;
    ASSERT_TRUE(same(-v)) << v;
  }
  // With a six-digit n, n + 0.25 has its half at the eighth digit. Dividing by 1024 changes only
  // the binary exponent, so the same significand is tried with quite different decimal digits.
  for (int n = 100000; n < 1000000; n += 7) {
    for (const float v : {n + 0.25f, n + 0.75f, static_cast<float>(10 * n) + 0.5f, (n + 0.25f) / 1024}) {
      ASSERT_TRUE(same(v)) << v;
      ASSERT_TRUE(same(-v)) << v;
    }
  }
  EXPECT_TRUE(same(0.f));
  EXPECT_TRUE(same(-0.f));
  // The short text of this pair reads back (through a double) as another
  // single.
  EXPECT_TRUE(same(bitsOf(0x15ae43fdu)));
  EXPECT_TRUE(same(bitsOf(0x95ae43fdu)));
}

// Short plain numbers take a shortcut; every text must read as the full
// scan reads it, signs, periods, exponents and stray characters included.
TEST(NumberText, ShortcutReadsAsTheFullScan) {
  std::mt19937 rng(5);
  const char16_t alphabet[] = u"0123456789.+-eE x\t,";
  // Both ends of the range can be drawn, so - 2 is the last real character: one off for counting
  // from 0, one for the terminating zero. Lengths start at 0 to include the empty text.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(alphabet)) - 2);
  std::uniform_int_distribution<int> length(0, 12);
  for (int i = 0; i < 100000; ++i) {
    QString t;
    for (int k = length(rng); k > 0; --k) t += QChar(alphabet[pick(rng)]);
    const double fast = numericValue(t);
    const double full = detail::scannedNumericValue(t);
    // The sign bits are compared separately because "-0" and "0" would pass as equal.
    EXPECT_TRUE(fast == full && std::signbit(fast) == std::signbit(full)) << t.toStdString();
  }
  for (const char *t :
       {"+-5", "-+5", "1e400", "-1e400", "1e-400", "4.9e-324", "1e", "1e+", ".5", "-.5", "5.", "inf", "nan",
        "0x1A", "1.2.3", "1e5.3", "00012", "1234567890123456789012345678901234567890123"}) {
    const QString text = QString::fromLatin1(t);
    const double fast = numericValue(text);
    const double full = detail::scannedNumericValue(text);
    EXPECT_TRUE(fast == full && std::signbit(fast) == std::signbit(full)) << t;
  }
}

TEST(NumberText, AxisNumbersDropTheLeadingZero) {
  // The zero before the period goes and the sign stays, so -0.2 becomes "-.2"; a plain 0 is kept,
  // as it would otherwise have no digit.
  const std::pair<float, const char *> cases[] = {
      {0.2f, ".2"}, {-0.2f, "-.2"}, {0.f, "0"}, {100.f, "100"}, {0.6f, ".6"}, {1.f, "1"}, {-20.f, "-20"},
  };
  for (const auto &[v, text] : cases) EXPECT_EQ(axisNumberText(v), QLatin1String(text)) << v;
}

TEST(NumberText, Formats) {
  struct Case {
    double value;
    const char16_t *pattern;
    const char *text;
  };
  // Rounding comes before the exponent is settled: 9.9996 at three decimals becomes 10.000 and is
  // shown as 1.000E+1. Halves go away from zero, so 2.5 gives 3 where roundHalfEven gives 2. A
  // negative value that rounds to zero loses its minus, but -0.5 without decimals becomes -1.
  const Case cases[] = {
      {0.0123, u"0.000E+#0", "1.230E-2"},
      {250, u"0.000E+#0", "2.500E+2"},
      {0.0967368, u"0.000E+#0", "9.674E-2"},
      {0, u"0.000E+#0", "0.000E+0"},
      {9.9996, u"0.000E+#0", "1.000E+1"},
      {1.5e300, u"0.000E+#0", "1.500E+300"},
      {15.26134, u"0.0000E+#0", "1.5261E+1"},
      {-0.000123456, u"0.0000E+#0", "-1.2346E-4"},
      {175.7781, u"0.0000E+#0", "1.7578E+2"},
      {0.996587, u"#0.0000", "0.9966"},
      {1, u"#0.0000", "1.0000"},
      {12.5, u"#0.0000", "12.5000"},
      {0.00004, u"#0.0000", "0.0000"},
      {0.00005, u"#0.0000", "0.0001"},
      {-0.00001, u"#0.0000", "0.0000"},
      {2.5, u"0", "3"},
      {-0.5, u"0", "-1"},
      {123.5, u"###0", "124"},
      {3, u"#0", "3"},
      {0.4, u"#0", "0"},
      {999.5, u"###0", "1000"},
      {1e20, u"0", "100000000000000000000"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf16(c.pattern)), QLatin1String(c.text))
        << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
  }
  // Values without digits give an empty string whatever the pattern.
  EXPECT_EQ(formatNumber(std::nan(""), u"#0.0000"), QString());
  EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), u"0.000E+#0"), QString());
}

}  // namespace
