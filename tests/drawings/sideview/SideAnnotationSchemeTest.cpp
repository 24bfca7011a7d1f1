// The shared drawing of side-annotation rows, on small made-up tables.
#include <gtest/gtest.h>

#include <array>

#include "drawings/sideview/AnnotationTrace.h"
#include "drawings/sideview/SideAnnotationScheme.h"

namespace {

using namespace sideview;

// The rows cover each base a level can have: Off moves with the placement's offset, Vs with the
// view shift, Fix with neither, and Ln counts from the row's own dimension line. Slots 3 and 5
// name no placement and are drawn for each one. The tests below depend on these numbers and on the
// row order.
constexpr std::array<DimensionRow, 4> kRows{{
    {.slot = 0, .kind = Kind::Standard, .placement = Placement::Top, .line = Off(100),
     .at = {-40, -10, 10, 60},
     .ext = {Ext(-40, Fix(40), Ln(2)), Ext(60, Fix(5), Ln(2))},
     .alt = {{{315, SizeClass::Any, Fix(30)}}}},
    {.slot = 2, .kind = Kind::Standard, .placement = Placement::Bottom, .line = Vs(-130),
     .at = {-30, -16, 16, 30},
     .ext = Ext2(-30, 30, Fix(-100), Vs(-132)),
     .lift9s = 20},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-60), .at = {-35, -7, 7, 35},
     .ext = Ext2(-35, 35, Fix(-40), Fix(-62)), .inletLabel = true},
    {.slot = 5, .kind = Kind::Open, .line = Off(50), .at = {-40, -55, -40, 0},
     .textDxPlus = -12, .textDxMinus = 20},
}};

// Each leader has three points, from the outer end to the tip, then the arrowhead's turn from
// straight down, then its note. KeywayNote(0) prints callout 0, which LoadSlotMap sets to "KW-7".
constexpr std::array<LeaderRow, 2> kLeaders{{
    InletSideLeader({-60, -60}, {-50, -60}, {-40, -40}, -27.02, kInletFlangeNote),
    DriveSideLeader({150, -50}, {140, -50}, {120, -1}, 19.15, KeywayNote(0)),
}};

// The view state is set after the load, and the lines written up to then are taken and dropped, so
// the trace holds nothing but the annotations.
Trace Draw(double mirror, Placement placement, int angle = 0, double offset = 0) {
  PDFDrawings d;
  d.OpenInMemory();
  LoadSlotMap(d);
  d.mirror = mirror;
  d.dischargeAngle = angle;
  d.viewShift = 10;
  d.TakeStreamLines();
  {
    // The inner block ends the scope before the stream is read, so that its closing line is part
    // of what is taken.
    AnnotationScope scope(d, AnnotationScope::Mirror::Keep);
    DrawDimensionRows(d, 300, 300, kRows, {placement, offset});
    DrawLeaderRows(d, 300, 300, kLeaders);
  }
  return ReadTrace(d.TakeStreamLines());
}

TEST(SideAnnotationScheme, PlacementPicksRowsAndLevelsFollowTheirBase) {
  const Trace top = Draw(1, Placement::Top, 0, 7);
  // Slot 2 belongs to the bottom placement and is missing here. Slot 3 is a vertical dimension, so
  // its level is an x, 300 - 60 = 240, which neither the offset 7 nor the view shift 10 moves.
  ASSERT_EQ(Slots(top), (std::vector<int>{0, 3, 5}));
  EXPECT_NEAR(top.figures[0].Level(), 300 + 7 + 100, 1e-9);
  EXPECT_NEAR(top.figures[1].Level(), 300 - 60, 1e-9);
  EXPECT_NEAR(top.figures[2].Level(), 300 + 7 + 50, 1e-9);
  // extension lines: from the fixed start to 2 past the line
  EXPECT_NEAR(top.figures[0].segments[2].y1, 340, 1e-9);
  // Segments 0 and 1 are the two parts of the dimension line, so segment 2 is the first extension
  // line. It ends at 300 + 7 + 100 + 2 = 409, while its fixed start ignores the offset.
  EXPECT_NEAR(top.figures[0].segments[2].y2, 409, 1e-9);

  const Trace bottom = Draw(1, Placement::Bottom);
  ASSERT_EQ(Slots(bottom), (std::vector<int>{2, 3, 5}));
  // The view shift counts here: 300 + 10 - 130 = 180.
  EXPECT_NEAR(bottom.figures[0].Level(), 300 + 10 - 130, 1e-9);

  const Trace none = Draw(1, Placement::None);
  EXPECT_EQ(Slots(none), (std::vector<int>{3, 5}));
}

