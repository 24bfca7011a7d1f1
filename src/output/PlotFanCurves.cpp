#include "output/PlotFanCurves.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/FanData.h"
#include "engine/SmoothSpline.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using platform::qt::BrushStyle;
using platform::qt::PenStyle;

using drawtext::Text;
using drawtext::Trunc;

namespace {

// The most whole flows tried across a range before the step in which a curve ends is halved
// down to one flow: about the columns of the widest chart, whatever the fan's flows.
constexpr double kFlowSteps = 4096.0;

// The least whole flow in [from, to] at which holds() does (taken to hold at `to`). The range is
// stepped through in at most kFlowSteps steps, and the step in which holds() first does is halved
// down to one flow: the same flow as one flow at a time, but for a turn that comes and goes
// within one step (no wider than a pixel column).
template <class Holds>
double LeastWholeFlow(double from, double to, const Holds& holds) {
  if (!(to > from) || holds(from)) return from;
  const double step = std::max(1.0, std::ceil((to - from) / kFlowSteps));
  const int steps = static_cast<int>(std::ceil((to - from) / step));
  double before = from;  // the last flow tried at which it does not hold
  for (int k = 1; k <= steps; ++k) {
    const double q = k == steps ? to : from + k * step;
    if (!holds(q)) {
      before = q;
      continue;
    }
    double after = q;
    for (double mid = std::floor(before + (after - before) / 2); mid > before && mid < after;
         mid = std::floor(before + (after - before) / 2)) {
      (holds(mid) ? after : before) = mid;
    }
    return after;
  }
  return to;
}

// A window's chart is sized as if no taller than this times its width.
constexpr double kTallestWindowChart = 1.4;

}  // namespace

PlotFanCurves::PlotFanCurves() = default;

PlotFanCurves::PlotFanCurves(platform::qt::Canvas* canvas, FanData* fan, int left, int top,
                             int right, int bottom) {
  SetFan(fan);
  SetCanvas(canvas, PlotRect{left, top, right, bottom});
}

double PlotFanCurves::SP(double q) const { return Fan ? Fan->StaticPressureAtFlow(q) : 0.0; }
double PlotFanCurves::BHP(double q) const { return Fan ? Fan->BrakeHorsepowerAtFlow(q) : 0.0; }
double PlotFanCurves::SE(double q) const { return Fan ? Fan->StaticEfficiency(q) : 0.0; }

double PlotFanCurves::FirstFlow() const {
  if (Fan == nullptr || Fan->Record.BaseRPM == 0) return 0.0;
  const double base = Fan->Record.BaseRPM;
  auto first = [base](const SmoothSpline& s, double speed, double width) {
    return s.XData.empty() ? 0.0 : s.XData[0] * (speed / base) * (width / 100.0);
  };
  return std::max({0.0, first(Fan->SPCurve, Fan->SPSpeed, Fan->SPWidth),
                   first(Fan->BHPCurve, Fan->BHPSpeed, Fan->BHPWidth)});
}

double PlotFanCurves::ColumnFlow(int i) const {
  const int w = CurveArea.Width();
  return w > 0 ? i * MaxFlow / w : 0.0;
}

double PlotFanCurves::EndFlow() const {
  if (Fan == nullptr || Fan->Record.BaseRPM == 0) return 0.0;
  const SmoothSpline& s = Fan->SPCurve;
  if (s.Count <= 0 || s.XData.empty()) return 0.0;
  // Rating data that begin above no flow have no value below their first point: the curves
  // start where the data do, and past the pressure's last point it has none either.
  const double first = std::ceil(FirstFlow());
  const double last = s.XData[static_cast<std::size_t>(s.Count) - 1] *
                      (Fan->SPSpeed / Fan->Record.BaseRPM) * (Fan->SPWidth / 100.0);
  if (!std::isfinite(first) || !std::isfinite(last)) return 0.0;
  const double start =
      LeastWholeFlow(0.0, first, [&](double q) { return q >= first || SP(q) > 0.0; });
  if (!(SP(start) > 0.0)) return 0.0;  // no flow with pressure at all
  const double beyond = std::max(start, std::floor(last) + 2.0);
  return LeastWholeFlow(start, beyond, [&](double q) { return !(SP(q) > 0.0); });
}

