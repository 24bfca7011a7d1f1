// The housing view outlines drawn through the writer: what they write and the state they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/housing/ScrollExpand.h"
#include "drawings/housing/SupportParts.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

using Lines = std::vector<std::string>;

// The origin is away from zero so that written coordinates differ from the bare outline offsets: a
// view that left the origin out would fail to match.
constexpr double kX = 300, kY = 300;

// The tests fill this by position, as in {180, 1, false, 1, true}, so moving a field changes the
// meaning of those lists, in part without a compile error.
struct View {
  int angle = 0;
  int rotation = 1;
  bool small = true;
  int family = 1;
  bool large9s = false;
  // 0 lets Prepare choose the size: 300 for a small view and 600 for a large one.
  int fanSize = 0;
};

// Each angle takes two neighbouring rows, clockwise on the even one and counter-clockwise on the
// odd one: 90 is at position 2, so rotation 2 gives 2 * 2 + 1 = 5. An angle that isn't listed
// leaves i at 7 and yields 14 or 15, past the last row.
int OrientationOf(int angle, int rotation) {
  const int positions[] = {0, 45, 90, 135, 180, 270, 315};
  const int i =
      int(std::find(std::begin(positions), std::end(positions), angle) - std::begin(positions));
  return 2 * i + (rotation == 1 ? 0 : 1);
}

void Prepare(PDFDrawings& d, const View& v) {
  d.OpenInMemory();
  d.TakeStreamLines();
  d.dischargeAngle = v.angle;
  d.rotation = v.rotation;
  d.smallSize = v.small;
  d.family1 = v.family == 1;
  d.family2 = v.family == 2;
  d.family3 = v.family == 3;
  d.large9s = v.large9s;
  d.fanSize = v.fanSize ? v.fanSize : (v.small ? 300 : 600);
  d.orientation = OrientationOf(v.angle, v.rotation);
}

// What the view writes when drawn in the state the view describes.
Lines Drawn(const View& v, const std::function<void(PDFDrawings&)>& draw, double base = 0) {
  PDFDrawings d;
  Prepare(d, v);
  // A base of 0 leaves the writer's own level in place, so 0 itself can't be asked for through
  // this helper. The index needs the orientation that Prepare has just set.
  if (base != 0) d.viewShiftBase[d.orientation] = base;
  draw(d);
  return d.TakeStreamLines();
}

// What a sequence of primitives writes.
Lines Written(const std::function<void(PDFDrawings&)>& draw) {
  // The expected lines go through the same writer, so the comparison doesn't depend on how numbers
  // are formatted.
  PDFDrawings d;
  d.OpenInMemory();
  d.TakeStreamLines();
  draw(d);
  return d.TakeStreamLines();
}

// The run must appear unbroken and in order. An empty run is found in any non-empty output, so the
// expected side has to write something for the check to mean anything.
bool Contains(const Lines& all, const Lines& run) {
  return std::search(all.begin(), all.end(), run.begin(), run.end()) != all.end();
}

