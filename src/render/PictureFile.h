#pragma once
// Writing the plot picture to a file.

#include <QImage>
#include <QString>

namespace velk {

// Writes the image under exactly the given name: a PNG when `format` is
// "PNG", otherwise a Windows bitmap. Goes through a temporary file that
// replaces the target only when everything was written. On failure returns
// false and a Japanese explanation in *error.
bool writePicture(const QImage &image, const QString &path, const char *format, QString *error);

}  // namespace velk
