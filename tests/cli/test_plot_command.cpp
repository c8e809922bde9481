/*
 * Runs the plot command on example files and on small files written into temporary folders, then
 * checks its exit status, its tab-separated report, its notes and the pictures it writes. Most
 * tests call the command in process through run(), cut the report into rows with reportLines() and
 * address cells by index or by heading name. Tests of the locale and of a missing display start
 * the built program instead, since those depend on a process's environment. Exit status 0 means
 * done, 1 a refusal or a problem with data or output, 2 arguments that make no sense. Many
 * expected numbers are worked out from closed forms, so a changed digit points at the calculation
 * and not at a recording.
 */
#include "../analysis/ReferenceData.h"
#include "TestState.h"
#include "analysis/LifeDistributions.h"
#include "cli/PlotCommand.h"
#include "core/DataFile.h"
#include "core/JapaneseText.h"
#include "core/Project.h"
#include "core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>

#include "VectorProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace velk;
using velk::test::qs;

namespace {

// The folder comes from a macro joined to the literal at compile time, so the name may include a
// subfolder, as in "weibull/life-test.DAT". Names must be Latin-1.
QString example(const char *name) {
  return QStringLiteral(VELK_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// What one run leaves behind. The status starts at -1, which is none of the exit codes tested
// here, so an Outcome that was never filled in cannot pass for a result.
struct Outcome {
  int status = -1;
  QString out, err;
};

// Calls the command in this process, with both streams writing into strings of the result. The
// settings store is opened on a path the test helper supplies, and a new one is made for each
// call, so one run hands no store object to the next.
Outcome run(const QStringList &args) {
  Outcome r;
  QTextStream out(&r.out);
  QTextStream err(&r.err);
  const SettingsStore store(test::missingStorePath());
  r.status = runPlotCommand(args, out, err, store);
  // The streams buffer their text and are destroyed only after the result has been returned.
  // Without these flushes the tail of the output could still be missing from the strings the
  // caller gets.
  out.flush();
  err.flush();
  return r;
}

// Row 0 is the heading and row k the k-th line under it. Dropping empty parts keeps the final
// newline from counting as a row, which the size checks below rely on; it also means that a blank
// line between blocks would go unnoticed here.
QStringList reportLines(const Outcome &r) {
  return r.out.split(u'\n', Qt::SkipEmptyParts);
}

// The order of the files on the command line gives the level numbers: the censored file is level
// 1, the complete one level 2. The X maximum of 2000 matters for the check that standard error is
// empty, because points beyond the axis produce a note there.
TEST(PlotCommand, PlotsTheExamplesAndReportsEveryLevel) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("plot.png"));
  const Outcome r =
      run({QStringLiteral("--report"), QStringLiteral("-o"), png, QStringLiteral("--xmax"),
           QStringLiteral("2000"), example("format2-censored.DAT"), example("format1-complete.DAT")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  const QStringList lines = reportLines(r);
  // One heading and one row for each of the two files.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0],
            QStringLiteral("level\tmethod\tpoints\talpha\tu\tmean\tvariance\tr\tshape\tscale\tfit\t"
                           "loglik\tblife\tblife_lower\tblife_upper\tad\tad_p\tdist\tmu\tsigma\tthreshold"));
  const QStringList one = lines[1].split(u'\t');
  // The cell numbers used from here on: 0 to 2 are level, method and points, 3 to 7 alpha, u,
  // mean, variance and r, 8 and 9 shape and scale, 10 fit, 11 loglik, 12 to 14 the B-life and its
  // bounds, 15 and 16 Anderson-Darling, 17 to 20 dist, mu, sigma and threshold. Optional columns
  // go in before dist, so cells 0 to 16 keep their places while the last four move.
  ASSERT_EQ(one.size(), 21);
  EXPECT_EQ(one[0], QStringLiteral("1"));
  EXPECT_EQ(one[1], QStringLiteral("H"));  // censored rows
  const QStringList two = lines[2].split(u'\t');
  EXPECT_EQ(two[1], QStringLiteral("F"));
  EXPECT_EQ(two[2], QStringLiteral("10"));
  for (const QStringList &l : {one, two}) {
    for (int i = 3; i < 8; ++i) {
      bool ok = false;
      const double v = l[i].toDouble(&ok);
      EXPECT_TRUE(ok && std::isfinite(v)) << l[i].toStdString();
    }
    // Shape and scale belong to the logarithmic paper; a least-squares fit
    // has no bounds.
    EXPECT_EQ(l[8], QStringLiteral("-"));
    EXPECT_EQ(l[9], QStringLiteral("-"));
    EXPECT_EQ(l[10], QStringLiteral("lsq"));
    EXPECT_EQ(l[13], QStringLiteral("-"));
    EXPECT_EQ(l[14], QStringLiteral("-"));
  }
  // Anderson-Darling only for the complete level.
  EXPECT_EQ(one[15], QStringLiteral("-"));
  EXPECT_NE(two[15], QStringLiteral("-"));
  // Reading the picture back checks two things at once: an image that is missing or cannot be
  // decoded has size 0 x 0, and a good one must have the default size, as no --size was given.
  const QImage img(png);
  EXPECT_EQ(img.size(), QSize(1280, 832));
}

// No --format is passed, so each format has to be recognised from the file itself. The method cell
// tells which way of plotting was taken: F for complete data, H for the three other formats,
// whichever of the two distributions is asked for.
TEST(PlotCommand, EveryFormatReadsItsOwnExample) {
  const std::pair<const char *, const char *> cases[] = {{"format1-complete.DAT", "F"},
                                                         {"format2-censored.DAT", "H"},
                                                         {"format3-counts.DAT", "H"},
                                                         {"format4-interval.DAT", "H"}};
  for (const auto &[file, method] : cases) {
    for (const char *dist : {"max", "min"}) {
      const Outcome r = run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                             QStringLiteral("--dist"), QString::fromLatin1(dist), example(file)});
      EXPECT_EQ(r.status, 0) << file << r.err.toStdString();
      const QStringList lines = reportLines(r);
      ASSERT_EQ(lines.size(), 2) << file;
      EXPECT_EQ(lines[1].split(u'\t')[1], QLatin1String(method)) << file;
      // The whole row is searched, so this also covers cells that no other check in this test
      // looks at. A value that does not apply is written as "-", which does not trip it.
      EXPECT_FALSE(lines[1].contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << file;
      EXPECT_FALSE(lines[1].contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << file;
    }
  }
}

// Compares whole rows as text, so a difference in one cell is enough. The extra options are put in
// front of the shared ones, which leaves the file name last.
TEST(PlotCommand, SettingsChangeTheResult) {
  const QStringList base = {QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                            example("format1-complete.DAT")};
  const QString weighted = reportLines(run(base))[1];
  const QString plain =
      reportLines(run(QStringList{QStringLiteral("--weighting"), QStringLiteral("off")} + base))[1];
  EXPECT_NE(weighted, plain);
  const QString minima =
      reportLines(run(QStringList{QStringLiteral("--dist"), QStringLiteral("min")} + base))[1];
  EXPECT_NE(minima, weighted);
}

// On the logarithmic axis the line is fitted to ln t, so the two extra columns can be checked
// against alpha and u. The X minimum has to be given, as the second half of the test shows.
TEST(PlotCommand, LogarithmicScaleReportsShapeAndScale) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("weibull.png"));
  const Outcome r = run({QStringLiteral("--report"), QStringLiteral("--xscale"), QStringLiteral("log"),
                         QStringLiteral("--dist"), QStringLiteral("min"), QStringLiteral("--xmin"),
                         QStringLiteral("100"), QStringLiteral("--xmax"), QStringLiteral("3000"),
                         QStringLiteral("-o"), png, example("format1-complete.DAT")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = reportLines(r);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0],
            QStringLiteral("level\tmethod\tpoints\talpha\tu\tmean\tvariance\tr\tshape\tscale\tfit\t"
                           "loglik\tblife\tblife_lower\tblife_upper\tad\tad_p\tdist\tmu\tsigma\tthreshold"));
  const QStringList v = lines[1].split(u'\t');
  ASSERT_EQ(v.size(), 21);
  std::vector<double> n;
  // Collects cells 3 to 9, so in n the order is: 0 alpha, 1 u, 2 mean, 3 variance, 4 r, 5 shape, 6
  // scale.
  for (int i = 3; i < 10; ++i) {
    bool ok = false;
    n.push_back(v[i].toDouble(&ok));
    EXPECT_TRUE(ok && std::isfinite(n.back())) << v[i].toStdString();
  }
  // alpha and u belong to ln t: shape is alpha, scale is exp(u); the mean
  // of the value lies near the scale for a shape near 2.
  EXPECT_EQ(n[5], n[0]);
  // Compared as a ratio, because the scale is in the units of the data and an absolute tolerance
  // would depend on its size.
  EXPECT_NEAR(n[6] / std::exp(n[1]), 1, 1e-6);
  // The mean of a Weibull distribution is the scale times Gamma(1 + 1/shape). For shape 2 the
  // factor is about 0.886, and it stays below 1 for shapes above 1, so the mean must fall between
  // half the scale and the scale.
  EXPECT_GT(n[2], 0.5 * n[6]);
  EXPECT_LT(n[2], n[6]);
  EXPECT_TRUE(QFile::exists(png));

  // The default XMin of 0 has no place on it: refused before drawing.
  const QString refused = dir.filePath(QStringLiteral("refused.png"));
  const Outcome z = run({QStringLiteral("--xscale"), QStringLiteral("log"), QStringLiteral("-o"), refused,
                         example("format1-complete.DAT")});
  // Status 1 and not 2: each option is well formed by itself, and it is the plot they describe
  // together that is refused.
  EXPECT_EQ(z.status, 1);
  EXPECT_TRUE(z.err.contains(qs(u"対数尺ではX軸の最小値を0より大きくしてください。"))) << z.err.toStdString();
  EXPECT_FALSE(QFile::exists(refused));

  // linear is the default.
  const Outcome lin =
      run({QStringLiteral("--report"), QStringLiteral("--xscale"), QStringLiteral("linear"),
           QStringLiteral("--xmax"), QStringLiteral("2000"), example("format1-complete.DAT")});
  // Naming the default must give the same report as leaving the option out, heading included.
  EXPECT_EQ(reportLines(lin), reportLines(run({QStringLiteral("--report"), QStringLiteral("--xmax"),
                                               QStringLiteral("2000"), example("format1-complete.DAT")})));
}