// Up Blast clockwise, small, family 1: outlet, four solid and two dashed arcs, cyan centre lines.
TEST(HousingView, Arr1Family1SmallUpBlastClockwise) {
  const Lines got =
      Drawn({0, 1, true, 1}, [](PDFDrawings& d) { d.DrawHousingViewArr1Fam1(kX, kY, 0); });
  const Lines want = Written([](PDFDrawings& d) {
    d.DrawOutletSides(kX - 72.25, kY + 57.17, kX + 0.52, kY + 57.17, kX - 72.25, kY, kX + 0.52,
                      kY + 48.66, 0.057, 0);
    // The arc starts at 180 degrees, at x = -4.6778 - 67.5675 = -72.2453, which is the outlet's
    // outer wall at -72.25 after rounding.
    d.DrawArc(kX - 4.6778, kY, 67.5675, 180, 227.9923);
    d.DrawArc(kX - 4.6778, kY - 4.6778, 62.8898, 330.2004, 360);
    d.DrawArc(kX + 4.6778, kY - 4.6778, 53.5343, 360, 450);
    // The last arc ends at x = 4.6778 + 44.1788 * cos(95.4005) = 0.52 and, with the sine, at y =
    // 48.66, the foot of the outlet's inner wall.
    d.DrawArc(kX + 4.6778, kY + 4.6778, 44.1788, 90, 95.4005);
    d.SetDash(2);
    // Dashing starts at 227.9923 degrees, where x = -4.6778 + 67.5675 * cos(227.9923) = -49.9.
    // That is the left support edge checked in the Arrangement 1 support test, so solid changes to
    // dashed where the scroll meets the support.
    d.DrawArc(kX - 4.6778, kY, 67.5675, 227.9923, 270);
    d.DrawArc(kX - 4.6778, kY - 4.6778, 62.8898, 270, 330.2004);
    d.SetDash(3);
    d.SetStrokeColor(3);
    d.DrawLine(kX + 55.09, kY, kX - 102.39, kY);
    d.DrawLine(kX, kY + 93.56, kX, kY - 100.83);
    d.SetDash(1);
    d.SetStrokeColor(1);
  });
  EXPECT_EQ(got, want);
}

TEST(HousingView, Arr1Family1SmallCounterClockwiseExceptions) {
  const Lines ub =
      Drawn({0, 2, true, 1}, [](PDFDrawings& d) { d.DrawHousingViewArr1Fam1(kX, kY, 1); });
  // Mirroring turns 180 to 227.9923 into -47.9923 to 0, written one turn later as 312.0077 to 360,
  // and the centre moves from -4.6778 to +4.6778.
  const Lines arc =
      Written([](PDFDrawings& d) { d.DrawArc(kX + 4.6778, kY, 67.5675, 312.0077, 360); });
  EXPECT_TRUE(Contains(ub, arc));
  // Not a plain mirror: the short arm is 55.09 in both rotations, but the long one is 109.39 here
  // against 102.39 clockwise.
  const Lines centre = Written([](PDFDrawings& d) { d.DrawLine(kX + 109.39, kY, kX - 55.09, kY); });
  EXPECT_TRUE(Contains(ub, centre));
  // Top Horizontal counter-clockwise: the outlet face is vertical at x = -57.27.
  PDFDrawings d;
  Prepare(d, {90, 2, true, 1});
  // Expanded points are relative to the view's origin, so kX doesn't appear in the values below.
  // The 5 is the row of angle 90 with rotation 2.
  const std::vector<ScrollDrawOp> ops =
      ExpandScrollOutline(Arr1Fam1Outline, {90, 2, true, false, 300, 5, 0});
  ASSERT_FALSE(ops.empty());
  EXPECT_DOUBLE_EQ(ops[0].points[0].x, -57.27);
  EXPECT_DOUBLE_EQ(ops[0].points[1].x, -57.27);
}

// Counter-clockwise drawings are mirrored: x negated, arcs from 180 - a2 to 180 - a1.
TEST(HousingView, CounterClockwiseIsTheMirror) {
  ScrollState cw{90, 1, false, false, 600, 4, -89};
  ScrollState ccw = cw;
  ccw.rotation = 2;
  // The row has to change along with the rotation: 4 is Top Horizontal clockwise and 5 its
  // counter-clockwise partner.
  ccw.orientation = 5;
  const auto a = ExpandScrollOutline(Arr3Outline, cw);
  const auto b = ExpandScrollOutline(Arr3Outline, ccw);
  ASSERT_EQ(a.size(), b.size());
  // The outlet call stands at index 0 and takes its corners from a table row of its own for each
  // rotation, so the comparison begins with the scroll pieces.
  for (std::size_t i = 1; i < a.size(); ++i) {
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].stroke, b[i].stroke);
    if (a[i].kind == ScrollOpKind::Arc) {
      EXPECT_DOUBLE_EQ(a[i].cx, -b[i].cx);
      // fmod keeps the sign of its first operand, so 720 is added to keep the mirrored angle
      // positive: an a2 of 227.9923 gives 672.0077 and then 312.0077. Both starts are reduced to
      // one turn, so a difference of a full 360 between the lists doesn't count.
      EXPECT_NEAR(std::fmod(180 - a[i].a2 + 720, 360), std::fmod(b[i].a1, 360), 1e-9);
      EXPECT_NEAR(b[i].a2 - b[i].a1, a[i].a2 - a[i].a1, 1e-9);
    }
    for (std::size_t p = 0; p < a[i].points.size(); ++p)
      EXPECT_DOUBLE_EQ(a[i].points[p].x, -b[i].points[p].x);
  }
}

