#pragma once
// Looking at a window as a reader does: the texts it shows (labels,
// buttons, options, frames, menus, tabs, list and combo entries, table
// headings, the caption), and whether each control shows its text whole
// and keeps clear of the others. Widgets only: the measures are the
// style's and the font's, never the layout code's own.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace velk::test {

// A text a window shows, with where it stands (object names from the
// window down).
struct ShownText {
  QString where;
  QString text;
};

inline QString pathOf(const QObject *o, const QObject *top) {
  QStringList names;
  for (; o && o != top; o = o->parent()) {
    names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                            : o->objectName());
  }
  return names.join(u'/');
}

inline void menuTexts(const QMenu *menu, const QObject *top, std::vector<ShownText> &out) {
  out.push_back({pathOf(menu, top), menu->title()});
  for (const QAction *a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (a->menu()) {
      menuTexts(a->menu(), top, out);
    } else {
      out.push_back({pathOf(menu, top) + u'>' + a->objectName(), a->text()});
    }
  }
}

// Every text the window shows of its own, hidden controls included (they
// show when the user asks for them). What the user typed (text boxes, the
// grids' cells) is left out; the grids' headings are in.
inline std::vector<ShownText> windowTexts(QWidget *window) {
  std::vector<ShownText> out;
  out.push_back({QStringLiteral("(caption)"), window->windowTitle()});
  const auto add = [&](const QObject *o, const QString &text) {
    if (!text.isEmpty()) out.push_back({pathOf(o, window), text});
  };
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (qobject_cast<QLineEdit *>(w)) continue;
    if (auto *l = qobject_cast<QLabel *>(w)) add(l, l->text());
    if (auto *b = qobject_cast<QAbstractButton *>(w)) add(b, b->text());
    if (auto *g = qobject_cast<QGroupBox *>(w)) add(g, g->title());
    if (auto *t = qobject_cast<QTabBar *>(w)) {
      for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
    }
    if (auto *c = qobject_cast<QComboBox *>(w);
        c && !c->isEditable() && !c->property("velkHoldsData").toBool()) {
      for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
    }
    // A list that shows all its entries holds choices; the others hold
    // data (files, folders, failure modes).
    if (auto *list = qobject_cast<QListWidget *>(w);
        list && list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
      for (int i = 0; i < list->count(); ++i) add(list, list->item(i)->text());
    }
    if (auto *h = qobject_cast<QHeaderView *>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
      for (int i = 0; i < h->count(); ++i) add(h, h->model()->headerData(i, Qt::Horizontal).toString());
    }
    if (auto *bar = qobject_cast<QMenuBar *>(w)) {
      for (const QAction *a : bar->actions()) {
        if (a->menu()) menuTexts(a->menu(), window, out);
      }
    }
  }
  return out;
}

// A control the window shows and what is wrong with it.
struct FitProblem {
  QString where;
  QString problem;
};

// The text cut at every place a line may break (Unicode's line breaking
// rules, as Qt's word wrap follows them), each piece without the blanks
// around it.
inline QStringList unbreakablePieces(const QString &text) {
  QStringList pieces;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  qsizetype from = 0;
  while (finder.toNextBoundary() != -1) {
    const QString piece = text.mid(from, finder.position() - from).trimmed();
    if (!piece.isEmpty()) pieces << piece;
    from = finder.position();
  }
  return pieces;
}

inline int advance(const QWidget *w, QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  int width = 0;
  for (const QString &line : text.split(u'\n'))
    width = std::max(width, w->fontMetrics().horizontalAdvance(line));
  return width;
}

// The controls a reader sees: labels, buttons, options, frames, text
// boxes, lists, combo boxes, tab bars and tables, each once (the parts
// that make them up are theirs), visible within the window.
inline std::vector<QWidget *> controlsOf(QWidget *window) {
  std::vector<QWidget *> out;
  std::function<void(QWidget *)> walk = [&](QWidget *parent) {
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow() || !w->isVisibleTo(window)) continue;
      if (qobject_cast<QMenuBar *>(w)) continue;
      const bool control = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                           qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTabBar *>(w) ||
                           qobject_cast<QGroupBox *>(w) ||
                           (qobject_cast<QFrame *>(w) && w->focusPolicy() != Qt::NoFocus);
      if (control) out.push_back(w);
      // Frames and bare areas hold controls of their own; the others are
      // made of parts that are theirs.
      if (!control || qobject_cast<QGroupBox *>(w)) walk(w);
    }
  };
  walk(window);
  return out;
}

