#include "document/EntryHistory.h"

#include "core/NumberText.h"

#include <QUndoCommand>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velk {

namespace {

// Whether two copies of a level hold the same data: the same row count
// and, in rows 1..count, the same column layout and texts. Headings and
// row numbers are not data.
// Compared with the grid itself, so that finding a command changed nothing
// costs no second copy.
bool sameData(const LevelContent &a, const GridModel &m, std::int32_t nextRow) {
  if (a.nextRow != nextRow) return false;
  const int rows = a.nextRow - 1;
  if (rows <= 0) return true;
  if (a.cols != m.Cols()) return false;
  static const QString empty;
  for (int r = 1; r <= rows; ++r) {
    const bool had = r < static_cast<int>(a.cells.size());
    for (int c = 1; c < a.cols; ++c) {
      if ((had ? a.cells[static_cast<size_t>(r)][c] : empty) != m.cell(r, c)) return false;
    }
  }
  return true;
}

float singleOfCell(const QString &text) {
  const double v = numericValue(text);
  if (const std::optional<float> f = toSingle(v)) return *f;
  return std::isnan(v) ? 0.0f : std::copysign(std::numeric_limits<float>::max(), static_cast<float>(v));
}

}  // namespace

// A step whose name is one of the program's texts (it keeps the name's
// source, so the name can be given again in another language) and that
// swaps what it keeps with what is in place: undo and redo are the same
// swap. It is pushed after its command ran, so its first redo has nothing
// to do.
class NamedStep : public QUndoCommand {
 public:
  explicit NamedStep(const char *name) : QUndoCommand(EntryHistory::tr(name)), name_(name) {}
  void retranslate() { setText(EntryHistory::tr(name_)); }
  void undo() final { swap(); }
  void redo() final {
    if (fresh_) {
      fresh_ = false;
      return;
    }
    swap();
  }

 protected:
  virtual void swap() = 0;

 private:
  const char *name_;
  bool fresh_ = true;
};

// A step over a whole level: it keeps what the level held on the other
// side of the step, and swaps it in.
class LevelStep : public NamedStep {
 public:
  LevelStep(EntryHistory &h, int level, const char *name, LevelContent other, QString title, QString heading,
            int otherId)
      : NamedStep(name),
        h_(h),
        level_(level),
        other_(std::move(other)),
        title_(std::move(title)),
        heading_(std::move(heading)),
        otherId_(otherId) {}

 private:
  void swap() override {
    emit h_.showLevel(level_);
    h_.swapLevel(level_, other_);
    std::swap(h_.s_.TitleText, title_);
    std::swap(h_.s_.ColHeadValue, heading_);
    std::swap(h_.ids_[level_], otherId_);
    emit h_.restored(level_, 0, 0);
    emit h_.changed();
  }

  EntryHistory &h_;
  int level_;
  LevelContent other_;
  QString title_;
  QString heading_;
  int otherId_;
};

// A typed entry: one cell and the row count.
class CellStep : public NamedStep {
 public:
  CellStep(EntryHistory &h, int level, int row, int col, QString other, std::int32_t otherNextRow,
           int otherId)
      : NamedStep(QT_TRANSLATE_NOOP("velk::EntryHistory", "データ入力")),
        h_(h),
        level_(level),
        row_(row),
        col_(col),
        other_(std::move(other)),
        otherNextRow_(otherNextRow),
        otherId_(otherId) {}

 private:
  void swap() override {
    emit h_.showLevel(level_);
    GridModel &m = *h_.levels_[level_];
    QString now = m.cell(row_, col_);
    m.setCell(row_, col_, std::move(other_));
    other_ = std::move(now);
    const std::int32_t next = h_.nextRowOf(level_);
    h_.setNextRowOf(level_, otherNextRow_);
    otherNextRow_ = next;
    std::swap(h_.ids_[level_], otherId_);
    emit h_.restored(level_, row_, col_);
    emit h_.changed();
  }

  EntryHistory &h_;
  int level_, row_, col_;
  QString other_;
  std::int32_t otherNextRow_;
  int otherId_;
};

// A settings commit that changed levels' data: the levels and the layout
// they were laid out by.
class CommitStep : public NamedStep {
 public:
  CommitStep(EntryHistory &h, EntryHistory::CommitMark other, std::vector<int> levels,
             LevelArray<int> otherIds, const char *name)
      : NamedStep(name ? name : QT_TRANSLATE_NOOP("velk::EntryHistory", "データ形式の変換")),
        h_(h),
        other_(std::move(other)),
        levels_(std::move(levels)),
        otherIds_(otherIds) {}

