// The result pages in the running program on the sample data: a selection made as a user
// would, the grid's warnings once per visit, the commands of the active page, the fan-curve
// window and the closures dialog; each screen saved as PNG when DROVAN_SCREENSHOTS is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>

#include "PageSweep.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/MakerLogo.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/core/Convert.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/StringGrid.h"

namespace {

// Drives the main window on the sample data from a typed duty to a selection, then through its
// pages, the fan-curve window and the closures dialog. Each test first calls SelectOnSampleData,
// which fills findSolution->Solutions, the records that the grid, the charts and the checks then
// share. A click in a chart writes the flow and pressure of the selected record, so the next paint
// and the next check see it. The plotting objects are shared too, and tests paint a chart before
// they read its CurveArea. Printing and copying go through desktop hooks, which last as long as
// the scoped object in the test.
void Save(const QImage& image, const QString& name) {
  if (const char* dir = std::getenv("DROVAN_SCREENSHOTS")) {
    image.save(QString(dir) + "/" + name + ".png");
  }
}

class ResultPagesProgram : public SampleProgram {
 protected:
  // A belt-drive duty of the first "J" size at 60 % of its wide-open volume and base speed.
  void SelectOnSampleData() {
    const int item = w->ComboBoxFanName->findText("J", Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->ComboBoxFanName->setCurrentIndex(item);
    // Calling the handler directly runs it even when the list already stood on this item, where Qt
    // reports no change of index. FanTypeCode is read straight afterwards.
    w->ComboBoxFanNameChange();
    const FanRecord* record = fanDBF->GetFan(w->FanTypeCode.c_str(), 3);
    ASSERT_NE(record, nullptr);
    const FanData fan(*record, false, true);
    const double flow = std::round(0.6 * record->WOV);
    const double pressure = fan.StaticPressure(flow, record->BaseRPM, 0.075, 100.0);
    w->EditCFM->setText(QString::number(flow));
    // The pressure is cut down to a tenth, 7.48 to 7.4 for example, so the duty never asks for
    // more than this size makes at that flow and base speed. Rounding up could put the duty just
    // above the curve.
    w->EditSP->setText(QString::number(std::floor(pressure * 10.0) / 10.0));
    w->EditRPM->setText("1750");
    w->EditCustomerID->setText("Acme Mills");
    w->EditJobLocation->setText("Springfield");
    w->EditFanTag->setText("EF-1");
    w->CheckBoxInletVanes->setChecked(true);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0) << messages.Texts().front();
    // Lets pending layout and paint events run, so callers find the window in its settled state
    // after the selection.
    QApplication::processEvents();
  }

  // Adds 1 for each recorded message whose caption matches. The total runs from the last
  // messages.Clear(), so later expectations in a test include the earlier messages.
  int Count(const char* caption) const {
    int n = 0;
    for (const auto& m : messages.Messages()) n += m.caption == caption;
    return n;
  }
};

}  // namespace

