// Curve labels and axis numbers of the fan-curve chart kept readable: a label stands near the
// column its curve names it at, but off every rule of the chart (frame, grid and the operating
// point's lines), and the flow numbers keep apart where a narrow chart has a tall font.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/ChartLabels.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

std::vector<chartlabels::Rule> PlotFanCurves::ChartRules() const {
  const double top = CurveArea.top, bottom = CurveArea.bottom, left = CurveArea.left;
  const double efficiency = EfficiencyAxisArea.left, power = PowerAxisArea.left;
  std::vector<chartlabels::Rule> rules = {{true, left, top, bottom},
                                          {true, efficiency, top, bottom},
                                          {true, power, top, bottom},
                                          {false, bottom, left, power}};
  // The ticks that reach into the chart: the grid's minor ones and the efficiency axis's.
  if (ShowGrid) {
    for (const auto& [from, to] : MinorTicks()) {
      const bool upright = from.x() == to.x();
      rules.push_back(upright ? chartlabels::Rule{true, from.x() + 0.0,
                                                  std::min(from.y(), to.y()) + 0.0,
                                                  std::max(from.y(), to.y()) + 0.0}
                              : chartlabels::Rule{false, from.y() + 0.0,
                                                  std::min(from.x(), to.x()) + 0.0,
                                                  std::max(from.x(), to.x()) + 0.0});
    }
  }
  for (int j = 1; j <= 5; ++j) {
    const double y = Trunc(EfficiencyAxisArea.bottom - j * EfficiencyAxisArea.Height() / 5.0);
    rules.push_back({false, y, efficiency, efficiency + HalfFont});
  }
  if (ShowGrid) {
    rules.push_back({false, top, left, efficiency});
    for (int k = 1; k <= 6; ++k) {
      rules.push_back({false, Trunc(PressureAxisArea.bottom - k * PressureAxisArea.Height() / 7.0) + 0.0,
                       left, efficiency});
      rules.push_back({true, Trunc(FlowLabelArea.left + k * FlowLabelArea.Width() / 7.0) + 0.0, top,
                       bottom});
    }
  }
  if (MarkedFlow >= 0.0 && FlowAxisMax > 0.0) {
    const double H = CurveArea.Height();
    const double x = Trunc(left + MarkedFlow * unittext::Factor(factorslot::kVolume) *
                                      (efficiency - left) / FlowAxisMax);
    const double sp = Trunc(bottom - H * SP(MarkedFlow) *
                                         unittext::Factor(factorslot::kPressure) / PressureAxisMax);
    const double bhp = Trunc(bottom - H * BHP(MarkedFlow) *
                                          unittext::Factor(factorslot::kPower) / PowerAxisMax);
    const double se = Trunc(bottom - H * SE(MarkedFlow));
    rules.push_back({true, x, top, bottom});
    rules.push_back({false, sp, left, x});
    rules.push_back({false, bhp, x, power});
    rules.push_back({false, se, x, efficiency});
  }
  return rules;
}

void PlotFanCurves::DrawLabel(int column, const QString& text, double rise, int shift,
                              const std::function<int(int)>& curveY) {
  if (Canvas == nullptr) return;
  const int W = std::max(0, CurveArea.Width());
  chartlabels::Curve own;
  for (int i = 0; i <= W; ++i) own.emplace_back(CurveArea.left + i, CurveArea.top + curveY(i));
  PlaceCurveLabel(own, static_cast<std::size_t>(std::clamp(column, 0, W)), text, rise, shift);
}

void PlotFanCurves::DrawLabelNearest(const std::vector<QPoint>& drawn, int column,
                                     const QString& text, double rise, int shift) {
  if (drawn.empty()) return;
  // The curve as its strokes run, at every column between its first point and its last: a
  // closing stroke across the label's column holds the point nearest it.
  chartlabels::Curve own;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    const QPoint& p = drawn[k];
    own.emplace_back(CurveArea.left + p.x(), CurveArea.top + p.y());
    if (k + 1 == drawn.size()) break;
    const QPoint& q = drawn[k + 1];
    for (int x = p.x() + 1; x < q.x(); ++x) {
      own.emplace_back(CurveArea.left + x,
                       CurveArea.top + p.y() +
                           (q.y() - p.y()) * static_cast<double>(x - p.x()) / (q.x() - p.x()));
    }
  }
  const int at = std::clamp(column, drawn.front().x(), drawn.back().x()) - drawn.front().x();
  PlaceCurveLabel(own, static_cast<std::size_t>(at), text, rise, shift);
}

void PlotFanCurves::PlaceCurveLabel(const chartlabels::Curve& own, std::size_t at,
                                    const QString& text, double rise, int shift) {
  const auto& [x, y] = own[at];
  PlaceLabel(own, at, text,
             [&](double, double) {
               return std::vector<std::pair<double, double>>{
                   {shift, Trunc(-rise * FontHeight)}, {shift, HalfFont / 2}};
             },
             QPoint(Trunc(x) + shift, Trunc(y - rise * FontHeight)));
}

