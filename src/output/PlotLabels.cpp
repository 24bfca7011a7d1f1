#include "output/PlotLabels.h"

#include <QFontMetrics>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>

#include "output/DrawText.h"
#include "platform/core/ChartCells.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

namespace plotlabels {

namespace {

// The smallest font a label is read in: a label is not written lower.
constexpr int kSmallestFont = 8;

}  // namespace

CurveLabelPlacer::Kept& CurveLabelPlacer::CellsOf(const chartlabels::Chart& marks) {
  const bool grown = kept_ && kept_->plot == marks.plot && kept_->rules == marks.rules &&
                     kept_->curves.size() <= marks.curves.size() &&
                     std::equal(kept_->curves.begin(), kept_->curves.end(), marks.curves.begin());
  if (!grown) {
    kept_.emplace(Kept{marks.plot,
                       marks.rules,
                       {},
                       chartlabels::Cells(marks.plot),
                       chartlabels::Cells(marks.plot)});
    for (const chartlabels::Rule& r : marks.rules) kept_->lines.Mark(r);
  }
  for (std::size_t k = kept_->curves.size(); k < marks.curves.size(); ++k) {
    kept_->strokes.Mark(marks.curves[k]);
    kept_->curves.push_back(marks.curves[k]);
  }
  return *kept_;
}

void CurveLabelPlacer::Place(platform::qt::Canvas& c, const chartlabels::Chart& marks,
                             const chartlabels::Curve& own, std::size_t at, const QString& text,
                             const std::function<Offsets(double, double)>& preferred,
                             QPoint lastResort, int halfFont, int thickPen,
                             const std::vector<const chartlabels::Curve*>* alike, double reach) {
  if (own.empty()) return;
  const int height = c.font.height;
  chartlabels::Chart chart = marks;
  chart.placed.insert(chart.placed.end(), placed_.begin(), placed_.end());
  // The label keeps off its own curve's strokes too.
  chart.curves.push_back(own);
  // Everything drawn as cells, for all the places and fonts tried: the drawing's marks as kept,
  // the labels placed and the label's own curve (where the marks lack it) added to a copy.
  const Kept& kept = CellsOf(marks);
  chartlabels::Cells lines = kept.lines, strokes = kept.strokes;
  for (const chartlabels::Box& b : chart.placed) lines.Mark(b);
  if (std::find(marks.curves.begin(), marks.curves.end(), own) == marks.curves.end()) {
    strokes.Mark(own);
  }
  chart.lines = &lines;
  chart.strokes = &strokes;
  const std::size_t named = std::min(at, own.size() - 1);
  // A curve that is the same line as its own is none to tell it from.
  std::vector<const chartlabels::Curve*> told;
  if (alike != nullptr) told = chartlabels::TellApart(own, *alike);
  // Nearest points first, where the caller prefers it, then above the curve and below it, then
  // beside it (a little further out each time, past a grid line) where a steep curve leaves no
  // room over or under, then beyond a neighbouring stroke; where the chart leaves no room for
  // the label at its height, in a lower font, down to a third of the chart's but never below
  // the smallest a label is read in, so that it stays readable beside the axes' numbers.
  const int third = std::max(1, height / 3);
  const int lowest = std::max(third, std::min(kSmallestFont, height));
  const auto next = [&](int h) { return h - std::max(1, height / 10); };
  for (int h = height; h >= lowest; h = h > lowest ? std::max(lowest, next(h)) : 0) {
    c.font.height = h;
    const double w = c.TextWidth(text);
    const double th = c.TextHeight(text);
    chartlabels::Label label;
    label.along = &own;
    label.at = named;
    label.step = static_cast<std::size_t>(std::max(1, halfFont / 2));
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
    // Near enough to be read as its curve's: within one and a half of the chart's font heights.
    label.farthest = 1.5 * height;
    if (alike != nullptr) {
      // The text's ink, as a reader sees it against the curves.
      const QFontMetrics fm(platform::qt::CellHeightFont(c.font.face, h, c.font.bold));
      const QRect ink = fm.tightBoundingRect(text);
      label.alike = &told;
      label.reach = reach;
      label.ink = {std::min(0, ink.left()) + 0.0, fm.ascent() + ink.top() + 0.0,
                   std::max(ink.right() + 1, fm.horizontalAdvance(text)) + 0.0,
                   fm.ascent() + ink.bottom() + 1.0};
    }
    for (auto& [dx, dy] : label.offsets) {
      dx += dx > 0 ? pen : dx + w < 0 ? -pen : 0;
      dy += dy > 0 ? pen : dy + th < 0 ? -pen : 0;
    }
    std::optional<std::pair<double, double>> place = chartlabels::AtPoints(chart, label);
    // Beside its curve, else beside it beyond a neighbouring stroke or rule, still near it: the
    // two found in one search.
    if (!place) place = chartlabels::BesideEitherWay(chart, label);
    // The free room nearest its point, where none is nearer its curve.
    if (!place && h == lowest) place = chartlabels::NearestRoom(chart, label);
    // Where no free room within reach is read as its own (a narrow chart crowded with closure
    // curves), the free room nearest its point that is still nearer its own curve than any
    // alike, further off: a curve through its text would leave it unread.
    if (!place && h == lowest && label.alike != nullptr) {
      chartlabels::Label further = label;
      further.reach = HUGE_VAL;
      place = chartlabels::NearestRoom(chart, further);
      // None at all: the free room nearest its point, as a label told of no curve alike.
      further.alike = nullptr;
      if (!place) place = chartlabels::NearestRoom(chart, further);
    }
    // Crossing a curve is the last resort.
    if (!place && h == lowest) place = chartlabels::Place(chart, label, false);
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
