#include "output/PlotLabels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "output/DrawText.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

namespace plotlabels {

void CurveLabelPlacer::Place(platform::qt::Canvas& c, const chartlabels::Chart& marks,
                             const chartlabels::Curve& own, std::size_t at, const QString& text,
                             const std::function<Offsets(double, double)>& preferred,
                             QPoint lastResort, int halfFont, int thickPen) {
  if (own.empty()) return;
  const int height = c.font.height;
  chartlabels::Chart chart = marks;
  chart.placed.insert(chart.placed.end(), placed_.begin(), placed_.end());
  // The label keeps off its own curve's strokes too.
  chart.curves.push_back(own);
  const std::size_t named = std::min(at, own.size() - 1);
  // Nearest points first, where the caller prefers it, then above the curve and below it, then
  // beside it (a little further out each time, past a grid line) where a steep curve leaves no
  // room over or under; where a tall narrow chart's grid leaves no room for the label at its
  // height, in a lower font: down to a third of the chart's, and where even that is too wide
  // for a narrow chart's grid cells, further down to six pixels.
  const int third = std::max(1, height / 3);
  const int lowest = std::min(third, 6);
  const auto next = [&](int h) {
    if (h > third) return std::max(third, h - std::max(1, height / 10));
    return h > lowest ? std::max(lowest, h - 2) : 0;
  };
  for (int h = height; h >= lowest && h > 0; h = next(h)) {
    c.font.height = h;
    const double w = c.TextWidth(text);
    const double th = c.TextHeight(text);
    chartlabels::Label label;
    label.along = &own;
    label.at = named;
    // Every point from a third of the height down, where the room is least.
    label.step = static_cast<std::size_t>(h <= third ? 1 : std::max(1, halfFont / 2));
    label.offsets = preferred(w, th);
    for (int away = 0; away < 4; ++away) {
      label.offsets.emplace_back(halfFont / 2 + away * halfFont, -th / 2);
      label.offsets.emplace_back(-w - halfFont / 2 - away * halfFont, -th / 2);
    }
    // A pixel of air about the box: the ink of a glyph may pass its advance; and half the
    // thickest pen, whose strokes' ink reaches that far either side of them (on a printed
    // page a curve is some pixels wide). A place off the point keeps its gap beyond that ink.
    const double pen = thickPen / 2;
    label.extent = {-2 - pen, -1 - pen, w + 2 + pen, th + 1 + pen};
    for (auto& [dx, dy] : label.offsets) {
      dx += dx > 0 ? pen : dx + w < 0 ? -pen : 0;
      dy += dy > 0 ? pen : dy + th < 0 ? -pen : 0;
    }
    std::optional<std::pair<double, double>> place = chartlabels::Place(chart, label);
    if (!place && h <= third) {
      // Off its curve (a narrow chart's grid may leave no room for it there), the nearest free
      // room above or below the named point and then further to either side; crossing a curve
      // is the last resort.
      const auto& [x, y] = own[named];
      chartlabels::Curve upright;
      for (int v = Trunc(chart.plot.low); v <= Trunc(chart.plot.high); ++v) {
        upright.emplace_back(x, v);
      }
      chartlabels::Label near = label;
      near.along = &upright;
      near.at = static_cast<std::size_t>(
          std::clamp(Trunc(y - chart.plot.low), 0, static_cast<int>(upright.size()) - 1));
      near.offsets.clear();
      for (int k = 0; k <= Trunc(chart.plot.right - chart.plot.left); ++k) {
        near.offsets.emplace_back(k - w / 2, 0);
        if (k > 0) near.offsets.emplace_back(-k - w / 2, 0);
      }
      place = chartlabels::Place(chart, near);
      if (!place && h == lowest) place = chartlabels::Place(chart, label, false);
      if (!place && h == lowest) place = chartlabels::Place(chart, near, false);
    }
    if (place) {
      const int x = Trunc(std::round(place->first));
      const int y = Trunc(std::round(place->second));
      c.TextOut(x, y, text);
      placed_.push_back(label.extent.Moved(x, y));
      c.font.height = height;
      return;
    }
  }
  c.font.height = height;
  // Nowhere clear: at the caller's last resort, but inside the curve area all the same.
  const auto inside = [](double value, double low, double high) {
    return std::max(low, std::min(value, high));
  };
  const double w = c.TextWidth(text);
  const double th = c.TextHeight(text);
  c.TextOut(Trunc(inside(lastResort.x(), marks.plot.left + 1, marks.plot.right - 1 - w)),
            Trunc(inside(lastResort.y(), marks.plot.low + 1, marks.plot.high - 1 - th)), text);
}

}  // namespace plotlabels
