#pragma once
// The project file: a whole analysis in one UTF-8 JSON document (the
// settings, every level's rows with its layout, the value heading, the
// current level) and the recovery file, which is the same document. The
// format is described in docs/project-format.md; this is its one reader
// and writer.
//
// Reading never changes anything half-way: the whole document is checked
// first, and anything the program could not hold (a wrong type, a number
// outside its range, a NaN, more rows than the level may hold, a newer
// version) refuses the file with a message naming what is wrong.

#include "core/DataFile.h"
#include "core/Outcome.h"
#include "core/SharedState.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velk {

inline constexpr int kProjectVersion = 1;

struct ProjectLevel {
  // The data format the level's rows are laid out for: 0 for a level that
  // has never been laid out (it holds no rows), else 1..4.
  std::int16_t format = 0;
  // Changed since it was last saved to a data file or read from one (kept
  // by the recovery file; a saved project has every level saved).
  bool unsaved = false;
  // Rows 1..n. A value is the single the level holds, a count and a mark as
  // the level store would take them.
  std::vector<DataFileRow> rows;

  bool operator==(const ProjectLevel &) const = default;
};

struct Project {
  PlotSettings settings;
  QString heading;  // ColHeadValue: the value heading the data files carry
  std::int16_t currentLevel = 1;
  LevelArray<ProjectLevel> levels{};  // index 0 unused
};

// The UTF-8 bytes of the document. Every value is written as the shortest
// text that reads back to the same single; a value beyond the single range
// (only a text pasted into a grid can hold one) as the largest single of
// its sign.
QByteArray writeProject(const Project &p);

// The project in bytes. Settings the document does not name keep their
// values from base (a project written before a setting existed); every
// setting it names must be of the right type and range. A refused document
// gives a message naming the first item refused.
Result<Project> readProject(const QByteArray &bytes, const PlotSettings &base);

// Larger files are refused before they are parsed: five levels of 10,000
// rows with long marks stay well under it.
inline constexpr qint64 kMaxProjectBytes = 64LL * 1024 * 1024;

// The bytes of the file at path (a regular file no larger than the limit);
// refused with a message otherwise.
Result<QByteArray> loadProjectBytes(const QString &path);

// The project in the file at path: loadProjectBytes, then readProject.
Result<Project> readProjectFile(const QString &path, const PlotSettings &base);

// The project's levels 1..LevelCount into the level store, by the column
// layout of s.DataFormat, each value exactly as the project holds it (as a
// grid filled from it reads back); rows beyond s.DataSize are dropped, and
// the notice returned says so (empty otherwise). The settings are the
// caller's to take over first.
QString storeProjectLevels(SharedState &s, const Project &p);

// Whether the bytes look like a project rather than a data file: their
// first character other than a blank or a byte-order mark is "{".
bool looksLikeProject(const QByteArray &bytes);
// Whether the file at path is to be opened as a project: its name ends in
// .velkproj, or it is a regular file whose first bytes look like one.
bool isProjectFile(const QString &path);

}  // namespace velk