void PlotFanCurves::SetFan(FanData* fan) {
  Fan = fan;
  fanStrokes_.clear();
  MaxFlow = EndFlow();
  MaxStaticPressure = 0.0;
  MaxBrakeHorsepower = 0.0;
  const double pf = unittext::Factor(factorslot::kPressure);
  const double wf = unittext::Factor(factorslot::kPower);
  for (int j = 0; j <= 100; ++j) {
    const double flow = j * MaxFlow * 0.01;
    MaxStaticPressure = std::max(MaxStaticPressure, SP(flow) * pf);
    MaxBrakeHorsepower = std::max(MaxBrakeHorsepower, BHP(flow) * wf);
  }
}

void PlotFanCurves::SetFont(int angle, int height) {
  if (Canvas == nullptr) return;
  Canvas->font.face = QStringLiteral("Times");
  Canvas->font.height = height;
  Canvas->font.angle = angle;
  Canvas->font.bold = false;
}

void PlotFanCurves::SetCanvas(platform::qt::Canvas* canvas, const PlotRect& target, Fit fit) {
  Canvas = canvas;
  Bounds = target;
  labels_.Clear();
  fanStrokes_.clear();
  closureCurves_.clear();
  colouredCurves_.clear();
  // The axes' numbers and titles take some twelve font heights of the width: a window's chart
  // sizes them as if it were no taller than kTallestWindowChart times its width, so that its
  // curve area keeps about a third of the width.
  const double hr = fit == Fit::Window
                        ? std::min<double>(target.Height(), kTallestWindowChart * target.Width())
                        : target.Height();
  SizingHeight = hr;
  FontHeight = 0.03 * hr < 10.0 ? 10 : Trunc(0.03 * hr);
  HalfFont = FontHeight / 2;
  MarkerRadius = std::max(3, Trunc(0.5 * HalfFont));
  ThinPen = std::max(1, Trunc(0.0025 * hr));
  ThickPen = std::max(1, Trunc(0.0035 * hr));
  SetFont(0, FontHeight);
  if (Canvas == nullptr) return;

  const int bottomMargin = 3 * FontHeight + HalfFont;
  int major = 0;
  NiceScale(MaxStaticPressure, PressureAxisMax, major, PressureMinorTicks);
  const int leftWidth =
      Canvas->TextWidth(Text(platform::FloatToStr(PressureAxisMax))) + HalfFont + 2 * FontHeight;
  NiceScale(MaxBrakeHorsepower, PowerAxisMax, major, PowerMinorTicks);
  const int rightWidth =
      Canvas->TextWidth(Text(platform::FloatToStr(PowerAxisMax))) + HalfFont + 2 * FontHeight;
  const int percentWidth = Canvas->TextWidth(QStringLiteral("100%")) + 2 * HalfFont;

  CurveArea = PlotRect{target.left + leftWidth, target.top + 2 * FontHeight,
                       target.right - (percentWidth + rightWidth), target.bottom - bottomMargin};
  FlowLabelArea = PlotRect{CurveArea.left, CurveArea.bottom, CurveArea.right, target.bottom};
  PressureAxisArea = PlotRect{target.left, CurveArea.top, CurveArea.left, CurveArea.bottom};
  PowerAxisArea =
      PlotRect{target.right - rightWidth, CurveArea.top, target.right, CurveArea.bottom};
  EfficiencyAxisArea =
      PlotRect{CurveArea.right, CurveArea.top, target.right - rightWidth, CurveArea.bottom};

  const double flowFactor = unittext::Factor(factorslot::kVolume);
  NiceScale(MaxFlow * flowFactor, FlowAxisMax, major, FlowMinorTicks);
  // The curves end at the fan's last flow; the flow axis keeps the full width.
  CurveArea.right = Trunc(CurveArea.Width() * MaxFlow * flowFactor / FlowAxisMax + CurveArea.left);
}

