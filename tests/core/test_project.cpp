// The project file: what is written reads back as the same session in
// every format, every value reads back to the same single from its
// shortest text, and a hostile document is refused whole with a message.

#include "TestState.h"
#include "core/NumberText.h"
#include "core/Project.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <random>

using namespace velk;

namespace {

// Builds a session that is the same for the same arguments. Levels 1 to 3 are in use and share the
// format given; with rowsPerLevel at 0 they stay empty, for tests that put in their own rows.
Project sampleProject(int format, int seed, int rowsPerLevel = 40) {
  auto s = test::makeDefaultState();
  Project p;
  // Only the settings part of the state is copied; the level storage stays behind, and the rows
  // are made below.
  p.settings = *s;
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::uniform_real_distribution<float> value(-1e6f, 1e6f);
  std::uniform_int_distribution<std::int32_t> count(-5, 40000);
  p.settings.DataFormat = static_cast<std::int16_t>(format);
  p.settings.LevelCount = 3;
  // Quotes, a backslash, a line break and a tab have to be escaped in JSON, and the Japanese text
  // has to survive as UTF-8.
  p.settings.TitleText = QStringLiteral("試験 \"引用\" \\ と\n改行\t");
  p.settings.XMin = 0.1f;
  p.settings.XMax = 1e30f;
  p.settings.XUnit = QStringLiteral("ｈｒ");
  p.settings.FitMethod = FitMethodCode::MaximumLikelihood;
  p.settings.BoundsShown = true;
  p.settings.BoundsPercent = 95;
  p.settings.BLifePercent = 7;
  p.settings.ReturnPeriods = {2, 12.5, 1000};
  p.settings.Ranks = RanksCode::Gringorten;
  p.settings.GevShown = true;
  p.settings.ReturnAxisShown = true;
  p.settings.FixedShape = 2.5f;
  p.settings.BoundsMethod = BoundsMethodCode::Pivotal;
  p.settings.Simulations = 12345;
  p.settings.Seed = 2026;
  // Levels are told apart on purpose: only level 2 gets its own style here and only level 2 is
  // marked unsaved below, so an index shifted by one shows in the comparison.
  p.settings.LevelStyle[2] = {PointMark::Square, 0x00FF8040};
  p.heading = QStringLiteral("時間(h)");
  p.currentLevel = 2;
  for (int level = 1; level <= 3; ++level) {
    p.levels[level].format = static_cast<std::int16_t>(format);
    p.levels[level].unsaved = level == 2;
    for (int r = 0; r < rowsPerLevel; ++r) {
      // Values inside braces are evaluated from left to right, so the value is drawn before the
      // count and the sequence is fixed. The Japanese mark falls on the first row and each third
      // one after it; the invalid UTF-8 case further down looks for that text.
      p.levels[level].rows.push_back(
          {value(rng), count(rng), r % 3 ? QStringLiteral("x") : QStringLiteral("故障A")});
    }
  }
  // A level kept beyond LevelCount, laid out for another format.
  p.levels[5].format = static_cast<std::int16_t>(format == 1 ? 2 : 1);
  // The reader insists on the settings' format for a level in use, but has to accept this one
  // beyond the count with its own format and rows.
  p.levels[5].rows.push_back({1.5f, 1, QStringLiteral("o")});
  return p;
}

// Compares two sessions setting by setting and row by row. An ASSERT in here ends only this
// function, so the calling test goes on.
void expectSame(const Project &a, const Project &b) {
  // Every setting: the writer's own text of each is the same, and the
  // fields the screens read most, compared directly.
  Project sa, sb;
  // Fresh projects carry nothing but the settings, so a difference in rows or heading cannot show
  // up as a settings difference. Equal text alone would miss a setting the writer leaves out,
  // hence the direct comparisons after it.
  sa.settings = a.settings;
  sb.settings = b.settings;
  EXPECT_EQ(writeProject(sa), writeProject(sb));
  EXPECT_EQ(a.settings.TitleText, b.settings.TitleText);
  EXPECT_EQ(a.settings.XMax, b.settings.XMax);
  EXPECT_EQ(a.settings.DataFormat, b.settings.DataFormat);
  EXPECT_EQ(a.settings.ReturnPeriods, b.settings.ReturnPeriods);
  EXPECT_EQ(a.settings.Ranks, b.settings.Ranks);
  EXPECT_EQ(a.settings.GevShown, b.settings.GevShown);
  EXPECT_EQ(a.settings.ReturnAxisShown, b.settings.ReturnAxisShown);
  EXPECT_EQ(a.settings.FixedShape, b.settings.FixedShape);
  EXPECT_EQ(a.settings.BoundsMethod, b.settings.BoundsMethod);
  EXPECT_EQ(a.settings.Simulations, b.settings.Simulations);
  EXPECT_EQ(a.settings.Seed, b.settings.Seed);
  // Ten floats cover index 0 as well as the nine bounds kept at 1 to 9.
  EXPECT_EQ(std::memcmp(a.settings.WeightBinF.data(), b.settings.WeightBinF.data(), sizeof(float) * 10), 0);
  EXPECT_EQ(a.heading, b.heading);
  EXPECT_EQ(a.currentLevel, b.currentLevel);
  for (int level = 1; level <= kMaxLevels; ++level) {
    EXPECT_EQ(a.levels[level].format, b.levels[level].format) << level;
    EXPECT_EQ(a.levels[level].unsaved, b.levels[level].unsaved) << level;
    // The sizes have to match before the loop, which uses the row count of a to index b.
    ASSERT_EQ(a.levels[level].rows.size(), b.levels[level].rows.size()) << level;
    for (size_t r = 0; r < a.levels[level].rows.size(); ++r) {
      const DataFileRow &x = a.levels[level].rows[r];
      const DataFileRow &y = b.levels[level].rows[r];
      // Bit for bit: the same single, not merely an equal one.
      EXPECT_EQ(std::memcmp(&x.value, &y.value, sizeof(float)), 0) << level << ":" << r;
      EXPECT_EQ(x.count, y.count);
      EXPECT_EQ(x.mark, y.mark);
    }
  }
}

TEST(ProjectFile, EveryFormatReadsBackAsTheSameSession) {
  for (int format = 1; format <= 4; ++format) {
    SCOPED_TRACE(format);
    const Project p = sampleProject(format, format);
    const QByteArray bytes = writeProject(p);
    // The base is a default state, not p.settings. A setting missing from the document would come
    // back with its default, such as a BLifePercent other than the sample's 7, instead of being
    // masked by the right value.
    const Result<Project> back = readProject(bytes, *test::makeDefaultState());
    ASSERT_TRUE(back) << back.message().toStdString();
    expectSame(p, *back);
    // Writing the session again has to give the same bytes, so saving an opened project without
    // changes leaves its text as it was.
    EXPECT_EQ(writeProject(*back), bytes);
  }
}

// Each value is written as the shortest text that reads back to the same
// single: random bit patterns, and values whose shortest text is known.
TEST(ProjectFile, ValuesAreTheShortestTextOfTheSingle) {
  std::mt19937 rng(7);
  Project p = sampleProject(3, 1, 0);
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = rng();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    // Patterns for infinity and NaN are passed over, as JSON has no number for them. About one
    // pattern in 256 goes this way, so close to 20000 rows remain before the cut below.
    if (!std::isfinite(v)) continue;
    p.levels[1].rows.push_back({v, 1, QStringLiteral("x")});
  }
  // The sample's data size is 999, far below the rows made here, so it is raised to the limit and
  // the rows are cut to match.
  p.settings.DataSize = kMaxRows;
  p.levels[1].rows.resize(std::min<size_t>(p.levels[1].rows.size(), kMaxRows));
  const Result<Project> back = readProject(writeProject(p), p.settings);
  ASSERT_TRUE(back) << back.message().toStdString();
  expectSame(p, *back);

