// The one placement of a curve label, on charts made up at random: families of curves of one
// colour (bunched, crossing, from one point, the same line, steep, flat, far off the plot, with
// figures out of all measure, endless or no number), plots from the least to 4000 units each
// way, fonts at once and twice the size, the named point anywhere. Every label either stands at
// a place that passes the one test (inside the plot, clear of every line, curve and label, within
// reach of its own curve and nearer it than any alike by the margin) or in clear room with a
// line to its own curve clear of every other label, or is left out where the plot has no clear
// room at all; and no label costs more than the bound. The same on long curves in parts between
// points that are no number, which a label measures thinned: checked against the curves as
// drawn. The charts a shrink once found are cases of their own.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace {

namespace cl = platform::chartlabels;
using cl::Box;
using cl::Chart;
using cl::Curve;
using cl::Label;

constexpr double kEndless = std::numeric_limits<double>::infinity();
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

const bool kParamsSet = [] {
  setenv("RC_PARAMS", "seed=2026121792 max_success=300", 0);
  return true;
}();

// A label as a canvas sizes it: text `letters` wide at font `font` (y grows down), its box a
// unit of air about the ink, its own places above and below its point.
Label SizedLabel(const Curve& own, std::size_t at, double font, int letters,
                 const std::vector<const Curve*>& alike) {
  Label label;
  label.along = &own;
  label.at = at;
  label.step = std::max<std::size_t>(1, static_cast<std::size_t>(font / 4));
  const double w = 0.6 * font * letters;
  label.ink = {0, 0.2 * font, w, 0.9 * font};
  label.extent = {-1, -1, w + 1, font + 1};
  label.offsets = {{0, -1.5 * font}, {0, font / 4}};
  label.farthest = 1.5 * font;
  label.alike = &alike;
  label.reach = 2.5 * font - 1;
  label.font = font;
  return label;
}

// The sizes a canvas tries: its font, then a tenth of it (to the nearest unit) less each time,
// down to 8.
std::vector<double> Sizes(double font) {
  std::vector<double> sizes;
  for (double h = font; h >= 8; h -= std::max(1.0, std::floor(font / 10 + 0.5))) {
    sizes.push_back(h);
  }
  if (sizes.empty() || sizes.back() > 8) sizes.push_back(8);
  return sizes;
}

// The distance from a point to a box.
double ToBox(const cl::Point& p, const Box& b) {
  return std::hypot(std::max({b.left - p.first, 0.0, p.first - b.right}),
                    std::max({b.low - p.second, 0.0, p.second - b.high}));
}

bool OnEdge(const cl::Point& p, const Box& b) {
  const double e = 1e-6 * (1 + std::abs(b.right) + std::abs(b.high));
  const bool inX = p.first >= b.left - e && p.first <= b.right + e;
  const bool inY = p.second >= b.low - e && p.second <= b.high + e;
  const bool onX = std::abs(p.first - b.left) <= e || std::abs(p.first - b.right) <= e;
  const bool onY = std::abs(p.second - b.low) <= e || std::abs(p.second - b.high) <= e;
  return inX && inY && (onX || onY);
}

