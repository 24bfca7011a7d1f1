// Whatever moves a solution's operating point (a click on the fan-curve window's chart or on the
// Curve page's, the Curve page left, the window closed, File > New or Open), every surface that
// shows, prints or stores the solution's flow, pressure, power, efficiency and sound shows one
// point of its fan's curves: the window's fields, its print and PDF, the Selections grid (which
// the Proposal page prints) and the line Add stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CurveDuty.h"
#include "PdfTextBoxes.h"
#include "StoredFanFixture.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"
#include "output/UnitText.h"
#include "output/VIVForm.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/StringGrid.h"

namespace {

using unittext::FormatValue;

// The figures of the point at flow on the solution's own curves, as the pages write them.
struct Point {
  double flow = 0.0, pressure = 0.0, power = 0.0, efficiency = 0.0, sound = 0.0;
  std::string flowText, pressureText, powerText, efficiencyText, soundText;
};

class OnePoint : public StoredFanProgram {
 protected:
  void SetUp() override {
    StoredFanProgram::SetUp();
    if (HasFatalFailure()) return;
    SwitchUnits(false);
    schedule->IsModified = 0;
    w->New1->trigger();
  }

  // The duty: H, 11000 ACFM at 5.5 in wg with variable inlet vanes, Make Selection.
  void SearchH() {
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "H"));
    w->EditCFM->setText(QStringLiteral("11000"));
    w->EditSP->setText(QStringLiteral("5.5"));
    w->CheckBoxInletVanes->setChecked(true);
    w->ButtonMakeASelection->click();
    QApplication::processEvents();
    ASSERT_GT(findSolution->SolutionCount, 0);
    searched = *SelectedSolution();
  }
  // VIV Curves and OK.
  void OpenWindow() {
    w->VIVCurves1Click();
    FormVIVClosures->ButtonAcceptVIVSettings->click();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    QApplication::processEvents();
  }
  void SearchAndOpen() {
    SearchH();
    if (HasFatalFailure()) return;
    OpenWindow();
  }

  // A click at a fraction of a chart's curve area, as the user makes it.
  static void ClickChart(platform::qt::PaintBox& box, FanData& fan, double fraction) {
    platform::qt::RecordingCanvas measure;
    plotFanCurves->SetFan(&fan);
    plotFanCurves->SetCanvas(&measure, PlotRect{0, 0, box.width(), box.height()},
                             PlotFanCurves::Fit::Window);
    const PlotRect area = plotFanCurves->CurveArea;
    const int x = area.left + static_cast<int>(fraction * area.Width());
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(x, box.height() / 2));
    QApplication::processEvents();
  }
  void ClickWindow(double fraction) {
    ClickChart(*graph->PaintBoxCurves, *graph->GraphFan, fraction);
  }
  void ClickCurvePage(double fraction) {
    ShowPage(PageCurve);
    ASSERT_NE(w->CurveState.fan, nullptr);
    ClickChart(*w->PaintBoxCurves, *w->CurveState.fan, fraction);
  }
  void ShowPage(int page) {
    w->TabControl->setCurrentIndex(page);
    QApplication::processEvents();
  }

  // The point at flow on the selected solution's curves.
  static Point CurvesAt(double flow) {
    const SolutionRecord* s = SelectedSolution();
    const std::unique_ptr<FanData> fan(NewSolutionFanData(*s));
    Point p;
    if (fan == nullptr || !fan->HasCurvesAtFlow(flow)) return p;
    SolutionRecord at = *s;
    at.Flow = flow;
    p.flow = flow;
    p.pressure = fan->StaticPressureAtFlow(flow);
    p.power = fan->BrakeHorsepowerAtFlow(flow);
    p.efficiency = fan->StaticEfficiency(flow) * 100.0;
    p.sound = SolutionSoundPower(at, nullptr, nullptr);
    p.flowText = FormatValue(flow);
    p.pressureText = FormatValue(p.pressure);
    p.powerText = FormatValue(p.power);
    p.efficiencyText = platform::FloatToStr(RoundedEfficiency(p.efficiency));
    p.soundText = platform::IntToStr(RoundedLwA(p.sound));
    return p;
  }

  // The texts of a PDF written by command, first page.
  std::vector<std::string> PdfTexts(const std::function<void()>& command) {
    const std::string name = pdfDir.filePath(QString("out%1").arg(++pdfs)).toStdString();
    answers_ = {name};
    command();
    std::vector<std::string> texts;
    for (const pdfboxes::TextBox& t : pdfboxes::Read(name + ".PDF", 1).texts) {
      texts.push_back(t.text);
    }
    return texts;
  }
  static bool HasText(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The solution holds one point of its curves, and every surface shows it; Add stores it
  // where there is a duty to add it to.
  void ExpectOnePoint(const std::string& what, bool addable = true) {
    QApplication::processEvents();
    SolutionRecord* s = SelectedSolution();
    ASSERT_NE(s, nullptr) << what;
    const Point p = CurvesAt(s->Flow);
    ASSERT_GT(p.power, 0.0) << what << ": no point on the curves at " << s->Flow;
    // The record, packed: its figures read by value. A search's own point, solved at its own
    // speed, may differ from the curves' in the last hundredth of its efficiency.
    EXPECT_NEAR(+s->StaticPressure, p.pressure, 1e-3 * p.pressure) << what;
    EXPECT_NEAR(+s->BrakeHP, p.power, 1e-6 * p.power) << what;
    EXPECT_NEAR(+s->StaticEff, p.efficiency, 0.05) << what;
    EXPECT_EQ(RoundedLwA(s->LwA), RoundedLwA(p.sound)) << what;
    // The outlet velocity goes with the flow and the start-up power with the power, as the
    // search made them.
    EXPECT_NEAR(s->OutletVelocity / s->Flow, searched.OutletVelocity / searched.Flow,
                1e-9 * searched.OutletVelocity / searched.Flow)
        << what;
    EXPECT_NEAR(s->StartBHP / s->BrakeHP, searched.StartBHP / searched.BrakeHP,
                1e-9 * searched.StartBHP / searched.BrakeHP)
        << what;
    // The record's figures as the surfaces write them.
    const std::string flow = FormatValue(s->Flow);
    const std::string pressure = FormatValue(s->StaticPressure);
    const std::string power = FormatValue(s->BrakeHP);
    const std::string efficiency = platform::FloatToStr(RoundedEfficiency(s->StaticEff));
    const std::string sound = platform::IntToStr(RoundedLwA(s->LwA));
    // The window: its fields, its printed header and its PDF.
    if (graph != nullptr && graph->isVisible()) {
      EXPECT_EQ(graph->EditFlow->text().toStdString(), flow) << what;
      EXPECT_EQ(graph->EditSP->text().toStdString(), pressure) << what;
      EXPECT_EQ(graph->EditHP->text().toStdString(), power) << what;
      EXPECT_EQ(graph->EditSE->text().toStdString(), platform::FloatToStr(s->StaticEff) + " %")
          << what;
      const PageContext ctx = w->MakePageContext();
      platform::qt::RecordingCanvas printed;
      printed.surface = QSize(5100, 6600);
      graph->DrawPrintedPage(printed, 5100, 6600, ctx);
      std::vector<std::string> print;
      for (const QString& t : printed.Texts()) print.push_back(t.toStdString());
      EXPECT_TRUE(HasText(print, flow + " ACFM -- " + pressure + " in wg -- "))
          << what << ": print";
      EXPECT_TRUE(HasText(print, power + " BHP -- ")) << what << ": print";
      const std::vector<std::string> pdf = PdfTexts([&] { graph->PDFClick(); });
      EXPECT_TRUE(HasText(pdf, flow + " ACFM -- " + pressure + " in wg -- ")) << what << ": PDF";
      EXPECT_TRUE(HasText(pdf, power + " BHP -- ")) << what << ": PDF";
    }
    // The Selections grid's row, which the Proposal page prints.
    const StringGrid& grid = *w->StringGridSolution;
    const int row = grid.Row();
    EXPECT_EQ(grid.Cell(4, row).toStdString(), power) << what << ": grid";
    const double loss = findSolution->SearchedEntry.DIRECTDRIVE != 0 ? 1.0 : 1.03;
    EXPECT_EQ(grid.Cell(6, row).toStdString(), FormatValue(s->StartBHP * loss)) << what;
    EXPECT_EQ(grid.Cell(7, row).toStdString(), FormatValue(s->OutletVelocity)) << what;
    EXPECT_EQ(grid.Cell(10, row).toStdString(), efficiency) << what << ": grid";
    EXPECT_EQ(grid.Cell(11, row).toStdString(), sound) << what << ": grid";
    // The line Add stores.
    if (!addable) return;
    const int lines = schedule->EntryCount;
    w->AddFanButton->click();
    QApplication::processEvents();
    ASSERT_EQ(schedule->EntryCount, lines + 1) << what;
    const ScheduleEntry& stored = schedule->Entries[schedule->EntryCount - 2];
    EXPECT_EQ(+stored.BHP, +s->BrakeHP) << what;
    EXPECT_EQ(platform::FloatToStr(stored.SE), efficiency) << what;
    EXPECT_EQ(platform::FloatToStr(stored.LWA), sound) << what;
    schedule->IsModified = 0;
  }

  TFormGraphSelectedOutput* graph = nullptr;
  SolutionRecord searched{};  // the selected solution as the search made it
  QTemporaryDir pdfDir;
  int pdfs = 0;
};

}  // namespace

