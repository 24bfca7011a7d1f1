// The search beside a curve, which asks a chart's cells for its boxes row by row joined and
// walks only the part of the curve near the plot, finds the place the plain search finds: every
// place along the whole curve, every gap and direction in order, each box asked of the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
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
using Anchor = std::optional<std::pair<double, double>>;

// The places every step of the curve's length from point `from` on, towards its end (dir 1)
// or its start (dir -1).
std::vector<std::pair<double, double>> Walk(const Curve& curve, std::size_t from, int dir,
                                            double step) {
  std::vector<std::pair<double, double>> places;
  double walked = 0;
  for (long k = static_cast<long>(from); k + dir >= 0 && k + dir < static_cast<long>(curve.size());
       k += dir) {
    const auto& [x0, y0] = curve[static_cast<std::size_t>(k)];
    const auto& [x1, y1] = curve[static_cast<std::size_t>(k + dir)];
    const double length = std::hypot(x1 - x0, y1 - y0);
    double at = step - walked;
    for (; at <= length; at += step) {
      places.emplace_back(x0 + (x1 - x0) * at / length, y0 + (y1 - y0) * at / length);
    }
    walked = length - (at - step);
  }
  return places;
}

// The rule of Beside tried candidate by candidate: each gap, each place along the whole curve
// from the named point both ways in turn, each direction, the box and its way asked of the chart.
Anchor EachInTurn(const Chart& chart, const Label& label, bool wayClear) {
  const Curve& curve = *label.along;
  const Box& e = label.extent;
  const double half = (e.high - e.low) / 2;
  const std::size_t named = std::min(label.at, curve.size() - 1);
  const auto ahead = Walk(curve, named, 1, half);
  const auto back = Walk(curve, named, -1, half);
  std::vector<std::pair<double, double>> places = {curve[named]};
  for (std::size_t i = 0; i < std::max(ahead.size(), back.size()); ++i) {
    if (i < ahead.size()) places.push_back(ahead[i]);
    if (i < back.size()) places.push_back(back[i]);
  }
  constexpr std::pair<int, int> kDirections[] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                                 {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (int k = 0; k <= 6; ++k) {
    const double gap = k * half;
    for (const auto& [x, y] : places) {
      for (const auto& [h, v] : kDirections) {
        if (label.farthest > 0 && std::hypot(h * gap, v * gap) > label.farthest) continue;
        const double dx = h == 0 ? -(e.left + e.right) / 2 : h > 0 ? gap - e.left : -gap - e.right;
        const double dy = v == 0 ? -(e.low + e.high) / 2 : v > 0 ? gap - e.low : -gap - e.high;
        if (!chart.Clear(e.Moved(x + dx, y + dy))) continue;
        const double across = x + h * gap, up = y + v * gap;
        if (wayClear && gap > 0 &&
            !(chart.Clear({std::min(x, across), y, std::max(x, across), y}) &&
              chart.Clear({across, std::min(y, up), across, std::max(y, up)}))) {
          continue;
        }
        return std::pair{x + dx, y + dy};
      }
    }
  }
  return std::nullopt;
}

// A crowded chart 0..120 by 0..90: rules, curves and labels placed on whole units and off
// them, and with them its cells; and a label's own curve, which may run far past the plot and
// come back (a steep curve's columns, a curve from beyond the plot's edge).
struct Crowded {
  Chart exact, indexed;
  Cells lines{Box{0, 0, 120, 90}}, strokes{Box{0, 0, 120, 90}};
  Curve own;
  std::mt19937 random;

  double Uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
  }
  // Half the figures on whole units, as a canvas's are.
  double Figure(double from, double to) {
    const double v = Uniform(from, to);
    return random() % 2 == 0 ? std::round(v) : v;
  }
  Curve Wander(double x, double y, double rise, int points) {
    Curve curve;
    for (int i = 0; i < points && x < 130; ++i) {
      curve.emplace_back(x, y);
      x += random() % 6 == 0 ? 0 : Figure(0, 6);
      y += Figure(-rise, rise);
    }
    return curve;
  }

  explicit Crowded(unsigned seed) : random(seed) {
    exact.plot = {0, 0, 120, 90};
    const int rules = static_cast<int>(random() % 14);
    for (int k = 0; k < rules; ++k) {
      const bool upright = k % 2 == 0;
      const double from = Figure(-10, 90), to = from + Figure(0, 80);
      exact.rules.push_back({upright, upright ? Figure(0, 120) : Figure(0, 90), from, to});
    }
    const int curves = static_cast<int>(random() % 5);
    for (int k = 0; k < curves; ++k)
      exact.curves.push_back(Wander(Figure(-5, 40), Figure(0, 90), 10, 40));
    const int placed = static_cast<int>(random() % 6);
    for (int k = 0; k < placed; ++k) {
      const double left = Figure(0, 110), low = Figure(0, 85);
      exact.placed.push_back({left, low, left + Figure(2, 25), low + Figure(2, 10)});
    }
    own = random() % 3 == 0 ? Wander(Figure(-20, 60), Figure(-20, 110), 150, 12)
                            : Wander(Figure(-20, 60), Figure(-20, 110), 12, 40);
    exact.curves.push_back(own);
    for (const auto& r : exact.rules) lines.Mark(r);
    for (const Box& b : exact.placed) lines.Mark(b);
    for (const Curve& c : exact.curves) strokes.Mark(c);
    indexed = exact;
    indexed.lines = &lines;
    indexed.strokes = &strokes;
  }

  Label Text() {
    Label label;
    label.along = &own;
    label.at = random() % own.size();
    const double width = Figure(1, 30), height = Figure(1, 12), air = random() % 2 == 0 ? 0 : 1.5;
    label.extent = {-air, -air, width + air, height + air};
    label.farthest = random() % 2 == 0 ? 0 : Figure(0, 4 * height);
    return label;
  }
};

