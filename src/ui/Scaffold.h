#pragma once
// What every window and dialog shares: placement in twips, room for the
// texts of the language in use, the UI font and the language at start.
//
// Layouts are designed in twips, 1440 to the inch: 15 twips to a pixel on a
// 96 dpi screen, more pixels on a denser one.

#include <QFont>
#include <QSize>

class QCoreApplication;
class QLabel;
class QWidget;

namespace velk {

class SettingsStore;

// Pixels for a length in twips at the widget's logical dpi (the primary
// screen's before the widget is shown), rounded to the nearest pixel.
int twips(int length, const QWidget *widget);
// Places a child at (x, y) with the given size, all in twips, and keeps
// that place as the child's designed one (fitToTexts starts from it).
void placeTwips(QWidget *widget, int x, int y, int width, int height);
// Moves a child to (x, y) in twips and gives it its natural size.
void placeTwipsAt(QWidget *widget, int x, int y);
// A label of parent at (x, y) in twips, named name (no name when empty):
// at its natural size, or in the box width x height with the alignment
// given.
QLabel *labelAt(QWidget *parent, const QString &name, int x, int y, int width = 0, int height = 0,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Makes a control belong to another beside it (a frame's "◎" label to the
// frame): when fitToTexts moves the owner, the control keeps its designed
// distance to it.
void anchorTo(QWidget *widget, QWidget *owner);
// Marks a control whose entries are the user's data or the system's names
// (drives, folders), not the program's words: fitToTexts keeps it at its
// designed size whatever it holds, and its entries are not translated.
void holdsData(QWidget *widget);
bool holdsDataOf(const QWidget *widget);

// Puts every child placed in twips back at its designed place, then gives
// the controls whose text needs more room than designed that room (a
// label, button or option its text's width, a wrapping label the height
// its lines need, a frame its caption's width and its contents) and moves
// the controls to their right, and below, out of their way, keeping the
// gaps of the design up to a few pixels. Controls that stood at one left
// edge keep standing at one. Frames and areas grow to hold what they
// contain. Nothing moves where every text fits: the design in twips stays
// exactly as it is. A wrapping label with nothing to its right takes the
// width its container gained. Returns the size the container needs: its
// designed size (in twips), or more.
QSize fitToTexts(QWidget *container, int designedWidth, int designedHeight);

// The width a control's text needs to be seen whole: a label's text and
// margins, a button's text and frame, an option's indicator and text, a
// frame's caption; 0 for a control without a text of its own.
int textWidthNeeded(const QWidget *widget);

// The Japanese Gothic font of the screens (IPAPGothic, proportional) at the
// given size.
QFont uiFont(double points = 9);

// Sets the UI font for the whole program and the language it speaks: the
// one chosen on the settings screen, kept in the store, or else the
// system's (Japanese for a Japanese locale, English for every other). Qt's
// own dialogs follow it. Returns false when a catalogue is missing; the
// program then still runs.
bool setUpApplication(QCoreApplication &app, const SettingsStore &store);

}  // namespace velk
