#include "platform/core/ChartCover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace platform::chartlabels {

namespace {

using Point = std::pair<double, double>;

// Places looked at in all, past which the test gives up (and the search runs as it would).
constexpr std::size_t kMostSamples = 1 << 14;

// Pairs of segments the stretches measure in all, past which they are not known (and the search
// runs as it would).
constexpr std::size_t kMostPairs = 1 << 10;

// Places a segment of its own curve holds on average, past which the cover is measured segment
// by segment.
constexpr double kPlacesASegment = 16;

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

// The fractions of the segment a-b within `r` of the segment c-d, its edge included: the one
// interval where the segment's line meets the round-ended band about c-d. None where they are
// further apart.
std::optional<std::pair<double, double>> WithinOf(const Point& a, const Point& b, const Point& c,
                                                  const Point& d, double r) {
  const double vx = b.first - a.first, vy = b.second - a.second;
  double from = HUGE_VAL, to = -HUGE_VAL;
  const auto take = [&](double t0, double t1) {
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    if (t0 > t1) return;
    from = std::min(from, t0);
    to = std::max(to, t1);
  };
  // The round ends: where the line stands within r of each end.
  for (const Point& e : {c, d}) {
    const double ex = a.first - e.first, ey = a.second - e.second;
    const double qa = vx * vx + vy * vy, qb = 2 * (ex * vx + ey * vy);
    const double qc = ex * ex + ey * ey - r * r;
    if (qa == 0) {
      if (qc <= 0) take(0, 1);
      continue;
    }
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) continue;
    const double root = std::sqrt(disc);
    take((-qb - root) / (2 * qa), (-qb + root) / (2 * qa));
  }
  // The band between them: within r across c-d and between its ends along it.
  const double ux = d.first - c.first, uy = d.second - c.second;
  const double length = std::hypot(ux, uy);
  if (length > 0) {
    const double nx = ux / length, ny = uy / length;
    // Along and across c-d, at a and as the segment runs.
    const double along = (a.first - c.first) * nx + (a.second - c.second) * ny;
    const double alongStep = vx * nx + vy * ny;
    const double across = -(a.first - c.first) * ny + (a.second - c.second) * nx;
    const double acrossStep = -vx * ny + vy * nx;
    double t0 = 0, t1 = 1;
    const auto clip = [&](double start, double step, double low, double high) {
      if (step == 0) {
        if (start < low || start > high) t1 = -1;
        return;
      }
      double e0 = (low - start) / step, e1 = (high - start) / step;
      if (e0 > e1) std::swap(e0, e1);
      t0 = std::max(t0, e0);
      t1 = std::min(t1, e1);
    };
    clip(along, alongStep, 0, length);
    clip(across, acrossStep, -r, r);
    take(t0, t1);
  }
  if (from > to) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace

Stretches ClearStretches(const std::vector<Curve>& own,
                         const std::vector<const std::vector<Curve>*>& alike, double margin) {
  Stretches stretches;
  // Past the most pairs of segments measured, nothing is known: all of it is taken as clear.
  std::size_t pairs = 0;
  const auto unknown = [&] {
    Stretches all;
    all.whole = true;
    all.clear = own;
    return all;
  };
  // A hair inside the margin, so that rounding never takes a clear place for a covered one.
  const double r = margin - 1e-7 * (1 + margin);
  const auto keep = [&](const Point& p, const Point& q) {
    if (stretches.clear.empty() || stretches.clear.back().back() != p)
      stretches.clear.push_back({p});
    stretches.clear.back().push_back(q);
  };
  bool covered = false;
  std::vector<std::pair<double, double>> within;
  for (const Curve& part : own) {
    if (part.size() == 1) {
      // A point alone is within the margin where a segment alike is.
      const Point& p = part.front();
      bool near = false;
      for (const std::vector<Curve>* parts : alike) {
        for (const Curve& other : *parts) {
          for (std::size_t j = 0; !near && j < other.size(); ++j) {
            const Point& c = other[j];
            const Point& d = other[j + 1 < other.size() ? j + 1 : j];
            near = WithinOf(p, p, c, d, r).has_value();
            if (++pairs > kMostPairs) return unknown();
          }
        }
      }
      covered = covered || near;
      if (!near) stretches.clear.push_back({p});
      continue;
    }
    for (std::size_t i = 0; i + 1 < part.size(); ++i) {
      const Point& a = part[i];
      const Point& b = part[i + 1];
      // The segments alike about its span, as far across as the margin.
      const double left = std::min(a.first, b.first) - r, right = std::max(a.first, b.first) + r;
      const double low = std::min(a.second, b.second) - r, high = std::max(a.second, b.second) + r;
      within.clear();
      for (const std::vector<Curve>* parts : alike) {
        for (const Curve& other : *parts) {
          if (other.empty()) continue;
          auto k = std::lower_bound(other.begin(), other.end(), left,
                                    [](const Point& q, double x) { return q.first < x; });
          std::size_t j = k == other.begin() ? 0 : static_cast<std::size_t>(k - other.begin()) - 1;
          for (; j < other.size() && other[j].first <= right; ++j) {
            const Point& c = other[j];
            const Point& d = other[j + 1 < other.size() ? j + 1 : j];
            if (std::max(c.second, d.second) < low || std::min(c.second, d.second) > high) continue;
            if (++pairs > kMostPairs) return unknown();
            if (const auto t = WithinOf(a, b, c, d, r)) within.push_back(*t);
          }
        }
      }
      // What is left of the segment past the fractions within the margin.
      std::sort(within.begin(), within.end());
      double t = 0;
      const auto at = [&](double f) {
        return Point{a.first + (b.first - a.first) * f, a.second + (b.second - a.second) * f};
      };
      for (const auto& [t0, t1] : within) {
        covered = true;
        if (t0 > t) keep(t == 0 ? a : at(t), at(t0));
        t = std::max(t, t1);
      }
      if (t < 1) keep(t == 0 ? a : at(t), b);
    }
  }
  if (!covered) {
    stretches.whole = true;
    stretches.clear = own;
  }
  return stretches;
}

bool FewLongSegments(const std::vector<Curve>& own, double margin) {
  double length = 0;
  std::size_t segments = 0;
  for (const Curve& part : own) {
    for (std::size_t i = 0; i + 1 < part.size(); ++i) {
      length += std::hypot(part[i + 1].first - part[i].first, part[i + 1].second - part[i].second);
      ++segments;
    }
  }
  return segments > 0 && static_cast<double>(segments) * kPlacesASegment < length / margin;
}

bool WithinMarginAlong(const std::vector<Curve>& own,
                       const std::vector<const std::vector<Curve>*>& alike, double margin) {
  if (own.empty() || alike.empty() || !(margin > 0)) return false;
  // A curve of few long segments (one out of measure, crossing the plot) is measured segment by
  // segment against the segments alike about it, at once and exactly; a curve of many short
  // ones is looked at place by place, where mostly the first places tell it leaves the others.
  if (FewLongSegments(own, margin)) {
    const Stretches stretches = ClearStretches(own, alike, margin);
    return !stretches.whole && stretches.clear.empty();
  }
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
