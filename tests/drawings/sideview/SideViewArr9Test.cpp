// Arrangement 9f and 9s side views and the 9s side support: case tables, measured lines,
// mirror images, agreement with the housing view and whole drawings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/housing/OutletCornerTables.h"
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideTestHelpers.h"
#include "drawings/sideview/SideViewArr9fData.h"
#include "drawings/sideview/SideViewArr9sData.h"

namespace {

using namespace sideview::nine;
using sideview::Offset;
using sideview::Segment;
using Member9 = void (PDFDrawings::*)(double, double, double);

// Checks the resolved cases of the arrangement 9 side views first as data, then as drawn lines,
// and last inside whole drawings. Each row joins a drawing method to its case data, the housing
// corners it must agree with and the angles it must offer. The data tests go through ResolveCase,
// and the drawing tests compare stream text after setting the angle and the mirror field. The side
// support is drawn by its own method and takes its side from that field alone. The pointers refer
// to shared tables that a row does not own.
struct MemberCase {
  const char* name;
  Member9 draw;
  const Member* member;
  const OutletCornerTable* corners;
  std::vector<int> angles;
};

// The second letter of each name matters: the count test reads it to choose between the 9f and 9s
// figures. The angles must stay in the order CasesOf tries them, because the two lists are
// compared element by element.
const std::vector<MemberCase>& Members() {
  static const std::vector<MemberCase> members = {
      {"9f1", &PDFDrawings::DrawSideViewArr9fFam1, &k9fFam1, &Arr9fFam1OutletCorners,
       {0, 45, 90, 135, 180, 270, 315}},
      {"9f2", &PDFDrawings::DrawSideViewArr9fFam2, &k9fFam2, &Arr9fFam2OutletCorners,
       {0, 45, 90, 135, 180, 270, 315}},
      {"9f3", &PDFDrawings::DrawSideViewArr9fFam3, &k9fFam3, &Arr9fFam3OutletCorners,
       {0, 45, 90, 270, 315}},
      {"9s1", &PDFDrawings::DrawSideViewArr9sFam1, &k9sFam1, &Arr9sFam1OutletCorners,
       {0, 45, 90, 135, 180, 270, 315}},
      {"9s2", &PDFDrawings::DrawSideViewArr9sFam2, &k9sFam2, &Arr9sFam2OutletCorners,
       {0, 45, 90, 135, 180, 270, 315}},
      {"9s3", &PDFDrawings::DrawSideViewArr9sFam3, &k9sFam3, &Arr9sFam3OutletCorners,
       {0, 45, 90, 270, 315}},
  };
  return members;
}

// Every case of a member, stored or built, by angle.
std::vector<Case> CasesOf(const Member& m) {
  std::vector<Case> cases;
  // 17 is no discharge position. If ResolveCase ever answered for it, the extra angle would show
  // up in the list and fail the comparison.
  for (int angle : {0, 45, 90, 135, 180, 270, 315, 17})
    if (std::optional<Case> c = ResolveCase(m, angle)) cases.push_back(*c);
  return cases;
}

// The format must consume exactly four doubles. With two decimals it gives the same text as the
// stream, so an offset of -3 about 300 prints as 297.00 and can be matched as a whole line.
std::string Fmt(const char* format, double a, double b, double c, double e) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, e);
  return buffer;
}

// Returns the first vertical segment less than 5 from the centre line, such as the one at -1.79 in
// 9f or -3 in 9s, and null when there is none. The pointer leads into the case passed in, so it
// must not be kept after that case is gone or reassigned.
const OutletSegment* OffCentre(const Case& c) {
  for (int i = 0; i < c.segmentCount; ++i) {
    const Segment& s = c.segments[i].s;
    if (s.a.dx == s.b.dx && std::abs(s.a.dx) < 5) return &c.segments[i];
  }
  return nullptr;
}

