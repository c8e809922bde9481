/*
 * Checks reading and saving data files, and the clipboard exchange, through the two file dialogs.
 * The earlier tests call read, appendRead, save and the clipboard methods directly on a dialog
 * that is not shown; the last ones press F5 or F6 on the data-entry screen and work the open
 * dialog by keyboard and mouse. Either way the effects are looked for in the shared state, the
 * current grid, the settings store and the scripted prompts, which record the messages and supply
 * answers to questions. Files are written to a temporary folder of the test's own.
 */
#include "EntryFixture.h"
#include "core/DataFile.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "entry/ClipboardTransfer.h"
#include "entry/FileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::cells;
using velk::test::fill;
using velk::test::qs;
using Entry = velk::test::EntryScreen;

namespace {

// A file of n rows written by our own writer.
QString writeFile(const QString &path, int n, std::int16_t format = 2,
                  const QString &title = QStringLiteral("T")) {
  DataFileContent c{QStringLiteral("t(i) "), title, format, {}};
  // Row i has the value i, so a cell in the grid tells which row of the file it came from. With n
  // = 0 the file has a header and no rows.
  for (int i = 1; i <= n; ++i) c.rows.push_back({static_cast<float>(i), 1, QStringLiteral("x")});
  EXPECT_TRUE(saveDataFile(path, *encodeDataFile(c)));
  return path;
}

struct Dialogs {
  QTemporaryDir dir;
  // Each instance has its own screen with state, store and prompts, so two of them share nothing,
  // not even the clipboard text.
  Entry e;
  explicit Dialogs(int format = 2) : e(format) {}
  std::unique_ptr<LoadFileDialog> reader() {
    auto d = std::make_unique<LoadFileDialog>(*e.s, e.prompts, e.w->grids(), e.store, dir.path());
    d->load();
    // Must follow load, which may switch to the folder that an earlier read left in the store.
    d->setFolder(dir.path());
    return d;
  }
  std::unique_ptr<SaveFileDialog> saver() {
    auto d = std::make_unique<SaveFileDialog>(*e.s, e.prompts, e.w->grids(), e.store, dir.path());
    d->load();
    d->setFolder(dir.path());
    return d;
  }
  QStringList texts() const { return e.prompts.texts(); }
};

// Indexed by format number, hence the empty first entry. Format 1 has a value only, format 2 value
// and mark, formats 3 and 4 value, count and mark.
const QStringList kRows[5] = {
    {},
    {QStringLiteral("10"), QStringLiteral("20.5")},
    {QStringLiteral("10|x"), QStringLiteral("20.5|o")},
    {QStringLiteral("10|2|A"), QStringLiteral("20.5|1|o")},
    {QStringLiteral("10|2|x"), QStringLiteral("20.5|1|x")},
};

TEST(FileDialogs, SaveAndReadBackAcrossFormats) {
  for (int from = 1; from <= 4; ++from) {
    Dialogs save(from);
    fill(save.e, kRows[from]);
    save.e.s->TitleText = QStringLiteral("試験") + QString::number(from);
    auto s = save.saver();
    s->fileName()->setText(QStringLiteral("run"));
    ASSERT_TRUE(s->save()) << from << save.texts().join(u'\n').toStdString();
    EXPECT_EQ(s->result(), QDialog::Accepted);
    const QString file = save.dir.filePath(QStringLiteral("run.DAT"));
    ASSERT_TRUE(QFile::exists(file));

    for (int to = 1; to <= 4; ++to) {
      // A new screen in its own folder for every target format, so a refused read is judged on an
      // empty level; the file has to be copied over for that.
      Dialogs load(to);
      QFile::copy(file, load.dir.filePath(QStringLiteral("run.DAT")));
      auto r = load.reader();
      r->fileName()->setText(QStringLiteral("run.DAT"));
      r->read();
      // A level cannot take a file with more columns than it has itself: format 1 accepts only
      // format 1, format 2 accepts 1 and 2, formats 3 and 4 accept all four. That makes 5 refusals
      // among the 16 pairs.
      const bool refused = (to == 1 && from >= 2) || (to == 2 && from >= 3);
      const std::string what = std::to_string(from) + " -> " + std::to_string(to);
      if (refused) {
        EXPECT_EQ(load.texts(), QStringList{qs(u"入力形式が違います。")}) << what;
        // 1 is the next row of an empty level, so nothing was entered before the refusal.
        EXPECT_EQ(load.e.s->NextRow, 1) << what;
        continue;
      }
      EXPECT_EQ(load.texts(), QStringList{qs(u"読み込みます。")}) << what;
      EXPECT_EQ(load.e.s->NextRow, 3) << what;
      EXPECT_EQ(load.e.s->TitleText, QStringLiteral("試験") + QString::number(from)) << what;
      // Every file carries value, count and mark; the grid takes what its
      // layout holds (a complete-data level read as format 3 shows 1 and x).
      QStringList expected;
      for (const QString &row : kRows[from]) {
        QStringList c = row.split(u'|');
        // Columns the source format lacks are filled in with count 1 and mark "x": "10|x" from
        // format 2 is expected as "10|1|x" in format 3. Format 1 needs its own branch because the
        // last field there is the value.
        const QString value = c[0], count = from >= 3 ? c[1] : QStringLiteral("1"),
                      mark = from == 1 ? QStringLiteral("x") : c.last();
        expected << (to == 1 ? value : to == 2 ? value + u'|' + mark : value + u'|' + count + u'|' + mark);
      }
      EXPECT_EQ(cells(*load.e.current(), 2), expected) << what;
    }
  }
}

// A level holds 999 rows, so 1000 as next row means it is full. Appending 20 rows to 990 raises
// the question, as only 9 fit, while appending exactly 9 does not. When the question is asked it
// takes the place of the usual message; an empty file empties the level on read and changes
// nothing on append.
TEST(FileDialogs, TheRowQuestionOnReadAndAppend) {
  struct Case {
    bool append;
    int rowsBefore;
    int fileRows;
    std::deque<bool> answers;
    int nextRow;
    QStringList texts;
  };
  const Case cases[] = {
      {false, 0, 1200, {true}, 1000, {qs(u"余分なデータを削除して処理を続けますか？")}},
      {false, 5, 1200, {false}, 6, {qs(u"余分なデータを削除して処理を続けますか？")}},
      {true, 990, 20, {true}, 1000, {qs(u"余分なデータを削除して処理を続けますか？")}},
      {true, 990, 9, {}, 1000, {qs(u"読み込みます。")}},
      {false, 5, 0, {}, 1, {qs(u"読み込みます。")}},
      {true, 5, 0, {}, 6, {qs(u"読み込みます。")}},
  };
  for (const Case &c : cases) {
    Dialogs d(1);
    QStringList before;
    // Values from 1001 up keep the rows already there apart from those of the file, which start at
    // 1.
    for (int i = 1; i <= c.rowsBefore; ++i) before << QStringLiteral("%1").arg(1000 + i);
    fill(d.e, before);
    writeFile(d.dir.filePath(QStringLiteral("f.DAT")), c.fileRows, 1);
    auto r = d.reader();
    d.e.prompts.answers = c.answers;
    r->fileName()->setText(QStringLiteral("f.DAT"));
    test::ScriptedPrompts &p = d.e.prompts;
    // Remembered so that only what the read itself shows is compared.
    const size_t shownBefore = p.shown.size();
    c.append ? r->appendRead() : r->read();
    EXPECT_EQ(p.texts().mid(static_cast<qsizetype>(shownBefore)), c.texts) << c.fileRows;
    EXPECT_EQ(d.e.s->NextRow, c.nextRow) << c.fileRows;
    // The two information lines are filled only around the question and must be blank again
    // afterwards, whatever the answer was.
    EXPECT_EQ(r->sizeLine()->text(), QString());
    EXPECT_EQ(r->capacityLine()->text(), QString());
    // True for the first case alone, the read of 1200 rows into an empty level: row 999 is the
    // last that fits and holds the file's value 999.
    if (c.nextRow > c.rowsBefore + 1 && !c.append) {
      EXPECT_EQ(d.e.current()->model().cell(999, 1), QStringLiteral("999"));
    }
    if (c.append && c.nextRow == 1000) {
      // Row 990 is the last old one, 1000 + 990. The file follows from row 991 with 1, so row 999
      // takes its ninth value.
      EXPECT_EQ(d.e.current()->model().cell(990, 1), QStringLiteral("1990"));
      EXPECT_EQ(d.e.current()->model().cell(991, 1), QStringLiteral("1"));
      EXPECT_EQ(d.e.current()->model().cell(999, 1), QStringLiteral("9"));
    }
    if (!c.append && c.fileRows == 0) {
      EXPECT_EQ(d.e.current()->model().cell(1, 1), QString());
    }
  }
}

// The information lines at the moment of the question.
class LineWatcher : public test::ScriptedPrompts {
 public:
  // Must be set before a question can come up, since confirm reads the lines through it without a
  // check.
  LoadFileDialog *dialog = nullptr;
  QStringList lines;
  bool confirm(const QString &text, const QString &title, Icon icon) override {
    // Read before the answer is given, because the dialog blanks the lines once the question is
    // over.
    lines << dialog->sizeLine()->text() << dialog->capacityLine()->text();
    return ScriptedPrompts::confirm(text, title, icon);
  }
};

TEST(FileDialogs, TheInformationLinesShowWhileTheQuestionIsAsked) {
  QTemporaryDir dir;
  auto s = test::makeDefaultState();
  SettingsStore store(test::missingStorePath());
  LineWatcher prompts;
  GridModel model;
  DataGrid grid(model);
  grid.setRows(s->DataSize + 1);
  grid.setCols(2);
  LevelGrids grids{};
  // Only level 1 gets a grid, which is enough while it is the current level.
  grids[1] = &grid;
  LoadFileDialog d(*s, prompts, grids, store, dir.path());
  d.setFolder(dir.path());
  // Can only be set here: the dialog needs the prompts in its constructor, so the prompts learn of
  // the dialog afterwards.
  prompts.dialog = &d;
  writeFile(dir.filePath(QStringLiteral("big.DAT")), 1200, 1);
  d.fileName()->setText(QStringLiteral("big.DAT"));
  d.read();
  EXPECT_EQ(prompts.lines,
            (QStringList{qs(u"ファイルデータのサイズは 1200です。"), qs(u"[データ入力可能数=999]")}));
  EXPECT_EQ(prompts.shown[0].title, QStringLiteral("VELK0809"));
  EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::None);
}