// The Arrangement 9s large sizes shorten only one centre-line arm.
TEST(HousingView, Large9sChangesOneCentreLineArm) {
  // from and to are the clockwise x of the centre-line end without and with large9s.
  struct Case {
    const ScrollOutline* outline;
    int angle;
    double from, to;
  };
  for (const Case& c :
       {Case{&Arr1Fam1Outline, 135, -159.6, -120.09}, Case{&Arr1Fam1Outline, 270, 167.1, 117.1},
        Case{&Arr1Fam1Outline, 315, 163.5, 118}, Case{&Arr1Fam2Outline, 135, -157.3, -120.09},
        Case{&Arr1Fam3Outline, 315, 163.7, 118}}) {
    for (int rotation : {1, 2}) {
      ScrollState plain{c.angle, rotation, false, false, 600, OrientationOf(c.angle, rotation), 0};
      ScrollState nine = plain;
      nine.large9s = true;
      const auto a = ExpandScrollOutline(*c.outline, plain);
      const auto b = ExpandScrollOutline(*c.outline, nine);
      ASSERT_EQ(a.size(), b.size());
      int changed = 0;
      // The expected x changes sign counter-clockwise: at 135 the arm goes from -159.6 to -120.09
      // clockwise and from 159.6 to 120.09 the other way.
      const double sx = rotation == 1 ? 1 : -1;
      for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t p = 0; p < a[i].points.size(); ++p) {
          if (a[i].points[p].x == b[i].points[p].x) continue;
          ++changed;
          EXPECT_EQ(a[i].stroke, ScrollStroke::Centre);
          EXPECT_DOUBLE_EQ(a[i].points[p].x, sx * c.from);
          EXPECT_DOUBLE_EQ(b[i].points[p].x, sx * c.to);
        }
      }
      // One x in the whole outline may move; the other end of that line and the scroll pieces have
      // to stay.
      EXPECT_EQ(changed, 1) << c.outline->name << " " << c.angle;
    }
  }
}

using Member = void (PDFDrawings::*)(double, double, int);
struct NamedMember {
  const char* name;
  Member member;
};
const NamedMember kViews[] = {
    {"Arr1Fam1", &PDFDrawings::DrawHousingViewArr1Fam1},
    {"Arr1Fam2", &PDFDrawings::DrawHousingViewArr1Fam2},
    {"Arr1Fam3", &PDFDrawings::DrawHousingViewArr1Fam3},
    {"Arr3", &PDFDrawings::DrawHousingViewArr3},
    {"Arr4Fam1", &PDFDrawings::DrawHousingViewArr4Fam1},
    {"Arr4Fam2", &PDFDrawings::DrawHousingViewArr4Fam2},
    {"Arr8Fam1", &PDFDrawings::DrawHousingViewArr8Fam1},
    {"Arr8Fam2", &PDFDrawings::DrawHousingViewArr8Fam2},
    {"Arr8Fam3", &PDFDrawings::DrawHousingViewArr8Fam3},
    {"Arr9fFam1", &PDFDrawings::DrawHousingViewArr9fFam1},
    {"Arr9fFam2", &PDFDrawings::DrawHousingViewArr9fFam2},
    {"Arr9fFam3", &PDFDrawings::DrawHousingViewArr9fFam3},
    {"Arr9sFam1", &PDFDrawings::DrawHousingViewArr9sFam1},
    {"Arr9sFam2", &PDFDrawings::DrawHousingViewArr9sFam2},
    {"Arr9sFam3", &PDFDrawings::DrawHousingViewArr9sFam3},
};

