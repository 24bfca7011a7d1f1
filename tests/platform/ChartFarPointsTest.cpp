// A label's search looks only at the plot and the label's reach, however far off the plot its
// point or its curve lies (a test point's figure out of all measure, endless, or no number):
// the room and the place beside the curve found from a point at 1e17 or endless are those
// found from one far off but within reach, and a point that is no number finds no room. Each
// search ends at once: a search that stepped through every unit out to such a point would run
// past the test's time limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"

namespace {

using platform::chartlabels::Beside;
using platform::chartlabels::BesideEitherWay;
using platform::chartlabels::Box;
using platform::chartlabels::Cells;
using platform::chartlabels::Chart;
using platform::chartlabels::Curve;
using platform::chartlabels::Label;
using platform::chartlabels::NearestRoom;
using platform::chartlabels::Rule;
using Anchor = std::optional<std::pair<double, double>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A plot 0..120 by 0..90 whose top rows and right columns are partly taken, so that the room
// nearest a point far off is not simply its nearest corner: a label placed at the top left, a
// rule down the right, a curve across the top.
struct TakenTop {
  Chart chart;
  Cells lines{Box{0, 0, 120, 90}}, strokes{Box{0, 0, 120, 90}};
  TakenTop() {
    chart.plot = {0, 0, 120, 90};
    chart.rules = {{true, 100, 0, 90}, {false, 20, 0, 120}};
    chart.placed = {{0, 70, 50, 90}};
    chart.curves = {{{0, 60}, {40, 85}, {80, 75}, {120, 88}}};
    for (const Rule& r : chart.rules) lines.Mark(r);
    for (const Box& b : chart.placed) lines.Mark(b);
    for (const Curve& c : chart.curves) strokes.Mark(c);
  }
};

bool SamePlace(const Anchor& a, const Anchor& b) {
  if (!a || !b) return !a && !b;
  return std::abs(a->first - b->first) < 1e-6 && std::abs(a->second - b->second) < 1e-6;
}

std::string Shown(const Anchor& a) {
  return a ? std::to_string(a->first) + ", " + std::to_string(a->second) : "none";
}

// The box moved by the shift found for it, where one is.
std::optional<Box> Landed(const Box& box, const std::optional<std::pair<long, long>>& shift) {
  if (!shift) return std::nullopt;
  return box.Moved(static_cast<double>(shift->first), static_cast<double>(shift->second));
}

TEST(ChartFarPoints, NearestFreeFromFarOffLandsWhereItDoesFromWithinReach) {
  const TakenTop c;
  const std::vector<const Cells*> layers = {&c.lines, &c.strokes};
  // Far off each way (but within the figures a shift is exact in), and the same way 30,000
  // units off: both land the box on the same cells.
  const struct { double x, y; } ways[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}};
  for (const auto& [wx, wy] : ways) {
    const auto box = [&](double far) {
      return Box{30 + wx * far, 40 + wy * far, 30 + wx * far + 32, 40 + wy * far + 32};
    };
    const Box within = box(3e4), beyond = box(1e11);
    const auto expected = Landed(within, Cells::NearestFree(layers, within, c.chart.plot));
    const auto found = Landed(beyond, Cells::NearestFree(layers, beyond, c.chart.plot));
    ASSERT_TRUE(expected && found) << wx << " " << wy;
    EXPECT_EQ(*found, *expected) << wx << " " << wy;
  }
  // Endless, too far for a shift in whole units, or no number: no shift counts out to it.
  for (const double v : {kInf, -kInf, kNaN, 1e17}) {
    EXPECT_FALSE(Cells::NearestFree(layers, {30, v, 62, v}, c.chart.plot)) << v;
    EXPECT_FALSE(Cells::NearestFree(layers, {v, 40, v, 72}, c.chart.plot)) << v;
  }
}

