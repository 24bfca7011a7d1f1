// The speed-torque tool: the input window's checks and stored values, the chart, the sheet for
// printer and clipboard.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "platform/core/Clock.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "tools/SpeedTorque.h"
#include "tools/SpeedTorqueCurveGraph.h"

namespace {

using platform::qt::RecordingCanvas;

class SpeedTorqueTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    savedInput_ = FormSpeedTorque;
    savedGraph_ = FormSpeedTorqueCurveGraph;
    input = std::make_unique<TFormSpeedTorque>();
    graph = std::make_unique<TFormSpeedTorqueCurveGraph>();
    FormSpeedTorque = input.get();
    FormSpeedTorqueCurveGraph = graph.get();
    platform::SetClock([] { return platform::Date{2026, 12, 4}; });
  }
  void TearDown() override {
    platform::SetClock({});
    graph.reset();
    input.reset();
    FormSpeedTorque = savedInput_;
    FormSpeedTorqueCurveGraph = savedGraph_;
    ToolsTest::TearDown();
  }

  // The chart on screen and on a sheet: its lines stay within the width, a line per pixel or so.
  void ExpectDrawingInside() {
    RecordingCanvas screen;
    graph->PaintBoxSpeedGraphPaint(screen);
    RecordingCanvas sheet;
    graph->DrawSheet(sheet, 0, 0, 599, 599);
    const int widths[] = {graph->PaintBoxSpeedGraph->width(), 599};
    int k = 0;
    for (const RecordingCanvas* canvas : {&screen, &sheet}) {
      const int width = widths[k++];
      EXPECT_LE(canvas->Count(RecordingCanvas::Kind::Line), 2 * width + 100);
      for (const auto& op : canvas->ops) {
        if (op.kind != RecordingCanvas::Kind::Line) continue;
        for (const QPoint& p : op.points) {
          EXPECT_GE(p.x(), 0);
          EXPECT_LE(p.x(), width);
        }
      }
    }
  }

  std::unique_ptr<TFormSpeedTorque> input;
  std::unique_ptr<TFormSpeedTorqueCurveGraph> graph;

 private:
  TFormSpeedTorque* savedInput_ = nullptr;
  TFormSpeedTorqueCurveGraph* savedGraph_ = nullptr;
};

TEST_F(SpeedTorqueTest, TypesAndSizesComeFromTheDatabase) {
  ASSERT_GT(input->ComboBoxFanNames->count(), 0);
  input->ComboBoxFanNames->setCurrentText("H");
  ASSERT_EQ(input->ListBoxFanSizes->count(), 22);
  EXPECT_EQ(input->ListBoxFanSizes->text(0), "122");
  EXPECT_EQ(input->ListBoxFanSizes->text(21), "982");
  EXPECT_EQ(input->ListBoxFanSizes->currentRow(), 0);
  EXPECT_EQ(input->ModelLine(), "OKV Model H-122");
  input->ListBoxFanSizes->setCurrentRow(-1);
  EXPECT_EQ(input->ModelLine(), "OKV Model H-");
  // Each type once.
  QStringList types;
  for (int i = 0; i < input->ComboBoxFanNames->count(); ++i) {
    types << input->ComboBoxFanNames->itemText(i);
  }
  EXPECT_EQ(types.size(), 14);
  EXPECT_EQ(types.removeDuplicates(), 0);

  // The last type's sizes come from one walk along the list, not a walk per size.
  const uint64_t before = fanDBF->RecordsVisited();
  input->ComboBoxFanNames->setCurrentIndex(input->ComboBoxFanNames->count() - 1);
  EXPECT_GT(input->ListBoxFanSizes->count(), 5);
  EXPECT_LE(fanDBF->RecordsVisited() - before, static_cast<uint64_t>(fanDBF->FanCount) + 2);
}

