#pragma once
// The chart plotter shared by every window that draws fan curves: the fan-curve chart (static
// pressure, brake horsepower and static efficiency against flow), the inlet-vane closure
// curves, the speed-torque chart and the ranged-curves chart. It draws on any canvas scaled to
// a target rectangle, so one drawing serves screen, printer and clipboard. Each drawing binds
// its fan and target again (SetFan, SetCanvas), because the one global instance serves every
// window. Flows, pressures and powers come in internal English units; the fan-curve charts show
// them in the unit settings in force when they draw.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"

class FanData;
namespace platform::qt {
class Canvas;
}

// left, top, right, bottom in canvas pixels; y grows downwards.
struct PlotRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class PlotFanCurves {
 public:
  PlotFanCurves();
  PlotFanCurves(platform::qt::Canvas* canvas, FanData* fan, int left, int top, int right,
                int bottom);
  PlotFanCurves(const PlotFanCurves&) = delete;
  PlotFanCurves& operator=(const PlotFanCurves&) = delete;

  // ---- Fan-curve chart ----
  // Binds a fan and measures its curves; before SetCanvas.
  void SetFan(FanData* fan);
  // How the chart's text and marks are sized: by the target's height (a page's chart), or on
  // a window by its width too, so that a narrow tall window keeps room for the curves.
  enum class Fit { Page, Window };
  // Binds the target and lays the chart out in it.
  void SetCanvas(platform::qt::Canvas* canvas, const PlotRect& target, Fit fit = Fit::Page);
  void DrawCurves(bool showSP, QColor spColour, bool showBHP, QColor bhpColour, bool showSE,
                  QColor seColour, bool showAxes, bool showPoints, const std::string& title);
  void DrawOperatingPoint(double flow, bool showSP, bool showBHP, bool showSE);
  void DrawSystemCurve(double flow, double staticPressure);

  // Axis maximum above x with 7 major divisions of a whole step, and the minor divisions.
  static void NiceScale(double x, double& axisMax, int& majorCount, int& minorCount);
  // The canvas font: face "Times", cell height, turned by angle degrees.
  void SetFont(int angle, int height);
  void DrawFlowAxis(double value, const PlotRect& area);
  void DrawValueAxis(double value, const PlotRect& area, bool leftSide, bool percent = false);
  void DrawGrid(const PlotRect& area);
  // The widest of the eight labels of an axis from 0 to axisMax, in the canvas font.
  int WidestAxisLabel(double axisMax);

  // ---- Inlet-vane closure curves ----
  // Flow where a closed vane's curves end, as a fraction of MaxFlow.
  static double VIVFlowRatio(double percentClosed);
  // Fraction of the open fan's power kept at that flow.
  static double VIVPowerRatio(double percentClosed);
  void DrawVIVCurves(const std::array<std::uint8_t, 5>& closureOn,
                     const std::array<double, 5>& closurePercent, QColor spColour,
                     QColor bhpColour);

  // ---- Speed-torque chart (ft-lb against rpm, no unit settings) ----
  // startTorque, the flat start line, joins the torque axis when it is above torqueMax.
  void SetTorqueRange(double torqueMax, double speedMax, double startTorque = 0.0);
  void SetTorqueCanvas(platform::qt::Canvas* canvas, int left, int top, int right, int bottom);
  void DrawTorqueCurve(double coldBrakeHorsepower, double startTorque, double coldDensity);

  // ---- Ranged-curves chart (English units, standard air; after SetFan and SetCanvas) ----
  void DrawRangedCurves();
  void DrawSpeedCurve(const FanData& fan, double speed, double flowRange, double spAxisMax);
  void DrawHorsepowerLine(const FanData& fan, double horsepower, double flowRange,
                          double spAxisMax);
  void DrawPercentLine(const FanData& fan, double flowAtTopSpeed, double flowRange,
                       double spAxisMax, double topSpeed, double percent);
  void FillClassBand(QColor colour, const FanData& fan, double lowerSpeed, double upperSpeed,
                     double spAxisMax, double flowRange);
  // The flow at the right edge of the ranged curves for the wide-open flow at the top speed.
  static double RangedFlowRange(double topFlow);
  // The horsepower of each constant-power line for the power base, in drawing order.
  static std::vector<double> HorsepowerLines(double base);
  // The speed curves drawn between the class curves of a top speed.
  static std::vector<double> IntermediateSpeeds(double topSpeed,
                                                const std::array<double, 5>& classSpeeds);

