// Ranged-curves chart of the chart plotter: the rating chart of one fan size at standard air,
// with the class speed curves, intermediate speeds, class bands, horsepower lines and lines of
// constant per cent of wide-open flow. English units throughout.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/FanData.h"
#include "output/DrawText.h"
#include "output/PlotFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace {

// The curves are rated at standard air.
constexpr double kRatedDensity = 0.075;
constexpr double kHorsepowerMultipliers[10] = {1.0,    0.7,      0.49,      0.3185,    0.2058,
                                               0.13377, 0.086436, 0.0561834, 0.0302526, 0.0302526};

// Rating data that begin above no flow are read at their first point for the flows below it,
// so the speed curves and horsepower lines start at the pressure axis. The first point is
// taken a hair inside the data: the fan laws' round trip may otherwise land just below it,
// where the curve has no value.
double DataFlow(const SmoothSpline& s, const FanData& fan, double q, double n) {
  if (s.XData.empty() || fan.Record.BaseRPM == 0) return q;
  return std::max(q, s.XData[0] * (1.0 + 1e-12) * n / fan.Record.BaseRPM);
}
double SPAt(const FanData& fan, double q, double n) {
  return fan.StaticPressure(DataFlow(fan.SPCurve, fan, q, n), n, kRatedDensity, 100.0);
}
double BHPAt(const FanData& fan, double q, double n) {
  return fan.BrakeHorsepower(DataFlow(fan.BHPCurve, fan, q, n), n, kRatedDensity, 100.0);
}
// Whether the curve has data at flow q at speed n: past its last test point it gives no
// figure, and nothing is drawn or labelled from it. The fan laws as the evaluation takes them.
bool Covers(const SmoothSpline& s, const FanData& fan, double q, double n) {
  if (!(n > 0.0) || fan.Record.BaseRPM == 0) return false;
  const double base = fan.Record.BaseRPM;
  return s.Covers(DataFlow(s, fan, q, n) * (base / n));
}
bool HasSP(const FanData& fan, double q, double n) { return Covers(fan.SPCurve, fan, q, n); }
bool HasBHP(const FanData& fan, double q, double n) { return Covers(fan.BHPCurve, fan, q, n); }

QString Number(double v) { return QString::fromStdString(platform::FloatToStr(v)); }

// The speed between from and above to at which the fan draws power p at flow q: the walk
// stops once the power falls below p or comes within 0.1 of it. A walk that finds no such
// speed keeps the speed it was given.
double SpeedForPower(const FanData& fan, double q, double p, double from, double above,
                     double kept) {
  double best = 1000.0;
  double bestSpeed = kept;
  for (double n = std::floor(from); n > above; n -= 1.0) {
    if (!HasBHP(fan, q, n)) continue;
    const double d = BHPAt(fan, q, n) - p;
    if (d < 0.0) break;
    if (d < best) {
      best = d;
      bestSpeed = n;
    }
    if (best < 0.1) break;
  }
  return bestSpeed;
}

double TopSpeed(const FanRecord& rec) {
  for (int k = 4; k >= 0; --k) {
    if (rec.FanRPM[k] != 0) return rec.FanRPM[k];
  }
  return 0.0;
}

}  // namespace

double PlotFanCurves::RangedFlowRange(double topFlow) {
  if (!(topFlow > 0.0) || !std::isfinite(topFlow)) return 0.0;
  double v = topFlow;
  double multiplier = 1.0;
  while (v > 250.0) {
    v *= 0.1;
    multiplier *= 10.0;
  }
  const double step = v > 100.0 ? 25.0 : v > 50.0 ? 10.0 : 5.0;
  const double whole = std::trunc(v);
  const double steps = std::floor(whole / step) + (whole < v ? 1.0 : 0.0);
  return step * multiplier * steps;
}

