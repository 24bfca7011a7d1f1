// The dimension rows of every housing view: counts and sums pinned against the printed tables,
// and the geometry every row must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawings/housingdims/HousingDimensions.h"

namespace {

using namespace housingdims;

// Checks the row tables behind the housing dimensions as plain data; nothing is drawn here.
// kCounts supplies the members for the table-wide loops, Lists reduces a member's cases to its
// distinct lists, and ListRows copies one list out so that a test may cut it down. Geometry is
// read through P, which adds this foot level to y where a row's mask asks for it. The tests pin
// the totals, then the shape of each row, then the relations between lists. The tables are only
// read, so the tests can run in any order.
constexpr double kFoot = -112.46;  // the foot level of the small Arrangement 3 sizes

struct Count {
  Member member;
  int lists, rows, extensions;
};

// Together with the base pair's 1 list, 2 rows and 3 extension lines these columns add up to the
// totals checked below, for example 130 + 1 = 131 lists. A change to one member's table therefore
// touches its entry here and the grand totals.
constexpr Count kCounts[] = {
    {Member::kArr1Fam1, 19, 136, 169}, {Member::kArr1Fam2, 18, 129, 159},
    {Member::kArr1Fam3, 15, 107, 130}, {Member::kArr3, 7, 54, 71},
    {Member::kArr4Fam1, 7, 54, 71},    {Member::kArr4Fam2, 6, 47, 61},
    {Member::kArr8Fam1, 7, 54, 71},    {Member::kArr8Fam2, 6, 47, 61},
    {Member::kArr8Fam3, 6, 40, 52},    {Member::kArr9fFam1, 7, 49, 60},
    {Member::kArr9fFam2, 7, 47, 57},   {Member::kArr9fFam3, 5, 34, 40},
    {Member::kArr9sFam1, 7, 54, 71},   {Member::kArr9sFam2, 7, 54, 69},
    {Member::kArr9sFam3, 6, 40, 52},
};

std::vector<Member> AllMembers() {
  std::vector<Member> all;
  for (const Count& c : kCounts) all.push_back(c.member);
  return all;
}

struct Point {
  double x, y;
};
// Points 0 to 3 run along the dimension line, 4 and 5 are the first extension line, 6 and 7 the
// second. Where bit i of footMask is set, the stored y counts from the foot level, so a stored 10
// becomes -102.46. shiftMask is not applied, so the result is the place before any view shift.
Point P(const DimensionRow& r, int i) {
  double y = r.p[std::size_t(2 * i + 1)];
  if (r.footMask & (1U << i)) y += kFoot;
  return {r.p[std::size_t(2 * i)], y};
}

// The distinct lists of a member (a list may serve two angles).
std::vector<DimensionCase> Lists(Member m) {
  std::vector<DimensionCase> out;
  // Keyed by the start index, so the first case that names a list stands for it and its rows enter
  // the sums once.
  std::set<int> seen;
  for (const DimensionCase& c : MemberCases(m))
    if (seen.insert(c.begin).second) out.push_back(c);
  return out;
}

std::vector<DimensionRow> ListRows(Member m, const DimensionCase& c) {
  const auto rows = MemberRows(m).subspan(std::size_t(c.begin), std::size_t(c.count));
  return {rows.begin(), rows.end()};
}

bool SameRow(const DimensionRow& a, const DimensionRow& b) {
  return a.slot == b.slot && a.slot2 == b.slot2 && a.line == b.line &&
         a.extensions == b.extensions && a.p == b.p && a.shiftMask == b.shiftMask &&
         a.footMask == b.footMask;
}

TEST(HousingDimensionData, CountsAndSumsMatchTheTables) {
  // The counters start at the base pair's own share, since the pair belongs to no member and the
  // loop over kCounts does not reach it. Its slots and points come in through add.
  int lists = 1, rows = 2, extensions = 3, slotSum = 0;
  double pointSum = 0;
  auto add = [&](const DimensionRow& r) {
    slotSum += r.slot + r.slot2;
    // Only the two ends of the line enter the sum; a moved gap or extension point does not change
    // it.
    pointSum += P(r, 0).x + P(r, 0).y + P(r, 3).x + P(r, 3).y;
  };
  for (const DimensionRow& r : Arr9fBasePair()) add(r);
  ASSERT_EQ(Arr9fBasePair().size(), 2u);
  EXPECT_EQ(Arr9fBasePair()[0].extensions + Arr9fBasePair()[1].extensions, 3);
  for (const Count& c : kCounts) {
    int n = 0;
    for (const DimensionCase& list : Lists(c.member)) {
      ++lists;
      for (const DimensionRow& r : ListRows(c.member, list)) {
        ++rows;
        ++n;
        extensions += r.extensions;
        add(r);
      }
    }
    // Counted over the whole table, while n counts through the lists. Both row counts must equal
    // c.rows, which shows up a row that no list reaches.
    int e = 0;
    for (const DimensionRow& r : MemberRows(c.member)) e += r.extensions;
    EXPECT_EQ(int(Lists(c.member).size()), c.lists) << int(c.member);
    EXPECT_EQ(n, c.rows) << int(c.member);
    EXPECT_EQ(int(MemberRows(c.member).size()), c.rows) << int(c.member);
    EXPECT_EQ(e, c.extensions) << int(c.member);
  }
  EXPECT_EQ(lists, 131);
  EXPECT_EQ(rows, 948);
  EXPECT_EQ(extensions, 1197);
  EXPECT_EQ(slotSum, 25780);
  // The tables' sum less 13 and plus 2: the family-2 Arrangement 8 Top Horizontal slot-11 line
  // stands 6.5 further inside, clear of the support's side, and the small family-3 Arrangement 1
  // Bottom Horizontal one 1 further inside, clear of the housing's side.
  EXPECT_NEAR(pointSum, 9778.48 - 13 + 2, 0.005);
}

TEST(HousingDimensionData, EveryRowHasTheShapeOfItsLine) {
  auto check = [](const DimensionRow& r, bool looseGap, const std::string& where) {
    const Point p0 = P(r, 0), p3 = P(r, 3);
    const double dx = p3.x - p0.x, dy = p3.y - p0.y, length = std::hypot(dx, dy);
    switch (r.line) {
      case DimensionLine::kH: EXPECT_TRUE(dy == 0 && dx > 0) << where; break;
      case DimensionLine::kV: EXPECT_TRUE(dx == 0 && dy > 0) << where; break;
      case DimensionLine::kD45: EXPECT_TRUE(dx > 0 && dy > 0) << where; break;
      case DimensionLine::kD135: EXPECT_TRUE(dx < 0 && dy > 0) << where; break;
    }
    // The gap lies on the line, in the order P0, P1, P2, P3.
    double last = 0;
    for (int i : {1, 2}) {
      const Point q = P(r, i);
      // The cross product over the length is the distance off the line, the dot product over it
      // the distance along it. With P0 (0, 0), P3 (100, 0) and P1 (40, 0.01), off is 0.01 and
      // along is 40.
      const double off = std::abs((q.x - p0.x) * dy - (q.y - p0.y) * dx) / length;
      const double along = ((q.x - p0.x) * dx + (q.y - p0.y) * dy) / length;
      EXPECT_LE(off, looseGap ? 0.4 : 0.02) << where << " P" << i;
      EXPECT_GE(along, last) << where << " P" << i;
      last = along;
    }
    EXPECT_LE(last, length + 1e-9) << where;
    // Extension lines stand across the dimension line.
    for (int e = 0; e < r.extensions; ++e) {
      const Point a = P(r, 4 + 2 * e), b = P(r, 5 + 2 * e);
      // The part of the extension line that runs along the dimension line: near 0 when the two
      // stand at right angles.
      const double along = ((b.x - a.x) * dx + (b.y - a.y) * dy) / length;
      // The one extension line given with both ends stands off the perpendicular.
      const bool bothEndsGiven = a.x == 67.72 && a.y == -75.38;
      if (!bothEndsGiven) {
        EXPECT_LE(std::abs(along), 0.1) << where << " extension " << e;
      }
      EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 1.0) << where << " extension " << e;
    }
    // Unused points are cleared.
    for (int i = 4 + 2 * r.extensions; i < 8; ++i)
      EXPECT_TRUE(r.p[std::size_t(2 * i)] == 0 && r.p[std::size_t(2 * i + 1)] == 0) << where;
  };
  for (Member m : AllMembers()) {
    for (const DimensionCase& c : Lists(m)) {
      const auto rows = ListRows(m, c);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // Index 6, reported as row 7, is the one row allowed a gap 0.4 off its line instead of
        // 0.02.
        const bool loose = m == Member::kArr1Fam2 && c.angle == 45 &&
                           c.variant == SizeVariant::kSmall && i == 6;
        check(rows[i], loose,
              "member " + std::to_string(int(m)) + " angle " + std::to_string(c.angle) +
                  " row " + std::to_string(i + 1));
      }
    }
  }
  for (const DimensionRow& r : Arr9fBasePair()) check(r, false, "base pair");
}

