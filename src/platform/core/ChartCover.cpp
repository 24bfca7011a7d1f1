#include "platform/core/ChartCover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform::chartlabels {

namespace {

using Point = std::pair<double, double>;

// Places looked at in all, past which the test gives up (and the search runs as it would).
constexpr std::size_t kMostSamples = 1 << 14;

double SquaredToSegment(const Point& p, const Point& a, const Point& b) {
  const Point q = NearestOn(p, a, b);
  const double dx = q.first - p.first, dy = q.second - p.second;
  return dx * dx + dy * dy;
}

// Whether the segments of the part about p's x (it runs left to right) hold a place within
// `within` of p. Asking only some can miss one that holds such a place, never find one that
// does not.
bool NearPart(const Point& p, const Curve& part, double within) {
  const double bound = within * within;
  if (part.empty()) return false;
  if (part.size() == 1) return SquaredToSegment(p, part.front(), part.front()) <= bound;
  if (p.first < part.front().first - within || p.first > part.back().first + within) return false;
  const auto after = std::lower_bound(part.begin(), part.end(), p.first,
                                      [](const Point& q, double x) { return q.first < x; });
  const std::size_t at = static_cast<std::size_t>(after - part.begin());
  const std::size_t from = at >= 2 ? at - 2 : 0;
  const std::size_t to = std::min(at + 1, part.size() - 1);
  for (std::size_t i = from; i < to; ++i) {
    if (SquaredToSegment(p, part[i], part[i + 1]) <= bound) return true;
  }
  return false;
}

// Whether some part of `alike` holds a place within `within` of p; the part that held the
// place before is asked first (the places looked at follow one another along the curve).
bool Near(const Point& p, const std::vector<const std::vector<Curve>*>& alike, double within,
          const Curve*& last) {
  if (last != nullptr && NearPart(p, *last, within)) return true;
  for (const std::vector<Curve>* parts : alike) {
    for (const Curve& part : *parts) {
      if (&part != last && NearPart(p, part, within)) {
        last = &part;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool WithinMarginAlong(const std::vector<Curve>& own,
                       const std::vector<const std::vector<Curve>*>& alike, double margin) {
  if (own.empty() || alike.empty() || !(margin > 0)) return false;
  // Every place of a segment stands within half a step of a place looked at, so places each
  // within the rest of the margin (less a little for rounding) of a curve alike keep the whole
  // segment within the margin.
  const double step = margin;
  const double within = 0.45 * margin;
  std::size_t looked = 0;
  const Curve* last = nullptr;
  for (const Curve& part : own) {
    if (part.empty()) continue;
    if (part.size() == 1) {
      if (++looked > kMostSamples || !Near(part.front(), alike, within, last)) return false;
      continue;
    }
    for (std::size_t i = 0; i + 1 < part.size(); ++i) {
      const Point& a = part[i];
      const Point& b = part[i + 1];
      const double length = std::hypot(b.first - a.first, b.second - a.second);
      if (!std::isfinite(length)) return false;
      const double n = std::ceil(length / step);
      if (n > static_cast<double>(kMostSamples - looked)) return false;
      const std::size_t count = static_cast<std::size_t>(n);
      for (std::size_t k = 0; k <= count; ++k) {
        const double t = count == 0 ? 0 : static_cast<double>(k) / static_cast<double>(count);
        const Point p{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
        if (++looked > kMostSamples || !Near(p, alike, within, last)) return false;
      }
    }
  }
  return true;
}

}  // namespace platform::chartlabels
