// Nothing beyond the paper's own behaviour changes what a user sees unless
// asked for: the report and the picture of every example, with the default
// settings and with the settings of the paper's own choices, are those
// recorded in tests/cli/golden/ (made by velk-plot before life data and
// the text layout came in). The only differences allowed are the paper's
// axis texts that used to overlap: a Y label moved up or down by up to 4
// units or left out, the lowest Y label moved left of the first X number,
// an X number left out or moved right, the unit's caption moved below the
// last X number; and what the sheet now says of itself: "( H(t)で計算 )"
// moved onto the heading's line after the heading (the band above it is a
// margin to the picture's top edge), the lines naming the bounds and the
// censoring direction (black, in the legend column below the legends), and
// a maximum-likelihood legend's log-likelihood in place of r.

#include "TestState.h"
#include "VectorProbe.h"
#include "cli/PlotCommand.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;

namespace {

QString example(const char *name) {
  return QStringLiteral(VELK_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

QByteArray golden(const QString &name) {
  QFile f(QStringLiteral(VELK_GOLDEN_DIR "/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

// The SVG without its text elements: every line, marker, rectangle and
// definition, byte for byte.
QByteArray withoutTexts(const QByteArray &svg) {
  static const QRegularExpression text(QStringLiteral("<text[^>]*>[^<]*</text>\n?"));
  return QString::fromUtf8(svg).remove(text).toUtf8();
}

struct Case {
  const char *name;
  std::vector<const char *> args;
};

void expectLeftOut(const test::SvgPicture::Text &t, double sx, double sy, const std::string &where) {
  // The baseline of a text whose cell starts at y = 358 (the X numbers'
  // row), in the SVG's pixels: the picture's top is y = -16.
  const double numbersTop = (358 + 16) * sy;
  const bool yLabel = std::fabs(t.base.x() + t.length * t.xScale - 68 * sx) < 0.05;
  const bool xNumber = t.base.y() > numbersTop;
  EXPECT_TRUE(yLabel || xNumber) << where << ": \"" << t.text.toStdString() << "\" is missing";
}

// The sheet's own lines (bounds, censoring direction): black, in the
// legend column (x = 448) or moved right a cell clear of the last X number,
// whole within the picture, on rows 22 and 23 (y = 336 and 352).
bool sheetNote(const test::SvgPicture::Text &t, double sx, double sy, const std::string &where) {
  const bool note = t.text.startsWith(test::qs(u"信頼限界: ")) || t.text.startsWith(test::qs(u"打ち切り: "));
  if (note) {
    EXPECT_EQ(t.fill, QStringLiteral("#000000")) << where;
    EXPECT_GE(t.base.x(), 448 * sx - 0.05) << where;
    EXPECT_LE(t.base.x() + t.length * t.xScale, 639 * sx + 0.05) << where;
    EXPECT_GT(t.base.y(), (336 + 16) * sy) << where;
    EXPECT_LT(t.base.y(), (352 + 16 + 16) * sy) << where;
  }
  return note;
}

void compareTexts(const QByteArray &before, const QByteArray &after, const std::string &where) {
  // One logical unit in SVG pixels: the picture of 1280 x 832 pixels shows
  // x from 0 to 639 and y from -16 to 399 (every case has at most three
  // levels).
  const double sx = 1280.0 / 639;
  const double sy = 832.0 / 415;
  const auto old = test::readSvg(before).texts;
  std::vector<test::SvgPicture::Text> now;
  for (const auto &t : test::readSvg(after).texts) {
    if (!sheetNote(t, sx, sy, where)) now.push_back(t);
  }
  ASSERT_FALSE(old.empty()) << where;
  size_t k = 0;
  for (const auto &n : now) {
    // A maximum-likelihood legend's last line: lnL where r was.
    const bool lnL = n.text.startsWith(QStringLiteral(" lnL ="));
    const auto matches = [&](const test::SvgPicture::Text &o) {
      return lnL ? o.text.startsWith(test::qs(u" ｒ   =")) : o.text == n.text;
    };
    // Texts left out were Y labels (they end at x = 68, left of the frame)
    // or X numbers (in the row below the frame).
    while (k < old.size() && !matches(old[k])) {
      expectLeftOut(old[k], sx, sy, where);
      ++k;
    }
    ASSERT_LT(k, old.size()) << where << ": \"" << n.text.toStdString() << "\" is new";
    const auto &o = old[k++];
    if (lnL) {
      EXPECT_EQ(n.base, o.base) << where;
      continue;
    }
    EXPECT_EQ(n.fill, o.fill) << where;
    EXPECT_EQ(n.fontSize, o.fontSize) << where;
    EXPECT_EQ(n.length, o.length) << where;
    const double dx = n.base.x() - o.base.x();
    const double dy = n.base.y() - o.base.y();
    if (dx == 0 && dy == 0) continue;
    const std::string what = where + ": \"" + n.text.toStdString() + "\" moved by " +
                             std::to_string(dx / sx) + ", " + std::to_string(dy / sy);
    if (n.text == test::qs(u"( H(t)で計算 )")) {
      // From (5, -8) to the heading's line (y = 0), after the heading.
      EXPECT_TRUE(dx > 0 && std::fabs(dy - 8 * sy) < 0.02) << what;
    } else if (n.text.startsWith(QStringLiteral("t["))) {
      EXPECT_TRUE(dx == 0 && dy > 0 && dy <= 16 * sy + 0.02) << what;
    } else if (dy == 0) {
      // The lowest Y label, moved left of the first X number, or an X
      // number moved right.
      EXPECT_TRUE((dx < 0 && dx >= -8 * sx - 0.02) || (dx > 0 && dx <= 16 * sx + 0.02)) << what;
    } else {
      EXPECT_TRUE(dx == 0 && std::fabs(dy) <= 4 * sy + 0.02) << what;  // a Y label
    }
  }
  for (; k < old.size(); ++k) expectLeftOut(old[k], sx, sy, where);
}

TEST(DefaultsUnchanged, EveryExampleReportsAndDrawsAsBefore) {
  const Case cases[] = {
      {"format1-complete", {"format1-complete.DAT"}},
      {"format2-censored", {"format2-censored.DAT"}},
      {"format3-counts", {"format3-counts.DAT"}},
      {"format4-interval", {"format4-interval.DAT"}},
      {"design-a", {"weibull/design-a.DAT"}},
      {"design-b", {"weibull/design-b.DAT"}},
      {"three-complete",
       {"--xmax", "2000", "format1-complete.DAT", "weibull/design-a.DAT", "weibull/design-b.DAT"}},
      {"three-complete-min",
       {"--dist", "min", "--xmax", "2000", "--yrange", "5", "format1-complete.DAT", "weibull/design-a.DAT",
        "weibull/design-b.DAT"}},
      {"weibull-mle",
       {"--dist", "min", "--xscale", "log", "--xmin", "100", "--xmax", "5000", "--fit", "mle", "--bounds",
        "90", "weibull/design-a.DAT", "weibull/design-b.DAT"}},
      {"censored-min", {"--dist", "min", "--xmax", "2000", "format2-censored.DAT"}},
      {"counts-min-yrange3",
       {"--dist", "min", "--yrange", "3", "--xmax", "2000", "--weighting", "off", "--tie", "optimistic",
        "format3-counts.DAT"}},
      {"interval-min-mle",
       {"--dist", "min", "--xmax", "2000", "--fit", "mle", "--bounds", "95", "format4-interval.DAT"}},
      {"censored-max-log-mle",
       {"--xscale", "log", "--xmin", "100", "--xmax", "5000", "--fit", "mle", "--bounds", "80", "--blife",
        "20", "format2-censored.DAT"}},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    const QString svg = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".svg"));
    QStringList args{QStringLiteral("--report"), QStringLiteral("-o"), svg};
    for (const char *a : c.args) {
      const QString arg = QString::fromLatin1(a);
      args << (arg.endsWith(QStringLiteral(".DAT")) ? example(a) : arg);
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    const SettingsStore store(test::missingStorePath());
    EXPECT_EQ(runPlotCommand(args, o, e, store), 0) << c.name << err.toStdString();
    o.flush();
    const QString name = QString::fromLatin1(c.name);
    // The one change of the report: the columns dist, mu, sigma and
    // threshold appended to each line. Without them it is the recorded one;
    // they name the paper's distribution, mu and sigma = 1/alpha are the
    // line's (of ln t on the logarithmic axis, where u is too), and no
    // threshold.
    QStringList withoutThem;
    for (const QString &line : out.split(u'\n')) {
      if (line.isEmpty()) {
        withoutThem << line;
        continue;
      }
      const QStringList cells = line.split(u'\t');
      ASSERT_GT(cells.size(), 4) << c.name;
      const QStringList added = cells.mid(cells.size() - 4);
      withoutThem << cells.mid(0, cells.size() - 4).join(u'\t');
      if (cells[0] == QStringLiteral("level")) {
        EXPECT_EQ(added.join(u'\t'), QStringLiteral("dist\tmu\tsigma\tthreshold")) << c.name;
        continue;
      }
      EXPECT_TRUE(added[0] == QStringLiteral("max") || added[0] == QStringLiteral("min")) << c.name;
      EXPECT_EQ(added[3], QStringLiteral("-")) << c.name;
      if (!line.contains(u':') && cells[3] != QStringLiteral("-") && cells[3] != QStringLiteral("none")) {
        EXPECT_NEAR(added[1].toDouble(), cells[4].toDouble(), 1e-6 * (1 + std::fabs(cells[4].toDouble())))
            << c.name;
        EXPECT_NEAR(added[2].toDouble() * cells[3].toDouble(), 1, 1e-6) << c.name;
      }
    }
    EXPECT_EQ(withoutThem.join(u'\n').toUtf8(), golden(name + QStringLiteral(".tsv"))) << c.name;
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
    const QByteArray now = f.readAll();
    const QByteArray before = golden(name + QStringLiteral(".svg"));
    EXPECT_EQ(withoutTexts(now), withoutTexts(before)) << c.name;
    compareTexts(before, now, c.name);
  }
}

}  // namespace