TEST(SideViewArr9Cases, OneCaseForExactlyTheListedAnglesWithTheMeasuredCounts) {
  // Segment counts by angle 0, 45, 90, 135, 270, 315 (180 has no set).
  const int counts9f[] = {4, 11, 10, 11, 9, 12};
  const int counts9s[] = {4, 12, 10, 10, 9, 11};
  const int angles[] = {0, 45, 90, 135, 270, 315};
  for (const MemberCase& m : Members()) {
    SCOPED_TRACE(m.name);
    std::vector<int> have;
    for (const Case& c : CasesOf(*m.member)) have.push_back(c.angle);
    EXPECT_EQ(have, m.angles);
    // Character 1 of "9f1" is f. The three families of an arrangement share one row of counts.
    const int* counts = m.name[1] == 'f' ? counts9f : counts9s;
    for (int i = 0; i < 6; ++i) {
      const std::optional<Case> c = ResolveCase(*m.member, angles[i]);
      // Family 3 has no case at 135; that was already settled by the comparison of angle lists, so
      // it is passed over here.
      if (!c) continue;
      EXPECT_EQ(c->segmentCount, counts[i]) << angles[i];
      // The off-centre upright must be there at each of these angles except 0, where finding one
      // would be an error too.
      EXPECT_EQ(OffCentre(*c) != nullptr, angles[i] != 0) << angles[i];
    }
    // Family 3 has no case at 180, hence the test before use. Where the case exists it holds no
    // segments, and its elements must all be given ones.
    const std::optional<Case> downBlast = ResolveCase(*m.member, 180);
    if (downBlast) {
      EXPECT_EQ(downBlast->segmentCount, 0);
      for (int i = 0; i < downBlast->elementCount; ++i)
        EXPECT_EQ(downBlast->elements[i].origin, Origin::Given);
    }
  }
}

TEST(SideViewArr9Cases, MeasuredRowsAreKeptAndMarkedGiven) {
  std::optional<Case> c = ResolveCase(k9fFam1, 135);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->elements[0].kind, Kind::Rect);
  EXPECT_EQ(c->elements[0].origin, Origin::Given);
  // p[0] is the lower corner and p[1] the size, so this flange runs from -60.4 up to -60.4 + 61.36
  // = 0.96. The off-centre line checked below, from -35.81 to -16.77, lies within that height.
  EXPECT_DOUBLE_EQ(c->elements[0].p[0].dy, -60.4);
  EXPECT_DOUBLE_EQ(c->elements[0].p[1].dy, 61.36);
  const OutletSegment* off = OffCentre(*c);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->origin, Origin::Given);
  EXPECT_DOUBLE_EQ(off->s.a.dy, -35.81);
  EXPECT_DOUBLE_EQ(off->s.b.dy, -16.77);
  EXPECT_DOUBLE_EQ(c->extents.topEnd, 78.5);

  // Assigning a new case replaces the data that `off` points into, which is why the line is looked
  // up afresh from here on.
  c = ResolveCase(k9sFam1, 315);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(OffCentre(*c)->s.a.dx, -3);
  EXPECT_EQ(c->elements[2].kind, Kind::Quad);
  EXPECT_DOUBLE_EQ(c->elements[2].p[1].dy, 68.87);

  // Other families: the measured Up Blast flange, drafted flanges and upright lines elsewhere.
  c = ResolveCase(k9fFam2, 0);
  EXPECT_EQ(c->elements[0].origin, Origin::Given);
  EXPECT_DOUBLE_EQ(c->elements[0].p[1].dx, 55.49);
  c = ResolveCase(k9fFam2, 90);
  EXPECT_EQ(c->elements[0].origin, Origin::Drafted);
  EXPECT_EQ(OffCentre(*c)->origin, Origin::Drafted);
  EXPECT_DOUBLE_EQ(ResolveCase(k9sFam2, 45)->extents.topEnd, 115.06);
}

