// The fan-curve window is sized for its figures when it opens: a click anywhere across the chart
// leaves the window's size alone, so the operating point stands where the pointer clicked and a
// maximized window stays maximized; each figure shows whole at every click; the fields fit the
// fan shown and narrow again for a fan of shorter figures; on a screen narrower than the
// figures' row the row wraps and the window fits the screen. With DROVAN_SCREENSHOTS naming a
// folder, the narrow window and the window on a narrow screen are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChartStrokes.h"
#include "ChildRun.h"
#include "CurveDuty.h"
#include "FanCurveWindowSurfaces.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/Schedule.h"
#include "mainwindow/CustomUnits.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/FanCurveFigures.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/VIVForm.h"
#include "platform/qt/PaintBox.h"

namespace {

using windowsurfaces::CutField;

// Set in the child run on a narrow screen.
constexpr const char* kNarrowScreenChild = "DROVAN_NARROW_SCREEN_CHILD";
// Set in the child run on a screen that holds three figures a row: the type and "metric" or
// "english".
constexpr const char* kThreeARowChild = "DROVAN_THREE_A_ROW_CHILD";
// The narrow screen: narrower than any type's figures' row in one line.
constexpr int kNarrowScreenWidth = 460;

class FanCurveWindowSize : public SampleProgram {
 protected:
  // The duty of the type in the units given, and the window opened from "VIV Curves" with the
  // five closures, at the curves alone until a click.
  void Open(const char* type, bool metric) {
    SwitchUnits(false);
    curveduty::Select(*w, type, 2, curveduty::kShort);
    if (HasFatalFailure()) return;
    SwitchUnits(metric);
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    QApplication::processEvents();
    name_ = std::string(type) + (metric ? " metric" : " english");
  }

  // The chart's columns a click can land on: every step-th of the curve area and its last.
  std::vector<int> Columns(int step) const {
    windowsurfaces::Screen(*graph);
    const PlotRect area = plotFanCurves->CurveArea;
    std::vector<int> columns;
    for (int x = area.left; x < area.right; x += step) columns.push_back(x);
    columns.push_back(area.right);
    return columns;
  }

  // Type J's size at 1750 rpm in English units, "Generate Specific Fan RPM Curve": the window
  // shows its curves alone.
  void GenerateJ(int size) {
    SwitchUnits(false);
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
    schedule->Current().SpecificSize = fanDBF->GetFan("J", size)->Size;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    w->ButtonGenerateRPMCurve->click();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    QApplication::processEvents();
  }

  // The window asked for the shape as a user drags it, painted on the way: again while it
  // keeps changing, since a window shrinks only as far as its least size.
  void Resize(const QSize& shape) {
    for (QSize before; before != graph->size();) {
      before = graph->size();
      graph->resize(shape);
      QApplication::processEvents();
      graph->grab();
    }
  }

  // A click as the user makes it, and the events it leaves for later handled.
  void ClickAt(int x) {
    QTest::mouseClick(graph->PaintBoxCurves, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
    QApplication::processEvents();
  }

  // Clicks across the whole width: the window keeps its size, a click on the fan's data draws
  // the operating point's line at its column, and every figure shows whole.
  void ExpectClicksLeaveTheWindow(int step, const std::string& what) {
    const QSize size = graph->size();
    int moved = 0;
    for (const int x : Columns(step)) {
      const double before = graph->GraphFlow;
      ClickAt(x);
      const std::string at = what + " clicked at x " + std::to_string(x);
      ASSERT_EQ(graph->size(), size) << at;
      const std::string cut = CutField(*graph);
      EXPECT_TRUE(cut.empty()) << at << ": " << cut;
      if (graph->GraphFlow == before || graph->CurveOnly != 0) continue;
      ++moved;
      EXPECT_TRUE(chartstrokes::HasPointLineAt(windowsurfaces::Screen(*graph), x))
          << at << ": the operating point's line is not at the pointer";
    }
    EXPECT_GT(moved, 3) << what;
  }

  // The fields in a row, as laid out.
  int FiguresInARow() const {
    int same = 0;
    for (const QLineEdit* edit : {graph->EditFan, graph->EditRPM, graph->EditWidth,
                                  graph->EditDensity, graph->EditFlow, graph->EditSP,
                                  graph->EditHP, graph->EditSE}) {
      same += edit->y() == graph->EditFan->y() ? 1 : 0;
    }
    return same;
  }

  // The window as shown, into DROVAN_SCREENSHOTS.
  void Shot(const std::string& name) const {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    graph->grab().toImage().save(
        QDir(folder).filePath(QString::fromStdString("fan-curve-window-" + name + ".png")));
  }

  TFormGraphSelectedOutput* graph = nullptr;
  std::string name_;
};

// A window of the narrow screen's own test program; the parent below starts it.
class FanCurveWindowOnANarrowScreen : public FanCurveWindowSize {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kNarrowScreenChild)) GTEST_SKIP() << "runs in a child process";
    FanCurveWindowSize::SetUp();
  }
};


}  // namespace