std::vector<QPoint> PlotFanCurves::FanCurveColumns(FanCurve curve) const {
  std::vector<QPoint> points;
  const int W = CurveArea.Width();
  const int H = CurveArea.Height();
  if (W <= 0 || H <= 0 || !(MaxFlow > 0.0)) return points;
  // Columns below the first flow of the data have no curve; the first one after them starts it.
  const double first = FirstFlow();
  int firstColumn = 0;
  while (firstColumn < W && ColumnFlow(firstColumn) < first) ++firstColumn;
  switch (curve) {
    case FanCurve::Efficiency:
      for (int i = firstColumn; i <= W; ++i) {
        double e = SE(ColumnFlow(i));
        if (static_cast<double>(i) / W > 0.5 && e < 0.1) {
          e = 0.0;
          i = W;
        }
        const int y = Trunc(H - H * e);
        if (y > H) break;
        points.emplace_back(i, y);
      }
      break;
    case FanCurve::Power: {
      const double wf = unittext::Factor(factorslot::kPower);
      const auto power = [&](int k) { return BHP(ColumnFlow(k)) * wf; };
      for (int i = firstColumn; i < W; ++i) {
        double b = power(i);
        if (static_cast<double>(i) / W > 0.8 && b < 0.1) {
          // Close the curve on the right edge with a point extrapolated from its last run.
          b = 2.0 * power(i - 1) - power(2 * i - W);
          i = W;
        }
        points.emplace_back(i, Trunc(H - H * b / PowerAxisMax));
      }
      break;
    }
    case FanCurve::Pressure: {
      const double pf = unittext::Factor(factorslot::kPressure);
      for (int i = firstColumn; i <= W; ++i) {
        const double p = SP(ColumnFlow(i)) * pf;
        const int y = Trunc(H - H * p / PressureAxisMax);
        if (y > H) break;
        points.emplace_back(i, y);
      }
      break;
    }
  }
  return points;
}

std::vector<const platform::chartlabels::Curve*> PlotFanCurves::Alike(QColor colour,
                                                                      const QString& name) const {
  std::vector<const platform::chartlabels::Curve*> alike;
  for (const ColouredCurve& curve : colouredCurves_) {
    if (curve.colour == colour && curve.name != name && !curve.points.empty()) {
      alike.push_back(&curve.points);
    }
  }
  systemCurve_.clear();
  if (colour == QColor(Qt::black) && name != QStringLiteral("SYS") && SystemFlow > 0.0) {
    for (const QPoint& p : SystemCurvePoints(SystemFlow, SystemPressure)) {
      systemCurve_.emplace_back(p.x(), p.y());
    }
    if (!systemCurve_.empty()) alike.push_back(&systemCurve_);
  }
  return alike;
}

int PlotFanCurves::Scaled(double length) const {
  return Trunc(Bounds.Height() > 0 ? length * SizingHeight / Bounds.Height() : length);
}

void PlotFanCurves::Circle(double x, int u) {
  const int r = MarkerRadius;
  Canvas->Ellipse(Trunc(CurveArea.left + x - r), CurveArea.top + u - r,
                  Trunc(CurveArea.left + x + r), CurveArea.top + u + r);
}

