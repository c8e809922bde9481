/*
 * Collects drawing calls as SVG text in two buffers: defs_ holds the shapes of marks, body_ what
 * is placed on the page, and document() wraps both without changing them. Each call maps its
 * points with toOutput and draws nothing if one is not finite. Lines extend a path that stays open
 * between calls, so marks and text call endPath() first; otherwise they would be written inside
 * the path's attribute. marks_ gives the id of a shape already in defs_, so the two are only
 * emptied together.
 */
#include "render/SvgSurface.h"

#include "render/PlotFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velk {

namespace {

// A path longer than this is split: some viewers slow down badly on
// path data of megabytes.
constexpr int kMaxPathSegments = 4000;

bool finite(QPointF p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

}  // namespace

QByteArray xmlText(const QString &text) {
  QString safe;
  safe.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // A valid pair is copied whole and i steps over its second half. This has to come before the
    // next test, which would turn both halves into U+FFFD.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      safe += c;
      safe += text[++i];
      continue;
    }
    if (c.isSurrogate() || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE ||
        u == 0xFFFF) {
      safe += QChar(0xFFFD);
      continue;
    }
    switch (u) {
      case u'&':
        safe += QStringLiteral("&amp;");
        break;
      case u'<':
        safe += QStringLiteral("&lt;");
        break;
      case u'>':
        safe += QStringLiteral("&gt;");
        break;
      case u'"':
        safe += QStringLiteral("&quot;");
        break;
      case u'\'':
        safe += QStringLiteral("&apos;");
        break;
      // A line end inside an attribute-free text would be shown as a
      // space; keep the cell count by writing it as one.
      case u'\t':
      case u'\n':
      case u'\r':
        safe += u' ';
        break;
      default:
        safe += c;
    }
  }
  return safe.toUtf8();
}

// A width or height below 1 is raised to 1, so the viewBox is never empty or negative.
SvgSurface::SvgSurface(QSizeF size) : size_(size.expandedTo(QSizeF(1, 1))), ascent_(plotFontAscent()) {
  onScale();
  clear();
}

QPointF SvgSurface::toOutput(double x, double y) const {
  return scale_.at(*this, x, y);
}

void SvgSurface::onScale() {
  // The same scale and line width as the bitmap of this size.
  scale_ = PixelScale::of(*this, size_);
}

// Writes v with at most two decimals and a point as separator, whatever the locale. From 1e7 up it
// takes the shortest form of to_chars instead. NaN and infinity would come out as words, so
// callers test for them beforehand.
void SvgSurface::number(QByteArray &out, double v) const {
  char buf[64];
  std::to_chars_result r{};
  if (std::fabs(v) < 1e7) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    // 12.50 -> 12.5, 3.00 -> 3, -0.00 -> 0
    char *end = r.ptr;
    while (end > buf && end[-1] == '0') --end;
    // The zeros are trimmed only as far as the point, so 100.00 becomes 100 and not 1.
    if (end > buf && end[-1] == '.') --end;
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
      out += '0';
      return;
    }
    out.append(buf, end - buf);
    return;
  }
  r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr - buf);
}