// The window sized down as far as it goes, for fans of three types (a forward-curved, a radial
// and an airfoil fan) in metric and English units, and for the first also at its least width
// pulled 1900 tall: clicks every few pixels across the chart.
TEST_F(FanCurveWindowSize, AClickAnywhereLeavesTheWindowsSizeAlone) {
  const struct {
    const char* type;
    bool metric, tall;
  } kFans[] = {{"J", true, true}, {"J", false, true}, {"W", true, false}, {"H", false, false}};
  for (const auto& fan : kFans) {
    Open(fan.type, fan.metric);
    if (HasFatalFailure()) return;
    for (const QSize& shape : {QSize(1, 1), QSize(windowshape::kLeastWidth, 1900)}) {
      if (shape.height() > 1 && !fan.tall) continue;
      if (shape.height() > 1) {
        ASSERT_TRUE(windowshape::Resize(*graph, shape)) << name_;
      } else {
        Resize(shape);
      }
      const std::string what =
          name_ + " " + std::to_string(graph->width()) + "x" + std::to_string(graph->height());
      EXPECT_TRUE(CutField(*graph).empty()) << what << " before a click: " << CutField(*graph);
      ExpectClicksLeaveTheWindow(fan.metric ? 13 : 17, what);
      if (HasFatalFailure()) return;
    }
    if (fan.metric && std::string(fan.type) == "J") Shot("least-" + name_);
    graph->close();
  }
}

TEST_F(FanCurveWindowSize, AMaximizedWindowStaysMaximizedAfterAClick) {
  Open("J", true);
  if (HasFatalFailure()) return;
  graph->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(graph->isMaximized());
  const QRect maximized = graph->geometry();
  for (const int x : Columns(60)) {
    ClickAt(x);
    EXPECT_TRUE(graph->isMaximized()) << "clicked at x " << x;
    EXPECT_EQ(graph->geometry(), maximized) << "clicked at x " << x;
  }
  graph->close();
}

// "Generate Specific Fan RPM Curve" for type J's largest size, its smallest, and its largest
// again, each in a window opened anew: the flow and power fields fit the largest size's longer
// figures, narrow for the smallest and widen back, and show every figure whole.
TEST_F(FanCurveWindowSize, TheFieldsFitEachFanShownAndNarrowForShorterFigures) {
  SwitchUnits(false);
  int sizes = 0;
  while (fanDBF->GetFan("J", sizes)) ++sizes;
  ASSERT_GT(sizes, 2);
  std::vector<int> flow, power;
  for (const int size : {sizes - 1, 0, sizes - 1}) {
    schedule->IsModified = 0;
    w->New1Click();
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
    schedule->Current().SpecificSize = fanDBF->GetFan("J", size)->Size;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    w->ButtonGenerateRPMCurveClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph->isVisible());
    QApplication::processEvents();
    flow.push_back(graph->EditFlow->minimumWidth());
    power.push_back(graph->EditHP->minimumWidth());
    Resize(QSize(1, 1));
    ExpectClicksLeaveTheWindow(37, "size " + std::to_string(size));
    graph->close();
  }
  EXPECT_LT(flow[1], flow[0]);
  EXPECT_LT(power[1], power[0]);
  EXPECT_EQ(flow[2], flow[0]);
  EXPECT_EQ(power[2], power[0]);
}

// A curve generated for another size while the window is open shows that size's chart and fits
// its fields, as the window opened for it does: the window's opening, which takes the fan, does
// not run again.
TEST_F(FanCurveWindowSize, ACurveGeneratedWhileTheWindowIsOpenShowsItsFan) {
  SwitchUnits(false);
  int sizes = 0;
  while (fanDBF->GetFan("J", sizes)) ++sizes;
  ASSERT_GT(sizes, 2);
  // Only the event loop's turn after the click: the window shows the size as painted.
  const auto generate = [&](int size) {
    const int fanSize = fanDBF->GetFan("J", size)->Size;
    schedule->Current().SpecificSize = fanSize;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    graph = FormGraphSelectedOutput;
    const windowsurfaces::Paints paints(*graph->PaintBoxCurves);
    w->ButtonGenerateRPMCurve->click();
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0) << "size " << size << ": the window was not painted";
    EXPECT_EQ(graph->EditFan->text(), QStringLiteral("%1 J").arg(fanSize)) << "size " << size;
    return std::pair{plotFanCurves->MaxFlow, graph->EditFlow->minimumWidth()};
  };
  schedule->IsModified = 0;
  w->New1Click();
  w->TabControl->setCurrentIndex(PageConditions);
  ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
  const auto small = generate(0);
  graph->close();
  const auto large = generate(sizes - 1);
  ASSERT_NE(large.first, small.first);
  ASSERT_TRUE(graph->isVisible());
  EXPECT_EQ(generate(0), small);
  EXPECT_EQ(generate(sizes - 1), large);
  graph->close();
}

