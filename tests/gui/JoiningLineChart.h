#pragma once
// A chart where a label's joining line runs through room a later label could take: level rules
// 4 apart, too close for any text, left of x 300 (room right of it), broken by a window between
// x 250 and 280 from y 92 to 128 too narrow for a long text; the first curve among the rules at
// y 110 ending in the window at x `end`, the later one along the window's top edge at y 97. A
// long label on the first curve is joined to it from the room right, its short line through the
// window at y 110: `end` stands further from the room than the label's reach and nearer than a
// joining line's length.
#include "platform/core/ChartLabels.h"

namespace joiningline {

inline platform::chartlabels::Curve First(double end) {
  return {{230, 110}, {250, 110}, {end, 110}};
}

inline const platform::chartlabels::Curve kLater = [] {
  platform::chartlabels::Curve later;
  for (int x = 250; x <= 280; x += 5) later.emplace_back(x, 97);
  return later;
}();

inline platform::chartlabels::Chart Chart(double end) {
  platform::chartlabels::Chart chart;
  chart.plot = {10, 10, 410, 210};
  for (double y = 12; y < 210; y += 4) {
    if (y > 92 && y < 128) {
      chart.rules.push_back({false, y, 10, 250});
      chart.rules.push_back({false, y, 280, 300});
    } else {
      chart.rules.push_back({false, y, 10, 300});
    }
  }
  chart.curves = {First(end), kLater};
  return chart;
}

}  // namespace joiningline
