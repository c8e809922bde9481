// Damaged and hostile data files, loaded into a level that already holds
// data. "Nothing lost" here means: the file is either read whole (exactly
// the rows the intact file gives) or refused with a message, and a refused
// file leaves the level, its row count, the title, the heading and the data
// format exactly as they were.

#include "TestState.h"
#include "core/DataFile.h"
#include "core/LevelFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

using namespace velk;

namespace {

struct LevelSnapshot {
  std::vector<float> values;
  std::vector<std::int32_t> counts;
  QStringList marks;
  std::int32_t nextRow = 0;
  QString title, heading;
  std::int16_t format = 0;
  bool operator==(const LevelSnapshot &) const = default;
};

LevelSnapshot snapshot(const SharedState &s, int level) {
  LevelSnapshot l;
  for (int r = 1; r <= s.DataSize; ++r) {
    l.values.push_back(s.LevelValue(r, level));
    l.counts.push_back(s.LevelCountOf(r, level));
    l.marks << s.LevelMark(r, level);
  }
  l.nextRow = s.LevelNextRow[level];
  l.title = s.TitleText;
  l.heading = s.ColHeadValue;
  l.format = s.DataFormat;
  return l;
}

// Puts a snapshot back into the level.
void restore(SharedState &s, int level, const LevelSnapshot &l) {
  for (int r = 1; r <= s.DataSize; ++r) {
    s.LevelValue(r, level) = l.values[static_cast<size_t>(r - 1)];
    s.LevelCountOf(r, level) = l.counts[static_cast<size_t>(r - 1)];
    s.LevelMark(r, level) = l.marks[r - 1];
  }
  s.LevelNextRow[level] = l.nextRow;
  s.TitleText = l.title;
  s.ColHeadValue = l.heading;
  s.DataFormat = l.format;
}

// A level of three rows that no file here contains.
std::unique_ptr<SharedState> filledState() {
  auto s = test::makeDefaultState();
  for (int r = 1; r <= 3; ++r) {
    s->LevelValue(r, 1) = 7000.f + static_cast<float>(r);
    s->LevelCountOf(r, 1) = 9;
    s->LevelMark(r, 1) = QStringLiteral("before");
  }
  s->LevelNextRow[1] = 4;
  s->TitleText = QStringLiteral("old title");
  s->DataFormat = 3;
  return s;
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

class HostileFiles : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString write(const QByteArray &bytes) {
    const QString path = dir.filePath(QStringLiteral("f.DAT"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }
  // One filled state for every load of a test, put back as it was after
  // each (making a state per load costs most of the time under the
  // sanitizers).
  std::unique_ptr<SharedState> s = filledState();
  const LevelSnapshot before = snapshot(*s, 1);

  // Loads the bytes into level 1 of a filled level; returns the result and
  // checks the level is untouched whenever the file is refused.
  Status load(const QByteArray &bytes, LevelSnapshot *after, const std::string &what) {
    const Status r = loadLevelFile(*s, 1, write(bytes), true);
    *after = snapshot(*s, 1);
    restore(*s, 1, before);
    if (!r) {
      EXPECT_FALSE(r.message().isEmpty()) << what << ": refused without a message";
      EXPECT_TRUE(*after == before) << what << ": a refused file changed the level";
    } else {
      for (float v : after->values) EXPECT_TRUE(std::isfinite(v)) << what;
      EXPECT_GE(after->nextRow, 1) << what;
      EXPECT_LE(after->nextRow, s->DataSize + 1) << what;
    }
    return r;
  }
};

TEST_F(HostileFiles, TruncatedAtEveryOffsetIsReadWholeOrRefused) {
  for (const QString &name : QDir(QStringLiteral(VELK_EXAMPLES_DIR)).entryList({QStringLiteral("*.DAT")})) {
    const QByteArray whole = readAll(QStringLiteral(VELK_EXAMPLES_DIR "/") + name);
    LevelSnapshot intact;
    ASSERT_TRUE(load(whole, &intact, name.toStdString())) << name.toStdString();
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
      const std::string what = name.toStdString() + " cut at " + std::to_string(cut);
      LevelSnapshot after;
      if (load(whole.left(cut), &after, what)) {
        EXPECT_TRUE(after == intact) << what << ": read, but not whole";
      }
    }
  }
}

TEST_F(HostileFiles, SingleBytesFlippedAreReadOrRefused) {
  const QByteArray whole = readAll(QStringLiteral(VELK_EXAMPLES_DIR "/format3-counts.DAT"));
  const char replacements[] = {'\0', '\xff', '"', ',', '\r', '\n', '9', '-', 'e', '\x81', ' '};
  for (qsizetype at = 0; at < whole.size(); ++at) {
    for (const char c : replacements) {
      QByteArray bytes = whole;
      bytes[at] = c;
      LevelSnapshot after;
      (void)load(bytes, &after,
                 "byte " + std::to_string(at) + " set to " + std::to_string(static_cast<unsigned char>(c)));
    }
  }
}

// Header items and values at and beyond their limits: refused with a
// message, or read by the format's own rules (an item that is not a number
// reads as 0).
TEST_F(HostileFiles, ItemsOutOfRange) {
  const QByteArray mb(1 << 20, 'A');
  struct Case {
    const char *what;
    QByteArray bytes;
    bool ok;
    int rows;  // rows read when ok
  };
  const Case cases[] = {
      {"N negative", "\"t\",\"T\",-1,1\r\n", false, 0},
      {"N far above the data size", "\"t\",\"T\",99999,1\r\n1,1,\"x\"\r\n", false, 0},
      {"N not a number", "\"t\",\"T\",abc,1\r\n1,1,\"x\"\r\n", false, 0},
      {"N beyond 32 bits", "\"t\",\"T\",2147483648,1\r\n", false, 0},
      {"format 0", "\"t\",\"T\",1,0\r\n1,1,\"x\"\r\n", false, 0},
      {"format 7", "\"t\",\"T\",1,7\r\n1,1,\"x\"\r\n", false, 0},
      {"value 1e39", "\"t\",\"T\",1,3\r\n1e39,1,\"x\"\r\n", false, 0},
      {"value -1e39", "\"t\",\"T\",1,3\r\n-1e39,1,\"x\"\r\n", false, 0},
      {"value nan", "\"t\",\"T\",1,3\r\nnan,1,\"x\"\r\n", false, 0},
      {"value inf", "\"t\",\"T\",1,3\r\ninf,1,\"x\"\r\n", false, 0},
      {"count 0", "\"t\",\"T\",1,3\r\n1,0,\"x\"\r\n", true, 1},
      {"count -5", "\"t\",\"T\",1,3\r\n1,-5,\"x\"\r\n", true, 1},
      {"count 2147483648", "\"t\",\"T\",1,3\r\n1,2147483648,\"x\"\r\n", false, 0},
      {"mark of 1 MB", "\"t\",\"T\",1,3\r\n1,1,\"" + mb + "\"\r\n", true, 1},
      {"empty file", "", false, 0},
      {"only a header", "\"t\",\"T\",0,3\r\n", true, 0},
      {"a header cut short", "\"t\",\"T\",", false, 0},
      {"byte-order mark", "\xef\xbb\xbf\"t\",\"T\",1,3\r\n1,1,\"x\"\r\n", false, 0},
      {"NUL bytes", QByteArray("\"t\",\"T\",1,3\r\n1,1,\"x\0y\"\r\n", 25), true, 1},
  };
  for (const Case &c : cases) {
    LevelSnapshot after;
    const Status r = load(c.bytes, &after, c.what);
    EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.message().toStdString();
    if (r) {
      EXPECT_EQ(after.nextRow, c.rows + 1) << c.what;
    }
  }
}

}  // namespace
