/*
 * Pins the values a session starts with and how a stored data size is accepted or replaced. One
 * test reads a ready default state, the next writes a size to a store on disk and has
 * INIT_SETTINGS fill a new state from it. The last holds the width of the copied counts, partly at
 * compile time.
 */
#include "TestState.h"
#include "core/Defaults.h"
#include "core/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <type_traits>

using namespace velk;
using velk::test::qs;

namespace {

TEST(Defaults, InitSettingsGivesTheStartUpValues) {
  const auto s = test::makeDefaultState();
  EXPECT_EQ(s->DataSize, 999);
  EXPECT_EQ(s->ProgramBanner, qs(u"◇◇◇ 極値確率プロット ◇◇◇"));
  EXPECT_EQ(s->ChartHeading, qs(u"[  極値確率プロット  ]"));
  EXPECT_EQ(s->TitleText, qs(u"ＶＥＬＫ．０８０９"));
  EXPECT_EQ(s->XMin, 0.f);
  EXPECT_EQ(s->XMax, 100.f);
  EXPECT_EQ(s->XUnit, qs(u"hr"));
  EXPECT_EQ(s->YRange, 4);
  EXPECT_EQ(s->DistKind, 1);
  EXPECT_EQ(s->TieMethod, 1);
  EXPECT_EQ(s->Weighting, 2);
  EXPECT_EQ(s->RankApproxLimit, 100);
  EXPECT_EQ(s->CensorMark, qs(u"o"));
  EXPECT_EQ(s->FailureMark, qs(u"x"));
  EXPECT_EQ(s->BackMode, 0);
  EXPECT_EQ(s->CurLevel, 1);
  EXPECT_EQ(s->LevelCount, 3);
  EXPECT_EQ(s->DataFormat, 2);
  EXPECT_EQ(s->ConvertCheck, 1);
  EXPECT_EQ(s->ColHeadValue, qs(u"t(i) "));
  EXPECT_EQ(s->ColHeadCount, qs(u"件数"));
  EXPECT_EQ(s->ColHeadMode, qs(u"故障モード"));
  EXPECT_EQ(s->AppTitle, qs(u"VELK0809"));
  EXPECT_EQ(s->NextRow, 1);
  EXPECT_FALSE(s->TempSaved);
  EXPECT_FALSE(s->QuitRequested);

  // Levels 4 and 5 carry circles in purple and brown although only three
  // levels are in use, and every level starts empty.
  const std::pair<int, Colour> styles[] = {
      {1, 0x000000FF}, {2, 0x00FF0000}, {3, 0x00008000}, {1, 0x00800080}, {1, 0x00004080}};
  // Levels count from 1 and the table from 0, hence level - 1. A next row of 1 is how an empty
  // level looks.
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(s->LevelStyle[level].Mark, static_cast<PointMark>(styles[level - 1].first)) << level;
    EXPECT_EQ(s->LevelStyle[level].Color, styles[level - 1].second) << level;
    EXPECT_EQ(s->LevelNextRow[level], 1) << level;
  }

  const float bounds[] = {0.01f, 0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f, 0.99f};
  const float weights[] = {0.01f, 0.1f, 1.f, 2.6f, 3.1f, 3.6f, 3.7f, 3.6f, 2.2f, 0.38f};
  // Nine bounds go with ten weights, both kept from index 1, so the two loops end at different
  // counts.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(s->WeightBinF[k], bounds[k - 1]) << k;
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s->WeightBinW[k], weights[k - 1]) << k;
}

TEST(Defaults, DataSizeComesFromTheStoredDsize) {
  // Sizes from 999 to 10000 are taken; a number outside them, or text that is not wholly a number,
  // gives 999. A half goes to the even neighbour: 5000.5 gives 5000, 999.5 gives 1000.
  const std::pair<const char16_t *, int> cases[] = {
      {u"10000", 10000}, {u"10001", 999}, {u"998", 999},     {u"5000", 5000},  {u"999", 999},
      {u" 5000 ", 5000}, {u"1e4", 10000}, {u"5000.5", 5000}, {u"999.5", 1000}, {u"abc", 999},
      {u"5000abc", 999}, {u"", 999},      {u"-5000", 999},   {u"99999", 999},  {u"1e999", 999},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto &[text, expected] : cases) {
    const QString path = dir.filePath(QStringLiteral("store.ini"));
    {
      // This store is destroyed before another opens the same path, so the value has to come back
      // through the file.
      SettingsStore store(path);
      ASSERT_TRUE(store.write(settingsSection(), dataSizeKey(), QString::fromUtf16(text)));
    }
    auto s = makeSharedState();
    const SettingsStore store(path);
    INIT_SETTINGS(*s, store);
    EXPECT_EQ(s->DataSize, expected) << QString::fromUtf16(text).toStdString();
  }
}

TEST(SharedState, CopyOfCountsHoldsMoreThan16Bits) {
  static_assert(std::is_same_v<decltype(SharedState::TempCount)::value_type, std::int32_t>);
  auto s = makeSharedState();
  // 40000 is above 32767, the largest signed 16-bit number.
  s->WorkCount[1] = 40000;
  s->TempCount[1] = s->WorkCount[1];
  EXPECT_EQ(s->TempCount[1], 40000);
}

}  // namespace
