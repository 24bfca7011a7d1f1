// Arrangement 1 side views, base block and drive parts drawn through the in-memory seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideTestHelpers.h"
#include "drawings/sideview/SideViewArr1Data.h"

namespace {

// Checks the Arrangement 1 side views, their base block and drive parts, the centreline cross and
// the Arrangement 8 bearing by comparing the stream lines they write with expected text. The
// fixture opens a new in-memory drawing for each test; Use sets the fields that choose the sketch,
// then Draw calls a member and returns its lines. The closing tests work without the fixture: one
// reads the outlet case tables directly, the other draws a single drafted case.
struct SideViewTest : ::testing::Test {
  PDFDrawings d;
  void SetUp() override { d.OpenInMemory(); }
  // Empties the stream first, so the result holds just this member's lines and can be indexed from
  // either end.
  Lines Draw(void (PDFDrawings::*member)(double, double, double), double x, double y,
             double sign) {
    d.TakeStreamLines();
    (d.*member)(x, y, sign);
    return d.TakeStreamLines();
  }
  // Sets all four fields on each call: a shift or large9s left out goes back to 0 or false, so a
  // second Use inherits nothing from the first. The mirror field is not touched.
  void Use(bool small, int angle, double shift = 0, bool large9s = false) {
    d.smallSize = small;
    d.dischargeAngle = angle;
    d.driveShift = shift;
    d.large9s = large9s;
  }
};

TEST_F(SideViewTest, SmallUpBlastDrawsTheModelCaseAndEndsBlackSolid) {
  Use(true, 0);
  const Lines right = Draw(&PDFDrawings::DrawSideViewArr1Fam1, 165, 415, 1);
  EXPECT_TRUE(Contains(right, "125.76 373.42 m"));
  EXPECT_TRUE(Contains(right, "133.29 468.02 63.42 4.15 re S"));
  ASSERT_GE(right.size(), 6u);
  const std::size_t n = right.size();
  // The cross comes last, dashed in cyan, and then colour and dash go back to black and solid for
  // whatever is drawn next.
  EXPECT_EQ(right[n - 6], "0 1 1 RG");
  EXPECT_EQ(right[n - 5], "[2 3 10 3] 18 d");
  EXPECT_EQ(right[n - 4], "165.00 477.40 m 165.00 314.20 l S");
  EXPECT_EQ(right[n - 3], "298.80 415.00 m 119.80 415.00 l S");
  EXPECT_EQ(right[n - 2], "0 0 0 RG");
  EXPECT_EQ(right[n - 1], "[] 0 d");

  const Lines left = Draw(&PDFDrawings::DrawSideViewArr1Fam1, 615, 415, -1);
  // The outline starts 39.24 from the origin on either side: 165 - 39.24 = 125.76 and 615 + 39.24
  // = 654.24. The rectangle is centred on the origin, so its width stays positive.
  EXPECT_TRUE(Contains(left, "654.24 373.42 m"));
  EXPECT_TRUE(Contains(left, "583.29 468.02 63.42 4.15 re S"));
  EXPECT_TRUE(Contains(left, "481.20 415.00 m 660.20 415.00 l S"));
}

TEST_F(SideViewTest, LargeInletFlangeCarriesTheSignInItsWidth) {
  Use(false, 0);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideViewArr1Fam1, 165, 415, 1),
                       "118.54 365.03 0.55 99.93 re S"));
  // The outer edge is 46.46 from the origin, so it moves from 165 - 46.46 = 118.54 to 615 + 46.46
  // = 661.46. The negative width keeps the thickness running towards the origin.
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideViewArr1Fam1, 615, 415, -1),
                       "661.46 365.03 -0.55 99.93 re S"));
}

TEST_F(SideViewTest, CutBracketTopsEndOnTheOutletFlangeEdge) {
  Use(true, 90);
  const Lines lines = Draw(&PDFDrawings::DrawSideViewArr1Fam1, 0, 0, 1);
  // Both cut arcs end where the flange edge (±31.76) crosses them.
  EXPECT_TRUE(Contains(lines, "-27.60 20.10 m 27.60 20.10 l S"));
  EXPECT_TRUE(Contains(lines, "-39.24 35.34 m -31.76 35.34 l S"));
  EXPECT_TRUE(Contains(lines, "31.76 11.33 m"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.ends_with(" -31.76 11.33 c");
  }));
}

