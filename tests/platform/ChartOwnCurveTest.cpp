// A label among curves alike (a chart's closure curves of one colour) is read as its own curve's:
// its text nearer its own curve than any of the others by the margin and within reach of it, the
// distance measured from the text to each curve; a curve that is the same line as its own is
// none to tell it from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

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

TEST(ChartOwnCurve, APlacePassesWhereItsTextIsNearerItsOwnCurveByTheMarginAndWithinReach) {
  const std::vector<const Curve*> others = {&kUpper};
  chartlabels::Chart chart;
  chart.plot = {0, 0, 300, 300};
  chartlabels::Label label;
  label.along = &kLower;
  label.alike = &others;
  label.reach = 30;
  // Text 20 x 10, its box 2 of air about it; a font whose margin is a unit.
  label.extent = {-2, -2, 22, 12};
  label.ink = {0, 0, 20, 10};
  label.font = 8;
  ASSERT_EQ(chartlabels::Margin(label), 1);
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
    EXPECT_EQ(chartlabels::Passes(chart, label, label.extent.Moved(c.x, c.y)), c.own);
  }
  // A label of no curves alike is its own curve's anywhere within reach.
  label.alike = nullptr;
  EXPECT_TRUE(chartlabels::Passes(chart, label, label.extent.Moved(40, 62)));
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
