// The chart plotter: axis scaling, layout by target size, the fan-curve chart, the closure
// curves, the speed-torque and ranged-curves charts, on a recording canvas and a real bitmap.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "OutputWorld.h"
#include "PageSweep.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "engine/SearchTestDb.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"

using platform::qt::RecordingCanvas;
using Kind = platform::qt::RecordingCanvas::Kind;

namespace {

struct Fixture : ::testing::Test {
  Fixture() : record(searchtest::MakeRecord("J", 365)) {
    fan = std::make_unique<FanData>(record, false, true);
    fan->SetConditions(1000, 100, 0.075, 1000, 100);
  }
  FanRecord record;
  outputtest::ScopedUnits units;
  std::unique_ptr<FanData> fan;
  PlotFanCurves plot;
  RecordingCanvas canvas;
};

}  // namespace

TEST(NiceScale, LadderOfAxisMaxima) {
  struct Case {
    double x, axisMax;
    int minor;
  } cases[] = {{0, 0.07, 5},    {0.5, 0.7, 5},   {2.5, 3.5, 5},   {3.4, 5.25, 3},
               {3.5, 5.25, 3},  {99.9, 105, 3},  {103.9, 105, 3}, {104, 140, 4},
               {1234, 1400, 4}, {0.1, 0.14, 4},  {0.9, 1.4, 4},   {-3, 0.07, 5}};
  for (const Case& c : cases) {
    double axis = 0;
    int major = 0, minor = 0;
    PlotFanCurves::NiceScale(c.x, axis, major, minor);
    EXPECT_DOUBLE_EQ(axis, c.axisMax) << c.x;
    EXPECT_EQ(minor, c.minor) << c.x;
    EXPECT_EQ(major, 7) << c.x;
  }
}

TEST_F(Fixture, SetCanvasSizesByTargetHeight) {
  struct Case {
    int height, font, half, marker, thin, thick;
  } cases[] = {{200, 10, 5, 3, 1, 1}, {1010, 30, 15, 7, 2, 3}};
  plot.SetFan(fan.get());
  for (const Case& c : cases) {
    plot.SetCanvas(&canvas, PlotRect{0, 0, 1400, c.height});
    const int got[] = {plot.FontHeight, plot.HalfFont, plot.MarkerRadius, plot.ThinPen,
                       plot.ThickPen};
    const int want[] = {c.font, c.half, c.marker, c.thin, c.thick};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], want[k]) << c.height << " item " << k;
  }
}

TEST_F(Fixture, MaxFlowEndsWhereThePressureDoesAndTheCurveAreaIsNarrowed) {
  plot.SetFan(fan.get());
  EXPECT_GT(plot.MaxFlow, 9000);
  EXPECT_LE(fan->StaticPressureAtFlow(plot.MaxFlow), 0.0);
  EXPECT_GT(fan->StaticPressureAtFlow(plot.MaxFlow - 1), 0.0);
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  EXPECT_LT(plot.CurveArea.right, plot.EfficiencyAxisArea.left);
  EXPECT_EQ(plot.FlowLabelArea.right, plot.EfficiencyAxisArea.left);
  const double expected = (plot.FlowLabelArea.Width()) * plot.MaxFlow / plot.FlowAxisMax;
  EXPECT_NEAR(plot.CurveArea.Width(), expected, 1.0);
}

TEST_F(Fixture, ChartDrawsCurvesAxesTitlesAndOperatingPoint) {
  plot.ShowGrid = 1;
  plot.SetFan(fan.get());
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  plot.DrawOperatingPoint(plot.MaxFlow, true, true, true);
  // The green line of an operating point at the last flow stands on the curve area's edge.
  ASSERT_FALSE(canvas.ops.empty());
  EXPECT_EQ(canvas.ops[0].kind, Kind::Line);
  EXPECT_NEAR(canvas.ops[0].points[0].x(), plot.CurveArea.right, 1);
  plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, true, "");
  plot.DrawSystemCurve(5000, 7.5);
  for (const char* t : {"SE", "BHP", "SP", "ACFM", "STATIC PRESSURE (in wg)", "HORSEPOWER",
                        "20%", "100%", "SYS", "0"}) {
    EXPECT_TRUE(canvas.HasText(t)) << t;
  }
  EXPECT_FALSE(canvas.HasText("0%"));
  // Empty title: axis titles 1.3 x the font height.
  EXPECT_EQ(canvas.FindText("ACFM")->font.height, static_cast<int>(plot.FontHeight * 1.3));
  EXPECT_EQ(canvas.FindText("STATIC PRESSURE (in wg)")->font.angle, 90);
  EXPECT_EQ(canvas.FindText("STATIC PRESSURE (in wg)")->font.face, "Times");
  EXPECT_EQ(canvas.Count(Kind::Ellipse), 30);  // 15 test points of each curve
  EXPECT_EQ(plot.GridDivisions, 7);
}

