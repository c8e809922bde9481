#include "render/PictureFile.h"

#include "core/DataFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <png.h>

#include <csetjmp>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PictureFile)
};

void appendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

void flushNothing(png_structp) {}

// The plot as an 8-bit RGB PNG. Every row unfiltered and deflated at level 1:
// a plot is flat paper with thin lines and text, which the adaptive filters
// (tried on every row) make no smaller, and encoding takes a third of the
// time of Qt's writer with them. Empty on a failure of the library.
QByteArray pngOf(const QImage &picture) {
  const QImage image =
      picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(image.sizeInBytes() / 16));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // libpng reports its failures by a long jump back here; nothing with a
  // destructor is made between this point and the writing below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, appendPng, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // RGB32 pixels are 0xffRRGGBB words: in memory B, G, R and the unused
  // byte, which libpng reads as BGR with a filler after it.
  if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < image.height(); ++y) png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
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
