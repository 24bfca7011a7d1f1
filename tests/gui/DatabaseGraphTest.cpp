// The curve graph on the sample database: opened by the editor's Plot on the editor's fan, the
// read-out at half the maximum flow, picking a flow by a click, the spline switching of the
// check boxes and the factor search done once per record.
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <cmath>
#include <limits>

#include "ToolsFixture.h"
#include "engine/FanData.h"
#include "platform/core/Convert.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/InHouseControls.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

using platform::qt::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

class DatabaseGraphTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    view = std::make_unique<TFormDataBaseView>();
    graph = std::make_unique<TFormDatabaseGraph>();
  }
  void TearDown() override {
    graph.reset();
    view.reset();
    ToolsTest::TearDown();
  }

  // The editor on a type and size index, then its Plot.
  void Plot(const char* type, int index) {
    view->ComboBoxFanNames->setCurrentIndex(view->ComboBoxFanNames->findText(type));
    view->ComboBoxFanNamesChange();
    view->ListBoxFanSizes->setCurrentRow(index);
    view->ButtonPlotClick();
  }
  RecordingCanvas Paint() {
    RecordingCanvas canvas;
    graph->PaintBoxMainPaint(canvas);
    return canvas;
  }
  void Tick(bool spCubic, bool spSmooth, bool hpCubic, bool hpSmooth, bool se) {
    graph->CheckBoxSPCubic->setChecked(spCubic);
    graph->CheckBoxSPAuto->setChecked(spSmooth);
    graph->CheckBoxHPCubic->setChecked(hpCubic);
    graph->CheckBoxHPAuto->setChecked(hpSmooth);
    graph->CheckBoxSE->setChecked(se);
  }

  std::unique_ptr<TFormDataBaseView> view;
  std::unique_ptr<TFormDatabaseGraph> graph;
};

QString Tenths(double v) {
  return QString::fromStdString(platform::FloatToStr(std::trunc(v * 10 + 0.5) * 0.1));
}

}  // namespace

TEST(ReadOutRounding, HalvesOfTheStepRoundUp) {
  struct Case {
    double value, perUnit;
    const char* text;
  } cases[] = {{0.35, 10, "0.4"},  {1.15, 10, "1.2"},     {12.35, 10, "12.4"},
               {4.05, 10, "4.1"},  {0.34, 10, "0.3"},     {2.0, 10, "2"},
               {0.0755, 1000, "0.076"}, {0.0754, 1000, "0.075"}};
  for (const Case& c : cases) {
    EXPECT_EQ(inhouse::GeneralText(inhouse::RoundToSteps(c.value, c.perUnit)), c.text)
        << c.value;
  }
}

// The read-out of figures past what a whole number holds, of either sign, as a test point out of
// all measure gives them: the flow and efficiency in their own whole digits, never a cast number
// of the other sign; the pressure and power in tenths.
TEST(ReadOutRounding, FiguresPastAWholeNumberReadOutInTheirOwnDigits) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kEndless = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* whole;
    const char* tenths;
  } cases[] = {
      {12.96, "12", "13"},
      {-12.96, "-12", "-12.9"},
      {-0.04, "0", "0"},
      {-std::numeric_limits<float>::denorm_min(), "0", "0"},
      {-8.999e18, "-8999000000000000000", "-8.999E18"},
      {-9e18, "-9000000000000000000", "-9E18"},
      // About the largest whole number: just below 2^63, 2^63 itself (past it), -2^63 (held).
      {std::nextafter(0x1p63, 0), "9223372036854774784", "9.22337203685477E18"},
      {0x1p63, "9223372036854775808", "9.22337203685478E18"},
      {-0x1p63, "-9223372036854775808", "-9.22337203685478E18"},
      {-9.3e18, "-9300000000000000000", "-9.3E18"},
      {9.3e18, "9300000000000000000", "9.3E18"},
      {-1e25, "-10000000000000000905969664", "-1E25"},
      {1e25, "10000000000000000905969664", "1E25"},
      {-kLargest, "-340282346638528859811704183484516925440", "-3.40282346638529E38"},
      {kLargest, "340282346638528859811704183484516925440", "3.40282346638529E38"},
      {-kEndless, "", "-INF"},
      {kEndless, "", "INF"},
      {std::nan(""), "", "NAN"}};
  for (const Case& c : cases) {
    EXPECT_EQ(inhouse::WholeText(c.value).toStdString(), c.whole) << c.value;
    EXPECT_EQ(inhouse::GeneralText(inhouse::RoundToSteps(c.value, 10)).toStdString(), c.tenths)
        << c.value;
  }
}