TEST_F(SpeedTorqueTest, DefaultsDrawTheChart) {
  input->ButtonOKClick();
  EXPECT_TRUE(graph->isVisible());
  EXPECT_TRUE(messages.Messages().empty());
  const TorqueQuantities q = TFormSpeedTorqueCurveGraph::Quantities();
  EXPECT_DOUBLE_EQ(q.coldPower, 100);
  EXPECT_DOUBLE_EQ(q.frictionTorque, 10.0 / 24);
  EXPECT_DOUBLE_EQ(q.fullLoadTorque, 525);
  RecordingCanvas canvas;
  graph->PaintBoxSpeedGraphPaint(canvas);
  EXPECT_TRUE(canvas.HasText("525 FT/LBS. @ 1000 RPM"));
  EXPECT_TRUE(canvas.HasText("Density @ Cold Start 0.075"));
  EXPECT_EQ(graph->LabelOKVModel->text(), "OKV Model " + input->ComboBoxFanNames->currentText() +
                                              "-" + input->ListBoxFanSizes->text(0));

  input->ComboBoxBearingType->setCurrentText("Ball and Roller");
  input->EditDensity->setText("0.0825");
  input->ButtonOKClick();
  EXPECT_DOUBLE_EQ(input->frictionCoefficient, 0.004);
  const TorqueQuantities cold = TFormSpeedTorqueCurveGraph::Quantities();
  EXPECT_DOUBLE_EQ(cold.frictionTorque, 0.4 / 24);
  EXPECT_NEAR(cold.coldPower, 110, 1e-9);
  EXPECT_NEAR(cold.fullLoadTorque, 110 * 5.25, 1e-9);
}

TEST_F(SpeedTorqueTest, BadInputsStoreNothing) {
  struct Case {
    QLineEdit* TFormSpeedTorque::*edit;
    const char* text;
    const char* message;
    const char* caption;
  };
  using F = TFormSpeedTorque;
  const Case cases[] = {
      {&F::EditOperatingSpeed, "", "Please enter an Operating Speed", "Operating Speed Error"},
      {&F::EditWheel, "", "Please enter an Wheel and Shaft Weight(LB)", "Weight Error"},
      {&F::EditShaft, "", "Please enter an Shaft Diamemter(IN)", "Diameter Error"},
      {&F::EditBHP, "", "Please enter an Design Density", "Design Density Error"},
      {&F::EditDensity, "", "Please enter an Cold Density", "Cold Density Error"},
      {&F::EditOperatingSpeed, "0", "Operating Speed is out of valid range (greater than 0).",
       "Operating Speed Error"},
      {&F::EditOperatingDensity, "-0.075",
       "Operating Density is out of valid range (greater than 0).", "Operating Density Error"},
      {&F::EditDensity, "-0.01", "Density @ Cold Start is out of valid range (0 or more).",
       "Cold Density Error"},
      {&F::EditWheel, "-1", "Wheel and Shaft Weight(LB) is out of valid range (0 or more).",
       "Weight Error"},
      {&F::EditShaft, "-1", "Shaft Diameter(IN) is out of valid range (0 or more).",
       "Diameter Error"},
      {&F::EditBHP, "-5", "BHP @ 10% ACFM @ Design Density is out of valid range (0 or more).",
       "BHP Error"},
      {&F::EditBHP, "abc", "'abc' is not a valid floating point value", nullptr},
  };
  for (const Case& c : cases) {
    input->hide();
    input->show();  // every input back to its design text
    input->EditOperatingSpeed->setText("1750");
    (input.get()->*c.edit)->setText(QString::fromLatin1(c.text));
    messages.Clear();
    input->ButtonOK->click();
    ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    if (c.caption != nullptr) {
      EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    }
    EXPECT_EQ(input->operatingSpeed, 1000) << c.message;  // nothing stored
    EXPECT_FALSE(graph->isVisible());
  }
  // Zero weight, shaft, power and cold density are real values: the chart draws zero power.
  input->EditWheel->setText("0");
  input->EditShaft->setText("0");
  input->EditBHP->setText("0");
  input->EditDensity->setText("0");
  messages.Clear();
  input->ButtonOKClick();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(input->operatingSpeed, 1750);
  EXPECT_EQ(input->coldDensity, 0.0);
  EXPECT_TRUE(graph->isVisible());
  EXPECT_EQ(TFormSpeedTorqueCurveGraph::Quantities().coldPower, 0.0);
  RecordingCanvas canvas;
  graph->PaintBoxSpeedGraphPaint(canvas);
  EXPECT_TRUE(canvas.HasText("Density @ Cold Start 0"));
}