// Looks for the PDF operators that start, curve or stroke a path. Dash and colour settings don't
// count, so a view that just resets its state is taken as drawing nothing. The search for " m "
// also finds a move on a line that goes on with other operators.
bool Draws(const Lines& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.ends_with(" m") || l.ends_with(" S") || l.ends_with(" c") ||
           l.find(" m ") != std::string::npos;
  });
}

// Every member, orientation and variant ends solid, black and unmirrored; a row index past the
// tables draws nothing.
TEST(HousingView, EveryViewRestoresTheState) {
  // The order has to match the positions in OrientationOf, because o / 2 picks the angle and o % 2
  // the rotation: 9 means 180 counter-clockwise.
  const int angles[] = {0, 45, 90, 135, 180, 270, 315};
  for (const NamedMember& m : kViews) {
    for (int o = 0; o < 14; ++o) {
      for (bool small : {true, false}) {
        for (bool nine : {false, true}) {
          PDFDrawings d;
          Prepare(d, {angles[o / 2], o % 2 ? 2 : 1, small, 1, nine});
          d.mirror = 1;
          (d.*m.member)(kX, kY, o);
          const Lines lines = d.TakeStreamLines();
          EXPECT_EQ(d.mirror, 1) << m.name << " " << o;
          EXPECT_EQ(d.strokeColor, 1) << m.name << " " << o;
          // Searching from the back finds the last dash setting, the one that later drawing would
          // inherit.
          auto lastDash = std::find_if(lines.rbegin(), lines.rend(),
                                       [](const std::string& l) { return l.ends_with(" d"); });
          if (lastDash != lines.rend()) {
            EXPECT_EQ(*lastDash, "[] 0 d") << m.name << " " << o;
          }
        }
      }
    }
    // One past the last row and one before the first, since both ends of the index range need the
    // guard.
    for (int o : {14, -1}) {
      PDFDrawings d;
      Prepare(d, {0, 1, true, 1});
      (d.*m.member)(kX, kY, o);
      EXPECT_FALSE(Draws(d.TakeStreamLines())) << m.name << " " << o;
      EXPECT_EQ(d.mirror, 1);
      EXPECT_EQ(d.strokeColor, 1);
    }
  }
}

