#pragma once
// The current level's rows as tab-separated text, to and from the
// clipboard: one line per row, the row's data cells in column order joined
// by TAB. Export ends every line with CR LF and copies the cell texts
// unchanged; import is below.

#include "core/Outcome.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "entry/DataGrid.h"

#include <QString>

#include <array>
#include <vector>

namespace velk {

// Rows 1..NextRow-1 of the grid as clipboard text; empty for an empty level.
QString clipboardExport(const SharedState &s, const DataGrid &grid);

// One row of a clipboard text, as its data cells go into a grid: the
// value, then the count and the mark as the grid's columns have them.
using ClipboardRow = std::array<QString, 3>;

// Reads every line of a clipboard text for a grid of `cols` columns (2, 3
// or 4), before anything changes. A line ends at CR LF, at a LF or at a bare
// CR (other programs on this platform end lines with LF alone; a CR LF pair
// is one line end), so no cell ever holds a line break. Each line is cut at
// TABs into at most three fields, field j into data column j; fields
// beyond the grid's columns are dropped. The value, and the count of a
// four-column grid, must each be a number as a whole (full-width digits,
// signs, periods and exponent letters count as their ASCII forms, which is
// how they are stored); an empty count is 1 and an empty mark the failure
// mark, as Enter in the entry box gives them; a mark is stored as it came.
// Lines at the end holding nothing but blanks are left out (a copied range
// often ends with them); any other line without a value, a value or a count
// that is not a number, refuses the whole text with a message naming the
// line and the text, so a header line "km" or a value "15,300" is never
// stored as a row of 0 or as 15.
Result<std::vector<ClipboardRow>> readClipboardRows(const QString &text, int cols,
                                                    const QString &failureMark);

// Appends rows at NextRow, as many as fit before DataSize is passed.
// Returns the number of rows added.
int appendClipboardRows(SharedState &s, DataGrid &grid, const std::vector<ClipboardRow> &rows);

// The clipboard import of the current level, with its questions: an empty
// text does nothing; a text that does not read is refused with its
// message; more rows than the level has room for asks whether to leave out
// the rows that do not fit (with both counts), and Cancel changes nothing.
// With askFirst, rows that fit are pasted only after a question naming
// their number and the level. Returns the number of rows added.
int importClipboard(SharedState &s, DataGrid &grid, Prompts &prompts, const QString &text, bool askFirst);

// Whether a text is one for the clipboard import rather than for the
// one-line entry box: it holds a line break (other than one ending its
// only line) or a TAB.
bool isTableText(const QString &text);

}  // namespace velk