// Each outlet flange spans the housing view's outlet flange of the same family and angle.
TEST(SideViewArr9Cases, FlangeRectanglesSpanTheHousingFlange) {
  for (const MemberCase& m : Members()) {
    // The depth comes from the upright case, whose first element must therefore be the flange
    // rectangle. For 9f family 1 it is 5.35.
    const double h0 = ResolveCase(*m.member, 0)->elements[0].p[1].dy;
    for (const Case& c : CasesOf(*m.member)) {
      if (c.elements[0].kind != Kind::Rect || c.angle == 180) continue;
      // There is no row for 225, so dividing by 45 is right only up to 180: 135 gives 3, but 270
      // would give 6 instead of 5. The result is doubled to reach the row of the corner table.
      const int position = c.angle == 270 ? 5 : c.angle == 315 ? 6 : c.angle / 45;
      const OutletCorners& row = (*m.corners)[2 * position];
      // The share of the flange depth that shows vertically: all of it at 90 and 270, and 0.707 of
      // it when sloped, so 5.35 adds 3.78 past each corner. The 0 for the upright view is not
      // used, since the limits below treat that angle apart.
      const double k = c.angle == 0 ? 0 : c.angle % 90 == 0 ? 1 : 0.707;
      const double low = c.angle == 0 ? row.y1 - h0 : std::min(row.y1, row.y2) - k * h0;
      const double high = c.angle == 0 ? row.y1 : std::max(row.y1, row.y2) + k * h0;
      const Element& r = c.elements[0];
      SCOPED_TRACE(std::string(m.name) + " " + std::to_string(c.angle));
      // The measured 9s family-1 Bottom Horizontal flange stops 1.78 below the housing's; it
      // is kept as measured.
      const bool measuredShort = m.member == &k9sFam1 && c.angle == 270;
      EXPECT_NEAR(r.p[0].dy, low, 1.0);
      EXPECT_NEAR(r.p[0].dy + r.p[1].dy, high, measuredShort ? 1.8 : 1.0);
      EXPECT_NEAR(r.p[0].dx, -r.p[1].dx / 2, 0.1);  // centred on the wheel's plane
    }
  }
}

// Measures to the nearest point of the segment, not of the endless line through it. With a at (0,
// 0), b at (2, 0) and p at (5, 4), t comes out as 2.5, is clamped to 1, and the distance is that
// from b, which is 5. A segment of no length counts as the point a.
double DistanceToSegment(Offset p, Offset a, Offset b) {
  // `len` below holds the squared length, which is what the projection divides by; no root is
  // needed.
  const double vx = b.dx - a.dx, vy = b.dy - a.dy;
  const double len = vx * vx + vy * vy;
  double t = len > 0 ? ((p.dx - a.dx) * vx + (p.dy - a.dy) * vy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.dx - (a.dx + t * vx), p.dy - (a.dy + t * vy));
}

// Every end of a drafted line meets another stroke of its group, or the floor.
TEST(SideViewArr9Cases, DraftedLinesEndOnOtherStrokes) {
  for (const MemberCase& m : Members()) {
    for (const Case& c : CasesOf(*m.member)) {
      // Gathers everything a line may end on: rectangle edges, quad edges, the case's own segments
      // and the floor.
      std::vector<Segment> strokes;
      for (int i = 0; i < c.elementCount; ++i) {
        const Element& e = c.elements[i];
        if (e.kind == Kind::Rect) {
          const Offset a = e.p[0], s = e.p[1];
          const Offset b{a.dx + s.dx, a.dy}, cc{a.dx + s.dx, a.dy + s.dy}, d{a.dx, a.dy + s.dy};
          strokes.insert(strokes.end(), {{a, b}, {b, cc}, {cc, d}, {d, a}});
        } else if (e.kind == Kind::Quad) {
          // Three edges join the four points in order; the one from the last point back to the
          // first is not offered as a place to end on.
          for (int k = 0; k < 3; ++k) strokes.push_back({e.p[k], e.p[k + 1]});
        }
      }
      // Remembers where the segments begin, so segment i sits at first + i. The search below
      // leaves that entry out, as each end lies on its own segment at distance 0 and would always
      // pass.
      const std::size_t first = strokes.size();
      for (int i = 0; i < c.segmentCount; ++i) strokes.push_back(c.segments[i].s);
      // The floor counts only between the two bracket edges; a line coming down outside them has
      // to meet something else.
      const double edge = m.member->bracketEdge;
      strokes.push_back({{-edge, m.member->floor}, {edge, m.member->floor}});
      for (int i = 0; i < c.segmentCount; ++i) {
        // Given segments are not tested themselves, yet they stay in the list as strokes that
        // drafted ones may meet.
        if (c.segments[i].origin != Origin::Drafted) continue;
        const Segment& s = c.segments[i].s;
        for (const Offset end : {s.a, s.b}) {
          bool met = false;
          for (std::size_t k = 0; k < strokes.size() && !met; ++k)
            met = k != first + static_cast<std::size_t>(i) &&
                  DistanceToSegment(end, strokes[k].a, strokes[k].b) <= 0.6;
          EXPECT_TRUE(met) << m.name << " " << c.angle << " segment " << i << " end " << end.dx
                           << " " << end.dy;
        }
      }
    }
  }
}

