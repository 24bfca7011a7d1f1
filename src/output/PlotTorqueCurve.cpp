// Speed-torque chart of the chart plotter: the load torque from breakaway to full speed.
#include <algorithm>
#include <cmath>

#include "output/DrawText.h"
#include "output/PlotFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace {

// A torque as a whole number; one too large for that in its general number text.
QString WholeTorque(double torque) {
  if (std::isfinite(torque) && std::fabs(torque) < 1e18) {
    return QString::number(static_cast<long long>(std::trunc(torque)));
  }
  return QString::fromStdString(platform::FloatToStr(torque));
}

}  // namespace

void PlotFanCurves::SetTorqueRange(double torqueMax, double speedMax, double startTorque) {
  TorqueMax = torqueMax;
  TorqueSpeedMax = speedMax;
  TorqueStart = startTorque;
}

double PlotFanCurves::TorqueAxisValue(double startTorque) const {
  // The flat start line may lie above the full-load torque (a heavy wheel): the axis holds both.
  return std::max({TorqueMax, TorqueStart, startTorque});
}

void PlotFanCurves::SetTorqueCanvas(platform::qt::Canvas* canvas, int left, int top, int right,
                                    int bottom) {
  Canvas = canvas;
  Bounds = PlotRect{left, top, right, bottom};
  const double hr = Bounds.Height();
  FontHeight = 0.03 * hr < 4.0 ? 4 : Trunc(0.03 * hr);
  HalfFont = FontHeight / 2;
  SetFont(0, FontHeight);
  if (Canvas == nullptr) return;
  double torqueAxis = 0.0;
  int major = 0;
  NiceScale(TorqueAxisValue(0.0), torqueAxis, major, ScratchMinorTicks);
  double speedAxis = 0.0;
  NiceScale(TorqueSpeedMax, speedAxis, major, ScratchMinorTicks);
  // Left of the chart: the turned title one line wide, a gap, the torque labels and their
  // ticks; under it the speed labels and the speed title below them; on the right half the
  // last speed label, which is centred on its tick.
  const int leftWidth =
      2 + FontHeight + HalfFont + WidestAxisLabel(torqueAxis) + Trunc(1.5 * HalfFont);
  const int rightWidth = WidestAxisLabel(speedAxis) / 2 + 1;
  CurveArea = PlotRect{left + leftWidth, top + 2 * FontHeight, right - rightWidth,
                       bottom - 3 * FontHeight};
  TorqueAxisArea = PlotRect{left, CurveArea.top, CurveArea.left, CurveArea.bottom};
  TorqueSpeedArea = PlotRect{CurveArea.left, CurveArea.bottom, CurveArea.right, bottom};
  // A speed beyond the axis scale's reach would stretch the curve past the target: the curve
  // never leaves its area, so its drawing stays bounded by the target's pixels.
  CurveArea.right = std::min(
      CurveArea.right, Trunc(CurveArea.Width() * TorqueSpeedMax / speedAxis + CurveArea.left));
}

void PlotFanCurves::DrawTorqueCurve(double /*coldBrakeHorsepower*/, double startTorque,
                                    double coldDensity) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  const int W = CurveArea.Width();
  const int H = CurveArea.Height();
  c.pen.color = Qt::black;
  c.pen.width = ThickPen;
  c.pen.style = platform::qt::PenStyle::Solid;
  c.Line(CurveArea.left, CurveArea.top, CurveArea.right, CurveArea.top);
  c.Line(CurveArea.right, CurveArea.top, CurveArea.right, CurveArea.bottom);

  const double axisValue = TorqueAxisValue(startTorque);
  double at = 0.0;
  int major = 0;
  NiceScale(axisValue, at, major, ScratchMinorTicks);
  DrawValueAxis(axisValue, TorqueAxisArea, true);
  DrawFlowAxis(TorqueSpeedMax, TorqueSpeedArea);

  c.MoveTo(CurveArea.left, CurveArea.bottom);
  int y = CurveArea.bottom;
  for (int i = 0; i < W; ++i) {
    const double t = std::max(TorqueMax * i * i / (static_cast<double>(W) * W), startTorque);
    y = Trunc(CurveArea.bottom - t * H / at);
    c.LineTo(CurveArea.left + i, y);
  }
  c.pen.style = platform::qt::PenStyle::Dot;
  c.LineTo(CurveArea.left, y);
  c.pen.style = platform::qt::PenStyle::Solid;
  c.brush.style = platform::qt::BrushStyle::Clear;

  const QString label1 = WholeTorque(TorqueMax) + " FT/LBS. @ " +
                         QString::fromStdString(platform::FloatToStr(TorqueSpeedMax)) + " RPM";
  c.TextOut(CurveArea.left + 5, y - c.TextHeight(label1) - 1, label1);
  const QString label2 = "Density @ Cold Start " +
                         QString::fromStdString(platform::FloatToStr(coldDensity));
  c.TextOut(CurveArea.left + 5, y + 1, label2);

  SetFont(0, FontHeight);
  const QString speedTitle = QStringLiteral("Fan Speed(RPM)");
  c.TextOut(TorqueSpeedArea.left + TorqueSpeedArea.Width() / 2 - c.TextWidth(speedTitle) / 2,
            TorqueSpeedArea.bottom - c.TextHeight(speedTitle), speedTitle);
  SetFont(90, FontHeight);
  const QString torqueTitle = QStringLiteral("Torque FT-Lbs @ Fan Shaft");
  c.TextOut(TorqueAxisArea.left + 1,
            TorqueAxisArea.bottom - TorqueAxisArea.Height() / 2 + c.TextWidth(torqueTitle) / 2,
            torqueTitle);
}