// Each sketch drawn with -1 is the mirror image of the one drawn with +1, whatever the `mirror`
// field holds while it runs.
TEST_F(SideViewTest, MinusOneIsTheMirrorImage) {
  struct Case {
    void (PDFDrawings::*member)(double, double, double);
    bool small;
    int angle;
    double shift;
    bool large9s;
  };
  const Case cases[] = {
      {&PDFDrawings::DrawSideViewArr1Fam1, true, 0, 0, false},
      {&PDFDrawings::DrawSideViewArr1Fam1, true, 90, 0, false},
      {&PDFDrawings::DrawSideViewArr1Fam1, true, 315, 0, false},
      {&PDFDrawings::DrawSideViewArr1Fam1, false, 0, 0, true},
      {&PDFDrawings::DrawSideViewArr1Fam1, false, 180, 0, false},
      {&PDFDrawings::DrawSideViewArr1Fam2, true, 135, 5.68, false},
      {&PDFDrawings::DrawSideViewArr1Fam3, true, 315, 0, false},
      {&PDFDrawings::DrawSideDrivePartsArr1, true, 0, 5.68, false},
      {&PDFDrawings::DrawSideDrivePartsArr1, false, 0, 8.12, false},
  };
  for (const Case& c : cases) {
    Use(c.small, c.angle, c.shift, c.large9s);
    d.mirror = -1;  // a stale field must not flip anything
    const Lines right = Draw(c.member, 300, 300, 1);
    d.mirror = 1;
    const Lines left = Draw(c.member, 300, 300, -1);
    SCOPED_TRACE(c.angle);
    ExpectMirrorImage(right, left, 300, 0.15);
  }
}

TEST_F(SideViewTest, AngleWithoutACaseDrawsCommonGroupsAndAnInvisibleCross) {
  Use(true, 180);
  const Lines lines = Draw(&PDFDrawings::DrawSideViewArr1Fam1, 100, 200, 1);
  // 100 - 39.24 = 60.76 and 200 - 41.58 = 158.42, the same offsets as in the small Up Blast view,
  // because the inlet flange does not depend on the angle.
  EXPECT_TRUE(Contains(lines, "60.76 158.42 m"));  // inlet flange
  EXPECT_TRUE(Contains(lines, "72.45 123.18 m 127.55 123.18 l S"));  // cross line
  EXPECT_TRUE(Contains(lines, "100.00 200.00 m 100.00 200.00 l S"));
  EXPECT_TRUE(Contains(lines, "100.00 200.00 m 100.00 200.00 l S"));
  // No rectangle means no outlet flange. This holds for the small size only, as the large inlet
  // flange is itself written as a rectangle.
  for (const std::string& line : lines) EXPECT_FALSE(line.ends_with(" re S")) << line;
}

TEST_F(SideViewTest, Large9sDrawsItsPedestalAndNoBaseBlock) {
  Use(false, 0, 0, true);
  const Lines lines = Draw(&PDFDrawings::DrawSideViewArr1Fam1, 0, 0, 1);
  EXPECT_TRUE(Contains(lines, "94.97 -11.77 m 94.97 -96.12 l S"));
  EXPECT_FALSE(Contains(lines, "-40.05 -96.12 m"));  // base block outline
  Use(false, 180, 0, true);
  EXPECT_FALSE(Contains(Draw(&PDFDrawings::DrawSideViewArr1Fam1, 0, 0, 1),
                        "94.97 -11.77 m 94.97 -96.12 l S"));
}

TEST_F(SideViewTest, DriveShiftMovesBaseEndsAndDrivePartsIn) {
  Use(true, 0, 5.68);
  Lines lines = Draw(&PDFDrawings::DrawSideBaseBlock, 0, 0, 1);
  EXPECT_TRUE(Contains(lines, "-29.66 -95.67 m"));
  EXPECT_TRUE(Contains(lines, "103.48 -95.67 l S"));
  // The left end at -30.18 is also where DrawSideSupportArr1 puts its bracket edge for the same
  // shift, so the two parts line up.
  EXPECT_TRUE(Contains(lines, "-30.18 -95.67 m 105.03 -95.67 l S"));
  Use(false, 0, 8.12);
  lines = Draw(&PDFDrawings::DrawSideBaseBlock, 0, 0, 1);
  // Without a shift the large outline starts at -40.05; the shift brings it in to -40.05 + 8.12 =
  // -31.93.
  EXPECT_TRUE(Contains(lines, "-31.93 -96.12 m"));
  EXPECT_TRUE(Contains(lines, "85.62 -96.12 l S"));
  lines = Draw(&PDFDrawings::DrawSideDrivePartsArr1, 0, 0, 1);
  EXPECT_EQ(lines[1], "104.61 -3.67 l");  // shaft end
}

TEST_F(SideViewTest, CentrelineCrossUsesItsOwnSign) {
  d.TakeStreamLines();
  d.DrawCenterlineCross(10, 20, 5, -3, 4, -6, -1);
  const Lines lines = d.TakeStreamLines();
  ASSERT_EQ(lines.size(), 6u);
  // The sign acts on x alone. Here y runs from 20 + 4 = 24 to 20 - 6 = 14, and on the next line x
  // runs from 10 - 5 = 5 to 10 + 3 = 13.
  EXPECT_EQ(lines[2], "10.00 24.00 m 10.00 14.00 l S");
  EXPECT_EQ(lines[3], "5.00 20.00 m 13.00 20.00 l S");
}