TEST_F(DatabaseGraphTest, PlotOpensOnTheEditorsFanAndReadsOutAtHalfTheMaximumFlow) {
  EXPECT_FALSE(graph->isVisible());
  Plot("J", 3);
  ASSERT_TRUE(graph->isVisible());
  EXPECT_EQ(graph->windowTitle(), "Curve Graph");
  EXPECT_EQ(graph->ComboBoxFanNames->currentText(), "J");
  EXPECT_EQ(graph->ListBoxFanSizes->currentRow(), 3);
  ASSERT_NE(graph->Fan(), nullptr);
  const FanRecord stored = *fanDBF->GetFan("J", 3);
  EXPECT_EQ(graph->Fan()->Record.Size, stored.Size);
  EXPECT_EQ(graph->Q, -1.0);
  EXPECT_EQ(graph->SearchSP, 1);

  Paint();
  EXPECT_DOUBLE_EQ(graph->Q, 0.5 * plotFanCurves->MaxFlow);
  EXPECT_EQ(graph->EditFlow->text(),
            QString::number(static_cast<long long>(std::trunc(graph->Q))));
  // The read-out is that of the stored factors, before the paint switched the splines.
  const FanData stored_fan(stored, false, true);
  EXPECT_EQ(graph->EditSP->text(), Tenths(stored_fan.StaticPressureAtFlow(graph->Q)));
  EXPECT_EQ(graph->EditHP->text(), Tenths(stored_fan.BrakeHorsepowerAtFlow(graph->Q)));
  EXPECT_EQ(graph->EditSE->text(),
            QString::number(static_cast<int>(stored_fan.StaticEfficiency(graph->Q) * 100)) + "%");
  EXPECT_EQ(graph->EditRPM->text(), QString::number(stored.BaseRPM));
  EXPECT_EQ(graph->EditWidth->text(), "100%");
  EXPECT_EQ(graph->EditDensity->text(), "0.075");
  EXPECT_EQ(graph->LabelHPCaption->text(), "Horse Power");
  // The graph has no printout.
  EXPECT_FALSE(graph->Print1->isEnabled());

  // Without a selected size the editor's Plot shows nothing.
  graph->hide();
  view->ListBoxFanSizes->setCurrentRow(-1);
  view->ButtonPlotClick();
  EXPECT_FALSE(graph->isVisible());
}

TEST_F(DatabaseGraphTest, ClickOnTheChartPicksTheFlowAcrossItsWidth) {
  Plot("J", 0);
  Paint();
  const double half = graph->Q;
  const PlotRect area = plotFanCurves->CurveArea;
  const double maxFlow = plotFanCurves->MaxFlow;
  ASSERT_GT(area.Width(), 0);
  graph->MouseClick(area.left - 1);
  EXPECT_EQ(graph->Q, half);
  graph->MouseClick(area.right + 1);
  EXPECT_EQ(graph->Q, half);
  // No flow lies below the first test point: the curves have no figures there and the
  // read-out stays. The chart ends where the pressure gives out, for this size just before
  // its last test point.
  graph->MouseClick(area.left);
  EXPECT_EQ(graph->Q, half);
  graph->MouseClick(area.right);
  EXPECT_DOUBLE_EQ(graph->Q, maxFlow);
  graph->MouseClick(area.left + area.Width() / 4);
  EXPECT_DOUBLE_EQ(graph->Q, (area.Width() / 4) * maxFlow / area.Width());
  Paint();
  EXPECT_EQ(graph->EditFlow->text(),
            QString::number(static_cast<long long>(std::trunc(graph->Q))));
  QApplication::processEvents();
  Shot(graph->grab().toImage(), "curve-graph-after-click.png");

  // A chart squeezed to no width ignores clicks.
  const double before = graph->Q;
  graph->PaintBoxMain->setFixedWidth(0);
  QApplication::processEvents();
  ASSERT_EQ(graph->PaintBoxMain->width(), 0);
  for (int x : {-1, 0, 1, 10}) {
    graph->MouseClick(x);
    EXPECT_EQ(graph->Q, before) << x;
  }
}