// A curve as drawn: its parts between points that are no number, each a line of its own.
std::vector<Curve> Drawn(const Curve& curve) {
  std::vector<Curve> parts(1);
  for (const cl::Point& q : curve) {
    if (std::isnan(q.first) || std::isnan(q.second)) {
      if (!parts.back().empty()) parts.emplace_back();
    } else {
      parts.back().push_back(q);
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

// The distance from a box to a curve as drawn.
double DrawnDistance(const Curve& curve, const Box& box) {
  double nearest = kEndless;
  for (const Curve& part : Drawn(curve)) nearest = std::min(nearest, cl::Distance(part, box));
  return nearest;
}

// The distance from a text's ink to a curve as a reader sees it, inside the plot, measured
// apart from the placement: the curve's segments near the ink walked a quarter unit at a time
// (a figure off by an eighth at most). Endless, a segment is passed over; no number, a point
// splits the curve, and a point alone between such is a part of its own.
double SeenDistance(const Curve& curve, const Box& ink, const Box& plot, double within) {
  const Box near{std::max(plot.left, ink.left - within), std::max(plot.low, ink.low - within),
                 std::min(plot.right, ink.right + within), std::min(plot.high, ink.high + within)};
  double nearest = kEndless;
  for (const Curve& line : Drawn(curve)) {
    const cl::Point& p = line.front();
    if (line.size() == 1 && p.first >= near.left && p.first <= near.right && p.second >= near.low &&
        p.second <= near.high) {
      nearest = std::min(nearest, ToBox(p, ink));
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const cl::Point& a = line[i];
      const cl::Point& b = line[i + 1];
      if (!std::isfinite(a.first + a.second + b.first + b.second)) continue;
      const auto part = cl::SegmentPart(a, b, near);
      if (!part) continue;
      const double length = std::hypot(b.first - a.first, b.second - a.second);
      if (!std::isfinite(length)) continue;
      const int steps =
          std::max(1, static_cast<int>(std::ceil(length * (part->second - part->first) * 4)));
      for (int k = 0; k <= steps; ++k) {
        const double t = part->first + (part->second - part->first) * k / steps;
        nearest = std::min(
            nearest,
            ToBox({a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t}, ink));
      }
    }
  }
  return nearest;
}

// A made-up chart: its plot, its rules, the curves of one family (all alike), the labels' curves
// and named points, their widths and the font.
struct Case {
  Box plot;
  std::vector<cl::Rule> rules;
  std::vector<Curve> curves;
  std::vector<std::pair<std::size_t, std::size_t>> labels;  // a curve, its named point
  std::vector<int> letters;
  double font = 13;
};

std::string Shown(const Case& c) {
  std::string s = "plot " + std::to_string(c.plot.left) + "," + std::to_string(c.plot.low) + " " +
                  std::to_string(c.plot.right - c.plot.left) + "x" +
                  std::to_string(c.plot.high - c.plot.low) + " font " + std::to_string(c.font) +
                  ", curves:";
  for (const Curve& curve : c.curves) {
    s += "\n ";
    for (const auto& [x, y] : curve) s += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  for (const auto& [k, at] : c.labels)
    s += "\n label on " + std::to_string(k) + " at " + std::to_string(at);
  return s;
}

// How the labels of a case stood: beside their curves, joined, left out.
struct Outcome {
  int beside = 0, joined = 0, out = 0;
};

// The curves of the case a label on curve k is told apart from.
std::vector<const Curve*> AlikeOf(const Case& c, std::size_t k) {
  std::vector<const Curve*> others;
  for (std::size_t j = 0; j < c.curves.size(); ++j) {
    if (j != k) others.push_back(&c.curves[j]);
  }
  return cl::TellApart(c.curves[k], others);
}

// The chart of a case, no label placed yet.
Chart ChartOf(const Case& c) {
  Chart chart;
  chart.plot = c.plot;
  chart.rules = c.rules;
  chart.curves = c.curves;
  return chart;
}

// Label i of a case as the placement asks for it, at each of the case's sizes (handed to the
// placement by reference: a label points at the curves alike held here).
struct CaseLabel {
  CaseLabel(const Case& c, std::size_t i)
      : own(c.curves[c.labels[i].first]),
        at(c.labels[i].second),
        letters(c.letters[i]),
        alike(AlikeOf(c, c.labels[i].first)),
        sizes(Sizes(c.font)) {}
  Label operator()(std::size_t s) const { return SizedLabel(own, at, sizes[s], letters, alike); }
  const Curve& own;
  std::size_t at;
  int letters;
  std::vector<const Curve*> alike;
  std::vector<double> sizes;
};

// Every label of the case placed in turn, each checked: returns the first fault found.
std::string PlaceAll(const Case& c, Outcome& outcome) {
  Chart chart = ChartOf(c);
  std::vector<std::pair<cl::Point, cl::Point>> joints;
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < c.labels.size(); ++i) {
    const CaseLabel sizeAt(c, i);
    const Curve& own = sizeAt.own;
    const std::vector<const Curve*>& alike = sizeAt.alike;
    const std::vector<double>& sizes = sizeAt.sizes;
    const cl::Placement p = cl::PlaceLabel(chart, sizes.size(), std::cref(sizeAt));
    const std::string what = "label " + std::to_string(i) + ": ";
    const cl::Work most = cl::MostWork(alike.size());
    if (p.work.places > most.places || p.work.segments > most.segments) {
      return what + "costs " + std::to_string(p.work.places) + " places and " +
             std::to_string(p.work.segments) + " segments";
    }
    ++(!p.shown ? outcome.out : p.joint ? outcome.joined : outcome.beside);
    if (!p.shown) {
      // Left out only where its curve has no part in the plot or no box of its least size is
      // clear within its reach of its curve (one further off would want a joining line, which
      // may find no clear way or end too near a curve alike): with the first label (no joint to
      // keep clear of) and no curve alike, a box grown by the grid's step that is clear and
      // wholly within reach holds a place of the grid that passes.
      const bool inPlot = std::any_of(own.begin(), own.end(), [&](const cl::Point& q) {
        return q.first > c.plot.left && q.first < c.plot.right && q.second > c.plot.low &&
               q.second < c.plot.high;
      });
      if (i > 0 || !inPlot || !alike.empty()) continue;
      const Label least = sizeAt(sizes.size() - 1);
      const Box& e = least.extent;
      const double w = c.plot.right - c.plot.left, h = c.plot.high - c.plot.low;
      const double step = std::max(c.font, std::sqrt(w * h / 4096) * 1.01 + 1);
      const Box grown{e.left - step, e.low - step, e.right + step, e.high + step};
      for (double y = c.plot.low - grown.low + 0.5; y + grown.high < c.plot.high; y += step) {
        for (double x = c.plot.left - grown.left + 0.5; x + grown.right < c.plot.right; x += step) {
          const Box room = grown.Moved(x, y);
          const double across = std::hypot(room.right - room.left, room.high - room.low);
          const double reach = least.reach > 0 ? least.reach : 2.5 * least.font;
          if (chart.Clear(room) && cl::Distance(own, room) + across <= reach) {
            return what + "left out with room at " + std::to_string(x) + "," + std::to_string(y);
          }
        }
      }
      continue;
    }
    if (p.size >= sizes.size()) return what + "at no size";
    const Label label = sizeAt(p.size);
    const Box box = label.extent.Moved(p.anchor.first, p.anchor.second);
    if (!(box.left > c.plot.left && box.right < c.plot.right && box.low > c.plot.low &&
          box.high < c.plot.high)) {
      return what + "outside the plot";
    }
    // Clear by the exact test of the chart's lists, each joint a line.
    if (!chart.Clear(box)) return what + "crosses a line, a curve or a label";
    for (const auto& [a, z] : joints) {
      if (cl::SegmentMeets(a, z, box)) return what + "crossed by another label's joint";
    }
    // Measured by the whole curve as drawn too, where its figures hold fractions (a point that
    // is no number splits it).
    const auto isOrdinary = [](const Curve& curve) {
      return std::all_of(curve.begin(), curve.end(), [](const cl::Point& q) {
        return std::isnan(q.first) || std::isnan(q.second) ||
               (std::abs(q.first) < 1e9 && std::abs(q.second) < 1e9);
      });
    };
    const bool ordinary = isOrdinary(own);
    if (!p.joint) {
      const Box ink = label.ink.Moved(box.left - label.extent.left, box.low - label.extent.low);
      // The one test measures the curves whole; a long curve the placement measured thinned, by
      // a hair from the curve as drawn, and as seen below.
      const auto isLong = [](const Curve* curve) { return curve->size() > cl::kMostSegments; };
      const bool thinned = isLong(&own) || std::any_of(alike.begin(), alike.end(), isLong);
      if (!thinned && !cl::Passes(chart, label, box)) {
        return what + "at a place that fails the test";
      }
      if (ordinary && !(DrawnDistance(own, ink) <= label.reach)) return what + "past its reach";
      // Nearer its own curve than any alike by a unit and an eighth of its font, as seen.
      const double margin = std::max(1.0, label.font / 8);
      const double mine = SeenDistance(own, ink, c.plot, label.reach + margin);
      if (ordinary && !(mine <= label.reach + 0.125)) return what + "past its reach as seen";
      for (const Curve* other : alike) {
        const double theirs = SeenDistance(*other, ink, c.plot, mine + margin);
        if (ordinary && isOrdinary(*other) && theirs < mine + margin - 0.25) {
          return what + "stands " + std::to_string(mine) + " from its own curve and " +
                 std::to_string(theirs) + " from one alike";
        }
      }
    } else {
      const auto& [from, to] = *p.joint;
      if (!OnEdge(from, box)) return what + "joint not from its box's edge";
      const Box at{to.first, to.second, to.first, to.second};
      // On it within an eighth of a unit: a long curve is measured thinned, its bends cut by a
      // hair.
      const double off = DrawnDistance(own, at);
      if (ordinary && !(off < 0.125 + 1e-6 * (std::abs(to.first) + std::abs(to.second)))) {
        return what + "joint ends " + std::to_string(off) + " off its curve";
      }
      if (!(ToBox(to, c.plot) == 0)) return what + "joint ends outside the plot";
      for (const Box& b : boxes) {
        if (cl::SegmentMeets(from, to, b)) return what + "joint runs through another label";
      }
      joints.push_back(*p.joint);
      chart.curves.push_back({from, to});
    }
    boxes.push_back(box);
    chart.placed.push_back(box);
  }
  return {};
}

// A figure out of all measure, endless or no number now and then.
rc::Gen<double> Odd(double ordinary) {
  return rc::gen::weightedOneOf<double>(
      {{12, rc::gen::just(ordinary)},
       {1, rc::gen::element(1e17, -1e17, 1e300, std::numeric_limits<double>::max())},
       {1, rc::gen::element(kEndless, -kEndless, kNoNumber)}});
}

// A family of curves of one colour over the plot.
rc::Gen<std::vector<Curve>> Family(Box plot) {
  return rc::gen::exec([plot] {
    const double w = plot.right - plot.left, h = plot.high - plot.low;
    const int kind = *rc::gen::inRange(0, 8);
    const int count = *rc::gen::inRange(1, 6);
    const int points = *rc::gen::inRange(2, 60);
    const bool odd = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    // Far off the plot: moved by many plots.
    const double far = kind == 7 ? *rc::gen::element(20.0, -20.0, 1e6) * h : 0;
    std::vector<Curve> curves;
    for (int k = 0; k < count; ++k) {
      Curve curve;
      const double gap = *rc::gen::inRange(0, 30) * 0.5;
      const double slope = (*rc::gen::inRange(-40, 41)) / 10.0;
      for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / (points - 1);
        double x = plot.left - 0.1 * w + 1.2 * w * t, y = plot.low + h / 2;
        switch (kind) {
          case 0:
            y += 0.3 * h * std::sin(3 * t) + k * gap;
            break;  // bunched
          case 1:
            y += slope * (x - plot.left - w / 2) * h / w + k;
            break;  // crossing
          case 2:   // from one point
            x = plot.left + w * t;
            y = plot.low + h * 0.8 - (k + 1) * 0.2 * h * t * t;
            break;
          case 3:
            y += 0.2 * h * t + k * 0.4;
            break;  // the same line
          case 4:
            y = plot.low + h * t * 40 - k * gap;
            break;  // steep
          case 5:
            y = plot.low + h * 0.3 + k * (gap + 1);
            break;  // flat
          case 6:
            y = plot.low + h * (1 - t * t) - k * gap * 2;
            break;
          default:
            y += far + k * gap;
            break;
        }
        curve.emplace_back(x, odd ? *Odd(y) : y);
      }
      curves.push_back(std::move(curve));
    }
    return curves;
  });
}

// A family of long curves, as drawn from fine tables: each in parts between points that are no
// number, dense enough that a label measures them thinned, and each part ending in a long
// segment to its last point.
rc::Gen<std::vector<Curve>> LongFamily(Box plot) {
  return rc::gen::exec([plot] {
    const double w = plot.right - plot.left, h = plot.high - plot.low;
    const int count = *rc::gen::inRange(2, 4);
    const int parts = *rc::gen::inRange(2, 5);
    const int points = 1600 / parts + *rc::gen::inRange(0, 100);
    const double slope = *rc::gen::inRange(-20, 21) / 10.0, wave = *rc::gen::inRange(0, 4) / 10.0;
    std::vector<Curve> curves;
    for (int k = 0; k < count; ++k) {
      const double gap = *rc::gen::inRange(0, 30) * 0.5;
      const auto at = [&](double t) {
        const double x = plot.left - 0.1 * w + 1.2 * w * t;
        return cl::Point{x, plot.low + h / 2 + wave * h * std::sin(3 * t) +
                                slope * (x - plot.left - w / 2) * h / w / 2 + k * gap};
      };
      Curve curve;
      for (int j = 0; j < parts; ++j) {
        const double from = static_cast<double>(j) / parts, to = (j + 0.9) / parts;
        if (j > 0) curve.emplace_back(at(from - 0.05 / parts).first, kNoNumber);
        const double dense = *rc::gen::inRange(5, 10) / 10.0;
        for (int i = 0; i < points; ++i)
          curve.push_back(at(from + (to - from) * dense * i / points));
        curve.push_back(at(to));
      }
      curves.push_back(std::move(curve));
    }
    return curves;
  });
}

// Charts of either family; of long curves, plots that hold them at length and a few labels
// (each costs the most where long curves leave it no place).
rc::Gen<Case> Cases(bool longCurves = false) {
  return rc::gen::exec([longCurves] {
    Case c;
    const auto side = [&] {
      if (longCurves) return *rc::gen::inRange(300, 2001);
      return *rc::gen::weightedOneOf<int>({{3, rc::gen::inRange(30, 400)},
                                           {2, rc::gen::inRange(400, 1500)},
                                           {1, rc::gen::inRange(1500, 4001)}});
    };
    const double w = side(), h = side();
    const double left = *rc::gen::inRange(0, 100), low = *rc::gen::inRange(0, 100);
    c.plot = {left, low, left + w, low + h};
    c.font = *rc::gen::element(13.0, 26.0);
    // A grid now and then.
    if (*rc::gen::arbitrary<bool>()) {
      for (int k = 1; k < 7; ++k) {
        c.rules.push_back({true, left + k * w / 7, low, low + h});
        c.rules.push_back({false, low + k * h / 7, left, left + w});
      }
    }
    c.curves = longCurves ? *LongFamily(c.plot) : *Family(c.plot);
    const int labels = *rc::gen::inRange(1, longCurves ? 3 : 7);
    for (int i = 0; i < labels; ++i) {
      const std::size_t k = *rc::gen::inRange<std::size_t>(0, c.curves.size());
      const std::size_t at = *rc::gen::inRange<std::size_t>(0, c.curves[k].size() + 3);
      c.labels.emplace_back(k, at);
      c.letters.push_back(*rc::gen::inRange(2, 6));
    }
    return c;
  });
}

// The charts that found faults, and the corners the generator reaches seldom: a curve alike
// level with its own on either side (the label between them stands nearer its own by the
// margin, or off it), a family from one point, a curve whose figures are endless or no number
// or out of all measure, a curve running from the plot to such a figure or lying wholly off the
// plot, and a plot with no room for any label. Each with the labels it leaves out, where that
// is fixed: a label whose curve runs in a plot with room stands, however far off its named
// point lies; one whose curve has no part in the plot does not.
TEST(ChartPlacement, FixedCases) {
  const auto flat = [](double y) { return Curve{{0, y}, {200, y}}; };
  const auto alone = [](Curve curve) {
    return Case{{0, 0, 120, 90}, {}, {std::move(curve)}, {{0, 0}, {0, 1}}, {3, 3}, 13};
  };
  constexpr int kAny = -1;
  struct Fixed {
    Case c;
    int out;
  };
  // Rules too close for text over a plot 500 wide, save for a window from 200 to 300.
  std::vector<cl::Rule> window;
  for (double y = 3; y < 200; y += 3) {
    for (const double from : {0, 300}) window.push_back({false, y, from, from + 200});
  }
  std::vector<Fixed> cases = {
      // Alike a font height above and below: no place between them passes level.
      {{{0, 0, 200, 120}, {}, {flat(60), flat(47), flat(73)}, {{0, 0}}, {3}, 13}, 0},
      // Three curves from one point, the label named there.
      {{{0, 0, 300, 200},
        {},
        {{{10, 190}, {290, 10}}, {{10, 190}, {290, 100}}, {{10, 190}, {290, 180}}},
        {{0, 0}, {1, 0}, {2, 0}},
        {4, 4, 4},
        13},
       kAny},
      // Endless, no number and out of all measure among the points.
      {{{0, 0, 400, 300},
        {},
        {{{-10, 50},
          {100, kEndless},
          {150, 120},
          {200, kNoNumber},
          {250, 1e300},
          {300, 200},
          {410, 250}},
         flat(150)},
        {{0, 2}, {0, 5}, {1, 1}},
        {3, 3, 3},
        26},
       kAny},
      // A grid too close for any text: left out.
      {{{0, 0, 100, 100}, {}, {flat(50)}, {{0, 0}}, {3}, 13}, 1},
      // From inside the plot straight up, down or across to a figure past measure or endless,
      // named at either end: beside its part in the plot.
      {alone({{60, 40}, {60, 1e17}}), 0},
      {alone({{60, 40}, {60, kEndless}}), 0},
      {alone({{60, 40}, {60, -1e17}}), 0},
      {alone({{60, 40}, {60, -kEndless}}), 0},
      {alone({{60, 40}, {1e17, 40}}), 0},
      {alone({{60, 40}, {kEndless, 40}}), 0},
      {alone({{-kEndless, 40}, {60, 40}}), 0},
      {alone({{60, 40}, {kEndless, kEndless}}), 0},
      {alone({{-1e300, -1e300}, {60, 40}}), 0},
      // Named at a point of no number amid its curve: beside the rest of it.
      {alone({{20, 40}, {60, kNoNumber}, {100, 50}}), 0},
      // Split by a point of no number, the parts far apart, with room only between them: not
      // beside a line across the gap that is not drawn.
      {{{0, 0, 500, 200},
        window,
        {{{10, 100}, {60, 100}, {100, 100}, {250, kNoNumber}, {400, 100}, {450, 100}, {490, 100}}},
        {{0, 3}, {0, 2}},
        {3, 3},
        13},
       kAny},
      // A curve of one point that is no number, endless or past measure, or a curve wholly far
      // off the plot: nothing of it in the plot to stand by.
      {alone({{60, kNoNumber}}), 2},
      {alone({{kNoNumber, 45}}), 2},
      {alone({{60, kEndless}}), 2},
      {alone({{1e17, 45}}), 2},
      {alone({{0, 1e17}, {120, 1e17}}), 2},
      {alone({{-kEndless, 3e4}, {kEndless, 3e4}}), 2},
  };
  for (double y = 4; y < 100; y += 4) cases[3].c.rules.push_back({false, y, 0, 100});
  for (const auto& [c, out] : cases) {
    Outcome outcome;
    EXPECT_EQ(PlaceAll(c, outcome), "") << Shown(c);
    if (out != kAny) {
      EXPECT_EQ(outcome.out, out) << Shown(c);
    }
  }
}

// A curve as long as a large page's plot can hold (a zigzag from edge to edge) where no place
// passes: at one size the label tries no more than the points with their offsets, the places
// beside the curve and the free room's grid twice allow, however long the curve.
TEST(ChartPlacement, AnEndlesslyLongCurveCostsTheBoundedPlaces) {
  Chart chart;
  chart.plot = {0, 0, 4000, 4000};
  for (double y = 3; y < 4000; y += 3) chart.rules.push_back({false, y, 0, 4000});
  Curve zigzag;
  for (int k = 0; k <= 400; ++k) zigzag.emplace_back(10 * k, k % 2 == 0 ? 1.0 : 3999.0);
  chart.curves = {zigzag};
  const std::vector<const Curve*> alike;
  const cl::Placement p =
      cl::PlaceLabel(chart, 1, [&](std::size_t) { return SizedLabel(zigzag, 200, 13, 3, alike); });
  EXPECT_FALSE(p.shown);
  EXPECT_LE(p.work.places, cl::kMostPoints * 2 + cl::kMostSpots * 8 * 7 + 2 * cl::kMostRooms);
}

// A curve of three parts between points that are no number, each running right and holding more
// segments than a label measures in all: thinned, each part keeps its first and last point, and
// no part runs across the gap a point of no number leaves.
TEST(ChartPlacement, ThinningKeepsEachPartsEnds) {
  const Box plot{0, 0, 4000, 1000};
  Curve curve;
  std::vector<std::pair<cl::Point, cl::Point>> ends;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) curve.emplace_back(1300.0 * part - 50, kNoNumber);
    const std::size_t first = curve.size();
    // Dense, then a long last segment: dropping an end loses much of the line drawn.
    for (int i = 0; i <= 700 + part; ++i) curve.emplace_back(1300.0 * part + i * 0.5, 300 + part);
    curve.emplace_back(1300.0 * part + 1200, 700 - part);
    ends.emplace_back(curve[first], curve.back());
  }
  for (const std::size_t most : {cl::kMostSegments, std::size_t{100}, std::size_t{3}}) {
    SCOPED_TRACE(most);
    cl::Clips clips;
    const std::vector<Curve>& parts = clips.Of(curve, plot, most);
    ASSERT_EQ(parts.size(), ends.size());
    std::size_t segments = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      ASSERT_GE(parts[k].size(), 2u);
      EXPECT_EQ(parts[k].front(), ends[k].first) << k;
      EXPECT_EQ(parts[k].back(), ends[k].second) << k;
      segments += parts[k].size() - 1;
    }
    EXPECT_LE(segments, most);
  }
}