// The maximum-likelihood columns: the same numbers the plot window's table
// shows, bounds around the B-life that widen with the confidence level,
// and the least-squares report's first ten columns unchanged by the fit.
TEST(PlotCommand, MaximumLikelihoodWithBoundsAndBLives) {
  const QStringList files{example("format2-censored.DAT"), example("format1-complete.DAT")};
  const QStringList base{QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000")};
  const QStringList lsq = reportLines(run(base + files));
  // Holds the width of each level's B-life interval from the first pass, at 80 percent, for
  // comparison in the second, at 99 percent. The order of the two confidence levels in the loop
  // therefore matters.
  double width[2] = {0, 0};
  for (const char *level : {"80", "99"}) {
    const Outcome r =
        run(base +
            QStringList{QStringLiteral("--fit"), QStringLiteral("mle"), QStringLiteral("--bounds"),
                        QString::fromLatin1(level), QStringLiteral("--blife"), QStringLiteral("5")} +
            files);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = reportLines(r);
    ASSERT_EQ(lines.size(), 3);
    // Row 0 is the heading, so k is both the row and the level number, and row k of the
    // least-squares report belongs to the same file.
    for (int k = 1; k <= 2; ++k) {
      const QStringList l = lines[k].split(u'\t');
      const QStringList ls = lsq[k].split(u'\t');
      EXPECT_EQ(l.mid(0, 3), ls.mid(0, 3));
      EXPECT_EQ(l[7], ls[7]);  // r is that of the points
      EXPECT_NE(l[3], ls[3]);  // alpha of the other fit
      EXPECT_EQ(l[10], QStringLiteral("mle"));
      const double value = l[12].toDouble(), lower = l[13].toDouble(), upper = l[14].toDouble();
      EXPECT_LT(lower, value);
      EXPECT_GT(upper, value);
      // Both fits are judged by the same log-likelihood of the same data. The maximum-likelihood
      // line has the highest value a line can reach, so the least-squares line may at best equal
      // it.
      EXPECT_GE(l[11].toDouble(), ls[11].toDouble());  // the likelihood's maximum
      // The first character of the confidence level tells the passes apart: '8' stores the width,
      // and with '9' the stored value is kept and the new width must exceed it.
      width[k - 1] = level[0] == '8' ? upper - lower : width[k - 1];
      if (level[0] == '9') {
        EXPECT_GT(upper - lower, width[k - 1]);
      }
    }
  }
}

// Status 2 is kept for arguments that cannot be understood or lie outside their range, as against
// status 1 for a plot that is refused. A message is required with it.
TEST(PlotCommand, UsageErrorsExitWithTwo) {
  // Apart from the empty list and the list of too many files, each entry has one wrong option and
  // an example file that would plot, so the refusal can only come from that option. Several values
  // sit just outside a limit: 998 for the data size, 0 and 51 for the B-life percentage. The forms
  // ending in "=" pass an empty value. 1e39 is a valid double but lies beyond the range of a
  // single-precision number.
  const QStringList cases[] = {
      {},
      {QStringLiteral("--bogus"), example("format1-complete.DAT")},
      {QStringLiteral("--format"), QStringLiteral("5"), example("format1-complete.DAT")},
      {QStringLiteral("--yrange"), QStringLiteral("0"), example("format1-complete.DAT")},
      {QStringLiteral("--dist"), QStringLiteral("mid"), example("format1-complete.DAT")},
      {QStringLiteral("--xmin"), QStringLiteral("abc"), example("format1-complete.DAT")},
      {QStringLiteral("--xmax"), QStringLiteral("1e39"), example("format1-complete.DAT")},
      {QStringLiteral("--data-size"), QStringLiteral("998"), example("format1-complete.DAT")},
      {QStringLiteral("--size"), QStringLiteral("10x10"), example("format1-complete.DAT")},
      {QStringLiteral("--censor-mark="), example("format1-complete.DAT")},
      {QStringLiteral("--xscale"), QStringLiteral("logarithmic"), example("format1-complete.DAT")},
      {QStringLiteral("--fit"), QStringLiteral("ml"), example("format1-complete.DAT")},
      {QStringLiteral("--bounds"), QStringLiteral("85"), example("format1-complete.DAT")},
      {QStringLiteral("--blife"), QStringLiteral("51"), example("format1-complete.DAT")},
      {QStringLiteral("--blife"), QStringLiteral("0"), example("format1-complete.DAT")},
      {QStringLiteral("--censoring"), QStringLiteral("left"), example("format1-complete.DAT")},
      {QStringLiteral("--positions"), QStringLiteral("kaplan"), example("format1-complete.DAT")},
      {QStringLiteral("--points="), example("format1-complete.DAT")},
      {example("format1-complete.DAT"), example("format1-complete.DAT"), example("format1-complete.DAT"),
       example("format1-complete.DAT"), example("format1-complete.DAT"), example("format1-complete.DAT")},
  };
  // The whole argument list is printed on failure, as the entries have no names.
  for (const QStringList &args : cases) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
  }
  const Outcome h = run({QStringLiteral("--help")});
  EXPECT_EQ(h.status, 0);
  // The help answers whatever else the arguments hold.
  const Outcome withOthers =
      run({QStringLiteral("--dist"), QStringLiteral("sideways"), QStringLiteral("--help")});
  // These arguments hold a distribution that does not exist and name no file; either would give
  // status 2 without --help. The text must match the plain help exactly.
  EXPECT_EQ(withOthers.status, 0);
  EXPECT_EQ(withOthers.out, h.out);
  EXPECT_TRUE(h.out.contains(QStringLiteral("--censor-mark")));
  // Some entries carry the placeholder of the option's value, such as "--xmin V", so the help has
  // to show that the option takes one.
  for (const char *option : {"--censoring", "--positions", "--points", "--bounds-method", "--compare",
                             "--lang", "--xmin V", "--xmax V", "-o PATH"}) {
    EXPECT_TRUE(h.out.contains(QString::fromLatin1(option))) << option;
  }
  // The help is made from the options' own descriptions: a percent sign is
  // printed as one, and the option list ends before the exit codes.
  EXPECT_FALSE(h.out.contains(QStringLiteral("%%")));
  EXPECT_TRUE(h.out.contains(QStringLiteral("(両側、%)")));
  EXPECT_LT(h.out.indexOf(QStringLiteral("--help")), h.out.indexOf(QStringLiteral("終了コード")));
}

// A life test with suspensions on Weibull paper: Johnson's positions, the
// points as the paper shows them, and the same file on the paper that
// counts downward for comparison.
TEST(PlotCommand, LifeDataWithJohnsonPositionsAndThePoints) {
  QTemporaryDir dir;
  const QString points = dir.filePath(QStringLiteral("p.tsv"));
  const QStringList common = {QStringLiteral("--dist"), QStringLiteral("min"),    QStringLiteral("--xscale"),
                              QStringLiteral("log"),    QStringLiteral("--xmin"), QStringLiteral("100"),
                              QStringLiteral("--xmax"), QStringLiteral("2000"),   QStringLiteral("--report")};
  // The points go to a file of their own, while the report stays on standard output, so both can
  // be checked from one run.
  const QString file = example("weibull/life-test.DAT");
  const Outcome life = run(common + QStringList{QStringLiteral("--censoring"), QStringLiteral("right"),
                                                QStringLiteral("--positions"), QStringLiteral("johnson"),
                                                QStringLiteral("--points"), points, file});
  ASSERT_EQ(life.status, 0) << life.err.toStdString();
  const QStringList lines = reportLines(life);
  ASSERT_EQ(lines.size(), 2);
  const QStringList row = lines[1].split(u'\t');
  EXPECT_EQ(row[1], QStringLiteral("J"));
  // Eleven plotted points. The file written by --points must then have twelve lines, its heading
  // and one for each point.
  EXPECT_EQ(row[2], QStringLiteral("11"));

  QFile f(points);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList written = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(written.size(), 12);
  EXPECT_EQ(written[0], QStringLiteral("level\tvalue\tF\tlower\tupper"));
  // The first failure of 17 units: Johnson's rank 1, median rank of 1 in 17.
  EXPECT_EQ(written[1].section(u'\t', 1, 1), QStringLiteral("152"));
  // The median rank of the smallest of n values has the closed form 1 - 0.5^(1/n). For n = 17 that
  // is about 0.0400. The suspended units count in n although they get no point of their own.
  EXPECT_NEAR(written[1].section(u'\t', 2, 2).toDouble(), 1 - std::pow(0.5, 1.0 / 17), 1e-7);
  // Starting from 0 makes the loop check two things: the first F is above zero, and each later one
  // is strictly larger than the one before, so no two points share a plotting position.
  double last = 0;
  for (qsizetype i = 1; i < written.size(); ++i) {
    const double F = written[i].section(u'\t', 2, 2).toDouble();
    EXPECT_GT(F, last) << i;
    last = F;
  }

  // Counted downward the same file reads its censored rows as lying below
  // their values: another method, other parameters.
  const Outcome ranking = run(common + QStringList{file});
  ASSERT_EQ(ranking.status, 0);
  const QStringList other = reportLines(ranking)[1].split(u'\t');
  EXPECT_EQ(other[1], QStringLiteral("H"));
  EXPECT_NE(other[3], row[3]);
}

