// What a chart's labels are placed among, in a unit of its own (the same tables hold whether y
// grows down, in pixels, or up, in points): a dotted line's pauses at the numbers it runs
// through, and the cells that answer for the rules, curves and labels placed.
#include "platform/core/ChartLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartJoinedCells.h"

namespace {

using platform::chartlabels::Box;
using platform::chartlabels::Chart;
using platform::chartlabels::Curve;
using platform::chartlabels::PausedRuns;
using platform::chartlabels::Rule;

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
using platform::chartlabels::JoinedCells;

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
// whole units and off them.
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
      const bool indexed = chart.indexed.Clear(b);
      if (indexed) {
        EXPECT_TRUE(chart.exact.Clear(b))
            << b.left << "," << b.low << "-" << b.right << "," << b.high;
      }
      const bool inside = air.left > 0 && air.right < 200 && air.low > 0 && air.high < 150;
      if (inside && chart.exact.Clear(air) && b.right > b.left && b.high > b.low) {
        EXPECT_TRUE(indexed) << b.left << "," << b.low << "-" << b.right << "," << b.high;
      }
      (indexed ? free : taken) += 1;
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

// The cells joined for boxes of one size answer every box as the two layers do, and tell most
// boxes that meet something so from their first cell, none that meets nothing: boxes of that
// size on whole units and off them, near the reach's edges and the plot's, and boxes of other
// sizes, over charts and sizes from a thread of a unit to past a word of columns.
TEST(ChartCells, JoinedCellsAnswerEveryBoxAsTheLayersDo) {
  const std::pair<double, double> sizes[] = {{1, 0.5},  {3, 7},     {9, 20},   {9.5, 20.25},
                                             {12, 41},  {21, 64},   {21, 65.5}, {16, 130},
                                             {0.25, 2}, {30, 1e-9}, {2, 199}};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const CellChart chart(seed);
    std::mt19937 random(seed * 104729);
    const auto uniform = [&](double from, double to) {
      return std::uniform_real_distribution<double>(from, to)(random);
    };
    for (const auto& [height, width] : sizes) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << width << " by " << height);
      const Box reach{uniform(-20, 60), uniform(-20, 40), uniform(120, 220), uniform(100, 170)};
      const JoinedCells joined(chart.lines, chart.strokes, height, width, reach);
      int free = 0, taken = 0, told = 0;
      for (int k = 0; k < 3000; ++k) {
        double left = uniform(reach.left - 10, reach.right + 10);
        double low = uniform(reach.low - 10, reach.high + 10);
        if (k % 3 == 0) left = std::round(left);
        if (k % 5 == 0) low = std::round(low);
        // Mostly the size joined for, its sides rounded as a box moved there is; now and then
        // another.
        const double w = k % 9 == 0 ? std::round(uniform(0, 80)) : width;
        const double h = k % 13 == 0 ? std::round(uniform(0, 25)) : height;
        const Box b{left, low, left + w, low + h};
        const bool layers = chart.lines.Free(b) && chart.strokes.Free(b);
        ASSERT_EQ(joined.Free(b), layers)
            << b.left << "," << b.low << "-" << b.right << "," << b.high;
        if (joined.Meets(b)) {
          ASSERT_FALSE(layers) << b.left << "," << b.low << "-" << b.right << "," << b.high;
          ++told;
        }
        (layers ? free : taken) += 1;
      }
      EXPECT_GT(taken, 0);
      // A thread of a box meets mostly what its first cell misses.
      if (width >= 3 && height >= 3) {
        EXPECT_GT(told, taken / 2) << told << " of " << taken;
      }
      if (width * height < 400) {
        EXPECT_GT(free, 0);
      }
    }
  }
}