// A fan whose test points begin beyond half its chart's flow (its first ten have no test
// speed): the first read-out, at half the flow, has no figures to show; a click on the curves
// reads them there.
TEST_F(DatabaseGraphTest, ReadOutBesideTheTestPointsShowsNoFigures) {
  FanRecord* record = fanDBF->GetFan("J", 2);
  ASSERT_NE(record, nullptr);
  for (int i = 0; i < 10; ++i) record->TestRPM[i] = 0;
  Plot("J", 2);
  Paint();
  ASSERT_DOUBLE_EQ(graph->Q, 0.5 * plotFanCurves->MaxFlow);
  ASSERT_LT(graph->Q, graph->Fan()->SPCurve.XData[0]);
  EXPECT_EQ(graph->EditFlow->text(), QString::number(static_cast<long long>(std::trunc(graph->Q))));
  for (const QLineEdit* edit : {graph->EditSP, graph->EditHP, graph->EditSE}) {
    EXPECT_TRUE(edit->text().isEmpty())
        << edit->objectName().toStdString() << " " << edit->text().toStdString();
  }
  const PlotRect area = plotFanCurves->CurveArea;
  graph->MouseClick(area.left + 9 * area.Width() / 10);
  Paint();
  for (const QLineEdit* edit : {graph->EditSP, graph->EditHP, graph->EditSE}) {
    EXPECT_FALSE(edit->text().isEmpty() || edit->text().startsWith('-'))
        << edit->objectName().toStdString() << " " << edit->text().toStdString();
  }
}

TEST_F(DatabaseGraphTest, SECurveAloneSwitchesBothSplinesAndMarksOnlyEfficiency) {
  Plot("J", 1);
  Tick(false, false, false, false, true);
  graph->CheckBoxDataPoints->setChecked(false);
  const RecordingCanvas canvas = Paint();
  const QColor curveColours[] = {QColor(0, 255, 255), QColor(255, 0, 255), QColor(0, 0, 255),
                                 QColor(255, 0, 0), QColor(128, 128, 128)};
  int dotted = 0;
  for (const auto& op : canvas.ops) {
    if (op.kind != Kind::Line) continue;
    for (const QColor& c : curveColours) EXPECT_NE(op.pen.color, c);
    dotted += op.pen.style == platform::qt::PenStyle::Dot;
  }
  EXPECT_GT(dotted, 0);
  // Both splines were set to 0 and then to their searched factors.
  EXPECT_EQ(graph->SearchSP, 0);
  EXPECT_EQ(graph->SearchBHP, 0);
  EXPECT_DOUBLE_EQ(graph->Fan()->SPCurve.SmoothingFactor, graph->SPFactor);
  EXPECT_DOUBLE_EQ(graph->Fan()->BHPCurve.SmoothingFactor, graph->BHPFactor);
}

TEST_F(DatabaseGraphTest, SmoothingFactorIsSearchedOncePerRecord) {
  Plot("J", 2);
  Paint();
  ASSERT_EQ(graph->SearchSP, 0);
  // A factor that no search would find shows whether the next paints search again.
  graph->SPFactor = 0.125;
  Tick(true, false, false, true, false);
  Paint();
  EXPECT_DOUBLE_EQ(graph->Fan()->SPCurve.SmoothingFactor, 0.0);
  Tick(false, true, false, true, false);
  Paint();
  EXPECT_DOUBLE_EQ(graph->Fan()->SPCurve.SmoothingFactor, 0.125);
  // Another size searches again.
  graph->ListBoxFanSizes->setCurrentRow(0);
  EXPECT_EQ(graph->SearchSP, 1);
  EXPECT_EQ(graph->Q, -1.0);
  Paint();
  EXPECT_NE(graph->SPFactor, 0.125);
}
