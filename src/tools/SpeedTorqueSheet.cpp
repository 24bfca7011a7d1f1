// The speed-torque chart on screen and the sheet for printer and clipboard.
#include <QLabel>

#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/Clock.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"
#include "tools/ToolControls.h"

// The plotter is shared with DrawSheet, so each paint sets the range and then the canvas again
// before drawing; otherwise the chart could use the target of an earlier print or copy.
void TFormSpeedTorqueCurveGraph::PaintBoxSpeedGraphPaint(platform::qt::Canvas& canvas) {
  if (plotFanCurves == nullptr) return;
  const TorqueQuantities q = Quantities();
  plotFanCurves->SetTorqueRange(q.fullLoadTorque, q.operatingSpeed, q.frictionTorque);
  plotFanCurves->SetTorqueCanvas(&canvas, 0, 0, PaintBoxSpeedGraph->width(),
                                 PaintBoxSpeedGraph->height());
  plotFanCurves->DrawTorqueCurve(q.coldPower, q.frictionTorque, q.coldDensity);
  if (FormSpeedTorque != nullptr) {
    // The model line reads the lists as they stand at this paint, whereas the torque values are
    // those last stored by OK.
    LabelOKVModel->setText(tools::ScreenText(FormSpeedTorque->ModelLine()));
  }
}

// The rectangle is left, top, right, bottom. The plotter is aimed twice: first at the whole sheet
// to obtain the font height g that sizes the margins, then at the smaller chart area.
void TFormSpeedTorqueCurveGraph::DrawSheet(platform::qt::Canvas& canvas, int a, int b, int c,
                                           int d) {
  if (plotFanCurves == nullptr) return;
  const TorqueQuantities q = Quantities();
  plotFanCurves->SetTorqueRange(q.fullLoadTorque, q.operatingSpeed, q.frictionTorque);
  plotFanCurves->SetTorqueCanvas(&canvas, a, b, c, d);
  const int g = plotFanCurves->FontHeight;
  // Title block, logo, chart and assumptions.
  const int logoLeft = a + g / 2;
  const int logoTop = b + g / 2;
  // Truncating each edge before subtracting keeps the logo on whole pixels: with g = 10 and a = 0
  // it runs from 5 to 32, a width of 27.
  const QRect logo(logoLeft, logoTop, static_cast<int>(logoLeft + 2.75 * g) - logoLeft,
                   static_cast<int>(logoTop + 2.75 * g) - logoTop);
  // Leaves 2 * g at the left and top for the title block and 6 * g below for the assumptions.
  plotFanCurves->SetTorqueCanvas(&canvas, a + 2 * g, b + 2 * g, c, d - 6 * g);
  plotFanCurves->DrawTorqueCurve(q.coldPower, q.frictionTorque, q.coldDensity);
  // The logo reaches to about 3.25 * g, past the chart's corner at 2 * g, so it is drawn after the
  // chart to stay on top.
  tools::DrawLogo(canvas, logo);

  const int h = plotFanCurves->FontHeight;
  // Font and brush are set after the chart is drawn on the same canvas, so the text does not
  // depend on the state that drawing leaves.
  canvas.font.height = h;
  canvas.font.angle = 0;
  canvas.brush.style = platform::qt::BrushStyle::Clear;
  const int titleLeft = a + 2 * g;
  const int titleWidth = c - titleLeft;
  const QString model =
      FormSpeedTorque != nullptr ? tools::ScreenText(FormSpeedTorque->ModelLine()) : QString();
  const QString lines[3] = {QStringLiteral("Speed-Torque Curve"), model,
                            QString::fromStdString(platform::TodayText())};
  for (int i = 0; i < 3; ++i) {
    // Centres each line between the chart's left edge and the sheet's right edge. With a = 0, c =
    // 599 and g = 20 the centre is 40 + 559 / 2 = 319.
    canvas.TextOut(titleLeft + titleWidth / 2 - canvas.TextWidth(lines[i]) / 2, b + i * h,
                   lines[i]);
  }
  const int x0 = a + (c - a) / 4;
  // The same height as the chart's bottom edge; the text starts two lines lower.
  const int y0 = d - 6 * g;
  canvas.TextOut(x0, y0 + 2 * h, QStringLiteral("Assumptions:"));
  canvas.TextOut(x0 + h, y0 + 3 * h,
                 QStringLiteral("1) Fan starts at cold density of ") +
                     QString::fromStdString(platform::FloatToStr(q.coldDensity)));
  canvas.TextOut(x0 + h, y0 + 4 * h,
                 QStringLiteral("2) Fan starts under reduced load with dampers closed to limit flow."));
  canvas.TextOut(x0 + h, y0 + 5 * h,
                 QStringLiteral("3) Torque is related to the fan shaft and fan speed."));
}
