// The fan-curve window left open follows whatever the user does that changes the selection it
// shows: a search of another duty or of the same fan at another speed, another row of the
// solution grid, a project opened, a stored line run again, the next or previous fan, a curve
// generated for another size, other units. The user acts in the main window, which is the
// active one; the fan-curve window only stays in view. With nothing but the event loop's turn
// after the action, the window shows the selected solution as an opening of it shows it, and a
// click on its chart stores the figures of that solution's own curves into it and into nothing
// else.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "CurveDuty.h"
#include "FanCurveWindowSurfaces.h"
#include "StoredFanFixture.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/FanCurveFigures.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/VIVForm.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/StringGrid.h"

namespace {

using windowsurfaces::OnScreen;

std::string SolutionBytes(const SolutionRecord& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

std::string Named(const SolutionRecord* s) {
  return s == nullptr ? std::string("none")
                      : std::to_string(s->FanSize) + " " + FixedText(s->ModelCode) + " at " +
                            std::to_string(s->Speed) + " rpm";
}

// The fan alone, at whatever speed.
std::string Fan(const SolutionRecord* s) {
  return s == nullptr ? std::string("none")
                      : std::to_string(s->FanSize) + " " + FixedText(s->ModelCode);
}

// What an action does to the selection.
enum class Selects { AnotherFan, TheSameSolution, TheSameFanAtAnotherSpeed };

class FanCurveWindowFollows : public StoredFanProgram {
 protected:
  // The duty typed on the Conditions page and Make Selection clicked.
  void Search(const char* type, const char* flow, const char* pressure, bool vanes) {
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, type)) << type;
    w->EditCFM->setText(QString::fromLatin1(flow));
    w->EditSP->setText(QString::fromLatin1(pressure));
    w->CheckBoxInletVanes->setChecked(vanes);
    w->ButtonMakeASelection->click();
    QApplication::processEvents();
    ASSERT_GT(findSolution->SolutionCount, 1) << type << " " << flow << " " << pressure;
  }
  // The solution found added to the schedule as a stored line.
  void Store() {
    w->AddFanButton->click();
    QApplication::processEvents();
  }
  // The first fan: H, 11000 ACFM at 5.5 in wg with variable inlet vanes; VIV Curves and
  // OK open the window on it.
  void OpenOnH() {
    Search("H", "11000", "5.5", true);
    if (HasFatalFailure()) return;
    OpenWindow();
  }
  void OpenWindow() {
    w->VIVCurves1Click();
    FormVIVClosures->ButtonAcceptVIVSettings->click();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    QApplication::processEvents();
    ASSERT_NE(graph->GraphSolution, nullptr);
    paints = std::make_unique<windowsurfaces::Paints>(*graph->PaintBoxCurves);
  }
  // A click on a grid's cell, as the user makes it.
  static void ClickCell(QAbstractItemView& grid, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
  }
  // W, 3000 ACFM at 8 in wg, and H, 11000 ACFM at 5.5 in wg with inlet vanes, stored as lines
  // 1 and 2.
  void StoreWAndH() {
    for (const bool h : {false, true}) {
      Search(h ? "H" : "W", h ? "11000" : "3000", h ? "5.5" : "8", h);
      if (HasFatalFailure()) return;
      Store();
    }
  }
  // The main window made the active one, as the user's click on it does; the fan-curve window
  // stays open behind it.
  void ActivateMainWindow() {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(graph->isVisible());
    ASSERT_FALSE(graph->isActiveWindow());
  }
  void ClickScheduleLine(int row) {
    w->TabControl->setCurrentIndex(PageSchedule);
    QApplication::processEvents();
    ClickCell(*w->StringGridScheduleList, row);
  }