  struct Known {
    float value;
    const char *text;
  };
  // The last two are the largest single and the smallest subnormal. 1e-45 is enough for the latter
  // because no other single is nearer.
  for (const Known k : {Known{0.1f, "0.1"}, Known{1.0f, "1"}, Known{-2.5f, "-2.5"}, Known{1e20f, "1e+20"},
                        Known{3.4028235e38f, "3.4028235e+38"}, Known{1e-45f, "1e-45"}}) {
    Project one = sampleProject(1, 1, 0);
    one.levels[1].rows = {{k.value, 1, QStringLiteral("x")}};
    // The bracket before and the comma after pin the whole number: a longer text such as
    // 0.10000000149 would not match. The search also relies on rows being written without blanks.
    EXPECT_TRUE(writeProject(one).contains(QByteArray("[") + k.text + ",1,\"x\"]")) << k.text;
  }
}

TEST(ProjectFile, ASettingTheDocumentDoesNotNameKeepsItsValue) {
  Project p = sampleProject(2, 3);
  QJsonDocument doc = QJsonDocument::fromJson(writeProject(p));
  QJsonObject root = doc.object();
  QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
  // JSON values are copies, so the shortened settings object has to be put back into the root to
  // take effect.
  settings.remove(QStringLiteral("BLifePercent"));
  root.insert(QStringLiteral("settings"), settings);
  PlotSettings base = p.settings;
  // 33 is neither the 7 in the sample nor a value in the document, so it can only come from the
  // base.
  base.BLifePercent = 33;
  // The text now comes from Qt's own writer, so the reader must not depend on the layout or key
  // order writeProject uses.
  const Result<Project> back = readProject(QJsonDocument(root).toJson(), base);
  ASSERT_TRUE(back) << back.message().toStdString();
  EXPECT_EQ(back->settings.BLifePercent, 33);
}

