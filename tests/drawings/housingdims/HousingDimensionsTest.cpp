// The housing dimension members drawn through the writer: the points, figures and arrowheads
// they leave in the content stream, their cases, and the state they leave behind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/housingdims/DimensionStream.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Runs the housing dimension members on in-memory drawings and compares what they write with
// expected points, figures and colours. An Overlay opens the drawing, numbers the slots and sets
// the view; the member is called on its d; Take then parses the stream lines into dimensions.
// Because a slot holds its own index, a figure tells which row was drawn, and WithFigure finds
// rows by it. The last tests open sample requests instead and look only for missing figures. This
// NaN marks an unused point in the expected rows and an empty slot in a drawing.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A drawing in memory with numbered slots, ready for one member.
struct Overlay {
  PDFDrawings d;
  explicit Overlay(int angle, int rotation = 1) {
    // The slots are numbered after opening, and the final call takes away the lines written so
    // far, so Take returns only what the member under test writes. Tests that need a large size
    // turn smallSize off after construction.
    d.OpenInMemory();
    NumberSlots(d);
    d.dischargeAngle = angle;
    d.rotation = rotation;
    d.smallSize = true;
    d.TakeStreamLines();
  }
  DrawnOverlay Take() { return ParseOverlay(d.TakeStreamLines()); }
};

void ExpectPoint(const std::array<double, 2>& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p[0], x, 0.006) << what;
  EXPECT_NEAR(p[1], y, 0.006) << what;
}

// Expects one dimension from its eight offsets (NaN for an unused point) at origin (ox, oy).
void ExpectDimension(const DrawnDimension& got, const std::array<double, 16>& p, double ox,
                     double oy, double mirror, const std::string& what) {
  // Mirroring flips x about the origin and leaves y alone: with ox 525, an offset of -76.40 lands
  // at 448.60 unmirrored and at 601.40 mirrored.
  auto at = [&](int i) { return std::array<double, 2>{ox + mirror * p[std::size_t(2 * i)],
                                                      oy + p[std::size_t(2 * i + 1)]}; };
  auto seg = [&](int a, int b) {
    return std::array<double, 4>{at(a)[0], at(a)[1], at(b)[0], at(b)[1]};
  };
  // A row gives two to four segments: the line on both sides of the gap, then one per extension
  // line. A NaN x at point 4 or 6 means that extension line is not expected.
  std::vector<std::array<double, 4>> want = {seg(0, 1), seg(2, 3)};
  for (int e : {4, 6})
    if (!std::isnan(p[std::size_t(2 * e)])) want.push_back(seg(e, e + 1));
  ASSERT_EQ(got.segments.size(), want.size()) << what;
  EXPECT_TRUE(SameSegment(got.segments[0], want[0])) << what << " P0-P1";
  EXPECT_TRUE(SameSegment(got.segments[1], want[1])) << what << " P2-P3";
  // The two halves of the line must come first and in order; the extension lines may come in
  // either order, so each expected one is searched for from index 2 on.
  for (std::size_t i = 2; i < want.size(); ++i) {
    bool found = false;
    for (std::size_t j = 2; j < got.segments.size(); ++j) found |= SameSegment(got.segments[j], want[i]);
    EXPECT_TRUE(found) << what << " extension line " << i - 1;
  }
  ASSERT_EQ(got.tips.size(), 2u) << what;
  ExpectPoint(got.tips[0], at(0)[0], at(0)[1], what + " tip at P0");
  ExpectPoint(got.tips[1], at(3)[0], at(3)[1], what + " tip at P3");
}