TEST_F(SpeedTorqueTest, ExtremeInputsGetTheirMessageOrADrawingInsideTheChart) {
  using F = TFormSpeedTorque;
  struct Field {
    QLineEdit* F::*edit;
    const char* name;
    const char* caption;
  };
  // Each field's refusal names that field.
  const Field fields[] = {{&F::EditOperatingSpeed, "Operating Speed", "Operating Speed Error"},
                          {&F::EditOperatingDensity, "Operating Density", "Operating Density Error"},
                          {&F::EditWheel, "Wheel and Shaft Weight(LB)", "Weight Error"},
                          {&F::EditShaft, "Shaft Diameter(IN)", "Diameter Error"},
                          {&F::EditBHP, "BHP @ 10% ACFM @ Design Density", "BHP Error"},
                          {&F::EditDensity, "Density @ Cold Start", "Cold Density Error"}};
  const char* values[] = {"1E20", "1E300", "1E-300", "1.7976931348623157E308", "1E-12",
                          "4.9E-324"};
  // Whether each field's value draws (true) or gets the field's message, in the order above.
  const bool draws[6][6] = {{false, false, false, false, false, false},
                            {true, true, false, true, true, false},
                            {false, false, true, false, true, true},
                            {false, false, true, false, true, true},
                            {false, false, true, false, true, true},
                            {false, false, true, false, true, true}};
  // A speed or an operating density divides the torque: a tiny one is too small to draw.
  const auto message = [&](int f, int v) {
    const bool tiny = v == 2 || v >= 4;
    return std::string(fields[f].name) + " is out of valid range (" +
           (tiny ? "too small" : "too large") + " to draw).";
  };
  graph->resize(459, 480);
  for (int f = 0; f < 6; ++f) {
    for (int v = 0; v < 6; ++v) {
      SCOPED_TRACE(std::string(values[v]) + " into " + fields[f].name);
      graph->hide();
      input->hide();
      input->show();
      input->EditOperatingSpeed->setText("1000");
      (input.get()->*fields[f].edit)->setText(QString::fromLatin1(values[v]));
      messages.Clear();
      input->ButtonOKClick();
      if (!draws[f][v]) {
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, message(f, v));
        EXPECT_EQ(messages.Messages()[0].caption, fields[f].caption);
        EXPECT_FALSE(graph->isVisible());
        continue;
      }
      ASSERT_TRUE(messages.Messages().empty()) << messages.Messages()[0].text;
      ASSERT_TRUE(graph->isVisible());
      ExpectDrawingInside();
    }
  }
}

