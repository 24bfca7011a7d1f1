// A label among curves alike (a chart's closure curves of one colour) is read as its own curve's:
// its text nearer its own curve than any of the others and within reach of it, wherever the
// search for a place ends, on a chart with cells (the screen's) and without (the PDF's).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"

namespace chartlabels = platform::chartlabels;
using chartlabels::Box;
using chartlabels::Curve;

namespace {

// Two level curves 40 apart, the lower ending at x 100.
const Curve kLower = {{10, 100}, {100, 100}};
const Curve kUpper = {{10, 60}, {190, 60}};

}  // namespace

TEST(ChartOwnCurve, TheDistanceFromACurveToABox) {
  const Curve slope = {{0, 0}, {10, 10}, {20, 0}};
  const struct {
    const Curve& curve;
    Box box;
    double distance;
  } cases[] = {
      {kLower, {40, 102, 60, 112}, 2},           // under a level stretch
      {kLower, {40, 90, 60, 110}, 0},            // across it
      {kLower, {103, 96, 123, 106}, 3},          // past its end, level with it
      {kLower, {104, 103, 124, 113}, 5},         // past its end, below: to the corner
      {kLower, {0, 0, 5, 100}, 5},               // left of its start
      {slope, {9, 11, 11, 20}, 1},               // over its peak
      {slope, {14, 8, 16, 12}, std::sqrt(2.0)},  // off the falling stretch, by a corner
      {slope, {30, 0, 40, 10}, 10},              // right of the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.box.left) + "," + std::to_string(c.box.low));
    EXPECT_NEAR(chartlabels::Distance(c.curve, c.box), c.distance, 1e-9);
    // Bounded: the same where it is within the bound, above the bound where it is not.
    EXPECT_NEAR(chartlabels::Distance(c.curve, c.box, c.distance + 0.5), c.distance, 1e-9);
    if (c.distance > 1) {
      EXPECT_GT(chartlabels::Distance(c.curve, c.box, c.distance / 2), c.distance / 2);
    }
  }
}

TEST(ChartOwnCurve, ABoxIsReadAsItsOwnCurvesWhereItIsNearerItAndWithinReach) {
  const std::vector<const Curve*> others = {&kUpper};
  chartlabels::Label label;
  label.along = &kLower;
  label.alike = &others;
  label.reach = 30;
  // Text 20 x 10, its box 2 of air about it.
  label.extent = {-2, -2, 22, 12};
  label.ink = {0, 0, 20, 10};
  const struct {
    double x, y;  // the text's top left
    bool own;
  } cases[] = {
      {40, 102, true},     // just under its own curve
      {40, 88, true},      // over it, the other 28 above
      {40, 62, false},     // just under the other
      {40, 74, false},     // between: 16 from its own, 14 from the other
      {40, 75, false},     // 15 from each: no nearer its own
      {40, 75.5, false},   // 14.5 from its own, 15.5 from the other: nearer by no more than a unit
      {40, 76, true},      // 14 and 16
      {105, 95, true},     // past its end
      {140, 95, false},    // far past its end: the other is nearer
      {40, 125, true},     // 25 under it
      {40, 130, true},     // 30 under it: exactly at its reach
      {40, 131, false},    // 31 under it: past its reach
      {40, 130.5, false},  // half a unit past its reach
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(chartlabels::ReadAsOwn(label, label.extent.Moved(c.x, c.y)), c.own);
  }
  // A label of no curves alike is its own curve's anywhere.
  label.alike = nullptr;
  EXPECT_TRUE(chartlabels::ReadAsOwn(label, label.extent.Moved(40, 62)));
}

