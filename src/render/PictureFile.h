#pragma once
// Writing the plot picture to a file.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velk {

// The image encoded as a PNG when `format` is "PNG", otherwise as a Windows
// bitmap. Empty, with a Japanese explanation in *error, when it cannot be.
QByteArray encodePicture(const QImage &image, const char *format, QString *error);

// Writes the image under exactly the given name, through the program's one
// atomic save (saveDataFile): an existing file is replaced only when
// everything was written. On failure returns false and a Japanese
// explanation in *error.
bool writePicture(const QImage &image, const QString &path, const char *format, QString *error);

}  // namespace velk