// The edge of the chart (1e15 on either axis) for each input, the other inputs at their
// defaults: a value just inside it draws, one just outside gets the input's message. The edges
// follow from the torques Tfl = BHP x cold density / operating density x 5250 / speed and
// Tf = 0.1 (sleeve bearing) x weight x shaft diameter / 24.
TEST_F(SpeedTorqueTest, InputsJustInsideTheChartDrawAndJustOutsideAreRefused) {
  using F = TFormSpeedTorque;
  constexpr double kTop = 1e15;
  constexpr double kNear = 1e-9;  // relative distance from the edge
  const double fullLoadAtDefaults = 100.0 * 0.075 / 0.075 * 5250.0 / 1000.0;
  struct Case {
    QLineEdit* F::*edit;
    const char* name;
    const char* caption;
    double edge;
    bool edgeIsLowest;  // the value divides the torque
  } cases[] = {
      {&F::EditOperatingSpeed, "Operating Speed", "Operating Speed Error", 100.0 * 5250.0 / kTop,
       true},
      {&F::EditOperatingDensity, "Operating Density", "Operating Density Error",
       100.0 * 0.075 * 5250.0 / 1000.0 / kTop, true},
      {&F::EditBHP, "BHP @ 10% ACFM @ Design Density", "BHP Error",
       100.0 * kTop / fullLoadAtDefaults, false},
      {&F::EditDensity, "Density @ Cold Start", "Cold Density Error",
       0.075 * kTop / fullLoadAtDefaults, false},
      {&F::EditWheel, "Wheel and Shaft Weight(LB)", "Weight Error", kTop * 24.0 / (0.1 * 1.0),
       false},
      {&F::EditShaft, "Shaft Diameter(IN)", "Diameter Error", kTop * 24.0 / (0.1 * 100.0), false},
  };
  graph->resize(459, 480);
  for (const Case& c : cases) {
    for (const bool inside : {true, false}) {
      const double value = c.edge * (inside == c.edgeIsLowest ? 1.0 + kNear : 1.0 - kNear);
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", value);
      SCOPED_TRACE(std::string(text) + " into " + c.name);
      graph->hide();
      input->hide();
      input->show();
      input->EditOperatingSpeed->setText("1000");
      (input.get()->*c.edit)->setText(QString::fromLatin1(text));
      messages.Clear();
      input->ButtonOKClick();
      if (!inside) {
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  std::string(c.name) + " is out of valid range (" +
                      (c.edgeIsLowest ? "too small" : "too large") + " to draw).");
        EXPECT_EQ(messages.Messages()[0].caption, c.caption);
        EXPECT_FALSE(graph->isVisible());
        continue;
      }
      ASSERT_TRUE(messages.Messages().empty()) << messages.Messages()[0].text;
      ASSERT_TRUE(graph->isVisible());
      ExpectDrawingInside();
    }
  }
  // The speed is on the chart's axis itself: 1e15 draws, the next larger number does not.
  for (const double speed : {kTop, std::nextafter(kTop, INFINITY)}) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", speed);
    SCOPED_TRACE(text);
    graph->hide();
    input->hide();
    input->show();
    input->EditOperatingSpeed->setText(QString::fromLatin1(text));
    messages.Clear();
    input->ButtonOKClick();
    if (speed > kTop) {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                      "Operating Speed is out of valid range (too large to draw)."});
    } else {
      EXPECT_TRUE(messages.Texts().empty());
      ExpectDrawingInside();
    }
    EXPECT_EQ(graph->isVisible(), speed <= kTop);
  }
}

