// The catalogue check: what lupdate leaves in a catalogue when the sources
// have texts it does not translate, or no longer have texts it does, and the
// mistakes a translation can make.

#include "Catalogue.h"

#include <gtest/gtest.h>

using namespace velk;

namespace {

// A catalogue with one context holding the given messages.
QByteArray catalogue(const QString &messages) {
  // The messages are joined by concatenation rather than arg(), so a %1 inside them reaches the
  // catalogue untouched. They are raw XML, and a malformed piece makes the whole document
  // unreadable, which the last case below relies on.
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                         "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"ja\">\n"
                         "<context>\n    <name>velk::SettingsScreen</name>\n") +
          messages + QStringLiteral("</context>\n</TS>\n"))
      .toUtf8();
}

// Builds one message element. The texts go in as XML without escaping, so callers write &amp; for
// an ampersand. A non-empty extra must bring its own indentation and line break.
QString message(const QString &source, const QString &translation, const QString &extra = {}) {
  // The three-argument arg() replaces in a single pass. Chained calls would search the inserted
  // texts too, and a source such as 水準%1 would then lose its own placeholder to the next argument.
  return QStringLiteral("    <message>\n        <source>%1</source>\n%3        %2\n    </message>\n")
      .arg(source, translation, extra);
}

// One row of the table: the messages to check and the start of the single problem expected from
// them.
struct Case {
  const char *what;
  QString messages;
  QString problem;  // empty: the catalogue is complete
};

TEST(Catalogue, EveryUnfinishedOrWrongTranslationIsNamed) {
  // A finished message without faults. Cases that put it beside a faulty one also show that the
  // good message is not reported.
  const QString done =
      message(QStringLiteral("悲観法"), QStringLiteral("<translation>Pessimistic</translation>"));
  // Each failing case must break exactly one rule, because the loop demands one problem. "Level"
  // for 水準%1, for instance, drops the placeholder but has no ampersand and no Japanese.
  const Case cases[] = {
      {"complete", done, {}},
      {"a new text lupdate added",
       done + message(QStringLiteral("楽観法"),
                      QStringLiteral("<translation type=\"unfinished\"></translation>")),
       QStringLiteral("not translated")},
      {"an unfinished guess lupdate carried over",
       message(QStringLiteral("楽観法"),
               QStringLiteral("<translation type=\"unfinished\">Pessimistic</translation>")),
       QStringLiteral("not translated")},
      {"an empty translation",
       message(QStringLiteral("楽観法"), QStringLiteral("<translation></translation>")),
       QStringLiteral("not translated")},
      {"no translation element", message(QStringLiteral("楽観法"), QString()),
       QStringLiteral("not translated")},
      {"a text the sources no longer have",
       done +
           message(QStringLiteral("旧"), QStringLiteral("<translation type=\"vanished\">Old</translation>")),
       QStringLiteral("no longer in the sources")},
      {"an obsolete text",
       done +
           message(QStringLiteral("旧"), QStringLiteral("<translation type=\"obsolete\">Old</translation>")),
       QStringLiteral("no longer in the sources")},
      {"a placeholder dropped",
       message(QStringLiteral("水準%1"), QStringLiteral("<translation>Level</translation>")),
       QStringLiteral("placeholders differ")},
      {"a placeholder renumbered",
       message(QStringLiteral("水準%1の%2"), QStringLiteral("<translation>%2 of level %3</translation>")),
       QStringLiteral("placeholders differ")},
      {"placeholders in another order are fine",
       message(QStringLiteral("水準%1の%2"), QStringLiteral("<translation>%2 of level %1</translation>")),
       {}},
      {"a mnemonic lost",
       message(QStringLiteral("ファイル(&amp;F)"), QStringLiteral("<translation>File</translation>")),
       QStringLiteral("keyboard mnemonics differ")},
      {"a mnemonic added",
       message(QStringLiteral("保存"), QStringLiteral("<translation>&amp;Save</translation>")),
       QStringLiteral("keyboard mnemonics differ")},
      {"an escaped ampersand is no mnemonic",
       message(QStringLiteral("保存"), QStringLiteral("<translation>Save &amp;&amp; close</translation>")),
       {}},
      {"Japanese left in the English",
       message(QStringLiteral("最大値分布"), QStringLiteral("<translation>Maximum 分布</translation>")),
       QStringLiteral("Japanese left")},
      {"full-width Latin left in the English",
       message(QStringLiteral("Ｘ軸"), QStringLiteral("<translation>Ｘ axis</translation>")),
       QStringLiteral("Japanese left")},
      {"Japanese kept where the source says so",
       message(
           QStringLiteral("日本語"), QStringLiteral("<translation>日本語</translation>"),
           QStringLiteral("        <extracomment>Japanese kept: a language's own name.</extracomment>\n")),
       {}},
      {"not a catalogue", QStringLiteral("<message><source>"), QStringLiteral("not a readable catalogue")},
  };
  // The cases are independent, and c.what in each failure message tells which row went wrong.
  for (const Case &c : cases) {
    const std::vector<CatalogueProblem> problems = catalogueProblems(catalogue(c.messages));
    if (c.problem.isEmpty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": "
                                    << (problems.empty() ? "" : problems[0].problem.toStdString());
      continue;
    }
    // An ASSERT, since the lines below read problems[0]. A wrong count ends the test here, so
    // later cases do not run.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    // Only the beginning is compared, because several problems append the translation or the
    // parser's error text.
    EXPECT_TRUE(problems[0].problem.startsWith(c.problem))
        << c.what << ": " << problems[0].problem.toStdString();
    // An unreadable catalogue is reported as a whole, with empty context and source, so only the
    // other problems must say where they belong.
    if (!c.problem.startsWith(QStringLiteral("not a readable"))) {
      EXPECT_EQ(problems[0].context, QStringLiteral("velk::SettingsScreen")) << c.what;
      EXPECT_FALSE(problems[0].source.isEmpty()) << c.what;
    }
  }
}

// The document is well formed here and has a context, but no message. Without this rule a
// catalogue that lost all its texts would pass as complete.
TEST(Catalogue, AnEmptyCatalogueIsNotComplete) {
  EXPECT_FALSE(catalogueProblems(catalogue(QString())).empty());
}

}  // namespace
