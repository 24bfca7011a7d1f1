// The fan-curve chart of the Curve and Proposal pages in PDF: frame with axes, grid and labels,
// the static pressure, power, efficiency and system curves, the operating point and the
// inlet-vane closure curves. maxFlow is in display units while the frame is drawn and in
// internal units otherwise.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/FanData.h"
#include "engine/SolutionRecord.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/Convert.h"

using drawtext::Trunc;

namespace {

std::string General(double value) { return platform::FloatToStr(pdftext::Finite(value)); }

double FlowLabelShift(int i, double value) {
  if (i == 0) return 3;
  if (value < 10) return 3.5;
  if (value < 100) return 7;
  if (value < 1000) return 10.5;
  if (value < 10000) return 14;
  if (value < 100000) return 17.5;
  return 21;
}

// The curve passes a fraction of the plot between the previous point and this one.
bool Passes(double before, double now, double mark) { return before < mark && now >= mark; }

}  // namespace

void PDFFanCurves::WriteChartFrame(int x, int top, int width, int height) {
  const bool curvePage = outputKind != OutputProposal;
  PlotFanCurves::NiceScale(maxFlow, flowAxisMax, flowDivisions, flowMinorTicks);
  PlotFanCurves::NiceScale(maxSp, spAxisMax, spDivisions, spMinorTicks);
  PlotFanCurves::NiceScale(maxBhp, bhpAxisMax, bhpDivisions, bhpMinorTicks);

  bhpAxisWidth = 35;
  seAxisWidth = 45;
  plotIndent = 30;
  plotLeft = x + plotIndent;
  plotWidth = Trunc(maxFlow / flowAxisMax * (width - 80));
  chartSpan_ = width - 80;
  lineWidth = 2;
  const int r = plotLeft + width - 80;  // the efficiency axis
  const int p = plotLeft + width - 35;  // the power axis

  // The lines inside the plot as drawn (grid, ticks), which the curve labels keep off.
  frameRules_.clear();
  const auto inner = [this](double grey, int width, int x1, int y1, int x2, int y2) {
    DrawLine(grey, grey, grey, width, x1, y1, x2, y2);
    frameRules_.push_back(x1 == x2
                              ? platform::chartlabels::Rule{true, x1 + 0.0, std::min(y1, y2) + 0.0,
                                                            std::max(y1, y2) + 0.0}
                              : platform::chartlabels::Rule{false, y1 + 0.0, std::min(x1, x2) + 0.0,
                                                            std::max(x1, x2) + 0.0});
  };
  DrawLine(0, 0, 0, 2, plotLeft, chartBottom, plotLeft, top);
  DrawLine(0, 0, 0, 2, plotLeft, chartBottom, p, chartBottom);
  DrawLine(0, 0, 0, 2, r, chartBottom, r, top);
  DrawLine(0, 0, 0, 2, p, chartBottom, p, top);
  if (curvePage) DrawLine(0, 0, 0, 2, plotLeft, top, r, top);

  // An off-page text sets the colour of the turned axis title that follows it.
  DrawText(10, fontSize, 0, 0, 1, 1, 1, static_cast<float>(5 * width), static_cast<float>(2 * top),
           "ZD");
  const int h = fontSize / 2;
  const double g = 0.6 * h;
  const std::string spMaxText = General(spAxisMax);
  DrawRotatedText(
      10, fontSize, 0, 0, 1, 1, 1, plotLeft - 7.0 * static_cast<double>(spMaxText.size()) - 36,
      0.3 * height + chartBottom, 90, "STATIC PRESSURE (" + unitLabel[labelslot::kPressure] + ")");
  const auto valueY = [&](double i, double axisMax, int divisions) {
    return height * i * (axisMax / divisions) / axisMax + chartBottom;
  };
  for (int i = 0; i <= spDivisions; ++i) {
    const double y = valueY(i, spAxisMax, spDivisions);
    const std::string label = General(i * (spAxisMax / spDivisions));
    Put(plotLeft - 7.0 * static_cast<double>(label.size()) - 14, y - 5, label);
    DrawLine(0, 0, 0, lineWidth, plotLeft, Trunc(y), plotLeft - h, Trunc(y));
    if (!curvePage || i == spDivisions) continue;
    if (i > 0) inner(0.6, 1, plotLeft, Trunc(y), r, Trunc(y));
    const double division = valueY(i + 1, spAxisMax, spDivisions) - y;
    for (int j = 1; j < spMinorTicks; ++j) {
      const int yj = Trunc(y + division * j / spMinorTicks);
      inner(0, 1, plotLeft, yj, Trunc(plotLeft + g), yj);
    }
  }

  const int volume = unitChoice[choiceslot::kVolume];
  const int titleX = (x + width - 80) / 2 + plotLeft;
  const std::string flowTitle = PrintableFlowLabel();
  if (volume >= 1 && volume <= 3) {
    // The "3" of m³ stands in the blank after the "m", no wider than it, clear of the "/".
    const double m = pdftext::TextWidth(10, titleFontSize, flowTitle.substr(0, 1));
    const double blank = pdftext::TextWidth(10, titleFontSize, flowTitle.substr(0, 2)) - m;
    const int size = std::min(fontSize, static_cast<int>(2.0 * blank / 1.0));
    DrawText(10, size, 0, 1, 0, 1, 1,
             static_cast<float>(drawtext::SuperscriptInBlanks(titleX - 63, m, m + blank,
                                                              pdftext::TextWidth(10, size, "3"))),
             static_cast<float>(chartBottom - 38), "3");
  }
  DrawText(10, titleFontSize, 0, 1, 0, 1, 1, static_cast<float>(titleX - 63),
           static_cast<float>(chartBottom - 45), flowTitle);
  for (int i = 0; i <= flowDivisions; ++i) {
    const double value = i * (flowAxisMax / flowDivisions);
    const double xi = value / flowAxisMax * (width - 80) + plotLeft;
    labelShift = FlowLabelShift(i, value);
    Put(xi - labelShift, chartBottom - h - 15, General(value));
    DrawLine(0, 0, 0, lineWidth, Trunc(xi), chartBottom, Trunc(xi), chartBottom - h);
    if (!curvePage || i == flowDivisions) continue;
    if (i > 0) inner(0.6, 1, Trunc(xi), chartBottom, Trunc(xi), top);
    const double division = (width - 80) / static_cast<double>(flowDivisions);
    for (int j = 1; j < flowMinorTicks; ++j) {
      const int xj = Trunc(xi + division * j / flowMinorTicks);
      inner(0, 1, xj, chartBottom, xj, Trunc(chartBottom + g));
    }
  }

  DrawText(10, fontSize, 1, 0, 0, 1, 1, static_cast<float>(5 * width), static_cast<float>(2 * top),
           "ZD");
  const std::string bhpMaxText = General(bhpAxisMax);
  DrawRotatedText(10, fontSize, 1, 0, 0, 1, 1,
                  x + width + 7.0 * static_cast<double>(bhpMaxText.size()) + 14,
                  0.4 * height + chartBottom, 90, unitLabel[labelslot::kPowerWords]);
  for (int i = 0; i <= bhpDivisions; ++i) {
    const double y = valueY(i, bhpAxisMax, bhpDivisions);
    Put(p + 1.2 * h, y - 5, General(i * (bhpAxisMax / bhpDivisions)));
    if (i > 0) DrawLine(0, 0, 0, lineWidth, p, Trunc(y), p + h, Trunc(y));
    if (!curvePage || i == bhpDivisions) continue;
    const double division = valueY(i + 1, bhpAxisMax, bhpDivisions) - y;
    for (int j = 1; j < bhpMinorTicks; ++j) {
      const int yj = Trunc(y + division * j / bhpMinorTicks);
      inner(0, 1, p, yj, Trunc(p - g), yj);
    }
  }

  for (int i = 1; i <= 5; ++i) {
    const double y = height * i * 0.2 + chartBottom;
    Put(r + 1.2 * h, y - 5, platform::IntToStr(i * 20) + "%");
    inner(0, lineWidth, r, Trunc(y), r + h, Trunc(y));
  }
}

