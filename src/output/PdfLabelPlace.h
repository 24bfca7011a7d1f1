#pragma once
// A curve label of a PDF chart placed by the chart labels' one placement at the page's one size
// of text; the chart then holds it, and the line joining it to its curve where it stands off
// it, for the labels placed after it. Clips, where given, keeps the page's curves clipped for
// all its labels.
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace pdflabels {

platform::chartlabels::Placement PlaceOnPage(platform::chartlabels::Chart& chart,
                                             const platform::chartlabels::Label& label,
                                             platform::chartlabels::Clips* clips = nullptr);

}  // namespace pdflabels
