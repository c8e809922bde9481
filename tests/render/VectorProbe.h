/*
 * Turns exported SVG and PDF files into plain values that tests can compare number by number. The
 * SVG side is one forward pass over XML held in memory; the PDF side starts external programs and
 * parses what they print, or loads the image they write. A missing program is recorded as a test
 * failure and yields an empty string, so the parsers go on and return their defaults, such as -1
 * pages or no words.
 */
#pragma once
// Reading exported pictures back in tests: the SVG's geometry as written
// (path segments, marker uses and their definitions, texts), and a PDF
// through poppler's command-line tools (pdfinfo, pdftotext, pdffonts).

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace velk::test {

// Items stand in document order with the coordinates as written. Of the transforms only the matrix
// on a text is read; the geometry of the other elements is not changed by one.
struct SvgPicture {
  struct Segment {
    QPointF a, b;
    QString stroke;
    bool crisp = false;
  };
  // One struct serves circle, rect and polygon; what a shape does not have stays 0 or empty, as a
  // circle's width does.
  struct Def {
    QString shape, stroke, fill;
    double r = 0, width = 0, height = 0;
    QString points;
  };
  struct Use {
    QString id;
    QPointF at;
  };
  struct Text {
    QString text, fill;
    QPointF base;
    double fontSize = 0;
    double length = 0;  // textLength: the advance of the whole text
    double xScale = 1;  // a transform's horizontal stretch (matrix(k 0 0 1 x y))
  };
  bool wellFormed = false;
  QString error;
  std::vector<Segment> segments;
  QHash<QString, Def> defs;
  std::vector<Use> uses;
  std::vector<Text> texts;
  int elements = 0;
};

inline SvgPicture readSvg(const QByteArray &svg) {
  SvgPicture out;
  QXmlStreamReader xml(svg);
  // Matches only absolute M and L steps with one space between the coordinates, so a closing Z
  // adds no segment.
  static const QRegularExpression step(QStringLiteral("([ML])(-?[0-9.e+]+) (-?[0-9.e+]+)"));
  static const QRegularExpression matrix(QStringLiteral("matrix\\(([^ ]+) 0 0 1 ([^ ]+) ([^ )]+)\\)"));
  auto num = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
  auto str = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toString(); };
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    ++out.elements;
    const auto name = xml.name();
    if (name == QLatin1String("path")) {
      QPointF at;
      auto it = step.globalMatch(str("d"));
      while (it.hasNext()) {
        const auto m = it.next();
        const QPointF p(m.captured(2).toDouble(), m.captured(3).toDouble());
        // M only moves the start point, L also records a segment: "M0 0 L10 0 L10 5" gives
        // (0,0)-(10,0) and (10,0)-(10,5).
        if (m.captured(1) == QLatin1String("L")) {
          out.segments.push_back(
              {at, p, str("stroke"), str("shape-rendering") == QLatin1String("crispEdges")});
        }
        at = p;
      }
    } else if (name == QLatin1String("circle") || name == QLatin1String("rect") ||
               name == QLatin1String("polygon")) {
      if (str("id").isEmpty()) continue;  // the background
      out.defs.insert(str("id"), {name.toString(), str("stroke"), str("fill"), num("r"), num("width"),
                                  num("height"), str("points")});
    } else if (name == QLatin1String("use")) {
      // The link attribute is found by its namespace, whatever prefix the file gives it. Dropping
      // the leading # makes the id a key into defs.
      out.uses.push_back({xml.attributes()
                              .value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"))
                              .toString()
                              .mid(1),
                          QPointF(num("x"), num("y"))});
    } else if (name == QLatin1String("text")) {
      SvgPicture::Text t;
      t.fill = str("fill");
      t.fontSize = num("font-size");
      t.length = num("textLength");
      const auto m = matrix.match(str("transform"));
      // A matrix replaces x and y: "matrix(0.5 0 0 1 40 60)" gives the base point (40, 60) and
      // xScale 0.5.
      t.base = m.hasMatch() ? QPointF(m.captured(2).toDouble(), m.captured(3).toDouble())
                            : QPointF(num("x"), num("y"));
      if (m.hasMatch()) t.xScale = m.captured(1).toDouble();
      // Must come after the attribute reads, because it moves the reader to the end tag. A child
      // element inside the text is an error, which ends the loop and clears wellFormed.
      t.text = xml.readElementText();
      out.texts.push_back(t);
    }
  }
  out.wellFormed = !xml.hasError();
  out.error = xml.errorString();
  return out;
}

// Runs one of poppler's tools on a file; fails the test when the tool is
// missing (scripts/install-deps.sh installs poppler-utils).
inline QString popplerTool(const char *tool, const QStringList &args) {
  const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
  if (program.isEmpty()) {
    ADD_FAILURE() << tool << " not found: run scripts/install-deps.sh (poppler-utils)";
    return {};
  }
  QProcess p;
  p.start(program, args);
  // The limit is 60 seconds. The failure does not end the function, so whatever was printed until
  // then is still returned.
  if (!p.waitForFinished(60000)) ADD_FAILURE() << tool << " did not finish";
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of a PDF as an image, rendered by pdftoppm at dpi.
inline QImage pdfPageImage(const QString &path, int dpi) {
  // pdftoppm adds ".png" to this prefix, so a.pdf leaves a.pdf.page.png beside it. If no picture
  // was written, the returned image is null.
  const QString prefix = path + QStringLiteral(".page");
  popplerTool("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                           QStringLiteral("-singlefile"), path, prefix});
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

struct PdfFacts {
  int pages = -1;
  double widthPt = 0, heightPt = 0;
  QString text;
  bool fontsEmbedded = false;
  int fonts = 0;
};

inline PdfFacts readPdf(const QString &path) {
  PdfFacts f;
  const QString info = popplerTool("pdfinfo", {path});
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
  if (const auto m = pages.match(info); m.hasMatch()) f.pages = m.captured(1).toInt();
  if (const auto m = size.match(info); m.hasMatch()) {
    f.widthPt = m.captured(1).toDouble();
    f.heightPt = m.captured(2).toDouble();
  }
  f.text = popplerTool("pdftotext", {path, QStringLiteral("-")});
  // pdffonts: two header lines, then one line per font with "emb" the
  // third-last but two column ("yes"/"no").
  const QStringList lines = popplerTool("pdffonts", {path}).split(u'\n', Qt::SkipEmptyParts);
  // A PDF that lists no fonts counts as not embedded; one font without "yes" is enough to clear
  // the flag.
  f.fontsEmbedded = lines.size() > 2;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList cols = lines[i].split(u' ', Qt::SkipEmptyParts);
    ++f.fonts;
    // Counted from the end because a font type may hold spaces: in "F CID TrueType Identity-H yes
    // yes no 10 0" the object ID takes the last two of nine columns, and cols[4] is "emb".
    if (cols.size() < 5 || cols[cols.size() - 5] != QLatin1String("yes")) f.fontsEmbedded = false;
  }
  return f;
}

// Word boxes of the first page from pdftotext -bbox, in points from the
// top-left corner.
struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax;
};
inline std::vector<PdfWord> pdfWords(const QString &path) {
  std::vector<PdfWord> words;
  const QString html = popplerTool("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  auto it = word.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    // Group 5, the word, goes first to match the field order of PdfWord. It is kept as the HTML
    // has it, so an ampersand stays an entity.
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

}  // namespace velk::test
