// The curve labels of the PDF chart kept readable, the closure curves' per cents among them:
// each stands inside the curve area (pressure axis to efficiency axis, flow axis to the axes'
// tops, never among the efficiency axis's per cents beside it), placed by the chart labels' one
// placement: beside its own curve, or off in clear room joined to it by a line, crossing no
// rule, no curve (the closure curves' too) and no other label.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/FanData.h"
#include "engine/SolutionRecord.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PdfLabelPlace.h"
#include "output/PdfText.h"
#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

namespace {

// The longest run of a curve's strokes: the one another curve is the same line as or not.
const chartlabels::Curve* Longest(const std::vector<chartlabels::Curve>& runs) {
  const auto longest = std::max_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    return a.back().first - a.front().first < b.back().first - b.front().first;
  });
  return longest == runs.end() ? nullptr : &*longest;
}

}  // namespace

chartlabels::Placement pdflabels::PlaceOnPage(chartlabels::Chart& chart,
                                              const chartlabels::Label& label,
                                              chartlabels::Clips* clips) {
  const chartlabels::Placement placed = chartlabels::PlaceLabel(
      chart, 1, [&](std::size_t) { return label; }, clips);
  if (!placed.shown) return placed;
  chart.placed.push_back(label.extent.Moved(placed.anchor.first, placed.anchor.second));
  // Later labels keep off its joining line as off a stroke.
  if (placed.joint) chart.curves.push_back({placed.joint->first, placed.joint->second});
  return placed;
}

