#include "PictureFile.h"

#include "DataFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PictureFile)
};
}  // namespace

QByteArray encodePicture(const QImage &image, const char *format, QString *error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // For PNG, Qt maps quality 80 to zlib level 1: a plot's flat areas pack
  // nearly as small as at the default level, in two thirds of the time.
  if (qstrcmp(format, "PNG") == 0) writer.setQuality(80);
  if (!writer.write(image)) {
    if (error) *error = Tx::tr("画像を作れません。\n(%1)").arg(writer.errorString());
    return {};
  }
  return bytes;
}

bool writePicture(const QImage &image, const QString &path, const char *format, QString *error) {
  const QByteArray bytes = encodePicture(image, format, error);
  return !bytes.isEmpty() && saveDataFile(path, bytes, error);
}

}  // namespace velk
