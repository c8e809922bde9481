/*
 * Owns the level grids and carries out the operations that replace their contents wholesale. A
 * settings commit and an import run between the history's beforeCommit and afterCommit, which
 * makes them undoable, while applying a project resets the history instead. The signals go out
 * last, once cells, layout and row counts agree.
 */
#include "document/LevelDocument.h"

#include "core/ColumnLayout.h"
#include "core/NumberText.h"
#include "document/Transfers.h"

#include <algorithm>

namespace velk {

LevelDocument::LevelDocument(SharedState &s, QObject *parent) : QObject(parent), s_(s) {
  for (int level = 1; level <= kMaxLevels; ++level) {
    owned_.push_back(std::make_unique<GridModel>());
    levels_[level] = owned_.back().get();
  }
  history_ = new EntryHistory(s_, levels_, layout_, this);
  connect(history_, &EntryHistory::changed, this, &LevelDocument::changed);
  connect(history_, &EntryHistory::layoutRestored, this, &LevelDocument::layoutRestored);
}

// Left to ~QObject, this child would be deleted after owned_ had destroyed the models. The
// explicit delete also takes it off the child list, so it is not deleted twice.
LevelDocument::~LevelDocument() {
  // The history goes first: its steps refer to the models.
  delete history_;
  history_ = nullptr;
}

void LevelDocument::commitLayout(const LayoutSide &before) {
  // The copy has to come before PREPARE_GRIDS, which cuts rows beyond DataSize and rewrites the
  // count and mark columns in place.
  EntryHistory::CommitMark mark = history_->beforeCommit(before);
  PREPARE_GRIDS(s_, layout_, levels_);
  history_->afterCommit(std::move(mark));
  emit levelsLaidOut();
}

void LevelDocument::importLevels(const std::vector<std::vector<DataFileRow>> &levels, std::int16_t format) {
  // Taken before DataFormat and LevelCount are overwritten below, since undo puts these values
  // back.
  const LayoutSide before{s_.DataFormat, s_.DataSize, s_.LevelCount, layout_.LevelFormat};
  EntryHistory::CommitMark mark = history_->beforeCommit(before);
  const int count = std::min<int>(static_cast<int>(levels.size()), kMaxLevels);
  s_.DataFormat = format;
  s_.LevelCount = static_cast<std::int16_t>(std::max<int>(s_.LevelCount, count));
  PREPARE_GRIDS(s_, layout_, levels_);
  // With a DataSize of 100, an imported level of 250 rows keeps its first 100 and its next row
  // becomes 101.
  const auto capacity = static_cast<size_t>(std::clamp<int>(s_.DataSize, 0, kMaxRows));
  for (int level = 1; level <= count; ++level) {
    ProjectLevel l;
    l.format = format;
    const std::vector<DataFileRow> &rows = levels[static_cast<size_t>(level - 1)];
    l.rows.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), capacity)));
    fillGrid(*levels_[level], l);
    history_->setNextRowOf(level, static_cast<std::int32_t>(l.rows.size()) + 1);
  }
  history_->afterCommit(std::move(mark), QT_TRANSLATE_NOOP("velk::EntryHistory", "CSV の読み込み"));
  emit levelsLaidOut();
  emit layoutRestored();
}

void LevelDocument::applyProject(const Project &p, bool restored) {
  // Replaces only the PlotSettings part of the shared state. It comes first because laying out
  // each level reads DataSize from it.
  static_cast<PlotSettings &>(s_) = p.settings;
  s_.ColHeadValue = p.heading;
  LevelArray<bool> unsaved{};
  for (int level = 1; level <= kMaxLevels; ++level) {
    const ProjectLevel &l = p.levels[level];
    layOutLevelGrid(s_, *levels_[level], level, l.format);
    layout_.LevelFormat[level] = l.format;
    unsaved[level] = restored && l.unsaved;
    if (l.format != 0) fillGrid(*levels_[level], l);
    s_.LevelNextRow[level] = l.format != 0 ? static_cast<std::int32_t>(l.rows.size()) + 1 : 1;
  }
  layout_.GridFormat = s_.DataFormat;
  // A current level of 4 with a LevelCount of 2 becomes 2. The inner max keeps the upper bound at
  // 1 or more, as std::clamp needs.
  s_.CurLevel = std::clamp<std::int16_t>(p.currentLevel, 1, std::max<std::int16_t>(1, s_.LevelCount));
  s_.NextRow = s_.LevelNextRow[s_.CurLevel];
  history_->resetLevels(unsaved);
  emit levelsLaidOut();
  emit projectApplied(restored);
}

Status LevelDocument::saveProject(const QString &path) {
  SessionCopy copy = copySession();
  // Only the copy's marks are cleared for the file; the live ones wait until the write has
  // succeeded, so a failed save leaves them standing.
  for (int level = 1; level <= kMaxLevels; ++level) copy.levels[level].unsaved = false;
  if (Status saved = saveDataFile(path, writeProject(toProject(copy))); !saved) return saved;
  for (int level = 1; level <= kMaxLevels; ++level) history_->markSaved(level);
  return Status::done();
}

void LevelDocument::toLevelStore() {
  if (s_.CurLevel >= 1 && s_.CurLevel <= kMaxLevels) s_.LevelNextRow[s_.CurLevel] = s_.NextRow;
  GRID_TO_LEVELS(s_, levels_);
}

std::vector<double> LevelDocument::values() const {
  std::vector<double> out;
  if (!laidOut()) return out;
  for (int level = 1; level <= std::clamp<int>(s_.LevelCount, 1, kMaxLevels); ++level) {
    const GridModel &m = *levels_[level];
    const std::int32_t next = history_->nextRowOf(level);
    // next is one past the last filled row: 4 means rows 1..3. Skipped cells leave no gap, so
    // positions in the result need not match row numbers.
    for (int r = 1; r < next && r < m.Rows(); ++r) {
      if (const std::optional<double> v = wholeNumericValue(m.cell(r, ColumnLayout::valueColumn)))
        out.push_back(*v);
    }
  }
  return out;
}

}  // namespace velk
