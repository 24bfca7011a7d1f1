// Every offered drawing's side view, replayed on its own in the driver's order: finite and on
// the sheet, black and solid afterwards, every black end meeting another stroke, and the
// mirror image when the sign is turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawings/OfferedDrawings.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sideview/SideSweep.h"
#include "drawings/sideview/SideTestHelpers.h"

namespace {

// Small and large sizes of each family (family 1 also double width for Arrangement 3d).
constexpr SweepFan kFans[] = {{0, 245}, {0, 600}, {1, 245}, {1, 600},
                         {5, 21},  {5, 33},  {9, 270}, {9, 600}};

// The side height the Arrangement 8 housing support sets, by family and discharge angle.
double Arr8SideShift(int family, int angle) {
  static constexpr int kAngles[] = {0, 45, 90, 135, 180, 270, 315};
  static constexpr double kS[3][7] = {{65, 82, 92, 76, 70, 62, 54},
                                      {67, 82.3, 91.8, 71.3, 0, 61.1, 59.1},
                                      {82.1, 82.9, 94, 0, 0, 49.8, 45.7}};
  for (int i = 0; i < 7; ++i)
    if (kAngles[i] == angle) return kS[family - 1][i];
  return 0;
}

// The side views whose outlines this sweep holds to "every end meets another stroke".
bool EndsChecked(const std::vector<SideCall>& calls) {
  return std::any_of(calls.begin(), calls.end(), [](const SideCall& c) {
    return c.member.starts_with("DrawSideViewArr1");
  });
}

// Ends that meet nothing by design, as offsets from the view origin.
bool AllowedLooseEnd(const Pt&) { return false; }

// The arrangement drawing the sheet would draw for the request.
void DrawArrangement(PDFDrawings& d, const DrawingRequest& r) {
  const bool doubleWidth =
      drawing::FanFamily(r.fanTypeIndex) == 1 && r.fanTypeIndex != 0 && r.fanTypeIndex != 2;
  const std::string& a = r.arrangementText;
  if (doubleWidth) d.DrawArrangement3(1);
  else if (a == "Arrangement 1") d.DrawArrangement1();
  else if (a == "Arrangement 3s") d.DrawArrangement3(2);
  else if (a == "Arrangement 4") d.DrawArrangement4();
  else if (a == "Arrangement 8") d.DrawArrangement8();
  else if (a == "Arrangement 9f") d.DrawArrangement9f();
  else d.DrawArrangement9s();
}

struct Drawn {
  std::vector<SideCall> calls;
  Lines lines;
};

// Runs the sheet once for its trace and state, then the side members alone.
Drawn DrawSide(PDFDrawings& d, const DrawingRequest& request, double flip,
               const std::vector<std::string>& skip = {}) {
  Drawn out;
  std::vector<std::string> trace;
  EXPECT_TRUE(d.OpenInMemory(request));
  d.viewTrace = &trace;
  DrawArrangement(d, request);
  d.viewTrace = nullptr;
  d.arr8SideShift = Arr8SideShift(drawing::FanFamily(request.fanTypeIndex), d.dischargeAngle);
  d.SetStrokeColor(1);
  d.SetDash(1);
  d.TakeStreamLines();
  out.calls = SideCalls(trace);
  for (const SideCall& c : out.calls) {
    if (std::find(skip.begin(), skip.end(), c.member) != skip.end()) continue;
    EXPECT_TRUE(ReplaySide(d, c, flip)) << c.member;
  }
  out.lines = d.TakeStreamLines();
  return out;
}

TEST(SideSweep, EveryOfferedSideViewIsSoundOnItsOwn) {
  int drawings = 0;
  ForEachOfferedDrawing(kFans, [&](const DrawingRequest& request, const std::string& what) {
    PDFDrawings d;
    const Drawn side = DrawSide(d, request, 1);
    ASSERT_FALSE(side.calls.empty()) << what;
    ++drawings;
    ExpectPathsOnSheet(side.lines, what);
    // Black and solid afterwards.
    std::string colour = "0 0 0 RG", dash = "[] 0 d";
    for (const std::string& line : side.lines) {
      if (line.ends_with(" RG")) colour = line;
      if (line.ends_with(" d") && line.starts_with("[")) dash = line;
    }
    EXPECT_EQ(colour, "0 0 0 RG") << what;
    EXPECT_EQ(dash, "[] 0 d") << what;
    if (!EndsChecked(side.calls)) return;
    const double x = side.calls.front().args.at(0), y = side.calls.front().args.at(1);
    for (const Pt& end : LooseEnds(StrokedPaths(side.lines), 0.6)) {
      const Pt offset{end.x - x, end.y - y};
      if (!AllowedLooseEnd(offset))
        ADD_FAILURE() << what << ": loose end at " << offset.x << " " << offset.y;
    }
  });
  EXPECT_GT(drawings, 300);
}

// Turning the sign gives the mirror image about the vertical centre line, but for the short
// upright line in the opening of the 9f and 9s outlets, which stays where it is, and the
// Arrangement 4 support, whose two sides are different sketches.
TEST(SideSweep, MinusOneMirrorsPlusOne) {
  ForEachOfferedDrawing(kFans, [&](const DrawingRequest& request, const std::string& what) {
    PDFDrawings a, b;
    const std::vector<std::string> skip = {"DrawSideSupportArr4"};
    const Drawn plus = DrawSide(a, request, 1, skip);
    const Drawn minus = DrawSide(b, request, -1, skip);
    ASSERT_FALSE(plus.calls.empty()) << what;
    const double axis = plus.calls.front().args.at(0);
    std::vector<Point> left = Points(plus.lines);
    const std::vector<Point> right = Points(minus.lines);
    ASSERT_EQ(left.size(), right.size()) << what;
    for (const Point& p : right) {
      const double rx = 2 * axis - p.first;
      auto it = std::find_if(left.begin(), left.end(), [&](const Point& q) {
        return std::abs(q.first - rx) <= 0.15 && std::abs(q.second - p.second) <= 0.15;
      });
      if (it != left.end()) {
        left.erase(it);
        continue;
      }
      // The off-centre line keeps its side: near the centre line, unmirrored.
      EXPECT_LT(std::abs(p.first - axis), 4.0) << what << ": " << rx << " " << p.second;
    }
  });
}

}  // namespace
