#include "platform/core/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartJoinedCells.h"

namespace platform::chartlabels {

namespace {

// A place on a curve: how many steps along it from the named point, and where.
struct Spot {
  std::size_t steps = 0;
  double x = 0, y = 0;
};

bool Inside(const Box& b, const Box& within) {
  return !(b.left <= within.left || b.right >= within.right || b.low <= within.low ||
           b.high >= within.high);
}

// Whether a segment's points may lie in the box.
bool Near(const std::pair<double, double>& p, const std::pair<double, double>& q, const Box& b) {
  return !(std::max(p.first, q.first) < b.left || std::min(p.first, q.first) > b.right ||
           std::max(p.second, q.second) < b.low || std::min(p.second, q.second) > b.high);
}

// The part of a segment from p to q (of its length) that may lie in the box: none where
// lo > hi.
std::pair<double, double> Clipped(const std::pair<double, double>& p,
                                  const std::pair<double, double>& q, double length, const Box& b) {
  double lo = 0, hi = length;
  const auto clip = [&](double from, double to, double low, double high) {
    const double d = to - from;
    if (d == 0) {
      if (from < low || from > high) hi = -1;
      return;
    }
    double a = (low - from) / d * length, z = (high - from) / d * length;
    if (a > z) std::swap(a, z);
    lo = std::max(lo, a);
    hi = std::min(hi, z);
  };
  clip(p.first, q.first, b.left, b.right);
  clip(p.second, q.second, b.low, b.high);
  return {lo, hi};
}

// The steps of a run that are counted at once rather than stepped through.
constexpr double kLongRun = 4096;

// An endless figure of a point, from its neighbour on the curve: the figure so far off that
// the segment runs near the plot as the endless one would (straight up, say, from its
// neighbour, where only its height is endless). Not a number stays one.
std::pair<double, double> Finite(const std::pair<double, double>& point,
                                 const std::pair<double, double>& neighbour) {
  constexpr double kFar = 1e150;
  const auto finite = [](double v, double from) {
    return std::isinf(v) ? from + std::copysign(kFar, v) : v;
  };
  return {finite(point.first, neighbour.first), finite(point.second, neighbour.second)};
}

// The places every step of the curve's length from point `from` on, towards its end (dir 1)
// or its start (dir -1), those in `near` alone: a curve may run far past the plot (a steep
// system curve's columns, a test point's figure out of all measure), and its places there are
// counted, not walked; past its last segment near the plot not even counted. A point that is
// not a number ends the walk, as do two endless points in a row: no step reaches past them.
std::vector<Spot> Walk(const Curve& curve, std::size_t from, int dir, double step,
                       const Box& near) {
  const long n = static_cast<long>(curve.size());
  long end = static_cast<long>(from);
  for (long k = end; k + dir >= 0 && k + dir < n; k += dir) {
    if (Near(curve[static_cast<std::size_t>(k)], curve[static_cast<std::size_t>(k + dir)], near)) {
      end = k + dir;
    }
  }
  std::vector<Spot> places;
  double steps = 0;
  double walked = 0;  // since the last place
  // The steps from `at` on up to `to`, counted: `at` is left at the first step past it. A few
  // are stepped through, as the places near the plot are, a long run counted at once.
  const auto count = [&](double& at, double to) {
    if (at > to) return;
    if ((to - at) / step < kLongRun) {
      for (; at <= to; at += step) ++steps;
      return;
    }
    const double more = std::floor((to - at) / step) + 1;
    steps += more;
    at += more * step;
  };
  for (long k = static_cast<long>(from); k != end; k += dir) {
    const auto& a = curve[static_cast<std::size_t>(k)];
    const auto& b = curve[static_cast<std::size_t>(k + dir)];
    const auto p = Finite(a, b), q = Finite(b, a);
    const auto& [x0, y0] = p;
    const auto& [x1, y1] = q;
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!std::isfinite(length)) break;
    double at = step - walked;
    const auto [lo, hi] = Clipped(p, q, length, near);
    const auto keep = [&](double x, double y) {
      if (x >= near.left && x <= near.right && y >= near.low && y <= near.high) {
        // Past the count a place holds, all are as far.
        places.push_back({steps < 1e19 ? static_cast<std::size_t>(steps) : SIZE_MAX, x, y});
      }
      ++steps;
    };
    if (!Near(p, q, near) || lo > hi) {
      count(at, length);
    } else if (lo - at < kLongRun * step) {
      // Counted up to a step short of the part in `near`, walked through it and a step past.
      if (at < lo - step) count(at, lo - 2 * step);
      for (; at <= std::min(length, hi + step); at += step) {
        keep(x0 + (x1 - x0) * at / length, y0 + (y1 - y0) * at / length);
      }
      count(at, length);
    } else {
      // A long run from far off: counted up to where it comes into `near`, and walked from
      // there, each place measured from that point, itself measured from the nearer end of the
      // segment (a figure far off holds no step's fraction).
      const auto [endLo, endHi] = Clipped(q, p, length, near);  // from the end
      const bool fromEnd = endHi < lo;
      const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
      const double ex = fromEnd ? x1 - ux * endHi : x0 + ux * lo;
      const double ey = fromEnd ? y1 - uy * endHi : y0 + uy * lo;
      const double across = fromEnd ? endHi - endLo : hi - lo;  // in `near`
      const double left = fromEnd ? endHi : length - lo;        // from there to the end
      steps += std::ceil((lo - at) / step);
      const double last = std::floor(left / step);  // the last place, in steps from there
      double k = 0;
      for (; k <= last && k * step <= across + step; ++k) {
        keep(ex + ux * k * step, ey + uy * k * step);
      }
      steps += last - k + 1;
      walked = left - last * step;
      continue;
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
  if (!Inside(b, plot)) return false;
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

std::optional<std::pair<double, double>> AtPoints(const Chart& chart, const Label& label,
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
        const Box b = label.extent.Moved(x + dx, y + dy);
        if (chart.Clear(b, curvesToo) && ReadAsOwn(label, b)) {
          return std::pair{x + dx, y + dy};
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> Place(const Chart& chart, const Label& label,
                                               bool curvesToo) {
  const auto place = AtPoints(chart, label, curvesToo);
  if (place || !curvesToo) return place;
  return Beside(chart, label);
}

namespace {

using Anchor = std::optional<std::pair<double, double>>;

// Beside's search: the first place whose box is clear and, unless `first` is all that is
// asked, the first whose way is clear too; none for either where there is none.
std::pair<Anchor, Anchor> Search(const Chart& chart, const Label& label, bool first) {
  if (label.along == nullptr || label.along->empty()) return {};
  const Curve& curve = *label.along;
  const Box& e = label.extent;
  const double half = (e.high - e.low) / 2;
  if (!(half > 0)) return {};
  const std::size_t named = std::min(label.at, curve.size() - 1);
  // A box stands no further from its place than the largest gap and its own size: a place
  // further off the plot has no box inside it.
  const double reach =
      6 * half + 2 * (std::abs(e.left) + std::abs(e.right) + std::abs(e.low) + std::abs(e.high)) +
      1;
  const Box& p = chart.plot;
  Box near{p.left - reach, p.low - reach, p.right + reach, p.high + reach};
  if (!(near.left <= near.right && near.low <= near.high)) {
    near = {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
  }
  // The named point, then a step further each way in turn.
  const auto ahead = Walk(curve, named, 1, half, near);
  const auto back = Walk(curve, named, -1, half, near);
  std::vector<std::pair<double, double>> places = {curve[named]};
  Box spread{curve[named].first, curve[named].second, curve[named].first, curve[named].second};
  for (std::size_t i = 0, j = 0; i < ahead.size() || j < back.size();) {
    const bool onward = j == back.size() || (i < ahead.size() && ahead[i].steps <= back[j].steps);
    const Spot& s = onward ? ahead[i++] : back[j++];
    places.emplace_back(s.x, s.y);
    spread = {std::min(spread.left, s.x), std::min(spread.low, s.y), std::max(spread.right, s.x),
              std::max(spread.high, s.y)};
  }
  // With the chart's cells, the first boxes are asked of them row by row (a label mostly
  // stands at one of them); past those, of the rows joined once for the box's height.
  std::optional<JoinedCells> joined;
  const bool cells = chart.lines != nullptr && chart.strokes != nullptr;
  int asked = 0;
  const auto clear = [&](const Box& b) {
    if (!Inside(b, chart.plot)) return false;
    if (cells && !joined && ++asked > 64) {
      joined.emplace(
          *chart.lines, *chart.strokes, e.high - e.low,
          Box{spread.left - reach, spread.low - reach, spread.right + reach, spread.high + reach});
    }
    return (joined ? joined->Free(b) : chart.Clear(b)) && ReadAsOwn(label, b);
  };
  std::pair<Anchor, Anchor> found;  // the way clear, and any
  // The directions from the curve: over, under, right, left, then the corners.
  constexpr std::pair<int, int> kDirections[] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                                 {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (int k = 0; k <= 6; ++k) {
    const double gap = k * half;
    // The box centred on the place where the direction has no part, else its near edge the
    // gap away; none further than the label's farthest.
    struct Try {
      bool allowed;
      int h, v;
      double dx, dy;
    };
    std::vector<Try> tries;
    for (const auto& [h, v] : kDirections) {
      tries.push_back({!(label.farthest > 0 && std::hypot(h * gap, v * gap) > label.farthest), h, v,
                       h == 0  ? -(e.left + e.right) / 2
                       : h > 0 ? gap - e.left
                               : -gap - e.right,
                       v == 0  ? -(e.low + e.high) / 2
                       : v > 0 ? gap - e.low
                               : -gap - e.high});
    }
    for (const auto& [x, y] : places) {
      for (const Try& t : tries) {
        if (!t.allowed || !clear(e.Moved(x + t.dx, y + t.dy))) continue;
        const std::pair anchor{x + t.dx, y + t.dy};
        if (!found.second) found.second = anchor;
        if (first) return found;
        // The way from the curve to the label, across then up or down, is crossed by nothing:
        // no label stands beyond another curve, a rule or a label from its own.
        const double across = x + t.h * gap, up = y + t.v * gap;
        if (gap > 0 && !(chart.Clear({std::min(x, across), y, std::max(x, across), y}) &&
                         chart.Clear({across, std::min(y, up), across, std::max(y, up)}))) {
          continue;
        }
        found.first = anchor;
        return found;
      }
    }
  }
  return found;
}

}  // namespace

std::optional<std::pair<double, double>> Beside(const Chart& chart, const Label& label,
                                                bool wayClear) {
  const auto [clear, beyond] = Search(chart, label, !wayClear);
  return wayClear ? clear : beyond;
}

std::optional<std::pair<double, double>> BesideEitherWay(const Chart& chart, const Label& label) {
  const auto [clear, beyond] = Search(chart, label, false);
  return clear ? clear : beyond;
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
