// What the fan-curve chart's labels keep off, handed to the label placer: the curve area
// (the frame from the pressure axis to the efficiency axis, from the top of the axes to the flow
// axis), its rules (frame, grid, ticks and the operating point's lines) and the strokes of its
// curves, the system curve's and the closure curves' among them; and each label's own curve,
// on which it is named at a column.
#include <QPoint>
#include <algorithm>
#include <vector>

#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/PlotLabels.h"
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
      rules.push_back(
          upright ? chartlabels::Rule{true, from.x() + 0.0, std::min(from.y(), to.y()) + 0.0,
                                      std::max(from.y(), to.y()) + 0.0}
                  : chartlabels::Rule{false, from.y() + 0.0, std::min(from.x(), to.x()) + 0.0,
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
      rules.push_back({false,
                       Trunc(PressureAxisArea.bottom - k * PressureAxisArea.Height() / 7.0) + 0.0,
                       left, efficiency});
      rules.push_back(
          {true, Trunc(FlowLabelArea.left + k * FlowLabelArea.Width() / 7.0) + 0.0, top, bottom});
    }
  }
  if (MarkedFlow >= 0.0 && FlowAxisMax > 0.0) {
    const double H = CurveArea.Height();
    const double x = Trunc(left + MarkedFlow * unittext::Factor(factorslot::kVolume) *
                                      (efficiency - left) / FlowAxisMax);
    const double sp = Trunc(bottom - H * SP(MarkedFlow) * unittext::Factor(factorslot::kPressure) /
                                         PressureAxisMax);
    const double bhp =
        Trunc(bottom - H * BHP(MarkedFlow) * unittext::Factor(factorslot::kPower) / PowerAxisMax);
    const double se = Trunc(bottom - H * SE(MarkedFlow));
    rules.push_back({true, x, top, bottom});
    rules.push_back({false, sp, left, x});
    rules.push_back({false, bhp, x, power});
    rules.push_back({false, se, x, efficiency});
  }
  return rules;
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
  const std::vector<const chartlabels::Curve*> alike =
      Canvas != nullptr ? Alike(Canvas->font.color, text)
                        : std::vector<const chartlabels::Curve*>{};
  PlaceLabel(
      own, at, text,
      [&](double, double) {
        return std::vector<std::pair<double, double>>{{shift, Trunc(-rise * FontHeight)},
                                                      {shift, HalfFont / 2}};
      },
      alike.empty() ? nullptr : &alike, Reach());
}

chartlabels::Chart PlotFanCurves::LabelMarks() const {
  chartlabels::Chart chart;
  // A label stands inside the frame: never beside it among the efficiency axis's numbers, nor
  // above the axes' tops among the title's lines.
  chart.plot = {static_cast<double>(CurveArea.left), static_cast<double>(CurveArea.top),
                static_cast<double>(EfficiencyAxisArea.left),
                static_cast<double>(CurveArea.bottom)};
  chart.rules = ChartRules();
  // The efficiency, power and pressure curves as drawn (the same for every label of a drawing:
  // kept from the first; the closures' labels, placed before the fan's curves are drawn, keep
  // off them too), the system curve and the closure curves as they are drawn.
  if (fanStrokes_.empty()) {
    for (const FanCurve curve : {FanCurve::Efficiency, FanCurve::Power, FanCurve::Pressure}) {
      chartlabels::Curve& stroke = fanStrokes_.emplace_back();
      for (const QPoint& p : FanCurveColumns(curve)) {
        stroke.emplace_back(CurveArea.left + p.x(), CurveArea.top + p.y());
      }
    }
  }
  chart.curves = fanStrokes_;
  if (SystemFlow > 0.0) {
    chartlabels::Curve system;
    for (const QPoint& p : SystemCurvePoints(SystemFlow, SystemPressure)) {
      system.emplace_back(p.x(), p.y());
    }
    chart.curves.push_back(std::move(system));
  }
  chart.curves.insert(chart.curves.end(), closureCurves_.begin(), closureCurves_.end());
  return chart;
}

void PlotFanCurves::PlaceLabel(const chartlabels::Curve& own, std::size_t at, const QString& text,
                               const std::function<plotlabels::Offsets(double, double)>& preferred,
                               const std::vector<const chartlabels::Curve*>* alike, double reach) {
  if (Canvas == nullptr || own.empty()) return;
  labels_.Place(*Canvas, LabelMarks(), own, at, text, preferred, HalfFont, ThickPen, ThinPen, alike,
                reach);
}