struct SideView9Test : ::testing::Test {
  PDFDrawings d;
  void SetUp() override { d.OpenInMemory(); }
  // The sign is passed as the method's argument and `field` goes into the mirror member. Keeping
  // them apart lets a test set one against the other and see which of them the method follows.
  Lines Draw(Member9 member, int angle, double x, double y, double sign, double field) {
    d.dischargeAngle = angle;
    d.mirror = field;
    d.TakeStreamLines();
    (d.*member)(x, y, sign);
    return d.TakeStreamLines();
  }
};

TEST_F(SideView9Test, ModelCasesDrawTheMeasuredLines) {
  Lines lines = Draw(&PDFDrawings::DrawSideViewArr9fFam1, 0, 170, 420, 1, 1);
  ASSERT_FALSE(lines.empty());
  // The inlet flange comes first. Its height is centred on the wheel: 420 - 85.66 / 2 = 377.17.
  EXPECT_EQ(lines[0], "130.74 377.17 0.55 85.66 re S");
  EXPECT_TRUE(Contains(lines, "131.41 457.48 m 141.44 457.48 l S"));
  EXPECT_TRUE(Contains(lines, "136.09 474.43 67.82 5.35 re S"));
  EXPECT_TRUE(Contains(lines, "141.44 349.95 m 198.56 349.95 l S"));
  ASSERT_GE(lines.size(), 6u);
  const std::size_t n = lines.size();
  // The four closing lines have a fixed order: both centre lines through (170, 420), then black,
  // then a solid line.
  EXPECT_EQ(lines[n - 4], "170.00 484.70 m 170.00 323.60 l S");
  EXPECT_EQ(lines[n - 3], "309.70 420.00 m 125.70 420.00 l S");
  EXPECT_EQ(lines[n - 2], "0 0 0 RG");
  EXPECT_EQ(lines[n - 1], "[] 0 d");

  lines = Draw(&PDFDrawings::DrawSideViewArr9fFam1, 0, 605, 420, -1, -1);
  // The flange stands 170 - 130.74 = 39.26 from the centre, so mirrored about 605 it starts at
  // 644.26. The corner is reflected and the width turns negative.
  EXPECT_EQ(lines[0], "644.26 377.17 -0.55 85.66 re S");
  // The outlet flange is centred, so it keeps a positive width when mirrored: 605 - 67.82 / 2 =
  // 571.09.
  EXPECT_TRUE(Contains(lines, "571.09 474.43 67.82 5.35 re S"));
  EXPECT_TRUE(Contains(lines, "465.30 420.00 m 649.30 420.00 l S"));

  lines = Draw(&PDFDrawings::DrawSideViewArr9sFam1, 0, 180, 400, 1, 1);
  EXPECT_EQ(lines[0], "131.71 349.83 0.55 100.34 re S");
  EXPECT_TRUE(Contains(lines, "141.75 463.97 76.51 5.02 re S"));
  // This upright stops at 463.97, the lower edge of the outlet flange in the line before.
  EXPECT_TRUE(Contains(lines, "213.24 284.61 m 213.24 463.97 l S"));
  EXPECT_TRUE(Contains(lines, "341.20 400.00 m 125.40 400.00 l S"));
}

TEST_F(SideView9Test, OffCentreLineStaysPutInBothMirrorStates) {
  // Sign and field agree in each round, and the expected text is the same both times: the x stays
  // at -1.79 and -3.00 and does not change sign.
  for (const double sign : {1.0, -1.0}) {
    const Lines f = Draw(&PDFDrawings::DrawSideViewArr9fFam1, 45, 0, 0, sign, sign);
    EXPECT_TRUE(Contains(f, "-1.79 41.96 m -1.79 46.12 l S"));
    const Lines s = Draw(&PDFDrawings::DrawSideViewArr9sFam1, 270, 0, 0, sign, sign);
    EXPECT_TRUE(Contains(s, "-3.00 -27.43 m -3.00 -0.60 l S"));
  }
}