  FanData* Fan = nullptr;  // not owned
  double MaxFlow = 0.0;    // internal ACFM: the right end of the curves
  double MaxStaticPressure = 0.0;
  double MaxBrakeHorsepower = 0.0;
  double FlowAxisMax = 0.0;
  PlotRect CurveArea;
  PlotRect FlowLabelArea;
  PlotRect PressureAxisArea;
  PlotRect PowerAxisArea;
  PlotRect EfficiencyAxisArea;
  double PressureAxisMax = 0.0;
  double PowerAxisMax = 0.0;
  int HalfFont = 5;
  int MarkerRadius = 3;
  int FontHeight = 10;
  int ThinPen = 1;
  int ThickPen = 1;
  int PressureMinorTicks = 0;
  int PowerMinorTicks = 0;
  int FlowMinorTicks = 0;
  int ScratchMinorTicks = 0;
  int GridDivisions = 0;
  double TorqueSpeedMax = 0.0;
  double TorqueMax = 0.0;
  double TorqueStart = 0.0;
  PlotRect TorqueSpeedArea;
  PlotRect TorqueAxisArea;
  std::uint8_t ShowGrid = 0;               // 1 = draw the grid and minor ticks
  platform::qt::Canvas* Canvas = nullptr;  // not owned
  PlotRect Bounds;
  // The height the chart's text and marks are sized by: the target's, or a narrow window's less.
  double SizingHeight = 0.0;
  // A length of the chart's surface (a font height) less in the proportion the chart's text is
  // on a narrow window.
  int Scaled(double length) const;
  // The font of the header and accessory list over the chart: a thirtieth of the curve area's
  // height, scaled.
  int FurnitureFontHeight() const { return Scaled(CurveArea.Height()) / 30; }
  double MinFlowPercent = 0.0;
  double MaxFlowPercent = 0.0;
  double FlowRange = 0.0;  // the ranged curves' flow at the right edge of CurveArea

  // The lowest flow at which the fan's curves have values (0 for data from no flow on).
  double FirstFlow() const;
  // The right end of the curves (MaxFlow): the first whole flow from where the pressure has a
  // value on at which it is no longer positive; 0 where it never is. Found in a bounded number
  // of steps whatever the fan's flows.
  double EndFlow() const;
  // The operating point's internal flow whose lines the curve labels keep off; below 0 none.
  double MarkedFlow = -1.0;
  // The duty whose system curve the chart draws after the fan's curves (internal flow and
  // static pressure): the curve labels keep off it too. A flow at or below 0 draws none.
  double SystemFlow = -1.0;
  double SystemPressure = 0.0;

  // The operating point (below 0 none) and the duty of the system curve (at or below 0 none)
  // that a chart draws besides the fan's curves, made known to the curve labels while it
  // lives: the plotter serves other charts after this one.
  class DutyMarks {
   public:
    DutyMarks(PlotFanCurves& plot, double operatingFlow, double systemFlow, double systemPressure)
        : plot_(plot) {
      plot.MarkedFlow = operatingFlow;
      plot.SystemFlow = systemFlow;
      plot.SystemPressure = systemPressure;
    }
    ~DutyMarks() { plot_.MarkedFlow = plot_.SystemFlow = -1.0; }
    DutyMarks(const DutyMarks&) = delete;
    DutyMarks& operator=(const DutyMarks&) = delete;

   private:
    PlotFanCurves& plot_;
  };

