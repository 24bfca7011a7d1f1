// The scroll outline tables: counts, scroll geometry and outlet rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/housing/ScrollExpand.h"

namespace {

struct Expected {
  const ScrollOutline* outline;
  int cases, solid, dashed;
};

// Pieces as the outlines list them: counter-clockwise cases count only where they are drawn
// from their own tables.
const std::vector<Expected> kOutlines = {
    {&Arr1Fam1Outline, 14, 61, 33},  {&Arr1Fam2Outline, 12, 47, 20},
    {&Arr1Fam3Outline, 10, 34, 26},  {&Arr3Outline, 14, 63, 14},
    {&Arr4Fam1Outline, 7, 29, 10},   {&Arr4Fam2Outline, 7, 27, 8},
    {&Arr8Fam1Outline, 7, 25, 13},   {&Arr8Fam2Outline, 7, 22, 10},
    {&Arr8Fam3Outline, 8, 30, 25},   {&Arr9fFam1Outline, 14, 43, 29},
    {&Arr9fFam2Outline, 14, 50, 26}, {&Arr9fFam3Outline, 10, 30, 38},
    {&Arr9sFam1Outline, 7, 23, 14},  {&Arr9sFam2Outline, 7, 24, 15},
    {&Arr9sFam3Outline, 5, 14, 17},
};

// A CounterMirrored case is drawn from the clockwise tables, so counting it would add the same
// pieces twice.
bool Counted(const ScrollCase& c) { return c.turn != ScrollTurn::CounterMirrored; }

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

constexpr double kDeg = std::numbers::pi / 180;

TEST(ScrollData, CountsOfCasesAndArcPieces) {
  for (const Expected& e : kOutlines) {
    int cases = 0, solid = 0, dashed = 0;
    const ScrollMember& m = *e.outline->scroll;
    for (const ScrollCase& c : m.cases) {
      if (!Counted(c)) continue;
      ++cases;
      for (int i = c.firstOp; i < c.firstOp + c.opCount; ++i) {
        // Lines and other pieces are passed over; an arc that isn't Solid counts as dashed.
        if (m.ops[i].kind != ScrollOpKind::Arc) continue;
        (m.ops[i].stroke == ScrollStroke::Solid ? solid : dashed)++;
      }
    }
    EXPECT_EQ(cases, e.cases) << e.outline->name;
    EXPECT_EQ(solid, e.solid) << e.outline->name;
    EXPECT_EQ(dashed, e.dashed) << e.outline->name;
  }
}

TEST(ScrollData, AllPiecesTogether) {
  int pieces = 0;
  double angleSum = 0;
  for (const Expected& e : kOutlines) {
    const ScrollMember& m = *e.outline->scroll;
    for (const ScrollCase& c : m.cases) {
      if (!Counted(c)) continue;
      for (int i = c.firstOp; i < c.firstOp + c.opCount; ++i) {
        if (m.ops[i].kind != ScrollOpKind::Arc) continue;
        ++pieces;
        // Summing the angles catches a wrong digit that leaves the number of pieces unchanged.
        angleSum += m.ops[i].a1 + m.ops[i].a2;
      }
    }
  }
  // The solid and dashed columns of kOutlines add up to 522 and 298, so this total must be changed
  // together with them.
  EXPECT_EQ(pieces, 820);
  EXPECT_NEAR(angleSum, 358385.597, 5e-4);
}

TEST(ScrollData, SampleEntries) {
  const ScrollMember& m = scrollcases::Arr1Fam1Scroll;
  const ScrollCase& ub = m.cases[0];
  EXPECT_EQ(ub.angle, 0);
  EXPECT_DOUBLE_EQ(m.circles[ub.firstCircle].r, 67.5675);
  EXPECT_DOUBLE_EQ(m.circles[ub.firstCircle + 3].cx, 4.6778);
  const ScrollOp& first = m.ops[ub.firstOp];
  EXPECT_EQ(first.kind, ScrollOpKind::Arc);
  EXPECT_DOUBLE_EQ(first.a2, 227.9923);
  EXPECT_DOUBLE_EQ(Arr1Fam3LargeOutletCorners[2].y1, 129.55);
  EXPECT_DOUBLE_EQ(Arr1Fam2SmallOutletCorners[13].x1, 61.99);  // mirrored Bottom Angular Up P2
}

// Consecutive arcs of a scroll touch: the distance of their centres is the difference of radii.
TEST(ScrollData, ConsecutiveCirclesAreTangent) {
  for (const Expected& e : kOutlines) {
    const ScrollMember& m = *e.outline->scroll;
    for (const ScrollCase& c : m.cases) {
      const std::string name = std::string(e.outline->name) + " angle " + std::to_string(c.angle);
      if (name == "Arr1Fam1 angle 135" && c.variant == ScrollVariant::Small) continue;  // C3 moved
      if (name == "Arr9sFam1 angle 45") continue;  // its own scroll with a second R3
      for (int k = 0; k + 1 < c.circleCount; ++k) {
        const ScrollCircle& a = m.circles[c.firstCircle + k];
        const ScrollCircle& b = m.circles[c.firstCircle + k + 1];
        // The difference is signed, so the radii must also shrink from one circle to the next. For
        // Arr1Fam1 at Up Blast, centres (-4.6778, 0) and (-4.6778, -4.6778) are 4.6778 apart, and
        // 67.5675 - 62.8898 = 4.6777.
        EXPECT_NEAR(Dist(a.cx, a.cy, b.cx, b.cy), a.r - b.r, 0.01) << name << " R" << k + 1;
      }
    }
  }
}

// Each piece lies on its part of the reference scroll, turned to the case.
TEST(ScrollData, PiecesLieInTheirSectors) {
  for (const Expected& e : kOutlines) {
    const double r3End = e.outline->family == 3 ? 117.6 : 90;
    const double r4End = e.outline->family == 3 ? 138.3 : 125;
    // The bounds are indexed by circle, R1 to R4. Family 3 carries R3 past 90 degrees to 117.6,
    // where R4 takes over and runs to 138.3.
    const double lo[4] = {180, 270, 0, r3End};
    const double hi[4] = {270, 360, r3End, r4End};
    const ScrollMember& m = *e.outline->scroll;
    for (const ScrollCase& c : m.cases) {
      for (int i = c.firstOp; i < c.firstOp + c.opCount; ++i) {
        const ScrollOp& op = m.ops[i];
        if (op.kind != ScrollOpKind::Arc) continue;
        double a1 = op.a1, a2 = op.a2;
        // Cases with their own counter-clockwise angles are first reflected back to clockwise,
        // with the ends swapped so that a1 stays the smaller: 312.0077 to 360 becomes -180 to
        // -132.0077.
        if (c.turn == ScrollTurn::CounterOwn)
          std::tie(a1, a2) = std::pair{180 - op.a2, 180 - op.a1};
        // Adding the case's angle undoes its turn, so that one set of bounds serves all
        // directions.
        a1 += c.angle;
        a2 += c.angle;
        const int k = op.first == 4 ? 2 : op.first;  // a second R3 circle
        const double start = lo[k] - 13;
        // Whole turns are removed so that the start lands between lo - 13 and 360 beyond it. That
        // is why just the end is tested: a piece starting too early is pushed a full turn on and
        // overshoots. With a1 = -180 on R1, floor((-180 - 167) / 360) = -1, so an end of -132.0077
        // is read as 227.9923, below the limit of 283.
        const double shift = std::floor((a1 - start) / 360) * 360;
        EXPECT_LE(a2 - shift, hi[k] + 13)
            << e.outline->name << " angle " << c.angle << " R" << op.first + 1 << " " << op.a1;
      }
    }
  }
}

struct TableRef {
  const char* name;
  const OutletCornerTable* table;
  std::vector<int> notMirrored;  // counter-clockwise rows that differ from the mirror
};

const std::vector<TableRef> kTables = {
    {"Arr1Fam1Small", &Arr1Fam1SmallOutletCorners, {7}},
    {"Arr1Fam1Large", &Arr1Fam1LargeOutletCorners, {}},
    {"Arr1Fam2Small", &Arr1Fam2SmallOutletCorners, {}},
    {"Arr1Fam2Large", &Arr1Fam2LargeOutletCorners, {}},
    {"Arr1Fam3Small", &Arr1Fam3SmallOutletCorners, {}},
    {"Arr1Fam3Large", &Arr1Fam3LargeOutletCorners, {}},
    {"Arr3", &Arr3OutletCorners, {1}},
    {"Arr4Fam1", &Arr4Fam1OutletCorners, {3}},
    {"Arr4Fam2", &Arr4Fam2OutletCorners, {}},
    {"Arr8Fam1", &Arr8Fam1OutletCorners, {}},
    {"Arr8Fam2", &Arr8Fam2OutletCorners, {}},
    {"Arr8Fam3", &Arr8Fam3OutletCorners, {}},
    {"Arr9fFam1", &Arr9fFam1OutletCorners, {5, 11, 13}},
    {"Arr9fFam2", &Arr9fFam2OutletCorners, {}},
    {"Arr9fFam3", &Arr9fFam3OutletCorners, {}},
    {"Arr9sFam1", &Arr9sFam1OutletCorners, {3}},
    {"Arr9sFam2", &Arr9sFam2OutletCorners, {1}},
    {"Arr9sFam3", &Arr9sFam3OutletCorners, {}},
};

bool IsZero(const OutletCorners& k) {
  return k.x1 == 0 && k.y1 == 0 && k.x2 == 0 && k.y2 == 0 && k.x3 == 0 && k.y3 == 0 && k.x4 == 0 &&
         k.y4 == 0;
}

TEST(OutletCornerTables, RowsOpenTowardsTheirDirection) {
  for (const TableRef& t : kTables) {
    for (int row = 0; row < kOrientationCount; ++row) {
      const OutletCorners& k = (*t.table)[row];
      // An all-zero row has no direction: the cosine below would be 0 / 0, and the comparison with
      // it would fail.
      if (IsZero(k)) continue;
      const int dir = OutletDirectionTable[row];
      // This runs from the middle of corners 3 and 4, on the scroll side, to the middle of 1 and
      // 2, the open edge. Up Blast corners (-72.25, 57.17), (0.52, 57.17), (-72.25, 0), (0.52,
      // 48.66) give (0, 32.84), straight up.
      const double ox = (k.x1 + k.x2 - k.x3 - k.x4) / 2, oy = (k.y1 + k.y2 - k.y3 - k.y4) / 2;
      // Direction 0 points up and angles turn counter-clockwise, so 90 gives (-1, 0), to the left.
      const double wantX = -std::sin(dir * kDeg), wantY = std::cos(dir * kDeg);
      const double cosAngle = (ox * wantX + oy * wantY) / std::hypot(ox, oy);
      EXPECT_GT(cosAngle, std::cos(30 * kDeg)) << t.name << " row " << row;
      const double dx = std::abs(k.x1 - k.x2), dy = std::abs(k.y1 - k.y2);
      // The open edge lies across the direction: level for 0 and 180, upright for 90 and 270, and
      // at 45 degrees otherwise, where dx and dy are equal.
      if (dir % 180 == 0) {
        EXPECT_LT(dy, 1) << t.name << " row " << row;
      } else if (dir % 90 == 0) {
        EXPECT_LT(dx, 1) << t.name << " row " << row;
      } else {
        EXPECT_LT(std::abs(dx - dy), 1) << t.name << " row " << row;
      }
    }
  }
}

TEST(OutletCornerTables, CounterClockwiseRowsMirrorTheClockwiseRows) {
  for (const TableRef& t : kTables) {
    // Rows come in pairs, so each odd row is held against the even row before it.
    for (int row = 1; row < kOrientationCount; row += 2) {
      const OutletCorners want = MirroredCorners((*t.table)[row - 1]);
      const OutletCorners& got = (*t.table)[row];
      const bool same = want.x1 == got.x1 && want.y1 == got.y1 && want.x2 == got.x2 &&
                        want.y2 == got.y2 && want.x3 == got.x3 && want.y3 == got.y3 &&
                        want.x4 == got.x4 && want.y4 == got.y4;
      const bool listed =
          std::find(t.notMirrored.begin(), t.notMirrored.end(), row) != t.notMirrored.end();
      // This works both ways: an unlisted row that differs fails, and so does a listed row that
      // matches its mirror, so the lists stay exact.
      EXPECT_EQ(same, !listed) << t.name << " row " << row;
    }
  }
}

// At Up Blast clockwise the outer wall leaves R1 at 180 degrees and the inner wall meets the end
// of R4 (families 1 and 2) or runs as a tongue onto R4 (family 3).
TEST(OutletCornerTables, UpBlastOutletClosesTheScroll) {
  for (const Expected& e : kOutlines) {
    const ScrollOutline& o = *e.outline;
    for (bool small : {true, false}) {
      ScrollState state;
      state.smallSize = small;
      state.fanSize = small ? 400 : 600;
      bool mirrored = false;
      const ScrollCase* c = FindScrollCase(o, state, &mirrored);
      ASSERT_TRUE(c != nullptr) << o.name;
      // A null largeCorners means that both sizes share the small table.
      const OutletCorners& k = (*(small || !o.largeCorners ? o.smallCorners : o.largeCorners))[0];
      const ScrollMember& m = *o.scroll;
      const ScrollCircle& r1 = m.circles[c->firstCircle];
      EXPECT_NEAR(k.x3, r1.cx - r1.r, 0.03) << o.name << small;
      EXPECT_NEAR(k.y3, r1.cy, 0.03) << o.name << small;
      const ScrollCircle& r4 = m.circles[c->firstCircle + 3];
      if (o.family != 3) {
        // R4 may be split into solid and dashed pieces, so the scroll's end is the largest a2
        // among them. With the Arr1Fam1 figures, 95.4005 degrees leads to (0.52, 48.66), which is
        // corner 4.
        double end = 0;
        for (int i = c->firstOp; i < c->firstOp + c->opCount; ++i)
          if (m.ops[i].kind == ScrollOpKind::Arc && m.ops[i].first == 3)
            end = std::max(end, m.ops[i].a2);
        EXPECT_NEAR(k.x4, r4.cx + r4.r * std::cos(end * kDeg), 0.03) << o.name << small;
        EXPECT_NEAR(k.y4, r4.cy + r4.r * std::sin(end * kDeg), 0.03) << o.name << small;
      } else {
        // The tongue's far end is taken to be the line point farthest from corner 4, and onCircle
        // is its signed distance from R4. The start value 1e9 makes the check fail if no such
        // point is found.
        double far = 0, onCircle = 1e9;
        for (int i = c->firstOp; i < c->firstOp + c->opCount; ++i) {
          const ScrollOp& op = m.ops[i];
          // Centre lines are left out, as their ends could lie farther away than the tongue's.
          if (op.kind == ScrollOpKind::Arc || op.stroke == ScrollStroke::Centre) continue;
          for (int p = 0; p < op.count; ++p) {
            const ScrollPoint& q = m.points[op.first + p];
            const double d = Dist(q.x, q.y, k.x4, k.y4);
            if (d > far) {
              far = d;
              onCircle = Dist(q.x, q.y, r4.cx, r4.cy) - r4.r;
            }
          }
        }
        EXPECT_NEAR(onCircle, 0, 0.03) << o.name << small;
      }
    }
  }
}

}  // namespace