// Every case runs outlet call, scroll pieces, centre lines, then only the Arrangement 4 side
// lines; and the drawing ends solid and black.
TEST(HousingView, EveryCaseKeepsTheDrawingOrder) {
  const ScrollOutline* outlines[] = {&Arr1Fam1Outline,  &Arr1Fam2Outline,  &Arr1Fam3Outline,
                                     &Arr3Outline,      &Arr4Fam1Outline,  &Arr4Fam2Outline,
                                     &Arr8Fam1Outline,  &Arr8Fam2Outline,  &Arr8Fam3Outline,
                                     &Arr9fFam1Outline, &Arr9fFam2Outline, &Arr9fFam3Outline,
                                     &Arr9sFam1Outline, &Arr9sFam2Outline, &Arr9sFam3Outline};
  const int angles[] = {0, 45, 90, 135, 180, 270, 315};
  for (const ScrollOutline* outline : outlines) {
    for (int o = 0; o < 14; ++o) {
      for (bool small : {true, false}) {
        const ScrollState state{
            angles[o / 2], o % 2 ? 2 : 1, small, false, small ? 300 : 600, o, -90};
        const auto ops = ExpandScrollOutline(*outline, state);
        const std::string where = std::string(outline->name) + " " + std::to_string(o);
        // The phase may only rise: a centre line after a side line finds phase 2 and fails, and a
        // solid or dashed piece after a centre line is taken as a side line and must pass the
        // Arrangement 4 checks.
        int phase = 0;  // 0 pieces, 1 centre lines, 2 side lines
        for (std::size_t i = 0; i < ops.size(); ++i) {
          if (ops[i].kind == ScrollOpKind::Outlet) {
            EXPECT_EQ(i, 0u) << where;
            continue;
          }
          if (ops[i].stroke == ScrollStroke::Centre) {
            EXPECT_LE(phase, 1) << where;
            phase = 1;
          } else if (phase >= 1) {
            phase = 2;
            EXPECT_EQ(std::string(outline->name).substr(0, 4), "Arr4") << where;
            EXPECT_EQ(ops[i].stroke, ScrollStroke::Solid) << where;
            EXPECT_EQ(ops[i].kind, ScrollOpKind::Line) << where;
          }
        }
      }
    }
  }
  // The side lines come after dash and colour are set back.
  const Lines got =
      Drawn({0, 1, true, 1}, [](PDFDrawings& d) { d.DrawHousingViewArr4Fam1(kX, kY, 0); });
  const Lines tail = Written([](PDFDrawings& d) {
    d.SetDash(1);
    d.SetStrokeColor(1);
    d.DrawLine(kX - 64.14, kY - 119.13, kX - 64.14, kY - 68.84);
    d.DrawLine(kX + 64.14, kY - 119.13, kX + 64.14, kY - 51.35);
  });
  // Without this guard, stepping back tail.size() lines from the end could pass the beginning of
  // got.
  ASSERT_GE(got.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), got.end() - tail.size()));
}

// The Arrangement 3 large outlet and the lower end of its centre line stand on the base level;
// no arc moves with it.
TEST(HousingView, Arr3LargeDownBlastFollowsTheBaseLevel) {
  // 180 with rotation 1 is row 8, the same row the draw call names, so the base given to Drawn
  // lands in that row's entry.
  const View v{180, 1, false, 1};
  auto draw = [](PDFDrawings& d) { d.DrawHousingViewArr3(kX, kY, 8); };
  const Lines a = Drawn(v, draw, -79);
  const Lines b = Drawn(v, draw, -90);
  ASSERT_EQ(a.size(), b.size());
  // Arc lines end with the curve operator and are counted when equal; other lines are counted when
  // different. The first count has to reach the number of arcs, while the second just has to be
  // above zero.
  int arcsSame = 0, changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].ends_with(" c"))
      arcsSame += a[i] == b[i];
    else if (a[i] != b[i])
      ++changed;
  }
  EXPECT_EQ(arcsSame, int(std::count_if(a.begin(), a.end(),
                                        [](const std::string& l) { return l.ends_with(" c"); })));
  EXPECT_GT(changed, 0);
  const Lines centre = Written([](PDFDrawings& d) {
    d.pointX[0] = kX;
    d.pointY[0] = kY + 110.1;
    d.pointX2[0] = kX;
    d.pointY2[0] = kY - 90;
    d.DrawSegments(0);
  });
  EXPECT_TRUE(Contains(b, centre));
}

double Deg(double a) { return a * std::numbers::pi / 180; }