TEST(FileDialogs, AFailedReadLeavesTheLevelAsItWas) {
  for (bool append : {false, true}) {
    Dialogs d(3);
    fill(d.e, {QStringLiteral("1|1|A"), QStringLiteral("2|3|o")});
    d.e.s->TitleText = QStringLiteral("before");
    const QStringList before = cells(*d.e.current(), 10);
    QFile f(d.dir.filePath(QStringLiteral("short.DAT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header promises five rows in format 3, but the third breaks off after its count. The two
    // whole rows before it show whether anything is entered before the file has been read to its
    // end.
    f.write("\"t\",\"after\",5,3\r\n1,1,\"x\"\r\n2,1,\"x\"\r\n3,1,");
    f.close();
    auto r = d.reader();
    r->fileName()->setText(QStringLiteral("short.DAT"));
    append ? r->appendRead() : r->read();
    // The announcement comes first and the error second, so the damage is found only after the
    // read has begun.
    ASSERT_EQ(d.texts().size(), 2);
    EXPECT_EQ(d.texts()[0], qs(u"読み込みます。"));
    EXPECT_TRUE(d.texts()[1].startsWith(qs(u"ファイルの内容が正しくありません。")))
        << d.texts()[1].toStdString();
    EXPECT_TRUE(d.texts()[1].endsWith(qs(u"データは読み込まれていません。")));
    EXPECT_EQ(cells(*d.e.current(), 10), before);
    EXPECT_EQ(d.e.s->NextRow, 3);
    EXPECT_EQ(d.e.s->TitleText, QStringLiteral("before"));
    // The folder is stored by a successful read only.
    EXPECT_TRUE(d.e.store.read(settingsSection(), pathKey(), QString()).isEmpty());
  }
}

TEST(FileDialogs, ReadMessagesAndTheStoredFolder) {
  Dialogs d;
  auto r = d.reader();
  r->read();
  r->fileName()->setText(QStringLiteral("missing.DAT"));
  r->read();
  // A folder whose name looks like a data file, so that existing under that name is not enough to
  // be accepted.
  QDir(d.dir.path()).mkdir(QStringLiteral("folder.DAT"));
  r->fileName()->setText(QStringLiteral("folder.DAT"));
  r->appendRead();
  EXPECT_EQ(d.texts(), (QStringList{qs(u"ファイル名が入力されていません"), qs(u"ファイルがありません"),
                                    qs(u"ファイル名が不正です")}));
  writeFile(d.dir.filePath(QStringLiteral("ok.DAT")), 3, 2, qs(u"ファイルの表題"));
  r->fileName()->setText(QStringLiteral("ok.DAT"));
  r->read();
  EXPECT_EQ(d.e.s->TitleText, qs(u"ファイルの表題"));
  // The three refused names left the store alone; the folder and the drive are both kept once a
  // read succeeds.
  EXPECT_EQ(d.e.store.read(settingsSection(), pathKey(), QString()), QDir::cleanPath(d.dir.path()));
  EXPECT_FALSE(d.e.store.read(settingsSection(), driveKey(), QString()).isEmpty());

  // The next read dialog opens on the stored folder; one that has gone
  // leaves it where it starts, without a message.
  LoadFileDialog again(*d.e.s, d.e.prompts, d.e.w->grids(), d.e.store, QDir::tempPath());
  again.load();
  EXPECT_EQ(again.folder(), QDir::cleanPath(d.dir.path()));
  EXPECT_TRUE(again.fileList()->findItems(QStringLiteral("ok.DAT"), Qt::MatchExactly).size() == 1);
  // Points the store at a folder that does not exist, so load has to fall back to the one given to
  // the constructor.
  d.e.store.write(settingsSection(), pathKey(), d.dir.filePath(QStringLiteral("gone")));
  const qsizetype shown = d.e.prompts.shown.size();
  LoadFileDialog gone(*d.e.s, d.e.prompts, d.e.w->grids(), d.e.store, QDir::tempPath());
  gone.load();
  EXPECT_EQ(gone.folder(), QDir::cleanPath(QDir::tempPath()));
  EXPECT_EQ(static_cast<qsizetype>(d.e.prompts.shown.size()), shown);
}

TEST(FileDialogs, SaveNamesAndRefusals) {
  Dialogs d(2);
  fill(d.e, kRows[2]);
  QDir(d.dir.path()).mkdir(QStringLiteral("a.b"));
  struct Case {
    const char *typed;
    const char *written;
  };
  // ".DAT" is added only when the file name itself has no extension. "run1.txt" is kept as typed,
  // and the dot in "a.b/run2" belongs to the folder, so that one becomes "run2.DAT".
  const Case cases[] = {{"run1", "run1.DAT"}, {"run1.txt", "run1.txt"}, {"a.b/run2", "a.b/run2.DAT"}};
  for (const Case &c : cases) {
    auto s = d.saver();
    s->fileName()->setText(QString::fromLatin1(c.typed));
    EXPECT_TRUE(s->save()) << c.typed;
    EXPECT_TRUE(QFile::exists(d.dir.filePath(QString::fromLatin1(c.written)))) << c.typed;
  }
  EXPECT_FALSE(QFile::exists(d.dir.filePath(QStringLiteral("run1.txt.DAT"))));

  // An existing file: Cancel keeps it and the dialog.
  const QString run1 = d.dir.filePath(QStringLiteral("run1.DAT"));
  QFile f(run1);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray saved = f.readAll();
  f.close();
  // The level gets other contents before the refused save, so an overwrite would show up in the
  // bytes of the file.
  fill(d.e, {QStringLiteral("99|x")});
  auto s = d.saver();
  s->fileName()->setText(QStringLiteral("run1"));
  d.e.prompts.answers = {false};
  EXPECT_FALSE(s->save());
  EXPECT_EQ(d.texts().last(), qs(u"ファイルがあります上書きしますか？"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), saved);
  f.close();
  EXPECT_NE(s->result(), QDialog::Accepted);

  // A mark the format cannot hold, an empty name, a folder that is not
  // there: a message, nothing written, the dialog open.
  fill(d.e, {QStringLiteral("1|x"), QStringLiteral("2|a\"b")});
  // The mark in the second row contains a double quote, and the message has to name that row and
  // the character.
  s->fileName()->setText(QStringLiteral("quote"));
  EXPECT_FALSE(s->save());
  EXPECT_EQ(d.texts().last(), qs(u"2 行目の故障モードにファイルに書けない文字があります: 「\"」"));
  EXPECT_FALSE(QFile::exists(d.dir.filePath(QStringLiteral("quote.DAT"))));
  s->fileName()->clear();
  EXPECT_FALSE(s->save());
  EXPECT_EQ(d.texts().last(), qs(u"ファイル名が入力されていません"));
  // The quote mark is removed first; otherwise the save would be refused for the mark and the
  // missing folder would not be reached.
  fill(d.e, {QStringLiteral("1|x")});
  s->fileName()->setText(QStringLiteral("missing/run"));
  EXPECT_FALSE(s->save());
  EXPECT_TRUE(d.texts().last().startsWith(qs(u"ファイルを作成できません。")));
  EXPECT_NE(s->result(), QDialog::Accepted);
}

TEST(FileDialogs, AHeadingReadFromAFileNeverBlocksSaving) {
  Dialogs d(2);
  QFile f(d.dir.filePath(QStringLiteral("quoted.DAT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The heading holds a quote in the middle and has none around it; the reader takes it up to the
  // first comma, quote included.
  f.write("t(i)\"x,\"title\",2,2\r\n1,1,\"x\"\r\n2,1,\"o\"\r\n");
  f.close();
  auto r = d.reader();
  r->fileName()->setText(QStringLiteral("quoted.DAT"));
  r->read();
  ASSERT_EQ(d.e.s->NextRow, 3);
  EXPECT_EQ(d.e.s->ColHeadValue, QStringLiteral("t(i)\"x"));

  // Every later save goes through, on this level and on another one; the
  // first says how the heading was written.
  const qsizetype before = d.texts().size();
  auto s = d.saver();
  s->fileName()->setText(QStringLiteral("first"));
  EXPECT_TRUE(s->save());
  EXPECT_EQ(d.texts().mid(before),
            QStringList{
                qs(u"見出し「t(i)\"x」の「\"」はファイルに書けないため、全角の「＂」として保存しました。")});
  d.e.s->CurLevel = 2;
  // Level 2 starts empty, so its next row is set by hand together with the level number.
  d.e.s->NextRow = 1;
  fill(d.e, {QStringLiteral("7|x")});
  auto again = d.saver();
  again->fileName()->setText(QStringLiteral("second"));
  EXPECT_TRUE(again->save());
  // One message for two saves: the second replaces the quote in the heading without saying so
  // again.
  EXPECT_EQ(d.texts().size(), before + 1);

  // Both files read back, with the heading as written.
  for (const char *name : {"first.DAT", "second.DAT"}) {
    QFile saved(d.dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name;
    DataFileReader reader(saved.readAll());
    const Status header = reader.readHeader();
    ASSERT_TRUE(header) << name << header.message().toStdString();
    // What was written is the full-width sign, so the file's heading differs from the one read at
    // the start in that character.
    EXPECT_EQ(reader.header().valueHeading, qs(u"t(i)＂x")) << name;
  }
}

TEST(FileDialogs, ClipboardExportAndImport) {
  Dialogs d(3);
  fill(d.e, {QStringLiteral("10|2|A"), QStringLiteral("1.50|3|o(B)"), QStringLiteral("-4|1|")});
  d.saver()->writeClipboard();
  // Cells go out as text, so "1.50" keeps its zero. Every line ends with CR LF, the last one too,
  // and an empty mark still leaves its tab.
  EXPECT_EQ(d.e.prompts.clipboard, QStringLiteral("10\t2\tA\r\n1.50\t3\to(B)\r\n-4\t1\t\r\n"));
  Dialogs back(3);
  // Handed over by hand, since each screen has a clipboard of its own.
  back.e.prompts.clipboard = d.e.prompts.clipboard;
  back.reader()->readClipboard();
  EXPECT_EQ(back.e.s->NextRow, 4);
  // The empty mark comes back as the failure mark, as Enter would give it.
  EXPECT_EQ(cells(*back.e.current(), 3),
            QStringList({QStringLiteral("10|2|A"), QStringLiteral("1.50|3|o(B)"), QStringLiteral("-4|1|x")}));
  EXPECT_TRUE(back.texts().isEmpty());

  struct Case {
    int format;
    const char16_t *text;
    QStringList rows;
    const char16_t *refusal;  // the start of the message; nullptr: read without one
  };
  const Case cases[] = {
      // A missing count is 1 and a missing mark the failure mark.
      {3, u"1\r\n2", {QStringLiteral("1|1|x"), QStringLiteral("2|1|x")}, nullptr},
      // CR LF, LF and a bare CR each end one line.
      {3, u"1\n2\r3", {QStringLiteral("1|1|x"), QStringLiteral("2|1|x"), QStringLiteral("3|1|x")}, nullptr},
      {3, u"100\t1\tA\n200\t1\tB\n", {QStringLiteral("100|1|A"), QStringLiteral("200|1|B")}, nullptr},
      // Full-width digits, signs, period and exponent letters of values and
      // counts arrive in ASCII; marks stay as they are.
      {3,
       u"１２５\t２\tＡ\r\n－３\t＋１\tｏ（Ｂ）\r\n",
       {QStringLiteral("125|2|Ａ"), QStringLiteral("-3|+1|ｏ（Ｂ）")},
       nullptr},
      {2, u"．５\t１\r\n１Ｅ３\tＥ", {QStringLiteral(".5|１"), QStringLiteral("1E3|Ｅ")}, nullptr},
      {1, u"5\t3\tC\tD", {QStringLiteral("5")}, nullptr},
      {3, u"5\t3\tC\tD\r", {QStringLiteral("5|3|C")}, nullptr},
      // Blank lines at the end of a copied range are left out.
      {2, u"1\tA\r\n2\tB\r\n\r\n \t \r\n", {QStringLiteral("1|A"), QStringLiteral("2|B")}, nullptr},
      {3, u"", {}, nullptr},
      // Nothing is guessed: a digit-group comma, a header line, a unit, a
      // count that is not a number and a line without a value refuse the
      // whole text.
      {2, u"15,300\tA", {}, u"クリップボードの 1 行目の「15,300」は数値として読めません。"},
      {1, u"km\r\n12.5\r\n13.1\r\n", {}, u"クリップボードの 1 行目の「km」は数値として読めません。"},
      {2, u"10\tA\r\n12.5h\tB", {}, u"クリップボードの 2 行目の「12.5h」は数値として読めません。"},
      {3, u"10\t2x\tA", {}, u"クリップボードの 1 行目の件数「2x」は数値として読めません。"},
      {2, u"1\tA\r\n\r\n2\tB\r\n", {}, u"クリップボードの 2 行目に値がありません。"},
  };
  for (const Case &c : cases) {
    const std::string what = QString::fromUtf16(c.text).toStdString();
    Dialogs e(c.format);
    // One row is there beforehand, so each case also shows that pasting adds below the existing
    // rows and does not replace them.
    fill(e.e, {QStringLiteral("9")});
    e.e.prompts.clipboard = QString::fromUtf16(c.text);
    e.reader()->readClipboard();
    // The row already there and the next free one make up the 2: three pasted lines give 5, and a
    // refused or empty text gives 2.
    EXPECT_EQ(e.e.s->NextRow, c.rows.size() + 2) << what;
    const QStringList rows = cells(*e.e.current(), static_cast<int>(c.rows.size()) + 1);
    // Leaves out the first row, which was there before the paste.
    EXPECT_EQ(rows.mid(1), c.rows) << what;
    if (c.refusal) {
      // A refusal gives exactly one message; its end states that nothing was pasted, which the
      // unchanged row count above confirms.
      ASSERT_EQ(e.texts().size(), 1) << what;
      EXPECT_TRUE(e.texts()[0].startsWith(QString::fromUtf16(c.refusal))) << e.texts()[0].toStdString();
      EXPECT_TRUE(e.texts()[0].endsWith(QStringLiteral("データは貼り付けられていません。"))) << what;
    } else {
      EXPECT_TRUE(e.texts().isEmpty()) << what;
    }
  }

  // 20 lines into a level with DataSize - 5 rows: the question the file
  // read asks, with the counts; Cancel adds nothing, OK adds 5.
  Dialogs full(1);
  QStringList rows;
  for (int i = 1; i <= full.e.s->DataSize - 5; ++i) rows << QString::number(i);
  fill(full.e, rows);
  QString twenty;
  for (int i = 0; i < 20; ++i) twenty += QStringLiteral("7\r\n");
  full.e.prompts.clipboard = twenty;
  // No answer has been scripted here, and the unchanged next row shows that this counts as Cancel.
  full.reader()->readClipboard();
  EXPECT_EQ(full.e.s->NextRow, full.e.s->DataSize - 4);
  ASSERT_EQ(full.e.prompts.shown.size(), 1u);
  EXPECT_TRUE(full.e.prompts.shown[0].question);
  EXPECT_EQ(full.e.prompts.shown[0].text,
            QStringLiteral("クリップボードのデータは 20 行、この水準に入力できるのは 5 行です。\n"
                           "余分なデータを削除して処理を続けますか？"));
  full.e.prompts.answers = {true};
  full.reader()->readClipboard();
  // Five of the twenty lines fill the level, so the next row moves one past DataSize.
  EXPECT_EQ(full.e.s->NextRow, full.e.s->DataSize + 1);
  EXPECT_EQ(full.e.current()->model().cell(full.e.s->DataSize, 1), QStringLiteral("7"));
  full.e.prompts.answers = {true};
  full.reader()->readClipboard();  // full: nothing more
  EXPECT_EQ(full.e.s->NextRow, full.e.s->DataSize + 1);
}

TEST(FileDialogs, F5AndF6OpenTheDialogsFromTheDataEntryScreen) {
  Entry e(2);
  QStringList opened;
  // Runs for each dialog the screen opens, and adds two entries, the object name and the heading.
  // Without a Label1 the heading is empty, so the comparison fails instead of a null pointer being
  // followed.
  e.onDialog = [&opened](QDialog &d) {
    opened << d.objectName();
    auto *heading = d.findChild<QLabel *>(QStringLiteral("Label1"));
    opened << (heading ? heading->text() : QString());
  };
  QTest::keyClick(e.entry(), Qt::Key_F5);
  QTest::keyClick(e.entry(), Qt::Key_F6);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("VK070105"), qs(u"ファイル読込処理"),
                                 QStringLiteral("VK070106"), qs(u"ファイル保存処理")}));
}

// The dialog a data-entry screen key opens, shown and active, on a folder
// of the test's own; `user` plays the user in it while it is open.
void inDialogOf(Entry &e, Qt::Key key, const QString &folder,
                const std::function<void(DataFileDialog &)> &user) {
  // Tells afterwards whether the dialog opened and became active. An ASSERT inside a lambda leaves
  // only that lambda, so without the flag a test could pass with its user part skipped.
  bool ran = false;
  e.onDialog = [&](QDialog &d) {
    // The reference cast throws if the key opens some other kind of dialog.
    auto &files = dynamic_cast<DataFileDialog &>(d);
    files.setFolder(folder);
    QApplication::setActiveWindow(&d);
    // Focus and Tab work only in the active window, so the keys of the user part must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    user(files);
    ran = true;
  };
  QTest::keyClick(e.entry(), key);
  // The handler refers to local variables of this function and must be removed before they go out
  // of scope.
  e.onDialog = nullptr;
  ASSERT_TRUE(ran);
}

QString focusName() {
  // Empty when nothing has the focus, so comparing names needs no null check.
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Tab until the named control has the focus (at most once round).
void tabTo(const QString &name) {
  // The limit ends the loop when the control cannot be reached. Nothing is reported here, so
  // callers check focusName themselves afterwards.
  for (int i = 0; i < 20 && focusName() != name; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

TEST(FileDialogs, PassingTheFocusThroughTheFileListKeepsTheTypedName) {
  QTemporaryDir dir;
  // The three files differ in title and number of rows, so the result tells which of them was
  // read.
  writeFile(dir.filePath(QStringLiteral("after_damage.DAT")), 3, 2, QStringLiteral("after damage"));
  writeFile(dir.filePath(QStringLiteral("extra.DAT")), 2, 2, QStringLiteral("extra"));
  writeFile(dir.filePath(QStringLiteral("alpha.DAT")), 1, 2, QStringLiteral("alpha"));
  const QString alphaBefore = [&] {
    QFile f(dir.filePath(QStringLiteral("alpha.DAT")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }();

  // F5: "extra.DAT" typed, Tab through the file list to 追加読込, Space.
  Entry e(2);
  fill(e, {QStringLiteral("50|x")});
  inDialogOf(e, Qt::Key_F5, dir.path(), [&](DataFileDialog &d) {
    d.fileName()->setFocus();
    // Typed key by key and not set with setText, so the dialog sees what a user's typing would
    // cause.
    QTest::keyClicks(d.fileName(), QStringLiteral("extra.DAT"));
    // Through the file list and on to the button.
    tabTo(QStringLiteral("File1"));
    ASSERT_EQ(focusName(), QStringLiteral("File1"));
    EXPECT_EQ(d.fileName()->text(), QStringLiteral("extra.DAT"));
    tabTo(QStringLiteral("Command2"));
    ASSERT_EQ(focusName(), QStringLiteral("Command2"));
    EXPECT_EQ(d.fileName()->text(), QStringLiteral("extra.DAT"));
    // Space presses the focused button, which is the appending one, so the row "50|x" must still
    // be there before the two from extra.DAT.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  });
  EXPECT_EQ(e.s->TitleText, QStringLiteral("extra"));
  EXPECT_EQ(cells(*e.current(), 4), (QStringList{QStringLiteral("50|x"), QStringLiteral("1|x"),
                                                 QStringLiteral("2|x"), QStringLiteral("|")}));

  // F6: "newfile" typed, Tab to 保存, Space: newfile.DAT, no question.
  const size_t shown = e.prompts.shown.size();
  inDialogOf(e, Qt::Key_F6, dir.path(), [&](DataFileDialog &d) {
    d.fileName()->setFocus();
    QTest::keyClicks(d.fileName(), QStringLiteral("newfile"));
    tabTo(QStringLiteral("File1"));
    ASSERT_EQ(focusName(), QStringLiteral("File1"));
    tabTo(QStringLiteral("Command1"));
    ASSERT_EQ(focusName(), QStringLiteral("Command1"));
    EXPECT_EQ(d.fileName()->text(), QStringLiteral("newfile"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  });
  // A question would mean that the name had changed to that of an existing file on the way through
  // the list.
  EXPECT_EQ(e.prompts.texts().mid(static_cast<qsizetype>(shown)), QStringList());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("newfile.DAT"))));
  QFile alpha(dir.filePath(QStringLiteral("alpha.DAT")));
  ASSERT_TRUE(alpha.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(alpha.readAll()), alphaBefore);
}

TEST(FileDialogs, AFileNameComesFromAClickOrFromEnterInTheList) {
  QTemporaryDir dir;
  writeFile(dir.filePath(QStringLiteral("after_damage.DAT")), 3);
  writeFile(dir.filePath(QStringLiteral("extra.DAT")), 2);
  Entry e(2);
  inDialogOf(e, Qt::Key_F5, dir.path(), [&](DataFileDialog &d) {
    QListWidget *files = d.fileList();
    // Both files have to be listed before items are addressed by position below.
    ASSERT_EQ(files->count(), 2);
    // Arrow keys move within the list; Enter takes the name and reads
    // nothing.
    files->setFocus();
    // Home goes to after_damage.DAT and Down to extra.DAT. The name field must stay empty
    // meanwhile, as moving through the list selects nothing for reading.
    QTest::keyClick(files, Qt::Key_Home);
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(d.fileName()->text(), QString());
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(d.fileName()->text(), QStringLiteral("extra.DAT"));
    // Enter must not reach a default button of the dialog, which would start the read.
    EXPECT_TRUE(d.isVisible());
    // A click takes the clicked name.
    const QRect first = files->visualItemRect(files->item(0));
    // Item rectangles are given in the viewport's coordinates, so the click goes to the viewport
    // and not to the list widget.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(d.fileName()->text(), QStringLiteral("after_damage.DAT"));
  });
  EXPECT_EQ(e.prompts.texts(), QStringList());
  EXPECT_EQ(e.s->NextRow, 1);
}

TEST(FileDialogs, EnterInTheFolderListOpensTheFolderAndNothingElse) {
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6}) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub.dir"));
    // Cleaned so that it compares equal to the path stored with the list entry.
    const QString sub = QDir::cleanPath(dir.filePath(QStringLiteral("sub.dir")));
    Entry e(2);
    fill(e, {QStringLiteral("1|x")});
    bool stillOpen = false;
    QString folder;
    inDialogOf(e, key, dir.path(), [&](DataFileDialog &d) {
      d.fileName()->setFocus();
      // With a name typed, an Enter that got through to a button would leave traces: a message for
      // the missing file under F5, a new file under F6.
      QTest::keyClicks(d.fileName(), QStringLiteral("accidental"));
      QListWidget *dirs = d.folderList();
      dirs->setFocus();
      // Down the list to the subfolder, then Enter.
      for (int i = 0; i < dirs->count() && dirs->currentItem()->data(Qt::UserRole).toString() != sub; ++i) {
        // The loop also ends after as many steps as there are entries, so the entry reached is
        // checked before Enter is pressed.
        QTest::keyClick(dirs, Qt::Key_Down);
      }
      ASSERT_EQ(dirs->currentItem()->data(Qt::UserRole).toString(), sub);
      QTest::keyClick(dirs, Qt::Key_Return);
      // Noted while the dialog is still open, because it no longer is once inDialogOf returns.
      stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
      folder = d.folder();
      EXPECT_EQ(d.fileName()->text(), QStringLiteral("accidental"));
    });
    const std::string what = key == Qt::Key_F5 ? "F5" : "F6";
    EXPECT_TRUE(stillOpen) << what;
    EXPECT_EQ(folder, sub) << what;
    EXPECT_EQ(e.prompts.texts(), QStringList()) << what;
    EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList()) << what;
    // Both folders are searched, since an unwanted save could have gone to the one before the
    // change or to the one after it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << what;
  }
}

}  // namespace