TEST(SideAnnotationScheme, AlternateStartAtItsAngle) {
  const Trace t = Draw(1, Placement::Top, 315);
  // At 315 the row's alternate start, 30 above the origin, replaces the usual 40.
  EXPECT_NEAR(t.figures[0].segments[2].y1, 330, 1e-9);
}

TEST(SideAnnotationScheme, ArrowheadsFollowTheMirrorAndVerticalsDoNot) {
  for (const double mirror : {1.0, -1.0}) {
    const Trace t = Draw(mirror, Placement::Top);
    // Mirroring swaps the ends of a horizontal line, which turns its arrowheads by 180 degrees;
    // those of the vertical diameter stay at 90 and 270.
    const double a = mirror > 0 ? 0 : 180;
    ASSERT_EQ(t.figures[0].arrowAngles.size(), 2u);
    EXPECT_LT(AngleGap(t.figures[0].arrowAngles[0], a), 0.5);
    EXPECT_LT(AngleGap(t.figures[0].arrowAngles[1], a + 180), 0.5);
    EXPECT_LT(AngleGap(t.figures[1].arrowAngles[0], 90), 0.5);
    EXPECT_LT(AngleGap(t.figures[1].arrowAngles[1], 270), 0.5);
    EXPECT_TRUE(t.figures[1].diameterMark);
    EXPECT_FALSE(t.figures[2].diameterMark);
    // points are mirrored about the origin
    EXPECT_NEAR(t.figures[0].segments[0].x1, 300 - 40 * mirror, 1e-9);
    // Mirrored, the gap centre of slot 5 lies at 347.5 and the line ends at 355. The figure stands
    // at 347.5 + 20 + 11.12 = 378.62, beyond that end, and so takes the width shift. Unmirrored it
    // stands on the left and takes none.
    EXPECT_NEAR(t.figures[2].TextDx(), mirror > 0 ? -12 : 20 + kThreeDigitShift, 0.01);
    ASSERT_EQ(t.leaderAngles.size(), 2u);
    EXPECT_LT(AngleGap(t.leaderAngles[0], 270 - 27.02 * mirror), 0.5);
    EXPECT_LT(AngleGap(t.leaderAngles[1], 270 + 19.15 * mirror), 0.5);
  }
}