// Where scroll pieces switch between solid and dashed they meet the support's edges.
TEST(HousingView, PieceEndsLieOnTheSupport) {
  struct Probe {
    const ScrollOutline* outline;
    int circle;
    double angle, x, y;
  };
  const Probe probes[] = {
      {&Arr9fFam1Outline, 0, 229.9608, -49.97, -53.63},
      {&Arr9fFam1Outline, 1, 327.4014, 49.97, -40},
      {&Arr9fFam1Outline, 1, 342.8712, 57.34, -24.09},
      {&Arr9sFam1Outline, 0, 227.9923, -60.2, -60.58},
      {&Arr9sFam1Outline, 1, 330.2004, 60.2, -43.35},
  };
  for (const Probe& p : probes) {
    const ScrollMember& m = *p.outline->scroll;
    const ScrollCase& c = m.cases[0];  // Up Blast clockwise
    // Guards the assumption that the table begins with angle 0; with a different first case the
    // probes would be measured against the wrong circles.
    ASSERT_EQ(c.angle, 0);
    const ScrollCircle& k = m.circles[c.firstCircle + p.circle];
    EXPECT_NEAR(k.cx + k.r * std::cos(Deg(p.angle)), p.x, 0.01) << p.outline->name;
    EXPECT_NEAR(k.cy + k.r * std::sin(Deg(p.angle)), p.y, 0.01) << p.outline->name;
  }
}

// ---- Supports ----------------------------------------------------------------------------

TEST(HousingSupport, Arr1SmallPutsBaseAndMotorOnTheChosenSide) {
  for (int side : {1, 2}) {
    const double s = side == 1 ? -1 : 1;
    const Lines got =
        Drawn({0, 1, true, 1}, [side](PDFDrawings& d) { d.DrawHousingSupportArr1(kX, kY, side); });
    const Lines base = Written([s](PDFDrawings& d) {
      housingsupport::DrawHousingSupportArr1PartA(d, kX + s * 45.82, kY - 112.46);
    });
    EXPECT_TRUE(Contains(got, base)) << side;
    const Lines shaftEnd =
        Written([s](PDFDrawings& d) { d.DrawCircle(kX + s * 102.05, kY - 59.39, 2.86); });
    EXPECT_TRUE(Contains(got, shaftEnd)) << side;
    // The motor's side box stays on its left on both sides.
    const Lines box = Written([s](PDFDrawings& d) {
      // The offset has no s: the box starts at 102.05 - 32.45 = 69.6 on side 2 and at -102.05 -
      // 32.45 = -134.5 on side 1. Mirroring the whole motor would put it at -69.6 instead.
      d.pointX[0] = kX + s * 102.05 - 32.45;
      d.pointY[0] = kY - 81.22 + 13.53;
      d.pointX[1] = kX + s * 102.05 - 24.22;
      d.pointY[1] = kY - 81.22 + 13.53;
      d.pointX[2] = kX + s * 102.05 - 24.22;
      d.pointY[2] = kY - 81.22 + 34.3;
      d.DrawPolyline(2);
    });
    EXPECT_TRUE(Contains(got, box)) << side;
    const Lines edge =
        Written([](PDFDrawings& d) { d.DrawLine(kX - 49.9, kY - 95.63, kX - 49.9, kY + 11.69); });
    EXPECT_TRUE(Contains(got, edge));
  }
}

TEST(HousingSupport, Arr1LargeUprightsByFamilyAndRotation) {
  // left and right are the heights of the upright tops above the view's origin. Counter-clockwise
  // swaps them, as the first and last cases show: 65 and 40.2 become 40.2 and 65.
  struct Case {
    int family, rotation;
    double left, right;
  };
  for (const Case& c :
       {Case{1, 1, 65, 40.2}, Case{2, 1, 67, 54}, Case{3, 1, 82.1, 40.2}, Case{1, 2, 40.2, 65}}) {
    const Lines got = Drawn({0, c.rotation, false, c.family},
                            [](PDFDrawings& d) { d.DrawHousingSupportArr1(kX, kY, 2); });
    const Lines want = Written([&c](PDFDrawings& d) {
      // Each upright's outer corner lies 9.5 below its inner top, so a left height of 65 puts it
      // at 55.5.
      d.DrawQuad(kX, kY, -51.62, -81.53, -51.62, c.left, -58.22, c.left - 9.5, -58.22, -96.12);
      d.DrawQuad(kX, kY, 51.62, -81.53, 51.62, c.right, 58.22, c.right - 9.5, 58.22, -96.12);
    });
    EXPECT_TRUE(Contains(got, want)) << c.family << " " << c.rotation;
  }
}

