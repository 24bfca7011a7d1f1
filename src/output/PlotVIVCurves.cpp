// Inlet-vane closure curves of the chart plotter.
#include <algorithm>
#include <vector>

#include "engine/FanData.h"
#include "engine/SmoothSpline.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

namespace {

// Per cent open against flow ratio x 100 and power ratio x 100.
constexpr double kFlowOpen[] = {0, 25, 50, 75, 100};
constexpr double kFlowRatio[] = {14, 40, 68, 88, 100};
constexpr double kPowerOpen[] = {0, 20, 40, 60, 80, 100};
constexpr double kPowerRatio[] = {50, 56.7, 72.3, 81.3, 89.3, 100};

template <int N>
double Interpolate(const double (&x)[N], const double (&y)[N], double percentClosed) {
  const double weights[N] = {};
  SmoothSpline spline(x, y, weights, N, 0.0);
  return spline.Evaluate(100.0 - percentClosed, 0) * 0.01;
}

}  // namespace

double PlotFanCurves::VIVFlowRatio(double percentClosed) {
  return Interpolate(kFlowOpen, kFlowRatio, percentClosed);
}

double PlotFanCurves::VIVPowerRatio(double percentClosed) {
  return Interpolate(kPowerOpen, kPowerRatio, percentClosed);
}

void PlotFanCurves::DrawVIVCurves(const std::array<std::uint8_t, 5>& closureOn,
                                  const std::array<double, 5>& closurePercent, QColor spColour,
                                  QColor bhpColour) {
  if (Canvas == nullptr || Fan == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const double H = CurveArea.Height();
  if (W <= 0 || H <= 0 || MaxFlow <= 0.0) return;
  c.brush.style = platform::qt::BrushStyle::Clear;

  struct Closure {
    chartlabels::Curve points;
    QColor colour;
    QString label;
    const chartlabels::Curve* fan;  // the fan's curve it closes
  };
  // The fan's power and pressure curves as the chart draws them in the closures' colours.
  const auto asDrawn = [&](FanCurve curve) {
    chartlabels::Curve points;
    for (const QPoint& p : FanCurveColumns(curve)) {
      points.emplace_back(CurveArea.left + p.x(), CurveArea.top + p.y());
    }
    return points;
  };
  const chartlabels::Curve fanPower = asDrawn(FanCurve::Power);
  const chartlabels::Curve fanPressure = asDrawn(FanCurve::Pressure);
  // One closure curve: the fan's own value less a parabola that takes it to its end value at
  // qk; the label goes at the end.
  auto walk = [&](double qk, double endDrop, double (FanData::*curve)(double) const, double factor,
                  double axisMax, QColor colour, const QString& label,
                  const chartlabels::Curve& fan) {
    Closure closure{{}, colour, label, &fan};
    int start = 0;
    while (start < W && start * MaxFlow / W < FirstFlow()) ++start;
    for (int i = start; i < W; ++i) {
      const double q = std::min(i * MaxFlow / W, qk);
      const double value = ((Fan->*curve)(q) - (q / qk) * (q / qk) * endDrop) * factor;
      closure.points.emplace_back(CurveArea.left + i,
                                  CurveArea.top + Trunc(H - H * value / axisMax));
      // A curve that runs to the right edge (an open vane) is labelled there.
      if (q >= qk) break;
    }
    return closure;
  };

  std::vector<Closure> closures;
  for (int k = 0; k < 5; ++k) {
    if (!closureOn[k]) continue;
    const double closed = std::clamp(closurePercent[k], 0.0, 100.0);
    const QString label = QString::fromStdString(platform::FloatToStr(closed)) + "%";
    const double qk = VIVFlowRatio(closed) * MaxFlow;
    if (!(qk > 0.0)) continue;
    const double bk = Fan->BrakeHorsepowerAtFlow(qk);
    const double drop = bk - VIVPowerRatio(closed) * bk;
    closures.push_back(walk(qk, drop, &FanData::BrakeHorsepowerAtFlow,
                            unittext::Factor(factorslot::kPower), PowerAxisMax, bhpColour, label,
                            fanPower));
    closures.push_back(walk(qk, Fan->StaticPressureAtFlow(qk), &FanData::StaticPressureAtFlow,
                            unittext::Factor(factorslot::kPressure), PressureAxisMax, spColour,
                            label, fanPressure));
  }
  // Every curve is drawn before any label is placed, so that each label keeps off them all.
  for (Closure& closure : closures) {
    if (closure.points.empty()) continue;
    c.pen.color = closure.colour;
    c.MoveTo(Trunc(closure.points.front().first), Trunc(closure.points.front().second));
    for (std::size_t i = 1; i < closure.points.size(); ++i) {
      c.LineTo(Trunc(closure.points[i].first), Trunc(closure.points[i].second));
    }
    closureCurves_.push_back(closure.points);
    colouredCurves_.push_back({closure.colour, closure.label, closure.points});
  }
  for (const Closure& closure : closures) {
    if (closure.points.empty()) continue;
    // Read as its own curve's: nearer it than any other closure curve of its colour and than
    // the fan's curve it closes, drawn in its colour too, and within two and a half font heights
    // of it (less the pixel its place is rounded by). A curve of the same per cent is the same
    // curve: no neighbour to tell it from.
    std::vector<const chartlabels::Curve*> alike = Alike(closure.colour, closure.label);
    if (!closure.fan->empty()) alike.push_back(closure.fan);
    c.font.color = closure.colour;
    SetFont(0, FontHeight);
    // Past the curve's end, above its line as the chart writes it, or beside the end; a
    // little right of the end, so that the curve's last pixel stays out of the text.
    PlaceLabel(
        closure.points, closure.points.size() - 1, closure.label,
        [&](double width, double height) {
          return std::vector<std::pair<double, double>>{{3, -FontHeight},
                                                        {3, -height / 2},
                                                        {3, 2},
                                                        {-width / 2, -height - 2},
                                                        {-width / 2, 2}};
        },
        &alike, Reach());
  }
}
