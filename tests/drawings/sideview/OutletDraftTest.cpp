// The outlet-group builder: the housing view's flange span, and stored cases laid out again
// from their own parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideViewArr1Data.h"

using namespace sideview;

namespace {

// The tolerance applies to each axis alone and includes its limit, and a NaN in either point makes
// the result false.
bool Near(const Offset& a, const Offset& b, double tol) {
  return std::abs(a.dx - b.dx) <= tol && std::abs(a.dy - b.dy) <= tol;
}

// A drawn line has no direction, so the ends are paired both ways round; a line that is its own
// mirror image therefore matches itself.
bool SameSegment(const Segment& a, const Segment& b, double tol) {
  return (Near(a.a, b.a, tol) && Near(a.b, b.b, tol)) || (Near(a.a, b.b, tol) && Near(a.b, b.a, tol));
}

// Same segments, in the same order, each in either direction.
void ExpectSegments(const std::vector<Segment>& drafted, std::span<const Segment> stored) {
  // A failed ASSERT returns from this helper only: it keeps the loop from indexing past the
  // shorter list, while the calling test goes on to its next check.
  ASSERT_EQ(drafted.size(), stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_TRUE(SameSegment(drafted[i], stored[i], 0.03))
        << i << ": " << drafted[i].a.dx << " " << drafted[i].a.dy << " " << drafted[i].b.dx << " "
        << drafted[i].b.dy;
}

// The span worked out from the housing's corner row must meet the flange rectangle stored with
// each case. The two sets are held to 0.8, the 9f case to 0.005.
TEST(OutletDraftTest, RectSpanIsTheHousingFlangeSpan) {
  struct Case {
    const std::span<const OutletCase> cases;
    const OutletCornerTable& rows;
    double h0;
  };
  const Case sets[] = {{kArr1Fam1SmallCases, Arr1Fam1SmallOutletCorners, 4.15},
                       {kArr1Fam1LargeCases, Arr1Fam1LargeOutletCorners, 4.96}};
  for (const Case& s : sets) {
    for (const OutletCase& c : s.cases) {
      // A case stored with zero width has no rectangle to hold the span against.
      if (c.rect.width == 0) continue;
      const Span span =
          OutletRectSpan(s.rows[ClockwiseOrientation(c.angle)], c.angle, s.h0, -96.12);
      // The rectangle is stored by its lower edge and its height, so the upper end of the span is
      // compared with dy + height.
      EXPECT_NEAR(span.low, c.rect.dy, 0.8) << c.angle;
      EXPECT_NEAR(span.high, c.rect.dy + c.rect.height, 0.8) << c.angle;
    }
  }
  // The face-on 9f case agrees exactly.
  const Span f = OutletRectSpan(Arr9fFam1OutletCorners[4], 90, 5.35, -92.8);
  EXPECT_NEAR(f.low, -5.80, 0.005);
  EXPECT_NEAR(f.high, 80.31, 0.005);
  // Down Blast stands on the floor.
  const Span down = OutletRectSpan({}, 180, 4.81, -115.39);
  // With an empty corner row the span can come only from the floor and the flange height: it
  // starts at the floor, -115.39, and ends at -115.39 + 4.81 = -110.58.
  EXPECT_DOUBLE_EQ(down.low, -115.39);
  EXPECT_NEAR(down.high, -110.58, 1e-9);
}

// The second argument picks the small size class (true) or the large one (false), so the same
// outline and angle give two levels: -67.57 and -88.37 for Up Blast.
TEST(OutletDraftTest, ScrollSpanGivesTheFarSideLines) {
  EXPECT_NEAR(ScrollSpan(Arr1Fam1Outline, true, 0).low, -67.57, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr1Fam1Outline, true, 90).low, -58.31, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr1Fam1Outline, false, 0).low, -88.37, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr1Fam1Outline, false, 270).high, 81.81, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr1Fam1Outline, false, 315).high, 71.02, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr9fFam1Outline, true, 0).low, -70.05, 0.01);
  EXPECT_NEAR(ScrollSpan(Arr9fFam1Outline, true, 135).high, 73.52, 0.01);
  EXPECT_EQ(ScrollSpan(Arr1Fam3Outline, true, 135).high, 0);  // no case
}

