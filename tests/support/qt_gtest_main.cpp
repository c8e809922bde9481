// GoogleTest main for tests that need a Qt application (fonts, widgets).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Tests never need a display, also when listed at build time.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A Japanese system, whatever this one is: the locale decides the
  // language of the batch command and of a program without a stored
  // choice, and the tests expect Japanese unless they choose English
  // themselves. Child processes (velk-plot) inherit it.
  qputenv("LC_ALL", "ja_JP.UTF-8");
  qputenv("LANG", "ja_JP.UTF-8");
  qputenv("LANGUAGE", "ja");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
