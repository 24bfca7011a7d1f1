/*
 * Tests whether a label's box may stand at a place in a chart, and cuts a level line into the runs
 * left between boxes. Chart::Clear asks the plot first, then rules and placed labels, then curves,
 * and stops at the first that refuses the box. Each layer is asked of its cells where they are
 * given, otherwise of the lists, through Rule::Crosses, Box::Meets and CurveMeets.
 */
#include "platform/core/ChartLabels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"

namespace platform::chartlabels {

namespace {

bool Inside(const Box& b, const Box& within) {
  return !(b.left <= within.left || b.right >= within.right || b.low <= within.low ||
           b.high >= within.high);
}

}  // namespace

// Strict on every side, so a rule lying along the box's edge does not cross it.
bool Rule::Crosses(const Box& b) const {
  if (upright) return at > b.left && at < b.right && from < b.high && to > b.low;
  return at > b.low && at < b.high && from < b.right && to > b.left;
}

bool CurveMeets(const Curve& curve, const Box& b) {
  // The points run from left to right: only the segments over the box are looked at.
  auto first = std::lower_bound(curve.begin(), curve.end(), b.left,
                                [](const auto& point, double x) { return point.first < x; });
  // One point back, as the segment ending at the first point not left of the box may reach into
  // it.
  std::size_t i = first == curve.begin() ? 0 : static_cast<std::size_t>(first - curve.begin()) - 1;
  for (; i + 1 < curve.size() && curve[i].first <= b.right; ++i) {
    const auto& [x0, y0] = curve[i];
    const auto& [x1, y1] = curve[i + 1];
    const double from = std::max(x0, b.left), to = std::min(x1, b.right);
    if (from > to) continue;
    // An upright segment has no height as a function of x: the slope below would divide by zero.
    if (x1 == x0) {
      if (std::min(y0, y1) < b.high && std::max(y0, y1) > b.low) return true;
      continue;
    }
    // A straight segment is lowest and highest at the ends of its span over the box: from (0, 0)
    // to (10, 10) over x 2 to 4, it takes y 2 to 4.
    const auto y = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    const double low = std::min(y(from), y(to)), high = std::max(y(from), y(to));
    if (low < b.high && high > b.low) return true;
  }
  return false;
}

Box RoomOf(const Curve& curve) {
  // Inside out, so that the first point sets all four sides.
  Box room{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const auto& [x, y] : curve) {
    room = {std::min(room.left, x), std::min(room.low, y), std::max(room.right, x),
            std::max(room.high, y)};
  }
  return room;
}

bool Chart::Clear(const Box& b) const {
  if (!Inside(b, plot)) return false;
  if (lines != nullptr) {
    if (!lines->Free(b)) return false;
  } else {
    const auto crosses = [&b](const Rule& r) { return r.Crosses(b); };
    const auto meets = [&b](const Box& o) { return o.Meets(b); };
    if (std::any_of(rules.begin(), rules.end(), crosses)) return false;
    if (std::any_of(placed.begin(), placed.end(), meets)) return false;
  }
  if (strokes != nullptr) return strokes->Free(b);
  return std::none_of(curves.begin(), curves.end(),
                      [&b](const Curve& c) { return CurveMeets(c, b); });
}

std::vector<std::pair<double, double>> PausedRuns(double from, double to, double at,
                                                  const std::vector<Box>& boxes) {
  std::vector<std::pair<double, double>> gaps;
  for (const Box& b : boxes) {
    if (at > b.low && at < b.high && b.left < to && b.right > from) {
      gaps.emplace_back(b.left, b.right);
    }
  }
  std::sort(gaps.begin(), gaps.end());
  std::vector<std::pair<double, double>> runs;
  double x = from;
  for (const auto& [left, right] : gaps) {
    if (left > x) runs.emplace_back(x, left);
    // The furthest right so far, as a gap may lie within an earlier one: from 0 to 10, gaps 2-6,
    // 3-4 and 8-12 leave 0-2 and 6-8.
    x = std::max(x, right);
  }
  if (x < to) runs.emplace_back(x, to);
  return runs;
}

}  // namespace platform::chartlabels