  // The window shows the selected solution, as a fresh opening shows it: painted since the
  // action, its fields the solution's, not a pixel of another chart.
  void ExpectShowsSelected(const std::string& what, int paintsBefore) {
    QApplication::processEvents();
    const SolutionRecord* selected = SelectedSolution();
    ASSERT_NE(selected, nullptr) << what;
    EXPECT_EQ(graph->GraphSolution, selected) << what;
    EXPECT_GT(paints->count, paintsBefore) << what << ": the window was not painted again";
    const std::unique_ptr<FanData> fan(NewSolutionFanData(*selected));
    ASSERT_NE(fan, nullptr) << what;
    const fancurvefigures::Texts texts = fancurvefigures::FigureTexts(*selected, *fan);
    const QLineEdit* const fields[] = {graph->EditFan,  graph->EditRPM, graph->EditWidth,
                                       graph->EditDensity, graph->EditFlow, graph->EditSP,
                                       graph->EditHP,   graph->EditSE};
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // The curves alone show no operating point's figures.
      const QString expected = graph->CurveOnly != 0 && k >= 4 ? QString() : texts[k];
      EXPECT_EQ(fields[k]->text().toStdString(), expected.toStdString())
          << what << ": field " << k;
    }
    const QImage shown = Chart();
    graph->hide();
    graph->show();
    QApplication::processEvents();
    const QImage opened = Chart();
    EXPECT_TRUE(shown == opened) << what << ": the chart is not the one an opening shows";
  }

  // The chart as the screen holds it.
  QImage Chart() const {
    const platform::qt::PaintBox& box = *graph->PaintBoxCurves;
    return OnScreen(*graph).copy(QRect(box.mapTo(graph, QPoint(0, 0)), box.size()));
  }

  // A click at 45 % of the chart's width writes the figures of the selected solution's own
  // curves at the flow clicked into it, and leaves every other solution as it was.
  void ExpectClickStoresItsOwn(const std::string& what) {
    SolutionRecord* selected = SelectedSolution();
    ASSERT_NE(selected, nullptr) << what;
    const std::unique_ptr<FanData> fan(NewSolutionFanData(*selected));
    ASSERT_NE(fan, nullptr) << what;
    // The chart's curve area as the window lays it out for its paint box.
    platform::qt::RecordingCanvas measure;
    plotFanCurves->SetFan(fan.get());
    plotFanCurves->SetCanvas(&measure, PlotRect{0, 0, graph->PaintBoxCurves->width(),
                                                graph->PaintBoxCurves->height()},
                             PlotFanCurves::Fit::Window);
    const PlotRect area = plotFanCurves->CurveArea;
    const int x = area.left + area.Width() * 45 / 100;
    std::string others[FindSolution::kMaxSolutions];
    for (int i = 0; i < FindSolution::kMaxSolutions; ++i) others[i] = SolutionBytes(findSolution->Solutions[i]);
    QTest::mouseClick(graph->PaintBoxCurves, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, graph->PaintBoxCurves->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(SelectedSolution(), selected) << what;
    for (int i = 0; i < FindSolution::kMaxSolutions; ++i) {
      if (&findSolution->Solutions[i] == selected) continue;
      EXPECT_EQ(SolutionBytes(findSolution->Solutions[i]), others[i]) << what << ": solution " << i;
    }
    const double flow = selected->Flow;
    EXPECT_NE(SolutionBytes(*selected), others[selected - findSolution->Solutions]) << what;
    EXPECT_EQ(graph->GraphFlow, flow) << what;
    // The record is packed: its figures are read by value.
    EXPECT_EQ(+selected->StaticPressure, fan->StaticPressureAtFlow(flow)) << what;
    EXPECT_EQ(+selected->BrakeHP, fan->BrakeHorsepowerAtFlow(flow)) << what;
    EXPECT_EQ(+selected->StaticEff, fan->StaticEfficiency(flow) * 100.0) << what;
    const fancurvefigures::Texts texts = fancurvefigures::FigureTexts(*selected, *fan);
    EXPECT_EQ(graph->EditFan->text(), texts[0]) << what;
    EXPECT_EQ(graph->EditHP->text(), texts[6]) << what;
    EXPECT_EQ(graph->EditSE->text(), texts[7]) << what;
  }

  TFormGraphSelectedOutput* graph = nullptr;
  std::unique_ptr<windowsurfaces::Paints> paints;
  QTemporaryDir folder;
};

}  // namespace