void PDFFanCurves::WriteChartCurves(const FanData& fan, const SolutionRecord& solution, int height,
                                    const std::vector<ClosureCurve>& closures) {
  const double pf = unitFactor[factorslot::kPressure];
  const double bf = unitFactor[factorslot::kPower];
  const int top = chartBottom + height;
  const double flow2 = solution.Flow * solution.Flow;
  const std::string spLabel = unitChoice[choiceslot::kPressure] == choiceslot::kCustomPressure
                                  ? unitLabel[labelslot::kPressure]
                                  : unittext::UnitSystemText("SP", unitLabel[labelslot::kPressure]);
  const auto evaluate = [&](double q) {
    seValue = fan.StaticEfficiency(q);
    seY = height * seValue + chartBottom;
    bhpY = height * fan.BrakeHorsepowerAtFlow(q) * bf / bhpAxisMax + chartBottom;
    spY = height * fan.StaticPressureAtFlow(q) * pf / spAxisMax + chartBottom;
  };
  seY = bhpY = spY = systemY = chartBottom;  // nothing of an earlier chart carries over
  // The points of each curve, where its label may stand.
  std::vector<std::pair<int, double>> spPoints, sePoints, bhpPoints, systemPoints;
  // Each curve's label is named at the point where the curve passes its fraction of the plot.
  struct Named {
    double mark;
    std::optional<std::size_t> at;
  };
  Named spAt{0.1, {}}, systemAt{0.2, {}}, seAt{0.8, {}}, powerAt{0.95, {}};
  const auto pass = [&](Named& named, const std::vector<std::pair<int, double>>& on) {
    if (!named.at && !on.empty() && Passes(labelXFractionBefore, labelXFraction, named.mark)) {
      named.at = on.size() - 1;
    }
  };
  // Every stroke of the curves as drawn, so that no label is put across one: the labelled
  // points alone miss the first step, a curve's closing stroke and the run-on to the axis.
  std::vector<platform::chartlabels::Curve> strokes;
  // Each curve's strokes joined, as a label is told of the others of its colour.
  std::vector<platform::chartlabels::Curve> seDrawn, bhpDrawn, spDrawn, systemDrawn;
  const auto stroke = [&](std::vector<platform::chartlabels::Curve>& drawn, double red,
                          double green, double blue, int xa, int ya, int xb, int yb) {
    DrawLine(red, green, blue, 1, xa, ya, xb, yb);
    if (xb < xa) std::swap(xa, xb), std::swap(ya, yb);
    strokes.push_back({{xa, ya}, {xb, yb}});
    if (drawn.empty() || drawn.back().back() != std::pair<double, double>(xa, ya)) {
      drawn.push_back({{xa, ya}});
    }
    drawn.back().emplace_back(xb, yb);
  };
  const int xEnd = plotWidth + 25;
  bool started = false;  // a point with pressure has been met
  for (plotX = 0; plotX <= xEnd; plotX += 15) {
    const int x = plotX;
    curveFlow = x * maxFlow / plotWidth;
    const double q = curveFlow;
    seYBefore = seY, bhpYBefore = bhpY, spYBefore = spY, systemYBefore = systemY;
    labelXFractionBefore = (x - 15) / static_cast<double>(plotWidth);
    labelXFraction = x / static_cast<double>(plotWidth);
    evaluate(q);
    const double systemSp = flow2 > 0 ? operatingSp * pf * q * q / flow2 : 0.0;
    systemY = height * systemSp / spAxisMax + chartBottom;
    // Rating data that begin above no flow have no curve below their first point (the
    // splines run wild there, as the screen's chart knows): the curves start at the first
    // rated point with pressure and end where the pressure gives out.
    if (q < firstFlow_ || spY <= chartBottom) {
      if (started) break;
      continue;
    }
    if (!started) {
      started = true;
      continue;
    }
    if (q >= maxFlow - 0.01) continue;

    const int x0 = plotLeft + x - 15;
    const int x1 = plotLeft + x;
    const bool powerJump = bhpY != 0 && std::abs(Trunc(bhpY - bhpYBefore)) / bhpY >= 0.5;
    if (powerJump) {
      bhpY = 1.005 * bhpYBefore;
      stroke(seDrawn, 0, 0, 0, x0, Trunc(seYBefore), plotLeft + plotWidth, chartBottom);
    } else {
      stroke(seDrawn, 0, 0, 0, x0, Trunc(seYBefore), x1, Trunc(seY));
    }
    stroke(bhpDrawn, 1, 0, 0, x0, Trunc(bhpYBefore), x1, Trunc(bhpY));
    stroke(spDrawn, 0, 0, 1, x0, Trunc(spYBefore), x1, Trunc(spY));
    spPoints.emplace_back(x1, spY);
    sePoints.emplace_back(x1, seY);
    bhpPoints.emplace_back(x1, bhpY);
    if (!noOperatingPoint && drawSystemCurve) {
      // Its start too: a steep one may leave the chart within its first step.
      if (systemPoints.empty() && systemYBefore < top) systemPoints.emplace_back(x0, systemYBefore);
      if (systemY < top) systemPoints.emplace_back(x1, systemY);
      if (systemY < top) {
        stroke(systemDrawn, 0, 0, 0, x0, Trunc(systemYBefore), x1, Trunc(systemY));
      } else {
        // It ends at the frame's top; a steep one (a duty at a small flow) may have passed it
        // below the fan's first rated flow, where the curves start: then none is drawn.
        const double qTop = std::sqrt(flow2 * spAxisMax / (operatingSp * pf));
        if (systemYBefore < top) {
          stroke(systemDrawn, 0, 0, 0, x0, Trunc(systemYBefore),
                 plotLeft + Trunc(plotWidth * qTop / maxFlow), top);
        }
        drawSystemCurve = 0;
      }
    }
    pass(spAt, spPoints);
    if (drawSystemCurve) pass(systemAt, systemPoints);
    pass(seAt, sePoints);
    pass(powerAt, bhpPoints);
  }
  // The efficiency and pressure curves run on to where the pressure gives out.
  int k = plotX - 15;
  while (k <= xEnd && fan.StaticPressureAtFlow(k * maxFlow / plotWidth) >= 0) ++k;
  const double seBefore = seYBefore;
  const double spBefore = spYBefore;
  evaluate((k - 2) * maxFlow / plotWidth);
  // Only forwards: where the pressure gives out within the last step, the curves end there.
  if (k - 2 > plotX - 15) {
    stroke(seDrawn, 0, 0, 0, plotLeft + plotX - 15, Trunc(seBefore), plotLeft + k - 2, Trunc(seY));
    stroke(spDrawn, 0, 0, 1, plotLeft + plotX - 15, Trunc(spBefore), plotLeft + k - 2, Trunc(spY));
  }
  // A curve that never passes its mark (it starts past it, ends short of it, or the step past
  // it reaches the plot's end, where nothing is drawn) is named at its point nearest the mark:
  // every curve drawn keeps its label.
  std::vector<ChartLabel> labels;
  const auto label = [&](const std::string& text, const std::vector<std::pair<int, double>>& on,
                         const std::vector<platform::chartlabels::Curve>& drawn, const Named& named,
                         double dx, double dy, int red, int blue) {
    if (on.empty()) return;
    const double mark = plotLeft + named.mark * plotWidth;
    const auto nearest =
        std::min_element(on.begin(), on.end(), [mark](const auto& a, const auto& b) {
          return std::abs(a.first - mark) < std::abs(b.first - mark);
        });
    labels.push_back({text, &on, drawn,
                      named.at.value_or(static_cast<std::size_t>(nearest - on.begin())), dx, dy,
                      red, 0, blue});
  };
  label(spLabel, spPoints, spDrawn, spAt, 0, 10, 0, 1);
  if (!noOperatingPoint) label("SYS", systemPoints, systemDrawn, systemAt, -15, 15, 0, 0);
  label("SE", sePoints, seDrawn, seAt, 0, 10, 0, 0);
  label(unitLabel[labelslot::kPower], bhpPoints, bhpDrawn, powerAt, -15, 10, 1, 0);
  for (const ClosureCurve& closure : closures) strokes.push_back(closure.points);
  PutChartLabels(labels, strokes, closures, fan, solution, height);
}

