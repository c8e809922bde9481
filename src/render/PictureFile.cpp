#include "render/PictureFile.h"

#include "core/DataFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <zlib.h>

#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PictureFile)
};

void appendBigEndian(QByteArray &out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  out.append(bytes, 4);
}

// One chunk: its length, type and data, and the CRC of type and data.
void appendChunk(QByteArray &out, const char type[4], const QByteArray &data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto *crcFrom = reinterpret_cast<const Bytef *>(out.constData() + start);
  appendBigEndian(out, static_cast<std::uint32_t>(
                           crc32(crc32(0, nullptr, 0), crcFrom, static_cast<uInt>(out.size() - start))));
}

// Rows first..last-1 (at least one) of the picture deflated as part of one
// stream: each row its filter byte (none) and R, G, B. A part that is not
// the last ends on a byte boundary with a sync flush and no final block, so
// the parts joined in order are one deflate stream. Also gives the Adler-32 of the
// part's bytes and their count.
struct DeflatedPart {
  QByteArray bytes;
  uLong adler = 0;
  uLong length = 0;
  bool ok = false;
};

DeflatedPart deflateRows(const QImage &image, int first, int last, bool lastPart) {
  DeflatedPart part;
  const int width = image.width();
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
  std::vector<Bytef> row(rowBytes);
  z_stream z{};
  // Level 1 over unfiltered rows: a plot is flat paper with thin lines and
  // text, which the adaptive filters make no smaller, and a higher level
  // costs time for a few per cent of size. Raw deflate: the zlib header and
  // check are written once, around the joined parts.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return part;
  part.adler = adler32(0, nullptr, 0);
  QByteArray &out = part.bytes;
  out.resize(static_cast<qsizetype>(
      deflateBound(&z, static_cast<uLong>(rowBytes) * static_cast<uLong>(last - first)) + 64));
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  bool ok = true;
  for (int y = first; y < last && ok; ++y) {
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    Bytef *b = row.data();
    *b++ = 0;
    for (int x = 0; x < width; ++x) {
      const QRgb p = pixels[x];
      *b++ = static_cast<Bytef>(qRed(p));
      *b++ = static_cast<Bytef>(qGreen(p));
      *b++ = static_cast<Bytef>(qBlue(p));
    }
    part.adler = adler32(part.adler, row.data(), static_cast<uInt>(rowBytes));
    part.length += static_cast<uLong>(rowBytes);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(rowBytes);
    const bool end = y + 1 == last;
    const int flush = !end ? Z_NO_FLUSH : (lastPart ? Z_FINISH : Z_SYNC_FLUSH);
    const int r = deflate(&z, flush);
    ok = z.avail_in == 0 && (flush == Z_FINISH ? r == Z_STREAM_END : r == Z_OK || r == Z_BUF_ERROR);
  }
  out.resize(static_cast<qsizetype>(z.total_out));
  deflateEnd(&z);
  part.ok = ok;
  return part;
}

// The plot as an 8-bit RGB PNG. The rows are deflated in two halves at
// once, on this thread and one more, and joined into the one zlib stream
// of a single IDAT chunk: the encoding takes about half the time. Empty on
// a failure of the compressor.
QByteArray pngOf(const QImage &picture) {
  const QImage image =
      picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  // A PNG has at least one row and one column.
  if (image.isNull()) return {};
  const int height = image.height();
  // A small picture is not worth a thread; without one (none could be
  // started) the whole picture is one part.
  int split = height >= 64 ? height / 2 : height;
  DeflatedPart second;
  std::thread other;
  if (split < height) {
    try {
      other = std::thread([&] { second = deflateRows(image, split, height, true); });
    } catch (const std::system_error &) {
      split = height;
    }
  }
  const DeflatedPart first = deflateRows(image, 0, split, split == height);
  if (other.joinable()) other.join();
  if (!first.ok || (split < height && !second.ok)) return {};

  QByteArray header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits, RGB, deflate, adaptive filtering (each row says none),
  // not interlaced.
  header.append("\x08\x02\x00\x00\x00", 5);

  QByteArray data;
  data.reserve(first.bytes.size() + second.bytes.size() + 6);
  data.append("\x78\x01", 2);  // zlib: deflate with a 32 KiB window, fastest
  data.append(first.bytes);
  data.append(second.bytes);
  const uLong adler = split < height
                          ? adler32_combine(first.adler, second.adler, static_cast<z_off_t>(second.length))
                          : first.adler;
  appendBigEndian(data, static_cast<std::uint32_t>(adler));

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png.reserve(data.size() + 64);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", data);
  appendChunk(png, "IEND", QByteArray());
  return png;
}

}  // namespace

Result<QByteArray> encodePicture(const QImage &image, const char *format) {
  if (qstrcmp(format, "PNG") == 0) {
    QByteArray png = pngOf(image);
    if (png.isEmpty())
      return Result<QByteArray>::failed(Tx::tr("画像を作れません。\n(%1)").arg(QStringLiteral("PNG")));
    return png;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) {
    return Result<QByteArray>::failed(Tx::tr("画像を作れません。\n(%1)").arg(writer.errorString()));
  }
  return bytes;
}

Status writePicture(const QImage &image, const QString &path, const char *format) {
  const Result<QByteArray> bytes = encodePicture(image, format);
  if (!bytes) return bytes.status();
  return saveDataFile(path, *bytes);
}

}  // namespace velk
