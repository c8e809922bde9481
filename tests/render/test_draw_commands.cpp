/*
 * Runs pen commands and text-cursor calls on a surface that records its operations, then compares
 * the recorded lines, the cursor, the colour and the pen flag with expected values. Position and
 * colour live on the surface while the pen flag belongs to the caller, so calls made one after
 * another in a test build on each other.
 */
#include "RecordingSurface.h"
#include "TestState.h"
#include "render/DrawCommands.h"

#include <gtest/gtest.h>

using namespace velk;
using velk::test::Op;
using velk::test::RecordingSurface;

namespace {

struct Segment {
  double x1, y1, x2, y2;
};

struct DrawCase {
  const char *commands;
  double fromX, fromY;
  std::vector<Segment> drawn;
  double endX, endY;
  bool penDown;
};

// In these rows H goes down and right and F up and left. "BH.5 F.5" from (74, 29) moves unseen to
// (74.5, 29.5), then draws back to (74, 29). The B lifts the pen for its own token only; the next
// token without it draws again.
TEST(DrawStr, MovesAndDrawsByTheCommands) {
  const DrawCase cases[] = {
      {"BF1", 75, 30, {}, 74, 29, false},
      {"BH.5 F.5", 74, 29, {{74.5, 29.5, 74, 29}}, 74, 29, true},
      {"U20 G3 BE3 H3", 24, 60, {{24, 60, 24, 40}, {24, 40, 21, 43}, {24, 40, 27, 43}}, 27, 43, true},
      {"R20 F3 BH3 G3",
       380,
       375,
       {{380, 375, 400, 375}, {400, 375, 397, 372}, {400, 375, 397, 378}},
       397,
       378,
       true},
      {"D5 L2 E1", 0, 0, {{0, 0, 0, 5}, {0, 5, -2, 5}, {-2, 5, -1, 4}}, -1, 4, true},
      {"U4", 10, 10, {{10, 10, 10, 6}}, 10, 6, true},
      {"U", 10, 10, {{10, 10, 10, 10}}, 10, 10, true},  // a move of 0 units
      {"X5 u5", 10, 10, {}, 10, 10, true},              // unknown letters
      {"B", 10, 10, {}, 10, 10, false},                 // "B" alone only lifts the pen
      {"BXR3", 10, 10, {}, 10, 10, false},              // the head is "BX": the unknown X
      {"", 10, 10, {}, 10, 10, true},
      {"R2  R3", 0, 0, {{0, 0, 2, 0}, {2, 0, 5, 0}}, 5, 0, true},  // an empty token in between
  };
  for (const DrawCase &c : cases) {
    // A new flag and surface for each row keep the rows independent of their order.
    bool penDown = true;
    RecordingSurface surface;
    surface.CurrentX = c.fromX;
    surface.CurrentY = c.fromY;
    DRAW_STR(penDown, surface, QString::fromLatin1(c.commands));
    const auto lines = surface.of(Op::Line);
    // Has to stop the test on a mismatch, since the loop below indexes c.drawn by the number of
    // recorded lines.
    ASSERT_EQ(lines.size(), c.drawn.size()) << c.commands;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].x1, c.drawn[i].x1, 1e-6) << c.commands << " " << i;
      EXPECT_NEAR(lines[i].y1, c.drawn[i].y1, 1e-6) << c.commands << " " << i;
      EXPECT_NEAR(lines[i].x2, c.drawn[i].x2, 1e-6) << c.commands << " " << i;
      EXPECT_NEAR(lines[i].y2, c.drawn[i].y2, 1e-6) << c.commands << " " << i;
    }
    EXPECT_NEAR(surface.CurrentX, c.endX, 1e-6) << c.commands;
    EXPECT_NEAR(surface.CurrentY, c.endY, 1e-6) << c.commands;
    EXPECT_EQ(penDown, c.penDown) << c.commands;
  }
}

// C takes a colour value, SET_QBCOLOR an index into a palette: index 8 and the value 0x808080 give
// the same grey. C works behind a B as well, and 65280 is 0x00FF00.
TEST(DrawCmd, ColourCommandTakesTheNumberItself) {
  bool penDown = true;
  RecordingSurface surface;
  DRAW_CMD(penDown, surface, QStringLiteral("C"), 0x808080);
  EXPECT_EQ(surface.ForeColor, 0x808080);
  surface.ForeColor = 0;
  SET_QBCOLOR(surface, 8);
  EXPECT_EQ(surface.ForeColor, 0x808080);
  DRAW_STR(penDown, surface, QStringLiteral("BC255"));
  EXPECT_EQ(surface.ForeColor, 255);
  SET_QBCOLOR(surface, 12);
  EXPECT_EQ(surface.ForeColor, 0x0000FF);

  // Lines take the pen colour at the time they are drawn.
  DRAW_STR(penDown, surface, QStringLiteral("C65280 R1"));
  ASSERT_EQ(surface.of(Op::Line).size(), 1u);
  EXPECT_EQ(surface.of(Op::Line)[0].colour, 0x00FF00);

  // Numbers that are no colour, and steps no single can hold, change nothing.
  DRAW_CMD(penDown, surface, QStringLiteral("C"), -1);
  DRAW_CMD(penDown, surface, QStringLiteral("C"), 1e30);
  EXPECT_EQ(surface.ForeColor, 0x00FF00);
  // 1e39 is above the largest single, about 3.4e38, so the count stays at the one line drawn by
  // R1.
  DRAW_STR(penDown, surface, QStringLiteral("R1e39"));
  EXPECT_EQ(surface.of(Op::Line).size(), 1u);
}

// Cells are 8 wide and 16 high, and rows and columns count from 1: column 57 starts at 56 * 8 =
// 448, row 2 at 16. MOVE_TO takes plain coordinates, fractions and negatives included.
TEST(TextCursor, RowsAndColumnsAreCells) {
  RecordingSurface surface;
  LOCATE_RC(surface, 1, 11);
  EXPECT_EQ(surface.CurrentX, 80);
  EXPECT_EQ(surface.CurrentY, 0);
  LOCATE_RC(surface, 2, 57);
  EXPECT_EQ(surface.CurrentX, 448);
  EXPECT_EQ(surface.CurrentY, 16);
  MOVE_TO(surface, 12.5, -8);
  EXPECT_EQ(surface.CurrentX, 12.5);
  EXPECT_EQ(surface.CurrentY, -8);

  // Printing without a line end moves along the line by cells; with one,
  // to the left edge one row down.
  surface.Print(QStringLiteral("ab"), false);
  EXPECT_EQ(surface.CurrentX, 28.5);
  surface.Print(QStringLiteral("（最大値）"), true);
  EXPECT_EQ(surface.CurrentX, 0);
  EXPECT_EQ(surface.CurrentY, 8);
  // Six cells of 8: the Greek letter takes two, the three spaces and the equals sign one each.
  EXPECT_EQ(surface.textWidth(QStringLiteral(" α  =")), 48);
}

}  // namespace
