// The move that takes a sheet clear of the title texts: none when nothing reaches them, the
// nearest clear one otherwise, and never one that pushes a text off the border.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawings/sheet/SheetInk.h"

namespace {

const InkBox kBorder{30, 30, 762, 581.4};
const std::vector<InkBox> kTitleText{{600, 200, 700, 210}};

TEST(SheetInk, MovesOnlyAsFarAsTheTitleTextsNeed) {
  struct Case {
    const char* what;
    double x0, y0, x1, y1;  // one line of the sheet
    double textX;           // a figure's box from textX to textX + 20, y 300 to 308
    double length;          // expected length of the move; 0 for none
  } cases[] = {
      {"a line beside the text stays", 500, 205, 590, 205, 400, 0},
      {"a line ending in the text moves off it", 500, 205, 610, 205, 400, 6},
      {"an arrowhead over the text's corner moves off it", 695, 203, 705, 203, 400, 4},
      {"a line running across the text moves off it", 650, 150, 650, 260, 400, 50},
  };
  for (const Case& c : cases) {
    SheetInk ink;
    ink.AddSegment(c.x0, c.y0, c.x1, c.y1);
    ink.AddText({c.textX, 300, c.textX + 20, 308});
    const InkShift s = ink.ClearShift(kTitleText, kBorder);
    EXPECT_NEAR(std::hypot(s.dx, s.dy), c.length, 1e-9) << c.what;
    EXPECT_EQ(ink.Faults(kTitleText, kBorder, s), 0) << c.what;
  }
}

TEST(SheetInk, NeverMovesATextOffTheBorder) {
  // A line ending in the title text, and figures close under the border's top and above its
  // bottom: the sheet cannot go up or down far enough, so it goes left.
  SheetInk ink;
  ink.AddSegment(500, 205, 610, 205);
  ink.AddText({300, 570, 320, 579});
  ink.AddText({300, 33, 320, 40});
  const InkShift s = ink.ClearShift(kTitleText, kBorder);
  EXPECT_EQ(s.dx, -10);
  EXPECT_EQ(s.dy, 0);
  EXPECT_EQ(ink.Faults(kTitleText, kBorder, s), 0);
}

}  // namespace
