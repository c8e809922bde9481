#include "core/DataFile.h"
#include "core/DataFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>
#include <csignal>

#include <limits>

using namespace velk;

namespace {

struct Back {
  bool ok = false;
  QString message;
  DataFileHeader header;
  std::vector<DataFileRow> rows;
};

Back readBack(const QByteArray &bytes) {
  Back b;
  DataFileReader reader(bytes);
  if (const Status header = reader.readHeader(); !header) {
    b.message = header.message();
    return b;
  }
  b.header = reader.header();
  Result<std::vector<DataFileRow>> rows = reader.readRows(b.header.rowCount);
  b.ok = rows.ok();
  b.message = rows.message();
  if (rows) b.rows = std::move(*rows);
  return b;
}

QString u16(const char16_t *t) {
  return QString::fromUtf16(t);
}

TEST(DataFileWriter, WritesTheLayoutByteForByte) {
  DataFileContent c{QStringLiteral("t(i) "),
                    u16(u"試験"),
                    3,
                    {{120.5f, 2, QStringLiteral("A")}, {0.75f, 1, QStringLiteral("o")}}};
  const Result<QByteArray> bytes = encodeDataFile(c);
  ASSERT_TRUE(bytes) << bytes.message().toStdString();
  EXPECT_EQ(*bytes, QByteArray("\"t(i) \",\"\x8e\x8e\x8c\xb1\",2,3\r\n120.5,2,\"A\"\r\n0.75,1,\"o\"\r\n"));
  // An empty level: the header alone.
  c.rows.clear();
  EXPECT_EQ(*encodeDataFile(c), QByteArray("\"t(i) \",\"\x8e\x8e\x8c\xb1\",0,3\r\n"));
}

TEST(DataFileWriter, EverySingleReadsBackAsItWas) {
  const float values[] = {1.2345679f, 1e-5f,           3.4028235e38f, -0.25f, 1e20f,      16777217.f,
                          0.1f,       1.17549435e-38f, 1e-45f,        0.f,    123456.79f, 7.f};
  DataFileContent c{QStringLiteral("t(i) "), QStringLiteral("T"), 3, {}};
  for (float v : values) c.rows.push_back({v, 40000, u16(u"①摩耗～")});
  const Result<QByteArray> bytes = encodeDataFile(c);
  ASSERT_TRUE(bytes) << bytes.message().toStdString();
  const Back b = readBack(*bytes);
  ASSERT_TRUE(b.ok) << b.message.toStdString();
  ASSERT_EQ(b.rows.size(), c.rows.size());
  for (size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(b.rows[i].value, c.rows[i].value) << i;
    EXPECT_EQ(b.rows[i].count, 40000);
    EXPECT_EQ(b.rows[i].mark, c.rows[i].mark);
  }
}

TEST(DataFileWriter, TwinsAreWrittenAsTheirCp932CodeAndReadBackAsIt) {
  const struct {
    const char16_t *typed;
    const char *bytes;
    const char16_t *back;
  } cases[] = {
      {u"\u301C", "\x81\x60", u"\uFF5E"}, {u"\u2212", "\x81\x7c", u"\uFF0D"},
      {u"\u2016", "\x81\x61", u"\u2225"}, {u"\u2014", "\x81\x5c", u"\u2015"},
      {u"\u00A2", "\x81\x91", u"\uFFE0"}, {u"\u00A5", "\x81\x8f", u"\uFFE5"},
      {u"\uFF5E", "\x81\x60", u"\uFF5E"}, {u"\u2460", "\x87\x40", u"\u2460"},
      {u"表", "\x95\x5c", u"表"},
  };
  for (const auto &c : cases) {
    DataFileContent content{QStringLiteral("t"), QStringLiteral("T"), 2, {{1, 1, u16(c.typed)}}};
    const Result<QByteArray> bytes = encodeDataFile(content);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    EXPECT_TRUE(bytes->contains(QByteArray("1,1,\"") + c.bytes + "\"\r\n")) << u16(c.typed).toStdString();
    const Back b = readBack(*bytes);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.rows[0].mark, u16(c.back));
  }
}