TEST_F(SideView9Test, CutBracketTopsAndCollarAtTopHorizontal) {
  const Lines lines = Draw(&PDFDrawings::DrawSideViewArr9fFam1, 90, 0, 0, 1, 1);
  // The cut top starts on the flange edge, at half of 67.82, and runs 4.68 outwards.
  EXPECT_TRUE(Contains(lines, "-33.91 37.48 m -38.59 37.48 l S"));
  EXPECT_FALSE(Contains(lines, "28.56 17.18 m 30.34 17.18 l S"));  // no tabs
  EXPECT_TRUE(Contains(lines, "33.91 15.81 m"));  // the drive-side arc's end on the flange edge
  EXPECT_TRUE(Contains(lines, "-33.91 -5.80 67.82 86.11 re S"));
}

// The view drawn with -1 is the mirror image of the one drawn with +1 but for the upright line
// in the opening, whatever the `mirror` field holds.
TEST_F(SideView9Test, MinusOneIsTheMirrorImageButTheOffCentreLine) {
  for (const MemberCase& m : Members()) {
    for (const int angle : {0, 45, 90, 135, 180, 270, 315}) {
      const Lines right = Draw(m.draw, angle, 300, 300, 1, -1);
      const Lines left = Draw(m.draw, angle, 300, 300, -1, 1);
      Lines a = right, b = left;
      // The case lives until the end of this block, so what OffCentre points at stays valid inside
      // it. At an angle without a case nothing is removed and the common groups are compared
      // whole.
      if (const std::optional<Case> c = ResolveCase(*m.member, angle); c && OffCentre(*c)) {
        const Segment s = OffCentre(*c)->s;
        const std::string line =
            Fmt("%.2f %.2f m %.2f %.2f l S", 300 + s.a.dx, 300 + s.a.dy, 300 + s.b.dx, 300 + s.b.dy);
        ASSERT_TRUE(Contains(a, line)) << line;
        // The same text is erased from both lists. Had the left view moved the line across, it
        // would remain there without a partner and the mirror check would fail.
        std::erase(a, line);
        std::erase(b, line);
      }
      SCOPED_TRACE(std::string(m.name) + " " + std::to_string(angle));
      ExpectMirrorImage(a, b, 300, 0.15);
    }
  }
}

TEST_F(SideView9Test, AngleWithoutACaseDrawsCommonGroupsOnly) {
  for (const Member9 member : {&PDFDrawings::DrawSideViewArr9fFam3, &PDFDrawings::DrawSideViewArr9sFam3}) {
    for (const int angle : {135, 180, 17}) {
      const Lines lines = Draw(member, angle, 100, 200, 1, 1);
      ASSERT_FALSE(lines.empty());
      EXPECT_TRUE(lines[0].ends_with(" re S"));  // inlet flange
      EXPECT_FALSE(Contains(lines, "0 1 1 RG"));  // no centre lines
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.ends_with(" re S"); }),
                1);
      ExpectPathsOnSheet(lines, std::to_string(angle));
    }
  }
}

TEST(SideSupportArr9s, PedestalAnchorLinesAndDriveShift) {
  PDFDrawings d;
  d.OpenInMemory();
  d.driveShift = 7.76556113;
  // The support method has no sign argument, so the side it is drawn on has to be set in this
  // field before the call.
  d.mirror = 1;
  d.TakeStreamLines();
  d.DrawSideSupportArr9s(0, 0);
  const Lines lines = d.TakeStreamLines();
  // The floor line ends under the family-2 side plate.
  EXPECT_TRUE(Contains(lines, "125.80 -115.39 m 25.47 -115.39 l S"));
  ASSERT_GE(lines.size(), 7u);
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 7], "[2 3 10 3] 18 d");
  EXPECT_EQ(lines[n - 6], "0 1 1 RG");
  // Each anchor line is centred on the floor line: the middle of -109.12 and -121.66 is -115.39.
  EXPECT_EQ(lines[n - 5], "-31.11 -109.12 m -31.11 -121.66 l S");
  EXPECT_EQ(lines[n - 4], "31.11 -109.12 m 31.11 -121.66 l S");
  EXPECT_EQ(lines[n - 3], "120.16 -109.12 m 120.16 -121.66 l S");
  EXPECT_EQ(lines[n - 2], "[] 0 d");
  EXPECT_EQ(lines[n - 1], "0 0 0 RG");
}