// The curve labels keep clear of every line of the chart as the Curve page draws it on screen
// (grid, ticks, the operating point's lines, the fan's curves and the system curve through the
// duty), for duties along the whole fan curve, on it and above and below it, at landscape,
// square and portrait sizes.
TEST_F(Fixture, CurveLabelsKeepClearOfEveryCurveAndTick) {
  plot.ShowGrid = 1;
  plot.SetFan(fan.get());
  const double maxFlow = plot.MaxFlow;
  const PlotRect targets[] = {{0, 0, 1000, 700}, {0, 0, 640, 480}, {0, 0, 700, 700},
                              {0, 0, 500, 900},  {0, 0, 1600, 900}};
  for (const PlotRect& target : targets) {
    for (int k = 1; k <= 19; ++k) {
      for (const double ratio : {0.6, 1.0, 1.6}) {
        const double flow = maxFlow * k / 20;
        const double sp = ratio * fan->StaticPressureAtFlow(flow);
        RecordingCanvas c;
        c.surface = QSize(target.right, target.bottom);
        plot.SetCanvas(&c, target);
        plot.MarkedFlow = plot.SystemFlow = flow;
        plot.SystemPressure = sp;
        plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false,
                        "OKV TYPE J SIZE 365");
        plot.DrawSystemCurve(flow, sp);
        plot.DrawOperatingPoint(flow, true, true, true);
        pagesweep::ExpectLabelsClearOfLines(
            c, plot,
            std::to_string(target.right) + "x" + std::to_string(target.bottom) + " at " +
                std::to_string(k * 5) + " % of the flow, pressure x " + std::to_string(ratio));
      }
    }
  }
  plot.MarkedFlow = plot.SystemFlow = -1.0;
}

TEST_F(Fixture, TitleMakesAxisTitlesLarger) {
  plot.SetFan(fan.get());
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false, "A TITLE");
  EXPECT_TRUE(canvas.HasText("A TITLE"));
  EXPECT_EQ(canvas.FindText("ACFM")->font.height, static_cast<int>(plot.FontHeight * 1.5));
  EXPECT_EQ(canvas.Count(Kind::Ellipse), 0);
}

TEST_F(Fixture, MetricPressureLabelsTheCurve) {
  PDFFanCurves& settings = units.pdf;
  settings.englishUnits = 0;
  settings.unitFactor[factorslot::kPressure] = 249.0889;
  settings.unitLabel[labelslot::kPressure] = "Pa";
  plot.SetFan(fan.get());
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false, "");
  EXPECT_TRUE(canvas.HasText("Pa"));
  EXPECT_FALSE(canvas.HasText("SP"));
  EXPECT_GT(plot.MaxStaticPressure, 2000);
}

TEST_F(Fixture, FanWithoutPressureOrTinyTargetDrawsWithoutCurves) {
  FanRecord flat = record;
  for (int i = 0; i < 15; ++i) flat.TestSP[i] = -1.0f;
  FanData dead(flat, false, true);
  dead.SetConditions(1000, 100, 0.075, 1000, 100);
  plot.SetFan(&dead);
  EXPECT_EQ(plot.MaxFlow, 0.0);
  plot.SetCanvas(&canvas, PlotRect{0, 0, 40, 30});
  plot.DrawOperatingPoint(0, true, true, true);
  plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, true, "");
  plot.DrawSystemCurve(0, 0);
  EXPECT_TRUE(canvas.HasText("ACFM"));
  EXPECT_FALSE(canvas.HasText("SYS"));
}

TEST(VIVRatios, TableValuesAreExact) {
  EXPECT_NEAR(PlotFanCurves::VIVFlowRatio(100), 0.14, 1e-12);
  EXPECT_NEAR(PlotFanCurves::VIVPowerRatio(100), 0.50, 1e-12);
  EXPECT_NEAR(PlotFanCurves::VIVFlowRatio(0), 1.0, 1e-12);
  EXPECT_NEAR(PlotFanCurves::VIVPowerRatio(0), 1.0, 1e-12);
  EXPECT_NEAR(PlotFanCurves::VIVFlowRatio(50), 0.68, 1e-12);
  EXPECT_NEAR(PlotFanCurves::VIVPowerRatio(60), 0.723, 1e-12);
}