void PDFFanCurves::PutChartLabels(const std::vector<ChartLabel>& labels,
                                  const std::vector<chartlabels::Curve>& strokes,
                                  const std::vector<ClosureCurve>& closures, const FanData& fan,
                                  const SolutionRecord& solution, int height) {
  const double top = chartBottom + height;
  const double r = plotLeft + chartSpan_;       // the efficiency axis
  const double p = plotLeft + chartSpan_ + 45;  // the power axis
  chartlabels::Chart chart;
  chart.plot = {static_cast<double>(plotLeft), chartBottom + 0.0, r, top};
  auto& rules = chart.rules;
  rules = {{true, static_cast<double>(plotLeft), chartBottom + 0.0, top},
           {true, r, chartBottom + 0.0, top},
           {true, p, chartBottom + 0.0, top},
           {false, chartBottom + 0.0, static_cast<double>(plotLeft), p}};
  // The grid and the ticks inside the plot, as the frame drew them.
  rules.insert(rules.end(), frameRules_.begin(), frameRules_.end());
  if (!noOperatingPoint && flowAxisMax > 0) {
    const double at = plotLeft + Trunc(solution.Flow * unitFactor[factorslot::kVolume] *
                                       chartSpan_ / flowAxisMax);
    rules.push_back({true, at, chartBottom + 0.0, top});
    rules.push_back(
        {false,
         Trunc(operatingSp * unitFactor[factorslot::kPressure] * height / spAxisMax + chartBottom) +
             0.0,
         static_cast<double>(plotLeft), at});
    rules.push_back(
        {false,
         Trunc(operatingBhp * unitFactor[factorslot::kPower] * height / bhpAxisMax + chartBottom) +
             0.0,
         at, p});
    rules.push_back(
        {false, Trunc(height * fan.StaticEfficiency(solution.Flow) + chartBottom) + 0.0, at, r});
  }
  chart.curves = strokes;
  // A text by the chart labels' one placement: at the first place the offsets (for its width)
  // give from the points of its curve, or beside the curve, that is clear of every rule, stroke
  // and label and read as its own curve's among the curves alike (nearer it than any of them and
  // within two and a half font heights of it); else in the nearest clear room, joined to its
  // curve by a line of its colour; else, where the curve area has no clear room, not at all.
  // The page has one size of text, where the screen writes smaller.
  // The curves as the page's labels measured them.
  chartlabels::Clips clips;
  // The chart's rules, labels and curves as cells, made once for the page and marked with each
  // label and joining line as it is placed: each label asks them, and making them anew for each
  // label would cost more than its placement.
  std::pair<chartlabels::Cells, chartlabels::Cells> cells = chartlabels::CellsOf(chart);
  chart.lines = &cells.first;
  chart.strokes = &cells.second;
  const auto put = [&](const std::string& text, const chartlabels::Curve& along, std::size_t at,
                       const auto& offsets, int red, int green, int blue,
                       const std::vector<const chartlabels::Curve*>* alike = nullptr,
                       const chartlabels::Curve* drawn = nullptr,
                       const chartlabels::Curve* same = nullptr) {
    const double width = pdftext::TextWidth(fontNumber, fontSize, text);
    chartlabels::Label placing;
    placing.along = &along;
    placing.at = at;
    placing.offsets = offsets(width);
    // A point of air about the letters.
    placing.extent = {-1, -0.2 * fontSize - 1, width + 1, 0.72 * fontSize + 1};
    // A curve that is the same line as its own is none to tell it from.
    std::vector<const chartlabels::Curve*> told;
    if (alike != nullptr) told = chartlabels::TellApart(same != nullptr ? *same : along, *alike);
    placing.alike = &told;
    placing.own = drawn;
    placing.reach = 2.5 * fontSize - 1;
    placing.font = fontSize;
    placing.ink = {0, -0.2 * fontSize, width, 0.72 * fontSize};
    const chartlabels::Placement placed = pdflabels::PlaceOnPage(chart, placing, &clips);
    mostLabelWork_ = {std::max(mostLabelWork_.places, placed.work.places),
                      std::max(mostLabelWork_.segments, placed.work.segments)};
    if (!placed.shown) return;
    cells.first.Mark(chart.placed.back());
    if (placed.joint) cells.second.Mark(chart.curves.back());
    const auto& [x, y] = placed.anchor;
    PutColoured(x, y, text, red, green, blue);
    if (placed.joint) {
      // After its text, as every surface draws a joining line: its colour lightened, in short
      // dashes, a hairline (a width of none: the thinnest the device draws).
      const auto& [from, to] = *placed.joint;
      WriteLine(pdftext::Format("%2.1f %2.1f %2.1f RG [] 0 d 0 J 0 w [ 2 2 ] 0 d %d %d m %d %d l S",
                                chartlabels::JoinTint(red), chartlabels::JoinTint(green),
                                chartlabels::JoinTint(blue), Trunc(std::round(from.first)),
                                Trunc(std::round(from.second)), Trunc(std::round(to.first)),
                                Trunc(std::round(to.second))));
    }
  };
  // The curves a label in a colour could be taken for: every other curve of the colour, the
  // fan's as drawn and the closures (one of the same per cent is the same curve).
  const auto alikeOf = [&](const void* own, const std::string& name, int red, int green, int blue) {
    std::vector<const chartlabels::Curve*> alike;
    for (const ChartLabel& other : labels) {
      if (&other == own || other.red != red || other.green != green || other.blue != blue) {
        continue;
      }
      for (const chartlabels::Curve& piece : other.drawn) alike.push_back(&piece);
    }
    for (const ClosureCurve& other : closures) {
      if (&other != own && other.red == red && green == 0 && other.blue == blue &&
          other.label != name && !other.points.empty()) {
        alike.push_back(&other.points);
      }
    }
    return alike;
  };
  // The closures' per cents first, as the screen places them: at the curve's end where they
  // were written, else right of the end, above it or below it; each read as its own curve's
  // among the curves of its colour.
  const double middle = 0.26 * fontSize;  // of the letters, above the baseline
  for (const ClosureCurve& closure : closures) {
    if (closure.label.empty() || closure.points.empty()) continue;
    const auto alike = alikeOf(&closure, closure.label, closure.red, 0, closure.blue);
    put(
        closure.label, closure.points, closure.points.size() - 1,
        [&](double width) {
          return std::vector<std::pair<double, double>>{{0, closure.rise},
                                                        {3, -middle},
                                                        {-width / 2, 0.2 * fontSize + 2},
                                                        {-width / 2, -0.72 * fontSize - 2}};
        },
        closure.red, 0, closure.blue, &alike);
  }
  // Every label keeps off every stroke of the curves, its own curve's too; it stands at the
  // points of its curve and is measured against its curve as drawn: its strokes' runs, a point
  // that is no number between two.
  std::vector<chartlabels::Curve> curves, drawn;
  for (const ChartLabel& label : labels) {
    chartlabels::Curve curve;
    for (const auto& [x, y] : *label.points) curve.emplace_back(x, y);
    curves.push_back(std::move(curve));
    chartlabels::Curve& runs = drawn.emplace_back();
    for (const chartlabels::Curve& run : label.drawn) {
      if (!runs.empty()) runs.emplace_back(NAN, NAN);
      runs.insert(runs.end(), run.begin(), run.end());
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const ChartLabel& label = labels[i];
    const auto alike = alikeOf(&label, label.text, label.red, label.green, label.blue);
    put(
        label.text, curves[i], label.at,
        [&](double) {
          return std::vector<std::pair<double, double>>{{label.dx, label.dy},
                                                        {label.dx, -fontSize - 2.0}};
        },
        label.red, label.green, label.blue, alike.empty() ? nullptr : &alike,
        drawn[i].empty() ? nullptr : &drawn[i], Longest(label.drawn));
  }
}
