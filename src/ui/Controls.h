#pragma once
// Small controls and behaviours the screens share: a colour box, a label
// that can be clicked, text boxes that select their text on focus, and
// option groups that Tab visits once.

#include "core/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <vector>

class QLineEdit;
class QRadioButton;

namespace velk {

// A box whose background shows a colour (0x00BBGGRR). A click, or Space or
// Enter while it has the focus, emits clicked().
class ColourBox : public QFrame {
  Q_OBJECT
 public:
  explicit ColourBox(QWidget *parent = nullptr);
  Colour colour() const { return colour_; }
  void setColour(Colour c);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  Colour colour_ = 0;
};

// A label that emits clicked() on a left click.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(const QString &text = {}, QWidget *parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};

// The captions of a window's controls (labels, buttons, options, frames,
// menus and menu items), kept as their Japanese sources so that they can
// be set again when the language changes. The sources are marked where
// they are written (QT_TR_NOOP or QT_TRANSLATE_NOOP) and translated in the
// given context.
class Captions {
 public:
  explicit Captions(const char *context) : context_(context) {}
  // Gives the object its caption now and on every retranslate: the source
  // translated in the captions' context, or in the one given.
  template <typename T>
  T *add(T *object, const char *source) {
    return add(object, context_, source);
  }
  template <typename T>
  T *add(T *object, const char *context, const char *source) {
    items_.push_back({object, context, source});
    set(items_.back());
    return object;
  }
  // Every caption in the language now in use.
  void retranslate() const;

 private:
  struct Item {
    QPointer<QObject> object;
    const char *context;
    const char *source;
  };
  static void set(const Item &item);
  const char *context_;
  std::vector<Item> items_;
};

// Whenever the box gets the focus, its whole text is selected, so typing
// replaces it (also when the focus came with a mouse click).
void selectAllOnFocus(QLineEdit *box);

// Option buttons of one group (siblings, auto-exclusive): Tab and Shift+Tab
// stop only at the selected button, and the arrow keys move the selection
// within the group, each move acting as a click on the button it reaches.
void makeOptionGroup(const QList<QRadioButton *> &buttons);

}  // namespace velk