TEST_F(Fixture, ClosureCurvesEndAtTheirFlowAndClampThePercent) {
  plot.SetFan(fan.get());
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  plot.DrawVIVCurves({1, 0, 1, 1, 1}, {100, 80, 120, -5, 0}, Qt::blue, Qt::red);
  // 100 % and 120 % both show as 100%; -5 as 0%; the unticked 80 % is not drawn.
  int hundred = 0;
  for (const QString& t : canvas.Texts()) hundred += t == "100%";
  EXPECT_EQ(hundred, 4);
  EXPECT_TRUE(canvas.HasText("0%"));
  EXPECT_FALSE(canvas.HasText("80%"));
  // The 100 % curves end at 14 % of the last flow, their labels about the end, apart: the curve
  // of 120 % is the same curve, no neighbour to tell it from, so each finds a place of its own.
  const double endColumn = 0.14 * plot.CurveArea.Width();
  std::vector<QRect> boxes;
  for (const auto& op : canvas.ops) {
    if (op.kind != Kind::Text || op.text != "100%") continue;
    const QFontMetrics fm(platform::qt::CellHeightFont(op.font.face, op.font.height, op.font.bold));
    const QRect box(op.points[0], QSize(fm.horizontalAdvance(op.text), op.font.height));
    EXPECT_LE(std::abs(box.center().x() - plot.CurveArea.left - endColumn), 2.5 * plot.FontHeight)
        << box.center().x();
    for (const QRect& other : boxes)
      EXPECT_FALSE(box.intersects(other)) << box.x() << "," << box.y();
    boxes.push_back(box);
  }
  EXPECT_EQ(boxes.size(), 4U);
}

TEST(TorqueChart, AxesAndLabels) {
  PlotFanCurves plot;
  RecordingCanvas canvas;
  plot.SetTorqueRange(100, 1750);
  plot.SetTorqueCanvas(&canvas, 0, 0, 800, 100);
  EXPECT_EQ(plot.FontHeight, 4);
  plot.SetTorqueCanvas(&canvas, 0, 0, 800, 600);
  const int full = plot.TorqueSpeedArea.Width();
  EXPECT_NEAR(plot.CurveArea.Width(), full * 1750.0 / 2100.0, 1.0);
  plot.DrawTorqueCurve(10, 5, 0.0812);
  EXPECT_TRUE(canvas.HasText("100 FT/LBS. @ 1750 RPM"));
  EXPECT_TRUE(canvas.HasText("Density @ Cold Start 0.0812"));
  EXPECT_TRUE(canvas.HasText("105"));   // torque axis top
  EXPECT_TRUE(canvas.HasText("2100"));  // speed axis end
  EXPECT_TRUE(canvas.HasText("Fan Speed(RPM)"));
  EXPECT_EQ(canvas.FindText("Torque FT-Lbs @ Fan Shaft")->font.angle, 90);
}

TEST_F(Fixture, RangedCurvesDrawClassCurvesBandsAndLines) {
  // Top speed 2000: class curves at 1200..2000, intermediate ones from 800 every 150.
  FanData base(record, false, true);
  base.SetConditions(1000, 100, 0.075, 1000, 100);
  plot.SetFan(&base);
  plot.SetCanvas(&canvas, PlotRect{0, 0, 1000, 700});
  plot.DrawRangedCurves();
  for (const char* t : {"2000", "1200", "800", "950", "1100", "10%", "90%", "CFM",
                        "Static Pressure(in wg)"}) {
    EXPECT_TRUE(canvas.HasText(t)) << t;
  }
  // 1250 lies within 75 rpm of the class speed 1200.
  EXPECT_FALSE(canvas.HasText("1250"));
  EXPECT_GT(canvas.Count(Kind::Polygon), 0);
  bool hp = false;
  for (const QString& t : canvas.Texts()) hp = hp || t.endsWith(" HP");
  EXPECT_TRUE(hp);
}

TEST_F(Fixture, RangedCurvesWithNoMinimumFlowDoNotDivideByZero) {
  record.MinCFM = 0;
  FanData base(record, false, true);
  plot.SetFan(fan.get());
  plot.SetFan(&base);
  plot.SetCanvas(&canvas, PlotRect{0, 0, 600, 400});
  plot.DrawRangedCurves();
  EXPECT_TRUE(canvas.HasText("CFM"));
}