// A document the program could not hold is refused whole, with a message.
TEST(ProjectFile, HostileDocumentsAreRefused) {
  // Five rows a level are enough for the cases that replace the third row and keep the document
  // small.
  const Project p = sampleProject(3, 5, 5);
  const QByteArray good = writeProject(p);
  const QJsonObject root = QJsonDocument::fromJson(good).object();
  // Each call edits its own copy of the root, so a case differs from the good document by that one
  // change and cases do not affect each other.
  auto edited = [&root](const std::function<void(QJsonObject &)> &edit) {
    QJsonObject r = root;
    edit(r);
    return QJsonDocument(r).toJson();
  };
  auto setting = [&edited](const char *key, QJsonValue v) {
    return edited([key, v](QJsonObject &r) {
      QJsonObject s = r.value(QStringLiteral("settings")).toObject();
      s.insert(QString::fromLatin1(key), v);
      r.insert(QStringLiteral("settings"), s);
    });
  };
  // The index is the level number from 1, the array counts from 0. Nested objects are copies, so
  // the changed level goes back into the array and the array into the root.
  auto level = [&edited](int index, const std::function<void(QJsonObject &)> &edit) {
    return edited([index, edit](QJsonObject &r) {
      QJsonArray levels = r.value(QStringLiteral("levels")).toArray();
      QJsonObject l = levels[index - 1].toObject();
      edit(l);
      levels[index - 1] = l;
      r.insert(QStringLiteral("levels"), levels);
    });
  };
  auto row = [&level](QJsonValue v) {
    return level(1, [v](QJsonObject &l) {
      QJsonArray rows = l.value(QStringLiteral("rows")).toArray();
      // Index 2 is the third row, which is why the messages expected for these cases name row 3 of
      // level 1.
      rows[2] = v;
      l.insert(QStringLiteral("rows"), rows);
    });
  };
  // Qt's JSON classes cannot write NaN, so the text itself is edited. The pattern is eight
  // characters long, a line break, six blanks and the bracket, so adding 8 lands on the first
  // character inside the array. It depends on the indentation writeProject gives.
  QByteArray nanRow = good;
  nanRow.replace(good.indexOf("\n      [") + 8, 1, "NaN,");
  QByteArray manyRows = edited([](QJsonObject &r) {
    QJsonArray levels = r.value(QStringLiteral("levels")).toArray();
    QJsonObject l = levels[0].toObject();
    QJsonArray rows;
    // The rows are valid one by one; it is their number that the reader has to refuse.
    for (int i = 0; i < 100000; ++i) rows.append(QJsonArray{1.5, 1, QStringLiteral("x")});
    l.insert(QStringLiteral("rows"), rows);
    levels[0] = l;
    r.insert(QStringLiteral("levels"), levels);
  });

  struct Case {
    const char *name;
    QByteArray bytes;
    // A case passes only if the message names the place or reason expected. Without it, a document
    // refused for something unrelated would look like a success.
    const char *says;  // part of the message
  };
  const Case cases[] = {
      {"empty", QByteArray(), "壊れています"},
      {"truncated", good.left(good.size() / 2), "壊れています"},
      {"not an object", QByteArray("[1,2,3]"), "壊れています"},
      {"a data file", QByteArray("\"h\",\"t\",1,1\r\n1,1,\"x\"\r\n"), "壊れています"},
      {"another format",
       edited([](QJsonObject &r) { r.insert(QStringLiteral("format"), QStringLiteral("x")); }),
       "ではありません"},
      {"newer version", edited([](QJsonObject &r) { r.insert(QStringLiteral("version"), 2); }), "新しい版"},
      {"version zero", edited([](QJsonObject &r) { r.insert(QStringLiteral("version"), 0); }), "version"},
      {"version as text",
       edited([](QJsonObject &r) { r.insert(QStringLiteral("version"), QStringLiteral("1")); }), "version"},
      {"no settings", edited([](QJsonObject &r) { r.remove(QStringLiteral("settings")); }), "settings"},
      {"format 9", setting("DataFormat", 9), "settings.DataFormat"},
      {"format 2.5", setting("DataFormat", 2.5), "settings.DataFormat"},
      {"level count as text", setting("LevelCount", QStringLiteral("3")), "settings.LevelCount"},
      {"size beyond 10000", setting("DataSize", 20000), "settings.DataSize"},
      // Only the choices the settings table gives: 85 % is no confidence the
      // menus offer, 0 no background code.
      {"confidence 85", setting("BoundsPercent", 85), "settings.BoundsPercent"},
      {"background 2", setting("BackMode", 2), "settings.BackMode"},
      {"B-life 51", setting("BLifePercent", 51), "settings.BLifePercent"},
      {"title as a number", setting("TitleText", 5), "settings.TitleText"},
      {"empty censor mark", setting("CensorMark", QString()), "settings.CensorMark"},
      {"short weight table", setting("WeightBinF", QJsonArray{1, 2}), "settings.WeightBinF"},
      {"return period 1", setting("ReturnPeriods", QJsonArray{10, 1}), "settings.ReturnPeriods"},
      {"no return period", setting("ReturnPeriods", QJsonArray{}), "settings.ReturnPeriods"},
      {"shape below 0", setting("FixedShape", -1), "settings.FixedShape"},
      {"shape above 100", setting("FixedShape", 1000), "settings.FixedShape"},
      {"simulations 99", setting("Simulations", 99), "settings.Simulations"},
      {"seed below 0", setting("Seed", -1), "settings.Seed"},
      {"return period as text", setting("ReturnPeriods", QJsonArray{QStringLiteral("10")}),
       "settings.ReturnPeriods"},
      {"colour beyond RGB",
       setting("LevelStyle",
               QJsonArray{QJsonObject{{QStringLiteral("Mark"), 1}, {QStringLiteral("Color"), -1}},
                          QJsonObject{}, QJsonObject{}, QJsonObject{}, QJsonObject{}}),
       "settings.LevelStyle"},
      {"current level beyond the count",
       edited([](QJsonObject &r) { r.insert(QStringLiteral("currentLevel"), 4); }), "currentLevel"},
      {"heading missing", edited([](QJsonObject &r) { r.remove(QStringLiteral("heading")); }), "heading"},
      {"four levels", edited([](QJsonObject &r) {
         QJsonArray levels = r.value(QStringLiteral("levels")).toArray();
         // Dropping the last entry leaves four of the five levels, and the list has to be complete
         // even when fewer are in use.
         levels.removeLast();
         r.insert(QStringLiteral("levels"), levels);
       }),
       "levels"},
      {"level format other than the settings'",
       level(2, [](QJsonObject &l) { l.insert(QStringLiteral("format"), 1); }), "水準2"},
      {"rows in a level never laid out",
       level(4,
             [](QJsonObject &l) {
               // The row itself is well formed. Level 4 has been given no format by the sample, so
               // there is no layout its values could belong to.
               l.insert(QStringLiteral("rows"), QJsonArray{QJsonArray{1, 1, QStringLiteral("x")}});
             }),
       "水準4"},
      {"rows not a list", level(1, [](QJsonObject &l) { l.insert(QStringLiteral("rows"), 3); }), "水準1"},
      {"unsaved as a number", level(1, [](QJsonObject &l) { l.insert(QStringLiteral("unsaved"), 1); }),
       "水準1"},
      {"NaN value", nanRow, "壊れています"},
      {"value beyond a single", row(QJsonArray{1e39, 1, QStringLiteral("x")}), "水準1の3行目"},
      {"value as text", row(QJsonArray{QStringLiteral("1"), 1, QStringLiteral("x")}), "水準1の3行目"},
      {"count beyond 32 bits", row(QJsonArray{1, 3e9, QStringLiteral("x")}), "水準1の3行目"},
      {"count with a fraction", row(QJsonArray{1, 1.5, QStringLiteral("x")}), "水準1の3行目"},
      {"mark as a number", row(QJsonArray{1, 1, 7}), "水準1の3行目"},
      {"two cells", row(QJsonArray{1, 1}), "水準1の3行目"},
      {"row as an object", row(QJsonObject{}), "水準1の3行目"},
      {"100,000 rows", manyRows, "水準1"},
      {"invalid UTF-8", QByteArray(good).replace("故障A", "\xff\xfe"), "壊れています"},
  };
  for (const Case &c : cases) {
    // The base holds the same settings as the good document, so the edit is the one thing that can
    // cause a refusal.
    const Result<Project> read = readProject(c.bytes, p.settings);
    EXPECT_FALSE(read) << c.name;
    EXPECT_TRUE(read.message().contains(QString::fromUtf8(c.says)))
        << c.name << ": " << read.message().toStdString();
  }
  // The unedited document has to be accepted with the same base; otherwise the refusals above
  // would prove nothing.
  const Result<Project> read = readProject(good, p.settings);
  EXPECT_TRUE(read) << read.message().toStdString();
}