TEST(PlotCommand, MessagesGoToStandardErrorAndExitWithOne) {
  QTemporaryDir dir;
  // Refused file: nothing drawn, no picture.
  {
    const QString png = dir.filePath(QStringLiteral("refused.png"));
    // The two examples have different input formats, and the levels of one plot share one format,
    // so the second file cannot be added to the first.
    const Outcome r =
        run({QStringLiteral("-o"), png, example("format2-censored.DAT"), example("format3-counts.DAT")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(qs(u"入力形式が違います。")));
    EXPECT_FALSE(QFile::exists(png));
  }
  // A missing file.
  {
    // The folder exists but holds no such file, so the message is about the file itself.
    const Outcome r = run({dir.filePath(QStringLiteral("none.DAT"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(qs(u"ファイルがありません")));
  }
  // An X range of no width: refused before drawing, no picture.
  {
    const QString png = dir.filePath(QStringLiteral("flat.png"));
    const Outcome r = run({QStringLiteral("-o"), png, QStringLiteral("--xmin"), QStringLiteral("5"),
                           QStringLiteral("--xmax"), QStringLiteral("5"), example("format1-complete.DAT")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(QFile::exists(png));
  }
  // The picture cannot be written: reported.
  {
    // The parent folder does not exist, so opening the output fails whatever the rights of the
    // user running the tests. The data and the settings are fine, which leaves the picture as the
    // one reason for status 1.
    const Outcome r = run({QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/folder/p.bmp")),
                           example("format1-complete.DAT")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(qs(u"画面を保存できませんでした。")));
  }
}

TEST(PlotCommand, DamagedFilesAreRefusedWithAMessage) {
  QTemporaryDir dir;
  // The contents of a good file are read once by a lambda called on the spot, which lets the
  // result be const. One of the damaged cases is made by cutting it in half.
  const QByteArray good = [] {
    QFile f(example("format3-counts.DAT"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // The damage in order: a file cut off in the middle; a value too large for a double; a count too
  // large for 32 bits; a negative number of rows; a heading that promises 10001 rows with one
  // following; a mark made of a lone byte outside ASCII; and a file of no bytes. In each, the
  // refusal must come before anything is computed, which is why nan and inf are looked for below.
  const QByteArray cases[] = {
      good.left(good.size() / 2),
      QByteArray("\"t(i) \",\"T\",3,3\r\n1,1,\"x\"\r\n1e999,1,\"x\"\r\n3,1,\"x\"\r\n"),
      QByteArray("\"t(i) \",\"T\",3,3\r\n1,1,\"x\"\r\n2,99999999999,\"x\"\r\n3,1,\"x\"\r\n"),
      QByteArray("\"t(i) \",\"T\",-1,3\r\n"),
      QByteArray("\"t(i) \",\"T\",10001,3\r\n1,1,\"x\"\r\n"),
      QByteArray("\"t(i) \",\"T\",2,3\r\n1,1,\"\x82\"\r\n2,1,\"x\"\r\n"),
      QByteArray(),
  };
  int k = 0;
  for (const QByteArray &bytes : cases) {
    // k is raised while the name is built, so a failure message that shows k = 1 is about
    // bad0.DAT.
    const QString path = dir.filePath(QStringLiteral("bad%1.DAT").arg(k++));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before the run, so that the bytes are on disk when the command opens the file by its
    // path.
    f.close();
    const QString png = dir.filePath(QStringLiteral("bad.png"));
    const Outcome r = run({QStringLiteral("--report"), QStringLiteral("-o"), png, path});
    EXPECT_EQ(r.status, 1) << k;
    EXPECT_FALSE(r.err.isEmpty()) << k;
    EXPECT_FALSE(r.out.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << k;
    EXPECT_FALSE(r.out.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << k;
    EXPECT_FALSE(QFile::exists(png)) << k;
  }
}

TEST(PlotCommand, RowsBeyondTheDataSizeAreDroppedWithANote) {
  QTemporaryDir dir;
  // The heading announces 1200 rows in format 1, and the values are simply 1 to 1200. An X maximum
  // of 1200 keeps all of them on the axis, so the note about dropped rows is not mixed with one
  // about points outside.
  QByteArray bytes("\"t(i) \",\"big\",1200,1\r\n");
  for (int i = 1; i <= 1200; ++i) bytes += QByteArray::number(i) + ",1,\"x\"\r\n";
  const QString path = dir.filePath(QStringLiteral("big.DAT"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const Outcome r = run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("1200"), path});
  // Status 1 although a report is still produced: the first 999 rows are used, and the message
  // names both the file's 1200 rows and the limit of 999.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(qs(u"ファイルデータのサイズは 1200です。[データ入力可能数=999]")));
  EXPECT_EQ(reportLines(r)[1].split(u'\t')[2], QStringLiteral("999"));
  // With room for 5000 rows nothing is dropped, and the point count is the full 1200.
  EXPECT_EQ(reportLines(run(
                {QStringLiteral("--report"), QStringLiteral("--data-size"), QStringLiteral("5000"), path}))[1]
                .split(u'\t')[2],
            QStringLiteral("1200"));
}

// -o chooses the picture's format by the name's ending: .png, .svg, .pdf
// in any case; any other name is a Windows bitmap under exactly that name.
TEST(PlotCommand, TheOutputNameChoosesTheFormat) {
  QTemporaryDir dir;
  // Pairs of an output name and the first bytes the file must have. The names cover upper and
  // mixed case, no ending at all, a known ending that is not the last one, and an ending that
  // merely begins like a known one; these last three must give a bitmap.
  const struct {
    const char *name;
    QByteArray magic;
  } cases[] = {
      {"plot.png", "\x89PNG"}, {"plot.PNG", "\x89PNG"}, {"plot.svg", "<?xml"}, {"Plot.SVG", "<?xml"},
      {"plot.pdf", "%PDF-"},   {"plot.Pdf", "%PDF-"},   {"plot", "BM"},        {"plot.svg.old", "BM"},
      {"plot.bmp", "BM"},      {"plot.pdfx", "BM"},
  };
  for (const auto &c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    const Outcome r = run({QStringLiteral("-o"), path, QStringLiteral("--size"), QStringLiteral("800x520"),
                           QStringLiteral("--xmax"), QStringLiteral("2000"), example("format2-censored.DAT"),
                           example("format1-complete.DAT")});
    EXPECT_EQ(r.status, 0) << c.name << r.err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith(c.magic)) << c.name;
    // An SVG is checked as a document: it must load, its own size must be the one asked for, and
    // its markers are counted. The 17 markers are the plotted points alone, as censored rows have
    // none.
    if (c.magic == "<?xml") {
      QSvgRenderer svg(bytes);
      EXPECT_TRUE(svg.isValid()) << c.name;
      EXPECT_EQ(svg.defaultSize(), QSize(800, 520)) << c.name;
      const test::SvgPicture pic = test::readSvg(bytes);
      EXPECT_EQ(pic.uses.size(), 17u) << c.name;  // seven failures of level 1, ten of level 2
    } else if (c.magic == "%PDF-") {
      // A PDF page is measured in points and not in pixels, so only its landscape shape is
      // compared. Finding the second level's label in the extracted text shows that the text was
      // stored as text.
      const test::PdfFacts pdf = test::readPdf(path);
      EXPECT_EQ(pdf.pages, 1) << c.name;
      EXPECT_GT(pdf.widthPt, pdf.heightPt) << c.name;
      EXPECT_TRUE(pdf.text.contains(qs(u"水準 :2"))) << c.name;
    } else {
      EXPECT_EQ(QImage::fromData(bytes).size(), QSize(800, 520)) << c.name;
    }
    // The position of c in the array, plus one, is the number of runs so far. The loop must
    // therefore take c by reference, and the folder must hold exactly one new file for each run.
    // Since "plot.png" and "plot.PNG" count as two files, the file system has to tell upper from
    // lower case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), &c - cases + 1) << c.name;  // no ending added
  }

  // A folder that does not exist: reported, exit 1.
  const Outcome r = run({QStringLiteral("-o"), dir.filePath(QStringLiteral("missing/plot.svg")),
                         QStringLiteral("--xmax"), QStringLiteral("2000"), example("format1-complete.DAT")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(qs(u"画面を保存できませんでした。")));
}

// The command as a user runs it on a system of the given locale.
struct LocaleRun {
  // Stays -1 if the program did not start or did not finish in time.
  int status = -1;
  QString out, err;
};
// Starts the built program with an environment of its own, as the locale is taken from there. The
// temporary home folder is declared before the process object, so it is removed only after that
// object is gone.
LocaleRun runOnLocale(const char *locale, const QStringList &args) {
  QTemporaryDir home;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());  // no stored preferences
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
  env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
  // LANGUAGE takes precedence over LANG where it is honoured, so a value inherited from the
  // developer's session could decide the result. The first two letters of the locale are its
  // language: "de_DE.UTF-8" gives "de".
  env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(locale).left(2));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VELK_PLOT_BIN), args);
  LocaleRun r;
  // After 30 seconds the run is given up and the untouched result, with status -1, is returned.
  // The process object's destructor kills a program that is still running.
  if (!p.waitForFinished(30000)) return r;
  r.status = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The locale decides the language of the help, the messages and the usage
// errors; --lang ja|en overrides it. The report's headings are column names
// for programs, the same in both.
TEST(PlotCommand, SpeaksTheLocalesLanguageOrTheOneAskedFor) {
  // Used for both ends of the X axis. A range of no width is refused with status 1, which gives a
  // message that does not come from parsing the options.
  const QString same = QStringLiteral("100");
  const QStringList refused = {
      QStringLiteral("--report"),     QStringLiteral("--xmin"), same, QStringLiteral("--xmax"), same,
      example("format1-complete.DAT")};
  struct Case {
    const char *what;
    const char *locale;
    QStringList args;
    int status;
    bool japanese;      // the text the user reads is Japanese (else English)
    const char *start;  // what that text starts with
  };
  // The cases cross the system's language with the one asked for. A German system gets English, as
  // does a request for a language that is not offered. An empty start string accepts whatever the
  // text begins with, so there only the language is checked.
  const Case cases[] = {
      {"help, English system", "en_US.UTF-8", {QStringLiteral("--help")}, 0, false, "Usage: velk-plot"},
      {"help, German system", "de_DE.UTF-8", {QStringLiteral("--help")}, 0, false, "Usage: velk-plot"},
      {"help, Japanese system", "ja_JP.UTF-8", {QStringLiteral("--help")}, 0, true, "使い方: velk-plot"},
      {"help, --lang ja",
       "en_US.UTF-8",
       {QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("--help")},
       0,
       true,
       "使い方: velk-plot"},
      {"help, --lang=en",
       "ja_JP.UTF-8",
       {QStringLiteral("--lang=en"), QStringLiteral("--help")},
       0,
       false,
       "Usage: velk-plot"},
      {"usage error, English",
       "en_US.UTF-8",
       {QStringLiteral("--dist"), QStringLiteral("sideways")},
       2,
       false,
       ""},
      {"usage error, --lang ja",
       "en_US.UTF-8",
       {QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("--dist"), QStringLiteral("sideways")},
       2,
       true,
       ""},
      {"a language it does not speak",
       "en_US.UTF-8",
       {QStringLiteral("--lang"), QStringLiteral("fr")},
       2,
       false,
       ""},
      {"refused plot, English", "en_US.UTF-8", refused, 1, false, ""},
      {"refused plot, --lang ja", "en_US.UTF-8",
       QStringList{QStringLiteral("--lang"), QStringLiteral("ja")} + refused, 1, true, ""},
  };
  // The heading of the first report seen; later ones, in the other language, must equal it.
  QString header;
  for (const Case &c : cases) {
    const LocaleRun r = runOnLocale(c.locale, c.args);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err.toStdString();
    // A successful run is read from standard output, where the help goes, and any other from
    // standard error, where messages go.
    const QString read = c.status == 0 ? r.out : r.err;
    ASSERT_FALSE(read.trimmed().isEmpty()) << c.what;
    EXPECT_EQ(hasJapanese(read), c.japanese) << c.what << ": " << read.toStdString();
    EXPECT_TRUE(read.startsWith(QString::fromUtf8(c.start))) << c.what << ": " << read.toStdString();
    // The refused plots still print the report's heading on standard output, which is how the two
    // languages can be compared here.
    if (c.args.contains(QStringLiteral("--report"))) {
      const QString first = r.out.section(u'\n', 0, 0);
      EXPECT_TRUE(first.startsWith(QStringLiteral("level\tmethod"))) << c.what << ": " << first.toStdString();
      if (header.isEmpty()) header = first;
      EXPECT_EQ(first, header) << c.what;
    }
  }
}

// Takes away both display variables and the choice of Qt platform, so the program has to draw
// without a window system by its own means. It runs as a separate process because the test
// program's own platform is already set up.
TEST(PlotCommand, RunsWithoutAnyDisplay) {
  QTemporaryDir dir;
  const QString bmp = dir.filePath(QStringLiteral("plot"));
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.insert(QStringLiteral("HOME"), dir.path());  // no stored preferences
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(VELK_PLOT_BIN),
          {QStringLiteral("--report"), QStringLiteral("-o"), bmp, QStringLiteral("--size"),
           QStringLiteral("640x416"), QStringLiteral("--xmax"), QStringLiteral("2000"),
           example("format4-interval.DAT")});
  ASSERT_TRUE(p.waitForFinished(30000));
  // The text after << is evaluated only when the check fails. On success standard error is
  // therefore still unread when the next line tests that it is empty.
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(p.readAllStandardError().isEmpty());
  EXPECT_TRUE(p.readAllStandardOutput().startsWith("level\tmethod"));
  QFile f(bmp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("BM"));
  // The file name has no ending to go by, so the format is named for the reader.
  EXPECT_EQ(QImage(bmp, "BMP").size(), QSize(640, 416));
}

}  // namespace

namespace {

// A project holding the example files as its levels, with the settings the
// command starts from and the given changes.
QByteArray projectOf(std::initializer_list<const char *> files,
                     const std::function<void(PlotSettings &)> &change) {
  // Begins from the default state's settings and replaces what the files bring with them. Levels
  // are numbered from 1, which is why the counter is raised before it is used.
  auto s = test::makeDefaultState();
  Project p;
  p.settings = *s;
  p.settings.LevelCount = static_cast<std::int16_t>(files.size());
  int level = 0;
  for (const char *file : files) {
    ++level;
    // The result of loading is dereferenced without a check, so the example file must exist. The
    // heading has to be read before the rows, as it tells how many there are.
    DataFileReader reader(*DataFileReader::loadBytes(example(file)));
    EXPECT_TRUE(reader.readHeader());
    const Result<std::vector<DataFileRow>> read = reader.readRows(reader.header().rowCount);
    EXPECT_TRUE(read) << read.message().toStdString();
    // The failure has been recorded by then; going on leaves this level empty instead of touching
    // a result that is not there.
    if (!read) continue;
    const std::vector<DataFileRow> &rows = *read;
    // The first file decides the input format, the title and the value heading. Later levels are
    // stored under the first one's format, so the files passed in must share it.
    if (level == 1) {
      p.settings.DataFormat = reader.header().dataFormat;
      p.settings.TitleText = reader.header().title;
      p.heading = reader.header().valueHeading;
    }
    p.levels[level].format = p.settings.DataFormat;
    p.levels[level].rows = rows;
  }
  // The caller's changes come last, so they win over what the files have set.
  change(p.settings);
  return writeProject(p);
}

// Uses one fixed name, so a second call in the same folder replaces the first project. The file
// object closes itself on return, which puts the bytes on disk before the caller runs the command
// on the path.
QString written(const QTemporaryDir &dir, const QByteArray &bytes) {
  const QString path = dir.filePath(QStringLiteral("analysis.velkproj"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

}  // namespace

// A project plots as its files with its settings would; an option on the
// command line overrides the project's setting.
TEST(PlotCommand, AProjectPlotsWithItsOwnSettings) {
  QTemporaryDir dir;
  const QString path =
      written(dir, projectOf({"format3-counts.DAT", "format3-counts.DAT"}, [](PlotSettings &s) {
                s.XMax = 2000;
                s.DistKind = DistKindCode::Minimum;
                s.FitMethod = FitMethodCode::MaximumLikelihood;
                s.BLifePercent = 20;
              }));
  const Outcome fromProject = run({QStringLiteral("--report"), path});
  EXPECT_EQ(fromProject.status, 0) << fromProject.err.toStdString();
  // The options repeat, one for one, the four settings changed in the project above. A change on
  // either side has to be made on the other too, because the two reports are compared as whole
  // texts.
  const Outcome fromFiles = run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                                 QStringLiteral("--dist"), QStringLiteral("min"), QStringLiteral("--fit"),
                                 QStringLiteral("mle"), QStringLiteral("--blife"), QStringLiteral("20"),
                                 example("format3-counts.DAT"), example("format3-counts.DAT")});
  ASSERT_EQ(fromFiles.status, 0) << fromFiles.err.toStdString();
  EXPECT_EQ(fromProject.out, fromFiles.out);
  ASSERT_EQ(reportLines(fromProject).size(), 3);
  EXPECT_EQ(reportLines(fromProject)[1].split(u'\t')[10], QStringLiteral("mle"));

  // Only the fit method is given on the command line. Cell 10 must show it in place of the stored
  // maximum likelihood, while the X maximum and the rest still come from the project.
  const Outcome overridden =
      run({QStringLiteral("--report"), QStringLiteral("--fit"), QStringLiteral("lsq"), path});
  EXPECT_EQ(overridden.status, 0) << overridden.err.toStdString();
  EXPECT_EQ(reportLines(overridden)[1].split(u'\t')[10], QStringLiteral("lsq"));

  // Its picture, as the options ask.
  const QString png = dir.filePath(QStringLiteral("p.png"));
  EXPECT_EQ(run({QStringLiteral("-o"), png, path}).status, 0);
  EXPECT_EQ(QImage(png).size(), QSize(1280, 832));
}

TEST(PlotCommand, ADamagedOrNewerProjectIsRefused) {
  QTemporaryDir dir;
  const QByteArray good = projectOf({"format1-complete.DAT"}, [](PlotSettings &) {});
  // Each case pairs changed project bytes with a part of the expected message. The replacements
  // depend on the exact spelling the writer uses, including the space after the colon; if that
  // changes, nothing is replaced and the project is accepted, so the test fails. The last case
  // expects the message to name the setting at fault.
  const std::pair<QByteArray, const char16_t *> cases[] = {
      {good.left(good.size() / 2), u"壊れています"},
      {QByteArray(good).replace("\"version\": 1", "\"version\": 2"), u"新しい版"},
      {QByteArray(good).replace("\"LevelCount\": 1", "\"LevelCount\": 9"), u"settings.LevelCount"},
  };
  for (const auto &[bytes, says] : cases) {
    const Outcome r = run({QStringLiteral("--report"), written(dir, bytes)});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf16(says))) << r.err.toStdString();
    // Not even the report's heading is printed, since the project is refused before there are
    // levels to report.
    EXPECT_TRUE(r.out.isEmpty());
  }
}

namespace {

TEST(PlotCommandLikelihoodRatio, BoundsMethodAndCompareAgreeWithTheAnalysis) {
  // Two Weibull designs on the life-data paper, as an engineer compares
  // them.
  const QStringList files{example("weibull/design-a.DAT"), example("weibull/design-b.DAT")};
  const QStringList base{QStringLiteral("--fit"),       QStringLiteral("mle"),    QStringLiteral("--bounds"),
                         QStringLiteral("90"),          QStringLiteral("--dist"), QStringLiteral("min"),
                         QStringLiteral("--censoring"), QStringLiteral("right"),  QStringLiteral("--xscale"),
                         QStringLiteral("log"),         QStringLiteral("--xmin"), QStringLiteral("10"),
                         QStringLiteral("--xmax"),      QStringLiteral("10000"),  QStringLiteral("--report")};
  const Outcome fisher = run(base + files);
  const Outcome lr =
      run(base +
          QStringList{QStringLiteral("--bounds-method"), QStringLiteral("lr"), QStringLiteral("--compare")} +
          files);
  ASSERT_EQ(lr.status, 0) << lr.err.toStdString();
  const QStringList f = reportLines(fisher), l = reportLines(lr);
  // The report comes first, in rows 0 to 2, and the comparison fills rows 3 to 5.
  ASSERT_EQ(l.size(), 3 + 3);  // report, then the comparison's heading and two tests
  for (int k = 1; k <= 2; ++k) {
    const QStringList fc = f[k].split(u'\t'), lc = l[k].split(u'\t');
    // Compared as text: the method of the bounds must not touch the estimate by even one printed
    // digit. The bounds themselves have to differ and still enclose it.
    EXPECT_EQ(lc[12], fc[12]);  // the same B-life
    EXPECT_NE(lc[13], fc[13]);  // other bounds
    EXPECT_NE(lc[14], fc[14]);
    EXPECT_LT(lc[13].toDouble(), lc[12].toDouble());
    EXPECT_GT(lc[14].toDouble(), lc[12].toDouble());
  }
  EXPECT_EQ(l[3], QStringLiteral("test\tlevels\tstatistic\tdf\tp"));
  const QStringList same = l[4].split(u'\t'), shape = l[5].split(u'\t');
  EXPECT_EQ(same[0], QStringLiteral("same_distribution"));
  EXPECT_EQ(shape[0], QStringLiteral("same_shape"));
  EXPECT_EQ(same[1], QStringLiteral("1,2"));
  // The degrees of freedom are the parameters saved by each hypothesis. Two separate Weibull fits
  // have four; one common distribution has two, which saves 2; a common shape with two scales has
  // three, which saves 1.
  EXPECT_EQ(same[3], QStringLiteral("2"));
  EXPECT_EQ(shape[3], QStringLiteral("1"));
  // p from the statistic by the chi-square distribution: for two degrees
  // of freedom exactly exp(-x/2).
  EXPECT_NEAR(same[4].toDouble(), std::exp(-same[2].toDouble() / 2), 1e-8);
  EXPECT_NEAR(shape[4].toDouble(), std::erfc(std::sqrt(shape[2].toDouble() / 2)), 1e-8);

  // The comparison alone, with the default (Fisher) bounds: the same tests.
  const Outcome only =
      run(QStringList{QStringLiteral("--compare"), QStringLiteral("--dist"), QStringLiteral("min"),
                      QStringLiteral("--censoring"), QStringLiteral("right"), QStringLiteral("--xscale"),
                      QStringLiteral("log"), QStringLiteral("--xmin"), QStringLiteral("10"),
                      QStringLiteral("--xmax"), QStringLiteral("10000")} +
          files);
  EXPECT_EQ(reportLines(only), l.mid(3));

  // One level: dashes and a note, never NaN.
  const Outcome one = run(QStringList{QStringLiteral("--compare"), example("format1-complete.DAT")});
  // Status 1 with the rows still printed, so a program reading the output finds the layout it
  // expects.
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(reportLines(one), (QStringList{QStringLiteral("test\tlevels\tstatistic\tdf\tp"),
                                           QStringLiteral("same_distribution\t1\t-\t-\t-"),
                                           QStringLiteral("same_shape\t1\t-\t-\t-")}));
  EXPECT_TRUE(one.err.contains(QStringLiteral("2 つ以上")));

  // A method that is not one of the two is a usage error.
  EXPECT_EQ(run(QStringList{QStringLiteral("--bounds-method"), QStringLiteral("wald")} + files).status, 2);
}

// "--return-periods": a block after the report and the comparison, a row a
// level and period; bounds only where the fit has them, "-" otherwise.
TEST(PlotCommandReturnLevels, ABlockAfterTheReportAndTheComparison) {
  const QStringList files{example("format2-censored.DAT"), example("format1-complete.DAT")};
  const QStringList base{QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                         QStringLiteral("--return-periods"), QStringLiteral("10,100")};
  const Outcome lsq = run(base + files);
  ASSERT_EQ(lsq.status, 0) << lsq.err.toStdString();
  const QStringList l = reportLines(lsq);
  // Three report rows, one heading for the block, and two periods for each of two levels.
  ASSERT_EQ(l.size(), 3 + 1 + 4);
  EXPECT_EQ(l[3], QStringLiteral("level\tmodel\tT\treturn_level\tlower\tupper"));
  for (int i = 0; i < 4; ++i) {
    const QStringList row = l[4 + i].split(u'\t');
    ASSERT_EQ(row.size(), 6);
    // The four rows run through the periods within a level: i = 0 and 1 are level 1 with T = 10
    // and 100, i = 2 and 3 are level 2.
    EXPECT_EQ(row[0], QString::number(1 + i / 2));
    EXPECT_EQ(row[1], QStringLiteral("fit"));
    EXPECT_EQ(row[2], i % 2 ? QStringLiteral("100") : QStringLiteral("10"));
    EXPECT_GT(row[3].toDouble(), 0);
    EXPECT_EQ(row.mid(4), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
  }
  const Outcome mle =
      run(base +
          QStringList{QStringLiteral("--fit"), QStringLiteral("mle"), QStringLiteral("--bounds"),
                      QStringLiteral("95"), QStringLiteral("--compare")} +
          files);
  ASSERT_EQ(mle.status, 0) << mle.err.toStdString();
  const QStringList m = reportLines(mle);
  // With --compare in between, the comparison fills rows 3 to 5, so the block's heading moves to
  // row 6 and its rows to 7 to 10.
  ASSERT_EQ(m.size(), 3 + 3 + 1 + 4);
  EXPECT_EQ(m[6], l[3]);
  for (int i = 0; i < 4; ++i) {
    const QStringList row = m[7 + i].split(u'\t');
    EXPECT_LT(row[4].toDouble(), row[3].toDouble());
    EXPECT_GT(row[5].toDouble(), row[3].toDouble());
  }
  // A return period T belongs to F = 1 - 1/T, so T = 1 gives F = 0, which has no finite value on
  // the line, and smaller ones make no sense. One bad entry spoils the list, as in "0.5,10", and
  // so does an empty one. 1e10 is a number but lies beyond the accepted range.
  for (const char *bad : {"1", "0.5,10", "10,,50", "abc", "1e10"}) {
    EXPECT_EQ(run(QStringList{QStringLiteral("--return-periods"), QString::fromLatin1(bad)} + files).status,
              2)
        << bad;
  }
}

// --rank-fits on a life test with censored units and a complete level: a
// row per family and level in the order of AICc, the numbers checked
// against closed forms (the lognormal of complete data, the exponential's
// total time over failures), Anderson-Darling only for complete data.
TEST(PlotCommandRankFits, ABlockOfFamiliesPerLevelInTheOrderOfAicc) {
  const Outcome r = run({QStringLiteral("--rank-fits"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                         example("format2-censored.DAT"), example("format1-complete.DAT")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList l = reportLines(r);
  // One heading and eleven rows for each level. Families that could not be fitted keep their row,
  // so the row index can be computed from the level.
  ASSERT_EQ(l.size(), 1 + 2 * 11);
  EXPECT_EQ(l[0], QStringLiteral("level\tdist\txscale\tthreshold\tmu\tsigma\tloglik\taicc\tbic\tad\trank"));
  // The ten values of the complete example, written out so that the expected numbers do not pass
  // through the command's own reader. They must be kept equal to the file.
  const std::vector<double> complete = {312.5, 458, 603.2, 741, 866.4, 985, 1102.7, 1250, 1418.3, 1655};
  double m = 0, q = 0;
  for (double x : complete) m += std::log(x) / 10;
  // Divided by n = 10 and not by n - 1, because this is the maximum-likelihood variance.
  for (double x : complete) q += (std::log(x) - m) * (std::log(x) - m) / 10;
  for (int level = 1; level <= 2; ++level) {
    // Lower than an AICc these fits could have, so the first ranked row passes the check on order.
    double lastAicc = -1e300;
    int rank = 0;
    for (int i = 0; i < 11; ++i) {
      const QStringList row = l[1 + (level - 1) * 11 + i].split(u'\t');
      ASSERT_EQ(row.size(), 11);
      EXPECT_EQ(row[0], QString::number(level));
      const QString dist = row[1], xscale = row[2];
      if (row[4] == QStringLiteral("none")) {
        // Not fitted: every number "none", no rank, and a note says why.
        EXPECT_EQ(row.mid(3, 7), QStringList(7, QStringLiteral("none")));
        EXPECT_EQ(row[10], QStringLiteral("-"));
        continue;
      }
      // A fitted row may still have no rank. Those with one must be numbered 1, 2, 3 and so on
      // without a gap in the order of the rows, while AICc never falls; equal values are allowed.
      if (row[10] != QStringLiteral("-")) {
        EXPECT_EQ(row[10].toInt(), ++rank);
        EXPECT_GE(row[7].toDouble(), lastAicc);
        lastAicc = row[7].toDouble();
      }
      // Anderson-Darling for the complete level only.
      EXPECT_EQ(row[9] == QStringLiteral("-"), level == 1) << l[1 + (level - 1) * 11 + i].toStdString();
      if (dist == QStringLiteral("exponential") && level == 1) {
        EXPECT_EQ(row[4], QStringLiteral("0"));
        // The exponential's theta is the total time on test divided by the number of failures.
        // Twelve times add up to 10424.3, seven of them ended in failure, so theta is about
        // 1489.19.
        EXPECT_NEAR(row[5].toDouble(),
                    (215 + 380.5 + 402 + 560 + 688.2 + 750 + 842 + 1010.6 + 1200 + 1376 + 1500 + 1500) / 7.0,
                    1e-5);
      }
      // Normal with a logarithmic axis and no threshold is the two-parameter lognormal. The family
      // also appears with a threshold, so that cell has to be checked before the closed form is
      // applied.
      if (dist == QStringLiteral("normal") && xscale == QStringLiteral("log") &&
          row[3] == QStringLiteral("-") && level == 2) {
        EXPECT_NEAR(row[4].toDouble(), m, 1e-7);
        EXPECT_NEAR(row[5].toDouble(), std::sqrt(q), 1e-7);
      }
      // The fitted thresholds lie below the first failure.
      if (row[3] != QStringLiteral("-")) {
        EXPECT_LT(row[3].toDouble(), level == 1 ? 215 : 312.5);
      }
    }
    // At most two of the eleven families may be without a rank on either level.
    EXPECT_GE(rank, 9);
  }
  // The three-parameter Weibull of the censored level has no maximum, and
  // says so.
  EXPECT_NE(l[11], QString());
  EXPECT_TRUE(r.err.contains(
      QStringLiteral("水準1, 3 母数ワイブル: しきい値の尤度に、最初の故障より下で極大がありません。")))
      << r.err.toStdString();
}

// --gev on Port Pirie's annual maxima (whose published fit the analysis
// tests check): the report's columns by name after the existing ones (and
// after ranks), the gev rows after the line's in the return-level block;
// on a logarithmic axis a note and "-".
TEST(PlotCommandGev, ColumnsByNameAndGevRowsOfReturnLevels) {
  const QString file = example("extremes/port-pirie.DAT");
  const QStringList base{QStringLiteral("--report"),
                         QStringLiteral("--xmin"),
                         QStringLiteral("3"),
                         QStringLiteral("--xmax"),
                         QStringLiteral("6"),
                         QStringLiteral("--gev"),
                         QStringLiteral("--return-periods"),
                         QStringLiteral("10,100"),
                         QStringLiteral("--bounds"),
                         QStringLiteral("95"),
                         QStringLiteral("--ranks"),
                         QStringLiteral("gringorten")};
  const Outcome r = run(base + QStringList{file});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList l = reportLines(r);
  // Heading and one level, the block's heading, then four rows: the line at T = 10 and 100,
  // followed by the GEV at T = 10 and 100.
  ASSERT_EQ(l.size(), 2 + 1 + 4);
  const QStringList head = l[0].split(u'\t');
  const QStringList row = l[1].split(u'\t');
  ASSERT_EQ(head.size(), row.size());
  // The first 17 columns stay where they are. Both options insert theirs between ad_p and dist,
  // ranks first, so dist to threshold move but remain last.
  EXPECT_EQ(head.mid(17),
            (QStringList{QStringLiteral("ranks"), QStringLiteral("xi"), QStringLiteral("xi_lower"),
                         QStringLiteral("xi_upper"), QStringLiteral("gumbel_dev"), QStringLiteral("gumbel_p"),
                         QStringLiteral("dist"), QStringLiteral("mu"), QStringLiteral("sigma"),
                         QStringLiteral("threshold")}));
  // Looks a cell up by its heading, so that the checks do not depend on how many optional columns
  // are on. The name must be present, as the index is used directly.
  const auto cell = [&](const char *name) { return row[head.indexOf(QLatin1String(name))]; };
  EXPECT_EQ(cell("ranks"), QStringLiteral("gringorten"));
  // The bounds lie evenly around the estimate, 0.1926 to either side. The shape is close to zero
  // and the interval includes zero, which fits with the large gumbel_p below: these data do not
  // speak against the Gumbel line.
  EXPECT_NEAR(cell("xi").toDouble(), -0.0501, 1e-4);
  EXPECT_NEAR(cell("xi_lower").toDouble(), -0.2427, 1e-4);
  EXPECT_NEAR(cell("xi_upper").toDouble(), 0.1425, 1e-4);
  EXPECT_NEAR(cell("gumbel_dev").toDouble(), 0.2428, 1e-4);
  // This is the tail of a chi-square distribution with one degree of freedom, the one parameter
  // the GEV has more than the Gumbel: erfc(sqrt(0.2428 / 2)) is about 0.622.
  EXPECT_NEAR(cell("gumbel_p").toDouble(), 0.6222, 1e-4);
  EXPECT_EQ(l[2], QStringLiteral("level\tmodel\tT\treturn_level\tlower\tupper"));
  EXPECT_TRUE(l[3].startsWith(QStringLiteral("1\tfit\t10\t")));
  EXPECT_TRUE(l[4].startsWith(QStringLiteral("1\tfit\t100\t")));
  const QStringList gev100 = l[6].split(u'\t');
  EXPECT_EQ(gev100.mid(0, 3),
            (QStringList{QStringLiteral("1"), QStringLiteral("gev"), QStringLiteral("100")}));
  // Again evenly spaced bounds, 0.3113 below and above 4.6884.
  EXPECT_NEAR(gev100[3].toDouble(), 4.6884, 1e-4);
  EXPECT_NEAR(gev100[4].toDouble(), 4.3771, 1e-4);
  EXPECT_NEAR(gev100[5].toDouble(), 4.9997, 1e-4);

  const Outcome log = run(base + QStringList{QStringLiteral("--xscale"), QStringLiteral("log"), file});
  ASSERT_EQ(log.status, 0) << log.err.toStdString();
  EXPECT_TRUE(log.err.contains(QStringLiteral("GEV"))) << log.err.toStdString();
  const QStringList lr = reportLines(log);
  // Cells 18 to 22 run from xi to gumbel_p; cell 17 is ranks, which does not depend on the GEV and
  // is left out of the check. Status 0 above shows that a GEV that does not apply is a note and
  // not a refusal.
  EXPECT_TRUE(lr[1].section(u'\t', 18, 22) == QStringLiteral("-\t-\t-\t-\t-")) << lr[1].toStdString();
  EXPECT_EQ(lr[5], QStringLiteral("1\tgev\t10\t-\t-\t-"));
}

// --fixed-shape on Weibull paper: the line at the known slope, the scale
// over every unit with its chi-square bounds in columns of their own, the
// B-life the same multiple of the scale; a level without a failure still
// has its line and its lower bound; elsewhere the option is refused.
TEST(PlotCommandFixedShape, WeibayesReportAndRefusals) {
  const QStringList paper{
      QStringLiteral("--dist"),   QStringLiteral("min"),      QStringLiteral("--censoring"),
      QStringLiteral("right"),    QStringLiteral("--xscale"), QStringLiteral("log"),
      QStringLiteral("--xmin"),   QStringLiteral("10"),       QStringLiteral("--xmax"),
      QStringLiteral("10000"),    QStringLiteral("--fit"),    QStringLiteral("mle"),
      QStringLiteral("--bounds"), QStringLiteral("90"),       QStringLiteral("--report")};
  const QStringList shape{QStringLiteral("--fixed-shape"), QStringLiteral("2")};
  const Outcome r = run(paper + shape + QStringList{example("weibull/life-test.DAT")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList l = reportLines(r);
  ASSERT_EQ(l.size(), 2);
  const QStringList head = l[0].split(u'\t'), row = l[1].split(u'\t');
  ASSERT_EQ(head.size(), row.size());
  // The two new columns stand directly before dist, mu, sigma and threshold, so they are the first
  // two of the last six.
  EXPECT_EQ(head.mid(head.size() - 6, 2),
            (QStringList{QStringLiteral("scale_lower"), QStringLiteral("scale_upper")}));
  const auto cell = [&](const char *name) { return row[head.indexOf(QLatin1String(name))].toDouble(); };
  EXPECT_EQ(cell("shape"), 2);
  const double eta = cell("scale");
  EXPECT_LT(cell("scale_lower"), eta);
  EXPECT_GT(cell("scale_upper"), eta);
  // The B10 life of a Weibull distribution is the scale times (-ln 0.9)^(1/shape). With shape 2
  // the factor is the square root of 0.10536, about 0.3246. As the shape is fixed, the same factor
  // carries the bounds of the scale over to the B-life.
  const double k = std::sqrt(-std::log(0.9));
  EXPECT_NEAR(cell("blife"), eta * k, 1e-6 * eta);
  EXPECT_NEAR(cell("blife_lower"), cell("scale_lower") * k, 1e-6 * eta);
  EXPECT_NEAR(cell("blife_upper"), cell("scale_upper") * k, 1e-6 * eta);
  // Without the option the columns are not there.
  EXPECT_FALSE(
      run(paper + QStringList{example("weibull/life-test.DAT")}).out.contains(QStringLiteral("scale_lower")));

  QTemporaryDir dir;
  const QString none = dir.filePath(QStringLiteral("none.DAT"));
  QFile f(none);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Three units, all suspended with the mark "o", at 500, 800 and 900.
  f.write("\"t(i) \",\"no failure\",3,2\r\n500,1,\"o\"\r\n800,1,\"o\"\r\n900,1,\"o\"\r\n");
  f.close();
  const Outcome z = run(paper + shape + QStringList{none});
  ASSERT_EQ(z.status, 0) << z.err.toStdString();
  const QStringList zr = reportLines(z)[1].split(u'\t');
  // With the shape known to be 2, the scale is the root of the sum of squared times over the
  // number of failures. With no failure the expected value uses a divisor of 1: the root of 250000
  // + 640000 + 810000 is about 1303.8. The indices from the first run's heading still fit, because
  // the options are the same.
  EXPECT_NEAR(zr[head.indexOf(QStringLiteral("scale"))].toDouble(),
              std::sqrt(500.0 * 500 + 800.0 * 800 + 900.0 * 900), 1e-3);
  EXPECT_NE(zr[head.indexOf(QStringLiteral("scale_lower"))], QStringLiteral("-"));
  EXPECT_EQ(zr.last(), QStringLiteral("-"));

  // The first list asks for a fixed shape without the Weibull paper, the other two give a shape
  // that is zero or not a number. All three are usage errors, found before the data matter.
  for (const QStringList &args :
       {shape + QStringList{QStringLiteral("--report"), example("weibull/life-test.DAT")},
        paper + QStringList{QStringLiteral("--fixed-shape"), QStringLiteral("0"),
                            example("weibull/life-test.DAT")},
        paper + QStringList{QStringLiteral("--fixed-shape"), QStringLiteral("x"),
                            example("weibull/life-test.DAT")}}) {
    const Outcome bad = run(args);
    EXPECT_EQ(bad.status, 2) << args.join(u' ').toStdString();
    EXPECT_FALSE(bad.err.isEmpty());
  }
}

// --modes: after each level's row a row per failure mode, fitted with the
// other modes suspended, and the system's row with its B-life alone; every
// row as wide as the header whatever other columns are on; a mode without
// a fit has "none" and a note; refused where suspensions do not lie beyond
// their values or the data have no marks.
TEST(PlotCommandModes, ARowPerModeAndTheSystem) {
  const QStringList paper{
      QStringLiteral("--dist"),   QStringLiteral("min"),      QStringLiteral("--censoring"),
      QStringLiteral("right"),    QStringLiteral("--xscale"), QStringLiteral("log"),
      QStringLiteral("--xmin"),   QStringLiteral("1"),        QStringLiteral("--xmax"),
      QStringLiteral("1000"),     QStringLiteral("--bounds"), QStringLiteral("90"),
      QStringLiteral("--report"), QStringLiteral("--modes")};
  const Outcome r =
      run(paper + QStringList{QStringLiteral("--ranks"), QStringLiteral("benard"), QStringLiteral("--gev"),
                              example("weibull/device-g.DAT"), example("weibull/life-test.DAT")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList l = reportLines(r);
  // One heading, then level 1 with two modes and its system, then level 2 with one mode and its
  // system: 1 + 4 + 3.
  ASSERT_EQ(l.size(), 8) << r.out.toStdString();
  const QStringList head = l[0].split(u'\t');
  QStringList levels;
  for (const QString &line : l.mid(1)) {
    const QStringList row = line.split(u'\t');
    // --ranks and --gev are on for this run, so the rows of modes and systems have to fill those
    // columns too, with "-" where they do not apply.
    EXPECT_EQ(row.size(), head.size()) << line.toStdString();
    levels << row[0];
  }
  EXPECT_EQ(levels, (QStringList{QStringLiteral("1"), QStringLiteral("1:S"), QStringLiteral("1:W"),
                                 QStringLiteral("1:system"), QStringLiteral("2"), QStringLiteral("2:x"),
                                 QStringLiteral("2:system")}));
  // Takes a line number of the report, heading included: 2 and 3 are modes S and W of the first
  // level, 4 is its system, 6 and 7 are the mode and the system of the second.
  const auto cell = [&](int line, const char *name) {
    return l[line].split(u'\t')[head.indexOf(QLatin1String(name))];
  };
  EXPECT_EQ(cell(2, "points"), QStringLiteral("15"));
  EXPECT_EQ(cell(3, "points"), QStringLiteral("7"));
  // Stated on the scale of ln t, where the location is the logarithm of the Weibull scale and the
  // spread is 1/shape. A location of 5.83 is a scale of about 340, a spread of 0.23 a shape of
  // about 4.3.
  EXPECT_NEAR(std::log(cell(3, "scale").toDouble()), 5.83, 0.005);
  EXPECT_NEAR(1 / cell(3, "shape").toDouble(), 0.23, 0.005);
  for (const int mode : {2, 3}) {
    // No --fit was given, yet the modes are fitted by maximum likelihood. They are not lines
    // through plotted points, so r is "-".
    EXPECT_EQ(cell(mode, "fit"), QStringLiteral("mle"));
    EXPECT_EQ(cell(mode, "r"), QStringLiteral("-"));
    EXPECT_LT(cell(mode, "blife_lower").toDouble(), cell(mode, "blife").toDouble());
    EXPECT_GT(cell(mode, "blife_upper").toDouble(), cell(mode, "blife").toDouble());
    EXPECT_EQ(cell(mode, "xi"), QStringLiteral("-"));
  }
  // The system fails as soon as one of its modes does, so its B-life has to be shorter than that
  // of each mode. So early in life mode W adds very little, which is why the result stays within
  // one percent of mode S alone.
  const double system = cell(4, "blife").toDouble();
  EXPECT_LT(system, cell(2, "blife").toDouble());
  EXPECT_GT(system, 0.99 * cell(2, "blife").toDouble());
  for (const char *name : {"points", "alpha", "shape", "loglik", "blife_lower", "ranks"})
    EXPECT_EQ(cell(4, name), QStringLiteral("-")) << name;
  // One mode: the level's own maximum-likelihood fit, and its system.
  EXPECT_EQ(cell(7, "blife"), cell(6, "blife"));
  // Without the option, the report is as it was.
  const Outcome plain = run(paper.mid(0, paper.size() - 1) + QStringList{example("weibull/device-g.DAT")});
  EXPECT_EQ(reportLines(plain).size(), 2);

  QTemporaryDir dir;
  const QString single = dir.filePath(QStringLiteral("one.DAT"));
  QFile f(single);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Mode A fails three times, at 10, 30 and 40, mode B once, at 20, and the unit at 50 is
  // suspended. One failure is too little for fitting mode B.
  f.write("\"h\",\"one B\",5,2\r\n10,1,\"A\"\r\n20,1,\"B\"\r\n30,1,\"A\"\r\n40,1,\"A\"\r\n50,1,\"o\"\r\n");
  f.close();
  const Outcome one = run(paper + QStringList{single});
  ASSERT_EQ(one.status, 0) << one.err.toStdString();
  EXPECT_TRUE(one.err.contains(QStringLiteral("B"))) << one.err.toStdString();
  const QStringList ol = reportLines(one);
  // Heading, level, modes A and B, and the system. The system needs each mode's fit, so its B-life
  // is "none" as well. The index taken from the earlier heading still holds, because blife stands
  // before the optional columns.
  ASSERT_EQ(ol.size(), 5);
  EXPECT_TRUE(ol[3].startsWith(QStringLiteral("1:B\t-\t1\tnone\t"))) << ol[3].toStdString();
  EXPECT_EQ(ol[4].split(u'\t')[head.indexOf(QStringLiteral("blife"))], QStringLiteral("none"));

  // The first list leaves out --censoring right, so suspended units would not be read as lasting
  // beyond their values. The second uses a format without marks, which leaves nothing to tell the
  // modes apart. The message must name the option.
  for (const QStringList &args : {QStringList{QStringLiteral("--dist"), QStringLiteral("min"),
                                              QStringLiteral("--modes"), example("weibull/device-g.DAT")},
                                  QStringList{QStringLiteral("--modes"), example("format1-complete.DAT")}}) {
    const Outcome bad = run(args);
    EXPECT_EQ(bad.status, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--modes"))) << bad.err.toStdString();
  }
}

// CSV files: levels from a column, in order of first appearance, report as
// the same rows in data files do; a daily series becomes its annual maxima
// as a data file of them would; a row or a column that does not read stops
// the command with the file and the line, and nothing is written.
TEST(PlotCommandCsv, LevelsAndBlockMaximaReportAsDataFiles) {
  QTemporaryDir dir;
  // Writes bytes to a named file in the test's folder and returns its path. The file closes when
  // the lambda returns, so its contents are complete before a command reads them.
  const auto file = [&dir](const char *name, const QByteArray &bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  // A file as a spreadsheet might save it: a byte order mark, semicolons between the cells and a
  // decimal comma in "152,5". The first row belongs to design B, so B becomes level 1 and A level
  // 2.
  const QString designs = file("designs.csv",
                               "\xEF\xBB\xBF"
                               "unit;hours;status;design\r\n"
                               "1;152,5;x;B\r\n2;250;o;A\r\n3;310;x;B\r\n4;95;x;A\r\n5;420;x;B\r\n"
                               "6;180;x;A\r\n7;500;o;B\r\n8;333;x;A\r\n");
  // The rows of design B in the order in which the CSV file has them, with the decimal point the
  // data files use. The file for A follows, and the command below must be given them in this order
  // to number the levels alike.
  const QString b =
      file("b.DAT", "\"h\",\"B\",4,2\r\n152.5,1,\"x\"\r\n310,1,\"x\"\r\n420,1,\"x\"\r\n500,1,\"o\"\r\n");
  const QString a =
      file("a.DAT", "\"h\",\"A\",4,2\r\n250,1,\"o\"\r\n95,1,\"x\"\r\n180,1,\"x\"\r\n333,1,\"x\"\r\n");
  const QStringList common{QStringLiteral("--report"), QStringLiteral("--fit"), QStringLiteral("mle"),
                           QStringLiteral("--xmax"), QStringLiteral("1000")};
  const Outcome csv =
      run(common + QStringList{QStringLiteral("--columns"),
                               QStringLiteral("value=hours,mark=status,level=design"), designs});
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  const Outcome dat = run(common + QStringList{b, a});
  ASSERT_EQ(dat.status, 0) << dat.err.toStdString();
  EXPECT_EQ(csv.out, dat.out);
  EXPECT_EQ(reportLines(csv).size(), 3);

  QByteArray daily = "day,flow\n";
  QByteArray maxima = "\"m3/s\",\"annual maxima\",4,1\r\n";
  for (int year = 2001; year <= 2004; ++year) {
    // Finds each year's largest flow while the daily file is being written, so the expected maxima
    // do not depend on the command's own grouping.
    int peak = 0;
    for (int month = 1; month <= 12; ++month) {
      // Twenty-eight days exist in every month, so no date needs a check against the calendar.
      for (int day = 1; day <= 28; ++day) {
        // A fixed formula gives scattered flows from 0 to 9972, the same on each run. The largest
        // sum before the remainder is about 2.007 thousand million, which still fits a 32-bit int;
        // much later years would not.
        const int flow = (year * 1000003 + month * 7919 + day * 104729) % 9973;
        peak = std::max(peak, flow);
        daily += QStringLiteral("%1/%2/%3,%4\n").arg(year).arg(month).arg(day).arg(flow).toLatin1();
      }
    }
    maxima += QByteArray::number(peak) + ",1,\"x\"\r\n";
  }
  const QString series = file("daily.csv", daily);
  const QString annual = file("annual.DAT", maxima);
  const Outcome blocks =
      run(common + QStringList{QStringLiteral("--columns"), QStringLiteral("value=flow"),
                               QStringLiteral("--block-maxima"), QStringLiteral("year"),
                               QStringLiteral("--date-column"), QStringLiteral("day"), series});
  ASSERT_EQ(blocks.status, 0) << blocks.err.toStdString();
  EXPECT_EQ(blocks.out, run(common + QStringList{annual}).out);

  const QString picture = dir.filePath(QStringLiteral("p.png"));
  for (const auto &[args, where] : std::vector<std::pair<QStringList, QString>>{
           {{QStringLiteral("--columns"), QStringLiteral("value=hours,mark=status"),
             file("bad.csv", "hours,status\n10,x\n2O,x\n30,o\n")},
            QStringLiteral("bad.csv: line 3")},
           {{QStringLiteral("--columns"), QStringLiteral("value=time"), designs}, QStringLiteral("\"time\"")},
           {{QStringLiteral("--columns"), QStringLiteral("value=hours"),
             file("bin.csv", QByteArray("h\n1\n\0", 5))},
            QStringLiteral("bin.csv")}}) {
    // English is forced so that the texts above match whatever language the test machine uses. The
    // one picture path is shared, and no case may create it.
    const Outcome bad = run(
        args + QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("-o"), picture});
    EXPECT_EQ(bad.status, 1) << args.join(u' ').toStdString();
    EXPECT_TRUE(bad.err.contains(where)) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(picture));
  }
  // Usage: a CSV file needs its columns; the block options go together.
  EXPECT_EQ(run({designs}).status, 2);
  // The blocks are years, but no --date-column says where the dates are.
  EXPECT_EQ(run({QStringLiteral("--columns"), QStringLiteral("value=flow"), QStringLiteral("--block-maxima"),
                 QStringLiteral("year"), series})
                .status,
            2);
}

// --regression y-on-x: a flatter line with the same r, named in a column of
// its own; the default report has no such column.
TEST(PlotCommandRegression, YOnXIsNamedInTheReport) {
  const QStringList base{QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"),
                         example("format1-complete.DAT")};
  const Outcome plain = run(base);
  const Outcome other = run(base + QStringList{QStringLiteral("--regression"), QStringLiteral("y-on-x")});
  ASSERT_EQ(other.status, 0) << other.err.toStdString();
  const QStringList head = reportLines(other)[0].split(u'\t');
  const QStringList row = reportLines(other)[1].split(u'\t'), was = reportLines(plain)[1].split(u'\t');
  // The column stands just before the four that end each row, so it is the fifth from the end.
  EXPECT_EQ(head[head.size() - 5], QStringLiteral("regression"));
  EXPECT_EQ(row[row.size() - 5], QStringLiteral("y-on-x"));
  EXPECT_FALSE(reportLines(plain)[0].contains(QStringLiteral("regression")));
  // Both columns stand before the added one, so the same index also fits the row of the plain
  // report.
  const int alpha = head.indexOf(QStringLiteral("alpha")), r = head.indexOf(QStringLiteral("r"));
  EXPECT_NEAR(row[r].toDouble(), was[r].toDouble(), 1e-6);
  const double rr = row[r].toDouble() * row[r].toDouble();
  // The two least-squares lines through the same points differ in slope by the factor r squared.
  // With r = 0.98, for example, the y-on-x slope is 0.9604 of the default one. The tolerance is
  // relative to alpha.
  EXPECT_NEAR(row[alpha].toDouble(), was[alpha].toDouble() * rr, 1e-5 * was[alpha].toDouble());
  EXPECT_EQ(run(base + QStringList{QStringLiteral("--regression"), QStringLiteral("z")}).status, 2);
}

// --plan-zero-failure: one line, no data files; inputs out of range or
// missing are usage errors (exit 2) that say which.
TEST(PlotCommandPlan, ZeroFailureUnitsOrLifetimes) {
  const QStringList base{QStringLiteral("--plan-zero-failure"),
                         QStringLiteral("--reliability"),
                         QStringLiteral("99.9"),
                         QStringLiteral("--confidence"),
                         QStringLiteral("95"),
                         QStringLiteral("--shape"),
                         QStringLiteral("2")};
  const Outcome units = run(base + QStringList{QStringLiteral("--lifetimes"), QStringLiteral("3")});
  EXPECT_EQ(units.status, 0) << units.err.toStdString();
  // With reliability R, confidence C, shape b and L lifetimes, the number of units without failure
  // is ln(1 - C) / (L^b ln R). Here that is ln 0.05 / (9 ln 0.999), about 332.7, rounded up to
  // 333, since a part of a unit cannot be tested.
  EXPECT_EQ(units.out, QStringLiteral("units\t333\n"));
  const Outcome lifetimes = run(base + QStringList{QStringLiteral("--test-units"), QStringLiteral("333")});
  EXPECT_EQ(lifetimes.status, 0);
  ASSERT_TRUE(lifetimes.out.startsWith(QStringLiteral("lifetimes\t")));
  // The same relation solved for L. With 333 units it gives about 2.9986, a little under 3 because
  // the number of units was rounded up. The text before the number, "lifetimes" and its tab, is 10
  // characters long.
  EXPECT_NEAR(lifetimes.out.mid(10).toDouble(), std::sqrt(std::log(0.05) / (333 * std::log(0.999))), 1e-8);
  // Exactly one of --lifetimes and --test-units has to be given, since the other is the answer. A
  // reliability of 100 percent would make ln R zero and the number of units infinite. The last
  // entry is refused for its data file, which a plan has no use for.
  const QStringList bad[] = {
      base,  // neither L nor n
      base + QStringList{QStringLiteral("--lifetimes"), QStringLiteral("1"), QStringLiteral("--test-units"),
                         QStringLiteral("5")},  // both
      QStringList{QStringLiteral("--plan-zero-failure"), QStringLiteral("--reliability"),
                  QStringLiteral("100"), QStringLiteral("--confidence"), QStringLiteral("90"),
                  QStringLiteral("--shape"), QStringLiteral("1"), QStringLiteral("--lifetimes"),
                  QStringLiteral("1")},
      base + QStringList{QStringLiteral("--lifetimes"), QStringLiteral("0")},
      base + QStringList{QStringLiteral("--test-units"), QStringLiteral("0")},
      base + QStringList{QStringLiteral("--lifetimes"), QStringLiteral("x")},
      base + QStringList{QStringLiteral("--lifetimes"), QStringLiteral("1"), example("format1-complete.DAT")},
  };
  for (const QStringList &args : bad) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());
  }
}

}  // namespace

namespace {

// What the command says of the paper: points beyond the X axis and, on
// Weibull paper, the life-data reading of censored rows, as notes on
// standard error that leave the exit status as it is; "--xmin auto
// --xmax auto" take the range from the data, so no point is left out.
TEST(PlotCommandNotes, NotesLeaveTheExitStatusAsItIs) {
  const QString complete = example("format1-complete.DAT");
  // No X range is given, and under the default one none of the ten values, 312.5 to 1655, lies on
  // the axis. The whole message is compared, so there may be no other note beside it.
  const Outcome outside = run({QStringLiteral("--report"), complete});
  EXPECT_EQ(outside.status, 0) << outside.err.toStdString();
  EXPECT_EQ(outside.err, qs(u"X軸の範囲の外にあるため描かれていない点があります。\n水準1: 10 点\n"));

  const Outcome fitted = run({QStringLiteral("--report"), QStringLiteral("--xmin"), QStringLiteral("auto"),
                              QStringLiteral("--xmax"), QStringLiteral("auto"), complete});
  EXPECT_EQ(fitted.status, 0);
  EXPECT_TRUE(fitted.err.isEmpty()) << fitted.err.toStdString();
  // 312.5 to 1655: 0 to 2000 in steps of 400, as with --xmax 2000.
  const Outcome given =
      run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("2000"), complete});
  // The output must equal that of a run with the range given by hand, so the automatic choice has
  // no effect on the fit.
  EXPECT_EQ(fitted.out, given.out);

  // Only one side chosen: the other stays as given.
  const Outcome half = run({QStringLiteral("--report"), QStringLiteral("--xmin"), QStringLiteral("300"),
                            QStringLiteral("--xmax"), QStringLiteral("auto"), complete});
  EXPECT_EQ(half.status, 0);
  EXPECT_TRUE(half.err.isEmpty()) << half.err.toStdString();

  // Weibull paper, censored rows ranked the other way: one note.
  const QString life = example("weibull/life-test.DAT");
  const Outcome ranking =
      run({QStringLiteral("--report"), QStringLiteral("--dist"), QStringLiteral("min"),
           QStringLiteral("--xscale"), QStringLiteral("log"), QStringLiteral("--xmin"),
           QStringLiteral("auto"), QStringLiteral("--xmax"), QStringLiteral("auto"), life});
  EXPECT_EQ(ranking.status, 0);
  // The note suggests the option by name, and it must come once and not for each suspended row.
  // The same command with the option already set has nothing to say.
  EXPECT_EQ(ranking.err.count(QStringLiteral("--censoring right")), 1) << ranking.err.toStdString();
  const Outcome right = run({QStringLiteral("--report"), QStringLiteral("--dist"), QStringLiteral("min"),
                             QStringLiteral("--xscale"), QStringLiteral("log"), QStringLiteral("--censoring"),
                             QStringLiteral("right"), QStringLiteral("--xmin"), QStringLiteral("auto"),
                             QStringLiteral("--xmax"), QStringLiteral("auto"), life});
  EXPECT_EQ(right.status, 0);
  EXPECT_TRUE(right.err.isEmpty()) << right.err.toStdString();

  // A refusal still counts: too few points, naming the level.
  QTemporaryDir dir;
  const QString few = dir.filePath(QStringLiteral("few.DAT"));
  QFile f(few);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // One failure at 10 and two suspended units leave a single point, too few for a line. The good
  // file comes first, so the message has to name level 2.
  f.write("\"t(i) \",\"few\",3,2\r\n10,1,\"x\"\r\n20,1,\"o\"\r\n30,1,\"o\"\r\n");
  f.close();
  const Outcome tooFew =
      run({QStringLiteral("--report"), QStringLiteral("--format"), QStringLiteral("2"), complete, few});
  EXPECT_EQ(tooFew.status, 1);
  EXPECT_TRUE(tooFew.err.contains(qs(u"データが不足です。水準2"))) << tooFew.err.toStdString();
}

}  // namespace

namespace {

// The value of a named column in a report's first level.
QString column(const Outcome &r, const char *name) {
  const QStringList lines = reportLines(r);
  if (lines.size() < 2) return {};
  const qsizetype at = lines[0].split(u'\t').indexOf(QString::fromLatin1(name));
  return at < 0 ? QString() : lines[1].split(u'\t').value(at);
}

}  // namespace

// Bounds around the least-squares line: beta-binomial bounds give every
// point the bounds of its F in --points and the B-life its bounds; pivotal
// bounds repeat with the seed and change with it; the number of
// simulations is checked.
TEST(PlotCommand, BoundsAroundTheLeastSquaresLine) {
  QTemporaryDir dir;
  const QString points = dir.filePath(QStringLiteral("p.tsv"));
  const QStringList common = {
      QStringLiteral("--dist"),   QStringLiteral("min"),      QStringLiteral("--censoring"),
      QStringLiteral("right"),    QStringLiteral("--xscale"), QStringLiteral("log"),
      QStringLiteral("--xmin"),   QStringLiteral("10"),       QStringLiteral("--xmax"),
      QStringLiteral("10000"),    QStringLiteral("--bounds"), QStringLiteral("90"),
      QStringLiteral("--report"), QStringLiteral("-o"),       dir.filePath(QStringLiteral("plot.png"))};
  const QString file = example("weibull/life-test.DAT");

  // No --fit is given, so the line is the least-squares one, which by itself has no bounds. They
  // come from the method named here and the 90 percent in the shared options.
  const Outcome beta =
      run(common + QStringList{QStringLiteral("--bounds-method"), QStringLiteral("beta-binomial"),
                               QStringLiteral("--points"), points, file});
  ASSERT_EQ(beta.status, 0) << beta.err.toStdString();
  EXPECT_EQ(column(beta, "fit"), QStringLiteral("lsq"));
  const double blife = column(beta, "blife").toDouble();
  EXPECT_GT(blife, column(beta, "blife_lower").toDouble());
  EXPECT_LT(blife, column(beta, "blife_upper").toDouble());
  QFile f(points);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList written = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(written.size(), 12);
  EXPECT_EQ(written[0], QStringLiteral("level\tvalue\tF\tlower\tupper"));
  // The first failure of 17 units is rank 1: its bounds are 1 - 0.95^(1/17)
  // and 1 - 0.05^(1/17).
  const QStringList first = written[1].split(u'\t');
  // Two-sided 90 percent bounds leave 5 percent on either side. For the smallest of 17 they are
  // about 0.0030 and 0.1616, around the median rank of 0.0400.
  EXPECT_NEAR(first[3].toDouble(), 1 - std::pow(0.95, 1.0 / 17), 1e-7);
  EXPECT_NEAR(first[4].toDouble(), 1 - std::pow(0.05, 1.0 / 17), 1e-7);
  for (qsizetype i = 1; i < written.size(); ++i) {
    const QStringList cells = written[i].split(u'\t');
    EXPECT_LT(cells[3].toDouble(), cells[2].toDouble()) << i;
    EXPECT_GT(cells[4].toDouble(), cells[2].toDouble()) << i;
  }
  // Without beta-binomial bounds the columns are there, empty.
  f.close();
  ASSERT_EQ(run(common + QStringList{QStringLiteral("--points"), points, file}).status, 0);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(f.readAll()).split(u'\n')[1].endsWith(QStringLiteral("\t-\t-")));

  // 400 simulations keep the test quick. They are random but start from the seed, which is why the
  // seed is the only thing that varies between the calls.
  const auto pivotal = [&](const char *seed) {
    return run(common + QStringList{QStringLiteral("--bounds-method"), QStringLiteral("pivotal"),
                                    QStringLiteral("--simulations"), QStringLiteral("400"),
                                    QStringLiteral("--seed"), QString::fromLatin1(seed), file});
  };
  const Outcome once = pivotal("5"), again = pivotal("5"), other = pivotal("6");
  ASSERT_EQ(once.status, 0) << once.err.toStdString();
  EXPECT_EQ(once.out, again.out);
  EXPECT_NE(column(once, "blife_lower"), column(other, "blife_lower"));
  // The B-life from the beta-binomial run serves here as well, because the method of the bounds
  // does not move the line.
  EXPECT_GT(blife, column(once, "blife_lower").toDouble());
  EXPECT_LT(blife, column(once, "blife_upper").toDouble());

  // 99 and 100001 lie outside the accepted range, and "many" is no number. The option is checked
  // even though no pivotal bounds are asked for in these runs.
  for (const char *bad : {"99", "100001", "many"}) {
    const Outcome r =
        run(common + QStringList{QStringLiteral("--simulations"), QString::fromLatin1(bad), file});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_TRUE(r.err.contains(QStringLiteral("--simulations"))) << r.err.toStdString();
  }
}

// --dist picks a life family: its words in the dist column, no alpha and u,
// the family's mu and sigma (for the exponential gamma = 0 and theta, the
// mean of a complete level by maximum likelihood), and a mean that is the
// family's own; a word outside the list is refused.
TEST(PlotCommandFamilies, DistWordsAndTheirColumns) {
  const QString file = example("format1-complete.DAT");
  const std::vector<double> t = {312.5, 458, 603.2, 741, 866.4, 985, 1102.7, 1250, 1418.3, 1655};
  double mean = 0;
  // Adds each value already divided by ten; the result is 939.21. It is the expected theta, since
  // for complete data the maximum-likelihood theta is the plain mean.
  for (const double v : t) mean += v / static_cast<double>(t.size());
  const Outcome e = run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("3000"),
                         QStringLiteral("--dist"), QStringLiteral("exponential"), QStringLiteral("--fit"),
                         QStringLiteral("mle"), file});
  ASSERT_EQ(e.status, 0) << e.err.toStdString();
  const QStringList head = reportLines(e)[0].split(u'\t'), row = reportLines(e)[1].split(u'\t');
  const auto cell = [&](const char *name) { return row[head.indexOf(QLatin1String(name))]; };
  EXPECT_EQ(cell("dist"), QStringLiteral("exponential"));
  EXPECT_EQ(cell("alpha"), QStringLiteral("-"));
  EXPECT_EQ(cell("u"), QStringLiteral("-"));
  EXPECT_EQ(cell("threshold"), QStringLiteral("-"));
  // The exponential has no location of its own, so the mu column holds its threshold, which is 0
  // here, and sigma holds theta.
  EXPECT_EQ(cell("mu").toDouble(), 0);
  EXPECT_NEAR(cell("sigma").toDouble(), mean, 1e-6 * mean);
  EXPECT_NEAR(cell("mean").toDouble(), mean, 1e-6 * mean);
  // The exponential reaches F = 0.1 at theta times -ln 0.9, which is about 98.96 for the mean of
  // 939.21.
  EXPECT_NEAR(cell("blife").toDouble(), -mean * std::log(0.9), 1e-6 * mean);

  const Outcome n = run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("3000"),
                         QStringLiteral("--dist"), QStringLiteral("normal"), QStringLiteral("--fit"),
                         QStringLiteral("mle"), file});
  ASSERT_EQ(n.status, 0) << n.err.toStdString();
  const QStringList nrow = reportLines(n)[1].split(u'\t');
  // Uses the heading of the exponential run, which is the same because the family changes only
  // what is in the cells.
  const auto ncell = [&](const char *name) { return nrow[head.indexOf(QLatin1String(name))]; };
  double var = 0;
  // Divided by n, as maximum likelihood has it, and not by n - 1.
  for (const double v : t) var += (v - mean) * (v - mean) / static_cast<double>(t.size());
  EXPECT_EQ(ncell("dist"), QStringLiteral("normal"));
  EXPECT_NEAR(ncell("mu").toDouble(), mean, 1e-6 * mean);
  EXPECT_NEAR(ncell("sigma").toDouble(), std::sqrt(var), 1e-6 * mean);
  EXPECT_NE(ncell("ad_p"), QStringLiteral("-"));

  const Outcome bad =
      run({QStringLiteral("--report"), QStringLiteral("--dist"), QStringLiteral("gamma"), file});
  EXPECT_NE(bad.status, 0);

  // Likelihood-ratio bounds on normal paper: the B-life has them and no
  // note is shown; two levels are compared by the normal fits (the same
  // level twice: nothing to tell them apart).
  const Outcome lr =
      run({QStringLiteral("--report"), QStringLiteral("--xmax"), QStringLiteral("3000"),
           QStringLiteral("--dist"), QStringLiteral("normal"), QStringLiteral("--fit"), QStringLiteral("mle"),
           QStringLiteral("--bounds"), QStringLiteral("90"), QStringLiteral("--bounds-method"),
           QStringLiteral("lr"), QStringLiteral("--compare"), file, file});
  ASSERT_EQ(lr.status, 0) << lr.err.toStdString();
  EXPECT_TRUE(lr.err.isEmpty()) << lr.err.toStdString();
  const QStringList lrRow = reportLines(lr)[1].split(u'\t');
  const double blife = lrRow[head.indexOf(QStringLiteral("blife"))].toDouble();
  EXPECT_LT(lrRow[head.indexOf(QStringLiteral("blife_lower"))].toDouble(), blife);
  EXPECT_GT(lrRow[head.indexOf(QStringLiteral("blife_upper"))].toDouble(), blife);
  // The comparison's row is found by its name, so the check does not depend on how many lines come
  // before it. If the row is missing, the list stays empty and the size check stops the test.
  QStringList same;
  for (const QString &line : lr.out.split(u'\n')) {
    if (line.startsWith(QStringLiteral("same_distribution\t"))) same = line.split(u'\t');
  }
  ASSERT_EQ(same.size(), 5) << lr.out.toStdString();
  EXPECT_EQ(same[1], QStringLiteral("1,2"));
  EXPECT_EQ(same[3], QStringLiteral("2"));
  // Equal data give a statistic of 0 and p = 1. The margin leaves room for what remains of the
  // numerical search.
  EXPECT_GT(same[4].toDouble(), 0.99);
}

// --threshold: the level is plotted and fitted as t - gamma. A given gamma
// on lognormal paper gives the moments of ln(t - gamma) (maximum likelihood
// of complete data); on exponential paper theta is the mean of t - gamma
// and the B10 life is gamma + theta (-ln 0.9), in t. A fitted threshold is
// the family fit's (ball bearings: the local maximum below the first
// failure), with no bounds; the option is refused where no threshold
// applies, and a gamma not below every value leaves the level without one.
TEST(PlotCommandFamilies, ThresholdsGivenAndFitted) {
  const QString file = example("format1-complete.DAT");
  const std::vector<double> t = {312.5, 458, 603.2, 741, 866.4, 985, 1102.7, 1250, 1418.3, 1655};
  const double n = static_cast<double>(t.size()), gamma = 250;
  // Turns a report's first level into a map from heading to cell, stopping at the shorter of the
  // two rows. Looking up a name that is not there gives an empty string, which reads as 0.
  const auto cells = [](const Outcome &o) {
    const QStringList head = reportLines(o)[0].split(u'\t'), row = reportLines(o)[1].split(u'\t');
    std::map<std::string, QString> m;
    for (qsizetype i = 0; i < head.size() && i < row.size(); ++i) m[head[i].toStdString()] = row[i];
    return m;
  };
  // An X minimum of 1 serves both axes used here, because the logarithmic one needs a minimum
  // above 0.
  const QStringList base{QStringLiteral("--report"), QStringLiteral("--xmin"), QStringLiteral("1"),
                         QStringLiteral("--xmax"),   QStringLiteral("3000"),   QStringLiteral("--fit"),
                         QStringLiteral("mle")};
  const Outcome ln = run(base + QStringList{QStringLiteral("--dist"), QStringLiteral("normal"),
                                            QStringLiteral("--xscale"), QStringLiteral("log"),
                                            QStringLiteral("--threshold"), QStringLiteral("250"), file});
  ASSERT_EQ(ln.status, 0) << ln.err.toStdString();
  double m = 0, v = 0;
  // The threshold is taken off before the logarithm, so m and v are the moments of what is
  // actually plotted. This needs gamma below the smallest value: 312.5 - 250 is 62.5.
  for (const double x : t) m += std::log(x - gamma) / n;
  for (const double x : t) v += (std::log(x - gamma) - m) * (std::log(x - gamma) - m) / n;
  auto c = cells(ln);
  EXPECT_EQ(c["threshold"].toDouble(), gamma);
  EXPECT_NEAR(c["mu"].toDouble(), m, 1e-6);
  EXPECT_NEAR(c["sigma"].toDouble(), std::sqrt(v), 1e-6);
  // 1.28155 is the normal distribution's 90 percent quantile, so m minus that many deviations is
  // the 10 percent point of ln(t - gamma). The exponential undoes the logarithm, and adding gamma
  // leads back to t.
  EXPECT_NEAR(c["blife"].toDouble(), gamma + std::exp(m - 1.2815515655446004 * std::sqrt(v)), 1e-3);

  const Outcome ex = run(base + QStringList{QStringLiteral("--dist"), QStringLiteral("exponential"),
                                            QStringLiteral("--threshold"), QStringLiteral("250"), file});
  ASSERT_EQ(ex.status, 0) << ex.err.toStdString();
  double theta = 0;
  for (const double x : t) theta += (x - gamma) / n;
  c = cells(ex);
  EXPECT_NEAR(c["sigma"].toDouble(), theta, 1e-6 * theta);
  // On exponential paper the location is the threshold itself, so gamma appears in both the mu and
  // the threshold column.
  EXPECT_EQ(c["mu"].toDouble(), gamma);
  EXPECT_EQ(c["threshold"].toDouble(), gamma);
  EXPECT_NEAR(c["mean"].toDouble(), gamma + theta, 1e-6 * theta);
  // Theta is 939.21 - 250 = 689.21, and the B10 life about 250 + 72.62 = 322.62.
  EXPECT_NEAR(c["blife"].toDouble(), gamma - theta * std::log(0.9), 1e-6 * theta);

  QTemporaryDir dir;
  const QString bearings = dir.filePath(QStringLiteral("bearings.DAT"));
  {
    // The inner block closes the file before the command reads it. The numbers are written with
    // QByteArray's default of six significant digits, so the values must not need more if the
    // direct fit below is to see the same data.
    QFile f(bearings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"t(i) \",\"bearings\"," + QByteArray::number(test::kBallBearings.size()) + ",1\n");
    for (const double x : test::kBallBearings) f.write(QByteArray::number(x) + ",1,\"x\"\n");
  }
  const Outcome w =
      run(base + QStringList{QStringLiteral("--dist"), QStringLiteral("min"), QStringLiteral("--censoring"),
                             QStringLiteral("right"), QStringLiteral("--xscale"), QStringLiteral("log"),
                             QStringLiteral("--bounds"), QStringLiteral("90"), QStringLiteral("--threshold"),
                             QStringLiteral("fit"), bearings});
  ASSERT_EQ(w.status, 0) << w.err.toStdString();
  // The expected numbers come from calling the analysis on the same values with the matching
  // model: smallest extreme value on a logarithmic scale with a fitted threshold. The test thus
  // shows that the command passes the right model on and prints its result.
  FamilyModel model;
  model.family = LifeFamily::SmallestEv;
  model.logScale = true;
  model.threshold = ThresholdKind::Fitted;
  std::vector<LevelRow> rows;
  for (const double x : test::kBallBearings) rows.push_back({x, 1, false});
  const FamilyFit f = fitFamily(rows, false, model);
  ASSERT_TRUE(f.ok);
  c = cells(w);
  EXPECT_NEAR(c["threshold"].toDouble(), f.gamma, 1e-5 * f.gamma);
  EXPECT_NEAR(c["mu"].toDouble(), f.mu, 1e-5);
  EXPECT_NEAR(c["sigma"].toDouble(), f.sigma, 1e-5);
  EXPECT_NEAR(c["loglik"].toDouble(), f.logLikelihood, 1e-5);
  // Bounds of 90 percent were asked for, but a fitted threshold leaves those cells and the
  // Anderson-Darling p-value at "-".
  EXPECT_EQ(c["blife_lower"], QStringLiteral("-"));
  EXPECT_EQ(c["ad_p"], QStringLiteral("-"));

  // Two levels on thresholds fitted level by level are not on one scale:
  // no comparison, with a note; on one given threshold they are compared.
  const QStringList weibull =
      base + QStringList{QStringLiteral("--dist"),      QStringLiteral("min"),
                         QStringLiteral("--censoring"), QStringLiteral("right"),
                         QStringLiteral("--xscale"),    QStringLiteral("log"),
                         QStringLiteral("--compare"),   QStringLiteral("--threshold")};
  const Outcome fitted = run(weibull + QStringList{QStringLiteral("fit"), bearings, file});
  EXPECT_TRUE(fitted.out.contains(QStringLiteral("same_distribution\t-\t-\t-\t-\n")))
      << fitted.out.toStdString();
  EXPECT_FALSE(fitted.err.isEmpty());
  const Outcome given = run(weibull + QStringList{QStringLiteral("10"), bearings, file});
  EXPECT_TRUE(given.out.contains(QStringLiteral("same_distribution\t1,2\t"))) << given.out.toStdString();

  // Without further options the paper is the default one on a linear axis, where no threshold
  // applies. The next line fails earlier, as "abc" is neither a number nor "fit".
  EXPECT_EQ(run({QStringLiteral("--threshold"), QStringLiteral("fit"), file}).status, 2);
  EXPECT_EQ(run({QStringLiteral("--threshold"), QStringLiteral("abc"), file}).status, 2);
  const Outcome high = run(base + QStringList{QStringLiteral("--dist"), QStringLiteral("exponential"),
                                              QStringLiteral("--threshold"), QStringLiteral("400"), file});
  // A threshold of 400 lies above the first two values, 312.5 and below 458 for the rest, so it
  // cannot be taken off every value. That concerns this level's data and not the arguments: the
  // status stays 0, a note names the 400, and the column shows "-".
  ASSERT_EQ(high.status, 0) << high.err.toStdString();
  EXPECT_TRUE(high.err.contains(QStringLiteral("400"))) << high.err.toStdString();
  EXPECT_EQ(cells(high)["threshold"], QStringLiteral("-"));
}
