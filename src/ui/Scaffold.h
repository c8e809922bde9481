#pragma once
// What every window and dialog shares: placement in twips, the UI font and
// the Japanese texts of Qt's own dialogs.
//
// Layouts are designed in twips, 1440 to the inch: 15 twips to a pixel on a
// 96 dpi screen, more pixels on a denser one.

#include <QFont>

class QCoreApplication;
class QWidget;

namespace velk {

// Pixels for a length in twips at the widget's logical dpi (the primary
// screen's before the widget is shown), rounded to the nearest pixel.
int twips(int length, const QWidget *widget);
// Places a child at (x, y) with the given size, all in twips.
void placeTwips(QWidget *widget, int x, int y, int width, int height);
// Moves a child to (x, y) in twips and gives it its natural size.
void placeTwipsAt(QWidget *widget, int x, int y);

// The Japanese Gothic font of the screens (IPAPGothic, proportional) at the
// given size.
QFont uiFont(double points = 9);

// Sets the UI font for the whole program and installs Qt's Japanese
// translation, so the buttons and texts of Qt's own dialogs (OK, キャンセル,
// the file and colour dialogs) speak Japanese. Returns false when the
// translation file is missing; the program then still runs.
bool setUpApplication(QCoreApplication &app);

}  // namespace velk