QByteArray SvgSurface::colourText(Colour c) {
  static const char hex[] = "0123456789abcdef";
  // Red is the lowest byte and blue the third: 0x0080FF becomes #ff8000.
  const int rgb[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
  QByteArray s("#");
  for (int v : rgb) {
    s += hex[v >> 4];
    s += hex[v & 0xF];
  }
  return s;
}

void SvgSurface::clear() {
  // The text this may write is discarded below; what counts is that pathOpen_ becomes false, so
  // the next line starts a path of its own.
  endPath();
  defs_.clear();
  marks_.clear();
  body_.clear();
  // SVG paints in document order, so the background has to be the first element of the body.
  body_ += "<rect width=\"";
  number(body_, size_.width());
  body_ += "\" height=\"";
  number(body_, size_.height());
  body_ += "\" fill=\"" + colourText(BackColor) + "\"/>\n";
}

void SvgSurface::endPath() {
  if (!pathOpen_) return;
  body_ += "\"/>\n";
  pathOpen_ = false;
}

// Adds one line to the open path. A change of kind or colour, or a full path, closes it and starts
// another, so drawing lines of one colour in succession keeps the document small.
void SvgSurface::segment(bool ruled, QPointF a, QPointF b, Colour c) {
  if (!finite(a) || !finite(b)) return;
  if (!pathOpen_ || ruled != pathRuled_ || c != pathColour_ || pathSegments_ >= kMaxPathSegments) {
    endPath();
    // The paper's ruled lines are snapped to whole pixels by the renderer,
    // as the bitmap puts them on whole pixels.
    body_ += ruled ? "<path shape-rendering=\"crispEdges\" stroke=\"" : "<path stroke=\"";
    body_ += colourText(c) + "\" d=\"";
    pathOpen_ = true;
    pathRuled_ = ruled;
    pathColour_ = c;
    pathSegments_ = 0;
  }
  // A line that starts at the end of the last one needs no new M: (0,0)-(10,0) followed by
  // (10,0)-(10,5) gives M0 0L10 0L10 5. The first line of a path always needs one, because
  // pathEnd_ is then left from an earlier path.
  if (pathSegments_ == 0 || a != pathEnd_) {
    body_ += 'M';
    number(body_, a.x());
    body_ += ' ';
    number(body_, a.y());
  }
  body_ += 'L';
  number(body_, b.x());
  body_ += ' ';
  number(body_, b.y());
  pathEnd_ = b;
  ++pathSegments_;
}

void SvgSurface::drawLine(double x1, double y1, double x2, double y2, Colour c) {
  segment(false, toOutput(x1, y1), toOutput(x2, y2), c);
}

void SvgSurface::drawRuledLine(double x1, double y1, double x2, double y2, Colour c) {
  segment(true, toOutput(x1, y1), toOutput(x2, y2), c);
}

// Places the mark described by key, writing its definition on first use. The anchor is where the
// shape's own origin lands: the centre of a circle, the top left corner of a box, the first corner
// of a triangle.
void SvgSurface::useMark(const MarkKey &key, QPointF anchor) {
  if (!finite(anchor)) return;
  endPath();
  auto it = marks_.constFind(key);
  if (it == marks_.constEnd()) {
    // Ids count up from 0 and stay unique because marks are never removed one at a time.
    const int id = static_cast<int>(marks_.size());
    auto at = [&key](size_t i) { return key.corners[i] / 100.0; };
    defs_ += "<";
    switch (key.shape) {
      case Shape::Circle:
        defs_ += "circle r=\"";
        number(defs_, at(0));
        defs_ += '"';
        break;
      case Shape::Rect:
        defs_ += "rect width=\"";
        number(defs_, at(0));
        defs_ += "\" height=\"";
        number(defs_, at(1));
        defs_ += '"';
        break;
      case Shape::Polygon:
        defs_ += "polygon points=\"";
        for (size_t i = 0; i < 6; i += 2) {
          if (i) defs_ += ' ';
          number(defs_, at(i));
          defs_ += ',';
          number(defs_, at(i + 1));
        }
        defs_ += '"';
        break;
    }
    defs_ += " id=\"m" + QByteArray::number(id) + "\" stroke=\"" + colourText(key.colour) + "\" fill=\"";
    defs_ += key.filled ? colourText(key.fill) : QByteArray("none");
    defs_ += "\"/>\n";
    it = marks_.insert(key, id);
  }
  body_ += "<use xlink:href=\"#m" + QByteArray::number(*it) + "\" x=\"";
  number(body_, anchor.x());
  body_ += "\" y=\"";
  number(body_, anchor.y());
  body_ += "\"/>\n";
}

namespace {
// Rounding to hundredths lets marks that differ only by floating-point noise share a definition.
// The clamp limits the result to 1e9, which fits in a qint32.
qint32 hundredths(double v) {
  return static_cast<qint32>(std::lround(std::clamp(v, -1e7, 1e7) * 100));
}
}  // namespace

void SvgSurface::drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  // The corners may come in any order; a rect element cannot have a negative width or height.
  const QRectF r = QRectF(toOutput(x1, y1), toOutput(x2, y2)).normalized();
  if (!finite(r.topLeft()) || !finite(r.bottomRight())) return;
  useMark({Shape::Rect, filled, c, filled ? FillColor : 0, {hundredths(r.width()), hundredths(r.height())}},
          r.topLeft());
}

