#include "ui/Scaffold.h"

#include "core/Language.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velk {

namespace {

// The designed place of a child, in twips; a width below 0 stands for the
// child's natural size.
constexpr char kTwipsProperty[] = "velkTwips";

// The least room kept between two controls that a longer text brings
// together, in twips (4 pixels at 96 dpi), unless the design had less.
constexpr int kLeastGap = 60;

// Room a button keeps on either side of its text, in twips (2 pixels at
// 96 dpi).
constexpr int kButtonAir = 30;

// Room a frame's caption takes beyond its text: the caption's inset from
// the frame's left edge, its padding, and as much again before the right
// edge (device-independent pixels, as the frames' style sheet gives them).
constexpr int kCaptionRoom = 16;

// An item view whose scroll bars are off shows all its entries: it needs
// the size they take.
QSize wholeListSize(const QAbstractItemView *view) {
  if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
      view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !view->model()) {
    return {};
  }
  const int rows = view->model()->rowCount();
  if (rows == 0) return {};
  const int frame = 2 * view->frameWidth();
  return {view->sizeHintForColumn(0) + frame + 4, view->sizeHintForRow(0) * rows + frame};
}

// A control that belongs to another beside it (a frame's "◎" label): it
// keeps its designed distance to it.
constexpr char kAnchorProperty[] = "velkAnchor";

// A control holding data rather than the program's words.
constexpr char kDataProperty[] = "velkHoldsData";

bool placed(const QWidget *w) {
  return w->property(kTwipsProperty).isValid();
}

}  // namespace

int twips(int length, const QWidget *widget) {
  const int dpi = widget ? widget->logicalDpiX() : 96;
  return static_cast<int>(std::lround(length * (dpi > 0 ? dpi : 96) / 1440.0));
}

void placeTwips(QWidget *widget, int x, int y, int width, int height) {
  widget->setProperty(kTwipsProperty, QRect(x, y, width, height));
  widget->setGeometry(twips(x, widget), twips(y, widget), twips(width, widget), twips(height, widget));
}

void placeTwipsAt(QWidget *widget, int x, int y) {
  widget->setProperty(kTwipsProperty, QRect(QPoint(x, y), QSize(-1, -1)));
  widget->move(twips(x, widget), twips(y, widget));
  widget->resize(widget->sizeHint());
}

QLabel *labelAt(QWidget *parent, const QString &name, int x, int y, int width, int height,
                Qt::Alignment align) {
  auto *l = new QLabel(parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setAlignment(align);
  if (width > 0 && height > 0) {
    placeTwips(l, x, y, width, height);
  } else {
    placeTwipsAt(l, x, y);
  }
  return l;
}

void anchorTo(QWidget *widget, QWidget *owner) {
  widget->setProperty(kAnchorProperty, QVariant::fromValue(static_cast<QObject *>(owner)));
}

void holdsData(QWidget *widget) {
  widget->setProperty(kDataProperty, true);
}

bool holdsDataOf(const QWidget *widget) {
  return widget->property(kDataProperty).toBool();
}

int textWidthNeeded(const QWidget *widget) {
  if (holdsDataOf(widget)) return 0;
  if (const auto *label = qobject_cast<const QLabel *>(widget)) {
    if (label->text().isEmpty() || label->wordWrap()) return 0;
    return label->sizeHint().width();
  }
  if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
    if (button->text().isEmpty()) return 0;
    // The room the style gives a button's text (inside its frame and the
    // default-button indicator), and a little air on either side.
    const QStyle *style = button->style();
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (button->autoDefault() || button->isDefault()) {
      frame += style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button);
    }
    return button->fontMetrics().horizontalAdvance(text) + 2 * (frame + twips(kButtonAir, button));
  }
  if (qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QCheckBox *>(widget)) {
    // The indicator and its spacing, as the style places the text, then
    // the text itself (the size hint adds more air than the text needs,
    // which would move Japanese options that fit their design).
    const auto *option = static_cast<const QAbstractButton *>(widget);
    if (option->text().isEmpty()) return 0;
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    o.rect = QRect(0, 0, 1000, std::max(option->height(), option->fontMetrics().height()));
    const bool radio = qobject_cast<const QRadioButton *>(widget) != nullptr;
    const QRect contents = option->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, option);
    QString text = option->text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return contents.x() + option->fontMetrics().horizontalAdvance(text) + (o.rect.right() - contents.right());
  }
  if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
    return frame->title().isEmpty() ? 0
                                    : frame->fontMetrics().horizontalAdvance(frame->title()) + kCaptionRoom;
  }
  if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
    if (combo->isEditable() || combo->count() == 0) return 0;
    // Measured here rather than by the box's size hint, which it keeps
    // from before its entries changed language.
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
      widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    return combo->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, combo->fontMetrics().height()), combo)
        .width();
  }
  if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
    return tabs->count() == 0 ? 0 : tabs->sizeHint().width();
  }
  if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) return wholeListSize(view).width();
  return 0;
}