// Other units chosen while the window shows English ones, metric or a custom flow unit of many
// more digits (litres a minute): with nothing but the event loop's turn the screen shows the
// chart and figures in them, and the fields fit the new figures at every click.
TEST_F(FanCurveWindowSize, OtherUnitsChosenWhileOpenRefitTheFields) {
  for (const bool custom : {false, true}) {
    Open("J", false);
    if (HasFatalFailure()) return;
    const int english = graph->EditFlow->minimumWidth();
    const QString englishDensity = graph->EditDensity->text();
    const QImage englishChart = windowsurfaces::OnScreen(*graph);
    const windowsurfaces::Paints paints(*graph->PaintBoxCurves);
    if (custom) {
      FormUnits->show();
      FormUnits->RadioButtonCustomVolume->setChecked(true);
      FormCustomUnits->hide();
      FormCustomUnits->show();
      FormCustomUnits->EditVolumeUnit->setText(QStringLiteral("l/min"));
      FormCustomUnits->EditVolumeFactor->setText(QStringLiteral("28.3168"));
      FormCustomUnits->ButtonOKClick();
      FormUnits->close();
    } else {
      SwitchUnits(true);
    }
    // Only the event loop's turn: the window shows the new units as painted, unclicked.
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0) << "the window was not painted in the new units";
    if (!custom) {
      EXPECT_NE(graph->EditDensity->text(), englishDensity);
      EXPECT_EQ(graph->EditDensity->text(),
                fancurvefigures::FigureTexts(*graph->GraphSolution, *graph->GraphFan)[3]);
    }
    EXPECT_FALSE(windowsurfaces::OnScreen(*graph) == englishChart)
        << "the screen still shows the English chart";
    if (custom) {
      EXPECT_GT(graph->EditFlow->minimumWidth(), english);
    }
    Resize(QSize(1, 1));
    ExpectClicksLeaveTheWindow(17,
                               custom ? "english, then litres a minute" : "english, then metric");
    graph->close();
  }
  SwitchUnits(false);
}

// A fan whose pressure falls below zero within its test data: the clicks past there give a
// negative static efficiency, and its field is sized for those figures too, whole at every click.
TEST_F(FanCurveWindowSize, NegativeEfficienciesShowWhole) {
  FanRecord* record = fanDBF->GetFan("J", 3);
  ASSERT_NE(record, nullptr);
  int points = 0;
  while (points < 15 && record->TestRPM[points] != 0) ++points;
  ASSERT_GT(points, 3);
  // The record is packed: its figures are read and written by value.
  const float shutOff = record->TestSP[0];
  record->TestSP[points - 1] = -0.5f * shutOff;
  GenerateJ(3);
  if (HasFatalFailure()) return;
  Resize(QSize(1, 1));
  const QSize size = graph->size();
  int negative = 0;
  for (const int x : Columns(3)) {
    ClickAt(x);
    const std::string at = "clicked at x " + std::to_string(x);
    ASSERT_EQ(graph->size(), size) << at;
    EXPECT_TRUE(CutField(*graph).empty()) << at << ": " << CutField(*graph);
    negative += graph->EditSE->text().startsWith(QLatin1Char('-')) ? 1 : 0;
  }
  EXPECT_GT(negative, 0) << "no click gave a negative efficiency";
  graph->close();
}

