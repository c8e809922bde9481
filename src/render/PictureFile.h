#pragma once
// Writing the plot picture to a file.

#include "core/Outcome.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velk {

// The image encoded as a PNG when `format` is "PNG", otherwise as a Windows
// bitmap; refused with the reason when it cannot be.
Result<QByteArray> encodePicture(const QImage &image, const char *format);

// Writes the image under exactly the given name, through the program's one
// atomic save (saveDataFile): an existing file is replaced only when
// everything was written.
Status writePicture(const QImage &image, const QString &path, const char *format);

}  // namespace velk
