/*
 * Measures how far a label's text stands from its own curve and from curves alike, to decide whose
 * label it reads as. Measure gathers the clipped pieces and their bounds once per label; ReadAsOwn
 * then asks Nearest about each box tried. The result of Measure points into what `clips` holds, so
 * `clips` must outlive it.
 */
#include "platform/core/ChartMeasured.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels::measured {

double Nearest(const Bounded& pieces, const Box& box, double within, std::size_t& measured) {
  double nearest = HUGE_VAL;
  const std::vector<Box>& bounds = *pieces.bounds;
  // Without one bound per piece, the box stands in for each bound: the gaps are then zero and no
  // piece is skipped.
  const bool bounded = bounds.size() == pieces.pieces->size();
  for (std::size_t i = 0; i < pieces.pieces->size(); ++i) {
    // The limit shrinks as nearer pieces are found, so later ones are skipped sooner.
    const double limit = std::min(within, nearest);
    const Box& b = bounded ? bounds[i] : box;
    const double gapX = std::max({b.left - box.right, 0.0, box.left - b.right});
    const double gapY = std::max({b.low - box.high, 0.0, box.low - b.high});
    // With a little room for rounding: such a piece may stand at the limit exactly.
    const double slack = 1e-9 * (1 + limit);
    if (gapX > limit + slack || gapY > limit + slack ||
        gapX * gapX + gapY * gapY > (limit + slack) * (limit + slack)) {
      continue;
    }
    nearest = std::min(nearest, Distance((*pieces.pieces)[i], box, limit, measured));
  }
  return nearest;
}

Measured Measure(const Chart& chart, const Label& label, std::size_t most, Clips& clips) {
  // Static, so the pointers stay valid after return and `own` is never null.
  static const Pieces kNone;
  Measured m;
  const Curve* own = label.own != nullptr ? label.own : label.along;
  static const std::vector<Box> kNoBounds;
  m.own = own != nullptr ? &clips.Of(*own, chart.plot, most) : &kNone;
  m.ownBounded = {m.own, own != nullptr ? &clips.BoundsOf(*m.own) : &kNoBounds};
  if (label.alike != nullptr) {
    for (const Curve* other : *label.alike) {
      if (other == nullptr) continue;
      m.alike.push_back(&clips.Of(*other, chart.plot, most));
      m.alikeBounded.push_back({m.alike.back(), &clips.BoundsOf(*m.alike.back())});
    }
  }
  std::size_t segments = 0;
  // A piece of one point adds no segment; an empty one would wrap the unsigned count.
  for (const Curve& piece : *m.own) segments += piece.size() - 1;
  m.segments.reserve(segments);
  m.upTo.reserve(segments + 1);
  for (const Curve& piece : *m.own) {
    for (std::size_t j = 0; j + 1 < piece.size(); ++j) {
      m.segments.emplace_back(&piece, j);
      const Point& a = piece[j];
      const Point& b = piece[j + 1];
      // Segments of lengths 5 and 3 give 0, 5, 8: segment i runs from upTo[i] to upTo[i + 1], and
      // gaps between pieces add nothing.
      m.upTo.push_back(m.upTo.back() + std::hypot(b.first - a.first, b.second - a.second));
    }
  }
  return m;
}

bool ReadAsOwn(const Measured& m, const Label& label, const Box& tried, double reach,
               std::size_t& measured, const Bounded* stretches) {
  const Box ink = label.ink.Moved(tried.left - label.extent.left, tried.low - label.extent.low);
  const double mine = Nearest(m.ownBounded, ink, reach, measured);
  // With no own pieces the distance is HUGE_VAL, which fails every finite reach.
  if (!(mine <= reach)) return false;
  if (stretches != nullptr) {
    const double within = mine + Hair(mine);
    if (!(Nearest(*stretches, ink, within, measured) <= within)) return false;
  }
  // At distance 3 with font 16 the margin is 2, so a curve alike at 5 or nearer rejects the box.
  const double clear = mine + Margin(label);
  return std::none_of(m.alikeBounded.begin(), m.alikeBounded.end(), [&](const Bounded& other) {
    return Nearest(other, ink, clear, measured) <= clear;
  });
}

}  // namespace platform::chartlabels::measured