TEST(HousingSupport, Arr1LargeDownBlastFor9sStandsHigherWithoutBase) {
  const Lines got =
      Drawn({180, 1, false, 1, true}, [](PDFDrawings& d) { d.DrawHousingSupportArr1(kX, kY, 1); });
  const Lines want = Written([](PDFDrawings& d) {
    // Compared with the large uprights in the test above, the lower ends move up from -81.53 to
    // -60.53 and from -96.12 to -71.02, and the tops are 60 and 70.
    d.DrawQuad(kX, kY, -51.62, -60.53, -51.62, 60, -58.22, 50.5, -58.22, -71.02);
    d.DrawQuad(kX, kY, 51.62, -60.53, 51.62, 70, 58.22, 60.5, 58.22, -71.02);
    d.DrawLine(kX - 58.22, kY - 71.02, kX + 58.22, kY - 71.02);
  });
  EXPECT_TRUE(Contains(got, want));
  const Lines bottom =
      Written([](PDFDrawings& d) { d.DrawLine(kX - 58.22, kY - 70.08, kX + 58.22, kY - 70.08); });
  EXPECT_TRUE(Contains(got, bottom));
  const Lines hole =
      Written([](PDFDrawings& d) { d.DrawCircle(kX + 39.02 - 103.08, kY - 112.96 + 12.31, 2.25); });
  EXPECT_FALSE(Contains(got, hole));
}

TEST(HousingSupport, Arr3LargeStandsOnTheBaseLevel) {
  const Lines got = Drawn(
      {0, 1, false, 1}, [](PDFDrawings& d) { d.DrawHousingSupportArr3(kX, kY, 1); }, -96);
  const Lines outline = Written([](PDFDrawings& d) {
    d.DrawQuad(kX, kY, -63.73, 66.81, -63.73, -96, 63.73, -96, 63.73, 39.81);
  });
  EXPECT_TRUE(Contains(got, outline));
  const Lines plate =
      Written([](PDFDrawings& d) { d.DrawLine(kX - 57.12, kY - 48, kX + 57.12, kY - 48); });
  const Lines flange =
      Written([](PDFDrawings& d) { d.DrawLine(kX - 57.12, kY - 89.39, kX - 18.74, kY - 89.39); });
  EXPECT_TRUE(Contains(got, plate));
  EXPECT_TRUE(Contains(got, flange));
  // The anchor crosses the base level of -96, from 5 below it to 4 above.
  const Lines anchor =
      Written([](PDFDrawings& d) { d.DrawLine(kX - 60.84, kY - 101, kX - 60.84, kY - 92); });
  EXPECT_TRUE(Contains(got, anchor));
  // 3s has no braces; everything else is the same.
  const Lines s = Drawn(
      {0, 1, false, 1}, [](PDFDrawings& d) { d.DrawHousingSupportArr3(kX, kY, 2); }, -96);
  EXPECT_EQ(got.size(), s.size() + 10);  // two braces of a four-point outline and a line
}