TEST_F(ResultPagesProgram, EveryPageDrawsTheSelectionOnScreen) {
  // A desktop-sized window, as a person would see it.
  ASSERT_TRUE(windowshape::Resize(*w, QSize(1600, 1000)));
  SelectOnSampleData();
  EXPECT_EQ(w->TabControl->currentIndex(), PageSelections);
  EXPECT_EQ(findSolution->SelectedIndex, 0);
  EXPECT_EQ(pdfFanCurves->outputKind, OutputSelections);
  EXPECT_TRUE(w->ToolButton5->isEnabled());
  const QString size = QString::number(findSolution->Solutions[0].FanSize);
  // Cells are addressed as column, row. Row 0 is the header, so row 1 holds solution 0 while the
  // grid is not scrolled.
  EXPECT_EQ(w->StringGridSolution->Cell(0, 1), size);
  Save(w->grab().toImage(), "screen-selections");
  struct Page {
    int index;
    platform::qt::PaintBox* box;
    const char* name;
    int kind;
  } pages[] = {{PageCurve, w->PaintBoxCurves, "screen-curve", OutputCurve},
               {PageProposal, w->PaintBoxProposal, "screen-proposal", OutputProposal},
               {PageSound, w->PaintBoxSoundOutput, "screen-sound", OutputSound}};
  for (const Page& p : pages) {
    w->TabControl->setCurrentIndex(p.index);
    QApplication::processEvents();
    // outputKind is shared by the pages, and this is checked before Grab, so opening the tab and
    // handling its events must already have set it.
    EXPECT_EQ(pdfFanCurves->outputKind, p.kind) << p.name;
    const QImage image = p.box->Grab();
    // Counts dark samples, taking every third pixel both ways, which is one in nine. More than 200
    // of them means roughly 1800 dark pixels, which a blank page or a bare frame colour would not
    // give.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) ink += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 200) << p.name;
    Save(w->grab().toImage(), p.name);
  }
  // The Sound page is active by now, so this also shows that the title made for the Curve page is
  // kept after leaving it.
  EXPECT_NE(w->CurveTitle.find("OKV TYPE J SIZE " + size.toStdString() + "-"), std::string::npos)
      << w->CurveTitle;
  EXPECT_NE(w->CurveTitle.find(" -- FAN TAG: EF-1"), std::string::npos);
}

TEST_F(ResultPagesProgram, GridWarningsComeOncePerVisit) {
  SelectOnSampleData();
  messages.Clear();
  // A construction class of 6 makes the grid show SPC in columns 2 and 9 and raise the "Fan RPM"
  // warning. It is set after the messages are cleared, so the selection's own messages do not
  // count.
  findSolution->Solutions[0].ConstructionClass = 6;
  for (int i = 0; i < 3; ++i) w->FillSolutionGrid();
  w->MoreFansScrollBarChange();
  // The grid has been filled three times and the scroll bar handler called once, yet only the
  // first of these warned.
  EXPECT_EQ(Count("Fan RPM"), 1);
  EXPECT_EQ(w->StringGridSolution->Cell(2, 1), "SPC");
  EXPECT_EQ(w->StringGridSolution->Cell(9, 1), "SPC");
  w->TabControl->setCurrentIndex(PageCurve);
  w->TabControl->setCurrentIndex(PageSelections);
  w->FillSolutionGrid();
  // Coming back to the page allows one more warning, which makes two in total. The extra fill just
  // above adds none, because this visit has already warned.
  EXPECT_EQ(Count("Fan RPM"), 2);
  // The Proposal page refills the grid without messages.
  w->TabControl->setCurrentIndex(PageProposal);
  EXPECT_EQ(Count("Fan RPM"), 2);
}

TEST_F(ResultPagesProgram, ScrollingAndClickingChooseTheSolution) {
  SelectOnSampleData();
  const int count = findSolution->SolutionCount;
  ASSERT_GT(count, 4) << "the sample duty finds too few sizes to scroll";
  EXPECT_TRUE(w->MoreFansScrollBar->isVisibleTo(w));
  // Four solutions show at a time, so the last scroll position is count - 4. With six solutions
  // the bar runs from 0 to 2.
  EXPECT_EQ(w->MoreFansScrollBar->maximum(), count - 4);
  w->MoreFansScrollBar->setValue(count - 4);
  w->StringGridSolution->SetRow(2);
  // The selected index is the scroll position plus the row less one for the header. With six
  // solutions, position 2 and row 2 give index 3, which is also count - 3 in the check below.
  EXPECT_EQ(findSolution->SelectedIndex, count - 4 + 1);
  EXPECT_EQ(w->StringGridSolution->Cell(0, 2),
            QString::number(findSolution->Solutions[count - 3].FanSize));
}