// Two labels with room only right of their curves' ends (further than their reach, within a
// joining line's length), in one row: the first is joined to its curve; the second's line would
// run through the first's text, so it is left out.
TEST(ChartPlacement, AJoiningLineKeepsOffOtherLabels) {
  Case c;
  c.plot = {0, 0, 400, 20};
  for (double y = 3; y < 20; y += 3) c.rules.push_back({false, y, 0, 300});
  c.curves = {{{0, 10}, {280, 10}}, {{0, 13.5}, {280, 13.5}}};
  c.labels = {{0, 1}, {1, 1}};
  c.letters = {3, 3};
  Outcome outcome;
  EXPECT_EQ(PlaceAll(c, outcome), "");
  EXPECT_EQ(outcome.joined, 1);
  EXPECT_EQ(outcome.out, 1);
}

// Rapidcheck's report of a property, unprinted while it runs.
class Quiet : public rc::detail::TestListener {
 public:
  void onTestCaseFinished(const rc::detail::CaseDescription&) override {}
  void onShrinkTried(const rc::detail::CaseDescription&, bool) override {}
  void onTestFinished(const rc::detail::TestMetadata&, const rc::detail::TestResult&) override {}
};

// A property of the running test checked on at most `cases` charts, where the others take the
// configured number: each of its charts costs several of theirs. A failure is reproduced as the
// others' are.
template <typename Property>
void CheckOn(int cases, Property property) {
  namespace rd = rc::detail;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  rd::TestMetadata metadata;
  metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
  metadata.description = info->name();
  rd::TestParams params = rd::configuration().testParams;
  params.maxSuccess = std::min(params.maxSuccess, cases);
  Quiet quiet;
  const rd::TestResult result = rd::checkProperty(rd::toProperty(property), metadata, params, quiet,
                                                  rd::configuration().reproduce);
  std::ostringstream report;
  rd::printResultMessage(result, report);
  if (!result.is<rd::SuccessResult>()) FAIL() << report.str();
  std::cout << report.str() << "\n";
}