 private:
  void swap() override {
    SharedState &s = h_.s_;
    LayoutSide now{s.DataFormat, s.DataSize, s.LevelCount, h_.layout_.LevelFormat};
    // The row capacity is a stored preference, not part of the data: it
    // stays as it is (every level fits it, since a commit refuses a
    // capacity below the rows a level holds), and the levels put back
    // take its number of grid rows.
    now.DataSize = other_.side.DataSize;
    s.DataFormat = other_.side.DataFormat;
    s.LevelCount = other_.side.LevelCount;
    h_.layout_.LevelFormat = other_.side.formats;
    h_.layout_.GridFormat = other_.side.DataFormat;
    emit h_.layoutRestored();
    other_.side = now;
    // The screen shows a level the restored layout has.
    const int shown = std::clamp<int>(s.CurLevel, 1, std::max<int>(1, s.LevelCount));
    emit h_.showLevel(shown);
    for (const int level : levels_) {
      h_.swapLevel(level, other_.levels[level]);
      std::swap(h_.ids_[level], otherIds_[level]);
      GridModel &m = *h_.levels_[level];
      if (m.Rows() > 0) m.setRows(std::clamp<int>(s.DataSize, 0, kMaxRows) + 1);
    }
    emit h_.restored(shown, 0, 0);
    emit h_.changed();
  }

  EntryHistory &h_;
  EntryHistory::CommitMark other_;
  std::vector<int> levels_;
  LevelArray<int> otherIds_;
};

EntryHistory::EntryHistory(SharedState &s, const LevelModels &levels, GridLayoutState &layout,
                           QObject *parent)
    : QObject(parent), s_(s), levels_(levels), layout_(layout) {
  stack_.setUndoLimit(kStepLimit);
}

EntryHistory::~EntryHistory() {
  // The stack clears itself when it goes and would say so to whoever
  // listens: the data-entry screen, which is being destroyed by then.
  stack_.blockSignals(true);
}

std::int32_t EntryHistory::nextRowOf(int level) const {
  return level == s_.CurLevel ? s_.NextRow : s_.LevelNextRow[level];
}

void EntryHistory::setNextRowOf(int level, std::int32_t nextRow) {
  if (level == s_.CurLevel) {
    s_.NextRow = nextRow;
  } else {
    s_.LevelNextRow[level] = nextRow;
  }
}

LevelContent EntryHistory::contentOf(int level) const {
  const GridModel &m = *levels_[level];
  return {m.content(), m.Cols(), nextRowOf(level)};
}

void EntryHistory::swapLevel(int level, LevelContent &content) {
  levels_[level]->swapContent(content.cells, content.cols);
  const std::int32_t next = nextRowOf(level);
  setNextRowOf(level, content.nextRow);
  content.nextRow = next;
}

void EntryHistory::push(QUndoCommand *step) {
  stack_.push(step);
  emit changed();
}

void EntryHistory::retranslate() {
  for (int i = 0; i < stack_.count(); ++i) {
    // The stack hands its steps out read-only; they are this history's own.
    if (auto *step = dynamic_cast<NamedStep *>(const_cast<QUndoCommand *>(stack_.command(i))))
      step->retranslate();
  }
}

EntryHistory::Watch::Watch(EntryHistory *h, int level, const char *name)
    : h_(h), level_(level), label_(name) {
  if (!h_ || level_ < 1 || level_ > kMaxLevels || !label_) {
    h_ = nullptr;
    return;
  }
  before_ = h_->contentOf(level_);
  title_ = h_->s_.TitleText;
  heading_ = h_->s_.ColHeadValue;
}

EntryHistory::Watch::Watch(Watch &&other) noexcept
    : h_(std::exchange(other.h_, nullptr)),
      level_(other.level_),
      label_(other.label_),
      before_(std::move(other.before_)),
      title_(std::move(other.title_)),
      heading_(std::move(other.heading_)) {}

EntryHistory::Watch::~Watch() {
  if (!h_) return;
  const SharedState &s = h_->s_;
  if (sameData(before_, *h_->levels_[level_], h_->nextRowOf(level_)) && title_ == s.TitleText &&
      heading_ == s.ColHeadValue) {
    return;
  }
  const int old = h_->ids_[level_];
  h_->ids_[level_] = h_->newId();
  h_->push(
      new LevelStep(*h_, level_, label_, std::move(before_), std::move(title_), std::move(heading_), old));
}

EntryHistory::CellWatch::CellWatch(EntryHistory *h, int level, int row, int col)
    : h_(h), level_(level), row_(row), col_(col) {
  before_ = h_->levels_[level_]->cell(row_, col_);
  nextRow_ = h_->nextRowOf(level_);
}