void SvgSurface::drawCircle(double x, double y, double radius, Colour c, bool filled) {
  // The radius is in x units on both axes, as on the bitmap: round
  // whatever the stretch.
  const double r = std::fabs(radius * scale_.sx);
  if (!std::isfinite(r)) return;
  useMark({Shape::Circle, filled, c, filled ? FillColor : 0, {hundredths(r)}}, toOutput(x, y));
}

void SvgSurface::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
  const QPointF a = toOutput(x1, y1), b = toOutput(x2, y2), d = toOutput(x3, y3);
  if (!finite(b) || !finite(d)) return;
  // Corners are stored relative to the first, so equal triangles share a definition wherever they
  // stand: (5,5), (8,5), (5,9) in output units gives 0, 0, 300, 0, 0, 400.
  useMark({Shape::Polygon,
           true,
           c,
           c,
           {0, 0, hundredths(b.x() - a.x()), hundredths(b.y() - a.y()), hundredths(d.x() - a.x()),
            hundredths(d.y() - a.y())}},
          a);
}

void SvgSurface::drawText(double x, double y, const QString &text, Colour c) {
  const QPointF top = toOutput(x, y);
  if (!finite(top) || text.isEmpty()) return;
  endPath();
  // The font is sized to the cells' height; a picture stretched more one
  // way than the other stretches its letters too, as on the bitmap (a
  // difference of less than half a percent is not worth a transform).
  const double k = scale_.sy != 0 ? scale_.sx / scale_.sy : 1.0;
  // SVG places text by its baseline, while y is the top of the cell: with an ascent of 14 and sy
  // of 2 the baseline lies 28 units lower.
  const QPointF base(top.x(), top.y() + ascent_ * scale_.sy);
  body_ += "<text xml:space=\"preserve\" fill=\"" + colourText(c) + "\" font-size=\"";
  number(body_, 16 * std::fabs(scale_.sy));
  body_ += "\" textLength=\"";
  // Measured with sy even when the widths follow sx, because the matrix below multiplies by k: a
  // text 80 wide with sy 1 and sx 1.5 is written as 80 and shown as 120.
  number(body_, textWidth(text) * std::fabs(scale_.sy));
  body_ += "\" lengthAdjust=\"spacingAndGlyphs\"";
  if (std::fabs(k - 1) < 0.005) {
    body_ += " x=\"";
    number(body_, base.x());
    body_ += "\" y=\"";
    number(body_, base.y());
    body_ += '"';
  } else {
    body_ += " transform=\"matrix(";
    number(body_, k);
    body_ += " 0 0 1 ";
    number(body_, base.x());
    body_ += ' ';
    number(body_, base.y());
    body_ += ")\"";
  }
  body_ += '>' + xmlText(text) + "</text>\n";
}

QByteArray SvgSurface::document() const {
  QByteArray doc;
  doc.reserve(body_.size() + defs_.size() + 512);
  doc +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\" width=\"";
  number(doc, size_.width());
  doc += "\" height=\"";
  number(doc, size_.height());
  doc += "\" viewBox=\"0 0 ";
  number(doc, size_.width());
  doc += ' ';
  number(doc, size_.height());
  // Stroke width, cap and font are set once on the group; marks placed by use inherit the stroke
  // settings from it as well.
  doc += "\">\n<defs>\n" + defs_ + "</defs>\n<g fill=\"none\" stroke-width=\"";
  number(doc, scale_.penWidth);
  doc += "\" stroke-linecap=\"square\" font-family=\"IPAGothic\">\n" + body_;
  // The open path is closed in the copy alone, so later lines can still extend it in body_.
  if (pathOpen_) doc += "\"/>\n";
  doc += "</g>\n</svg>\n";
  return doc;
}

}  // namespace velk