// Two inputs at once past their design values: with Tfl = BHP x 5250 / speed x 0.075 / operating
// density (cold density 0.075), a torque above 1e15 is refused in the name of the input furthest
// from its design value (speed 1000, density 0.075, BHP 100) by ratio, in the direction that
// raises the torque: a speed or operating density too small, a power too large.
TEST_F(SpeedTorqueTest, ATorqueOffTheChartNamesTheInputFurthestFromItsDesign) {
  struct Case {
    const char* speed;
    const char* density;
    const char* bhp;
    const char* refusal;  // nullptr: draws
    const char* cold = "0.075";
  } cases[] = {
      // 1e6 x 5250 / 1e-6 = 5.25e15; speed 1e9 times below design, power 1e4 times above.
      {"1E-6", "0.075", "1E6", "Operating Speed is out of valid range (too small to draw)."},
      // 2e5 x 5250 / 1e-6 = 1.05e15, just past the top; the speed still furthest.
      {"1E-6", "0.075", "2E5", "Operating Speed is out of valid range (too small to draw)."},
      // 1e5 x 5250 / 1e-6 = 5.25e14: draws.
      {"1E-6", "0.075", "1E5", nullptr},
      // 1e12 x 5250 / 1 = 5.25e15; speed 1e3 times below, power 1e10 times above.
      {"1", "0.075", "1E12", "BHP @ 10% ACFM @ Design Density is out of valid range (too large "
                             "to draw)."},
      // 1e9 x 5250 / 1e-3 = 5.25e15; speed 1e6 times below, power 1e7 times above.
      {"1E-3", "0.075", "1E9", "BHP @ 10% ACFM @ Design Density is out of valid range (too "
                               "large to draw)."},
      // 1e6 x 5250 / 1000 x 0.075 / 1e-10 = 3.94e15; density 7.5e8 times below, power 1e4
      // above.
      {"1000", "1E-10", "1E6", "Operating Density is out of valid range (too small to draw)."},
      // 1e6 x 5250 / 1000 x 0.075 / 1e-9 = 3.94e14: draws.
      {"1000", "1E-9", "1E6", nullptr},
      // 1e14 x 5250 / 1000 x 0.075 / 1e-3 = 3.94e16; density 75 times below, power 1e12 above.
      {"1000", "1E-3", "1E14", "BHP @ 10% ACFM @ Design Density is out of valid range (too "
                               "large to draw)."},
      // Near each tie between a density and another input, where the density's design value
      // (0.075 lb/ft³, not 1.2 kg/m³) decides. 1e9 x 5250 / 1000 x 0.075 / 1e-8 = 3.94e16:
      // density 7.5e6 times below, power 1e7 above; with 5e-9, density 1.5e7 times below.
      {"1000", "1E-8", "1E9", "BHP @ 10% ACFM @ Design Density is out of valid range (too large "
                              "to draw)."},
      {"1000", "5E-9", "1E9", "Operating Density is out of valid range (too small to draw)."},
      // 100 x 5250 / 1e-4 x 0.075 / 1e-8 = 3.94e16: speed 1e7 times below, density 7.5e6.
      {"1E-4", "1E-8", "100", "Operating Speed is out of valid range (too small to draw)."},
      {"1E-4", "5E-9", "100", "Operating Density is out of valid range (too small to draw)."},
      // Cold density 1.5e6 (2e7 times its design) against power 1e9 (1e7 times) and against
      // speed 1e-4 (1e7 times below); with 5e5 (6.7e6 times) the other input is furthest.
      {"1000", "0.075", "1E9", "Density @ Cold Start is out of valid range (too large to draw).",
       "1.5E6"},
      {"1000", "0.075", "1E9", "BHP @ 10% ACFM @ Design Density is out of valid range (too large "
                               "to draw).", "5E5"},
      {"1E-4", "0.075", "100", "Density @ Cold Start is out of valid range (too large to draw).",
       "1.5E6"},
      {"1E-4", "0.075", "100", "Operating Speed is out of valid range (too small to draw).", "5E5"},
  };
  graph->resize(459, 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("speed ") + c.speed + ", density " + c.density + ", BHP " + c.bhp +
                 ", cold density " + c.cold);
    graph->hide();
    input->hide();
    input->show();
    input->EditOperatingSpeed->setText(QString::fromLatin1(c.speed));
    input->EditOperatingDensity->setText(QString::fromLatin1(c.density));
    input->EditBHP->setText(QString::fromLatin1(c.bhp));
    input->EditDensity->setText(QString::fromLatin1(c.cold));
    messages.Clear();
    input->ButtonOKClick();
    if (c.refusal) {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.refusal});
      EXPECT_FALSE(graph->isVisible());
      continue;
    }
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(graph->isVisible());
    ExpectDrawingInside();
  }
}

TEST_F(SpeedTorqueTest, TheTorqueAxisHoldsAStartLineAboveTheFullLoadTorque) {
  // A heavy wheel on a thick shaft: Tf = 0.1 x 5000 x 10 / 24 = 208 ft-lb, Tmax = 52.5 ft-lb.
  input->EditWheel->setText("5000");
  input->EditShaft->setText("10");
  input->EditBHP->setText("10");
  input->ButtonOKClick();
  ASSERT_TRUE(messages.Messages().empty());
  RecordingCanvas canvas;
  graph->DrawSheet(canvas, 0, 0, 599, 599);
  const PlotRect area = plotFanCurves->CurveArea;
  // The flat start line lies inside the chart, below its top and above its bottom.
  int flat = 0;
  for (const auto& op : canvas.ops) {
    if (op.kind != RecordingCanvas::Kind::Line || op.points[0].x() < area.left + 1 ||
        op.points[0].x() >= area.right || op.points[0].y() != op.points[1].y()) {
      continue;
    }
    EXPECT_GE(op.points[0].y(), area.top);
    EXPECT_LT(op.points[0].y(), area.bottom);
    ++flat;
  }
  EXPECT_GT(flat, 0);
  // The torque axis, left of the chart, is labelled up to at least the start torque.
  double top = 0;
  for (const auto& op : canvas.ops) {
    bool ok = false;
    const double v = op.text.toDouble(&ok);
    if (op.kind == RecordingCanvas::Kind::Text && ok && op.points[0].x() < area.left) {
      top = std::max(top, v);
    }
  }
  EXPECT_GE(top, 5000.0 * 10 * 0.1 / 24);
  EXPECT_TRUE(canvas.HasText("52 FT/LBS. @ 1000 RPM"));
}