// A click at 30 % of the window's chart, then the Curve page shown and left: the duty point
// comes back whole, and the window's fields, print and PDF show the power at 11000 ACFM. The
// page's title names the clicked point in either unit system (metric titles print the pressure
// the page is told of, English ones the record's).
TEST_F(OnePoint, LeavingTheCurvePagePutsTheWholeDutyPointBack) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "English");
    SearchH();
    if (HasFatalFailure()) return;
    SwitchUnits(metric);
    OpenWindow();
    if (HasFatalFailure()) return;
    const SolutionRecord& s = *SelectedSolution();
    ClickWindow(0.30);
    const double clicked = s.BrakeHP;
    ASSERT_LT(+s.Flow, 11000.0 * 0.8) << "the click moved no point";
    ShowPage(PageCurve);
    // The page shows the clicked point: its flow, and its own pressure, not the duty's.
    CurvePageState clickedPoint = w->CurveState;
    clickedPoint.operatingFlow = s.Flow;
    clickedPoint.operatingPointMoved = true;
    const PageContext ctx = w->MakePageContext();
    EXPECT_EQ(BuildCurveTitle(w->CurveState, ctx), BuildCurveTitle(clickedPoint, ctx));
    ShowPage(PageSelections);
    EXPECT_EQ(+s.Flow, 11000.0);
    EXPECT_NE(+s.BrakeHP, clicked);
    if (!metric) ExpectOnePoint("the Curve page left");
    graph->close();
    QApplication::processEvents();
    SwitchUnits(false);
  }
}

