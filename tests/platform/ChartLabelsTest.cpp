// The rule by which charts on screen and in PDF keep their curve labels readable, in a unit of
// its own: the same table holds whether y grows down (pixels) or up (points).
#include "platform/core/ChartLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"

namespace {

using platform::chartlabels::Beside;
using platform::chartlabels::Box;
using platform::chartlabels::Chart;
using platform::chartlabels::Curve;
using platform::chartlabels::Label;
using platform::chartlabels::PausedRuns;
using platform::chartlabels::Place;
using platform::chartlabels::Rule;

// A chart 0..100 by 0..100 with a level curve at y 50 from x 0 to 100 in steps of 10; the
// label is 10 wide and 4 high from its anchor and stands 2 above or below its point.
Chart Plain() {
  Chart chart;
  chart.plot = {0, 0, 100, 100};
  return chart;
}
const Curve kLevel = {{0, 50}, {10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50},
                      {60, 50}, {70, 50}, {80, 50}, {90, 50}, {100, 50}};
Label At(std::size_t point) {
  Label label;
  label.along = &kLevel;
  label.at = point;
  label.offsets = {{0, 2}, {0, -6}};
  label.extent = {0, 0, 10, 4};
  return label;
}

TEST(ChartLabels, APlaceIsClearOfThePlotsEdgesRulesCurvesAndLabels) {
  struct Case {
    const char* what;
    std::vector<Rule> rules;
    std::vector<Curve> curves;
    std::vector<Box> placed;
    std::size_t at;
    std::optional<std::pair<double, double>> expected;
  };
  const std::vector<Case> cases = {
      {"nothing in the way: at its point, first offset", {}, {}, {}, 5, std::pair{50.0, 52.0}},
      {"an upright through it: the next point right", {{true, 55, 0, 100}}, {}, {}, 5,
       std::pair{60.0, 52.0}},
      {"an upright ending below it does not count", {{true, 55, 0, 51}}, {}, {}, 5,
       std::pair{50.0, 52.0}},
      {"a level rule through it: the other side of the curve",
       {{false, 54, 0, 100}}, {}, {}, 5, std::pair{50.0, 44.0}},
      {"a grid line on the named point's right: left before further right",
       {{true, 55, 0, 100}, {true, 65, 0, 100}}, {}, {}, 5, std::pair{40.0, 52.0}},
      {"a rule along its edge is no crossing", {{true, 50, 0, 100}}, {}, {}, 5,
       std::pair{50.0, 52.0}},
      {"a curve through it", {}, {{{0, 53}, {100, 53}}}, {}, 5, std::pair{50.0, 44.0}},
      {"a steep curve between two points crosses it", {}, {{{54, 0}, {56, 100}}}, {}, 5,
       std::pair{60.0, 52.0}},
      {"labels placed before", {}, {}, {{48, 50, 58, 60}, {48, 40, 58, 48}}, 5,
       std::pair{60.0, 52.0}},
      {"the plot's edge: a box may not reach it", {}, {}, {}, 10, std::pair{80.0, 52.0}},
  };
  for (const Case& c : cases) {
    Chart chart = Plain();
    chart.rules = c.rules;
    chart.curves = c.curves;
    chart.placed = c.placed;
    EXPECT_EQ(Place(chart, At(c.at)), c.expected) << c.what;
  }
}

// The plain chart with the level curve drawn, these rules and these labels placed before.
Chart AboutTheLevel(std::vector<Rule> rules, std::vector<Box> placed) {
  Chart chart = Plain();
  chart.rules = std::move(rules);
  chart.curves = {kLevel};
  chart.placed = std::move(placed);
  return chart;
}

// Level rules 3 apart over the whole plot: no box 4 high stands clear anywhere.
std::vector<Rule> EveryThird() {
  std::vector<Rule> rules;
  for (int y = 3; y < 100; y += 3) rules.push_back({false, y + 0.0, 0, 100});
  return rules;
}

// Where no point of the curve has a clear place, the label stands beside its curve: over,
// under, right and left of it, then at its corners, first touching it, then a half height
// (2) further off each time, where nothing crosses the way from the curve; the smallest
// offset first, then the nearest place along the curve (every 2 from the named point, both
// ways in turn).
TEST(ChartLabels, WhereNoPointHasRoomTheLabelStandsBesideItsCurve) {
  // Uprights through the middle of every place the points offer (x 5, 15, ... 95).
  std::vector<Rule> uprights;
  for (int x = 5; x < 100; x += 10) uprights.push_back({true, x + 0.0, 0, 100});
  const auto with = [&](std::vector<Rule> more) {
    more.insert(more.end(), uprights.begin(), uprights.end());
    return more;
  };
  struct Case {
    const char* what;
    std::vector<Rule> rules;
    std::vector<Box> placed;
    std::optional<std::pair<double, double>> expected;
  };
  const std::vector<Case> cases = {
      {"centred over the named point, between two uprights, touching the curve", uprights, {},
       std::pair{45.0, 50.0}},
      {"rules over and under it all along: nothing beyond them, away from its curve",
       with({{false, 53, 0, 100}, {false, 47, 0, 100}}), {}, std::nullopt},
      {"the rules broken at the named point: over it, two half heights off, through the break",
       with({{false, 53, 0, 49}, {false, 53, 51, 100}, {false, 47, 0, 49}, {false, 47, 51, 100}}),
       {}, std::pair{45.0, 54.0}},
      {"a label over and under the named point: the nearest place along the curve", uprights,
       {{40, 40, 60, 60}}, std::pair{65.0, 50.0}},
      {"nowhere free", with(EveryThird()), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Place(AboutTheLevel(c.rules, c.placed), At(5)), c.expected) << c.what;
  }
  // Where the way need not be clear, beyond the rules all along.
  EXPECT_EQ(
      Beside(AboutTheLevel(with({{false, 53, 0, 100}, {false, 47, 0, 100}}), {}), At(5), false),
      std::pair(45.0, 54.0));
}

// Beside its curve the label looks along the curve both ways from the named point, a half
// height (2) at a time, and off the curve a half height further each time: the nearest clear
// place wins, whichever way along it lies and however little off it is.
TEST(ChartLabels, BesideWalksItsCurveBothWaysInHalfHeights) {
  struct Case {
    const char* what;
    std::vector<Rule> rules;
    std::vector<Box> placed;
    std::pair<double, double> expected;
  };
  const std::vector<Case> cases = {
      {"a label over and under the named point and all behind it: room ahead only, at the "
       "corner right of x 56",
       {},
       {{0, 30, 56, 70}},
       {56, 50}},
      {"a label over and under the named point and all ahead of it: room behind only, at the "
       "corner left of x 44",
       {},
       {{44, 30, 100, 70}},
       {34, 50}},
      {"uprights at 46 and 58: room over the place a half height ahead, none a height away",
       {{true, 46, 0, 100}, {true, 58, 0, 100}},
       {},
       {47, 50}},
      {"level rules a unit over and under the curve, broken at the named point: a half height "
       "over it, through the break",
       {{false, 51, 0, 49}, {false, 51, 51, 100}, {false, 49, 0, 49}, {false, 49, 51, 100}},
       {},
       {45, 52}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Beside(AboutTheLevel(c.rules, c.placed), At(5)), c.expected) << c.what;
  }
}

// The distance from a curve (its points joined) to a box: none where it runs into the box.
double CurveToBox(const Curve& curve, const Box& b) {
  const auto toBox = [&b](double x, double y) {
    return std::hypot(std::max({b.left - x, 0.0, x - b.right}),
                      std::max({b.low - y, 0.0, y - b.high}));
  };
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const auto [x0, y0] = curve[i];
    const auto [x1, y1] = curve[std::min(i + 1, curve.size() - 1)];
    // The part of the segment inside the box, if any (clipped a side at a time).
    double from = 0, to = 1;
    const auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) from = std::max(from, t);
      else to = std::min(to, t);
      return from <= to;
    };
    if (clip(x0 - x1, x0 - b.left) && clip(x1 - x0, b.right - x0) && clip(y0 - y1, y0 - b.low) &&
        clip(y1 - y0, b.high - y0)) {
      return 0;
    }
    nearest = std::min({nearest, toBox(x0, y0), toBox(x1, y1)});
    // Else the nearest point is an end of the segment or nearest a corner of the box.
    const double length = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    for (const auto& [cx, cy] : {std::pair{b.left, b.low}, std::pair{b.left, b.high},
                                 std::pair{b.right, b.low}, std::pair{b.right, b.high}}) {
      if (length == 0) continue;
      const double t = std::clamp(((cx - x0) * (x1 - x0) + (cy - y0) * (y1 - y0)) / length, 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(x0 + t * (x1 - x0) - cx, y0 + t * (y1 - y0) - cy));
    }
  }
  return nearest;
}