TEST_F(ResultPagesProgram, CommandsActOnTheActivePageOnly) {
  SelectOnSampleData();
  QTemporaryDir dir;
  int jobs = 0, copies = 0;
  platform::qt::DesktopHooks hooks;
  // Refusing the dialog separates the two print commands: PrintClick asks and stops, while
  // ToolButton5Click still starts a job and so prints without asking.
  hooks.printDialog = [](QPrinter&) { return false; };
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
  };
  hooks.setClipboardImage = [&](const QImage&) { ++copies; };
  platform::qt::ScopedDesktopHooks scoped(hooks);

  w->PrintClick();  // the dialog is cancelled
  EXPECT_EQ(jobs, 0);
  w->ToolButton5Click();
  EXPECT_EQ(jobs, 1);
  w->CBClick();
  EXPECT_EQ(copies, 1);
  w->TabControl->setCurrentIndex(PageSchedule);
  w->CBClick();
  // The Schedule page has no picture to copy, so the count stays at 1, but it does print, as the
  // next step shows.
  EXPECT_EQ(copies, 1);
  w->ToolButton5Click();
  EXPECT_EQ(jobs, 2);
  w->TabControl->setTabVisible(PageDrawing, true);
  w->TabControl->setCurrentIndex(PageDrawing);
  w->ToolButton5Click();
  w->CBClick();
  // The Drawing page takes neither command, so both counts stay where the Schedule page left them.
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(copies, 1);
}

TEST_F(ResultPagesProgram, FanCurveWindowFindsTheBestPointAndClicksMoveIt) {
  SelectOnSampleData();
  const double dutyFlow = findSolution->Solutions[0].Flow;
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  ASSERT_NE(graph, nullptr);
  graph->CurveOnly = 1;
  graph->show();
  QApplication::processEvents();
  // With no flow set, the paint looks for the operating point itself. The Grab below runs that
  // paint, and the checks after it read what was written to the solution.
  graph->GraphFlow = 0.0;
  Save(graph->grab().toImage(), "fan-curve-window-curve-only");
  graph->PaintBoxCurves->Grab();
  // A reference, not a copy, so the later checks through s see what each click and the closing of
  // the window do to the record.
  const SolutionRecord& s = findSolution->Solutions[0];
  EXPECT_GT(+s.Flow, 0.0);
  // The fan gives efficiency as a fraction and the record holds percent, hence the factor of 100.
  // The unary plus passes a value rather than a reference to the field, which also works for
  // fields that cannot be bound to one.
  EXPECT_NEAR(+s.StaticEff, graph->GraphFan->StaticEfficiency(s.Flow + 0.02 * plotFanCurves->MaxFlow) * 100.0, 20.0);
  EXPECT_TRUE(graph->EditFlow->text().isEmpty());
  // A click in the chart gives the flow there and leaves curve-only mode.
  const int x = (plotFanCurves->CurveArea.left + plotFanCurves->CurveArea.right) / 2;
  graph->PaintBoxCurvesMouseDown(x, 10);
  EXPECT_EQ(graph->CurveOnly, 0);
  EXPECT_FALSE(graph->EditFlow->text().isEmpty());
  // The click must set pressure and flow together: the stored pressure is the fan's own figure at
  // the clicked flow.
  EXPECT_NEAR(+s.StaticPressure, graph->GraphFan->StaticPressureAtFlow(s.Flow), 1e-9);
  // Outside the curve area nothing changes.
  const double clicked = s.Flow;
  graph->PaintBoxCurvesMouseDown(plotFanCurves->CurveArea.right + 5, 10);
  EXPECT_EQ(+s.Flow, clicked);
  Save(graph->grab().toImage(), "fan-curve-window");
  graph->close();
  // Closing the window puts the duty's flow back, so points tried out in the chart do not stay in
  // the selection.
  EXPECT_NEAR(+s.Flow, dutyFlow, 1e-6);
}

