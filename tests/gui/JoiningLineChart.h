#pragma once
// A chart where a label's joining line runs through room a later label could take: level rules
// 4 apart, too close for any text, left of x 300 (room right of it), broken by a window between
// x 150 and 200 from y 92 to 128 too narrow for a long text; the first curve among the rules at
// y 110 ending at x 60, the later one along the window's edge at y 97. A long label on the first
// curve is joined to it from the room right, its line through the window at y 110.
#include "platform/core/ChartLabels.h"

namespace joiningline {

inline const platform::chartlabels::Curve kFirst = {{20, 110}, {40, 110}, {60, 110}};

inline const platform::chartlabels::Curve kLater = [] {
  platform::chartlabels::Curve later;
  for (int x = 150; x <= 200; x += 5) later.emplace_back(x, 97);
  return later;
}();

inline platform::chartlabels::Chart Chart() {
  platform::chartlabels::Chart chart;
  chart.plot = {10, 10, 410, 210};
  for (double y = 12; y < 210; y += 4) {
    if (y > 92 && y < 128) {
      chart.rules.push_back({false, y, 10, 150});
      chart.rules.push_back({false, y, 200, 300});
    } else {
      chart.rules.push_back({false, y, 10, 300});
    }
  }
  chart.curves = {kFirst, kLater};
  return chart;
}

}  // namespace joiningline