// The same on long curves, measured thinned and checked as drawn.
TEST(ChartPlacement, LabelsOnLongCurvesKeepThePromisesAsDrawn) {
  CheckOn(60, [] {
    const Case c = *Cases(true);
    // Measured thinned: more segments in the plot than a label measures.
    cl::Clips clips;
    std::size_t most = 0;
    for (const Curve& curve : c.curves) {
      std::size_t segments = 0;
      for (const Curve& part : clips.Of(curve, c.plot, std::numeric_limits<std::size_t>::max())) {
        segments += part.size() - 1;
      }
      most = std::max(most, segments);
    }
    Outcome outcome;
    const std::string fault = PlaceAll(c, outcome);
    RC_TAG(outcome.beside > 0 ? "beside" : "", outcome.joined > 0 ? "joined" : "",
           outcome.out > 0 ? "left out" : "", most > cl::kMostSegments ? "thinned" : "whole");
    if (!fault.empty()) RC_FAIL(fault);
  });
}

// Curves of one colour out of measure: each crosses the plot upright at the same few places
// from far below it to far above and back, the curves a few units apart or laid together there,
// some leaving the others at one crossing.
rc::Gen<std::vector<Curve>> Crossings(Box plot) {
  return rc::gen::exec([plot] {
    const double w = plot.right - plot.left;
    const int count = *rc::gen::inRange(2, 6);
    const int crossings = *rc::gen::inRange(1, 10);
    std::vector<Curve> curves;
    for (int k = 0; k < count; ++k) {
      const double gap = *rc::gen::inRange(0, 16) * 0.25;
      const int leaves = *rc::gen::inRange(-1, crossings);
      const double away = *rc::gen::inRange(10, 60);
      Curve curve;
      for (int j = 0; j < crossings; ++j) {
        const double x = plot.left + w * (j + 0.5) / crossings + k * gap + (j == leaves ? away : 0);
        const double from = j % 2 == 0 ? -1e12 : 1e12;
        curve.emplace_back(x, from);
        curve.emplace_back(x, -from);
      }
      curves.push_back(std::move(curve));
    }
    return curves;
  });
}