// The bound of a label beside its curve is the box's: Beside stands the box no further than its
// farthest from its curve, measured to the nearest point of the box, wherever the label's
// anchor lies about its box (the text's corner, or a point well off it).
TEST(ChartLabels, BesideBoundsTheDistanceFromTheCurveToTheBoxNotToTheAnchor) {
  struct Case {
    const char* what;
    Box extent;
    double farthest;
    std::vector<Box> placed;
    std::optional<std::pair<double, double>> expected;
  };
  const std::vector<Case> cases = {
      {"the anchor 40 off its box: the box touching the curve is within 3",
       {-40, -40, -30, -36}, 3, {}, std::pair{85.0, 90.0}},
      {"the anchor at the text's lower left: the box touching the curve is within 1",
       {0, 0, 10, 4}, 1, {}, std::pair{45.0, 50.0}},
      {"a label over and under the curve: the box 6 off is beyond 4, whose anchor is 4 off",
       {-5, 10, 5, 14}, 4, {{0, 44, 100, 56}}, std::nullopt},
      {"a label over and under the curve: the box 6 off is within 6", {-5, 10, 5, 14}, 6,
       {{0, 44, 100, 56}}, std::pair{50.0, 46.0}},
  };
  for (const Case& c : cases) {
    Label label = At(5);
    label.extent = c.extent;
    label.farthest = c.farthest;
    EXPECT_EQ(Beside(AboutTheLevel({}, c.placed), label, false), c.expected) << c.what;
  }
}