// Up Blast, small, family 1 on its unitary base, every point as the drawing places it.
constexpr std::array<double, 16> kUpBlastSmall[] = {
    {{-76.40, 119.54, 15.65, 119.54, 49.33, 119.54, 141.70, 119.54, -76.40, 60.92, -76.40, 121.42, 141.70, -91.91, 141.70, 121.42}},
    {{-76.40, 103.95, -52.70, 103.95, -19.02, 103.95, 4.68, 103.95, 4.68, 60.92, 4.68, 105.81, kNone, kNone, kNone, kNone}},
    {{-72.24, 88.36, -55.03, 88.36, -21.36, 88.36, 0.00, 88.36, -72.24, 60.92, -72.24, 90.23, kNone, kNone, kNone, kNone}},
    {{-72.24, 72.77, -52.70, 72.77, -19.02, 72.77, 0.52, 72.77, 0.52, 60.92, 0.52, 74.64, kNone, kNone, kNone, kNone}},
    {{-117.98, -112.47, -117.98, -35.03, -117.98, -20.07, -117.98, 57.17, -119.86, -112.47, -53.61, -112.47, -119.86, 57.17, -80.16, 57.17}},
    {{-97.20, -112.47, -97.20, -63.63, -97.20, -48.65, -97.20, 0.00, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
};
constexpr const char* kUpBlastSmallFigures[] = {"56", "4", "11", "12", "64", "65"};

TEST(HousingDimensions, Arr1UpBlastSmallPlacesEveryPointBothWays) {
  for (int rotation : {1, 2}) {
    Overlay o(0, rotation);
    o.d.DrawHousingDimensionsArr1Fam1(525, 415);
    const DrawnOverlay got = o.Take();
    ASSERT_EQ(got.dimensions.size(), 6u);
    // Only the expected points are mirrored here. The figures must read the same in both
    // rotations, and the drawing's own mirror must be back at 1 after the call.
    const double mirror = rotation == 2 ? -1 : 1;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string what = "rotation " + std::to_string(rotation) + " row " + std::to_string(i + 1);
      ExpectDimension(got.dimensions[i], kUpBlastSmall[i], 525, 415, mirror, what);
      EXPECT_EQ(got.dimensions[i].text, kUpBlastSmallFigures[i]) << what;
    }
    EXPECT_EQ(o.d.mirror, 1.0);
  }
  // A second check in sheet coordinates, free of the helper's arithmetic: 525 - 76.40 = 448.60,
  // 525 + 141.70 = 666.70 and 415 + 119.54 = 534.54.
  Overlay o(0);
  o.d.DrawHousingDimensionsArr1Fam1(525, 415);
  // Its gap runs from 15.65 to 49.33, so the middle is at 32.49, which is 525 + 32.49 = 557.49 on
  // the sheet.
  const DrawnDimension first = o.Take().dimensions[0];
  ExpectPoint(first.tips[0], 448.60, 534.54, "left arrowhead");
  ExpectPoint(first.tips[1], 666.70, 534.54, "right arrowhead");
  // The figure 56 starts 5.6 left of and 3.5 below the middle of its gap.
  EXPECT_NEAR(first.textX, 557.49 - 5.6, 0.006);
  EXPECT_NEAR(first.textY, 534.54 - 3.5, 0.006);
}

TEST(HousingDimensions, Arr1Family2UpBlastArrowheadsBothWays) {
  Overlay cw(0);
  cw.d.DrawHousingDimensionsArr1Fam2(525, 415);
  const DrawnDimension a = cw.Take().dimensions[0];
  ExpectPoint(a.tips[0], 444.16, 532.42, "clockwise P0");
  ExpectPoint(a.tips[1], 666.62, 532.42, "clockwise P3");
  // The same offsets about another origin, with the sides exchanged: 525 - 80.84 = 444.16 above
  // becomes 255 + 80.84 = 335.84 here.
  Overlay ccw(0, 2);
  ccw.d.DrawHousingDimensionsArr1Fam2(255, 415);
  const DrawnDimension b = ccw.Take().dimensions[0];
  ExpectPoint(b.tips[0], 335.84, 532.42, "counter-clockwise P0");
  ExpectPoint(b.tips[1], 113.38, 532.42, "counter-clockwise P3");
}

// The dimension with the given figure (the slots are numbered, so the figure names the row).
const DrawnDimension& WithFigure(const DrawnOverlay& o, const std::string& figure) {
  for (const DrawnDimension& d : o.dimensions)
    if (d.text == figure) return d;
  // The failure is recorded without stopping the test; the first dimension is returned so the
  // caller can go on, and at throws when there is none.
  ADD_FAILURE() << "no figure " << figure;
  return o.dimensions.at(0);
}

TEST(HousingDimensions, Arr3LargeSizesFollowBaseLevelAndViewShift) {
  struct Case {
    bool small;
    double shift, line, featureEnd, beyond, feet;
  };
  // The large case moves the width line and its extension line by the shift of 16, as in -133.29 +
  // 16 = -117.29. The feet do not follow the shift: they stand at -96, the base level set below,
  // while the small size keeps -112.46 although the same base level is set.
  for (const Case& c : {Case{true, 0, -133.29, -115.76, -135.16, -112.46},
                        Case{false, 16, -117.29, -99.76, -119.16, -96}}) {
    Overlay o(0);
    o.d.smallSize = c.small;
    o.d.orientation = 0;
    o.d.viewShiftBase[0] = -96;
    o.d.viewShift = c.shift;
    o.d.DrawHousingDimensionsArr3(0, 0);
    const DrawnOverlay got = o.Take();
    ASSERT_EQ(got.dimensions.size(), 7u);
    const DrawnDimension& width = WithFigure(got, "59");
    EXPECT_NEAR(width.tips[0][1], c.line, 0.006);
    // segments[2] is the first extension line: it starts at the feature and ends 1.87 past the
    // dimension line.
    EXPECT_NEAR(width.segments[2][1], c.featureEnd, 0.006);
    EXPECT_NEAR(width.segments[2][3], c.beyond, 0.006);
    EXPECT_NEAR(WithFigure(got, "13").tips[0][1], c.feet, 0.006);
    EXPECT_NEAR(WithFigure(got, "13").segments[2][1], c.feet, 0.006);
    EXPECT_NEAR(WithFigure(got, "14").tips[0][1], c.feet, 0.006);
  }
}

TEST(HousingDimensions, Arr3WithoutABaseLevelDrawsNoDimension) {
  Overlay o(0);
  o.d.smallSize = false;
  // Orientation 14 has no base level. The call must still leave mirror and stroke as a drawing
  // call does.
  o.d.orientation = 14;
  o.d.DrawHousingDimensionsArr3(0, 0);
  const DrawnOverlay got = o.Take();
  EXPECT_TRUE(got.dimensions.empty());
  EXPECT_EQ(o.d.mirror, 1.0);
  EXPECT_EQ(o.d.strokeColor, 1);
  // Bottom Horizontal does not stand on the base level.
  Overlay bh(270);
  bh.d.smallSize = false;
  // The list still comes out with its 8 dimensions at orientation -1, so a missing base level must
  // not stop this view.
  bh.d.orientation = -1;
  bh.d.DrawHousingDimensionsArr3(0, 0);
  EXPECT_EQ(bh.Take().dimensions.size(), 8u);
}

TEST(HousingDimensions, Arr8FootMovesWithTheViewShift) {
  Overlay o(0);
  // Taking the shift of 5.22 off the expected values gives -118.56 for the width line and -101.21
  // for the face height's tip, so both rise with the view.
  o.d.viewShift = 5.22;
  o.d.DrawHousingDimensionsArr8Fam1(0, 0);
  const DrawnOverlay got = o.Take();
  EXPECT_NEAR(WithFigure(got, "59").tips[0][1], -113.34, 0.006);
  ExpectPoint(WithFigure(got, "13").tips[0], -134.98, -95.99, "outlet face height");
  // Family 3 at Top Angular Down: the support width alone.
  Overlay f3(135);
  f3.d.viewShift = 3;
  f3.d.DrawHousingDimensionsArr8Fam3(0, 0);
  const DrawnOverlay width = f3.Take();
  ASSERT_EQ(width.dimensions.size(), 1u);
  ExpectPoint(width.dimensions[0].tips[0], -57.36, -120.27 + 3, "support width");
}

TEST(HousingDimensions, Arr9fPairFollowsTheMotorSide) {
  Overlay cw(0);
  // The last argument is the motor side, 1 for right and 2 for left. The far end lies 127.60 from
  // the origin on that side, so 545 + 127.60 = 672.60 and, on the left, 245 - 127.60 = 117.40.
  cw.d.DrawHousingDimensionsArr9fFam1(545, 420, 1);
  const DrawnDimension a = cw.Take().dimensions[0];
  ExpectPoint(a.tips[0], 545.00, 297.45, "right P0");
  ExpectPoint(a.tips[1], 672.60, 297.45, "right P3");
  EXPECT_NEAR(a.segments[2][0], 672.60, 0.006);
  Overlay ccw(0, 2);
  ccw.d.DrawHousingDimensionsArr9fFam1(245, 420, 2);
  const DrawnDimension b = ccw.Take().dimensions[0];
  ExpectPoint(b.tips[1], 117.40, 297.45, "left P3");
  EXPECT_NEAR(b.segments[2][0], 117.40, 0.006);

  // Top Horizontal clockwise: the pair under a motor on the left, the list unmirrored.
  Overlay left(90), right(90);
  left.d.DrawHousingDimensionsArr9fFam1(300, 300, 2);
  right.d.DrawHousingDimensionsArr9fFam1(300, 300, 1);
  const DrawnOverlay l = left.Take(), r = right.Take();
  ASSERT_EQ(l.dimensions.size(), r.dimensions.size());
  EXPECT_NEAR(l.dimensions[0].tips[1][0], 300 - 127.60, 0.006);
  // Dimensions 0 and 1 are the pair and change sides; from 2 on the motor side must have no
  // effect, so the segments are compared exactly.
  for (std::size_t i = 2; i < l.dimensions.size(); ++i)
    EXPECT_EQ(l.dimensions[i].segments, r.dimensions[i].segments) << i;

  // Down Blast, family 1: the pair comes third and fourth, lowered, whatever the motor side.
  Overlay down(180);
  down.d.DrawHousingDimensionsArr9fFam1(0, 0, 2);
  const DrawnOverlay db = down.Take();
  ASSERT_EQ(db.dimensions.size(), 8u);
  EXPECT_NEAR(db.dimensions[2].tips[0][1], -152.29, 0.006);
  EXPECT_EQ(db.dimensions[2].text, "43");
  EXPECT_NEAR(db.dimensions[3].tips[0][1], -137.42, 0.006);
  EXPECT_EQ(db.dimensions[3].text, "59");

  // Family 2 prints its own slots and, at Down Blast, puts the width's figure on the motor side.
  Overlay f2(180);
  f2.d.DrawHousingDimensionsArr9fFam2(0, 0, 1);
  const DrawnOverlay two = f2.Take();
  EXPECT_EQ(two.dimensions[0].text, "44");
  EXPECT_EQ(two.dimensions[1].text, "17");
  // The x of P1 with the origin at 0: it is positive, so the gap starts to the right, where side 1
  // puts the motor.
  EXPECT_NEAR(two.dimensions[1].segments[0][2], 2.62, 0.006);
}

TEST(HousingDimensions, Arr9fPairIgnoresAMirrorLeftOnEntry) {
  Overlay o(0);
  // A stale -1 with rotation 1: if it were used, the tip would be at 172.40 and not at 427.60.
  o.d.mirror = -1;
  o.d.DrawHousingDimensionsArr9fFam1(300, 300, 1);
  EXPECT_NEAR(o.Take().dimensions[0].tips[1][0], 300 + 127.60, 0.006);
}

TEST(HousingDimensions, Arr9sCounterClockwiseUpBlastAndASumOfSlots) {
  Overlay o(0, 2);
  // Two fractions that make a whole: 40.5 + 1.5 prints as 42, while the untouched slots would give
  // 23 + 31 = 54.
  o.d.dimension[23] = 40.5;
  o.d.dimension[31] = 1.5;
  o.d.DrawHousingDimensionsArr9sFam1(195, 400);
  const DrawnOverlay got = o.Take();
  const DrawnDimension& first = got.dimensions.at(0);
  ExpectPoint(first.tips[0], 255.20, 262.70, "P0");
  ExpectPoint(first.tips[1], 134.80, 262.70, "P3");
  EXPECT_NEAR(first.segments[0][2], 213.38, 0.006);
  EXPECT_NEAR(first.segments[1][0], 176.62, 0.006);
  // The overall width prints slot 23 + slot 31 as one figure.
  EXPECT_EQ(WithFigure(got, "42").tips.size(), 2u);

  // Family 2 at Down Blast draws the support width fifth, from its own row.
  Overlay f2(180);
  // In the data this is the case whose leadsWithWidth flag is false, so the width comes at its
  // place in the list and not ahead of it.
  f2.d.DrawHousingDimensionsArr9sFam2(0, 0);
  const DrawnOverlay two = f2.Take();
  ASSERT_GE(two.dimensions.size(), 5u);
  EXPECT_EQ(two.dimensions[4].text, "17");
  EXPECT_NEAR(two.dimensions[4].tips[0][1], -136.26, 0.006);
  EXPECT_NE(two.dimensions[0].text, "17");
}

TEST(HousingDimensions, VariantsAndPositionsWithoutAList) {
  // smallSize wins over large9s.
  Overlay small(45), both(45);
  both.d.large9s = true;
  small.d.DrawHousingDimensionsArr1Fam1(400, 300);
  both.d.DrawHousingDimensionsArr1Fam1(400, 300);
  EXPECT_EQ(small.d.TakeStreamLines(), both.d.TakeStreamLines());

  // A position without a list: the colours are still set and the stroke reset.
  using Member = void (PDFDrawings::*)(double, double);
  for (Member m : {&PDFDrawings::DrawHousingDimensionsArr1Fam1, &PDFDrawings::DrawHousingDimensionsArr4Fam2,
                   &PDFDrawings::DrawHousingDimensionsArr9sFam1}) {
    Overlay o(225, 2);
    (o.d.*m)(300, 300);
    const DrawnOverlay got = o.Take();
    EXPECT_TRUE(got.dimensions.empty());
    // This is the whole list of colours: magenta stroke, magenta fill, black stroke. No figure is
    // printed, so no further fill line appears.
    EXPECT_EQ(got.colours, (std::vector<std::string>{"1 0 1 RG", "1 0 1 rg", "0 0 0 RG"}));
    EXPECT_EQ(o.d.mirror, 1.0);
  }
}

// Every member, position and rotation ends with mirror +1, a black stroke and a magenta fill.
TEST(HousingDimensions, EveryCallLeavesTheSameState) {
  using Plain = void (PDFDrawings::*)(double, double);
  using Motor = void (PDFDrawings::*)(double, double, int);
  // Puts both signatures behind one: the plain members drop the motor side, the 9f members pass it
  // on.
  const std::vector<std::function<void(PDFDrawings&, int)>> members = [] {
    std::vector<std::function<void(PDFDrawings&, int)>> all;
    for (Plain m : {&PDFDrawings::DrawHousingDimensionsArr1Fam1, &PDFDrawings::DrawHousingDimensionsArr1Fam2,
                    &PDFDrawings::DrawHousingDimensionsArr1Fam3, &PDFDrawings::DrawHousingDimensionsArr3,
                    &PDFDrawings::DrawHousingDimensionsArr4Fam1, &PDFDrawings::DrawHousingDimensionsArr4Fam2,
                    &PDFDrawings::DrawHousingDimensionsArr8Fam1, &PDFDrawings::DrawHousingDimensionsArr8Fam2,
                    &PDFDrawings::DrawHousingDimensionsArr8Fam3, &PDFDrawings::DrawHousingDimensionsArr9sFam1,
                    &PDFDrawings::DrawHousingDimensionsArr9sFam2, &PDFDrawings::DrawHousingDimensionsArr9sFam3})
      all.push_back([m](PDFDrawings& d, int) { (d.*m)(396, 306); });
    for (Motor m : {&PDFDrawings::DrawHousingDimensionsArr9fFam1, &PDFDrawings::DrawHousingDimensionsArr9fFam2,
                    &PDFDrawings::DrawHousingDimensionsArr9fFam3})
      all.push_back([m](PDFDrawings& d, int side) { (d.*m)(396, 306, side); });
    return all;
  }();
  for (std::size_t m = 0; m < members.size(); ++m) {
    for (int angle : {0, 45, 90, 135, 180, 225, 270, 315}) {
      for (int rotation : {1, 2}) {
        // 0 is small, 1 is large and 2 is large 9s, which also moves the motor to side 2.
        for (int variant = 0; variant < 3; ++variant) {
          Overlay o(angle, rotation);
          o.d.smallSize = variant == 0;
          o.d.large9s = variant == 2;
          // Two orientations per 45 degrees, one for each rotation: angle 90 with rotation 2 gives
          // 4 + 2 - 1 = 5. Angle 315 would give 14 or 15 and is capped at 13, because 14 has no
          // base level.
          o.d.orientation = std::min(13, angle / 45 * 2 + rotation - 1);
          members[m](o.d, variant == 2 ? 2 : 1);
          const DrawnOverlay got = o.Take();
          const std::string what = "member " + std::to_string(m) + " angle " +
                                   std::to_string(angle) + " rotation " + std::to_string(rotation);
          EXPECT_EQ(o.d.mirror, 1.0) << what;
          EXPECT_EQ(o.d.strokeColor, 1) << what;
          ASSERT_FALSE(got.colours.empty()) << what;
          EXPECT_EQ(got.colours.back(), "0 0 0 RG") << what;
          // Ends up as the last fill line, the one in force when the call returns.
          std::string fill;
          for (const std::string& c : got.colours)
            if (c.ends_with(" rg")) fill = c;
          // The figures' text sets the fill too, in the same magenta.
          EXPECT_TRUE(fill.ends_with("1 0 1 rg")) << what << ": " << fill;
        }
      }
    }
  }
}

// The housing dimensions of one request as its arrangement drawing calls them.
std::vector<std::string> HousingDimensionLines(const DrawingRequest& r, bool* drawn) {
  PDFDrawings d;
  *drawn = d.OpenInMemory(r);
  // Takes away the rest of the drawing, so the N/A search sees only the dimensions. This and the
  // calls below run even when opening failed; the caller reads drawn and drops such a result.
  d.TakeStreamLines();
  const int family = drawing::FanFamily(r.fanTypeIndex);
  const std::string& a = r.arrangementText;
  auto arr1 = [&] {
    if (family == 1) d.DrawHousingDimensionsArr1Fam1(396, 306);
    if (family == 2) d.DrawHousingDimensionsArr1Fam2(396, 306);
    if (family == 3) d.DrawHousingDimensionsArr1Fam3(396, 306);
  };
  if (a == "Arrangement 1") arr1();
  if (a.starts_with("Arrangement 3")) d.DrawHousingDimensionsArr3(396, 306);
  // Two members serve this arrangement; a family other than 2 uses the first.
  if (a == "Arrangement 4")
    family == 2 ? d.DrawHousingDimensionsArr4Fam2(396, 306) : d.DrawHousingDimensionsArr4Fam1(396, 306);
  if (a == "Arrangement 8") {
    if (family == 1) d.DrawHousingDimensionsArr8Fam1(396, 306);
    if (family == 2) d.DrawHousingDimensionsArr8Fam2(396, 306);
    if (family == 3) d.DrawHousingDimensionsArr8Fam3(396, 306);
  }
  if (a == "Arrangement 9f") {
    if (family == 1) d.DrawHousingDimensionsArr9fFam1(396, 306, 1);
    if (family == 2) d.DrawHousingDimensionsArr9fFam2(396, 306, 1);
    if (family == 3) d.DrawHousingDimensionsArr9fFam3(396, 306, 1);
  }
  if (a == "Arrangement 9s") {
    // A large 9s drawing goes to the Arrangement 1 members, where large9s selects the 9s lists.
    // The flag has to be set before the call.
    if (!d.smallSize) {
      d.large9s = true;
      arr1();
    } else if (family == 1) {
      d.DrawHousingDimensionsArr9sFam1(396, 306);
    } else if (family == 2) {
      d.DrawHousingDimensionsArr9sFam2(396, 306);
    } else {
      d.DrawHousingDimensionsArr9sFam3(396, 306);
    }
  }
  return d.TakeStreamLines();
}

bool PrintsNotAvailable(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (l.find("(N/A) Tj") != std::string::npos) return true;
  return false;
}

TEST(HousingDimensions, EveryOfferedDrawingHasItsFigures) {
  int checked = 0;
  for (int type : {0, 5, 9}) {
    const int family = drawing::FanFamily(type);
    for (int size : drawing::FamilySizes(family)) {
      for (const std::string& a : drawing::OfferedArrangements(type, size)) {
        for (const std::string& discharge : drawing::OfferedDischarges(type, a, size)) {
          bool drawn = false;
          const auto lines =
              HousingDimensionLines(SampleRequest(type, std::to_string(size), a, discharge), &drawn);
          // Offered combinations that do not open as a drawing are passed over. The count at the
          // end keeps the test from passing on skipped drawings alone.
          if (!drawn) continue;
          ++checked;
          EXPECT_FALSE(PrintsNotAvailable(lines)) << type << " " << size << " " << a << " " << discharge;
        }
      }
    }
  }
  EXPECT_GT(checked, 500);
}

TEST(HousingDimensions, AnEmptySlotPrintsNotAvailableNotTheLastDrawingsFigure) {
  // One object is opened twice, so a figure left over from the first drawing could show up in the
  // second.
  PDFDrawings d;
  ASSERT_TRUE(d.OpenInMemory(SampleRequest(0, "245", "Arrangement 9f")));
  d.DrawHousingDimensionsArr9fFam1(396, 306, 1);
  const std::vector<std::string> small = d.TakeStreamLines();
  EXPECT_FALSE(PrintsNotAvailable(small));
  ASSERT_TRUE(d.OpenInMemory(SampleRequest(0, "600", "Arrangement 9f")));
  // Emptied after opening, when the request has been taken in, and before the member reads the
  // slot.
  d.dimension[43] = kNone;  // a record without the motor platform's figure
  d.TakeStreamLines();
  d.DrawHousingDimensionsArr9fFam1(396, 306, 1);
  const std::vector<std::string> large = d.TakeStreamLines();
  EXPECT_TRUE(PrintsNotAvailable(large));
}

}  // namespace