// A small fan, whose chart's columns lie less than a flow unit apart, its last test point's
// pressure set below zero so that the chart, which ends at the first flow without pressure, has
// its one negative static efficiency at its last column, and its last column but one a hair
// above zero: an efficiency of more digits than any other. Its field is sized for those figures
// too: the window at its least size, every column clicked.
TEST_F(FanCurveWindowSize, ANegativeEfficiencyAtOneColumnShowsWhole) {
  FanRecord* record = fanDBF->GetFan("J", 3);
  ASSERT_NE(record, nullptr);
  int points = 0;
  while (points < 15 && record->TestRPM[points] != 0) ++points;
  ASSERT_GT(points, 3);
  // The record is packed: its figures are read and written by value.
  for (int k = 0; k < points; ++k) record->FlowRate[k] = record->FlowRate[k] / 20;
  const float shutOff = record->TestSP[0];
  ASSERT_GT(shutOff, 0.0f);
  // Below zero, so that the chart ends within the data.
  record->TestSP[points - 1] = -0.5f * shutOff;
  // The efficiency sought at the last column but one: all fifteen digits after three zeros.
  constexpr double kLeast = 0.0001, kMost = 0.0009;
  PlotRect area;
  double end = 0.0;
  const auto flowAt = [&](int x) { return (x - area.left) * end / area.Width(); };
  const auto efficiencyAt = [&](int x) {
    return graph->GraphFan->StaticEfficiency(flowAt(x)) * 100.0;
  };
  // The pressure for that efficiency where the chart stands now; the chart's end and the
  // window's width move with it, so again until they stand.
  for (int round = 0; round < 6; ++round) {
    GenerateJ(3);
    if (HasFatalFailure()) return;
    Resize(QSize(1, 1));
    windowsurfaces::Screen(*graph);
    area = plotFanCurves->CurveArea;
    end = plotFanCurves->MaxFlow;
    ASSERT_LT(end, area.Width()) << "the columns lie a flow unit apart or more";
    const double e = efficiencyAt(area.right - 1);
    if (e >= kLeast && e <= kMost) break;
    const SolutionRecord solution = *graph->GraphSolution;
    const double q = flowAt(area.right - 1);
    graph->close();
    // The efficiency at a flow rises with the last point's pressure.
    float low = -shutOff, high = 0.0f;
    for (int step = 0; step < 60; ++step) {
      const float middle = low + (high - low) / 2;
      record->TestSP[points - 1] = middle;
      const std::unique_ptr<FanData> fan(NewSolutionFanData(solution));
      ASSERT_NE(fan, nullptr);
      ASSERT_TRUE(fan->HasCurvesAtFlow(q));
      const double at = fan->StaticEfficiency(q) * 100.0;
      if (at >= kLeast && at <= kMost) break;
      (at < kLeast ? low : high) = middle;
    }
  }
  ASSERT_TRUE(graph->isVisible());
  ASSERT_GE(efficiencyAt(area.right - 1), kLeast);
  ASSERT_LE(efficiencyAt(area.right - 1), kMost);
  ASSERT_LT(efficiencyAt(area.right), 0.0);
  const QSize size = graph->size();
  int negative = 0;
  for (int x = area.left; x <= area.right; ++x) {
    ClickAt(x);
    const std::string at = "clicked at x " + std::to_string(x);
    ASSERT_EQ(graph->size(), size) << at;
    EXPECT_TRUE(CutField(*graph).empty()) << at << ": " << CutField(*graph);
    if (graph->GraphFlow == flowAt(x))
      negative += graph->EditSE->text().startsWith(QLatin1Char('-')) ? 1 : 0;
  }
  EXPECT_EQ(negative, 1) << "the efficiency is not negative at one column alone";
  graph->close();
}

// Rows of the widths of eight fields, 6 px apart: all in one row where they fit, else evenly
// over the fewest rows that fit, each column the widest of its fields.
TEST(FanCurveFiguresRow, WrapsIntoTheFewestEvenRowsThatFit) {
  // One row: 460 and seven spaces, 502. Four a row: columns 70, 50, 60, 90 and three spaces,
  // 288. Three a row: 60, 90, 50 and two spaces, 212. Two a row: 70, 90 and a space, 166.
  const std::vector<int> widths = {40, 50, 40, 60, 70, 50, 60, 90};
  const struct {
    int room, perRow;
  } cases[] = {{10000, 8}, {502, 8}, {501, 4}, {288, 4}, {287, 3},
               {212, 3},   {211, 2}, {166, 2}, {165, 1}, {0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(fancurvefigures::FiguresPerRow(widths, 6, c.room), c.perRow) << c.room;
  }
}

// The figures wrap into rows that fit the screen, the window opens no wider than the screen,
// shows every figure whole, keeps its size at every click, and maximized stays so.
TEST_F(FanCurveWindowOnANarrowScreen, TheWindowFitsTheScreenWithEveryFigureWhole) {
  if (!qEnvironmentVariableIsEmpty(kThreeARowChild)) GTEST_SKIP() << "the other child's run";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.width(), kNarrowScreenWidth);
  for (const bool metric : {true, false}) {
    Open("J", metric);
    if (HasFatalFailure()) return;
    EXPECT_LE(graph->frameGeometry().width(), screen.width()) << name_;
    EXPECT_GT(graph->EditFlow->y(), graph->EditFan->y()) << name_ << ": the row did not wrap";
    EXPECT_TRUE(CutField(*graph).empty()) << name_ << ": " << CutField(*graph);
    Resize(QSize(1, 1));
    ExpectClicksLeaveTheWindow(13, name_ + " least");
    if (metric) Shot("narrow-screen-" + name_);
    graph->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(graph->isMaximized());
    const QRect maximized = graph->frameGeometry();
    EXPECT_TRUE(screen.contains(maximized)) << name_;
    ExpectClicksLeaveTheWindow(29, name_ + " maximized");
    EXPECT_TRUE(graph->isMaximized());
    EXPECT_EQ(graph->frameGeometry(), maximized);
    graph->close();
  }
}