// Each way in from a window open on a fan of one selection: the action as the user takes it,
// then the event loop's turn alone.
TEST_F(FanCurveWindowFollows, EveryChangeOfTheSelectionIsShownAndClickedIntoItsOwnSolution) {
  // Saved as named, opened by the name the file was given.
  const std::string project = folder.filePath("two-lines").toStdString();
  struct Way {
    const char* name;
    // Before the window opens on H.
    std::function<void()> before;
    // The user's action, in the main window, that changes the selection.
    std::function<void()> action;
    Selects selects = Selects::AnotherFan;
    // The window opened on the fan that `before` selected, with no search of H.
    bool openOnSelected = false;
  };
  const Way ways[] = {
      {"Make Selection of another duty", [] {},
       [&] { Search("W", "3000", "8", false); }},
      // The same size found first again, in the same row, to run faster.
      {"Make Selection of the same flow at a higher pressure", [] {},
       [&] { Search("H", "11000", "6.25", true); }, Selects::TheSameFanAtAnotherSpeed},
      {"another row of the solution grid", [] {},
       [&] {
         w->TabControl->setCurrentIndex(PageSelections);
         ClickCell(*w->StringGridSolution, 3);
       }},
      {"File > Open",
       [&] {
         Search("W", "3000", "8", false);
         Store();
         answers_ = {project};
         w->SaveAs1->trigger();
         schedule->IsModified = 0;
         w->New1->trigger();
       },
       [&] {
         answers_ = {project + ".MDB"};
         schedule->IsModified = 0;
         w->Open1->trigger();
         QApplication::processEvents();
       }},
      {"a stored line run again",
       [&] {
         Search("W", "3000", "8", false);
         Store();
       },
       [&] { ClickScheduleLine(1); }},
      {"the next fan",
       [&] {
         StoreWAndH();
         ClickScheduleLine(1);
       },
       [&] {
         w->ButtonNextFan->click();
         QApplication::processEvents();
       },
       Selects::AnotherFan, true},
      {"the previous fan",
       [&] {
         StoreWAndH();
         ClickScheduleLine(2);
       },
       [&] {
         w->ButtonPreviousFan->click();
         QApplication::processEvents();
       },
       Selects::AnotherFan, true},
      {"a curve generated for another size", [] {},
       [&] {
         w->TabControl->setCurrentIndex(PageConditions);
         schedule->Current().SpecificSize = fanDBF->GetFan("H", 2)->Size;
         w->EditRPM->setText(QStringLiteral("1750"));
         w->ButtonGenerateRPMCurve->click();
         QApplication::processEvents();
       }},
      {"Tools > Units > Metric", [] {},
       [&] {
         w->Units->trigger();
         FormUnits->ButtonMetric->click();
         FormUnits->ButtonOK->click();
         QApplication::processEvents();
       },
       Selects::TheSameSolution},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    schedule->IsModified = 0;
    w->New1->trigger();
    SwitchUnits(false);
    way.before();
    if (HasFatalFailure()) return;
    if (way.openOnSelected) {
      OpenWindow();
    } else {
      OpenOnH();
    }
    if (HasFatalFailure()) return;
    const SolutionRecord* drawn = graph->GraphSolution;
    const std::string opened = Named(drawn);
    const std::string fan = Fan(drawn);
    ActivateMainWindow();
    if (HasFatalFailure()) return;
    const int paintsBefore = paints->count;
    way.action();
    if (HasFatalFailure()) return;
    const SolutionRecord* selected = SelectedSolution();
    const std::string what = std::string(way.name) + ": " + opened + ", then " + Named(selected);
    switch (way.selects) {
      case Selects::AnotherFan:
        EXPECT_NE(Fan(selected), fan) << what << ": the action selected no other fan";
        break;
      case Selects::TheSameSolution:
        EXPECT_EQ(Named(selected), opened) << what;
        break;
      case Selects::TheSameFanAtAnotherSpeed:
        EXPECT_EQ(selected, drawn) << what << ": the fan is not in the same place";
        EXPECT_EQ(Fan(selected), fan) << what;
        EXPECT_NE(Named(selected), opened) << what << ": the fan runs at the same speed";
        break;
    }
    ExpectShowsSelected(what, paintsBefore);
    ExpectClickStoresItsOwn(what);
    graph->close();
    QApplication::processEvents();
  }
  SwitchUnits(false);
}

// Another row of the solution grid chosen and the chart clicked before the event loop has
// turned: the click stores nothing, into neither fan, and the window takes the row's fan; the
// next click stores that fan's own figures.
TEST_F(FanCurveWindowFollows, AClickBeforeTheWindowFollowedStoresNothing) {
  OpenOnH();
  if (HasFatalFailure()) return;
  w->StringGridSolution->SetRow(3);
  ASSERT_NE(graph->GraphSolution, SelectedSolution()) << "the row chose no other fan";
  std::string before[FindSolution::kMaxSolutions];
  for (int i = 0; i < FindSolution::kMaxSolutions; ++i) {
    before[i] = SolutionBytes(findSolution->Solutions[i]);
  }
  const platform::qt::PaintBox& box = *graph->PaintBoxCurves;
  QTest::mouseClick(graph->PaintBoxCurves, Qt::LeftButton, Qt::NoModifier,
                    QPoint(box.width() * 45 / 100, box.height() / 2));
  for (int i = 0; i < FindSolution::kMaxSolutions; ++i) {
    EXPECT_EQ(SolutionBytes(findSolution->Solutions[i]), before[i]) << "solution " << i;
  }
  EXPECT_EQ(graph->GraphSolution, SelectedSolution());
  const int paintsBefore = paints->count;
  QApplication::processEvents();
  ExpectShowsSelected(Named(SelectedSolution()), paintsBefore);
  ExpectClickStoresItsOwn(Named(SelectedSolution()));
}

// Another row chosen and a paint of the window due in the same turn of the event loop, after
// the row's click (the window uncovered just then): the paint draws the row's fan and its
// figures, not the fan the window held.
TEST_F(FanCurveWindowFollows, APaintInTheSameTurnAsTheChangeDrawsTheSelectedFan) {
  OpenOnH();
  if (HasFatalFailure()) return;
  QMetaObject::invokeMethod(
      w, [this] { w->StringGridSolution->SetRow(3); }, Qt::QueuedConnection);
  graph->PaintBoxCurves->update();
  const int paintsBefore = paints->count;
  QApplication::processEvents();
  ASSERT_GT(paints->count, paintsBefore);
  const SolutionRecord* selected = SelectedSolution();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(graph->EditFan->text(),
            QString::fromStdString(std::to_string(selected->FanSize) + " " +
                                   FixedText(selected->ModelCode)));
  ExpectClickStoresItsOwn(Named(selected));
}
