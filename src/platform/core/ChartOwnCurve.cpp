// What tells whether a label is read as its own curve's where curves alike run near it: the
// distance from its text to a curve, and which curves alike are the same line as its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

std::optional<std::pair<double, double>> SegmentPart(const std::pair<double, double>& a,
                                                    const std::pair<double, double>& b,
                                                    const Box& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.first - a.first, dy = b.second - a.second;
  const std::array<std::pair<double, double>, 4> sides = {
      std::pair{-dx, a.first - box.left}, std::pair{dx, box.right - a.first},
      std::pair{-dy, a.second - box.low}, std::pair{dy, box.high - a.second}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{t0, t1};
}


namespace {

using Point = std::pair<double, double>;

// Squared distances, rooted once at the end.
double ToBox(const Point& p, const Box& b) {
  const double dx = std::max({b.left - p.first, 0.0, p.first - b.right});
  const double dy = std::max({b.low - p.second, 0.0, p.second - b.high});
  return dx * dx + dy * dy;
}

double ToSegment(const Point& p, const Point& a, const Point& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double length = vx * vx + vy * vy;
  double t = length > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = a.first + t * vx - p.first, dy = a.second + t * vy - p.second;
  return dx * dx + dy * dy;
}

// Whether the segment touches the box, its edges included (the segment clipped to it).
bool Touches(const Point& a, const Point& b, const Box& box) {
  return SegmentPart(a, b, box).has_value();
}

// Apart, the nearest two places of a segment and a box are an end of the one and a corner or
// an edge of the other. Squared.
double SegmentToBox(const Point& a, const Point& b, const Box& box) {
  if (Touches(a, b, box)) return 0;
  double nearest = std::min(ToBox(a, box), ToBox(b, box));
  for (const Point& corner : {Point{box.left, box.low}, Point{box.right, box.low},
                              Point{box.left, box.high}, Point{box.right, box.high}}) {
    nearest = std::min(nearest, ToSegment(corner, a, b));
  }
  return nearest;
}

// The height of a curve at x between its points (the first of a column's where it runs
// upright); none outside its span.
std::optional<double> HeightAt(const Curve& curve, double x) {
  if (curve.empty() || x < curve.front().first || x > curve.back().first) return std::nullopt;
  const auto after =
      std::lower_bound(curve.begin(), curve.end(), x,
                       [](const Point& point, double at) { return point.first < at; });
  if (after == curve.begin() || after->first == x) return after->second;
  const Point& a = *(after - 1);
  const Point& b = *after;
  return a.second + (b.second - a.second) * (x - a.first) / (b.first - a.first);
}

}  // namespace

bool SameLine(const Curve& own, const Curve& other) {
  if (own.empty() || other.empty()) return false;
  const double from = std::max(own.front().first, other.front().first);
  const double to = std::min(own.back().first, other.back().first);
  if (from > to) return false;
  // Both run straight between their points: the widest gap is at a point of one of them or at
  // an end of the part both span.
  const auto apart = [&](double x) {
    const auto a = HeightAt(own, x), b = HeightAt(other, x);
    return !a || !b || std::abs(*a - *b) > 1;
  };
  if (apart(from) || apart(to)) return false;
  for (const Curve* curve : {&own, &other}) {
    auto k = std::lower_bound(curve->begin(), curve->end(), from,
                              [](const Point& point, double at) { return point.first < at; });
    for (; k != curve->end() && k->first <= to; ++k) {
      if (apart(k->first)) return false;
    }
  }
  return true;
}

std::vector<const Curve*> TellApart(const Curve& own, const std::vector<const Curve*>& alike) {
  std::vector<const Curve*> told;
  for (const Curve* other : alike) {
    if (other != nullptr && !SameLine(own, *other)) told.push_back(other);
  }
  return told;
}

double Distance(const Curve& curve, const Box& box, double within) {
  std::size_t measured = 0;
  return Distance(curve, box, within, measured);
}

namespace {

// The segments of a curve within `within` across of the box, in order: the points run from left
// to right.
template <typename Visit>
void NearSegments(const Curve& curve, const Box& box, double within, std::size_t& measured,
                  Visit&& visit) {
  const double from = box.left - within, to = box.right + within;
  auto first = std::lower_bound(curve.begin(), curve.end(), from,
                                [](const Point& point, double x) { return point.first < x; });
  std::size_t i = first == curve.begin() ? 0 : static_cast<std::size_t>(first - curve.begin()) - 1;
  for (; i + 1 < curve.size() && curve[i].first <= to; ++i) {
    ++measured;
    if (!visit(curve[i], curve[i + 1])) return;
  }
}

Point NearestIn(const Point& p, const Box& b) {
  return {std::clamp(p.first, b.left, b.right), std::clamp(p.second, b.low, b.high)};
}

}  // namespace

double Distance(const Curve& curve, const Box& box, double within, std::size_t& measured) {
  if (curve.empty()) return HUGE_VAL;
  if (curve.size() == 1) return std::sqrt(ToBox(curve.front(), box));
  const double bound = (within + 1) * (within + 1);
  double nearest = HUGE_VAL;  // squared
  NearSegments(curve, box, within, measured, [&](const Point& a, const Point& b) {
    // The segment's span first: most are further off than the nearest found.
    const Box span{std::min(a.first, b.first), std::min(a.second, b.second),
                   std::max(a.first, b.first), std::max(a.second, b.second)};
    const double gapX = std::max({span.left - box.right, 0.0, box.left - span.right});
    const double gapY = std::max({span.low - box.high, 0.0, box.low - span.high});
    if (gapX * gapX + gapY * gapY >= std::min(nearest, bound)) return true;
    nearest = std::min(nearest, SegmentToBox(a, b, box));
    return nearest != 0;
  });
  return std::sqrt(nearest);
}

std::optional<std::pair<Point, Point>> NearestPoints(const Curve& curve, const Box& box,
                                                     std::size_t& measured) {
  if (curve.empty()) return std::nullopt;
  std::pair<Point, Point> best{NearestIn(curve.front(), box), curve.front()};
  double nearest = ToBox(curve.front(), box);
  NearSegments(curve, box, HUGE_VAL, measured, [&](const Point& a, const Point& b) {
    // Apart, an end of the segment and the box, or a corner of the box and the segment.
    for (const Point& end : {a, b}) {
      const double d = ToBox(end, box);
      if (d < nearest) {
        nearest = d;
        best = {NearestIn(end, box), end};
      }
    }
    for (const Point& corner : {Point{box.left, box.low}, Point{box.right, box.low},
                                Point{box.left, box.high}, Point{box.right, box.high}}) {
      const double d = ToSegment(corner, a, b);
      if (d < nearest) {
        nearest = d;
        best = {corner, NearestOn(corner, a, b)};
      }
    }
    return true;
  });
  return best;
}

bool SegmentMeets(const Point& a, const Point& b, const Box& box) {
  // Through the inside: touching the box shrunk by a hair.
  const double hair = 1e-9 * (1 + std::abs(box.right - box.left) + std::abs(box.high - box.low));
  const Box inside{box.left + hair, box.low + hair, box.right - hair, box.high - hair};
  return inside.left < inside.right && inside.low < inside.high && Touches(a, b, inside);
}

Point NearestOn(const Point& p, const Point& a, const Point& b) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  const double length = vx * vx + vy * vy;
  const double t =
      length > 0 ? std::clamp(((p.first - a.first) * vx + (p.second - a.second) * vy) / length,
                              0.0, 1.0)
                 : 0;
  return {a.first + t * vx, a.second + t * vy};
}

}  // namespace platform::chartlabels
