#include "render/PictureFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>

namespace velk {
namespace {

// A picture that cannot be written whole (the file size limit stands in
// for a full disk) is reported, and the file already there stays as it was.
TEST(PictureFile, AShortWriteIsReportedAndKeepsTheOldFile) {
  QTemporaryDir dir;
  QImage image(640, 480, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  }
  for (const char *format : {"PNG", "BMP"}) {
    const QString path = dir.filePath(QStringLiteral("plot.%1").arg(QLatin1String(format)));
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status written = writePicture(image, path, format);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);
    EXPECT_FALSE(written) << format;
    EXPECT_TRUE(written.message().contains(path)) << format;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old")) << format;

    EXPECT_TRUE(writePicture(image, path, format)) << format;
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image) << format;
  }
}

// The PNG is deflated in parts that are joined into one stream: every size,
// one row or many, odd or even, reads back pixel for pixel.
TEST(PictureFile, APngReadsBackAsTheImageAtEverySize) {
  const QSize sizes[] = {{1, 1}, {7, 1}, {1, 63}, {5, 64}, {33, 65}, {1280, 832}};
  for (const QSize size : sizes) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y,
                       y % 9 == 0 ? qRgb(255, 255, 255) : qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    }
    const Result<QByteArray> png = encodePicture(image, "PNG");
    ASSERT_TRUE(png) << size.width() << "x" << size.height();
    EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32), image)
        << size.width() << "x" << size.height();
  }
  // A PNG has at least one row: an empty image is refused, not written.
  EXPECT_FALSE(encodePicture(QImage(), "PNG"));
}

}  // namespace
}  // namespace velk