std::vector<double> PlotFanCurves::HorsepowerLines(double base) {
  std::vector<double> lines;
  double previous = -1.0;
  for (double m : kHorsepowerMultipliers) {
    // Made a whole number and rounded down by its size.
    const double whole = std::trunc(base * m);
    auto down = [whole](double step) { return std::floor(whole / step) * step; };
    const double p = whole > 1000  ? down(200)
                     : whole > 500 ? down(100)
                     : whole > 200 ? down(50)
                     : whole > 100 ? down(25)
                     : whole > 50  ? down(10)
                     : whole > 25  ? down(5)
                     : whole > 10  ? down(2)
                                   : whole;
    if (p != 0.0 && p != previous) lines.push_back(p);
    previous = p;
  }
  return lines;
}

std::vector<double> PlotFanCurves::IntermediateSpeeds(double topSpeed,
                                                      const std::array<double, 5>& classSpeeds) {
  double gap = 400.0, clearance = 200.0;
  if (topSpeed < 1000) {
    gap = 50; clearance = 25;
  } else if (topSpeed < 1500) {
    gap = 100; clearance = 50;
  } else if (topSpeed < 2250) {
    gap = 150; clearance = 75;
  } else if (topSpeed < 3000) {
    gap = 200; clearance = 100;
  } else if (topSpeed < 4500) {
    gap = 250; clearance = 125;
  }
  std::vector<double> speeds;
  for (double s = std::floor(std::trunc(0.4 * topSpeed) / 50.0) * 50.0; s < topSpeed; s += gap) {
    bool clear = true;
    for (double classSpeed : classSpeeds) clear = clear && std::fabs(s - classSpeed) > clearance;
    if (clear) speeds.push_back(s);
  }
  return speeds;
}

