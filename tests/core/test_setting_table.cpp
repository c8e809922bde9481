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
  for (const SettingEntry &entry : settingTable()) {
    const std::string key = entry.key;
    // Ids must equal positions in the table, counted from 0: the third entry has to carry id 2. An
    // entry added out of step with its id fails here and at each entry after it that is shifted.
    EXPECT_EQ(static_cast<int>(entry.id), index++) << key;
    // The lookup must hand back the table's own entry; the addresses are compared, so an equal
    // copy would fail.
    EXPECT_EQ(&setting(entry.id), &entry) << key;
    EXPECT_TRUE(entry.valid(entry.defaultCode)) << key;
    for (const SettingChoice &c : entry.choices) {
      EXPECT_TRUE(entry.valid(c.code)) << key << " " << c.word;
      // Word to code and code to word must undo each other, so two choices of one setting can't
      // share a word while holding different codes.
      EXPECT_EQ(entry.codeOfWord(QString::fromLatin1(c.word)), c.code) << key;
      EXPECT_EQ(entry.wordOf(c.code), QLatin1String(c.word)) << key;
    }
    if (entry.option) {
      EXPECT_TRUE(entry.help) << key;
    }
  }
  // The codes the files have always held.
  EXPECT_EQ(setting(SettingId::BoundsPercent).wordList(), QStringLiteral("80|90|95|99"));
  EXPECT_EQ(setting(SettingId::DataFormat).wordList(), QStringLiteral("1..4"));
  EXPECT_EQ(setting(SettingId::BLifePercent).wordList(), QStringLiteral("1..50"));
  // 85 lies between two choices, 80 and 90, and is still refused: a list of choices is not a
  // range. BLifePercent is a range, so 37 passes within 1..50.
  EXPECT_FALSE(setting(SettingId::BoundsPercent).valid(85));
  EXPECT_TRUE(setting(SettingId::BLifePercent).valid(37));
  // Blanks around a word and a decimal form of a whole number are accepted.
  EXPECT_EQ(setting(SettingId::BoundsPercent).codeOfWord(u" 95.0 "), 95);
  EXPECT_FALSE(setting(SettingId::FitMethod).codeOfWord(u"2"));
}

TEST(SettingTable, DefaultsAndPreferencesComeFromTheTable) {
  auto s = makeSharedState();
  INIT_SETTINGS(*s, SettingsStore(test::missingStorePath()));
  for (const SettingEntry &entry : settingTable()) {
    if (entry.id == SettingId::DataSize) continue;  // from the stored Dsize
    // The entry's member pointer picks the field, so a new setting is checked without a line of
    // its own.
    EXPECT_EQ((*s).*(entry.field), entry.defaultCode) << entry.key;
  }

  // Every choice kept in the preferences reads back; a word no choice has
  // keeps the default.
  QTemporaryDir dir;
  SettingsStore store(dir.filePath(QStringLiteral("VELK0000.ini")));
  for (const SettingEntry &entry : settingTable()) {
    if (!entry.preference) continue;
    for (const SettingChoice &c : entry.choices) {
      // Starting from what the store holds, the state differs from it in the one field set below.
      auto written = makeSharedState();
      readAnalysisChoices(*written, store);
      (*written).*(entry.field) = c.code;
      ASSERT_TRUE(writeAnalysisChoices(*written, store));
      // A second fresh state, so the choice can only have come through the store.
      auto read = makeSharedState();
      readAnalysisChoices(*read, store);
      EXPECT_EQ((*read).*(entry.field), c.code) << entry.key << " " << c.word;
    }
    // Written straight to the store over the last good word, since a state holds codes and could
    // not carry this text.
    ASSERT_TRUE(store.write(analysisSection(), QLatin1String(entry.preference), QStringLiteral("85.5x")));
    auto read = makeSharedState();
    readAnalysisChoices(*read, store);
    EXPECT_EQ((*read).*(entry.field), entry.defaultCode) << entry.key;
  }
}

}  // namespace
