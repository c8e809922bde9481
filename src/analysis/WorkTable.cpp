#include "analysis/WorkTable.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace velk {

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::min(v, kInt32Max));
}

void swapRows(WorkTable &w, int a, int b) {
  SWAP_VAR(w.WorkValue[a], w.WorkValue[b]);
  SWAP_VAR(w.WorkCount[a], w.WorkCount[b]);
  SWAP_VAR(w.WorkMark[a], w.WorkMark[b]);
}

void copyRow(WorkTable &w, int from, int to) {
  w.WorkValue[to] = w.WorkValue[from];
  w.WorkCount[to] = w.WorkCount[from];
  w.WorkMark[to] = w.WorkMark[from];
}

// The sort moves rows instead of copying them where it can: a mark moved
// out of a row leaves it empty, and every such row is written again before
// the sort ends. Copying the marks (a reference count taken and dropped
// each time) was most of the sort's time.
void moveRow(WorkTable &w, int from, int to) {
  w.WorkValue[to] = w.WorkValue[from];
  w.WorkCount[to] = w.WorkCount[from];
  w.WorkMark[to] = std::move(w.WorkMark[from]);
}

struct Row {
  float value;
  std::int32_t count;
  QString mark;
};

Row takeRow(WorkTable &w, int i) {
  return Row{w.WorkValue[i], w.WorkCount[i], std::move(w.WorkMark[i])};
}

void putRow(WorkTable &w, int i, Row &&r) {
  w.WorkValue[i] = r.value;
  w.WorkCount[i] = r.count;
  w.WorkMark[i] = std::move(r.mark);
}

enum RowClass : unsigned char { kFailure, kOtherCensored, kPlainCensored };

}  // namespace

int lastDataRow(const PlotSettings &p, const WorkTable &w) {
  const int capacity = std::clamp<int>(p.DataSize, 0, kMaxRows);
  return std::clamp<int>(w.NextRow - 1, 0, capacity);
}

bool isCensoredMark(const QString &mark, const QString &censorMark) {
  // Asked of every row several times over; the censor mark is nearly always
  // one character, which a plain scan finds sooner than the general search.
  if (censorMark.size() == 1) return std::find(mark.cbegin(), mark.cend(), censorMark[0]) != mark.cend();
  return mark.contains(censorMark, Qt::CaseSensitive);
}

bool isPlainCensoredMark(const QString &mark, const QString &censorMark) {
  return mark == censorMark;
}

void SORT_WORK(const PlotSettings &p, WorkTable &w, std::int32_t count) {
  const int n = std::clamp<std::int32_t>(count, 0, kMaxRows);
  auto &v = w.WorkValue;

  // Quicksort of the ranges of 16 rows or more. Pushing the larger part and
  // going on with the smaller keeps the stack within log2(rows) entries.
  int lo[101];
  int hi[101];
  int top = 1;
  lo[1] = 1;
  hi[1] = n;
  while (top > 0) {
    int c = lo[top];
    int d = hi[top];
    --top;
    while (d - c >= 15) {
      const int e = (c + d) / 2;
      Row r1 = takeRow(w, c);
      Row r2 = takeRow(w, d);
      Row r3 = takeRow(w, e);
      moveRow(w, c + 1, e);
      if (r1.value > r2.value) std::swap(r1, r2);
      if (r2.value > r3.value) std::swap(r2, r3);
      if (r1.value > r2.value) std::swap(r1, r2);
      const float p = r2.value;
      putRow(w, c, std::move(r1));
      putRow(w, d, std::move(r3));
      putRow(w, c + 1, std::move(r2));

      int i = c + 2;
      int j = d - 1;
      while (i <= j) {
        while (p > v[i]) ++i;
        while (v[j] > p) --j;
        if (i <= j) swapRows(w, i, j);
        ++i;
        --j;
      }
      swapRows(w, j, c + 1);

      ++top;
      if (j - c <= d - j) {
        lo[top] = j + 1;
        hi[top] = d;
        d = j - 1;
      } else {
        lo[top] = c;
        hi[top] = j - 1;
        c = j + 1;
      }
    }
  }

  // Straight insertion; row 0 holds the row being inserted and stops every
  // descent, so no lower-bound test is needed.
  for (int i = 1; i <= n; ++i) {
    moveRow(w, i, 0);
    int j = i - 1;
    while (v[0] < v[j]) {
      moveRow(w, j, j + 1);
      --j;
    }
    // Row 0 keeps its copy of the row last inserted, as it always has.
    copyRow(w, 0, j + 1);
  }

  if (!ranksAscending(p)) {
    for (int i = 1; i <= n / 2; ++i) swapRows(w, i, n - i + 1);
  }
}

WorkCounts COUNT_WORK(const PlotSettings &p, const WorkTable &w) {
  std::int64_t total = 0;
  std::int64_t fail = 0;
  std::int64_t expanded = 0;
  const int last = lastDataRow(p, w);
  for (int i = 1; i <= last; ++i) {
    const std::int64_t items = itemsOf(w.WorkCount[i]);
    total += items;
    if (isCensoredMark(w.WorkMark[i], p.CensorMark)) {
      expanded += 1;
    } else {
      fail += items;
      expanded += items;
    }
  }
  return WorkCounts{saturate(total), saturate(fail), saturate(expanded)};
}