// On random charts, labels of every size with their anchors in and off their boxes, with and
// without a clear way to them: a box beside its curve stands within the label's farthest of the
// curve; a bound beyond every place tried (three heights off at a corner) changes nothing; and
// the box is the same wherever the anchor lies about it (there with its own curve no obstacle,
// so that a box touching it is not decided by the last bit of a sum).
TEST(ChartLabels, BesideKeepsEveryBoxWithinItsFarthestOfItsCurve) {
  int bounded = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto uniform = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    Chart chart = Plain();
    for (int k = 0; k < 6; ++k) {
      const bool upright = k % 2 == 0;
      const double from = uniform(-10, 90);
      chart.rules.push_back({upright, uniform(0, 100), from, from + uniform(0, 50)});
    }
    for (int k = 0; k < 3; ++k) {
      Curve curve;
      for (double x = uniform(-5, 30), y = uniform(10, 90); x < 105; x += uniform(0, 12)) {
        curve.emplace_back(x, y);
        y += uniform(-12, 12);
      }
      chart.curves.push_back(curve);
    }
    for (int k = 0; k < 3; ++k) {
      const double left = uniform(0, 90), low = uniform(0, 90);
      chart.placed.push_back({left, low, left + uniform(2, 25), low + uniform(2, 10)});
    }
    for (int n = 0; n < 20; ++n) {
      const std::size_t own = random() % chart.curves.size();
      Label label;
      label.along = &chart.curves[own];
      label.at = random() % label.along->size();
      const double w = uniform(4, 16), h = uniform(2, 6), dx = uniform(-25, 5), dy = uniform(-10, 10);
      label.extent = {dx, dy, dx + w, dy + h};
      label.farthest = uniform(0.5, 12);
      const bool wayClear = random() % 2 == 0;
      const std::string what = "label " + std::to_string(n);
      const auto place = Beside(chart, label, wayClear);
      if (place) {
        const Box box = label.extent.Moved(place->first, place->second);
        EXPECT_LE(CurveToBox(*label.along, box), label.farthest + 1e-9) << what;
        EXPECT_TRUE(chart.Clear(box)) << what;
        ++bounded;
      }
      Label unbounded = label, wide = label;
      unbounded.farthest = 0;
      wide.farthest = 4.25 * h;
      EXPECT_EQ(Beside(chart, wide, wayClear), Beside(chart, unbounded, wayClear)) << what;
      // The anchor elsewhere about the same box.
      Chart apart = chart;
      apart.curves.erase(apart.curves.begin() + static_cast<long>(own));
      Label moved = label;
      const double ax = uniform(-30, 30), ay = uniform(-30, 30);
      moved.extent = label.extent.Moved(ax, ay);
      const auto first = Beside(apart, label, wayClear);
      const auto again = Beside(apart, moved, wayClear);
      ASSERT_EQ(again.has_value(), first.has_value()) << what;
      if (first) {
        EXPECT_NEAR(again->first + ax, first->first, 1e-9) << what;
        EXPECT_NEAR(again->second + ay, first->second, 1e-9) << what;
      }
    }
  }
  // Most labels find a place within their bound.
  EXPECT_GT(bounded, 300);
}

