#pragma once
// A label's curves as its placement measures them: its own and those alike, clipped into the
// plot with the room each part takes, and the one reading of a text as its own curve's.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace platform::chartlabels::measured {

// A curve as a reader sees it in the plot: the parts of it inside, each running from left to
// right (where the curve turns back, a part ends), a point that is not a number ending one.
using Pieces = std::vector<Curve>;

// Pieces with the room each takes.
struct Bounded {
  const Pieces* pieces = nullptr;
  const std::vector<Box>* bounds = nullptr;
};

// The distance from a box to the nearest of the pieces, as Distance. A piece whose room stands
// further off than the nearest yet (or than `within`) is passed over: none of it is nearer.
double Nearest(const Bounded& pieces, const Box& box, double within, std::size_t& measured);

// A label's curves as they are measured: its own and those alike, inside the plot.
struct Measured {
  const Pieces* own = nullptr;
  Bounded ownBounded;
  std::vector<const Pieces*> alike;
  std::vector<Bounded> alikeBounded;
  // The own parts' segments joined end to end, and the length along them up to each.
  std::vector<std::pair<const Curve*, std::size_t>> segments;
  std::vector<double> upTo = {0};
};

// The label's curves clipped into the chart's plot (kept in `clips`), thinned to `most` segments.
Measured Measure(const Chart& chart, const Label& label, std::size_t most, Clips& clips);

// Room for rounding where one distance is weighed against another measured apart.
inline double Hair(double d) { return 1e-7 * (1 + d); }

// Whether the text of a box tried stands within `reach` of its own curve and nearer it than any
// alike by the margin. Where the stretches of its own curve clear of curves alike by the margin
// are given, a text nearest its own curve off them is not.
bool ReadAsOwn(const Measured& m, const Label& label, const Box& tried, double reach,
               std::size_t& measured, const Bounded* stretches = nullptr);

}  // namespace platform::chartlabels::measured