TEST(ProjectFile, TheLevelStoreTakesTheProjectsRowsExactly) {
  auto s = test::makeDefaultState();
  Project p = sampleProject(3, 9, 12);
  // Assigning through the base type replaces the settings and leaves the state's level storage
  // alone.
  static_cast<PlotSettings &>(*s) = p.settings;
  s->DataSize = 999;
  // An empty return means the rows were stored.
  EXPECT_TRUE(storeProjectLevels(*s, p).isEmpty());
  for (int level = 1; level <= 3; ++level) {
    // The next row is the first free one: twelve rows fill 1 to 12, which leaves 13.
    ASSERT_EQ(s->LevelNextRow[level], 13);
    for (int r = 1; r <= 12; ++r) {
      // Rows in the store count from 1, those in the project's vector from 0. The values are
      // compared exactly, with no tolerance, as storing must not round them.
      const DataFileRow &row = p.levels[level].rows[static_cast<size_t>(r - 1)];
      EXPECT_EQ(s->LevelValue(r, level), row.value);
      EXPECT_EQ(s->LevelCountOf(r, level), row.count);
      EXPECT_EQ(s->LevelMark(r, level), row.mark);
      // The grid's text of the value reads back to the same single.
      EXPECT_EQ(static_cast<float>(numericValue(exactGeneralText(row.value))), row.value);
    }
  }
}

}  // namespace