TEST(HousingSupport, Arr8LargeSidesAndShift) {
  for (int family : {1, 2}) {
    // The writer is kept here, instead of going through Drawn, because arr8SideShift has to be
    // read after drawing.
    PDFDrawings d;
    Prepare(d, {0, 1, false, family});
    d.viewShiftBase[0] = -96;
    d.DrawHousingSupportArr8(kX, kY);
    const Lines got = d.TakeStreamLines();
    const double hL = family == 1 ? 65 : 67;
    const double hR = family == 1 ? 46 : 56.7;
    // Drawing leaves the left side's height behind in this field: 65 for family 1 and 67 for
    // family 2.
    EXPECT_EQ(d.arr8SideShift, hL);
    const Lines sides = Written([&](PDFDrawings& w) {
      w.DrawLine(kX - 57.36, kY + hL - 8, kX - 50.36, kY + hL);
      w.DrawLine(kX + 57.36, kY + hR - 8, kX + 50.36, kY + hR);
      w.DrawLine(kX - 50.36, kY + hL, kX - 50.36, kY - 88.47);
      w.DrawLine(kX + 50.36, kY + hR, kX + 50.36, kY - 88.47);
    });
    EXPECT_TRUE(Contains(got, sides)) << family;
    const Lines legs = Written([](PDFDrawings& w) {
      w.DrawLine(kX - 27.55, kY - 27.55, kX - 52.86, kY - 95.15);
      w.DrawLine(kX + 27.55, kY - 27.55, kX + 52.86, kY - 95.15);
    });
    EXPECT_TRUE(Contains(got, legs)) << family;
  }
}

TEST(HousingSupport, Arr9fNearPostHasItsGapOnlyWithTheMotorRight) {
  const Lines right =
      Drawn({0, 1, true, 1}, [](PDFDrawings& d) { d.DrawHousingSupportArr9f(kX, kY, 1); });
  const Lines left =
      Drawn({0, 1, true, 1}, [](PDFDrawings& d) { d.DrawHousingSupportArr9f(kX, kY, 2); });
  // The near post breaks off between -41.33 and -49.41, which leaves an opening 8.08 high.
  const Lines gap = Written([](PDFDrawings& d) {
    d.DrawLine(kX + 49.97, kY + 17.18, kX + 49.97, kY - 41.33);
    d.DrawLine(kX + 49.97, kY - 49.41, kX + 49.97, kY - 78.53);
  });
  const Lines post =
      Written([](PDFDrawings& d) { d.DrawLine(kX - 49.97, kY + 17.18, kX - 49.97, kY - 78.53); });
  EXPECT_TRUE(Contains(right, gap));
  EXPECT_FALSE(Contains(left, gap));
  EXPECT_TRUE(Contains(left, post));
  const Lines motor = Written([](PDFDrawings& d) { d.DrawCircle(kX - 89.23, kY - 40.16, 3.35); });
  EXPECT_TRUE(Contains(left, motor));
  // The pedestal is the same on both sides.
  EXPECT_EQ(right.front(), left.front());
}

TEST(HousingSupport, EverySupportEndsSolidBlackUnmirrored) {
  const std::function<void(PDFDrawings&)> supports[] = {
      [](PDFDrawings& d) { d.DrawHousingSupportArr1(kX, kY, 1); },
      [](PDFDrawings& d) { d.DrawHousingSupportArr3(kX, kY, 1); },
      [](PDFDrawings& d) { d.DrawHousingSupportArr4(kX, kY); },
      [](PDFDrawings& d) { d.DrawHousingSupportArr8(kX, kY); },
      [](PDFDrawings& d) { d.DrawHousingSupportArr9f(kX, kY, 2); },
      [](PDFDrawings& d) { d.DrawHousingSupportArr9s(kX, kY); },
  };
  for (const auto& draw : supports) {
    for (bool small : {true, false}) {
      PDFDrawings d;
      Prepare(d, {315, 2, small, 2});
      draw(d);
      const Lines lines = d.TakeStreamLines();
      // Guards against a support that writes nothing and would pass the state checks below
      // unnoticed.
      EXPECT_TRUE(Draws(lines));
      EXPECT_EQ(d.mirror, 1);
      EXPECT_EQ(d.strokeColor, 1);
      auto lastDash = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& l) { return l.ends_with(" d"); });
      if (lastDash != lines.rend()) {
        EXPECT_EQ(*lastDash, "[] 0 d");
      }
    }
  }
}

}  // namespace