// A click at 45 % of the window's chart with the main window on its Selections page, then Add
// (or the grid's row clicked, then Add): the line holds the click's power and efficiency.
TEST_F(OnePoint, AddStoresTheClickedPowerWithItsEfficiency) {
  for (const bool rowClicked : {false, true}) {
    SCOPED_TRACE(rowClicked ? "the row clicked first" : "Add at once");
    SearchAndOpen();
    if (HasFatalFailure()) return;
    ASSERT_EQ(w->TabControl->currentIndex(), PageSelections);
    ClickWindow(0.45);
    const SolutionRecord& s = *SelectedSolution();
    ASSERT_LT(+s.Flow, 11000.0 * 0.9) << "the click moved no point";
    if (rowClicked) {
      QAbstractItemView& grid = *w->StringGridSolution;
      const QRect cell = grid.visualRect(grid.model()->index(w->StringGridSolution->Row(), 0));
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    ExpectOnePoint("a click at 45 %");
    graph->close();
    schedule->IsModified = 0;
    w->New1->trigger();
  }
}

// Each other way that moves the point, after a click of the window at 30 % where it moves it
// at all: the point it leaves is whole.
TEST_F(OnePoint, EveryWayThatMovesThePointMovesAllOfIt) {
  std::string project;
  struct Way {
    const char* name;
    std::function<void()> action;
    double flow;  // the flow the point stands at after it; 0: the click's
    bool addable = true;  // a new project has no duty to add the solution to
  };
  const Way ways[] = {
      {"a click on the window's chart", [] {}, 0.0},
      {"a click on the Curve page's chart", [&] { ClickCurvePage(0.6); }, 0.0},
      {"the window closed",
       [&] {
         graph->close();
         QApplication::processEvents();
       },
       11000.0},
      {"File > New on the Curve page",
       [&] {
         ShowPage(PageCurve);
         schedule->IsModified = 0;
         w->New1->trigger();
         QApplication::processEvents();
       },
       11000.0, false},
      {"File > Open on the Curve page",
       [&] {
         ShowPage(PageCurve);
         answers_ = {project + ".MDB"};
         schedule->IsModified = 0;
         w->Open1->trigger();
         QApplication::processEvents();
       },
       11000.0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    schedule->IsModified = 0;
    w->New1->trigger();
    SearchH();
    if (HasFatalFailure()) return;
    // A project of the duty, for Open.
    w->AddFanButton->click();
    project = pdfDir.filePath(QString("project%1").arg(&way - ways)).toStdString();
    answers_ = {project};
    w->SaveAs1->trigger();
    ShowPage(PageSelections);
    OpenWindow();
    if (HasFatalFailure()) return;
    ClickWindow(0.30);
    const double clicked = SelectedSolution()->Flow;
    ASSERT_NE(clicked, 11000.0) << "the click moved no point";
    way.action();
    if (HasFatalFailure()) return;
    const SolutionRecord* s = SelectedSolution();
    ASSERT_NE(s, nullptr);
    if (way.flow > 0.0) {
      EXPECT_EQ(+s->Flow, way.flow);
    } else {
      EXPECT_NE(+s->Flow, 11000.0);
    }
    ExpectOnePoint(way.name, way.addable);
    if (graph->isVisible()) graph->close();
  }
}