TEST(ChartFarPoints, NearestRoomFromAPointFarOffIsTheRoomFromOneWithinReach) {
  TakenTop c;
  const struct {
    double x, y;    // the point far off: its figures past measure
    double nx, ny;  // the same way within reach
  } cases[] = {
      {60, 1e17, 60, 3e4},          {60, kInf, 60, 3e4},   {60, -kInf, 60, -3e4},
      {1e17, 45, 3e4, 45},          {-kInf, 45, -3e4, 45}, {kInf, kInf, 3e4, 3e4},
      {-1e300, -1e300, -3e4, -3e4}, {60, 3.4e38, 60, 3e4},
  };
  for (const bool cells : {false, true}) {
    c.chart.lines = cells ? &c.lines : nullptr;
    c.chart.strokes = cells ? &c.strokes : nullptr;
    for (const auto& k : cases) {
      const Curve far = {{k.x, k.y}}, near = {{k.nx, k.ny}};
      Label label;
      label.extent = {-1, -1, 21, 9};
      label.along = &near;
      const Anchor expected = NearestRoom(c.chart, label);
      label.along = &far;
      const Anchor found = NearestRoom(c.chart, label);
      ASSERT_TRUE(expected) << k.x << " " << k.y;
      EXPECT_TRUE(SamePlace(found, expected))
          << k.x << " " << k.y << ": " << Shown(found) << " not " << Shown(expected)
          << (cells ? " (cells)" : "");
    }
    // No number: no room near it.
    for (const auto& [x, y] : {std::pair{kNaN, 45.0}, std::pair{60.0, kNaN}}) {
      const Curve none = {{x, y}};
      Label label;
      label.extent = {-1, -1, 21, 9};
      label.along = &none;
      EXPECT_FALSE(NearestRoom(c.chart, label)) << x << " " << y;
    }
  }
}

TEST(ChartFarPoints, BesideACurveRunningFarOffIsBesideItAsIfItEndedWithinReach) {
  TakenTop c;
  c.chart.lines = &c.lines;
  c.chart.strokes = &c.strokes;
  // A curve from inside the plot straight up (or down, or right) to a point past measure, named
  // at that point or at the one inside; and the same curve ending 30,000 units off.
  const struct {
    std::pair<double, double> inside, far, near;
  } cases[] = {
      {{60, 40}, {60, 1e17}, {60, 3e4}},   {{60, 40}, {60, kInf}, {60, 3e4}},
      {{60, 40}, {60, -1e17}, {60, -3e4}}, {{60, 40}, {60, -kInf}, {60, -3e4}},
      {{60, 40}, {1e17, 40}, {3e4, 40}},   {{60, 40}, {kInf, 40}, {3e4, 40}},
  };
  for (const auto& k : cases) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}}) {
      for (const bool wayClear : {true, false}) {
        const bool rightward = k.far.first > k.inside.first;
        // The points run from left to right: a curve running left starts far off.
        const Curve far = rightward || k.far.first == k.inside.first ? Curve{k.inside, k.far}
                                                                     : Curve{k.far, k.inside};
        const Curve near = rightward || k.near.first == k.inside.first ? Curve{k.inside, k.near}
                                                                       : Curve{k.near, k.inside};
        Label label;
        label.extent = {-1, -1, 21, 9};
        label.at = at;
        label.along = &near;
        const Anchor expected = Beside(c.chart, label, wayClear);
        const Anchor either = BesideEitherWay(c.chart, label);
        label.along = &far;
        const Anchor found = Beside(c.chart, label, wayClear);
        const std::string what = std::to_string(k.far.first) + " " + std::to_string(k.far.second) +
                                 " at " + std::to_string(at);
        EXPECT_TRUE(expected) << what;
        EXPECT_TRUE(SamePlace(found, expected))
            << what << ": " << Shown(found) << " not " << Shown(expected);
        EXPECT_TRUE(SamePlace(BesideEitherWay(c.chart, label), either)) << what;
      }
    }
  }
  // A curve through a point of no number: beside its part up to that point and no further,
  // though past it there is room (the plot's left taken up to x = 100).
  Chart left;
  left.plot = {0, 0, 120, 90};
  left.placed = {{0, 0, 100, 90}};
  const Curve broken = {{20, 40}, {60, 45}, {70, kNaN}, {105, 30}, {110, 35}};
  const Curve cut = {{20, 40}, {60, 45}}, after = {{105, 30}, {110, 35}};
  Label small;
  small.extent = {-1, -1, 11, 5};
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}}) {
    small.at = at;
    small.along = &cut;
    EXPECT_FALSE(BesideEitherWay(left, small)) << "cut at " << at;
    small.along = &broken;
    EXPECT_FALSE(BesideEitherWay(left, small)) << "broken at " << at;
  }
  small.at = 0;
  small.along = &after;
  EXPECT_TRUE(BesideEitherWay(left, small));  // the room past it
}

}  // namespace