 private:
  // Column i of CurveArea as an internal flow.
  double ColumnFlow(int i) const;
  double SP(double q) const;
  double BHP(double q) const;
  double SE(double q) const;
  void Circle(double x, int u);
  // The height of the system curve through a duty above the flow axis at a column.
  double SystemCurveHeight(double flow, double staticPressure, int column) const;
  // The system curve through a duty as drawn, from no flow until it meets the frame's top,
  // where it ends; none for a duty at no flow.
  std::vector<QPoint> SystemCurvePoints(double flow, double staticPressure) const;
  // The grid's minor ticks on the flow, pressure and power axes as drawn, each from and to.
  std::vector<std::array<QPoint, 2>> MinorTicks() const;
  // The rules of the chart a label keeps off: frame, grid, ticks and the operating point's
  // lines.
  std::vector<platform::chartlabels::Rule> ChartRules() const;
  // The label of a curve drawn through `drawn` (columns of CurveArea with their heights in it,
  // left to right, its strokes joining them): at its point nearest the column it is named at,
  // raised by rise font heights and moved by shift, or beside it further along (above or below
  // it, lower where it must), clear of the rules. The label is measured against these points
  // alone: the curve as drawn, never a stretch of it the chart does not draw.
  void DrawLabelNearest(const std::vector<QPoint>& drawn, int column, const QString& text,
                        double rise, int shift);
  // DrawLabelNearest's places about point `at` of the label's own curve, read as its own among
  // the curves alike it (in the canvas font's colour).
  void PlaceCurveLabel(const platform::chartlabels::Curve& own, std::size_t at, const QString& text,
                       double rise, int shift);
  // What the labels keep off as the chart stands now: the curve area, the rules and the
  // strokes of the fan's curves, the system curve and the closure curves.
  platform::chartlabels::Chart LabelMarks() const;
  // A label along its own curve, nearest the point at, by the placer (preferred offsets tried
  // first at each point); where no place beside it is clear, in clear room joined to it by a
  // line. Where alike is given, read as its own curve's among those: nearer it than any of them
  // and within reach of it.
  void PlaceLabel(const platform::chartlabels::Curve& own, std::size_t at, const QString& text,
                  const std::function<plotlabels::Offsets(double, double)>& preferred,
                  const std::vector<const platform::chartlabels::Curve*>* alike = nullptr,
                  double reach = 0);
  // The columns of CurveArea a fan curve is drawn through, with its heights in it, as
  // DrawCurves draws it: from the data's first column, the efficiency and the pressure until
  // they fall under the flow axis, the efficiency and the power closed on the right edge where
  // they give out.
  enum class FanCurve { Efficiency, Power, Pressure };
  std::vector<QPoint> FanCurveColumns(FanCurve curve) const;
  // A curve drawn on the chart since the last SetCanvas, in its colour, named by its label.
  struct ColouredCurve {
    QColor colour;
    QString name;
    platform::chartlabels::Curve points;
  };
  std::vector<ColouredCurve> colouredCurves_;
  // The curves a label named `name` in `colour` could be taken for: those of its colour drawn
  // so far but its own, and the system curve (black) that the chart draws after the fan's.
  std::vector<const platform::chartlabels::Curve*> Alike(QColor colour, const QString& name) const;
  // The system curve as Alike hands it.
  mutable platform::chartlabels::Curve systemCurve_;
  // How far a label told of curves alike stands from its own at most: two and a half of the
  // chart's font heights, less the pixel its place is rounded by.
  double Reach() const { return 2.5 * FontHeight - 1; }
  // The fan's curves as drawn (FanCurveColumns), which the labels keep off, since the last
  // SetCanvas.
  mutable std::vector<platform::chartlabels::Curve> fanStrokes_;
  // The closure curves drawn since the last SetCanvas as drawn, which the labels keep off.
  std::vector<platform::chartlabels::Curve> closureCurves_;
  // The curve labels drawn since the last SetCanvas, which later labels keep clear of.
  plotlabels::CurveLabelPlacer labels_;
  // The room of the efficiency axis's per-cent numbers (20 % to 100 %) with a little air: the
  // power operating-point line pauses there.
  std::vector<platform::chartlabels::Box> PercentNumbers() const;
  // A lower font for the flow numbers where they would run together.
  void FitFlowNumbers(double axisMax, int spacing);
  // The value the torque axis is scaled to.
  double TorqueAxisValue(double startTorque) const;
};