// The stored family-1 cases come out again from their own parameters.
TEST(OutletDraftTest, StoredCasesComeOutOfTheBuilder) {
  // FromHousing takes the outline, the size class, the angle, the flange height and the floor;
  // plate, flange and count are then set by hand for the stored case. The flange reaches past the
  // plate by about the flange height: 31.71 - 27.55 = 4.16 against 4.15.
  OutletDraft small0 = FromHousing(Arr1Fam1Outline, true, 0, 4.15, -95.63);
  small0.plate = 27.55;
  small0.flange = 31.71;
  small0.count = 4;
  ExpectSegments(DraftOutletGroup(small0).segments, kArr1Fam1Small0);

  OutletDraft small90 = FromHousing(Arr1Fam1Outline, true, 90, 4.15, -95.80);
  small90.plate = 27.60;
  small90.flange = 31.76;
  small90.offCentre = 2.34;
  small90.count = 10;
  const DraftedGroup g90 = DraftOutletGroup(small90);
  ExpectSegments(g90.segments, kArr1Fam1Small90);
  EXPECT_NEAR(g90.rect.dy, -4.69, 0.03);
  EXPECT_NEAR(g90.rect.height, 81.23, 0.05);
  EXPECT_TRUE(g90.quads.empty());

  OutletDraft large0 = FromHousing(Arr1Fam1Outline, false, 0, 4.96, -96.12);
  large0.plate = 35.51;
  large0.flange = 40.47;
  // The face line is given as a share of the flange height passed above: 4.54 / 4.96, about 0.915.
  large0.faceFraction = (70.61 - 66.07) / 4.96;
  large0.outer1 = 41.71;
  large0.outer2 = 42.12;
  large0.outerTop = 65.04;
  large0.count = 10;
  // The stored large case draws the face line first: compare as sets.
  const std::vector<Segment> l0 = DraftOutletGroup(large0).segments;
  // The loop below looks only from stored lines to drafted ones and would pass over a surplus
  // drafted line, so the counts are compared first.
  ASSERT_EQ(l0.size(), std::size(kArr1Fam1Large0));
  for (const Segment& s : kArr1Fam1Large0)
    EXPECT_TRUE(std::any_of(l0.begin(), l0.end(), [&](const Segment& d) {
      return SameSegment(d, s, 0.015);
    })) << s.a.dx << " " << s.a.dy;
}

// Every angle gives the count asked for, symmetric about the centre line but for the short
// upright line, with the housing beyond a lower outlet as an open outline.
TEST(OutletDraftTest, CountsAndSymmetry) {
  struct Case {
    int angle;
    int count;
    bool large;
  };
  const Case cases[] = {{45, 9, false},  {45, 11, false}, {45, 13, false}, {90, 7, false},
                        {90, 11, false}, {135, 9, false}, {135, 14, false}, {270, 6, false},
                        {270, 8, false}, {270, 9, false}, {315, 8, false}, {315, 13, false},
                        {45, 17, true},  {135, 17, true}, {270, 15, true}, {315, 18, true}};
  for (const Case& c : cases) {
    OutletDraft p = FromHousing(Arr1Fam1Outline, !c.large, c.angle, c.large ? 4.96 : 4.15,
                                c.large ? -96.12 : -95.80);
    p.plate = c.large ? 35.51 : 27.60;
    p.flange = c.large ? 40.47 : 31.76;
    p.offCentre = 2.34;
    // Of the counts in the table only 13 asks for the off-centre pair; a new case with 13 lines
    // gets it too.
    p.offCentrePair = c.count == 13;
    p.count = c.count;
    if (c.large) {
      p.outer1 = 41.71;
      p.outer2 = 42.12;
      p.outerTop = 78.2;
    }
    const DraftedGroup g = DraftOutletGroup(p);
    // A failure here ends the whole test, so the cases after it are not run.
    ASSERT_EQ(static_cast<int>(g.segments.size()), c.count) << c.angle;
    EXPECT_NEAR(g.rect.dx, -p.flange, 1e-9);
    for (const Segment& s : g.segments) {
      // One NaN or infinite coordinate makes the sum non-finite, so a single check covers all
      // four.
      EXPECT_TRUE(std::isfinite(s.a.dx + s.a.dy + s.b.dx + s.b.dy));
      // The exact comparison relies on the builder placing the short upright line at offCentre
      // itself; a line even slightly off 2.34 would have to have a mirror image like the rest.
      if (s.a.dx == s.b.dx && std::abs(s.a.dx) == p.offCentre) continue;
      // Negating dx reflects the line in the centre line. A line running from -x to x comes back
      // reversed and finds itself.
      const Segment m{{-s.a.dx, s.a.dy}, {-s.b.dx, s.b.dy}};
      EXPECT_TRUE(std::any_of(g.segments.begin(), g.segments.end(), [&](const Segment& o) {
        return SameSegment(o, m, 1e-9);
      })) << c.angle << " " << s.a.dx << " " << s.a.dy;
    }
    const bool lower = c.angle == 135 || c.angle == 270 || c.angle == 315;
    EXPECT_EQ(g.quads.size(), lower ? 1u : 0u) << c.angle;
    // The group's top must take in the flange rectangle, whatever the segments and the open
    // outline reach.
    EXPECT_GE(HighestY(g), g.rect.dy + g.rect.height);
  }
}

}  // namespace