TEST(SideSupportArr9s, BearingTapersRunThroughTheShaftEndCorner) {
  PDFDrawings d;
  d.OpenInMemory();
  d.mirror = 1;
  d.TakeStreamLines();
  d.DrawSideSupportArr9s(0, 0);
  const Lines lines = d.TakeStreamLines();
  EXPECT_TRUE(Contains(lines, "131.78 -4.23 m"));  // shaft end, given
  // The outer bearing's taper from its cap corner passes that corner on its way to the body.
  const auto taper = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("130.22 3.00 m 132.20 ");
  });
  ASSERT_NE(taper, lines.end());
  // The numbers come in the order x, y, x, y, so index 3 is the height of the far end, which the
  // search above left open.
  const double yEnd = LineNumbers(*taper)[3];
  // Interpolates along the taper to x = 131.78. That is 1.56 / 1.98 = 0.788 of the way, so an end
  // near -6.18 passes the corner at 3 - 0.788 * 9.18 = -4.23.
  EXPECT_NEAR(3 + (yEnd - 3) * (131.78 - 130.22) / (132.2 - 130.22), -4.23, 0.01);
}

TEST(SideSupportArr9s, MinusOneIsTheMirrorImage) {
  // Both a zero and a non-zero drive shift are tried, so a shift applied in the wrong direction on
  // the mirrored side would show.
  for (const double shift : {0.0, 7.76556113}) {
    PDFDrawings d;
    d.OpenInMemory();
    d.driveShift = shift;
    d.TakeStreamLines();
    d.mirror = 1;
    d.DrawSideSupportArr9s(300, 300);
    const Lines right = d.TakeStreamLines();
    d.mirror = -1;
    d.DrawSideSupportArr9s(300, 300);
    ExpectMirrorImage(right, d.TakeStreamLines(), 300, 0.15);
  }
}

// Whole 9f and 9s drawings of each family, small and large, a top and a bottom discharge.
TEST(SideViewArr9Drawings, QpdfAcceptsThemAndTheyStayOnTheSheet) {
  // Here qpdf is optional: without it the drawings are still composed and checked against the
  // sheet, but no file is written.
  const bool qpdf = std::system("qpdf --version > /dev/null 2>&1") == 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("drovan-side9-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Fan {
    int type;
    const char* size;
  };
  int files = 0;
  for (const Fan fan : {Fan{0, "245"}, Fan{0, "600"}, Fan{5, "21"}, Fan{5, "33"}, Fan{9, "270"},
                        Fan{9, "600"}}) {
    for (const char* arrangement : {"Arrangement 9f", "Arrangement 9s"}) {
      for (const char* discharge : {"Top Horizontal", "Bottom Angular Up"}) {
        const std::string what =
            std::to_string(fan.type) + " " + fan.size + " " + arrangement + " " + discharge;
        // Composing starts from a new object each time, so a drawing cannot depend on the one
        // before it.
        PDFDrawings d;
        std::string bytes;
        ASSERT_TRUE(d.ComposeDrawing(SampleRequest(fan.type, fan.size, arrangement, discharge, 0),
                                     &bytes))
            << what;
        ExpectPathsOnSheet(ContentLines(bytes), what);
        if (!qpdf) continue;
        const std::filesystem::path file = dir / ("d" + std::to_string(++files) + ".pdf");
        // As a temporary, the stream is flushed and closed before the next statement starts qpdf
        // on the file.
        std::ofstream(file, std::ios::binary) << bytes;
        EXPECT_EQ(std::system(("qpdf --check '" + file.string() + "' > /dev/null 2>&1").c_str()),
                  0)
            << what;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
