#pragma once
// The current level's rows as tab-separated text, to and from the
// clipboard: one line per row, the row's data cells in column order joined
// by TAB. Export ends every line with CR LF and copies the cell texts
// unchanged; import is below.

#include "core/SharedState.h"
#include "entry/DataGrid.h"

#include <QString>

namespace velk {

// Rows 1..NextRow-1 of the grid as clipboard text; empty for an empty level.
QString clipboardExport(const SharedState &s, const DataGrid &grid);

// Appends the text's lines at row NextRow: a line ends at CR LF, at a LF
// or at a bare CR (other programs on this platform end lines with LF alone;
// a CR LF pair is one line end), so no cell ever holds a line break. Each
// line is cut at TABs into at most three fields, field j into data column j;
// the value and the count (four columns) take the ASCII forms of full-width
// digits, signs, periods and exponent letters, a mark is stored as it came.
// Every line adds a row, an empty one too; taking stops once NextRow has
// passed DataSize. Returns the number of rows added.
int clipboardImport(SharedState &s, DataGrid &grid, const QString &text);

}  // namespace velk