TEST(DataFileWriter, WhatTheFormatCannotHoldIsRefusedByName) {
  const struct {
    DataFileContent content;
    const char16_t *message;
  } cases[] = {
      {{QStringLiteral("t"),
        QStringLiteral("T"),
        2,
        {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("a\"b")}}},
       u"2 行目の故障モードにファイルに書けない文字があります: 「\"」"},
      {{QStringLiteral("t"), QStringLiteral("T"), 2, {{1, 1, u16(u"é")}}},
       u"1 行目の故障モードにファイルに書けない文字があります: 「é」"},
      {{QStringLiteral("t"), u16(u"試験\U0001F600"), 2, {}},
       u"表題にファイルに書けない文字があります: 「\U0001F600」"},
      {{QStringLiteral("t"),
        QStringLiteral("T"),
        2,
        {{std::numeric_limits<float>::infinity(), 1, QStringLiteral("x")}}},
       u"1 行目の数値が範囲を越えているため、ファイルに書けません"},
      // A line break would end the item's line: the rows after it would be
      // read one item out of step.
      {{QStringLiteral("t"), u16(u"試験\n二"), 2, {}}, u"表題に改行文字があるため、ファイルに書けません"},
      {{QStringLiteral("t"),
        QStringLiteral("T"),
        2,
        {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("A\r")}}},
       u"2 行目の故障モードに改行文字があるため、ファイルに書けません"},
      {{QStringLiteral("t\r\n"), QStringLiteral("T"), 2, {}},
       u"見出しに改行文字があるため、ファイルに書けません"},
  };
  for (const auto &c : cases) {
    const Result<QByteArray> bytes = encodeDataFile(c.content);
    EXPECT_FALSE(bytes);
    EXPECT_EQ(bytes.message(), u16(c.message));
  }
}

// Bytes as other programs write them, read as CP932.
TEST(DataFileWriter, ByteSequencesReadAsTheirText) {
  const struct {
    QByteArray bytes;
    const char16_t *mark;  // nullptr: refused
  } cases[] = {
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\"\x81\x60\"\r\n"), u"\uFF5E"},
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\"\x87\x40\"\r\n"), u"\u2460"},
      // 表 is 95 5C: its second byte is the backslash, and a comma after it
      // still ends the item.
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\x95\x5c,\r\n"), u"表"},
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\"\x95\x5c\"\r\n"), u"表"},
      // A lead byte with nothing after it at the end of the file.
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\"x\"\r\n\x81"), u"x"},
      {QByteArray("\"t\",\"T\",1,2\r\n1,1,\"x\x81"), nullptr},
  };
  for (const auto &c : cases) {
    const Back b = readBack(c.bytes);
    if (!c.mark) {
      EXPECT_FALSE(b.ok) << c.bytes.toHex().toStdString();
      EXPECT_FALSE(b.message.isEmpty());
      continue;
    }
    ASSERT_TRUE(b.ok) << c.bytes.toHex().toStdString() << b.message.toStdString();
    EXPECT_EQ(b.rows[0].mark, u16(c.mark)) << c.bytes.toHex().toStdString();
  }
}

TEST(DataFileWriter, AFailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.DAT"));
  const Status first = saveDataFile(path, QByteArray("old"));
  ASSERT_TRUE(first) << first.message().toStdString();
  ASSERT_TRUE(saveDataFile(path, QByteArray("new")));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("new"));
  f.close();

  // A full disk: the file size limit stops the write part-way, also for
  // root.
  {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status saved = saveDataFile(path, QByteArray(4096, 'y'));
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains(path));
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("new"));
  f.close();

  // A read-only folder holding a read-only file (root may write anywhere:
  // checked by the other users; a writable file in such a folder is
  // written in place, below).
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const Status saved = saveDataFile(path, QByteArray("newer"));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains(path));
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
  }
}

// What saveDataFile did when run by a user without root's rights.
struct Outcome {
  bool saved = false;
  QString message;
};

