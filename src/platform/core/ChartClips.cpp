// The curves as a label measures them: clipped to the plot, thinned, split where they turn back,
// with the room each part takes; kept across a drawing's labels.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace platform::chartlabels {

namespace {

// A curve as a reader sees it in the plot: the parts of it inside, each running from left to
// right (where the curve turns back, a part ends), a point that is not a number ending one.
using Pieces = std::vector<Curve>;

// An endless figure of a point, from its neighbour: so far off that the segment runs through the
// plot as the endless one would, yet near enough for the clipped ends to keep their fractions.
Point FiniteNear(const Point& point, const Point& neighbour) {
  constexpr double kFar = 1e12;
  const auto finite = [](double v, double from) {
    return std::isinf(v) ? from + std::copysign(kFar, v) : v;
  };
  return {finite(point.first, neighbour.first), finite(point.second, neighbour.second)};
}

// The part of the segment a-b inside the box: the ends are computed from the nearer end of the
// segment, so that a segment from far off keeps its place near the box.
std::optional<std::pair<Point, Point>> Clip(const Point& a, const Point& b, const Box& box) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  const auto part = SegmentPart(a, b, box);
  if (!part) return std::nullopt;
  const auto [t0, t1] = *part;
  const auto at = [&](double t) {
    const Point p = t <= 0.5 ? Point{a.first + t * dx, a.second + t * dy}
                             : Point{b.first - (1 - t) * dx, b.second - (1 - t) * dy};
    return Point{std::clamp(p.first, box.left, box.right), std::clamp(p.second, box.low, box.high)};
  };
  return std::pair{at(t0), at(t1)};
}

// The curve inside the box, thinned to `most` segments at most.
Pieces Clipped(const Curve& curve, const Box& box, std::size_t most) {
  Pieces pieces;
  const auto add = [&](const Point& p, const Point& q) {
    if (pieces.empty() || pieces.back().back() != p) pieces.push_back({p});
    pieces.back().push_back(q);
  };
  const auto finite = [](const Point& p) { return !std::isnan(p.first) && !std::isnan(p.second); };
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const Point& p = curve[i];
    if (!finite(p)) continue;
    if (i + 1 == curve.size() || !finite(curve[i + 1])) {
      // A point alone (its neighbours no number or none) is a piece of its own where it is inside.
      const bool alone = i == 0 || !finite(curve[i - 1]);
      if (alone && std::isfinite(p.first) && std::isfinite(p.second) && p.first >= box.left &&
          p.first <= box.right && p.second >= box.low && p.second <= box.high) {
        pieces.push_back({p});
      }
      continue;
    }
    const Point& q = curve[i + 1];
    // Mostly the segment lies inside: kept as it is, which is what clipping it would give.
    const auto inside = [&](const Point& r) {
      return r.first >= box.left && r.first <= box.right && r.second >= box.low &&
             r.second <= box.high;
    };
    if (inside(p) && inside(q)) {
      // And the points after it that are inside too, at once.
      add(p, q);
      std::size_t j = i + 2;
      while (j < curve.size() && inside(curve[j])) ++j;
      Curve& piece = pieces.back();
      piece.insert(piece.end(), curve.begin() + static_cast<long>(i) + 2,
                   curve.begin() + static_cast<long>(j));
      i = j - 2;
      continue;
    }
    if (std::isinf(p.first + p.second) && std::isinf(q.first + q.second)) continue;
    const auto part = Clip(FiniteNear(p, q), FiniteNear(q, p), box);
    if (part) add(part->first, part->second);
  }
  // Thinned: every k-th point of a part kept, and its ends.
  std::size_t segments = 0;
  for (const Curve& piece : pieces) segments += piece.size() - 1;
  if (segments > most) {
    const std::size_t k = (segments + most - 1) / most + 1;
    for (Curve& piece : pieces) {
      Curve kept;
      for (std::size_t j = 0; j < piece.size(); j += k) kept.push_back(piece[j]);
      if (kept.back() != piece.back()) kept.push_back(piece.back());
      piece = std::move(kept);
    }
  }
  // Each part from left to right: split where it turns back, the parts running leftwards turned.
  Pieces runs;
  for (Curve& piece : pieces) {
    // Mostly a part never turns back: it is its own run.
    const bool rightwards =
        std::adjacent_find(piece.begin(), piece.end(), [](const Point& a, const Point& b) {
          return b.first < a.first;
        }) == piece.end();
    if (rightwards) {
      runs.push_back(std::move(piece));
      continue;
    }
    Curve run = {piece.front()};
    int way = 0;
    for (std::size_t j = 1; j < piece.size(); ++j) {
      const double dx = piece[j].first - run.back().first;
      const int turn = dx > 0 ? 1 : dx < 0 ? -1 : 0;
      if (way != 0 && turn != 0 && turn != way) {
        const Point turned = run.back();
        if (way < 0) std::reverse(run.begin(), run.end());
        runs.push_back(std::move(run));
        run = {turned};
        way = 0;
      }
      if (way == 0) way = turn;
      run.push_back(piece[j]);
    }
    if (way < 0) std::reverse(run.begin(), run.end());
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace

const std::vector<Curve>& Clips::Of(const Curve& curve, const Box& plot, std::size_t most) {
  // The same points bit for bit: a point that is no number is the same as itself.
  const auto same = [](const Curve& a, const Curve& b) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const Point& p, const Point& q) {
      return bits(p.first) == bits(q.first) && bits(p.second) == bits(q.second);
    });
  };
  const auto at =
      std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k->curve == &curve; });
  if (at != kept_.end()) {
    if (!((*at)->plot == plot && (*at)->most == most && same((*at)->points, curve))) {
      *at = Keep(curve, plot, most);
    }
    return (*at)->parts;
  }
  kept_.push_back(Keep(curve, plot, most));
  return kept_.back()->parts;
}

std::unique_ptr<Clips::Kept> Clips::Keep(const Curve& curve, const Box& plot, std::size_t most) {
  auto kept =
      std::make_unique<Kept>(Kept{&curve, curve, plot, most, Clipped(curve, plot, most), {}});
  kept->bounds.reserve(kept->parts.size());
  for (const Curve& part : kept->parts) kept->bounds.push_back(RoomOf(part));
  return kept;
}

const std::vector<Box>& Clips::BoundsOf(const std::vector<Curve>& parts) const {
  static const std::vector<Box> kNone;
  const auto at =
      std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return &k->parts == &parts; });
  return at != kept_.end() ? (*at)->bounds : kNone;
}

}  // namespace platform::chartlabels
