#include "TestState.h"
#include "entry/XScaleDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::qs;

namespace {

TEST(XScaleDialog, RecordsTheChosenScale) {
  auto s = test::makeDefaultState();
  {
    XScaleDialog d(*s);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("VELK0809"));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("Label1"))->text(), qs(u"Ｘ軸の尺を指定してください"));
    d.show();
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(s->XScaleKind, XScale::Logarithmic);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  {
    XScaleDialog d(*s);
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(s->XScaleKind, XScale::Normal);
  }
}

// The dialog opens on the scale in force: its button has the focus and is
// the default, so Enter keeps the scale; the close box and Esc keep it too.
TEST(XScaleDialog, OpensOnTheScaleInForce) {
  const struct {
    std::int16_t kind;
    const char *focused;
  } cases[] = {{1, "Command2"}, {2, "Command1"}, {0, "Command1"}};
  for (const auto &c : cases) {
    for (const char *leave : {"Return", "Escape", "close"}) {
      SCOPED_TRACE(testing::Message() << "XScaleKind " << c.kind << ", " << leave);
      auto s = test::makeDefaultState();
      s->XScaleKind = static_cast<XScale>(c.kind);
      XScaleDialog d(*s);
      d.show();
      QApplication::setActiveWindow(&d);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      auto *focused = d.findChild<QPushButton *>(QString::fromLatin1(c.focused));
      EXPECT_EQ(d.focusWidget(), focused);
      EXPECT_TRUE(focused->isDefault());
      if (leave == std::string_view("close")) {
        d.close();
      } else {
        QTest::keyClick(d.focusWidget(),
                        leave == std::string_view("Return") ? Qt::Key_Return : Qt::Key_Escape);
      }
      EXPECT_FALSE(d.isVisible());
      // Enter chooses the focused scale (0 is the normal scale, chosen as 2).
      const std::int16_t expected = leave == std::string_view("Return") && c.kind == 0 ? 2 : c.kind;
      EXPECT_EQ(s->XScaleKind, static_cast<XScale>(expected));
    }
  }
}

}  // namespace