void PlotFanCurves::DrawRangedCurves() {
  if (Canvas == nullptr || Fan == nullptr) return;
  const FanData& fan = *Fan;
  const FanRecord& rec = fan.Record;
  MinFlowPercent = rec.MinCFM;
  MaxFlowPercent = rec.MaxCFM;

  const double topSpeed = TopSpeed(rec);
  // Without a class speed or a base speed there is no top flow to scale the chart by.
  if (topSpeed <= 0.0 || rec.BaseRPM == 0) return;
  const double qt = rec.WOV * topSpeed / rec.BaseRPM;
  const double qmin = qt * MinFlowPercent * 0.01;
  const double qmax = qt * MaxFlowPercent * 0.01;

  // The curves end at the flow range at the right edge of the curve area; the flow axis is
  // drawn to its own rounded maximum. Both share one scale: the wider of the two fills the
  // band under the chart and the other is narrowed to match.
  const double flowRange = RangedFlowRange(qt);
  FlowRange = flowRange;
  double flowAxis = 0.0;
  int axisDivisions = 0;
  NiceScale(qt, flowAxis, axisDivisions, ScratchMinorTicks);
  const double span = std::max(flowRange, flowAxis);
  // The chart has no power or efficiency axis on its right: the flow band runs on to the
  // target's edge, less half the last label, which is centred on its tick.
  SetFont(0, FontHeight);
  const int widest = WidestAxisLabel(flowAxis);
  FlowLabelArea.right = std::max(FlowLabelArea.left, Bounds.right - widest / 2 - HalfFont);
  const int band = FlowLabelArea.Width();
  CurveArea.right = CurveArea.left + Trunc(band * flowRange / span);
  PlotRect axisArea = FlowLabelArea;
  axisArea.right = axisArea.left + Trunc(band * flowAxis / span);

  MaxStaticPressure = 0.0;
  for (int i = 0; i <= 100; ++i) {
    const double q = i * qt * 0.01;
    if (HasSP(fan, q, topSpeed)) {
      MaxStaticPressure = std::max(MaxStaticPressure, SPAt(fan, q, topSpeed));
    }
  }
  double spAxis = 0.0;
  int major = 0;
  NiceScale(MaxStaticPressure, spAxis, major, ScratchMinorTicks);
  Canvas->pen.color = Qt::black;
  Canvas->pen.width = 1;
  Canvas->font.color = Qt::black;
  SetFont(0, FontHeight);
  DrawValueAxis(MaxStaticPressure, PressureAxisArea, true);
  // On a narrow chart (a portrait page) the flow labels take a smaller font where they would
  // run into each other.
  for (int h = FontHeight; h > 4 && WidestAxisLabel(flowAxis) + HalfFont > axisArea.Width() / 7;) {
    SetFont(0, --h);
  }
  DrawFlowAxis(qt, axisArea);
  SetFont(0, FontHeight);

  const std::array<double, 5> speeds = {
      static_cast<double>(rec.FanRPM[0]), static_cast<double>(rec.FanRPM[1]),
      static_cast<double>(rec.FanRPM[2]), static_cast<double>(rec.FanRPM[3]),
      static_cast<double>(rec.FanRPM[4])};
  struct Band {
    QColor colour;
    int low;
  } const bands[] = {{Qt::green, 1}, {Qt::yellow, 2}, {QColor(128, 128, 128), 3}};
  for (const Band& b : bands) {
    if (speeds[b.low] != 0.0 && speeds[b.low + 1] != 0.0) {
      FillClassBand(b.colour, fan, speeds[b.low], speeds[b.low + 1], spAxis, flowRange);
    }
  }
  for (int k = 4; k >= 0; --k) {
    if (speeds[k] != 0.0) DrawSpeedCurve(fan, speeds[k], flowRange, spAxis);
  }
  for (double s : IntermediateSpeeds(topSpeed, speeds)) {
    DrawSpeedCurve(fan, s, flowRange, spAxis);
  }

  // The power at the top flow; where the data end short of it, at their last flow.
  const double powerSpeed = 1.1 * topSpeed;
  double powerFlow = qt;
  if (!HasBHP(fan, qt, powerSpeed) && fan.BHPCurve.Count > 0) {
    const double lastFlow = fan.BHPCurve.XData[fan.BHPCurve.Count - 1];
    powerFlow = std::min(qt, lastFlow * (1.0 - 1e-12) * powerSpeed / rec.BaseRPM);
  }
  MaxBrakeHorsepower =
      HasBHP(fan, powerFlow, powerSpeed) ? BHPAt(fan, powerFlow, powerSpeed) : 0.0;
  for (double p : HorsepowerLines(MaxBrakeHorsepower)) {
    DrawHorsepowerLine(fan, p, flowRange, spAxis);
  }

  DrawPercentLine(fan, qmin, flowRange, spAxis, topSpeed, MinFlowPercent);
  for (int p = 0; p <= 90; p += 10) {
    if (MinFlowPercent < p && p < MaxFlowPercent) {
      DrawPercentLine(fan, p * qt * 0.01, flowRange, spAxis, topSpeed, p);
    }
  }
  DrawPercentLine(fan, qmax, flowRange, spAxis, topSpeed, MaxFlowPercent);

  Canvas->font.color = Qt::black;
  SetFont(90, FontHeight);
  const QString spTitle = QStringLiteral("Static Pressure(in wg)");
  Canvas->TextOut(PressureAxisArea.left,
                  PressureAxisArea.top + PressureAxisArea.Height() / 2 +
                      Canvas->TextWidth(spTitle) / 2,
                  spTitle);
  SetFont(0, FontHeight);
  const QString flowTitle = QStringLiteral("CFM");
  Canvas->TextOut(FlowLabelArea.left + FlowLabelArea.Width() / 2 - Canvas->TextWidth(flowTitle) / 2,
                  FlowLabelArea.bottom - Canvas->TextHeight(flowTitle), flowTitle);
}