TEST(SideAnnotationScheme, NotesStandBeyondTheOuterEndAndTheLabelIsNeverMirrored) {
  for (const double mirror : {1.0, -1.0}) {
    const Trace t = Draw(mirror, Placement::Top);
    // One inlet label, two lines of flange note and two of keyway note. Figures and rotated texts
    // are kept in other lists of the trace.
    ASSERT_EQ(t.texts.size(), 5u);
    // inlet label "." at P0x + 4.9, P2y + 11.2 of the inlet diameter
    const double p0x = 300 - 60 * mirror;
    EXPECT_EQ(t.texts[0].text, ".");
    EXPECT_NEAR(t.texts[0].x, p0x + 4.9, 0.01);
    EXPECT_NEAR(t.texts[0].y, 300 + 7 + 11.2, 0.01);
    EXPECT_EQ(t.rotated, (std::vector<std::string>{"INLET", "O.D."}));
    const double inletOuter = 300 - 60 * mirror;
    EXPECT_EQ(t.texts[1].text, "INLET FLANGE");
    // A note left of its leader starts 52 before the outer end, 240 - 52 = 188; one on the right
    // starts 4 after it, 360 + 4 = 364. The keyway note, being narrower, uses 32 on the left.
    EXPECT_NEAR(t.texts[1].x, inletOuter + (mirror > 0 ? -52 : 4), 0.01);
    EXPECT_NEAR(t.texts[1].y, 300 - 60 + 1, 0.01);
    EXPECT_EQ(t.texts[2].text, "IS OPTIONAL");
    EXPECT_NEAR(t.texts[2].y, 300 - 60 - 6, 0.01);
    const double keyOuter = 300 + 150 * mirror;
    EXPECT_EQ(t.texts[3].text, "KW-7");
    EXPECT_NEAR(t.texts[3].x, keyOuter + (mirror > 0 ? 4 : -32), 0.01);
    EXPECT_EQ(t.texts[4].text, "KEYWAY");
  }
}

TEST(SideAnnotationScheme, ScopeRestoresTheExitState) {
  for (const auto onExit : {AnnotationScope::Mirror::Keep, AnnotationScope::Mirror::Reset}) {
    PDFDrawings d;
    d.OpenInMemory();
    d.mirror = -1;
    d.dimTextDx = 5;
    d.dimTextDy = 6;
    d.diameterMarkMode = true;
    d.TakeStreamLines();
    {
      AnnotationScope scope(d, onExit);
      EXPECT_EQ(d.dimTextDx, 0);
      EXPECT_EQ(d.dimTextDy, 0);
      EXPECT_FALSE(d.diameterMarkMode);
      // Set again inside the scope, so that the checks after the block show the clearing done on
      // leaving and not the one done on entering.
      d.dimTextDx = 3;
      d.diameterMarkMode = true;
    }
    const auto lines = d.TakeStreamLines();
    // Entering writes the stroke and fill colours, and leaving writes only the stroke back to
    // black.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1 0 1 RG");
    EXPECT_EQ(lines[1], "1 0 1 rg");
    EXPECT_EQ(lines[2], "0 0 0 RG");
    EXPECT_EQ(d.strokeColor, 1);
    EXPECT_EQ(d.dimTextDx, 0);
    EXPECT_FALSE(d.diameterMarkMode);
    EXPECT_EQ(d.mirror, onExit == AnnotationScope::Mirror::Reset ? 1.0 : -1.0);
  }
}

}  // namespace

namespace {

// The outer ends are replaced while the gap keeps its width, 49.51 - 14.64 = 34.87, and the
// relative place of its centre, 81.615 / 164.08 or about 0.497 of the length. On the new length of
// 146.11 that puts the gap from about 14.05 to 48.92.
TEST(SideAnnotationScheme, DraftedGapKeepsTheMeasuredWidthAndPlace) {
  constexpr std::array<double, 4> measured{-49.54, 14.64, 49.51, 114.54};
  constexpr std::array<double, 4> drafted = sideview::DraftedSpan(-41.19, 104.92, measured);
  EXPECT_EQ(drafted[0], -41.19);
  EXPECT_EQ(drafted[3], 104.92);
  EXPECT_NEAR(drafted[2] - drafted[1], measured[2] - measured[1], 1e-9);
  const auto place = [](const std::array<double, 4>& p) {
    return ((p[1] + p[2]) / 2 - p[0]) / (p[3] - p[0]);
  };
  EXPECT_NEAR(place(drafted), place(measured), 1e-9);
  // 270 picks the sixth of the seven lifts, and an angle without one gives 0. Both are settled
  // when the test is compiled, so LiftAt has to stay constexpr.
  static_assert(sideview::LiftAt({1, 2, 3, 4, 5, 6, 7}, 270) == 6);
  static_assert(sideview::LiftAt({1, 2, 3, 4, 5, 6, 7}, 17) == 0);
}

}  // namespace
