// The language chosen on the settings screen: every open window, the
// paper in the plot window and Qt's own dialogs change at once, and back;
// the choice is kept with the preferences.

#include "RunningProgram.h"
#include "WindowInspection.h"
#include "core/JapaneseText.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"

#include <QComboBox>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

using namespace velk;

namespace {

// Everything the open windows say: their texts, and the texts drawn on the
// paper.
std::map<QString, QStringList> everythingShown(test::RunningProgram &p) {
  std::map<QString, QStringList> out;
  const std::pair<const char *, QWidget *> windows[] = {
      {"settings", p.settings()}, {"entry", p.entry()}, {"plot", p.plot()}};
  for (const auto &[name, window] : windows) {
    for (const test::ShownText &t : test::windowTexts(window)) {
      out[QString::fromLatin1(name)] << t.where + QStringLiteral(": ") + t.text;
    }
  }
  for (const QString &t : p.plot()->picture()->drawing().texts()) out[QStringLiteral("paper")] << t;
  return out;
}

// The texts that hold Japanese, where English is wanted. The language
// box's caption and the name of Japanese stay Japanese on purpose.
QStringList japaneseLeft(const std::map<QString, QStringList> &shown) {
  QStringList left;
  for (const auto &[window, texts] : shown) {
    for (const QString &t : texts) {
      if (t.endsWith(QStringLiteral(": 日本語")) || t.endsWith(QStringLiteral(": Language / 表示言語")))
        continue;
      if (hasJapanese(t)) left << window + QStringLiteral(" | ") + t;
    }
  }
  return left;
}

QString qtCancel() {
  return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST(LanguageChoice, SwitchesEveryOpenWindowAtOnceAndBack) {
  test::RunningProgram p(Language::Japanese);
  p.enterData();
  p.entry()->runKey(FunctionKey::Plot);
  ASSERT_NE(p.plot(), nullptr);
  const std::map<QString, QStringList> japanese = everythingShown(p);
  EXPECT_FALSE(japaneseLeft(japanese).isEmpty());
  EXPECT_EQ(qtCancel(), QString::fromUtf8("キャンセル"));

  // The user picks English in the box (keys, as in the box's own list).
  auto *box = p.settings()->findChild<QComboBox *>(QStringLiteral("ComboLang"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->currentText(), QString::fromUtf8("システムに合わせる"));
  QTest::keyClick(box, Qt::Key_Up);
  // Qt posts the change to every window; they show it as the event loop
  // next runs, before the user could look.
  QCoreApplication::processEvents();
  EXPECT_EQ(currentLanguage(), Language::English);
  const std::map<QString, QStringList> english = everythingShown(p);
  const QStringList left = japaneseLeft(english);
  EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
  EXPECT_EQ(english.at(QStringLiteral("paper")).size(), japanese.at(QStringLiteral("paper")).size());
  EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
  EXPECT_EQ(readLanguageChoice(*p.store), LanguageChoice::English);

  // Kept with the preferences: the next start speaks English.
  {
    const LanguageScope restore(Language::English);
    useLanguage(Language::Japanese);
    setUpApplication(*QCoreApplication::instance(), *p.store);
    EXPECT_EQ(currentLanguage(), Language::English);
  }

  // And back to Japanese: every text exactly as before.
  QTest::keyClick(box, Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->currentText(), QString::fromUtf8("日本語"));
  EXPECT_EQ(currentLanguage(), Language::Japanese);
  const std::map<QString, QStringList> again = everythingShown(p);
  for (const auto &[window, texts] : japanese) EXPECT_EQ(again.at(window), texts) << window.toStdString();
  EXPECT_EQ(qtCancel(), QString::fromUtf8("キャンセル"));
  EXPECT_EQ(readLanguageChoice(*p.store), LanguageChoice::Japanese);
}

}  // namespace