void MERGE_SAME(const PlotSettings &p, WorkTable &w) {
  int last = lastDataRow(p, w);
  if (last < 1) return;

  // Phase 1. Within every run of equal values, each row absorbs the later
  // rows of the run that carry its mark, wherever they stand. What is left
  // is one row per distinct mark, in the order of first appearance; the
  // rows are compacted in one pass instead of moving the tail up per merge.
  int out = 0;
  QHash<QString, int> firstOfMark;
  for (int i = 1; i <= last;) {
    int end = i;
    while (end + 1 <= last && w.WorkValue[end + 1] == w.WorkValue[i]) ++end;
    if (end == i) {
      ++out;
      if (out != i) copyRow(w, i, out);
    } else {
      firstOfMark.clear();
      for (int j = i; j <= end; ++j) {
        auto it = firstOfMark.constFind(w.WorkMark[j]);
        if (it == firstOfMark.constEnd()) {
          ++out;
          firstOfMark.insert(w.WorkMark[j], out);
          if (out != j) copyRow(w, j, out);
        } else {
          std::int32_t &target = w.WorkCount[it.value()];
          // The first row keeps its own count unless something is added.
          const std::int64_t sum = itemsOf(target) + itemsOf(w.WorkCount[j]);
          target = saturate(sum);
        }
      }
    }
    i = end + 1;
  }
  w.NextRow = out + 1;
  ORDER_TIES(p, w);
}

void ORDER_TIES(const PlotSettings &p, WorkTable &w) {
  const int last = lastDataRow(p, w);
  if (last < 1) return;
  // For every row i, the run of equal values from i on is ordered
  // by exchanging count and mark. The scans for "the first row of a class"
  // resume where the previous scan of the same pass stopped: rows skipped
  // once cannot turn into that class, so the exchanges are exactly those of
  // a scan from the start each time, at linear cost per pass.
  std::vector<RowClass> cls(static_cast<size_t>(last) + 1);
  for (int i = 1; i <= last; ++i) {
    const QString &m = w.WorkMark[i];
    cls[static_cast<size_t>(i)] = isPlainCensoredMark(m, p.CensorMark) ? kPlainCensored
                                  : isCensoredMark(m, p.CensorMark)    ? kOtherCensored
                                                                       : kFailure;
  }
  auto exchange = [&](int a, int b) {
    SWAP_VAR(w.WorkCount[a], w.WorkCount[b]);
    SWAP_VAR(w.WorkMark[a], w.WorkMark[b]);
    SWAP_VAR(cls[static_cast<size_t>(a)], cls[static_cast<size_t>(b)]);
  };
  auto firstOf = [&](RowClass c, int from, int to) {
    for (int k = from; k <= to; ++k) {
      if (cls[static_cast<size_t>(k)] == c) return k;
    }
    return -1;
  };

  for (int i = 1; i <= last - 1; ++i) {
    int e = i;
    while (e + 1 <= last && w.WorkValue[e + 1] == w.WorkValue[i]) ++e;
    int st = i;

    bool toFailures = false;
    int scan = st;  // rows st..scan-1 are known not to be plain censored
    while (st != e) {
      const int k = firstOf(kPlainCensored, std::max(scan, st), e);
      if (k < 0) {
        toFailures = true;
        break;
      }
      if (!ranksAscending(p)) {
        exchange(k, st);
        ++st;
        scan = k + 1;
      } else {
        exchange(k, e);
        --e;
        scan = k;
      }
    }
    if (!toFailures) continue;

    scan = st;  // rows st..scan-1 are known not to be failure rows
    while (st != e) {
      const int k = firstOf(kFailure, std::max(scan, st), e);
      if (k < 0) break;
      if (p.TieMethod == TieMethodCode::Optimistic) {
        exchange(k, e);
        --e;
        scan = k;
      } else {
        exchange(k, st);
        ++st;
        scan = k + 1;
      }
    }
  }
}

SplitResult SPLIT_COUNTS(const PlotSettings &p, WorkTable &w) {
  const int last = lastDataRow(p, w);
  bool anyToSplit = false;
  for (int i = 1; i <= last && !anyToSplit; ++i) {
    anyToSplit = w.WorkCount[i] != 1 && !isCensoredMark(w.WorkMark[i], p.CensorMark);
  }
  if (!anyToSplit) return SplitResult::NothingToSplit;
  const std::int32_t expanded = COUNT_WORK(p, w).ExpandedRows;
  if (expanded > p.DataSize) return SplitResult::BeyondDataSize;

  // Built aside and copied back: a dropped row (count below 1) would
  // otherwise let an in-place bottom-up fill overwrite rows not yet read.
  std::vector<float> values;
  std::vector<std::int32_t> counts;
  std::vector<QString> marks;
  values.reserve(static_cast<size_t>(expanded));
  counts.reserve(static_cast<size_t>(expanded));
  marks.reserve(static_cast<size_t>(expanded));
  for (int i = 1; i <= last; ++i) {
    if (isCensoredMark(w.WorkMark[i], p.CensorMark)) {
      values.push_back(w.WorkValue[i]);
      counts.push_back(w.WorkCount[i]);
      marks.push_back(w.WorkMark[i]);
    } else {
      for (std::int64_t k = 0; k < itemsOf(w.WorkCount[i]); ++k) {
        values.push_back(w.WorkValue[i]);
        counts.push_back(1);
        marks.push_back(w.WorkMark[i]);
      }
    }
  }
  for (size_t t = 0; t < values.size(); ++t) {
    w.WorkValue[t + 1] = values[t];
    w.WorkCount[t + 1] = counts[t];
    w.WorkMark[t + 1] = std::move(marks[t]);
  }
  w.NextRow = static_cast<std::int32_t>(values.size()) + 1;
  return SplitResult::Split;
}

}  // namespace velk
