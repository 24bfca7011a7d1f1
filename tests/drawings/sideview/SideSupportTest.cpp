// Side supports drawn through the in-memory seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSweep.h"
#include "drawings/sideview/SideTestHelpers.h"

namespace {

// Draws the side supports of Arrangements 1, 4, 8 and 9f on an in-memory drawing and compares the
// content-stream lines they write. Each test sets the fields that matter, empties the stream with
// TakeStreamLines, draws, then takes the new lines. Arrangement 1 is turned by its last argument,
// 8 and 9f by the mirror field, so the mirror tests differ in which of the two they change. The
// last test draws several parts together, since their strokes must meet one another.
TEST(SideSupportArr1, MinusOneIsTheMirrorImageInEveryForm) {
  for (const bool small : {true, false}) {
    for (const int variant : {1, 2}) {
      for (const double shift : {0.0, 5.68}) {
        PDFDrawings d;
        d.OpenInMemory();
        d.smallSize = small;
        d.driveShift = shift;
        d.TakeStreamLines();
        d.mirror = -1;  // a stale field must not flip anything
        d.DrawSideSupportArr1(300, 300, variant, 1);
        const auto right = d.TakeStreamLines();
        d.DrawSideSupportArr1(300, 300, variant, -1);
        const auto left = d.TakeStreamLines();
        SCOPED_TRACE(std::to_string(small) + " " + std::to_string(variant));
        // A left point at 269.82 reflects to 2 * 300 - 269.82 = 330.18 and must find an unused
        // right point within 0.15. The point counts must match too, so lines left over from the
        // first call would fail here.
        ExpectMirrorImage(right, left, 300, 0.15);
      }
    }
  }
}

TEST(SideSupportArr1, DriveShiftMovesBothBracketEdgesIn) {
  PDFDrawings d;
  d.OpenInMemory();
  d.smallSize = true;
  d.driveShift = 5.68;
  d.TakeStreamLines();
  d.DrawSideSupportArr1(0, 0, 2, 1);
  const auto lines = d.TakeStreamLines();
  EXPECT_TRUE(Contains(lines, "-30.18 5.46 m -30.18 -95.63 l S"));
  EXPECT_TRUE(Contains(lines, "30.18 5.46 m 30.18 -88.35 l S"));  // motor form stops at its base
}

TEST(SideSupportArr9f, AnchorLinesMoveInAndEndBlackSolid) {
  PDFDrawings d;
  d.OpenInMemory();
  d.driveShift = 6.65190469;
  d.TakeStreamLines();
  d.DrawSideSupportArr9f(0, 0, 1);
  const auto lines = d.TakeStreamLines();
  // The indexes below count back from the end and n is unsigned, so with fewer than eight lines n
  // - 8 would wrap to a huge index. The ASSERT stops the test before that.
  ASSERT_GE(lines.size(), 8u);
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 8], "[2 3 10 3] 18 d");
  EXPECT_EQ(lines[n - 7], "0 1 1 RG");
  EXPECT_EQ(lines[n - 6], "-25.92 -88.34 m -25.92 -96.37 l S");
  EXPECT_EQ(lines[n - 5], "25.92 -88.34 m 25.92 -96.37 l S");
  EXPECT_EQ(lines[n - 4], "74.55 -88.34 m 74.55 -96.37 l S");
  EXPECT_EQ(lines[n - 3], "107.12 -88.34 m 107.12 -96.37 l S");
  EXPECT_EQ(lines[n - 2], "[] 0 d");
  EXPECT_EQ(lines[n - 1], "0 0 0 RG");
}

TEST(SideSupportArr9f, MinusOneIsTheMirrorImageInBothForms) {
  for (const int variant : {1, 2}) {
    PDFDrawings d;
    d.OpenInMemory();
    d.driveShift = 6.65190469;
    d.TakeStreamLines();
    d.mirror = 1;
    d.DrawSideSupportArr9f(300, 300, variant);
    const auto right = d.TakeStreamLines();
    d.mirror = -1;
    d.DrawSideSupportArr9f(300, 300, variant);
    const auto left = d.TakeStreamLines();
    // The support reads this field and must leave it as it was set, because later members draw
    // from the same object.
    EXPECT_EQ(d.mirror, -1);
    SCOPED_TRACE(variant);
    ExpectMirrorImage(right, left, 300, 0.15);
  }
}