TEST_F(Fixture, ChartPaintsIntoABitmap) {
  QImage image = platform::qt::NewBitmap(900, 600);
  {
    QPainter painter(&image);
    platform::qt::PainterCanvas c(painter);
    plot.ShowGrid = 1;
    plot.SetFan(fan.get());
    plot.SetCanvas(&c, PlotRect{0, 0, 900, 600});
    plot.DrawOperatingPoint(5000, true, true, true);
    plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, true, "");
    plot.DrawSystemCurve(5000, 7.5);
  }
  int blue = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 900; ++x) blue += image.pixelColor(x, y) == QColor(Qt::blue);
  EXPECT_GT(blue, 200);
  if (const char* dir = std::getenv("DROVAN_SCREENSHOTS")) {
    image.save(QString(dir) + "/chart.png");
  }
}

TEST_F(Fixture, RangedAndTorqueChartsPaintIntoBitmaps) {
  QImage ranged = platform::qt::NewBitmap(900, 600);
  QImage torque = platform::qt::NewBitmap(700, 500);
  {
    QPainter painter(&ranged);
    platform::qt::PainterCanvas c(painter);
    plot.SetFan(fan.get());
    plot.SetCanvas(&c, PlotRect{0, 0, 900, 600});
    plot.DrawRangedCurves();
  }
  {
    QPainter painter(&torque);
    platform::qt::PainterCanvas c(painter);
    plot.SetTorqueRange(100, 1750);
    plot.SetTorqueCanvas(&c, 0, 0, 700, 500);
    plot.DrawTorqueCurve(10, 12, 0.0812);
  }
  EXPECT_FALSE(ranged.isNull());
  if (const char* dir = std::getenv("DROVAN_SCREENSHOTS")) {
    ranged.save(QString(dir) + "/ranged-curves.png");
    torque.save(QString(dir) + "/speed-torque.png");
  }
}

// The curves' right end is the flow that a walk of one flow at a time gives, for every record of
// the sample database at its base speed, a lower speed and a closed-down width, though it is
// found in a bounded number of steps.
TEST(PlotFanCurvesEnd, IsTheOneFlowWalksOnEverySampleFan) {
  const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
  ASSERT_TRUE(sample && std::filesystem::exists(std::filesystem::path(sample) / "fandbf.dat"));
  platform::MessageRecorder quiet;
  FanDBF db(sample);
  PlotFanCurves plot;
  int compared = 0;
  for (FanRecord* rec = db.GetFan(nullptr, 0); rec; rec = db.NextFan()) {
    FanData fan(*rec, false, true);
    const double base = rec->BaseRPM;
    for (const auto& [speed, width] : {std::pair{base, 100.0}, {0.6 * base, 100.0}, {base, 45.0}}) {
      fan.SetConditions(speed, width, 0.075, speed, width);
      plot.SetFan(&fan);
      const auto pressure = [&](double q) { return fan.StaticPressureAtFlow(q) > 0.0; };
      double q = 0.0;
      while (q < plot.FirstFlow() && !pressure(q)) q += 1.0;
      if (!pressure(q)) q = 0.0;
      while (pressure(q)) q += 1.0;
      EXPECT_EQ(plot.MaxFlow, q) << FixedText(rec->TypeName) << " " << rec->Size << " at " << speed
                                 << " rpm, " << width << " %";
      compared += q > 0.0;
    }
  }
  EXPECT_GT(compared, 100);
}

// Flows out of measure, as an import takes them (whole numbers that rise) or a database edited by
// hand holds them (flows that no longer rise): the curves run to the pressure's last test point
// however far off it is, and a fan with no flow of positive pressure has none.
TEST_F(Fixture, CurvesEndAtTheLastPointOfFlowsOutOfMeasure) {
  FanRecord far = record;
  for (uint32_t& flow : far.FlowRate) flow *= 100000;
  FanData wide(far, false, true);
  wide.SetConditions(1000, 100, 0.075, 1000, 100);
  plot.SetFan(&wide);
  EXPECT_EQ(plot.MaxFlow, 937500001.0);
  FanRecord edited = record;
  edited.FlowRate[0] = UINT32_MAX;
  FanData broken(edited, false, true);
  broken.SetConditions(1000, 100, 0.075, 1000, 100);
  plot.SetFan(&broken);
  EXPECT_EQ(plot.MaxFlow, 0.0);
}
