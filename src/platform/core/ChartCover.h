#pragma once
// Whether a label's own curve runs within a margin of curves of its colour along all of its
// length in the plot. Where it does, no place can stand nearer its own curve than any alike by
// that margin, and no joining line can end where its curve stands clear of them: the label's
// search can be skipped without changing what it finds.
#include <cstddef>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

// `own` and each of `alike` as measured: parts inside the plot, each running left to right. True
// only where every place of `own` stands within `margin` of some part of `alike`; the test looks
// at a bounded number of places and gives false where it would pass them (or own has none).
bool WithinMarginAlong(const std::vector<Curve>& own,
                       const std::vector<const std::vector<Curve>*>& alike, double margin);

}  // namespace platform::chartlabels