void PDFFanCurves::WriteOperatingPoint(const FanData& fan, const SolutionRecord& solution,
                                       int width, int top, int height) {
  const int r = plotLeft + width - 80;
  const int p = plotLeft + width - 35;
  cursorX = solution.Flow * unitFactor[factorslot::kVolume] * (width - 80) / flowAxisMax;
  const int at = plotLeft + Trunc(cursorX);
  DrawLine(0, 1, 0, 1, at, chartBottom, at, top);
  const double spAt =
      operatingSp * unitFactor[factorslot::kPressure] * height / spAxisMax + chartBottom;
  DrawDashedLine(0, 0, 1, 1, plotLeft, Trunc(spAt), at, Trunc(spAt), 3, 3);
  const double bhpAt =
      operatingBhp * unitFactor[factorslot::kPower] * height / bhpAxisMax + chartBottom;
  // The power line crosses the efficiency band: it pauses at a per-cent number in its way.
  for (const auto& [from, to] :
       platform::chartlabels::PausedRuns(at, p, bhpAt, PercentNumbers(height))) {
    DrawDashedLine(1, 0, 0, 1, Trunc(from), Trunc(bhpAt), Trunc(to), Trunc(bhpAt), 3, 3);
  }
  const double seAt = height * fan.StaticEfficiency(solution.Flow) + chartBottom;
  DrawDashedLine(0, 0, 0, 1, at, Trunc(seAt), r, Trunc(seAt), 3, 3);
}

