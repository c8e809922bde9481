#pragma once
// The data-file writer: one level as a ".DAT" file in Shift-JIS (CP932),
// CR LF line ends, the header "value heading","title",N,format and one line
// value,count,"mark" per row. A value is written in the shortest form that
// reads back to the same single.
//
// What the format cannot hold is refused, never altered silently: a double
// quote or a line break (CR or LF) inside a quoted text, and characters
// CP932 has no code for (the value heading alone is written in a form the
// format holds, see headingForFile). The characters that Unicode has twice
// for one JIS code (U+301C wave dash and U+FF5E, U+2212 minus and U+FF0D,
// ...) are written as the CP932 code and read back as its CP932 character.

#include "core/DataFile.h"
#include "core/Outcome.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velk {

struct DataFileContent {
  QString valueHeading;
  QString title;
  std::int16_t dataFormat = 0;
  std::vector<DataFileRow> rows;
};

// The text with each JIS/CP932 twin replaced by the character CP932 codes.
QString toCp932Twins(const QString &text);

// The whole file as bytes; refused with a message naming the item (the
// title, the value heading, or a row's mark) when something cannot be
// written.
Result<QByteArray> encodeDataFile(const DataFileContent &content);

// The value heading as it can be written: each double quote as the
// full-width one (U+FF02). The heading has no control of its own, so one
// read from a file (where an unquoted item may hold a double quote) must
// not keep every later save from being written.
QString headingForFile(const QString &heading);

// Writes the bytes to path through a temporary file that replaces the
// target only when everything was written: a failure leaves an existing
// file as it was. Where the folder refuses the temporary file for want of
// permission, an existing file the user may write is written in place
// instead; a failure part-way then leaves it damaged, and the message says
// so. A failure's message names what failed: the folder, the file or the
// temporary file. With inPlace false the file is only ever replaced whole:
// a folder that refuses the temporary file fails the save.
Status saveDataFile(const QString &path, const QByteArray &bytes, bool inPlace = true);

}  // namespace velk