// The window's curve labels keep clear of every line it draws: its own curves, the grid and
// ticks, the operating point's lines and the system curve through the clicked point, for
// points clicked along the whole curve, with and without the grid, at several window shapes.
TEST_F(ResultPagesProgram, FanCurveWindowLabelsKeepClearOfItsSystemCurveAndOperatingPoint) {
  SelectOnSampleData();
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  ASSERT_NE(graph, nullptr);
  graph->CurveOnly = 0;
  graph->show();
  QApplication::processEvents();
  PlotFanCurves& plot = *plotFanCurves;
  // The plot object outlives this test, so its grid setting is kept here and put back at the end.
  const std::uint8_t grid = plot.ShowGrid;
  const auto paint = [&] {
    platform::qt::RecordingCanvas c;
    // The canvas takes the size of the paint box, so the recorded positions match those the mouse
    // handler works with.
    c.surface = graph->PaintBoxCurves->size();
    graph->PaintBoxCurvesPaint(c);
    return c;
  };
  for (const QSize& size :
       {QSize(742, 700), QSize(1200, 700), QSize(600, 800), QSize(1600, 1000)}) {
    ASSERT_TRUE(windowshape::Resize(*graph, size));
    for (const std::uint8_t showGrid : {std::uint8_t{0}, std::uint8_t{1}}) {
      plot.ShowGrid = showGrid;
      // Painted once for the new size and grid setting, so that CurveArea is current before the
      // click positions are taken from it.
      paint();
      const PlotRect area = plot.CurveArea;
      for (int k = 1; k <= 19; ++k) {
        // Steps of a twentieth, from 5 % to 95 % of the width, leave out both ends. Multiplying
        // before dividing keeps the integer result exact to a pixel: a width of 610 gives 30 for k
        // = 1 and 579 for k = 19.
        graph->PaintBoxCurvesMouseDown(area.left + k * area.Width() / 20, 10);
        const platform::qt::RecordingCanvas c = paint();
        pagesweep::ExpectLabelsClearOfLines(
            c, plot,
            std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                (showGrid ? " grid" : "") + " clicked at " + std::to_string(k * 5) + " %");
      }
    }
  }
  plot.ShowGrid = grid;
  graph->close();
}

TEST_F(ResultPagesProgram, ClosuresDialogShowsTheFanCurveWindowWithItsCurves) {
  SelectOnSampleData();
  w->VIVCurves1Click();
  ASSERT_NE(FormVIVClosures, nullptr);
  EXPECT_TRUE(FormVIVClosures->isVisible());
  FormVIVClosures->CheckBoxClosure[0]->setChecked(true);
  FormVIVClosures->CheckBoxClosure[2]->setChecked(true);
  FormVIVClosures->ButtonAcceptVIVSettingsClick();
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  EXPECT_TRUE(graph->isVisible());
  EXPECT_FALSE(FormVIVClosures->isVisible());
  EXPECT_EQ(graph->ShowClosures, 1);
  EXPECT_EQ(graph->ClosureOn[0], 1);
  // The third closure still has its preset 60 %, as the first has 100 %. Accepting hands the
  // settings to both the window and pdfFanCurves, so both are checked.
  EXPECT_EQ(graph->ClosurePercent[2], 60.0);
  EXPECT_EQ(pdfFanCurves->vivCurveOn[2], 1);
  EXPECT_EQ(pdfFanCurves->vivClosure[0], 100.0);
  QApplication::processEvents();
  Save(graph->grab().toImage(), "fan-curve-window-closures");
  graph->close();
  // Closing ends the closures mode, so the window opens with plain curves next time.
  EXPECT_EQ(graph->ShowClosures, 0);

  // A percentage that is no number stops with the conversion error; the window stays hidden.
  FormVIVClosures->EditClosure[1]->setText("abc");
  w->VIVCurves1Click();
  EXPECT_THROW(FormVIVClosures->ButtonAcceptVIVSettingsClick(), platform::ConvertError);
  EXPECT_FALSE(graph->isVisible());
}