TEST_F(SpeedTorqueTest, ShowingAgainResetsTheInputsAndHidesTheGraph) {
  input->show();
  input->EditOperatingSpeed->setText("1780");
  input->EditWheel->setText("250");
  input->Label5->setText("changed");
  input->ButtonOKClick();
  ASSERT_TRUE(graph->isVisible());
  input->hide();
  input->show();
  EXPECT_FALSE(graph->isVisible());
  EXPECT_EQ(input->EditWheel->text(), "100");
  EXPECT_EQ(input->Label5->text(), "Wheel and Shaft Weight(LB)");
  EXPECT_EQ(input->EditOperatingSpeed->text(), "1780");
}

TEST_F(SpeedTorqueTest, ClipboardSheetLayout) {
  input->ComboBoxFanNames->setCurrentText("H");
  RecordingCanvas canvas;
  graph->DrawSheet(canvas, 0, 0, 599, 599);
  // g = 17 from the whole sheet; the chart area, and h = 13 from it.
  EXPECT_EQ(plotFanCurves->Bounds.left, 34);
  EXPECT_EQ(plotFanCurves->Bounds.top, 34);
  EXPECT_EQ(plotFanCurves->Bounds.right, 599);
  EXPECT_EQ(plotFanCurves->Bounds.bottom, 497);
  EXPECT_EQ(plotFanCurves->FontHeight, 13);
  // The logo fills the width of its area (8, 8)-(54, 54), centred in its height.
  const auto logo = std::find_if(canvas.ops.begin(), canvas.ops.end(), [](const auto& op) {
    return op.kind == RecordingCanvas::Kind::Picture;
  });
  ASSERT_NE(logo, canvas.ops.end());
  EXPECT_EQ(logo->points[0].x(), 8);
  EXPECT_EQ(logo->points[1].x(), 54);
  EXPECT_GE(logo->points[0].y(), 8);
  EXPECT_LE(logo->points[1].y(), 54);
  EXPECT_NEAR(logo->points[0].y() - 8, 54 - logo->points[1].y(), 1);
  const auto* assumptions = canvas.FindText("Assumptions:");
  ASSERT_NE(assumptions, nullptr);
  EXPECT_EQ(assumptions->points[0], QPoint(149, 523));
  EXPECT_EQ(assumptions->font.height, 13);
  const auto* model = canvas.FindText("OKV Model H-122");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->points[0].y(), 13);
  const auto* date = canvas.FindText("December 04, 2026");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->points[0].y(), 26);
  EXPECT_TRUE(canvas.HasText("1) Fan starts at cold density of 0.075"));
  EXPECT_TRUE(canvas.HasText("3) Torque is related to the fan shaft and fan speed."));
}

TEST_F(SpeedTorqueTest, PrintAndClipboard) {
  input->ComboBoxFanNames->setCurrentText("H");
  platform::qt::ScopedDesktopHooks hooks(PrintToFiles(2));
  graph->Print1Click();
  EXPECT_EQ(jobs, 2);  // one job per copy
  EXPECT_EQ(copiesInJob, 1);
  EXPECT_GT(std::filesystem::file_size(JobFile(2)), 500u);

  graph->PastetoClipboard1Click();
  ASSERT_EQ(clipboard.size(), QSize(600, 600));
  EXPECT_EQ(clipboard.pixelColor(599, 599), QColor(Qt::white));
  Shot(clipboard, "speedtorque-clipboard.png");

  // The windows, for a person to look at.
  input->show();
  Shot(input->grab().toImage(), "speedtorque-input.png");
  input->ButtonOKClick();
  Shot(graph->grab().toImage(), "speedtorque-graph.png");
}

TEST_F(SpeedTorqueTest, CancelledPrintPrintsNothing) {
  platform::qt::ScopedDesktopHooks hooks(PrintToFiles(0));
  graph->Print1Click();
  EXPECT_EQ(jobs, 0);
}

}  // namespace