namespace {

// A control of a container as fitToTexts places it.
struct FitItem {
  QWidget *w;
  QRect designed;  // in pixels; a natural-size child's size is its text's
  bool natural;
  QSize size;  // what it gets
  int x = 0, y = 0;
};

bool rowsMeet(const QRect &a, const QRect &b) {
  return a.top() < b.bottom() + 1 && b.top() < a.bottom() + 1;
}

bool columnsMeet(const QRect &a, const QRect &b) {
  return a.left() < b.right() + 1 && b.left() < a.right() + 1;
}

// Measuring: each placed child at its designed place, with the size its
// texts need (a child holding placed controls of its own is fitted first).
std::vector<FitItem> measureChildren(QWidget *container) {
  std::vector<FitItem> items;
  for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if (!placed(child)) continue;
    const QRect t = child->property(kTwipsProperty).toRect();
    const QPoint at(twips(t.x(), child), twips(t.y(), child));
    FitItem item{child, {}, t.width() < 0, {}};
    if (item.natural) {
      item.size = child->sizeHint();
    } else {
      item.size = QSize(twips(t.width(), child), twips(t.height(), child));
      const QList<QWidget *> inner = child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
      if (std::any_of(inner.begin(), inner.end(), placed)) {
        item.size = item.size.expandedTo(fitToTexts(child, t.width(), t.height()));
      }
      item.size.setWidth(std::max(item.size.width(), textWidthNeeded(child)));
      if (const auto *view = qobject_cast<const QAbstractItemView *>(child)) {
        item.size = item.size.expandedTo(wholeListSize(view));
      }
      const auto *label = qobject_cast<const QLabel *>(child);
      if (label && label->wordWrap() && !label->text().isEmpty()) {
        item.size.setHeight(std::max(item.size.height(), label->heightForWidth(item.size.width())));
      }
    }
    item.designed =
        QRect(at, item.natural ? item.size : QSize(twips(t.width(), child), twips(t.height(), child)));
    item.x = at.x();
    item.y = at.y();
    items.push_back(item);
  }
  return items;
}

// Placing: the measured controls moved right and down as far as the
// controls before them now reach, and the container's size around them.
class Placement {
 public:
  Placement(std::vector<FitItem> items, int gap, QSize designed)
      : items_(std::move(items)), order_(items_.size()), gap_(gap), designed_(designed) {
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }

