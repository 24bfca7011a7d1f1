#pragma once
// Whether a line a canvas drew right after a label reads as a joining line and never as a curve:
// in the label's colour lightened (JoinColour), dashed, with the thinnest pen; no longer than the
// most a joining line runs in the label's font heights; crossing no other line (curve, rule,
// joining line) on its way to its own curve nor any text; ending on its own curve where every
// curve alike stands off by the label's margin. Places are rounded to whole pixels on a canvas:
// the measures allow for that.
#include <QColor>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"
#include "platform/qt/Canvas.h"

namespace joinchecks {

using Point = std::pair<double, double>;
using Segment = std::pair<Point, Point>;

// Whether the segments share a point.
inline bool Cross(const Segment& s, const Segment& t) {
  const auto side = [](const Point& p, const Point& q, const Point& r) {
    const double v =
        (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
    return (v > 0) - (v < 0);
  };
  const auto within = [](const Point& p, const Point& q, const Point& r) {
    return std::min(p.first, q.first) <= r.first && r.first <= std::max(p.first, q.first) &&
           std::min(p.second, q.second) <= r.second && r.second <= std::max(p.second, q.second);
  };
  const auto& [a, b] = s;
  const auto& [c, d] = t;
  const int o1 = side(a, b, c), o2 = side(a, b, d), o3 = side(c, d, a), o4 = side(c, d, b);
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) ||
         (o3 == 0 && within(c, d, a)) || (o4 == 0 && within(c, d, b));
}

// The distance from a point to a curve's segments (those of finite points).
inline double Distance(const Point& p, const platform::chartlabels::Curve& curve) {
  double nearest = HUGE_VAL;
  for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
    const auto& [ax, ay] = curve[i];
    const auto& [bx, by] = curve[i + 1];
    if (!std::isfinite(ax + ay + bx + by)) continue;
    const double vx = bx - ax, vy = by - ay, l = vx * vx + vy * vy;
    const double t =
        l > 0 ? std::clamp(((p.first - ax) * vx + (p.second - ay) * vy) / l, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(ax + t * vx - p.first, ay + t * vy - p.second));
  }
  return nearest;
}

// What is wrong with `line` as the joining line of a label in `colour` at font height `font`
// that reaches `reach` from its curve: empty where nothing is. `lines` are every other line drawn
// (the curves' strokes among them, its own curve's too), `texts` every other text, `alike` the
// curves its label could be taken for.
inline std::string Fault(const platform::qt::RecordingCanvas::Op& line, const QColor& colour,
                         int font, double reach, const platform::chartlabels::Curve& own,
                         const std::vector<Segment>& lines, const std::vector<QRectF>& texts,
                         const std::vector<const platform::chartlabels::Curve*>& alike) {
  if (line.pen.color != plotlabels::JoinColour(colour))
    return "not in its label's colour lightened";
  if (line.pen.style != platform::qt::PenStyle::Dash) return "not dashed";
  if (line.pen.width != 1) return "drawn " + std::to_string(line.pen.width) + " px wide";
  const Point from(line.points[0].x(), line.points[0].y());
  const Point to(line.points[1].x(), line.points[1].y());
  const double length = std::hypot(to.first - from.first, to.second - from.second);
  if (length > platform::chartlabels::kJoinReach * reach + 1.5) {
    return std::to_string(length) + " px long at a reach of " + std::to_string(reach) + " px";
  }
  if (Distance(to, own) > 1.5) return "ending off its own curve";
  // Its way up to its own curve, less the pixels its end is rounded by.
  constexpr double kEnd = 3;
  if (length > kEnd) {
    const double t = 1 - kEnd / length;
    const Segment way{
        from,
        {from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t}};
    for (const Segment& other : lines) {
      if (Cross(way, other)) {
        return "crossing the line " + std::to_string(other.first.first) + "," +
               std::to_string(other.first.second) + "-" + std::to_string(other.second.first) + "," +
               std::to_string(other.second.second);
      }
    }
    for (const QRectF& r : texts) {
      if (platform::chartlabels::SegmentMeets(way.first, way.second,
                                              {r.left(), r.top(), r.right(), r.bottom()})) {
        return "crossing a text";
      }
    }
  }
  const double margin = std::max(1.0, font / 8.0) - 0.75;
  for (const platform::chartlabels::Curve* other : alike) {
    if (Distance(to, *other) <= margin) {
      return "ending " + std::to_string(Distance(to, *other)) + " px from a curve alike";
    }
  }
  return {};
}

}  // namespace joinchecks