// A screen 460 px wide, offscreen.
TEST(FanCurveWindowNarrowScreen, TheWindowFitsTheScreenWithEveryFigureWhole) {
  if (!qEnvironmentVariableIsEmpty(kNarrowScreenChild)) GTEST_SKIP() << "the child's own run";
  childrun::RunChildOnScreen(
      "FanCurveWindowOnANarrowScreen.TheWindowFitsTheScreenWithEveryFigureWhole",
      kNarrowScreenWidth, 1000, {QString::fromLatin1(kNarrowScreenChild) + "=1"});
}

// On a screen that holds exactly three of the fan's figures a row, the eight take three rows,
// 3 + 3 + 2, each whole inside the window at every click.
TEST_F(FanCurveWindowOnANarrowScreen, ThreeFiguresARowTakeThreeRows) {
  const QString fan = qEnvironmentVariable(kThreeARowChild);
  if (fan.isEmpty()) GTEST_SKIP() << "the parent's own run";
  Open(fan.section(' ', 0, 0).toLatin1().constData(), fan.section(' ', 1) == "metric");
  if (HasFatalFailure()) return;
  ASSERT_EQ(FiguresInARow(), 3) << name_;
  EXPECT_GT(graph->EditHP->y(), graph->EditSP->y()) << name_ << ": no third row";
  EXPECT_TRUE(CutField(*graph).empty()) << name_ << ": " << CutField(*graph);
  Resize(QSize(1, 1));
  ExpectClicksLeaveTheWindow(29, name_ + " least");
  Shot("three-a-row-" + name_);
  graph->close();
}

// The screen's width found from the fields as this screen lays them out, where no screen of
// the usual narrow widths falls: the first fan whose figures stand three a row on some width.
TEST_F(FanCurveWindowSize, ThreeFiguresARowOnAScreenThatHoldsThree) {
  if (!qEnvironmentVariableIsEmpty(kNarrowScreenChild)) GTEST_SKIP() << "the child's own run";
  for (const char* type : {"J", "W", "H"}) {
    for (const bool metric : {true, false}) {
      Open(type, metric);
      if (HasFatalFailure()) return;
      const auto* grid = static_cast<const QGridLayout*>(graph->PanelData->layout());
      const QList<QLabel*> captions =
          graph->PanelData->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
      const QLineEdit* const edits[] = {graph->EditFan,  graph->EditRPM, graph->EditWidth,
                                        graph->EditDensity, graph->EditFlow, graph->EditSP,
                                        graph->EditHP,   graph->EditSE};
      ASSERT_EQ(captions.size(), 8);
      std::vector<int> widths;
      for (int k = 0; k < 8; ++k) {
        widths.push_back(std::max(captions[k]->minimumSizeHint().width(), edits[k]->minimumWidth()));
      }
      int least = -1, most = -1;
      for (int room = 0; room < 4000; ++room) {
        if (fancurvefigures::FiguresPerRow(widths, grid->horizontalSpacing(), room) != 3) continue;
        if (least < 0) least = room;
        most = room;
      }
      graph->close();
      if (least < 0) continue;
      const QMargins margins = grid->contentsMargins();
      const int width = (least + most) / 2 + margins.left() + margins.right();
      childrun::RunChildOnScreen("FanCurveWindowOnANarrowScreen.ThreeFiguresARowTakeThreeRows",
                                 width, 1000,
                                 {QString::fromLatin1(kNarrowScreenChild) + "=1",
                                  QString::fromLatin1(kThreeARowChild) + "=" + type +
                                      (metric ? " metric" : " english")});
      return;
    }
  }
  FAIL() << "no fan's figures stand three a row on any screen";
}
