/*
 * Checks sorting, merging, splitting and counting of the work rows held in a SharedState. A test
 * fills the table with setWork, sets DistKind or TieMethod where they matter, runs one routine or
 * several and reads the rows back through work. Rows start at 1 and NextRow is one past the last,
 * so an empty table has NextRow 1. Merging is compared with a slow reference on random tables and
 * with hand-written cases, and the last tests feed counts below 1 and at the 32-bit limit.
 */
#include "TestState.h"
#include "analysis/WorkTable.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <limits>
#include <random>

using namespace velk;
using velk::test::qs;
using velk::test::R;
using velk::test::setWork;
using velk::test::work;

namespace {

// Orders by the whole row, so two tables holding the same rows compare equal however their ties
// were arranged.
std::vector<R> sortedCopy(std::vector<R> rows) {
  auto key = [](const R &a) { return std::tuple(a.value, a.count, a.mark); };
  std::sort(rows.begin(), rows.end(), [&](const R &a, const R &b) { return key(a) < key(b); });
  return rows;
}

// Random rows; with ties, values come from a small set. The count carries
// the row's original position so that tie order can be checked.
std::vector<R> randomRows(std::mt19937 &rng, int n, bool ties) {
  // The upper bound n / 4 forces ties: 100 rows draw from only 26 values, 0 to 25. The floor of 1
  // keeps two possible values for small n.
  std::uniform_int_distribution<int> few(0, std::max(1, n / 4));
  std::uniform_real_distribution<float> many(0.f, 1000.f);
  std::vector<R> rows;
  for (int i = 0; i < n; ++i) {
    const float v = ties ? static_cast<float>(few(rng)) : many(rng);
    rows.push_back({v, i + 1, (i % 3 == 0) ? QStringLiteral("o") : QStringLiteral("x")});
  }
  return rows;
}

// The sizes 15, 16 and 17 lie on both sides of the fifteen-row limit that the next test depends
// on.
TEST(SortWork, SortsEverySizeWithoutLosingRows) {
  std::mt19937 rng(20261212);
  for (int n : {1, 2, 3, 15, 16, 17, 31, 100, 1000, 10000}) {
    for (bool ties : {false, true}) {
      for (int dist : {1, 2}) {
        auto s = test::makeDefaultState();
        // Must cover the largest n; the default of 999, which the SplitCounts tests rely on, would
        // be too small for 1000 and 10000 rows.
        s->DataSize = 10000;
        s->DistKind = static_cast<std::int16_t>(dist);
        const auto rows = randomRows(rng, n, ties);
        setWork(*s, rows);
        SORT_WORK(*s, *s, n);
        const auto out = work(*s);
        ASSERT_EQ(out.size(), rows.size());
        // Only the order of the values is checked here; how ties are arranged is left open for
        // these sizes.
        for (size_t i = 1; i < out.size(); ++i) {
          if (dist == 1) {
            ASSERT_LE(out[i - 1].value, out[i].value) << "n=" << n << " i=" << i;
          } else {
            ASSERT_GE(out[i - 1].value, out[i].value) << "n=" << n << " i=" << i;
          }
        }
        // Neighbours in order are not enough, since a sort that overwrote one row with a copy of
        // another would still pass. The counts are unique within a table, so a lost or doubled row
        // shows up here.
        EXPECT_EQ(sortedCopy(out), sortedCopy(rows)) << "n=" << n;
      }
    }
  }
}

TEST(SortWork, FifteenRowsOrFewerKeepTiesInOrderAndReverseThemForMinima) {
  std::mt19937 rng(7);
  for (int n : {2, 5, 15}) {
    for (int dist : {1, 2}) {
      auto s = test::makeDefaultState();
      s->DistKind = static_cast<std::int16_t>(dist);
      const auto rows = randomRows(rng, n, true);
      setWork(*s, rows);
      SORT_WORK(*s, *s, n);
      auto expected = rows;
      // For minima the whole stable result is reversed, ties included: values 5, 3, 5 with counts
      // 1, 2, 3 become 3(2), 5(1), 5(3) and then 5(3), 5(1), 3(2).
      std::stable_sort(expected.begin(), expected.end(),
                       [](const R &a, const R &b) { return a.value < b.value; });
      if (dist == 2) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(work(*s), expected) << "n=" << n << " dist=" << dist;
    }
  }
}

TEST(SortWork, NoRowOrOneRowChangesNothingButRowZero) {
  auto s = test::makeDefaultState();
  setWork(*s, {{7, 3, QStringLiteral("o")}, {1, 1, QStringLiteral("x")}});
  s->WorkMark[0] = QStringLiteral("scratch");
  // The two rows are out of order on purpose: the row count passed in, not NextRow, limits the
  // sort, so neither 0 nor 1 may exchange them.
  SORT_WORK(*s, *s, 0);
  EXPECT_EQ(work(*s), (std::vector<R>{{7, 3, QStringLiteral("o")}, {1, 1, QStringLiteral("x")}}));
  SORT_WORK(*s, *s, 1);
  EXPECT_EQ(work(*s), (std::vector<R>{{7, 3, QStringLiteral("o")}, {1, 1, QStringLiteral("x")}}));
  // Sorting uses row 0 as working space, so even a single row leaves its mark there and nothing
  // may be kept in that row across a sort.
  EXPECT_EQ(s->WorkMark[0], QStringLiteral("o"));
}

TEST(CountWork, CountsItemsFailuresAndExpandedRows) {
  auto s = test::makeDefaultState();
  setWork(*s, {{1, 2, QStringLiteral("x")},
               {2, 5, QStringLiteral("o")},
               {3, 3, QStringLiteral("A")},
               {4, 4, QStringLiteral("o(A)")}});
  // Total 2 + 5 + 3 + 4 = 14. Failures are the marks without "o", 2 + 3 = 5. Splitting gives each
  // failure its own row but keeps a censored row whole, hence 5 + 2 = 7 expanded rows.
  const WorkCounts n = COUNT_WORK(*s, *s);
  EXPECT_EQ(n.TotalCount, 14);
  EXPECT_EQ(n.FailCount, 5);
  EXPECT_EQ(n.ExpandedRows, 7);
}

TEST(CountWork, CensoringIsACaseSensitiveSubstring) {
  auto s = test::makeDefaultState();
  EXPECT_TRUE(isCensoredMark(QStringLiteral("xo"), QStringLiteral("o")));
  EXPECT_FALSE(isCensoredMark(QStringLiteral("xo"), QStringLiteral("O")));
  // "o(A)" contains the censoring mark but is not equal to it, so it is censored without being
  // plain; merging places the two kinds differently.
  EXPECT_FALSE(isPlainCensoredMark(QStringLiteral("o(A)"), QStringLiteral("o")));
  EXPECT_TRUE(isPlainCensoredMark(QStringLiteral("o"), QStringLiteral("o")));
}

// The merge written the slow way, step by step as the procedure reads:
// rows move up one place per merge and every scan starts afresh.
void referenceMerge(SharedState &s) {
  if (s.NextRow == 1) return;
  int i = 1;
  do {
    int j = i + 1;
    // Rows must already be sorted by value, because the scan stops at the first different value. A
    // different mark is only stepped over, so x, o, x at one value still joins both x rows.
    while (!(j > s.NextRow - 1 || s.WorkValue[j] != s.WorkValue[i])) {
      if (s.WorkMark[j] != s.WorkMark[i]) {
        ++j;
        continue;
      }
      s.WorkCount[i] += s.WorkCount[j];
      for (int r = j; r < s.NextRow - 1; ++r) {
        s.WorkValue[r] = s.WorkValue[r + 1];
        s.WorkCount[r] = s.WorkCount[r + 1];
        s.WorkMark[r] = s.WorkMark[r + 1];
      }
      // j stays where it is, because the row after the removed one has just moved into its place
      // and must be examined too.
      --s.NextRow;
    }
    ++i;
  } while (i < s.NextRow);

  auto plain = [&](int k) { return s.WorkMark[k] == s.CensorMark; };
  auto failure = [&](int k) { return !s.WorkMark[k].contains(s.CensorMark); };
  auto exchange = [&](int a, int b) {
    std::swap(s.WorkCount[a], s.WorkCount[b]);
    std::swap(s.WorkMark[a], s.WorkMark[b]);
  };
  // i advances by row, not by group, so the tail of a group is ordered again from each later row.
  for (i = 1; i <= s.NextRow - 2; ++i) {
    int e = i;
    while (e + 1 <= s.NextRow - 1 && s.WorkValue[e + 1] == s.WorkValue[i]) ++e;
    // st to e is the stretch not yet settled. Plain censored rows are exchanged to its end for
    // DistKind 1 and to its start otherwise, and the stretch shrinks by one each time.
    int st = i;
    bool next = true;
    while (st != e) {
      int k = st;
      while (k <= e && !plain(k)) ++k;
      if (k > e) {
        next = false;
        break;
      }
      if (s.DistKind == 1) {
        exchange(k, e);
        --e;
      } else {
        exchange(k, st);
        ++st;
      }
    }
    // Still true only when the stretch shrank to a single row, which leaves nothing to order;
    // false means the plain rows ran out first.
    if (next) continue;
    // Failures now go before the other censored rows for TieMethod 1 and after them otherwise.
    // With DistKind 1 and TieMethod 2, o, x, o(A) first becomes o(A), x, o, and x is then already
    // last in the remaining stretch.
    while (st != e) {
      int k = st;
      while (k <= e && !failure(k)) ++k;
      if (k > e) break;
      if (s.TieMethod == 1) {
        exchange(k, st);
        ++st;
      } else {
        exchange(k, e);
        --e;
      }
    }
  }
}

TEST(MergeSame, MatchesTheStepByStepProcedureOnRandomTables) {
  const QString marks[] = {QStringLiteral("x"), QStringLiteral("A"),    QStringLiteral("B"),
                           QStringLiteral("o"), QStringLiteral("o(A)"), QStringLiteral("o(B)"),
                           QStringLiteral("xo")};
  // One pair of states per setting, refilled for every table: rows beyond
  // a table's NextRow take no part.
  struct Pair {
    std::unique_ptr<SharedState> fast = test::makeDefaultState();
    std::unique_ptr<SharedState> slow = test::makeDefaultState();
  };
  std::array<Pair, 4> pairs;
  for (int k = 0; k < 4; ++k) {
    for (SharedState *s :
         {pairs[static_cast<size_t>(k)].fast.get(), pairs[static_cast<size_t>(k)].slow.get()}) {
      // k = 0 to 3 gives the DistKind and TieMethod pairs (1,1), (1,2), (2,1) and (2,2).
      s->DistKind = static_cast<std::int16_t>(1 + k / 2);
      s->TieMethod = static_cast<std::int16_t>(1 + k % 2);
    }
  }
  std::mt19937 rng(42);
  for (int trial = 0; trial < 4000; ++trial) {
    // Up to 24 rows share at most four values and seven marks, so equal rows and mixed groups come
    // up often.
    const int n = 1 + static_cast<int>(rng() % 24);
    const int distinct = 1 + static_cast<int>(rng() % 4);
    std::vector<R> rows;
    for (int i = 0; i < n; ++i) {
      rows.push_back({static_cast<float>(rng() % distinct), 1 + static_cast<int>(rng() % 3),
                      marks[rng() % std::size(marks)]});
    }
    // Merging expects rows in order of value. The order this leaves among ties does not matter, as
    // both states receive the same rows.
    std::sort(rows.begin(), rows.end(), [](const R &a, const R &b) { return a.value < b.value; });
    for (Pair &p : pairs) {
      setWork(*p.fast, rows);
      setWork(*p.slow, rows);
      MERGE_SAME(*p.fast, *p.fast);
      referenceMerge(*p.slow);
      ASSERT_EQ(work(*p.fast), work(*p.slow))
          << "trial " << trial << " dist " << p.fast->DistKind << " tie " << p.fast->TieMethod;
    }
  }
}

TEST(MergeSame, MergesEqualRowsAndOrdersEachGroup) {
  auto s = test::makeDefaultState();
  setWork(*s, {{5, 2, QStringLiteral("x")}, {5, 1, QStringLiteral("o")}, {5, 3, QStringLiteral("x")}});
  MERGE_SAME(*s, *s);
  EXPECT_EQ(work(*s), (std::vector<R>{{5, 5, QStringLiteral("x")}, {5, 1, QStringLiteral("o")}}));
  EXPECT_EQ(s->NextRow, 3);

  struct Case {
    int dist, tie;
    std::vector<const char *> in, out;
  };
  // Value and count are the same throughout and the marks within a case differ, so nothing merges
  // and only the order inside the group is tested.
  const Case cases[] = {
      {1, 1, {"x", "o(A)", "o"}, {"x", "o(A)", "o"}}, {1, 2, {"x", "o(A)", "o"}, {"o(A)", "x", "o"}},
      {1, 1, {"o", "o(A)", "x"}, {"x", "o(A)", "o"}}, {1, 2, {"o", "x", "o(A)"}, {"o(A)", "x", "o"}},
      {2, 1, {"x", "o(A)", "o"}, {"o", "x", "o(A)"}}, {2, 2, {"x", "o(A)", "o"}, {"o", "o(A)", "x"}},
  };
  for (const Case &c : cases) {
    auto t = test::makeDefaultState();
    t->DistKind = static_cast<std::int16_t>(c.dist);
    t->TieMethod = static_cast<std::int16_t>(c.tie);
    std::vector<R> in;
    for (const char *m : c.in) in.push_back({5, 1, QString::fromLatin1(m)});
    setWork(*t, in);
    MERGE_SAME(*t, *t);
    std::vector<R> out;
    for (const char *m : c.out) out.push_back({5, 1, QString::fromLatin1(m)});
    EXPECT_EQ(work(*t), out) << "dist " << c.dist << " tie " << c.tie;
  }
}

TEST(MergeSame, NeverLooksPastTheLastRow) {
  auto s = test::makeDefaultState();
  setWork(*s, {{0, 1, QStringLiteral("x")}});
  // Fills the rows past the end with copies of row 1; a scan running beyond NextRow - 1 would add
  // them and raise the count above 1.
  for (int r = 2; r <= s->DataSize; ++r) {
    s->WorkValue[r] = 0;
    s->WorkCount[r] = 1;
    s->WorkMark[r] = QStringLiteral("x");
  }
  MERGE_SAME(*s, *s);
  EXPECT_EQ(s->NextRow, 2);
  EXPECT_EQ(s->WorkCount[1], 1);
}

TEST(SplitCounts, SplitsFailureRowsAndKeepsCensoredRowsWhole) {
  auto s = test::makeDefaultState();
  setWork(*s, {{3, 2, QStringLiteral("x")}, {4, 5, QStringLiteral("o")}, {6, 1, QStringLiteral("x")}});
  EXPECT_EQ(SPLIT_COUNTS(*s, *s), SplitResult::Split);
  EXPECT_EQ(work(*s), (std::vector<R>{{3, 1, QStringLiteral("x")},
                                      {3, 1, QStringLiteral("x")},
                                      {4, 5, QStringLiteral("o")},
                                      {6, 1, QStringLiteral("x")}}));
  // The censored row still has a count of 5, but only failure rows with more than one item call
  // for a split.
  EXPECT_EQ(SPLIT_COUNTS(*s, *s), SplitResult::NothingToSplit);
}

TEST(SplitCounts, RefusesToGrowBeyondTheDataSize) {
  auto s = test::makeDefaultState();
  // 998 single rows and one of count 2: one row more than the 999 allowed.
  std::vector<R> rows;
  for (int i = 0; i < 998; ++i) rows.push_back({static_cast<float>(i), 1, QStringLiteral("x")});
  rows.push_back({5000, 2, QStringLiteral("x")});
  setWork(*s, rows);
  ASSERT_EQ(COUNT_WORK(*s, *s).ExpandedRows, s->DataSize + 1);
  EXPECT_EQ(SPLIT_COUNTS(*s, *s), SplitResult::BeyondDataSize);
  // A refused split leaves the table exactly as it was, not partly expanded.
  EXPECT_EQ(work(*s), rows);
}

// Counts below 1 stand for no items: they are never added, a failure row of
// no items disappears on splitting, and nothing outside rows 1..DataSize is
// read or written, whatever the counts say.
TEST(CountsBelowOne, StandForNoItemsAndStayInsideTheTable) {
  auto s = test::makeDefaultState();
  // Marks placed just outside rows 1..DataSize, on both sides, reveal a stray write when they are
  // compared after the split.
  s->WorkMark[0] = QStringLiteral("guard0");
  s->WorkMark[s->DataSize + 1] = QStringLiteral("guardEnd");
  setWork(*s, {{1, -5, QStringLiteral("x")},
               {2, 0, QStringLiteral("x")},
               {3, 3, QStringLiteral("x")},
               {4, 0, QStringLiteral("o")}});
  const WorkCounts n = COUNT_WORK(*s, *s);
  EXPECT_EQ(n.TotalCount, 3);
  EXPECT_EQ(n.FailCount, 3);
  // Three rows for the failures of count 3 plus one for the censored row, which keeps its place
  // even with a count of 0.
  EXPECT_EQ(n.ExpandedRows, 4);
  SPLIT_COUNTS(*s, *s);
  EXPECT_EQ(work(*s), (std::vector<R>{{3, 1, QStringLiteral("x")},
                                      {3, 1, QStringLiteral("x")},
                                      {3, 1, QStringLiteral("x")},
                                      {4, 0, QStringLiteral("o")}}));
  EXPECT_EQ(s->WorkMark[0], QStringLiteral("guard0"));
  EXPECT_EQ(s->WorkMark[s->DataSize + 1], QStringLiteral("guardEnd"));

  // Merging adds no items from a row of none.
  setWork(*s, {{7, -2, QStringLiteral("x")}, {7, 3, QStringLiteral("x")}});
  // The negative count is taken as 0, so the merged row holds 3 items and not 1.
  MERGE_SAME(*s, *s);
  EXPECT_EQ(work(*s), (std::vector<R>{{7, 3, QStringLiteral("x")}}));

  // A NextRow beyond the table is held to DataSize.
  s->NextRow = kMaxRows + 50;
  COUNT_WORK(*s, *s);
  MERGE_SAME(*s, *s);
  SORT_WORK(*s, *s, kMaxRows + 50);
  SPLIT_COUNTS(*s, *s);
  // DataSize + 1 is the NextRow of a full table. Merging may shorten it, so only the upper limit
  // is checked.
  EXPECT_LE(s->NextRow, s->DataSize + 1);
}

TEST(CountsBeyondTheRange, AreHeldAtTheLargestCountInsteadOfWrapping) {
  auto s = test::makeDefaultState();
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  setWork(*s, {{7, big, QStringLiteral("x")}, {7, big, QStringLiteral("x")}, {8, big, QStringLiteral("o")}});
  // Two of these counts added in 32 bits would wrap to -2, so the total, the expanded rows and the
  // merged count below must each stop at the maximum.
  const WorkCounts n = COUNT_WORK(*s, *s);
  EXPECT_EQ(n.TotalCount, big);
  EXPECT_EQ(n.ExpandedRows, big);
  MERGE_SAME(*s, *s);
  EXPECT_EQ(s->WorkCount[1], big);
  EXPECT_EQ(s->NextRow, 3);
}

}  // namespace