// Every label of every chart, ordinary or of curves crossing upright, stands where the search that
// tries every place as asked puts it: what spares the search rules out only places that fail.
RC_GTEST_PROP(ChartPlacement, TheSparedSearchFindsWhatEveryPlaceTriedFinds, ()) {
  Case c = *Cases();
  if (*rc::gen::arbitrary<bool>()) c.curves = *Crossings(c.plot);
  for (auto& [k, at] : c.labels) {
    k %= c.curves.size();
    at %= c.curves[k].size() + 3;
  }
  Chart chart = ChartOf(c);
  for (std::size_t i = 0; i < c.labels.size(); ++i) {
    const CaseLabel sizeAt(c, i);
    const std::size_t sizes = sizeAt.sizes.size();
    const cl::Placement spared = cl::PlaceLabel(chart, sizes, std::cref(sizeAt));
    const cl::Placement every = cl::PlaceLabel(chart, sizes, std::cref(sizeAt), nullptr, false);
    RC_ASSERT(spared.shown == every.shown);
    if (!every.shown) continue;
    RC_ASSERT(spared.size == every.size);
    RC_ASSERT(spared.anchor == every.anchor);
    RC_ASSERT(spared.joint == every.joint);
    // The next label keeps clear of this one.
    const Label label = sizeAt(every.size);
    chart.placed.push_back(label.extent.Moved(every.anchor.first, every.anchor.second));
  }
}

RC_GTEST_PROP(ChartPlacement, EveryLabelPassesTheTestOrIsJoinedInBoundedWork, ()) {
  const Case c = *Cases();
  Outcome outcome;
  const std::string fault = PlaceAll(c, outcome);
  RC_TAG(outcome.beside > 0 ? "beside" : "", outcome.joined > 0 ? "joined" : "",
         outcome.out > 0 ? "left out" : "");
  if (!fault.empty()) RC_FAIL(fault + "\n" + Shown(c));
}

}  // namespace
