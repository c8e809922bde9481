#pragma once
// Operations on the work table (rows 1..NextRow-1 of WorkValue, WorkCount,
// WorkMark): exchange, sort, merge, split and count. The plot runs them on
// every level before the plotting positions are computed, and the sort
// dialog runs them on the level being edited. The order of equal values
// they leave behind decides which of two tied rows is counted first, so it
// is fixed exactly, not just "sorted".
//
// Counts below 1: a row whose count is 0 or negative stands for no items.
// Counting adds nothing for it, merging adds nothing from it, and splitting
// drops such a failure row (it has no single items to write). No operation
// reads or writes outside rows 1..DataSize whatever the counts.

#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace velk {

template <typename T>
void SWAP_VAR(T &a, T &b) {
  using std::swap;
  swap(a, b);
}

// A row is censored when CensorMark occurs anywhere in its mark (exact,
// case-sensitive substring search); every other row is a failure row.
bool isCensoredMark(const QString &mark, const QString &censorMark);
// A plain censored row's mark is CensorMark itself.
bool isPlainCensoredMark(const QString &mark, const QString &censorMark);

// The last row holding data, NextRow - 1; a NextRow outside 1..DataSize+1
// is treated as its nearest valid value, so no operation reads or writes
// beyond DataSize.
int lastDataRow(const PlotSettings &p, const WorkTable &w);

// The number of items a row stands for: its count, or none below 1.
inline std::int64_t itemsOf(std::int32_t count) {
  return count >= 1 ? count : 0;
}

// Sorts rows 1..count ascending by WorkValue (descending when the ranking
// runs from the largest value down: DistKind 2 without right censoring)
// by a median-of-three quicksort that leaves ranges below 16 rows to a final
// straight-insertion pass. Row 0 is the insertion pass's sentinel and keeps
// a copy of the last row inserted. count is clamped to the table's rows.
void SORT_WORK(const PlotSettings &p, WorkTable &w, std::int32_t count);

// The items of rows 1..NextRow-1: all of them (TotalCount), those of failure
// rows (FailCount), and the rows a split would leave (ExpandedRows: one per
// failure item, one per censored row). Sums beyond the 32-bit range are held
// at its largest value.
struct WorkCounts {
  std::int32_t TotalCount = 0;
  std::int32_t FailCount = 0;
  std::int32_t ExpandedRows = 0;
};
WorkCounts COUNT_WORK(const PlotSettings &p, const WorkTable &w);

// Merges rows of equal value and identical mark into the first of them
// (counts added), lowering NextRow, then orders the rows of every group of
// equal values by ORDER_TIES. Needs sorted rows.
void MERGE_SAME(const PlotSettings &p, WorkTable &w);

// Orders the rows of every group of equal values by class, exchanging
// count and mark: plain censored rows go last when the rows are ranked
// upward (ranksAscending), first otherwise; failure rows go before the
// other censored rows with TieMethod 1 and after them with TieMethod 2.
// Needs sorted rows.
void ORDER_TIES(const PlotSettings &p, WorkTable &w);

// Splits every failure row into rows of count 1, keeping censored rows
// whole, and raises NextRow. When the split table would exceed DataSize the
// table is left unchanged and BeyondDataSize says so; the caller tells the
// user ("データサイズが範囲を越えました。").
enum class SplitResult { NothingToSplit, Split, BeyondDataSize };
SplitResult SPLIT_COUNTS(const PlotSettings &p, WorkTable &w);

}  // namespace velk