// Runs saveDataFile as an ordinary user: when this test runs as root, in a
// child process that drops to the unprivileged uid and gid 65534 first
// (root may write anywhere, which hides every permission fault); otherwise
// here. fileSizeLimit, when above 0, stops writes beyond that many bytes,
// like a full disk.
Outcome saveAsOrdinaryUser(const QString &path, const QByteArray &bytes, rlim_t fileSizeLimit = 0) {
  auto run = [&] {
    Outcome o;
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    if (fileSizeLimit > 0) {
      struct rlimit small = old;
      small.rlim_cur = fileSizeLimit;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    const Status saved = saveDataFile(path, bytes);
    o.saved = saved.ok();
    o.message = saved.message();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    return o;
  };
  if (geteuid() != 0) return run();

  int fds[2];
  if (pipe(fds) != 0) return {false, QStringLiteral("pipe failed")};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const Outcome o = run();
    const QByteArray out = QByteArray(o.saved ? "1" : "0") + o.message.toUtf8();
    const ssize_t written = write(fds[1], out.constData(), static_cast<size_t>(out.size()));
    _exit(written == out.size() ? 0 : 4);
  }
  close(fds[1]);
  QByteArray in;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) in.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.isEmpty()) {
    return {false, QStringLiteral("child failed: status %1").arg(status)};
  }
  return {in.at(0) == '1', QString::fromUtf8(in.mid(1))};
}

QByteArray contentOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A shared folder: the user may write the files in it but not the folder
// itself, so no temporary file can be made beside them.
TEST(DataFileWriter, AFolderThatRefusesATemporaryFileGetsTheFileWrittenInPlace) {
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  const QString open = dir.filePath(QStringLiteral("open.DAT"));
  const QString locked = dir.filePath(QStringLiteral("locked.DAT"));
  const QString absent = dir.filePath(QStringLiteral("absent.DAT"));
  ASSERT_TRUE(saveDataFile(open, QByteArray("old")));
  ASSERT_TRUE(saveDataFile(locked, QByteArray("kept")));
  ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0666), 0);
  ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0444), 0);
  ASSERT_EQ(chmod(folder.constData(), 0555), 0);

  const Outcome inPlace = saveAsOrdinaryUser(open, QByteArray("new content"));
  EXPECT_TRUE(inPlace.saved) << inPlace.message.toStdString();
  EXPECT_EQ(contentOf(open), QByteArray("new content"));

  // Neither the folder nor the file may be written: the message says so.
  const Outcome refused = saveAsOrdinaryUser(locked, QByteArray("new"));
  EXPECT_FALSE(refused.saved);
  EXPECT_TRUE(refused.message.startsWith(
      QString::fromUtf16(u"フォルダーにもファイルにも書き込めないため、保存できません。")))
      << refused.message.toStdString();
  EXPECT_TRUE(refused.message.contains(locked));
  EXPECT_EQ(contentOf(locked), QByteArray("kept"));

  // A new file cannot be made in such a folder.
  const Outcome absentOne = saveAsOrdinaryUser(absent, QByteArray("new"));
  EXPECT_FALSE(absentOne.saved);
  EXPECT_TRUE(absentOne.message.startsWith(
      QString::fromUtf16(u"フォルダーに書き込めないため、ファイルを作成できません。")))
      << absentOne.message.toStdString();
  EXPECT_TRUE(absentOne.message.contains(absent));
  EXPECT_FALSE(QFile::exists(absent));

  // Written in place, a write that fails part-way has already changed the
  // file: the message must not promise the old one.
  const Outcome cut = saveAsOrdinaryUser(open, QByteArray(4096, 'y'), 16);
  EXPECT_FALSE(cut.saved);
  EXPECT_TRUE(cut.message.startsWith(
      QString::fromUtf16(u"ファイルに書き込めません。ファイルは途中までしか書かれていません。")))
      << cut.message.toStdString();
  EXPECT_TRUE(cut.message.contains(open));

  chmod(folder.constData(), 0755);
}

}  // namespace
