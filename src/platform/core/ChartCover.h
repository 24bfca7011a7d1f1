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

// The stretches of `own` (as above) that stand further than `margin` from every part of
// `alike`, each a run of its points from left to right; none where the whole of it is within
// the margin of them. Where a label's text is nearest its own curve at a place off these
// stretches, a curve alike stands within the margin of that place too: the text is not nearer
// its own curve by the margin there. The stretches hold every such place (their ends may reach a
// hair into the margin). None is made where no place of `own` is within the margin, or where
// they would measure more pairs of segments than a bounded number: `whole` says so, and the
// stretches are then all of it.
struct Stretches {
  bool whole = false;
  std::vector<Curve> clear;
};
// Whether `own` is of few segments for its length in margins (a curve out of measure crossing
// the plot): there its stretches are measured at little cost.
bool FewLongSegments(const std::vector<Curve>& own, double margin);

Stretches ClearStretches(const std::vector<Curve>& own,
                         const std::vector<const std::vector<Curve>*>& alike, double margin);

}  // namespace platform::chartlabels
