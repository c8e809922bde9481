/*
 * Checks that a settings store gives back text unchanged and falls back to the caller's default
 * when it has nothing to read. The tests work on paths inside a temporary directory, except the
 * last, which looks only at the file name of the default store.
 */
#include "core/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

TEST(SettingsStore, ValuesReadBackExactlyAsWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("velk.ini"));
  // Texts that an INI file could mistake for its own syntax: separators, quotes, comment signs,
  // line breaks, outer blanks. The last is empty and must come back empty, not as the default.
  const QString values[] = {
      QStringLiteral("C:"),
      QStringLiteral("D:\\データ\\試験 1"),
      QStringLiteral("a,b;c=d"),
      QStringLiteral("  spaces  "),
      QStringLiteral("\"quoted\""),
      QStringLiteral("@Variant(x)"),
      QStringLiteral("#not a comment"),
      QStringLiteral("line\nbreak"),
      QStringLiteral("true"),
      QStringLiteral("5000"),
      QString(),
  };
  {
    SettingsStore store(path);
    int k = 0;
    for (const QString &v : values)
      ASSERT_TRUE(store.write(QStringLiteral("Settings"), QStringLiteral("K%1").arg(k++), v));
  }
  // Opened after the first store is destroyed, and numbered from K0 again so each key meets its
  // value.
  const SettingsStore store(path);
  int k = 0;
  for (const QString &v : values) {
    EXPECT_EQ(
        store.read(QStringLiteral("Settings"), QStringLiteral("K%1").arg(k++), QStringLiteral("default")), v)
        << v.toStdString();
  }
}

TEST(SettingsStore, AbsentKeysAndUnreadableStoresGiveTheDefault) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const SettingsStore absent(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(absent.read(QStringLiteral("Settings"), QStringLiteral("Dsize"), QStringLiteral("999")),
            QStringLiteral("999"));
  // Reading must not create the file.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.ini"))));

  // A store that is a folder, not a file.
  const SettingsStore folder(dir.path());
  EXPECT_EQ(folder.read(QStringLiteral("Settings"), QStringLiteral("Path"), QStringLiteral("dflt")),
            QStringLiteral("dflt"));
}

TEST(SettingsStore, TheUserStoreIsNamedAfterTheApplication) {
  // Only the name is looked at; nothing is written to the real store.
  const SettingsStore store;
  EXPECT_TRUE(store.fileName().contains(QStringLiteral("VELK0000"))) << store.fileName().toStdString();
}

}  // namespace