TEST(SideSupportArr4, TopHorizontalStopsThePedestalTopShort) {
  PDFDrawings d;
  d.OpenInMemory();
  d.dischargeAngle = 90;
  d.TakeStreamLines();
  d.mirror = -1;  // a stale field must not flip anything
  d.DrawSideSupportArr4(0, 0, 1);
  EXPECT_TRUE(Contains(d.TakeStreamLines(), "43.13 51.55 l S"));
  d.DrawSideSupportArr4(0, 0, 2);
  const auto side2 = d.TakeStreamLines();
  EXPECT_TRUE(Contains(side2, "-43.13 51.55 l S"));
  EXPECT_TRUE(std::any_of(side2.begin(), side2.end(), [](const std::string& line) {
    return line.ends_with(" -43.53 50.93 c");  // the small top arc starts at 120 degrees
  }));
  EXPECT_EQ(side2.back(), "[] 0 d");
}

TEST(SideSupportArr8, HoleCodeThreeGivesFiveAnchorLinesOnTheDrawingsFloor) {
  PDFDrawings d;
  d.OpenInMemory();
  d.mirror = 1;
  d.holeCountCode = 3;
  d.orientation = 0;
  d.viewShiftBase[0] = -90;  // the drawing's own row, as the driver may have rewritten it
  d.TakeStreamLines();
  d.DrawSideSupportArr8(0, 0);
  const auto lines = d.TakeStreamLines();
  // Each anchor line is centred on the floor, from -90 - 5 = -95 to -90 + 5 = -85. Contains
  // compares whole lines, so the text must agree to the second decimal.
  for (const char* dx : {"-38.80", "38.80", "91.09", "143.39", "195.68"})
    EXPECT_TRUE(Contains(lines, std::string(dx) + " -95.00 m " + dx + " -85.00 l S")) << dx;
  EXPECT_TRUE(Contains(lines, "35.14 -90.00 m 199.62 -90.00 l S"));
  EXPECT_EQ(lines.back(), "0 0 0 RG");

  d.orientation = 14;  // outside the row: the fixed floor, nothing read past it
  d.DrawSideSupportArr8(0, 0);
  EXPECT_TRUE(Contains(d.TakeStreamLines(), "35.14 -101.22 m 199.62 -101.22 l S"));
}

TEST(SideSupportArr8, MinusOneIsTheMirrorImage) {
  for (const bool small : {true, false}) {
    PDFDrawings d;
    d.OpenInMemory();
    d.smallSize = small;
    d.driveShift = 8.25764507;
    d.viewShiftBase = PDFDrawings::kViewShiftBase;
    d.TakeStreamLines();
    d.mirror = 1;
    d.DrawSideSupportArr8(300, 300);
    const auto right = d.TakeStreamLines();
    d.mirror = -1;
    d.DrawSideSupportArr8(300, 300);
    ExpectMirrorImage(right, d.TakeStreamLines(), 300, 0.15);
  }
}

// The motor forms close on themselves: every end inside the motor's region meets another stroke
// of the support (the rest meet the side view drawn after it).
TEST(SideSupportMotors, EveryEndInTheMotorMeetsAStroke) {
  for (const bool small : {true, false}) {
    for (const double sign : {1.0, -1.0}) {
      PDFDrawings d;
      d.OpenInMemory();
      d.smallSize = small;
      // Arrangements 8 and 9f take their side from this field, while Arrangement 1 and the base
      // block get sign as an argument. The two must agree, or the parts land on opposite sides.
      d.mirror = sign;
      d.orientation = 0;
      d.viewShiftBase = PDFDrawings::kViewShiftBase;
      d.TakeStreamLines();
      d.DrawSideSupportArr8(300, 300);
      d.DrawSideSupportArr9f(300, 300, 2);
      d.DrawSideSupportArr1(300, 300, 2, sign);
      d.DrawSideBaseBlock(300, 300, sign);
      // All four parts are taken as one stream, so an end of one may be met by a stroke of
      // another.
      for (const Pt& end : LooseEnds(StrokedPaths(d.TakeStreamLines()), 0.6)) {
        // Multiplying by sign folds both forms onto the right: with sign -1 an end at x = 250
        // gives dx = -1 * (250 - 300) = 50, so one set of limits serves both.
        const double dx = sign * (end.x - 300), dy = end.y - 300;
        // Outside the motors: the Arrangement 8 plates end on the side view's bracket edge.
        const bool motor = dx > 36 && dy < -12 && std::abs(dx - 41.89) > 0.05;
        EXPECT_FALSE(motor) << small << " " << sign << ": " << dx << " " << dy;
      }
    }
  }
}

}  // namespace
