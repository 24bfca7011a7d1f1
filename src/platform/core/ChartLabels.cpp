#include "platform/core/ChartLabels.h"

#include "platform/core/ChartCells.h"

#include <algorithm>
#include <cmath>

namespace platform::chartlabels {

namespace {

// The places every step of the curve's length from point `from` on, towards its end (dir 1)
// or its start (dir -1).
std::vector<std::pair<double, double>> Walk(const Curve& curve, std::size_t from, int dir,
                                            double step) {
  std::vector<std::pair<double, double>> places;
  double walked = 0;  // since the last place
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

}  // namespace

bool Rule::Crosses(const Box& b) const {
  if (upright) return at > b.left && at < b.right && from < b.high && to > b.low;
  return at > b.low && at < b.high && from < b.right && to > b.left;
}

bool CurveMeets(const Curve& curve, const Box& b) {
  // The points run from left to right: only the segments over the box are looked at.
  auto first = std::lower_bound(curve.begin(), curve.end(), b.left,
                                [](const auto& point, double x) { return point.first < x; });
  std::size_t i = first == curve.begin() ? 0 : static_cast<std::size_t>(first - curve.begin()) - 1;
  for (; i + 1 < curve.size() && curve[i].first <= b.right; ++i) {
    const auto& [x0, y0] = curve[i];
    const auto& [x1, y1] = curve[i + 1];
    const double from = std::max(x0, b.left), to = std::min(x1, b.right);
    if (from > to) continue;
    if (x1 == x0) {
      if (std::min(y0, y1) < b.high && std::max(y0, y1) > b.low) return true;
      continue;
    }
    const auto y = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    const double low = std::min(y(from), y(to)), high = std::max(y(from), y(to));
    if (low < b.high && high > b.low) return true;
  }
  return false;
}

bool Chart::Clear(const Box& b, bool curvesToo) const {
  if (b.left <= plot.left || b.right >= plot.right || b.low <= plot.low || b.high >= plot.high) {
    return false;
  }
  if (lines != nullptr) {
    if (!lines->Free(b)) return false;
  } else {
    const auto crosses = [&b](const Rule& r) { return r.Crosses(b); };
    const auto meets = [&b](const Box& o) { return o.Meets(b); };
    if (std::any_of(rules.begin(), rules.end(), crosses)) return false;
    if (std::any_of(placed.begin(), placed.end(), meets)) return false;
  }
  if (!curvesToo) return true;
  if (strokes != nullptr) return strokes->Free(b);
  return std::none_of(curves.begin(), curves.end(),
                      [&b](const Curve& c) { return CurveMeets(c, b); });
}

std::optional<std::pair<double, double>> Place(const Chart& chart, const Label& label,
                                               bool curvesToo) {
  if (label.along == nullptr || label.along->empty()) return std::nullopt;
  const Curve& points = *label.along;
  const long n = static_cast<long>(points.size());
  const long named = std::min(static_cast<long>(label.at), n - 1);
  const long step = std::max<long>(1, static_cast<long>(label.step));
  for (long d = 0; d < n; d += step) {
    for (const int sign : {1, -1}) {
      if (d == 0 && sign < 0) continue;
      const long k = named + sign * d;
      if (k < 0 || k >= n) continue;
      const auto& [x, y] = points[static_cast<std::size_t>(k)];
      for (const auto& [dx, dy] : label.offsets) {
        if (chart.Clear(label.extent.Moved(x + dx, y + dy), curvesToo)) {
          return std::pair{x + dx, y + dy};
        }
      }
    }
  }
  if (curvesToo) return Beside(chart, label);
  return std::nullopt;
}

std::optional<std::pair<double, double>> Beside(const Chart& chart, const Label& label,
                                                bool wayClear) {
  if (label.along == nullptr || label.along->empty()) return std::nullopt;
  const Curve& curve = *label.along;
  const Box& e = label.extent;
  const double half = (e.high - e.low) / 2;
  if (!(half > 0)) return std::nullopt;
  const std::size_t named = std::min(label.at, curve.size() - 1);
  // The named point, then a step further each way in turn.
  const auto ahead = Walk(curve, named, 1, half);
  const auto back = Walk(curve, named, -1, half);
  std::vector<std::pair<double, double>> places = {curve[named]};
  for (std::size_t i = 0; i < std::max(ahead.size(), back.size()); ++i) {
    if (i < ahead.size()) places.push_back(ahead[i]);
    if (i < back.size()) places.push_back(back[i]);
  }
  // The directions from the curve: over, under, right, left, then the corners.
  constexpr std::pair<int, int> kDirections[] = {{0, 1},  {0, -1}, {1, 0},  {-1, 0},
                                                  {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (int k = 0; k <= 6; ++k) {
    const double gap = k * half;
    for (const auto& [x, y] : places) {
      for (const auto& [h, v] : kDirections) {
        // The box centred on the place where the direction has no part, else its near edge
        // the gap away.
        if (label.farthest > 0 && std::hypot(h * gap, v * gap) > label.farthest) continue;
        const double dx = h == 0 ? -(e.left + e.right) / 2 : h > 0 ? gap - e.left : -gap - e.right;
        const double dy = v == 0 ? -(e.low + e.high) / 2 : v > 0 ? gap - e.low : -gap - e.high;
        if (!chart.Clear(e.Moved(x + dx, y + dy))) continue;
        // The way from the curve to the label, across then up or down, is crossed by nothing:
        // no label stands beyond another curve, a rule or a label from its own.
        const double across = x + h * gap, up = y + v * gap;
        if (wayClear && gap > 0 && !(chart.Clear({std::min(x, across), y, std::max(x, across), y}) &&
                         chart.Clear({across, std::min(y, up), across, std::max(y, up)}))) {
          continue;
        }
        return std::pair{x + dx, y + dy};
      }
    }
  }
  return std::nullopt;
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
    x = std::max(x, right);
  }
  if (x < to) runs.emplace_back(x, to);
  return runs;
}

}  // namespace platform::chartlabels