std::vector<platform::chartlabels::Box> PDFFanCurves::PercentNumbers(int height) const {
  std::vector<platform::chartlabels::Box> numbers;
  // As the frame writes them, a little right of the efficiency axis.
  const double x = plotLeft + chartSpan_ + 1.2 * (fontSize / 2);
  for (int i = 1; i <= 5; ++i) {
    const double base = height * i * 0.2 + chartBottom - 5;
    const std::string text = platform::IntToStr(i * 20) + "%";
    numbers.push_back({Trunc(x) - 2.0, base - 0.2 * fontSize - 1,
                       Trunc(x + pdftext::TextWidth(fontNumber, fontSize, text)) + 2.0,
                       base + 0.72 * fontSize + 1});
  }
  return numbers;
}

std::vector<PDFFanCurves::ClosureCurve> PDFFanCurves::ClosureCurves(const FanData& fan,
                                                                    int height) const {
  std::vector<ClosureCurve> closures;
  if (!vivCurvesOn_) return closures;
  const double pf = unitFactor[factorslot::kPressure];
  const double bf = unitFactor[factorslot::kPower];
  for (std::size_t k = 0; k < vivClosure.size(); ++k) {
    if (!vivCurveOn[k]) continue;
    const double percent = std::clamp(pdftext::Finite(vivClosure[k]), 0.0, 100.0);
    // A closure of 0 % is the open fan, whose curves the chart has drawn already.
    if (percent <= 0.0) continue;
    const std::string label = General(percent) + "%";
    const double qEnd = PlotFanCurves::VIVFlowRatio(percent) * maxFlow;
    const double drop =
        (1 - PlotFanCurves::VIVPowerRatio(percent)) * fan.BrakeHorsepowerAtFlow(qEnd);
    const double spEnd = fan.StaticPressureAtFlow(qEnd);
    const int step = std::max(1, Trunc(plotWidth * 1.5 / percent));
    // Power curve first, then the pressure curve, whose per cent stands a little higher.
    for (int pass = 0; pass < 2; ++pass) {
      ClosureCurve closure{label, {}, pass == 0 ? 1 : 0, pass == 0 ? 0 : 1, pass == 0 ? 0.0 : 4.0};
      bool ended = false;
      for (int x = 0; x < plotWidth; x += step) {
        double q = x * maxFlow / plotWidth;
        if (q < firstFlow_ && q < qEnd) continue;  // below the rating data
        double xAt = x;
        const bool last = q >= qEnd;
        if (last) q = qEnd, xAt = qEnd * plotWidth / maxFlow;
        const double ratio = qEnd > 0 ? q / qEnd : 0.0;
        const double value = pass == 0 ? (fan.BrakeHorsepowerAtFlow(q) - ratio * ratio * drop) * bf
                                       : (fan.StaticPressureAtFlow(q) - spEnd * ratio * ratio) * pf;
        const double axisMax = pass == 0 ? bhpAxisMax : spAxisMax;
        closure.points.emplace_back(plotLeft + Trunc(xAt),
                                    Trunc(height * value / axisMax + chartBottom));
        ended = last;
        if (last) break;
      }
      // A curve that does not reach its end within the chart has no per cent.
      if (!ended) closure.label.clear();
      closures.push_back(std::move(closure));
    }
  }
  return closures;
}

void PDFFanCurves::WriteVIVCurves(const std::vector<ClosureCurve>& closures) {
  for (const ClosureCurve& closure : closures) {
    const auto& points = closure.points;
    for (std::size_t i = 1; i < points.size(); ++i) {
      DrawLine(closure.red, 0, closure.blue, 1, Trunc(points[i - 1].first),
               Trunc(points[i - 1].second), Trunc(points[i].first), Trunc(points[i].second));
    }
  }
}
