#pragma once
// What keeps the document's levels from being lost: the undo
// history of every change of a level's cells, each level's unsaved mark,
// and the copies of the whole session that the recovery file and the
// project file are made from.
//
// A step keeps one copy of what it replaced (the level's cells, its row
// count, the title and the heading; for a typed entry only the cell);
// undo and redo swap that copy with the level, so a step over a level of
// 10,000 rows costs one copy of the level's cell texts, which share their
// characters with the grid.

#include "core/Project.h"
#include "core/SharedState.h"
#include "document/GridModel.h"
#include "document/PrepareGrids.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace velk {

// One level as the screen holds it.
struct LevelContent {
  GridModel::Cells cells;
  int cols = 2;
  std::int32_t nextRow = 1;
};

// The settings a settings commit lays the grids out by, and each level's
// layout (0: never laid out).
struct LayoutSide {
  std::int16_t DataFormat = 0;
  std::int16_t DataSize = 0;
  std::int16_t LevelCount = 0;
  LevelArray<std::int16_t> formats{};
};

// The whole session copied on the screens' thread, to be made into a
// project anywhere (toProject reads nothing else).
struct SessionCopy {
  PlotSettings settings;
  QString heading;
  QString failureMark;
  std::int16_t currentLevel = 1;
  struct Level {
    LevelContent content;
    std::int16_t format = 0;
    bool unsaved = false;
  };
  LevelArray<Level> levels{};
};

// The rows of each level as numbers (as the level store would take them).
Project toProject(const SessionCopy &copy);

// Fills a laid-out level with a project level's rows (each value as the
// fewest digits that read back to the same single) and empties the data
// cells below them.
void fillGrid(GridModel &m, const ProjectLevel &level);

class EntryHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStepLimit = 100;

  // The steps change the levels' cells and the layout they were laid out
  // by, which belong to the document.
  EntryHistory(SharedState &s, const LevelModels &levels, GridLayoutState &layout, QObject *parent = nullptr);
  ~EntryHistory() override;

  QUndoStack &stack() { return stack_; }

  // The level's row count + 1 (the current level's is NextRow).
  std::int32_t nextRowOf(int level) const;
  void setNextRowOf(int level, std::int32_t nextRow);
  LevelContent contentOf(int level) const;

  // Watches one command on one level: what it changes becomes one step
  // named `name` (a source text of this class's context, marked with
  // QT_TRANSLATE_NOOP("velk::EntryHistory", ...)) when the watch ends.
  // Nothing changed, or no name, no step.
  class Watch {
   public:
    Watch(EntryHistory *h, int level, const char *name);
    ~Watch();
    Watch(Watch &&other) noexcept;
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    Watch &operator=(Watch &&) = delete;

   private:
    EntryHistory *h_;
    int level_;
    const char *label_;
    LevelContent before_;
    QString title_;
    QString heading_;
  };
  Watch watch(int level, const char *name) { return Watch(this, level, name); }

  // The steps' names in the language now in use.
  void retranslate();

  // Watches a typed entry into cell (row, col): the cell and NextRow.
  class CellWatch {
   public:
    CellWatch(EntryHistory *h, int level, int row, int col);
    ~CellWatch();
    CellWatch(const CellWatch &) = delete;
    CellWatch &operator=(const CellWatch &) = delete;

   private:
    EntryHistory *h_;
    int level_, row_, col_;
    QString before_;
    std::int32_t nextRow_;
  };

  // A settings commit: before it lays out the grids, the levels and the
  // layout are copied; after it, the levels whose data it changed (a format
  // conversion, rows beyond a smaller size) become one step that also puts
  // the layout back (layoutRestored says so).
  struct CommitMark {
    LayoutSide side;
    LevelArray<LevelContent> levels;
  };
  CommitMark beforeCommit(const LayoutSide &side) const;
  // name: the step's name (a source text of this class's context); null
  // for a format conversion.
  void afterCommit(CommitMark before, const char *name = nullptr);

  // Unsaved marks: a level is unsaved when its content differs from what
  // it held when last saved or read (undoing back to it clears the mark).
  bool unsaved(int level) const;
  // Levels 1..5 that hold rows or were changed, unsaved.
  QList<int> unsavedLevels() const;
  void markSaved(int level);
  // Every level's content counts as saved (unsaved false) or not, and the
  // steps are dropped: a project opened or a session restored.
  void resetLevels(const LevelArray<bool> &unsaved);

  SessionCopy copySession() const;

  int contentId(int level) const { return ids_[level]; }

 signals:
  // A step is about to be undone or redone on level: the screen shows it.
  void showLevel(int level);
  // A step put back the cell (row, col) of level, or the level as a whole
  // (row 0).
  void restored(int level, int row, int col);
  // A level's content or mark changed (steps, saves, reads).
  void changed();
  // A step put back the settings a commit laid the levels out by.
  void layoutRestored();

 private:
  friend class LevelStep;
  friend class CellStep;
  friend class CommitStep;
  int newId() { return ++lastId_; }
  void push(QUndoCommand *step);
  void swapLevel(int level, LevelContent &content);

  SharedState &s_;
  LevelModels levels_;
  GridLayoutState &layout_;
  QUndoStack stack_;
  LevelArray<int> ids_{};
  LevelArray<int> savedIds_{};
  int lastId_ = 0;
};

}  // namespace velk
