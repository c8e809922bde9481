#include "Scaffold.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <cmath>

namespace velk {

int twips(int length, const QWidget *widget) {
  const int dpi = widget ? widget->logicalDpiX() : 96;
  return static_cast<int>(std::lround(length * (dpi > 0 ? dpi : 96) / 1440.0));
}

void placeTwips(QWidget *widget, int x, int y, int width, int height) {
  widget->setGeometry(twips(x, widget), twips(y, widget), twips(width, widget), twips(height, widget));
}

void placeTwipsAt(QWidget *widget, int x, int y) {
  widget->move(twips(x, widget), twips(y, widget));
  widget->resize(widget->sizeHint());
}

QFont uiFont(double points) {
  QFont f(QStringLiteral("IPAPGothic"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  return f;
}

bool setUpApplication(QCoreApplication &app) {
  if (auto *gui = qobject_cast<QApplication *>(&app)) gui->setFont(uiFont());
  // Owned by the application, so it lives as long as the program.
  auto *qt = new QTranslator(&app);
  const bool loaded = qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) QCoreApplication::installTranslator(qt);
  return loaded;
}

}  // namespace velk