void PlotFanCurves::DrawSpeedCurve(const FanData& fan, double speed, double flowRange,
                                   double spAxisMax) {
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const double H = CurveArea.Height();
  const int bottom = CurveArea.bottom;
  if (W <= 0) return;
  c.pen.color = QColor(128, 0, 128);
  c.pen.width = ThinPen;  // the lines keep their weight on a printer's fine pixels
  if (!HasSP(fan, 0.0, speed)) return;
  const double s0 = SPAt(fan, 0.0, speed);
  if (s0 > 0.0 && s0 < spAxisMax) {
    c.MoveTo(CurveArea.left, Trunc(bottom - H * s0 / spAxisMax));
  } else {
    c.MoveTo(CurveArea.left, bottom);
  }
  bool haveLabel = false;
  QPoint label(CurveArea.left, bottom);
  for (int i = 1; i < W; ++i) {
    const double q = i * flowRange / W;
    if (!HasSP(fan, q, speed)) break;  // the curve ends where its data end
    const double v = SPAt(fan, q, speed);
    if (v > 0.0 && v < spAxisMax) {
      const int y = Trunc(bottom - H * v / spAxisMax);
      c.LineTo(CurveArea.left + i, y);
      if (!haveLabel || y < label.y()) {
        haveLabel = true;
        label = QPoint(CurveArea.left + i, y);
      }
    } else {
      c.MoveTo(CurveArea.left + i, bottom);
    }
  }
  // A curve with no point inside the chart has no label.
  if (!haveLabel) return;
  c.brush.style = platform::qt::BrushStyle::Solid;
  c.brush.color = Qt::white;
  c.TextOut(label.x(), label.y(), Number(speed));
}

void PlotFanCurves::FillClassBand(QColor colour, const FanData& fan, double lowerSpeed,
                                  double upperSpeed, double spAxisMax, double flowRange) {
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const double H = CurveArea.Height();
  if (W <= 0) return;
  const FanRecord& rec = fan.Record;
  const double topSpeed = TopSpeed(rec);
  const double qt = rec.BaseRPM ? rec.WOV * topSpeed / rec.BaseRPM : 0.0;
  const double qmin = qt * MinFlowPercent * 0.01;
  const double qmax = qt * MaxFlowPercent * 0.01;
  const bool haveMin = HasSP(fan, qmin, topSpeed), haveMax = HasSP(fan, qmax, topSpeed);
  const double spMin = haveMin ? SPAt(fan, qmin, topSpeed) : 0.0;
  const double spMax = haveMax ? SPAt(fan, qmax, topSpeed) : 0.0;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // A parabola through the origin and a point at no flow is the vertical axis itself. A limit
  // past the data at the top speed lies past them at every speed (the fan laws move both
  // alike): every flow with data is short of it.
  auto pmin = [&](double q) {
    return !haveMin ? -kInf : qmin > 0.0 ? spMin * (q / qmin) * (q / qmin) : kInf;
  };
  auto pmax = [&](double q) {
    return !haveMax ? -kInf : qmax > 0.0 ? spMax * (q / qmax) * (q / qmax) : kInf;
  };
  auto y = [&](double v) { return Trunc(CurveArea.bottom - H * v / spAxisMax); };
  c.pen.color = colour;
  c.pen.width = 1;
  // Each column is a polygon one pixel wide, so on the screen only its outline shows; a page
  // drawn as vectors shows the inside too, which therefore takes the band's colour as well.
  c.brush.style = platform::qt::BrushStyle::Solid;
  c.brush.color = colour;
  for (int i = 0; i < W; ++i) {
    const double q0 = i * flowRange / W;
    const double q1 = (i + 1) * flowRange / W;
    const int x0 = CurveArea.left + i;
    const int x1 = x0 + 1;
    // A column is filled only where both bounding speeds have data across it.
    if (!HasSP(fan, q0, lowerSpeed) || !HasSP(fan, q1, lowerSpeed) ||
        !HasSP(fan, q0, upperSpeed) || !HasSP(fan, q1, upperSpeed)) {
      continue;
    }
    const double low0 = SPAt(fan, q0, lowerSpeed), high0 = SPAt(fan, q0, upperSpeed);
    const double low1 = SPAt(fan, q1, lowerSpeed), high1 = SPAt(fan, q1, upperSpeed);
    if (low0 < pmin(q0) && pmin(q0) < high0) {
      c.Polygon({{x0, y(pmin(q0))}, {x0, y(low0)}, {x1, y(low1)}, {x1, y(pmin(q1))}});
    }
    if (low0 > pmax(q0) && high0 < pmin(q0)) {
      c.Polygon({{x0, y(low0)}, {x0, y(high0)}, {x1, y(high1)}, {x1, y(low1)}});
    }
    if (low0 < pmax(q0) && pmax(q0) < high0) {
      c.Polygon({{x0, y(pmax(q0))}, {x0, y(high0)}, {x1, y(high1)}, {x1, y(pmax(q1))}});
    }
  }
}

