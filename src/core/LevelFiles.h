#pragma once
// Loading data files straight into the level store, as the batch command
// does: one file per level, the file's checks, the rows that fit within
// DataSize, the column layout of the data format.

#include "core/DataFile.h"
#include "core/Outcome.h"
#include "core/SharedState.h"

#include <QString>

namespace velk {

// One row as it lands in the level store: by the column layout of the data
// format, and with the value as a grid would hold it (its general text,
// read back).
void storeLevelRow(SharedState &s, int level, int row, const DataFileRow &r);

// Reads the file at path into the given level (1..5). With formatFromFile
// DataFormat is first taken from the file's header; otherwise the file must
// be compatible with the current DataFormat. Sets LevelNextRow(level), and
// TitleText and ColHeadValue from the header. Done when the level holds the
// file's rows, with a notice when rows beyond DataSize were dropped; a
// refused file leaves the level, TitleText and ColHeadValue as they were.
Status loadLevelFile(SharedState &s, int level, const QString &path, bool formatFromFile);

}  // namespace velk