TEST_F(SideViewTest, Arr8BearingIsSymmetricAboutItsCentre) {
  d.TakeStreamLines();
  d.DrawSideBearingArr8(50, 100);
  const Lines lines = d.TakeStreamLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "44.38 87.35 m");
  // The outline ends 5.62 to the right of the centre, as far as it starts to the left: 50 - 5.62 =
  // 44.38 and 50 + 5.62 = 55.62.
  EXPECT_EQ(lines[7], "55.62 87.35 l S");
  EXPECT_EQ(lines[9], "45.93 111.11 m 54.07 111.11 l S");
}

}  // namespace

namespace {

// Each member has a case for exactly the listed angles; what the sketches store is marked given,
// the rest drafted with the 9f family-1 counts (six more for the large outer plates).
TEST(SideViewArr1Cases, ListedAnglesGivenAndDraftedParts) {
  using namespace sideview;
  struct Table {
    std::span<const OutletCase> cases;
    std::vector<int> angles;
    bool familyOne;
    bool large;
  };
  const std::vector<int> all = {0, 45, 90, 135, 180, 270, 315};
  const std::vector<int> noDown = {0, 45, 90, 135, 270, 315};
  const std::vector<int> fam3 = {0, 45, 90, 270, 315};
  const Table tables[] = {
      {kArr1Fam1SmallCases, noDown, true, false}, {kArr1Fam1LargeCases, all, true, true},
      {kArr1Fam2SmallCases, noDown, false, false}, {kArr1Fam2LargeCases, noDown, false, true},
      {kArr1Fam3SmallCases, fam3, false, false},  {kArr1Fam3LargeCases, fam3, false, true},
  };
  // Pairs of angle and count. There is no entry for 180, so a drafted row at that angle has no
  // count compared.
  const std::pair<int, int> nineF[] = {{0, 4}, {45, 11}, {90, 10}, {135, 11}, {270, 9}, {315, 12}};
  for (const Table& t : tables) {
    std::vector<int> angles;
    for (const OutletCase& c : t.cases) {
      angles.push_back(c.angle);
      // Family 1 is stored at each angle, the others just at 0. The == in the checks below fails a
      // row marked wrongly in either direction.
      const bool stored = t.familyOne || c.angle == 0;
      EXPECT_EQ(c.rectFrom == From::Given, stored) << c.angle;
      EXPECT_EQ(c.extentsFrom == From::Given, stored) << c.angle;
      if (c.groupFrom == From::Given) {
        EXPECT_TRUE(t.familyOne && (c.angle == 0 || (c.angle == 90 && !t.large))) << c.angle;
        continue;
      }
      for (const auto& [angle, count] : nineF)
        if (angle == c.angle) {
          // At 45 degrees a small table needs 11 and a large one 11 + 6 = 17.
          EXPECT_EQ(c.count, count + (t.large ? 6 : 0)) << c.angle;
        }
    }
    // Comparing the vectors also fixes the row order, which the indexes below rely on: row 5 is
    // the 270 case because this table includes 180.
    EXPECT_EQ(angles, t.angles);
  }
  // A stored row, as the sketch lists it.
  EXPECT_DOUBLE_EQ(kArr1Fam1LargeCases[5].rect.dy, -94.1);
  EXPECT_DOUBLE_EQ(kArr1Fam1LargeCases[5].extents.bottomEnd, -108.7);
  EXPECT_DOUBLE_EQ(kArr1Fam2LargeCases[0].rect.width, 62.51);
}

// A drafted case draws its outlet group: the rectangle at the housing flange span, the drafted
// set, and a centre line 5.2 above the highest stroke.
TEST(SideViewArr1Cases, DraftedFamilyTwoCaseDrawsItsGroup) {
  PDFDrawings d;
  d.OpenInMemory();
  d.smallSize = true;
  d.dischargeAngle = 90;
  d.TakeStreamLines();
  d.DrawSideViewArr1Fam2(0, 0, 1);
  const Lines lines = d.TakeStreamLines();
  // The flange from the housing corner heights 75 and 27.27 with the Up Blast height 5.84.
  EXPECT_TRUE(Contains(lines, "-26.08 21.43 52.16 59.41 re S"));
  // The flange runs from 27.27 - 5.84 = 21.43 to 75 + 5.84 = 80.84, a height of 59.41, and the
  // centre line starts at 80.84 + 5.2 = 86.04.
  EXPECT_TRUE(Contains(lines, "0.00 86.04 m 0.00 -100.00 l S"));
}

}  // namespace
