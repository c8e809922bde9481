// Hostile input at the data-entry screen and its dialogs. "Nothing lost"
// here means: rows already entered keep their cells, no row is written
// beyond the data size, a refused number or conversion changes no cell, and
// whatever a cell ends up holding can be saved or is refused with a message
// naming its row.

#include "EntryFixture.h"
#include "core/DataFileWriter.h"
#include "document/Transfers.h"
#include "entry/ClipboardTransfer.h"
#include "entry/EditDialogs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace velk;
using velk::test::cells;
using velk::test::fill;
using Entry = velk::test::EntryScreen;

namespace {

QString lastMessage(const Entry &e) {
  return e.prompts.shown.empty() ? QString() : e.prompts.shown.back().text;
}

// The level as the save dialog would write it: refused with a message or
// encoded whole.
void expectSavableOrRefused(Entry &e, const std::string &what) {
  GRID_TO_WORK(*e.s, e.doc.levels());
  DataFileContent content{e.s->ColHeadValue, e.s->TitleText, e.s->DataFormat, {}};
  for (int i = 1; i < e.s->NextRow; ++i)
    content.rows.push_back({e.s->WorkValue[i], e.s->WorkCount[i], e.s->WorkMark[i]});
  if (const Result<QByteArray> bytes = encodeDataFile(content); !bytes) {
    EXPECT_TRUE(bytes.message().contains(QStringLiteral("行目"))) << what;
  }
}

TEST(HostileEntry, ClipboardTexts) {
  QString tenThousandAndOne;
  for (int i = 1; i <= 10001; ++i) tenThousandAndOne += QString::number(i) + QStringLiteral("\t1\tA\r\n");
  const QChar lone[] = {QChar(0xD800), QChar(u'1'), QChar(u'\t'), QChar(0xDC00)};
  struct Case {
    const char *what;
    QString text;
    int added;  // rows added onto a level of 2 rows, DataSize 999
  };
  const Case cases[] = {
      {"CR-only line ends", QStringLiteral("1\t1\tA\r2\t1\tB\r3\t1\tC\r"), 3},
      {"10,001 lines", tenThousandAndOne, 997},
      {"only TABs", QStringLiteral("\t\t\t\t\t"), 0},
      {"NUL bytes", QStringLiteral("1\u00002\t3\t\u0000\r\n"), 0},
      {"invalid UTF-16", QString(lone, 4), 0},
      {"empty", QString(), 0},
      {"LF only", QStringLiteral("1\n2\n3"), 3},
      {"LF CR", QStringLiteral("1\n\r2"), 0},
  };
  for (const Case &c : cases) {
    Entry e(3);
    fill(e, {QStringLiteral("10|1|x"), QStringLiteral("20|2|o")});
    // Every question (rows that do not fit) is answered OK.
    e.prompts.answers = {true};
    const int added = importClipboard(*e.s, *e.current(), e.prompts, c.text, false);
    EXPECT_EQ(added, c.added) << c.what;
    EXPECT_EQ(e.s->NextRow, 3 + c.added) << c.what;
    EXPECT_LE(e.s->NextRow, e.s->DataSize + 1) << c.what;
    EXPECT_EQ(cells(*e.current(), 2), QStringList({QStringLiteral("10|1|x"), QStringLiteral("20|2|o")}))
        << c.what;
    expectSavableOrRefused(e, c.what);
  }
}

// Values and counts typed at and beyond the edges of their types: stored,
// or refused with the screen's message and nothing stored.
TEST(HostileEntry, TypedEntriesAtTheEdgesOfTheirTypes) {
  struct Case {
    int col;
    const char *typed;
    const char *message;  // nullptr: stored
  };
  const Case cases[] = {
      {1, "3.4028234E+38", nullptr},
      {1, "3.41E+38", "数値が大きすぎます"},
      {1, "-3.41E+38", "数値が大きすぎます"},
      {1, "1E-46", nullptr},
      {1, "-0", nullptr},
      {2, "32767", nullptr},
      {2, "32768", "32767を越える数値は指定できません"},
      {2, "2147483648", "32767を越える数値は指定できません"},
      {2, "9.3E+18", "32767を越える数値は指定できません"},
      {2, "-2147483649", "1未満は指定できません"},
      {2, "0.5", "1未満は指定できません"},
  };
  for (const Case &c : cases) {
    Entry e(3);
    e.at(1, c.col);
    e.type(QString::fromLatin1(c.typed));
    if (c.message) {
      EXPECT_EQ(lastMessage(e), QString::fromUtf8(c.message)) << c.typed;
      EXPECT_EQ(e.cell(1, c.col), QString()) << c.typed;
    } else {
      EXPECT_TRUE(e.prompts.shown.empty()) << c.typed << ": " << lastMessage(e).toStdString();
      EXPECT_FALSE(e.cell(1, c.col).isEmpty()) << c.typed;
    }
  }
}

// Numbers typed into the dialogs at and beyond the edges of the integer
// and floating types are refused with the dialog's own message.
TEST(HostileEntry, DialogNumbersAtTheEdgesOfTheirTypes) {
  const char *numbers[] = {"32767",  "32768", "-32768", "-32769", "2147483647", "2147483648", "-2147483649",
                           "9.3e18", "1e308", "-1e308", "1e999",  "-1e999",     "4294967297"};
  for (const char *n : numbers) {
    Entry e;
    fill(e, {QStringLiteral("1|x"), QStringLiteral("2|x")});
    GoToRowDialog show(*e.s, e.prompts, e.w->grids(), e.w.get());
    show.rowBox()->setText(QString::fromLatin1(n));
    show.enterRow();
    EXPECT_EQ(lastMessage(e), QStringLiteral("1～999の値を指定してください")) << n;

    DeleteRowsDialog del(*e.s, e.prompts, e.w->grids(), e.w.get());
    del.fromBox()->setText(QString::fromLatin1(n));
    del.toBox()->setText(QStringLiteral("1"));
    EXPECT_FALSE(del.deleteRange()) << n;
    del.fromBox()->setText(QStringLiteral("1"));
    del.toBox()->setText(QString::fromLatin1(n));
    EXPECT_FALSE(del.deleteRange()) << n;
    EXPECT_EQ(lastMessage(e), QStringLiteral("指定できるのは1～2です")) << n;
    EXPECT_EQ(cells(*e.current(), 2), QStringList({QStringLiteral("1|x"), QStringLiteral("2|x")})) << n;
  }
}

// Every formula on values at the edges of the single range: converted to
// finite singles, or refused with the values as they were.
TEST(HostileEntry, ConversionsAtTheEdgesOfTheSingleRange) {
  const QString edges[] = {QStringLiteral("3.4028235E+38"), QStringLiteral("-3.4028235E+38"),
                           QStringLiteral("1.175494E-38"),  QStringLiteral("1.4E-45"),
                           QStringLiteral("-1.4E-45"),      QStringLiteral("0"),
                           QStringLiteral("88.72284"),      QStringLiteral("88.72285")};
  for (const QString &v : edges) {
    for (int formula = 1; formula <= 9; ++formula) {
      for (const char *a : {"2", "-1", "0.5", "1E+38"}) {
        Entry e;
        fill(e, {v + QStringLiteral("|x"), QStringLiteral("1|x")});
        const QStringList before = cells(*e.current(), 2);
        TransformDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
        d.chooseFormula(formula);
        d.aBox()->setText(QString::fromLatin1(a));
        d.bBox()->setText(QStringLiteral("0"));
        const std::string what = v.toStdString() + " formula " + std::to_string(formula) + " A=" + a;
        if (d.shoriNo() == 0 || !d.convert()) {
          EXPECT_EQ(cells(*e.current(), 2), before) << what;
          EXPECT_FALSE(lastMessage(e).isEmpty()) << what;
          continue;
        }
        for (int i = 1; i <= 2; ++i) {
          EXPECT_TRUE(std::isfinite(e.s->WorkValue[i])) << what;
          EXPECT_FALSE(e.cell(i, 1).isEmpty()) << what;
        }
        expectSavableOrRefused(e, what);
      }
    }
  }
}

}  // namespace
