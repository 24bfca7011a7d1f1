// The curve labels of the PDF chart kept readable: each stands at the point the chart names it
// at, or at the nearest point of its curve, or else beside its curve, where it crosses no rule,
// no curve, no per cent of the efficiency axis and no other label.
#include <cmath>

#include "engine/FanData.h"
#include "engine/SolutionRecord.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"
#include "platform/core/ChartLabels.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

void PDFFanCurves::PutChartLabels(const std::vector<ChartLabel>& labels,
                                  const std::vector<chartlabels::Curve>& strokes,
                                  const FanData& fan, const SolutionRecord& solution,
                                  int height) {
  const bool curvePage = outputKind != OutputProposal;
  const double top = chartBottom + height;
  const double r = plotLeft + chartSpan_;       // the efficiency axis
  const double p = plotLeft + chartSpan_ + 45;  // the power axis
  chartlabels::Chart chart;
  chart.plot = {static_cast<double>(plotLeft), chartBottom + 0.0, p, top};
  auto& rules = chart.rules;
  rules = {{true, static_cast<double>(plotLeft), chartBottom + 0.0, top},
           {true, r, chartBottom + 0.0, top},
           {true, p, chartBottom + 0.0, top},
           {false, chartBottom + 0.0, static_cast<double>(plotLeft), p}};
  if (curvePage) {
    for (int i = 1; i < spDivisions; ++i) {
      rules.push_back({false, Trunc(height * i / static_cast<double>(spDivisions) + chartBottom) + 0.0,
                       static_cast<double>(plotLeft), r});
    }
    for (int i = 1; i < flowDivisions; ++i) {
      rules.push_back({true, Trunc(i * chartSpan_ / static_cast<double>(flowDivisions) + plotLeft) + 0.0,
                       chartBottom + 0.0, top});
    }
  }
  if (!noOperatingPoint && flowAxisMax > 0) {
    const double at =
        plotLeft + Trunc(solution.Flow * unitFactor[factorslot::kVolume] * chartSpan_ / flowAxisMax);
    rules.push_back({true, at, chartBottom + 0.0, top});
    rules.push_back({false,
                     Trunc(operatingSp * unitFactor[factorslot::kPressure] * height / spAxisMax +
                           chartBottom) + 0.0,
                     static_cast<double>(plotLeft), at});
    rules.push_back({false,
                     Trunc(operatingBhp * unitFactor[factorslot::kPower] * height / bhpAxisMax +
                           chartBottom) + 0.0,
                     at, p});
    rules.push_back({false, Trunc(height * fan.StaticEfficiency(solution.Flow) + chartBottom) + 0.0,
                     at, r});
  }
  // Every label keeps off every stroke of the curves, its own curve's too; it stands at the
  // points of its curve.
  std::vector<chartlabels::Curve> curves;
  for (const ChartLabel& label : labels) {
    chartlabels::Curve curve;
    for (const auto& [x, y] : *label.points) curve.emplace_back(x, y);
    curves.push_back(std::move(curve));
  }
  chart.curves = strokes;
  // The efficiency axis's per cents stand inside the plot, between its two right axes.
  for (const chartlabels::Box& b : PercentNumbers(height)) chart.placed.push_back(b);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const ChartLabel& label = labels[i];
    const double width = pdftext::TextWidth(fontNumber, fontSize, label.text);
    chartlabels::Label placing;
    placing.along = &curves[i];
    placing.at = label.at;
    placing.offsets = {{label.dx, label.dy}, {label.dx, -fontSize - 2.0}};
    // A point of air about the letters.
    placing.extent = {-1, -0.2 * fontSize - 1, width + 1, 0.72 * fontSize + 1};
    const auto& named = curves[i][std::min(label.at, curves[i].size() - 1)];
    auto found = chartlabels::Place(chart, placing);
    if (!found) found = chartlabels::Place(chart, placing, false);
    const auto anchor = found.value_or(std::pair{named.first + label.dx, named.second + label.dy});
    chart.placed.push_back(placing.extent.Moved(anchor.first, anchor.second));
    PutColoured(anchor.first, anchor.second, label.text, label.red, label.green, label.blue);
  }
}
