#pragma once
// How texts become numbers and numbers become texts, everywhere in the
// program: grid cells, data files, DRAW strings, axis numbers and the legend.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>

namespace velk {

// The numeric value of a text: the longest leading part that reads as a
// decimal number (optional sign, digits, one period, optional exponent
// "E"/"e" with optional sign and digits). Blanks (spaces and tabs) are
// skipped wherever they stand, so " 1 2.5" reads as 12.5. A text that does
// not begin with a number reads as 0: "12.5h" is 12.5, "x" and "" are 0,
// ".5" is 0.5, "1E+2" is 100. Too large a number gives +/-infinity, which
// callers that need a single must check (see toSingle).
double numericValue(QStringView text);

// A number as an input method types it, in ASCII: the full-width digits,
// plus and minus signs, period and exponent letters E/e, the minus sign
// U+2212 and the ideographic blank become their ASCII forms (their
// compatibility forms); every other character stays as it is, so a mark or
// a unit typed after the number keeps its look ("１２．５ｈ" -> "12.5ｈ").
QString asciiNumberForms(QStringView text);
// The numeric value of a typed number: numericValue of asciiNumberForms,
// so "１２５" reads as 125 and "－３" as -3.
double typedNumericValue(QStringView text);

// A double rounded to a single; nullopt when the result is not finite
// (NaN, or beyond the single range), so no infinity reaches the data.
std::optional<float> toSingle(double value);

// Strict reading of a whole text as a decimal number: surrounding blanks
// allowed, nothing else. Used where a stored preference must be a number.
std::optional<double> parseDecimal(QStringView text);

// The numeric value of a text that is a number as a whole: the number of
// numericValue, blanks skipped wherever they stand (" 1 2.5" is 12.5), and
// nothing else. nullopt for an empty text and for any other character, so
// a value is never guessed from part of a text: "12,500" (a digit-group
// comma), "12.5h", "1E", "abc" and "" have no value. Too large a number
// gives +/-infinity, as numericValue does.
std::optional<double> wholeNumericValue(QStringView text);
// The same for a typed text, after asciiNumberForms ("１２５" is 125).
std::optional<double> typedWholeNumericValue(QStringView text);

// Rounds to the nearest whole number, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// A count: numeric value rounded half to even, as a 32-bit integer;
// nullopt when the number lies outside the 32-bit range or is not finite.
std::optional<std::int32_t> countFromText(QStringView text);
// A number rounded half to even as a 32-bit integer; nullopt outside the
// 32-bit range or when not finite.
std::optional<std::int32_t> countFromNumber(double value);

// General text of a single: at most 7 significant digits, no trailing
// zeros, no leading blank, "0" before the period of values below 1
// ("0.5", "-0.25", "1234567"). Exponent form ("1.5E+07", "2E-06") outside
// 1E-05 <= |v| < 1E+07. Reading the text back with numericValue gives the
// single rounded to 7 significant digits.
QString generalText(float value);
// The same text, and in *shown the single it reads back as: what a value
// becomes once it has been shown in a grid or stored through its text.
QString generalText(float value, float *shown);
// The single the general text of value reads back as, without the text.
float shownSingle(float value);

// General text of a single with as few significant digits (7, 8 or 9) as
// read back to exactly that single: the general text where it does, so a
// value restored from a project shows as a file read would show it.
QString exactGeneralText(float value);

// The shortest decimal text that reads back to exactly the single, in the
// C++ library's shortest form ("0.1", "1e+20", "-0"). Empty when the value
// is not finite.
std::string shortestSingleText(float value);

// General text of a double, as a typed value is written into a grid: at
// most 15 significant digits, otherwise the same rules as generalText
// (exponent form outside 1E-05 <= |v| < 1E+15). Empty when not finite.
QString generalTextOfDouble(double value);

// A count cell's number: numeric value rounded half to even, limited to the
// 32-bit range (a cell holding 1E+12 counts 2147483647), never wrapped.
std::int32_t limitedCount(QStringView text);

// The X-axis number form: the general text with no 0 before the period
// (".2", "-.2", "100", "1.5E+07").
QString axisNumberText(float value);

// Number formats used by the legend and the messages. Supported patterns:
//   "0.000E+#0", "0.0000E+#0"  one digit, 3 or 4 decimals, exponent with its
//                               sign always and as few digits as needed;
//   "#0.0000"                   at least one whole digit, 4 decimals;
//   "#0", "0", "###0"           a whole number.
// Rounding is half away from zero on the exact value, as a printed table
// would be rounded. A non-finite value gives an empty text.
QString formatNumber(double value, QStringView pattern);

namespace detail {
// The exact decimal digits of a value (81 of them, then "e" and the
// exponent of the first), by integer arithmetic where it applies or by the C
// library's printing; both must agree.
std::string exactDigits(double value, bool byPrinting);
// The general text rounded from the exact expansion alone, without the
// short correctly rounded digits that decide most values.
QString generalDigitsExact(double value, int digits);
// numericValue by the full scan alone, without the short-number shortcut.
double scannedNumericValue(QStringView text);
}  // namespace detail

}  // namespace velk