EntryHistory::CellWatch::~CellWatch() {
  const QString &now = h_->levels_[level_]->cell(row_, col_);
  if (now == before_ && h_->nextRowOf(level_) == nextRow_) return;
  const int old = h_->ids_[level_];
  h_->ids_[level_] = h_->newId();
  h_->push(new CellStep(*h_, level_, row_, col_, std::move(before_), nextRow_, old));
}

EntryHistory::CommitMark EntryHistory::beforeCommit(const LayoutSide &side) const {
  CommitMark mark;
  mark.side = side;
  mark.side.formats = layout_.LevelFormat;
  for (int level = 1; level <= kMaxLevels; ++level) mark.levels[level] = contentOf(level);
  return mark;
}

void EntryHistory::afterCommit(CommitMark before, const char *name) {
  std::vector<int> changedLevels;
  LevelArray<int> oldIds{};
  for (int level = 1; level <= kMaxLevels; ++level) {
    if (sameData(before.levels[level], *levels_[level], nextRowOf(level))) {
      before.levels[level] = {};
      continue;
    }
    changedLevels.push_back(level);
    oldIds[level] = ids_[level];
    ids_[level] = newId();
  }
  if (changedLevels.empty()) return;
  push(new CommitStep(*this, std::move(before), std::move(changedLevels), oldIds, name));
}

bool EntryHistory::unsaved(int level) const {
  return level >= 1 && level <= kMaxLevels && ids_[level] != savedIds_[level];
}

QList<int> EntryHistory::unsavedLevels() const {
  QList<int> out;
  for (int level = 1; level <= kMaxLevels; ++level) {
    if (unsaved(level)) out.push_back(level);
  }
  return out;
}

void EntryHistory::markSaved(int level) {
  if (level < 1 || level > kMaxLevels) return;
  savedIds_[level] = ids_[level];
  emit changed();
}

void EntryHistory::resetLevels(const LevelArray<bool> &unsaved) {
  stack_.clear();
  for (int level = 1; level <= kMaxLevels; ++level) {
    ids_[level] = newId();
    // A level restored unsaved stays unsaved until it is saved: no content
    // it can reach again was ever saved.
    savedIds_[level] = unsaved[level] ? -1 : ids_[level];
  }
  emit changed();
}

SessionCopy EntryHistory::copySession() const {
  SessionCopy c;
  c.settings = s_;
  c.heading = s_.ColHeadValue;
  c.failureMark = s_.FailureMark;
  c.currentLevel = s_.CurLevel;
  for (int level = 1; level <= kMaxLevels; ++level) {
    c.levels[level].content = contentOf(level);
    c.levels[level].format = layout_.LevelFormat[level];
    c.levels[level].unsaved = unsaved(level);
  }
  return c;
}

Project toProject(const SessionCopy &copy) {
  Project p;
  p.settings = copy.settings;
  p.heading = copy.heading;
  p.currentLevel =
      std::clamp<std::int16_t>(copy.currentLevel, 1, std::max<std::int16_t>(1, copy.settings.LevelCount));
  for (int level = 1; level <= kMaxLevels; ++level) {
    const SessionCopy::Level &l = copy.levels[level];
    ProjectLevel &out = p.levels[level];
    out.format = l.format;
    out.unsaved = l.unsaved;
    const GridModel::Cells &cells = l.content.cells;
    const int rows =
        std::clamp<int>(l.content.nextRow - 1, 0, std::max(0, static_cast<int>(cells.size()) - 1));
    if (l.format == 0) continue;
    out.rows.reserve(static_cast<size_t>(rows));
    const int cols = l.content.cols;
    for (int r = 1; r <= rows; ++r) {
      const auto &row = cells[static_cast<size_t>(r)];
      DataFileRow d;
      d.value = singleOfCell(row[1]);
      d.count = cols == 4 ? limitedCount(row[2]) : 1;
      d.mark = cols == 4 ? row[3] : cols == 3 ? row[2] : copy.failureMark;
      out.rows.push_back(std::move(d));
    }
  }
  return p;
}

void fillGrid(GridModel &m, const ProjectLevel &level) {
  const GridModel::Bulk bulk(m);
  const int cols = m.Cols();
  const int last = m.Rows() - 1;
  const int n = std::min<int>(static_cast<int>(level.rows.size()), std::max(0, last));
  for (int i = 1; i <= n; ++i) {
    const DataFileRow &row = level.rows[static_cast<size_t>(i - 1)];
    m.setCell(i, 1, exactGeneralText(row.value));
    if (cols == 4) {
      m.setCell(i, 2, QString::number(row.count));
      m.setCell(i, 3, row.mark);
    } else if (cols == 3) {
      m.setCell(i, 2, row.mark);
    }
  }
  for (int i = n + 1; i <= last; ++i) {
    for (int c = 1; c < cols; ++c) m.setCell(i, c, QString());
  }
}

}  // namespace velk