// Whether each control shows its text whole (by the font's measure against
// the room the style gives the text), lies inside its parent and keeps
// clear of every control that is not its own frame.
inline std::vector<FitProblem> fitProblems(QWidget *window) {
  std::vector<FitProblem> out;
  const std::vector<QWidget *> controls = controlsOf(window);
  const auto problem = [&](const QWidget *w, const QString &what) {
    out.push_back({pathOf(w, window), what});
  };
  for (QWidget *w : controls) {
    const QStyle *style = w->style();
    if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty()) {
      const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
      if (l->wordWrap()) {
        const QRect need =
            l->fontMetrics().boundingRect(room, Qt::TextWordWrap | int(l->alignment()), l->text());
        if (need.height() > room.height())
          problem(l, QStringLiteral("wrapped text needs %1 px of height, has %2")
                         .arg(need.height())
                         .arg(room.height()));
        // The pieces a line may not break inside (a word in English; in
        // Japanese a line may break between most characters).
        for (const QString &piece : unbreakablePieces(l->text())) {
          if (advance(l, piece) > room.width())
            problem(l, QStringLiteral("\"%1\" is wider than the label").arg(piece));
        }
      } else if (advance(l, l->text()) > room.width()) {
        problem(l, QStringLiteral("\"%1\" needs %2 px, has %3")
                       .arg(l->text())
                       .arg(advance(l, l->text()))
                       .arg(room.width()));
      }
      if (!l->wordWrap() && l->fontMetrics().height() > l->height()) {
        problem(l, QStringLiteral("\"%1\" is cut at the bottom").arg(l->text()));
      }
    }
    if (auto *b = qobject_cast<QPushButton *>(w); b && !b->text().isEmpty()) {
      QStyleOptionButton o;
      o.initFrom(b);
      o.text = b->text();
      const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &o, b);
      if (advance(b, b->text()) > room.width()) {
        problem(b, QStringLiteral("\"%1\" needs %2 px, has %3")
                       .arg(b->text())
                       .arg(advance(b, b->text()))
                       .arg(room.width()));
      }
    }
    if (auto *r = qobject_cast<QAbstractButton *>(w);
        r && !qobject_cast<QPushButton *>(w) && !r->text().isEmpty()) {
      QStyleOptionButton o;
      o.initFrom(r);
      o.text = r->text();
      const bool radio = qobject_cast<QRadioButton *>(r) != nullptr;
      const QRect room =
          style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, r);
      if (advance(r, r->text()) > room.width()) {
        problem(r, QStringLiteral("\"%1\" needs %2 px, has %3")
                       .arg(r->text())
                       .arg(advance(r, r->text()))
                       .arg(room.width()));
      }
    }
    if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty()) {
      QStyleOptionGroupBox o;
      o.initFrom(g);
      o.text = g->title();
      o.lineWidth = 1;
      o.textAlignment = g->alignment();
      o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect label = style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
      if (advance(g, g->title()) > label.width() || label.right() >= g->width()) {
        problem(g, QStringLiteral("caption \"%1\" does not fit").arg(g->title()));
      }
    }
    // A box of the user's data or the system's names (drives) keeps its
    // designed size and shows what it holds in its list.
    if (auto *c = qobject_cast<QComboBox *>(w);
        c && !c->isEditable() && !c->property("velkHoldsData").toBool()) {
      QStyleOptionComboBox o;
      o.initFrom(c);
      const QRect room = style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
      for (int i = 0; i < c->count(); ++i) {
        const int need =
            advance(c, c->itemText(i)) + (c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4);
        if (need > room.width()) problem(c, QStringLiteral("entry \"%1\" does not fit").arg(c->itemText(i)));
      }
    }
    if (auto *t = qobject_cast<QTabBar *>(w)) {
      for (int i = 0; i < t->count(); ++i) {
        const QRect tab = t->tabRect(i);
        // Across, a tab lies inside the bar; down, its text shows whole
        // (the tab may reach a pixel into the base line below the bar).
        const int shownHeight = std::min(tab.bottom(), t->height() - 1) - std::max(tab.top(), 0) + 1;
        if (tab.left() < 0 || tab.right() >= t->width() || t->fontMetrics().height() > shownHeight) {
          problem(t, QStringLiteral("tab \"%1\" is cut off: %2,%3 %4x%5 in %6x%7")
                         .arg(t->tabText(i))
                         .arg(tab.x())
                         .arg(tab.y())
                         .arg(tab.width())
                         .arg(tab.height())
                         .arg(t->width())
                         .arg(t->height()));
        }
        if (advance(t, t->tabText(i)) > tab.width())
          problem(t, QStringLiteral("tab \"%1\" is too narrow").arg(t->tabText(i)));
      }
    }
    if (auto *list = qobject_cast<QListWidget *>(w);
        list && list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
      for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        if (advance(list, list->item(i)->text()) > list->viewport()->width() ||
            item.bottom() >= list->viewport()->height()) {
          problem(list, QStringLiteral("entry \"%1\" does not show whole").arg(list->item(i)->text()));
        }
      }
    }
    for (QHeaderView *h : w->findChildren<QHeaderView *>()) {
      if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(window) || !h->model()) continue;
      const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
      for (int i = 0; i < h->count(); ++i) {
        const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
        if (!h->isSectionHidden(i) && advance(h, text) + 2 * margin > h->sectionSize(i)) {
          problem(h, QStringLiteral("heading \"%1\" does not fit its column").arg(text));
        }
      }
    }
    // Inside its parent: the window, its inner area, or its frame.
    const QWidget *parent = w->parentWidget();
    if (parent && !parent->rect().contains(w->geometry())) {
      problem(w, QStringLiteral("leaves its parent %1: %2,%3 %4x%5 in %6x%7")
                     .arg(pathOf(parent, window))
                     .arg(w->x())
                     .arg(w->y())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(parent->width())
                     .arg(parent->height()));
    }
  }
  // No two controls overlap, except a frame and what it holds, and two
  // controls of one parent whose design in twips already overlaps by a
  // sliver (options stacked 240 twips apart and 255 high share a pixel's
  // row): they may share that sliver, no more, however they grow.
  const auto inWindow = [window](const QWidget *w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  };
  const auto designedSliver = [](const QWidget *a, const QWidget *b) {
    const QRect ta = a->property("velkTwips").toRect();
    const QRect tb = b->property("velkTwips").toRect();
    if (a->parentWidget() != b->parentWidget() || ta.width() < 0 || tb.width() < 0) return -1;
    const QRect designed = ta.intersected(tb);
    if (designed.isEmpty()) return -1;
    const int dpi = a->logicalDpiX() > 0 ? a->logicalDpiX() : 96;
    return (std::min(designed.width(), designed.height()) * dpi + 1439) / 1440;
  };
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      QWidget *a = controls[i];
      QWidget *b = controls[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      // A tab widget's bar stands on the frame of its pages, as the style
      // draws it: the pages' contents may meet the bar's base line.
      const auto barOver = [](const QWidget *bar, const QWidget *page) {
        return qobject_cast<const QTabBar *>(bar) && qobject_cast<const QTabWidget *>(bar->parentWidget()) &&
               bar->parentWidget()->isAncestorOf(page);
      };
      if (barOver(a, b) || barOver(b, a)) continue;
      const QRect shared = inWindow(a).intersected(inWindow(b));
      if (shared.isEmpty()) continue;
      if (std::min(shared.width(), shared.height()) > designedSliver(a, b)) {
        problem(a, QStringLiteral("overlaps %1").arg(pathOf(b, window)));
      }
    }
  }
  return out;
}

}  // namespace velk::test