// Over random crowded charts and labels of every size, with and without the way kept clear and
// a farthest bound: the same anchor as the plain search, with the chart's cells and without
// (where the boxes are asked of its lists), and both ways in one search; and the charts are
// neither empty nor full.
TEST(ChartBeside, FindsThePlaceThePlainSearchFinds) {
  int found = 0, none = 0, far = 0, apart = 0;
  for (unsigned seed = 1; seed <= 80; ++seed) {
    Crowded chart(seed);
    for (int k = 0; k < 8; ++k) {
      const Label label = chart.Text();
      for (const bool wayClear : {true, false}) {
        const Anchor expected = EachInTurn(chart.indexed, label, wayClear);
        EXPECT_EQ(Beside(chart.indexed, label, wayClear), expected)
            << "seed " << seed << " label " << k << " way clear " << wayClear;
        EXPECT_EQ(Beside(chart.exact, label, wayClear), EachInTurn(chart.exact, label, wayClear))
            << "seed " << seed << " label " << k << " way clear " << wayClear << " (lists)";
        if (wayClear) {
          const Anchor beyond = EachInTurn(chart.indexed, label, false);
          if (beyond != expected) ++apart;
          EXPECT_EQ(BesideEitherWay(chart.indexed, label), expected ? expected : beyond)
              << "seed " << seed << " label " << k << " either way";
        }
        if (!expected) {
          ++none;
          continue;
        }
        ++found;
        // Off the named point by more than the gaps of a box's height.
        const auto& [x, y] = (*label.along)[label.at];
        const double height = label.extent.high - label.extent.low;
        if (std::abs(expected->second - y) > 4 * height || std::abs(expected->first - x) > 40)
          ++far;
      }
    }
  }
  EXPECT_GT(found, 300);
  EXPECT_GT(none, 300);
  EXPECT_GT(far, 100);
  EXPECT_GT(apart, 100);  // the way kept clear moves the label
}

}  // namespace

// Where the first clear box beside a curve lies beyond a rule and a later one has its way from
// the curve clear, the search both ways gives the one whose way is clear: a short level curve,
// a rule just over it and a label under it, so that over the curve a box stands only past the
// rule, and right of its end one stands with nothing between.
TEST(ChartBeside, EitherWayPrefersTheBoxWhoseWayIsClear) {
  const Curve own = {{40, 100}, {60, 100}};
  Chart exact;
  exact.plot = {0, 0, 200, 200};
  exact.rules = {{false, 102, 30, 70}};
  exact.placed = {{30, 50, 70, 99.9}};
  Cells lines(exact.plot), strokes(exact.plot);
  for (const auto& rule : exact.rules) lines.Mark(rule);
  for (const Box& b : exact.placed) lines.Mark(b);
  Chart indexed = exact;
  indexed.lines = &lines;
  indexed.strokes = &strokes;
  Label label;
  label.along = &own;
  label.at = 0;
  label.extent = {0, 0, 20, 10};
  for (const Chart* chart : {&exact, &indexed}) {
    SCOPED_TRACE(chart == &exact ? "lists" : "cells");
    const Anchor clear = Beside(*chart, label, true);
    const Anchor beyond = Beside(*chart, label, false);
    ASSERT_TRUE(clear && beyond);
    ASSERT_NE(*clear, *beyond);
    // The box beyond the rule stands over it; the clear one past an end of the curve.
    EXPECT_GT(beyond->second, 102);
    EXPECT_TRUE(clear->first >= 60 || clear->first + 20 <= 40) << clear->first;
    EXPECT_EQ(BesideEitherWay(*chart, label), clear);
  }
}