void PlotFanCurves::DrawCurves(bool showSP, QColor spColour, bool showBHP, QColor bhpColour,
                               bool showSE, QColor seColour, bool showAxes, bool showPoints,
                               const std::string& title) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const int H = CurveArea.Height();
  const int left = CurveArea.left;
  const int top = CurveArea.top;
  const double pf = unittext::Factor(factorslot::kPressure);
  const double wf = unittext::Factor(factorslot::kPower);

  c.pen.width = ThickPen;
  c.pen.color = Qt::black;
  c.pen.style = PenStyle::Solid;
  if (ShowGrid) {
    c.Line(CurveArea.left, CurveArea.top, EfficiencyAxisArea.left, CurveArea.top);
    DrawGrid(CurveArea);
  }

  c.pen.width = ThinPen;
  c.font.color = seColour;
  if (!title.empty()) {
    c.TextOut(FlowLabelArea.left + FlowLabelArea.Width() / 2 - c.TextWidth(Text(title)) / 2,
              Trunc(CurveArea.top - 1.5 * FontHeight), Text(title));
  }

  // With no width (a fan without flow, a target too small) there are no curves to draw.
  const bool hasCurves = W > 0 && H > 0 && MaxFlow > 0.0;

  const QString powerText = Text(unittext::Label(labelslot::kPower));
  const std::string& unit = unittext::Label(labelslot::kPressure);
  const QString pressureText =
      Text(unittext::Choice(choiceslot::kPressure) == choiceslot::kCustomPressure
               ? unit
               : unittext::UnitSystemText("SP", unit));
  // The curves as drawn, made known before any label is placed: each label is told of the
  // others of its colour.
  std::vector<QPoint> efficiency, power, pressure;
  if (hasCurves) {
    const auto shown = [&](bool show, FanCurve curve, QColor colour, const QString& name) {
      std::vector<QPoint> drawn;
      if (!show) return drawn;
      drawn = FanCurveColumns(curve);
      ColouredCurve coloured{colour, name, {}};
      for (const QPoint& p : drawn) coloured.points.emplace_back(left + p.x(), top + p.y());
      colouredCurves_.push_back(std::move(coloured));
      return drawn;
    };
    efficiency = shown(showSE, FanCurve::Efficiency, seColour, QStringLiteral("SE"));
    power = shown(showBHP, FanCurve::Power, bhpColour, powerText);
    pressure = shown(showSP, FanCurve::Pressure, spColour, pressureText);
  }

  if (showSE && hasCurves) {
    c.pen.color = seColour;
    const int labelColumn = 4 * W / 5;
    // In the chart's font, as its siblings: a title may have left a smaller one.
    const auto labelFont = [&] {
      SetFont(0, FontHeight);
      c.font.color = seColour;
    };
    bool labelled = false;
    for (std::size_t k = 0; k < efficiency.size(); ++k) {
      const int i = efficiency[k].x(), y = efficiency[k].y();
      if (k == 0) {
        c.MoveTo(left + i, top + y);
      } else {
        c.LineTo(left + i, top + y);
      }
      if (i == labelColumn) {
        labelled = true;
        labelFont();
        DrawLabelNearest(efficiency, i, QStringLiteral("SE"), 1.5, 0);
        c.MoveTo(left + i, top + y);
      }
    }
    // Data that start past the label's column, or an efficiency that falls under a tenth before
    // it and closes on the right edge: the label stands at the curve's point nearest the column.
    if (!labelled && !efficiency.empty()) {
      labelFont();
      DrawLabelNearest(efficiency, labelColumn, QStringLiteral("SE"), 1.5, 0);
    }
  }

  if (showPoints && hasCurves && Fan != nullptr) {
    c.pen.color = Qt::black;
    if (showBHP) {
      const SmoothSpline& s = Fan->BHPCurve;
      for (int k = 0; k < s.Count && k < static_cast<int>(s.XData.size()); ++k) {
        Circle(W * s.XData[k] / MaxFlow, Trunc(H - H * s.YData[k] * wf / PowerAxisMax));
      }
    }
    if (showSP) {
      const SmoothSpline& s = Fan->SPCurve;
      for (int k = 0; k < s.Count && k < static_cast<int>(s.XData.size()); ++k) {
        Circle(W * s.XData[k] / MaxFlow, Trunc(H - H * s.YData[k] * pf / PressureAxisMax));
      }
    }
  }

  if (showBHP && hasCurves) {
    c.pen.color = bhpColour;
    bool labelled = false;
    for (std::size_t k = 0; k < power.size(); ++k) {
      const int i = power[k].x(), y = power[k].y();
      if (k == 0) {
        c.MoveTo(left + i, top + y);
      } else {
        c.LineTo(left + i, top + y);
      }
      if (!labelled && i > 19 * W / 20) {
        labelled = true;
        c.brush.style = BrushStyle::Clear;
        c.font.color = bhpColour;
        SetFont(0, FontHeight);
        // Along the curve as drawn: a closure of none, which runs on it, is the same line.
        DrawLabelNearest(power, i, powerText, 1.25, 0);
        c.MoveTo(left + i, top + y);
      }
    }
  }

  if (showSP && hasCurves) {
    c.pen.color = spColour;
    const int labelColumn = W / 10;
    const auto labelFont = [&] {
      c.brush.style = BrushStyle::Clear;
      c.font.color = spColour;
      SetFont(0, FontHeight);
    };
    bool labelled = false;
    for (std::size_t k = 0; k < pressure.size(); ++k) {
      const int i = pressure[k].x(), y = pressure[k].y();
      if (k == 0) {
        c.MoveTo(left + i, top + y);
      } else {
        c.LineTo(left + i, top + y);
      }
      if (i == labelColumn) {
        labelled = true;
        labelFont();
        DrawLabelNearest(pressure, i, pressureText, 1.5, 0);
        c.MoveTo(left + i, top + y);
      }
    }
    // Data that start past the label's column: the label stands at the curve's start.
    if (!labelled && !pressure.empty()) {
      labelFont();
      DrawLabelNearest(pressure, labelColumn, pressureText, 1.5, 0);
    }
  }

  if (showAxes) {
    c.pen.color = Qt::black;
    c.pen.width = ThickPen;
    c.Line(CurveArea.left, CurveArea.bottom, PowerAxisArea.left, CurveArea.bottom);
    c.font.color = Qt::black;
    c.brush.style = BrushStyle::Clear;
    SetFont(0, FontHeight);
    DrawFlowAxis(MaxFlow * unittext::Factor(factorslot::kVolume), FlowLabelArea);
    DrawValueAxis(MaxStaticPressure, PressureAxisArea, true);
    DrawValueAxis(MaxBrakeHorsepower, PowerAxisArea, false);
    DrawValueAxis(99.9, EfficiencyAxisArea, false, true);

    const double k = title.empty() ? 1.3 : 1.5;
    const int t = Trunc(FontHeight * k);
    c.font.color = Qt::darkGreen;
    c.font.height = t;
    const QString flowLabel = Text(unittext::Label(labelslot::kVolume));
    c.TextOut(FlowLabelArea.left + FlowLabelArea.Width() / 2 - c.TextWidth(flowLabel) / 2,
              FlowLabelArea.bottom - 2 * FontHeight, flowLabel);

    c.font.color = Qt::blue;
    SetFont(90, t);
    const QString spTitle = Text("STATIC PRESSURE (" + unittext::Label(labelslot::kPressure) + ")");
    c.TextOut(PressureAxisArea.left,
              PressureAxisArea.top + PressureAxisArea.Height() / 2 + c.TextWidth(spTitle) / 2,
              spTitle);

    c.font.color = Qt::red;
    SetFont(90, t);
    const QString powerTitle = Text(unittext::Label(labelslot::kPowerWords));
    c.TextOut(PowerAxisArea.right - c.TextHeight(powerTitle),
              PowerAxisArea.top + PowerAxisArea.Height() / 2 + c.TextWidth(powerTitle) / 2,
              powerTitle);
    SetFont(0, t);
  }
}