// Two curves are the same line where one's height is within a unit of the other's wherever both
// run (a closure of one per cent twice, a closure of none on the fan's curve it closes); not
// where they part anywhere both run, cross, or share no x. A label is told of no such curve.
TEST(ChartOwnCurve, TheSameLineRunsWithinAUnitWhereverBothRun) {
  const Curve fan = {{0, 50}, {50, 60}, {100, 40}, {150, 80}};
  const struct {
    const char* what;
    Curve other;
    bool same;
  } cases[] = {
      {"itself", fan, true},
      {"a unit off everywhere", {{0, 51}, {50, 61}, {100, 41}, {150, 81}}, true},
      {"shorter and on it", {{20, 54}, {50, 60}, {99, 40.4}}, true},
      {"straight past its peak", {{0, 50}, {100, 40}}, false},
      {"a unit and a half off at one point", {{0, 50}, {50, 61.5}, {100, 40}, {150, 80}}, false},
      {"across it", {{0, 40}, {150, 90}}, false},
      {"on it at its end only", {{100, 10}, {140, 75}, {150, 80}}, false},
      {"sharing no x", {{160, 80}, {200, 90}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chartlabels::SameLine(fan, c.other), c.same);
    EXPECT_EQ(chartlabels::SameLine(c.other, fan), c.same);
  }
  const std::vector<const Curve*> alike = {&cases[0].other, &cases[5].other, &cases[2].other};
  EXPECT_EQ(chartlabels::TellApart(fan, alike), std::vector<const Curve*>{&cases[5].other});
}

namespace {

// A crowded corner of closure curves: `count` near-parallel curves of one colour, their ends
// spread, a few labels placed already, in a plot 300 square.
struct Crowd {
  Box plot{0, 0, 300, 300};
  std::vector<Curve> curves;
  std::vector<Box> placed;
};

Crowd MakeCrowd(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  Crowd crowd;
  const int count = 3 + static_cast<int>(unit(random) * 3);
  double y = 40 + unit(random) * 40;
  const double slope = unit(random) * 0.6 - 0.1;
  for (int k = 0; k < count; ++k) {
    Curve curve;
    const double end = 80 + unit(random) * 200;
    for (double x = 10; x <= end; x += 1) curve.emplace_back(x, y + slope * x + 0.0004 * x * x);
    crowd.curves.push_back(std::move(curve));
    y += 8 + unit(random) * 24;
  }
  for (int k = 0; k < 3; ++k) {
    const double x = unit(random) * 260, top = unit(random) * 260;
    crowd.placed.push_back({x, top, x + 10 + unit(random) * 30, top + 8 + unit(random) * 20});
  }
  return crowd;
}

}  // namespace

// Wherever each way of placing ends (at the points, beside the curve with its way clear or
// beyond another stroke, in the free room nearest its point, across a curve as the last
// resort), a label given its curves alike stands where it is read as its own curve's; on the
// same crowds the searches not told of them stand some labels nearer another curve.
TEST(ChartOwnCurve, EveryWayOfPlacingKeepsALabelReadAsItsOwnCurves) {
  std::mt19937 random(20261217);
  using Search = std::function<std::optional<std::pair<double, double>>(const chartlabels::Chart&,
                                                                        const chartlabels::Label&)>;
  const std::pair<const char*, Search> kSearches[] = {
      {"at the points", [](const auto& c, const auto& l) { return chartlabels::AtPoints(c, l); }},
      {"beside", [](const auto& c, const auto& l) { return chartlabels::Beside(c, l); }},
      {"beside beyond",
       [](const auto& c, const auto& l) { return chartlabels::Beside(c, l, false); }},
      {"either way",
       [](const auto& c, const auto& l) { return chartlabels::BesideEitherWay(c, l); }},
      {"nearest room", [](const auto& c, const auto& l) { return chartlabels::NearestRoom(c, l); }},
      {"across a curve",
       [](const auto& c, const auto& l) { return chartlabels::Place(c, l, false); }},
  };
  int foundOwn = 0, strayedUntold = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const Crowd crowd = MakeCrowd(random);
    for (const bool cells : {false, true}) {
      chartlabels::Chart chart;
      chart.plot = crowd.plot;
      chart.curves = crowd.curves;
      chart.placed = crowd.placed;
      chartlabels::Cells lines(chart.plot), strokes(chart.plot);
      if (cells) {
        for (const Box& b : chart.placed) lines.Mark(b);
        for (const Curve& c : chart.curves) strokes.Mark(c);
        chart.lines = &lines;
        chart.strokes = &strokes;
      }
      for (std::size_t own = 0; own < crowd.curves.size(); ++own) {
        std::vector<const Curve*> others;
        for (std::size_t k = 0; k < crowd.curves.size(); ++k) {
          if (k != own) others.push_back(&crowd.curves[k]);
        }
        chartlabels::Label label;
        label.along = &crowd.curves[own];
        label.at = label.along->size() - 1;
        label.step = 3;
        // Past the end above the line, as a closure's per cent is tried first.
        label.offsets = {{3, -14}, {3, -6}, {3, 2}};
        label.extent = {-2, -2, 26, 14};
        label.ink = {0, 2, 24, 11};
        label.farthest = 18;
        label.reach = 29;
        for (const auto& [name, search] : kSearches) {
          SCOPED_TRACE(std::string(name) + " trial " + std::to_string(trial) +
                       (cells ? " cells" : " lists") + " curve " + std::to_string(own));
          label.alike = nullptr;
          const auto untold = search(chart, label);
          label.alike = &others;
          if (untold &&
              !chartlabels::ReadAsOwn(label, label.extent.Moved(untold->first, untold->second))) {
            ++strayedUntold;
          }
          const auto told = search(chart, label);
          if (!told) continue;
          const Box b = label.extent.Moved(told->first, told->second);
          EXPECT_TRUE(chartlabels::ReadAsOwn(label, b)) << told->first << "," << told->second;
          EXPECT_TRUE(chart.Clear(b, std::string(name) != "across a curve"));
          ++foundOwn;
        }
      }
    }
  }
  EXPECT_GT(foundOwn, 500);
  EXPECT_GT(strayedUntold, 20);
  RecordProperty("own", foundOwn);
  RecordProperty("strayed untold", strayedUntold);
}