void PlotFanCurves::DrawHorsepowerLine(const FanData& fan, double horsepower, double flowRange,
                                       double spAxisMax) {
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const double H = CurveArea.Height();
  const FanRecord& rec = fan.Record;
  const double topSpeed = TopSpeed(rec);
  if (W <= 0 || rec.BaseRPM == 0) return;

  // The search starts from the top speed when no speed reaches the power.
  double speed = SpeedForPower(fan, 10.0, horsepower, 3.0 * topSpeed, 10.0, topSpeed);
  c.pen.color = Qt::red;
  c.pen.width = ThinPen;
  bool started = false;
  bool haveLabel = false;
  QPoint label;
  for (int i = 0; i < W; i += 10) {
    const double q = i * flowRange / W;
    speed = SpeedForPower(fan, q, horsepower, 1.1 * speed, 0.8 * speed, speed);
    if (!HasSP(fan, q, speed) || !HasBHP(fan, q, speed)) continue;
    double v = SPAt(fan, q, speed);
    if (v > spAxisMax) continue;
    const bool last = !(v > 0.0);
    if (last) v = 0.0;
    const QPoint p(CurveArea.left + i, Trunc(CurveArea.bottom - H * v / spAxisMax));
    if (!started) {
      c.MoveTo(p.x(), p.y());
      started = true;
    } else {
      c.LineTo(p.x(), p.y());
    }
    if (!haveLabel && q > 0.6 * rec.WOV * speed / rec.BaseRPM) {
      haveLabel = true;
      label = p;
    }
    if (last) break;
  }
  // A line with no drawn point past 60 % of its wide-open flow has no label.
  if (!haveLabel) return;
  c.TextOut(label.x() + 5, label.y(), Number(horsepower) + " HP");
}

void PlotFanCurves::DrawPercentLine(const FanData& fan, double flowAtTopSpeed, double flowRange,
                                    double spAxisMax, double topSpeed, double percent) {
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const double H = CurveArea.Height();
  // A percentage of no flow is the pressure axis itself.
  if (W <= 0 || !(flowAtTopSpeed > 0.0)) return;
  c.pen.color = Qt::blue;
  c.pen.width = ThinPen;
  // Without data at the flow there is no line and no label.
  if (!HasSP(fan, flowAtTopSpeed, topSpeed)) return;
  const double sp = SPAt(fan, flowAtTopSpeed, topSpeed);
  c.MoveTo(CurveArea.left, CurveArea.bottom);
  for (int i = 0; i < W; ++i) {
    const double q = (i + 1) * flowRange / W;
    const double v = sp * (q / flowAtTopSpeed) * (q / flowAtTopSpeed);
    const int y = Trunc(CurveArea.bottom - H * v / spAxisMax);
    if (v > 1.05 * sp) {
      c.TextOut(CurveArea.left + i, y, Number(percent) + "%");
      return;
    }
    c.LineTo(CurveArea.left + i, y);
  }
}