// A large 9s list is its large list with the plan's rows exchanged: two widths in place of the
// overall length, and the two heights from the support's foot.
TEST(HousingDimensionData, Large9sListsFollowTheirLargeLists) {
  // Kept across angles and members, so each width row is compared with the one found before it.
  std::optional<DimensionRow> width;
  int large9sLists = 0;
  for (Member m : {Member::kArr1Fam1, Member::kArr1Fam2, Member::kArr1Fam3}) {
    for (const DimensionCase& c : MemberCases(m)) {
      if (c.variant != SizeVariant::kLarge9s) continue;
      ++large9sLists;
      const DimensionCase* large = FindCase(m, c.angle, SizeVariant::kLarge);
      ASSERT_NE(large, nullptr);
      std::vector<DimensionRow> nine = ListRows(m, c), plain = ListRows(m, *large);
      std::set<int> heights;
      // The predicate also gathers slots: a row with slot2 51 gives a height as a sum, and its
      // first slot names the row of the 9s list that gives the height alone. heights must be
      // filled here before nine is filtered by it.
      std::erase_if(plain, [&](const DimensionRow& r) {
        if (r.slot2 == 51) heights.insert(r.slot);
        return r.slot == 56 || r.slot2 == 51;
      });
      EXPECT_EQ(heights.size(), 2u);
      // The support width: the same row everywhere but its slot.
      const auto w = std::find_if(nine.begin(), nine.begin() + 2, [](const DimensionRow& r) {
        return r.line == DimensionLine::kH && r.p[1] == -116.29;
      });
      ASSERT_NE(w, nine.begin() + 2) << c.angle;
      EXPECT_EQ(w->slot, m == Member::kArr1Fam2 ? 17 : 59);
      // As printed: line, gap and feature ends; the overshoot is each member's own.
      if (width) {
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13})
          EXPECT_EQ(w->p[std::size_t(i)], width->p[std::size_t(i)]) << c.angle;
        EXPECT_EQ(w->extensions, width->extensions);
      }
      // Copied before the erase, which would invalidate w.
      width = *w;
      // The first two rows are the widths; with the heights gone as well, what remains must match
      // the plain list row by row and in order.
      nine.erase(nine.begin(), nine.begin() + 2);
      std::erase_if(nine, [&](const DimensionRow& r) {
        return r.line == DimensionLine::kV && r.slot2 == 0 && heights.count(r.slot);
      });
      ASSERT_EQ(nine.size(), plain.size()) << int(m) << " " << c.angle;
      for (std::size_t i = 0; i < nine.size(); ++i)
        EXPECT_TRUE(SameRow(nine[i], plain[i])) << int(m) << " " << c.angle << " row " << i;
    }
  }
  EXPECT_EQ(large9sLists, 17);
}

