// The settings table: every coded setting declared once, and what is made
// from it (defaults, preferences, words) agreeing with it.

#include "TestState.h"
#include "core/Defaults.h"
#include "core/SettingTable.h"
#include "core/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

TEST(SettingTable, EverySettingIsWellFormed) {
  int index = 0;
  for (const SettingSpec &spec : settingTable()) {
    const std::string key = spec.key;
    EXPECT_EQ(static_cast<int>(spec.id), index++) << key;
    EXPECT_EQ(&setting(spec.id), &spec) << key;
    EXPECT_TRUE(spec.valid(spec.defaultCode)) << key;
    for (const SettingChoice &c : spec.choices) {
      EXPECT_TRUE(spec.valid(c.code)) << key << " " << c.word;
      EXPECT_EQ(spec.codeOfWord(QString::fromLatin1(c.word)), c.code) << key;
      EXPECT_EQ(spec.wordOf(c.code), QLatin1String(c.word)) << key;
    }
    if (spec.option) {
      EXPECT_TRUE(spec.help) << key;
    }
  }
  // The codes the files have always held.
  EXPECT_EQ(setting(SettingId::BoundsPercent).wordList(), QStringLiteral("80|90|95|99"));
  EXPECT_EQ(setting(SettingId::DataFormat).wordList(), QStringLiteral("1..4"));
  EXPECT_EQ(setting(SettingId::BLifePercent).wordList(), QStringLiteral("1..50"));
  EXPECT_FALSE(setting(SettingId::BoundsPercent).valid(85));
  EXPECT_TRUE(setting(SettingId::BLifePercent).valid(37));
  EXPECT_EQ(setting(SettingId::BoundsPercent).codeOfWord(u" 95.0 "), 95);
  EXPECT_FALSE(setting(SettingId::FitMethod).codeOfWord(u"2"));
}

TEST(SettingTable, DefaultsAndPreferencesComeFromTheTable) {
  auto s = makeSharedState();
  INIT_SETTINGS(*s, SettingsStore(test::missingStorePath()));
  for (const SettingSpec &spec : settingTable()) {
    if (spec.id == SettingId::DataSize) continue;  // from the stored Dsize
    EXPECT_EQ((*s).*(spec.field), spec.defaultCode) << spec.key;
  }

  // Every choice kept in the preferences reads back; a word no choice has
  // keeps the default.
  QTemporaryDir dir;
  SettingsStore store(dir.filePath(QStringLiteral("VELK0000.ini")));
  for (const SettingSpec &spec : settingTable()) {
    if (!spec.preference) continue;
    for (const SettingChoice &c : spec.choices) {
      auto written = makeSharedState();
      readAnalysisChoices(*written, store);
      (*written).*(spec.field) = c.code;
      ASSERT_TRUE(writeAnalysisChoices(*written, store));
      auto read = makeSharedState();
      readAnalysisChoices(*read, store);
      EXPECT_EQ((*read).*(spec.field), c.code) << spec.key << " " << c.word;
    }
    ASSERT_TRUE(store.write(analysisSection(), QLatin1String(spec.preference), QStringLiteral("85.5x")));
    auto read = makeSharedState();
    readAnalysisChoices(*read, store);
    EXPECT_EQ((*read).*(spec.field), spec.defaultCode) << spec.key;
  }
}

}  // namespace
