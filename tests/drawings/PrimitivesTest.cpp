// Primitives, dimensions and the outlet sides through the in-memory drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawings/sheet/PDFDrawings.h"

using Lines = std::vector<std::string>;

namespace {

// Opens itself in memory on construction, so a test can draw at once. TakeStreamLines hands over
// what was written since the last take, which is why each check sees just the latest calls.
struct Drawing : PDFDrawings {
  Drawing() { OpenInMemory(); }
};

// Matches whole lines exactly, padding and decimals included; part of a line does not count.
bool Has(const Lines& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

}  // namespace

TEST(DrawingPrimitives, ArcAndCircle) {
  Drawing d;
  d.DrawArc(100, 100, 50, 0, 90);
  // Angle 0 is at the top and angles grow clockwise: 0 gives (100, 150) and 90 gives (150, 100).
  EXPECT_EQ(d.TakeStreamLines(),
            (Lines{"100.00 150.00 m", "127.61 150.00 149.44 128.18 150.00 100.00 c", "S"}));
  d.DrawCircle(100, 100, 10);
  const Lines circle = d.TakeStreamLines();
  // The circle is two half curves, the upper starting at index 0 and the lower at index 3. Control
  // points 13.30 from the centre's height bring each curve's peak to about 9.97, close to the
  // radius of 10. Each half starts 0.05 off that height.
  EXPECT_EQ(circle[0], "90.00 99.95 m");
  EXPECT_EQ(circle[1], "90.00 113.30 110.00 113.30 110.00 100.00 c");
  EXPECT_EQ(circle[3], "110.00 100.05 m");
  EXPECT_EQ(circle[4], "110.00 86.70 90.00 86.70 90.00 100.00 c");
  // Angles past 360, as the housing views pass them, and a degenerate arc stay finite.
  d.DrawArc(300, 300, 40, 400, 560);
  d.DrawArc(300, 300, 0, 0, 90);
  for (const std::string& l : d.TakeStreamLines()) {
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
    EXPECT_EQ(l.find("inf"), std::string::npos) << l;
  }
}

TEST(DrawingPrimitives, TextLineFormats) {
  Drawing d;
  d.DrawText(5, 10, 1, 1, 5.5f, 12.25f, "A");
  // Coordinates in the Tm line are padded to six characters, so 5.50 gets two more spaces in front
  // than the separator.
  EXPECT_EQ(d.TakeStreamLines(),
            (Lines{"BT 0 TL /F5 10 Tf 0 0 0 rg", "1 0 0 1   5.50  12.25 Tm (A) Tj",
                   "ET %%</Element>"}));
  d.SetStrokeColor(9);  // kept inside the palette
  EXPECT_EQ(d.strokeColor, 4);
  d.DrawRotatedText(10, 4, 1, 1, 10, 20, 90, "K");
  const Lines rotated = d.TakeStreamLines();
  ASSERT_EQ(rotated.size(), 9u);
  // The matrix is cos, sin, -sin, cos, then the start point; at 90 degrees that is 0, 1, -1, 0.
  // The text itself is then written without coordinates, and the move by (-10, -20) at index 7
  // takes the origin back.
  EXPECT_EQ(rotated[1], "0.000000 1.000000 -1.000000 0.000000 10.000000 20.000000 cm");
  EXPECT_EQ(rotated[2], "BT");
  EXPECT_EQ(rotated[4], "(K)Tj");
  EXPECT_EQ(rotated[7], "1 0 0 1 -10.000000 -20.000000 cm");
  EXPECT_EQ(rotated[8], "");
}

TEST(DrawingPrimitives, PointBufferOperations) {
  Drawing d;
  // The smallest arguments still write: 0 and 1 both give a two-line polyline, and 0 gives one
  // line of segments. DrawSegments needs -1 to write nothing.
  d.DrawPolyline(1);
  EXPECT_EQ(d.TakeStreamLines().size(), 2u);
  d.DrawPolyline(0);
  EXPECT_EQ(d.TakeStreamLines().size(), 2u);
  d.DrawSegments(0);
  EXPECT_EQ(d.TakeStreamLines().size(), 1u);
  d.DrawSegments(-1);
  EXPECT_TRUE(d.TakeStreamLines().empty());
  d.DrawSegments(500);  // bounded by the buffer
  EXPECT_EQ(d.TakeStreamLines().size(), 40u);
  d.DrawPolyline(500);
  EXPECT_EQ(d.TakeStreamLines().size(), 40u);

  // PlacePoints rewrites the buffer in place: x becomes 300 + mirror * 10, so 290 mirrored and 310
  // not, while y is just moved to 205. The point must be set again before the second call, or it
  // would be placed twice.
  d.pointX[0] = 10, d.pointY[0] = 5;
  d.mirror = -1;
  d.PlacePoints(300, 200);
  EXPECT_EQ(d.pointX[0], 290);
  EXPECT_EQ(d.pointY[0], 205);
  d.pointX[0] = 10, d.pointY[0] = 5;
  d.mirror = 1;
  d.PlacePoints(300, 200);
  EXPECT_EQ(d.pointX[0], 310);
  d.DrawRect(10, 20, -30, 40);
  // A negative width is written as given, not turned into a positive one from the other corner.
  EXPECT_EQ(d.TakeStreamLines(), (Lines{"10.00 20.00 -30.00 40.00 re S"}));
  d.SetDash(7);
  EXPECT_TRUE(d.TakeStreamLines().empty());
  // A PDF number cannot be NaN or infinite, so both come out as 0.00 and the line stays readable.
  d.DrawLine(std::numeric_limits<double>::quiet_NaN(), 1, std::numeric_limits<double>::infinity(),
             2);
  EXPECT_EQ(d.TakeStreamLines(), (Lines{"0.00 1.00 m 0.00 2.00 l S"}));
}

TEST(DrawingDimensions, Arrowhead) {
  Drawing d;
  d.DrawArrowhead(100, 100, 0);
  // The tip is the given point and at angle 0 the body lies towards +x, 7.76 long and 1.57 to
  // either side. The path returns to the tip before B fills and strokes it.
  EXPECT_EQ(d.TakeStreamLines(), (Lines{"100.00 100.00 m", "107.76 101.57 l", "107.76 98.43 l",
                                        "100.00 100.00 l B"}));
}

TEST(DrawingDimensions, FigureTable) {
  // Points 1 and 2 meet at (100, 50): the anchor.
  struct Case {
    double value;
    Lines texts;  // the Tm lines of the figure, in order
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A remainder above 0.97 counts as another whole inch: 3.99 prints 4, while 0.965 prints 15/16.
  // 0.03 is under half a sixteenth and prints nothing, unlike zero, negative and non-finite
  // values, which print N/A.
  const Case cases[] = {
      {12.75, {"1 0 0 1  90.00  46.50 Tm (12) Tj", "1 0 0 1 105.40  50.60 Tm (3) Tj",
               "1 0 0 1 105.40  45.80 Tm (4) Tj"}},
      {5.0625, {"1 0 0 1  96.00  46.50 Tm (5) Tj", "1 0 0 1 105.40  50.60 Tm (1) Tj",
                "1 0 0 1 103.50  45.80 Tm (16) Tj"}},
      {3.99, {"1 0 0 1 100.40  46.50 Tm (4) Tj"}},
      {0.5, {"1 0 0 1 105.40  50.60 Tm (1) Tj", "1 0 0 1 105.40  45.80 Tm (2) Tj"}},
      {0, {"1 0 0 1  93.00  46.50 Tm (N/A) Tj"}},
      {0.03, {}},
      {150, {"1 0 0 1  89.40  46.50 Tm (150) Tj"}},
      {0.965, {"1 0 0 1 103.50  50.60 Tm (15) Tj", "1 0 0 1 103.50  45.80 Tm (16) Tj"}},
      {inf, {"1 0 0 1  93.00  46.50 Tm (N/A) Tj"}},
      {nan, {"1 0 0 1  93.00  46.50 Tm (N/A) Tj"}},
      {-2, {"1 0 0 1  93.00  46.50 Tm (N/A) Tj"}},
  };
  for (const Case& c : cases) {
    Drawing d;
    d.pointX[1] = 90, d.pointY[1] = 50;
    d.pointX[2] = 110, d.pointY[2] = 50;
    d.DrawDimension(0, 0, 0, 0, 0, 0, 180, 360, c.value);
    Lines texts;
    // Keeps the texts alone, so the dimension's lines do not enter the comparison.
    for (const std::string& l : d.TakeStreamLines())
      if (l.find(" Tm (") != std::string::npos) texts.push_back(l);
    EXPECT_EQ(texts, c.texts) << c.value;
  }
}

// The loop is the reference: 2.0 goes to 1.0 and then 0, giving 2 whole, while 0.97 is not above
// the limit and stays a fraction. The remainder is compared exactly, so a shortcut must also
// reproduce the rounding of repeated subtraction. At 1e300 subtracting 1 changes nothing.
TEST(DrawingDimensions, WholeInchesMatchTheCountingLoop) {
  for (double v : {0.97, 0.9700001, 1.97, 2.0, 12.75, 99.98, 1e6 + 0.5}) {
    double rest = v, whole = 0;
    while (rest > 0.97) rest -= 1, whole += 1;
    const DimensionFigure f = SplitDimension(v);
    EXPECT_EQ(f.whole, whole) << v;
    EXPECT_EQ(f.rest, rest) << v;
  }
  EXPECT_TRUE(SplitDimension(1e300).whole > 0);  // ends, where counting would never
}

TEST(DrawingDimensions, DiameterMarkAndLeader) {
  Drawing d;
  d.pointX[1] = 90, d.pointY[1] = 50;
  d.pointX[2] = 110, d.pointY[2] = 50;
  d.diameterMarkMode = true;
  d.DrawDimension(0, 0, 0, 0, 0, 0, 0, 0, 4);
  const Lines lines = d.TakeStreamLines();
  // Whole 4 with no fraction: dx = 0.4; circle about (94.4, 50) of radius 3.
  EXPECT_TRUE(Has(lines, "91.40 49.95 m"));
  // The slash passes through the circle's centre, reaching 2.5 to each side and 3.5 up and down.
  EXPECT_TRUE(Has(lines, "91.90 46.50 m 96.90 53.50 l S"));
  // Clears the points left by the dimension, so that point 2 is the one non-zero point the leader
  // sees.
  d.pointX = {}, d.pointY = {};
  d.pointX[2] = 20, d.pointY[2] = 30;
  d.DrawLeader(0);
  const Lines leader = d.TakeStreamLines();
  ASSERT_EQ(leader.size(), 7u);
  EXPECT_EQ(leader[2], "20.00 30.00 l S");
  EXPECT_EQ(leader[3], "20.00 30.00 m");
}

TEST(DrawingOutletSides, FlangeByAngle) {
  Drawing d;
  d.DrawOutletSides(100, 300, 160, 300, 100, 250, 160, 250, 0.057, 0);
  const Lines lines = d.TakeStreamLines();
  EXPECT_EQ(lines[2], "100.00 299.46 m 160.00 299.46 l S");
  EXPECT_EQ(lines[3], "0 w");
  EXPECT_EQ(lines[4], "96.58 300.00 m");
  // The outline stays in the point buffer after drawing. Its first point lies 3.42 left of the
  // mouth's end at 100, and the ninth has the same x as the first.
  EXPECT_NEAR(d.pointX[0], 96.58, 1e-9);
  EXPECT_EQ(d.pointX[8], d.pointX[0]);
  // Along y at 90: the outline extends in +x.
  d.DrawOutletSides(200, 100, 200, 160, 150, 100, 150, 160, 0.057, 90);
  EXPECT_GT(d.pointX[4], 200);
  // 225, a slanted mouth in a straight case and a zero mouth: every value defined.
  for (int angle : {225, 0, 315, 999}) {
    d.DrawOutletSides(100, 100, 140, 140, 90, 90, 130, 130, 0.1, angle);
    // Both ends of this mouth coincide, so dividing by its length would give NaN.
    d.DrawOutletSides(50, 50, 50, 50, 50, 50, 50, 50, 0.1, angle);
    for (std::size_t i = 0; i < 9; ++i) ASSERT_TRUE(std::isfinite(d.pointX[i]));
  }
}