  // Left to right: each control starts after the controls left of it on
  // its line, as wide as they now are; controls of one left edge move
  // together.
  void placeAcross() {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return items_[a].designed.x() < items_[b].designed.x(); });
    for (size_t g = 0; g < order_.size();) {
      size_t end = g;
      const int edge = items_[order_[g]].designed.x();
      while (end < order_.size() && items_[order_[end]].designed.x() == edge) ++end;
      int x = edge;
      for (size_t k = g; k < end; ++k) {
        const FitItem &w = items_[order_[k]];
        for (size_t j = 0; j < g; ++j) {
          const FitItem &v = items_[order_[j]];
          const int designedGap = w.designed.x() - (v.designed.x() + v.designed.width());
          if (!rowsMeet(v.designed, w.designed) || (!v.natural && designedGap < 0)) continue;
          x = std::max(x, v.x + v.size.width() + (v.natural ? gap_ : std::min(gap_, designedGap)));
        }
      }
      for (size_t k = g; k < end; ++k) items_[order_[k]].x = x;
      g = end;
    }
    // A control that belongs to another keeps its designed distance to it
    // (it only ever moves towards it).
    for (FitItem &item : items_) {
      if (const FitItem *owner = anchorOf(item)) {
        item.x = std::max(item.x, owner->x - (owner->designed.x() - item.designed.x()));
      }
    }
  }

  // The container holds every control with the room the design left after
  // it, or the least gap where a control now reaches beyond. A control
  // with others to its right keeps the least gap from the edge (those
  // others keep the design's margin); the last of its line keeps the
  // design's.
  int width() const {
    int width = designed_.width();
    for (const FitItem &item : items_) {
      const int right = designed_.width() - item.designed.right() - 1;
      const int margin = right < 0 ? gap_ : lastAcross(item) ? right : std::min(right, gap_);
      width = std::max(width, item.x + item.size.width() + margin);
    }
    return width;
  }

  // A wrapping label with nothing beside it takes the width its container
  // gained, keeping its designed margin: its lines get longer, not more.
  // So does a control that spans the container (a heading, a rule).
  void widenTo(int width) {
    for (FitItem &item : items_) {
      auto *label = qobject_cast<QLabel *>(item.w);
      const bool wraps = label && label->wordWrap() && !label->text().isEmpty();
      const bool spans = !item.natural && item.designed.width() * 5 >= designed_.width() * 4;
      const int right = designed_.width() - item.designed.right() - 1;
      if ((!wraps && !spans) || right < 0) continue;
      const bool alone = std::none_of(items_.begin(), items_.end(), [&](const FitItem &o) {
        return &o != &item && o.x >= item.x + item.size.width() && rowsMeet(o.designed, item.designed);
      });
      const int wider = width - right - item.x;
      if (!alone || wider <= item.size.width()) continue;
      item.size.setWidth(wider);
      if (wraps) item.size.setHeight(std::max(item.designed.height(), label->heightForWidth(wider)));
    }
  }

  // Top to bottom: each control starts below the controls above it that it
  // now shares columns with, as high as they now are.
  void placeDown() {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return items_[a].designed.y() < items_[b].designed.y(); });
    for (size_t k = 0; k < order_.size(); ++k) {
      FitItem &w = items_[order_[k]];
      int y = w.designed.y();
      for (size_t j = 0; j < k; ++j) {
        const FitItem &v = items_[order_[j]];
        const int designedGap = w.designed.y() - (v.designed.y() + v.designed.height());
        const bool share = v.x < w.x + w.size.width() && w.x < v.x + v.size.width();
        if (!share || designedGap < 0) continue;
        y = std::max(y, v.y + v.size.height() + std::min(gap_, designedGap));
      }
      w.y = y;
    }
    for (FitItem &item : items_) {
      if (const FitItem *owner = anchorOf(item)) {
        item.y = std::max(item.y, owner->y - (owner->designed.y() - item.designed.y()));
      }
    }
  }

  int height() const {
    int height = designed_.height();
    for (const FitItem &item : items_) {
      const int bottom = designed_.height() - item.designed.bottom() - 1;
      const int margin = bottom < 0 ? gap_ : lastDown(item) ? bottom : std::min(bottom, gap_);
      height = std::max(height, item.y + item.size.height() + margin);
    }
    return height;
  }

  // Every control to its place.
  void apply() const {
    for (const FitItem &item : items_)
      item.w->setGeometry(item.x, item.y, item.size.width(), item.size.height());
  }

 private:
  const FitItem *anchorOf(const FitItem &item) const {
    auto *owner = qobject_cast<QWidget *>(item.w->property(kAnchorProperty).value<QObject *>());
    for (const FitItem &other : items_) {
      if (other.w == owner) return &other;
    }
    return nullptr;
  }
  bool lastAcross(const FitItem &item) const {
    return std::none_of(items_.begin(), items_.end(), [&](const FitItem &o) {
      return &o != &item && o.designed.x() > item.designed.right() && rowsMeet(o.designed, item.designed);
    });
  }
  bool lastDown(const FitItem &item) const {
    return std::none_of(items_.begin(), items_.end(), [&](const FitItem &o) {
      return &o != &item && o.designed.y() > item.designed.bottom() && columnsMeet(o.designed, item.designed);
    });
  }

  std::vector<FitItem> items_;
  std::vector<size_t> order_;
  int gap_;
  QSize designed_;
};

}  // namespace

QSize fitToTexts(QWidget *container, int designedWidth, int designedHeight) {
  Placement placement(measureChildren(container), twips(kLeastGap, container),
                      QSize(twips(designedWidth, container), twips(designedHeight, container)));
  placement.placeAcross();
  const int width = placement.width();
  placement.widenTo(width);
  placement.placeDown();
  const int height = placement.height();
  placement.apply();
  return {width, height};
}

QFont uiFont(double points) {
  QFont f(QStringLiteral("IPAPGothic"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  return f;
}

bool setUpApplication(QCoreApplication &app, const SettingsStore &store) {
  if (auto *gui = qobject_cast<QApplication *>(&app)) gui->setFont(uiFont());
  return useLanguage(languageOf(readLanguageChoice(store)));
}

}  // namespace velk