TEST(HousingDimensionData, TheWidthDrawnBeforeTheCaseIsTheSameInEveryList) {
  for (Member m : {Member::kArr8Fam3, Member::kArr9sFam2, Member::kArr9sFam3}) {
    const DimensionRow* first = nullptr;
    int leading = 0;
    for (const DimensionCase& c : MemberCases(m)) {
      EXPECT_EQ(c.leadsWithWidth, !(m == Member::kArr9sFam2 && c.angle == 180));
      if (!c.leadsWithWidth) continue;
      ++leading;
      const DimensionRow& r = MemberRows(m)[std::size_t(c.begin)];
      if (first) {
        EXPECT_TRUE(SameRow(r, *first)) << int(m) << " " << c.angle;
      }
      first = &r;
    }
    // Without this floor the loop could pass by finding no leading list.
    EXPECT_GE(leading, 6);
  }
  for (Member m : AllMembers()) {
    if (m == Member::kArr8Fam3 || m == Member::kArr9sFam2 || m == Member::kArr9sFam3) continue;
    for (const DimensionCase& c : MemberCases(m)) EXPECT_FALSE(c.leadsWithWidth) << int(m);
  }
}

TEST(HousingDimensionData, ArrowDirectionsFollowTheFrame) {
  struct Case {
    DimensionLine line;
    double offset, atP0, atP3;
  };
  // In the mirrored frame the angle at P0 becomes 180 less the plain one: 45 gives 135, 135 gives
  // 45, and vertical stays 90. P3 is P0 plus 180 without wrapping, which is why the mirrored
  // horizontal ends at 360 and not at 0.
  const Case cases[] = {
      {DimensionLine::kH, 0, 0, 180},      {DimensionLine::kV, 0, 90, 270},
      {DimensionLine::kD45, 0, 45, 225},   {DimensionLine::kD135, 0, 135, 315},
      {DimensionLine::kH, 180, 180, 360},  {DimensionLine::kV, 180, 90, 270},
      {DimensionLine::kD45, 180, 135, 315}, {DimensionLine::kD135, 180, 45, 225},
  };
  for (const Case& c : cases) {
    const ArrowDirections d = Directions(c.line, c.offset);
    EXPECT_EQ(d.atP0, c.atP0);
    EXPECT_EQ(d.atP3, c.atP3);
  }
}

}  // namespace
