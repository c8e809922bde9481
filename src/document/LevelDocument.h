#pragma once
// The document: what the user is working on, apart from any window. It
// owns the five levels' cells (the models the data-entry screen's grids
// show), the layout each level was laid out by, the undo history with the
// levels' unsaved marks, and what a project file and the recovery file are
// made from. The settings screen lays the levels out through it, the
// data-entry screen edits them, the plot and recovery read them.
//
// The settings themselves, the row counts (NextRow, LevelNextRow) and the
// current level stay in the shared state, which every layer reads.

#include "core/DataFileWriter.h"
#include "core/Project.h"
#include "core/SharedState.h"
#include "document/EntryHistory.h"
#include "document/GridModel.h"
#include "document/PrepareGrids.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velk {

class LevelDocument : public QObject {
  Q_OBJECT
 public:
  explicit LevelDocument(SharedState &s, QObject *parent = nullptr);
  ~LevelDocument() override;

  // The cells of level 1..5.
  GridModel &level(int level) const { return *levels_[level]; }
  const LevelModels &levels() const { return levels_; }
  EntryHistory &history() const { return *history_; }
  const GridLayoutState &layout() const { return layout_; }
  // Whether a commit or a project has laid the levels out yet.
  bool laidOut() const { return layout_.GridFormat != 0; }

  // A settings commit: levels 1..LevelCount laid out for the settings now
  // in force (PREPARE_GRIDS). What the layout changes in the levels (a
  // format conversion) becomes one undo step that also puts back the
  // settings `before` (those of the last commit).
  void commitLayout(const LayoutSide &before);

  // A whole session put in place: the project's settings, each level laid
  // out for its own format and filled with its rows, the project's current
  // level current. restored: the levels keep the unsaved marks the project
  // gives them (a recovered session); otherwise every level counts as
  // saved. The undo history starts afresh.
  void applyProject(const Project &p, bool restored);

  // Levels 1..k replaced by k imported levels laid out for format (the
  // other levels converted to it, the level count raised to k if it was
  // lower), rows beyond DataSize left out: one undo step, which puts the
  // format, the level count and the levels back.
  void importLevels(const std::vector<std::vector<DataFileRow>> &levels, std::int16_t format);

  // Levels changed since they were last saved or read.
  QList<int> unsavedLevels() const { return history_->unsavedLevels(); }
  // The whole session, copied for a project or the recovery file.
  SessionCopy copySession() const { return history_->copySession(); }
  // The session written to path as a project; every level then counts as
  // saved. A failure is returned with its message and changes nothing.
  Status saveProject(const QString &path);

  // Rows 1..count of levels 1..LevelCount into the level store, the
  // current level's count stored first: what a plot reads.
  void toLevelStore();

  // The numeric values of levels 1..LevelCount as their cells hold them
  // (a cell that is not a number left out).
  std::vector<double> values() const;

  // The current level or its row count changed outside a step (a tab
  // chosen): the recovery file follows.
  void currentLevelChanged() { emit changed(); }

 signals:
  // Something the recovery file holds may have changed.
  void changed();
  // A commit or a project laid the levels out afresh.
  void levelsLaidOut();
  // A project was put in place (applyProject).
  void projectApplied(bool restored);
  // An undo step put back the settings a commit laid the levels out by, or
  // an import changed them.
  void layoutRestored();

 private:
  SharedState &s_;
  std::vector<std::unique_ptr<GridModel>> owned_;
  LevelModels levels_{};
  GridLayoutState layout_;
  EntryHistory *history_ = nullptr;
};

}  // namespace velk