void PlotFanCurves::PlaceLabel(const chartlabels::Curve& own, std::size_t at, const QString& text,
                               const PreferredOffsets& preferred, QPoint lastResort) {
  if (Canvas == nullptr || own.empty()) return;
  platform::qt::Canvas& c = *Canvas;
  const int height = c.font.height;
  chartlabels::Chart chart;
  chart.plot = {static_cast<double>(CurveArea.left), static_cast<double>(ShowGrid ? CurveArea.top : Bounds.top),
                static_cast<double>(PowerAxisArea.left), static_cast<double>(CurveArea.bottom)};
  chart.rules = ChartRules();
  chart.placed = placedLabels_;
  // The efficiency axis's numbers are written after the curves: their room is kept now.
  for (const chartlabels::Box& b : PercentNumbers()) chart.placed.push_back(b);
  // The efficiency, power and pressure curves column by column, the system curve and the
  // closure curves as they are drawn, and the label's own.
  const int W = std::max(0, CurveArea.Width());
  const double H = CurveArea.Height();
  chart.curves.resize(3);
  for (int i = 0; i <= W; ++i) {
    const double q = ColumnFlow(i);
    const double x = CurveArea.left + i;
    const double top = CurveArea.top;
    chart.curves[0].emplace_back(x, top + Trunc(H - H * SE(q)));
    chart.curves[1].emplace_back(
        x, top + Trunc(H - H * BHP(q) * unittext::Factor(factorslot::kPower) / PowerAxisMax));
    chart.curves[2].emplace_back(
        x, top + Trunc(H - H * SP(q) * unittext::Factor(factorslot::kPressure) / PressureAxisMax));
  }
  if (SystemFlow > 0.0) {
    chartlabels::Curve system;
    for (const QPoint& p : SystemCurvePoints(SystemFlow, SystemPressure)) {
      system.emplace_back(p.x(), p.y());
    }
    chart.curves.push_back(std::move(system));
  }
  chart.curves.insert(chart.curves.end(), closureCurves_.begin(), closureCurves_.end());
  chart.curves.push_back(own);
  const std::size_t named = std::min(at, own.size() - 1);
  // Nearest points first, where the caller prefers it, then above the curve and below it, then
  // beside it (a little further out each time, past a grid line) where a steep curve leaves no
  // room over or under; where a tall narrow chart's grid leaves no room for the label at its
  // height, in a lower font.
  const int lowest = std::max(1, height / 3);
  for (int h = height; h >= lowest; h = h > lowest ? std::max(lowest, h - std::max(1, height / 10)) : 0) {
    c.font.height = h;
    const double w = c.TextWidth(text);
    const double th = c.TextHeight(text);
    chartlabels::Label label;
    label.along = &own;
    label.at = named;
    // Every point at the lowest height, where the room is least.
    label.step = static_cast<std::size_t>(h == lowest ? 1 : std::max(1, HalfFont / 2));
    label.offsets = preferred(w, th);
    for (int away = 0; away < 4; ++away) {
      label.offsets.emplace_back(HalfFont / 2 + away * HalfFont, -th / 2);
      label.offsets.emplace_back(-w - HalfFont / 2 - away * HalfFont, -th / 2);
    }
    // A pixel of air about the box: the ink of a glyph may pass its advance; and half the
    // thickest pen, whose strokes' ink reaches that far either side of them (on a printed
    // page a curve is some pixels wide). A place off the point keeps its gap beyond that ink.
    const double pen = ThickPen / 2;
    label.extent = {-2 - pen, -1 - pen, w + 2 + pen, th + 1 + pen};
    for (auto& [dx, dy] : label.offsets) {
      dx += dx > 0 ? pen : dx + w < 0 ? -pen : 0;
      dy += dy > 0 ? pen : dy + th < 0 ? -pen : 0;
    }
    std::optional<std::pair<double, double>> place = chartlabels::Place(chart, label);
    if (!place && h == lowest) {
      // Off its curve (a narrow chart's grid may leave no room for it there), the nearest free
      // room above or below the named point and then further to either side; crossing a curve
      // is the last resort.
      const auto& [x, y] = own[named];
      chartlabels::Curve upright;
      for (int v = Trunc(chart.plot.low); v <= Trunc(chart.plot.high); ++v) upright.emplace_back(x, v);
      chartlabels::Label near = label;
      near.along = &upright;
      near.at = static_cast<std::size_t>(std::clamp(Trunc(y - chart.plot.low), 0,
                                                    static_cast<int>(upright.size()) - 1));
      near.offsets.clear();
      for (int k = 0; k <= Trunc(chart.plot.right - chart.plot.left); ++k) {
        near.offsets.emplace_back(k - w / 2, 0);
        if (k > 0) near.offsets.emplace_back(-k - w / 2, 0);
      }
      place = chartlabels::Place(chart, near);
      if (!place) place = chartlabels::Place(chart, label, false);
      if (!place) place = chartlabels::Place(chart, near, false);
    }
    if (place) {
      const int x = Trunc(std::round(place->first));
      const int y = Trunc(std::round(place->second));
      c.TextOut(x, y, text);
      placedLabels_.push_back(label.extent.Moved(x, y));
      c.font.height = height;
      return;
    }
  }
  c.font.height = height;
  c.TextOut(lastResort.x(), lastResort.y(), text);
}

void PlotFanCurves::FitFlowNumbers(double axisMax, int spacing) {
  if (Canvas == nullptr) return;
  // Tall narrow charts have a font taller than the ticks' spacing allows for their numbers.
  while (Canvas->font.height > 1 && WidestAxisLabel(axisMax) + HalfFont > spacing) {
    --Canvas->font.height;
  }
}