TEST(ChartLabels, CrossingACurveIsALastResortThatStillKeepsOffRules) {
  Chart chart = Plain();
  for (const Rule& r : EveryThird()) chart.curves.push_back({{0, r.at}, {100, r.at}});
  EXPECT_EQ(Place(chart, At(5)), std::nullopt);
  EXPECT_EQ(Place(chart, At(5), false), std::pair(50.0, 52.0));
  chart.rules = {{true, 55, 0, 100}};
  EXPECT_EQ(Place(chart, At(5), false), std::pair(60.0, 52.0));
}

TEST(ChartLabels, ALinePausesAtEveryBoxItRunsThrough) {
  struct Case {
    const char* what;
    double at;
    std::vector<Box> boxes;
    std::vector<std::pair<double, double>> runs;
  };
  const std::vector<Case> cases = {
      {"no box", 50, {}, {{0, 100}}},
      {"a box on the line", 50, {{40, 45, 60, 55}}, {{0, 40}, {60, 100}}},
      {"a box above the line", 50, {{40, 51, 60, 60}}, {{0, 100}}},
      {"a box touching the line only", 50, {{40, 50, 60, 60}}, {{0, 100}}},
      {"a box over the line's start", 50, {{-5, 45, 10, 55}}, {{10, 100}}},
      {"a box over the line's end", 50, {{90, 45, 110, 55}}, {{0, 90}}},
      {"two boxes, overlapping", 50, {{60, 45, 80, 55}, {20, 45, 30, 55}, {25, 45, 35, 55}},
       {{0, 20}, {35, 60}, {80, 100}}},
      {"a box over the whole line", 50, {{-1, 45, 101, 55}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PausedRuns(0, 100, c.at, c.boxes), c.runs) << c.what;
}

}  // namespace

namespace {

using platform::chartlabels::Cells;

// A chart of rules on and off whole units, random curves and labels placed, with its cells.
struct CellChart {
  Chart exact;
  Chart indexed;
  Cells lines, strokes;
  explicit CellChart(unsigned seed) : lines(Box{0, 0, 200, 150}), strokes(Box{0, 0, 200, 150}) {
    std::mt19937 random(seed);
    const auto uniform = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    // Half the figures on whole units, as a canvas's are.
    const auto figure = [&](double from, double to) {
      const double v = uniform(from, to);
      return random() % 2 == 0 ? std::round(v) : v;
    };
    exact.plot = {0, 0, 200, 150};
    for (int k = 0; k < 12; ++k) {
      const bool upright = k % 2 == 0;
      const double from = figure(-10, 160), to = from + figure(0, 120);
      exact.rules.push_back({upright, upright ? figure(0, 200) : figure(0, 150), from, to});
    }
    for (int k = 0; k < 4; ++k) {
      Curve curve;
      double x = figure(-5, 60), y = figure(0, 150);
      for (int i = 0; i < 40 && x < 210; ++i) {
        curve.emplace_back(x, y);
        x += random() % 5 == 0 ? 0 : figure(0, 8);  // now and then an upright step
        y += figure(-15, 15);
      }
      exact.curves.push_back(curve);
    }
    for (int k = 0; k < 4; ++k) {
      const double left = figure(0, 180), low = figure(0, 140);
      exact.placed.push_back({left, low, left + figure(0, 30), low + figure(0, 12)});
    }
    for (const Rule& r : exact.rules) lines.Mark(r);
    for (const Box& b : exact.placed) lines.Mark(b);
    for (const Curve& c : exact.curves) strokes.Mark(c);
    indexed = exact;
    indexed.lines = &lines;
    indexed.strokes = &strokes;
  }
};

}  // namespace

// The cells a chart's rules, curves and labels mark answer as the exact test does but for a
// unit of air: a box they find free meets nothing, and a box that keeps a unit clear of
// everything all round they find free; boxes of every size, lines of no width among them, on
// whole units and off them, with and without the curves.
TEST(ChartCells, AFreeBoxMeetsNothingAndOneClearByAUnitIsFree) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const CellChart chart(seed);
    std::mt19937 random(seed * 7919);
    const auto uniform = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    int free = 0, taken = 0;
    for (int k = 0; k < 4000; ++k) {
      double left = uniform(1, 199), low = uniform(1, 149);
      if (k % 2 == 0) {
        left = std::round(left);
        low = std::round(low);
      }
      const double width = k % 7 == 0 ? 0 : std::round(uniform(0, 40));
      const double height = k % 11 == 0 ? 0 : std::round(uniform(0, 16));
      const Box b{left, low, std::min(left + width, 199.5), std::min(low + height, 149.5)};
      const Box air{b.left - 1, b.low - 1, b.right + 1, b.high + 1};
      for (const bool curves : {true, false}) {
        const bool indexed = chart.indexed.Clear(b, curves);
        if (indexed) {
          EXPECT_TRUE(chart.exact.Clear(b, curves))
              << b.left << "," << b.low << "-" << b.right << "," << b.high;
        }
        const bool inside = air.left > 0 && air.right < 200 && air.low > 0 && air.high < 150;
        if (inside && chart.exact.Clear(air, curves) && b.right > b.left && b.high > b.low) {
          EXPECT_TRUE(indexed) << b.left << "," << b.low << "-" << b.right << "," << b.high;
        }
        (indexed ? free : taken) += 1;
      }
    }
    // The charts are neither empty nor full.
    EXPECT_GT(free, 400);
    EXPECT_GT(taken, 400);
  }
}

// Cells over a plot off whole units mark nothing outside it, and a thing with no extent (a
// point of a curve, a rule of no length) marks its one cell.
TEST(ChartCells, ThingsOfNoExtentAndThingsOutsideThePlot) {
  Cells cells(Box{10.5, 20.5, 60.5, 80.5});
  cells.Mark(Rule{true, 5, 0, 100});      // left of the plot
  cells.Mark(Rule{false, 90, 0, 100});    // above it
  cells.Mark(Curve{{-20, 30}, {0, 40}});  // ends before it
  EXPECT_TRUE(cells.Free(Box{11, 21, 60, 80}));
  cells.Mark(Curve{{30.5, 40.5}});
  cells.Mark(Rule{true, 45, 60, 60});
  EXPECT_FALSE(cells.Free(Box{30, 40, 31, 41}));
  EXPECT_TRUE(cells.Free(Box{31, 40, 32, 41}));
  EXPECT_FALSE(cells.Free(Box{44.5, 59.5, 45.5, 60.5}));
  EXPECT_TRUE(cells.Free(Box{45, 59, 46, 60}));  // beside the point, only touching it
  cells.Clear();
  EXPECT_TRUE(cells.Free(Box{11, 21, 60, 80}));
}