void PlotFanCurves::DrawOperatingPoint(double flow, bool showSP, bool showBHP, bool showSE) {
  if (Canvas == nullptr || FlowAxisMax <= 0.0) return;
  platform::qt::Canvas& c = *Canvas;
  const double H = CurveArea.Height();
  const double x = flow * unittext::Factor(factorslot::kVolume) *
                   (EfficiencyAxisArea.left - CurveArea.left) / FlowAxisMax;
  const int px = Trunc(CurveArea.left + x);
  c.pen.color = Qt::darkGreen;
  c.pen.width = 1;
  c.pen.style = PenStyle::Solid;
  c.Line(px, CurveArea.top, px, CurveArea.bottom);
  c.pen.style = PenStyle::Dot;
  if (showSP) {
    const double h = H * SP(flow) * unittext::Factor(factorslot::kPressure) / PressureAxisMax;
    c.pen.color = Qt::blue;
    c.Line(px, Trunc(CurveArea.bottom - h), CurveArea.left, Trunc(CurveArea.bottom - h));
  }
  if (showBHP) {
    const double h = H * BHP(flow) * unittext::Factor(factorslot::kPower) / PowerAxisMax;
    c.pen.color = Qt::red;
    // It crosses the efficiency band: it pauses at a per-cent number in its way.
    const int y = Trunc(CurveArea.bottom - h);
    for (const auto& [from, to] :
         platform::chartlabels::PausedRuns(px, PowerAxisArea.left, y, PercentNumbers())) {
      c.Line(Trunc(from), y, Trunc(to), y);
    }
  }
  if (showSE) {
    const double h = H * SE(flow);
    c.pen.color = Qt::black;
    c.Line(px, Trunc(CurveArea.bottom - h), EfficiencyAxisArea.left, Trunc(CurveArea.bottom - h));
  }
  c.pen.style = PenStyle::Solid;
}