TEST_F(ResultPagesProgram, FanCurveWindowPrintsOneJobPerCopyAndCopiesItsChart) {
  SelectOnSampleData();
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  graph->CurveOnly = 0;
  graph->SystemCurveOnOutput = 1;
  graph->show();
  QApplication::processEvents();
  QTemporaryDir dir;
  int jobs = 0;
  QImage copied;
  platform::qt::DesktopHooks hooks;
  hooks.printDialog = [](QPrinter& p) {
    p.setCopyCount(2);
    return true;
  };
  hooks.beginPrintJob = [&](QPrinter& p) {
    // The program starts one job per copy and sets the printer to a single copy for each. If the
    // count of 2 stayed on the printer, two jobs would give four sheets.
    EXPECT_EQ(p.copyCount(), 1);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
  };
  hooks.setClipboardImage = [&](const QImage& image) { copied = image; };
  platform::qt::ScopedDesktopHooks scoped(hooks);
  graph->Landscape();
  EXPECT_EQ(jobs, 2);
  // Landscape holds for this print alone; the flag and the shared printer are both back to
  // portrait afterwards.
  EXPECT_EQ(graph->LandscapePrint, 0);
  EXPECT_FALSE(platform::qt::IsLandscape(platform::qt::ThePrinter()));
  graph->CopytoClipboard1Click();
  // From here w is the chart's width and hides the main window of the same name.
  const int w = graph->PaintBoxCurves->width();
  const int h = graph->PaintBoxCurves->height();
  // The copy is a tenth taller than the chart, with the extra cut to whole pixels: a height of 705
  // gives 705 + 70 = 775.
  EXPECT_EQ(copied.size(), QSize(w, h + static_cast<int>(0.1 * h)));
  Save(copied, "copy-fan-curve-window");
  graph->close();
}

TEST_F(ResultPagesProgram, ClickOnTheCurvePageMovesTheOperatingPointUntilThePageIsLeft) {
  ASSERT_TRUE(windowshape::Resize(*w, QSize(1600, 1000)));
  SelectOnSampleData();
  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  // Kept by value before any click, since clicks change the solution's record but not the searched
  // entry.
  const double duty = findSolution->SearchedEntry.ACFM;
  const double pressure = findSolution->Solutions[0].StaticPressure;
  w->PaintBoxCurves->Grab();
  const PlotRect area = plotFanCurves->CurveArea;
  // The chart's ends, no flow and the flow where the pressure gives out, lie beyond the first
  // and the last test point: the curves have no figures there and the point stays.
  for (const int x : {area.left, area.right}) {
    w->PaintBoxCurvesMouseDown(x, 10);
    EXPECT_EQ(+findSolution->Solutions[0].Flow, duty) << x;
    EXPECT_EQ(+findSolution->Solutions[0].StaticPressure, pressure) << x;
  }
  w->PaintBoxCurvesMouseDown(area.left + area.Width() / 3, 10);
  const double clicked = findSolution->Solutions[0].Flow;
  EXPECT_LT(clicked, plotFanCurves->MaxFlow);
  w->PaintBoxCurvesMouseDown(area.left - 3, 10);  // left of the plot: nothing
  EXPECT_EQ(+findSolution->Solutions[0].Flow, clicked);
  w->PaintBoxCurves->Grab();
  // The title is made anew by the paint above and shows the clicked flow without its decimals,
  // hence trunc.
  EXPECT_NE(w->CurveTitle.find(platform::FloatToStr(std::trunc(clicked))), std::string::npos)
      << w->CurveTitle;
  w->TabControl->setCurrentIndex(PageSelections);
  EXPECT_EQ(+findSolution->Solutions[0].Flow, duty);
}

TEST_F(ResultPagesProgram, ProposalPageHoldsTheMakerLogoOnceShown) {
  SelectOnSampleData();
  w->TabControl->setCurrentIndex(PageProposal);
  QApplication::processEvents();
  // Both pictures pass through QPixmap, so they are compared after the same conversion and a
  // difference in image format alone does not fail the test.
  EXPECT_EQ(w->ImageOKVLogo->pixmap().toImage(), QPixmap::fromImage(MakerLogo()).toImage());
  EXPECT_TRUE(w->ImageOKVLogo->isHidden());
}