double PlotFanCurves::SystemCurveHeight(double flow, double staticPressure, int column) const {
  const double qop = flow * unittext::Factor(factorslot::kVolume);
  const double spop = staticPressure * unittext::Factor(factorslot::kPressure);
  const double s = MaxFlow * unittext::Factor(factorslot::kVolume) / CurveArea.Width();
  return CurveArea.Height() * (s * s * column * column * spop / (qop * qop)) / PressureAxisMax;
}

std::vector<QPoint> PlotFanCurves::SystemCurvePoints(double flow, double staticPressure) const {
  const int W = CurveArea.Width();
  std::vector<QPoint> points;
  // A duty at no flow has no parabola through it.
  if (W <= 0 || !(flow * unittext::Factor(factorslot::kVolume) > 0.0) || PressureAxisMax <= 0.0) {
    return points;
  }
  const double H = CurveArea.Height();
  double last = 0.0;
  for (int i = 0; i < W && last < H; ++i) {
    const double before = last;
    last = SystemCurveHeight(flow, staticPressure, i);
    if (last < H) {
      points.emplace_back(CurveArea.left + i, Trunc(CurveArea.bottom - last));
    } else {
      // A steep curve (a duty at a small flow) ends where it meets the frame's top.
      const double x = i - 1 + (H - before) / (last - before);
      points.emplace_back(CurveArea.left + Trunc(x), CurveArea.top);
    }
  }
  return points;
}

void PlotFanCurves::DrawSystemCurve(double flow, double staticPressure) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  const std::vector<QPoint> points = SystemCurvePoints(flow, staticPressure);
  if (points.empty()) return;
  const int W = CurveArea.Width();
  c.MoveTo(CurveArea.left, CurveArea.bottom);
  // The label measured against the curve as drawn: its points in the curve area's columns.
  std::vector<QPoint> drawn;
  drawn.reserve(points.size());
  for (const QPoint& p : points) drawn.emplace_back(p.x() - CurveArea.left, p.y() - CurveArea.top);
  const auto label = [&](std::size_t i) {
    c.font.height = FontHeight;
    c.font.color = Qt::black;
    DrawLabelNearest(drawn, drawn[i].x(), QStringLiteral("SYS"), 1.3, -Trunc(1.3 * FontHeight));
    c.MoveTo(points[i].x(), points[i].y());
  };
  bool labelPending = true;
  for (std::size_t i = 0; i < points.size(); ++i) {
    c.LineTo(points[i].x(), points[i].y());
    if (labelPending && static_cast<double>(i) > 0.2 * W) {
      labelPending = false;
      label(i);
    }
  }
  // A steep curve leaves the chart before the label's column: the label stands at its end.
  if (labelPending) label(points.size() - 1);
}
