// A click on the fan-curve window's chart at a flow where the fan has test data moves the
// operating point there and writes it into the selected solution; a click beside the test
// points, where the curves have no figures, changes nothing on the window, its print, copy
// and PDF, the Proposal page and its PDF, or the line Add stores. A flow typed beyond the
// test points after the search leaves the solution whole when the window closes; a flow beside
// them shows no point on the pages, and the walk of a curve-only window writes none where it
// finds none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "CurveDuty.h"
#include "PdfTextBoxes.h"
#include "StoredFanFixture.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/UnitText.h"
#include "output/VIVForm.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

using platform::qt::RecordingCanvas;

namespace {

std::string Bytes(const SolutionRecord& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// A figure with a minus sign: none of the outputs here has a negative one (the sound power's
// reference, 10 to the -12 W, is an exponent).
bool HasNegativeFigure(const std::string& text) {
  static const std::regex negative(R"((^|\s)-\.?[0-9])");
  return text != "-12" && std::regex_search(text, negative);
}

class FanCurveWindowClick : public StoredFanProgram {
 protected:
  // Fan type J, 3048 ACFM at 2 in wg with variable inlet vanes, Make Selection; then Tools >
  // VIV Curves and OK, which shows the window with the closure curves and no point yet.
  void OpenOnDuty(const char* flow = "3048") {
    schedule->IsModified = 0;
    w->New1Click();
    w->TabControl->setCurrentIndex(PageConditions);
    const int item = w->ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    w->EditCFM->setText(QString::fromLatin1(flow));
    w->EditSP->setText(QStringLiteral("2"));
    w->CheckBoxInletVanes->setChecked(true);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    QApplication::processEvents();
    OpenWindow();
  }
  void OpenWindow() {
    w->VIVCurves1Click();
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    Screen();
  }

  // A new project on type J.
  void NewProjectOnTypeJ() {
    schedule->IsModified = 0;
    w->New1Click();
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
  }
  // Type J's fourth size at 1750 rpm, "Generate Specific Fan RPM Curve": the window shows its
  // curves alone.
  void GenerateRpmCurves() {
    schedule->Current().SpecificSize = fanDBF->GetFan("J", 3)->Size;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    w->ButtonGenerateRPMCurveClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph->isVisible());
    Screen();
  }

  RecordingCanvas Screen() const {
    RecordingCanvas c;
    c.surface = graph->PaintBoxCurves->size();
    graph->PaintBoxCurvesPaint(c);
    return c;
  }

  // The flow of the window's chart at x.
  double FlowAt(int x) const {
    const PlotRect& area = plotFanCurves->CurveArea;
    return (x - area.left) * plotFanCurves->MaxFlow / area.Width();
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
    EXPECT_FALSE(texts.empty()) << name;
    return texts;
  }

  // Everything the solution shows: the window's fields, print, copy and PDF, and the Proposal
  // page on screen and in its PDF, each text tagged with where it stands.
  std::vector<std::string> Outputs() {
    std::vector<std::string> out;
    const auto add = [&](const char* where, const std::vector<std::string>& texts) {
      for (const std::string& t : texts) out.push_back(std::string(where) + ": " + t);
    };
    const auto canvasTexts = [](const RecordingCanvas& c) {
      std::vector<std::string> texts;
      for (const QString& t : c.Texts()) texts.push_back(t.toStdString());
      return texts;
    };
    Screen();
    std::vector<std::string> fields;
    for (const QLineEdit* e : {graph->EditFan, graph->EditRPM, graph->EditWidth, graph->EditDensity,
                               graph->EditFlow, graph->EditSP, graph->EditHP, graph->EditSE}) {
      fields.push_back(e->objectName().toStdString() + "=" + e->text().toStdString());
    }
    add("field", fields);
    const PageContext ctx = w->MakePageContext();
    RecordingCanvas printed;
    printed.surface = QSize(5100, 6600);
    graph->DrawPrintedPage(printed, 5100, 6600, ctx);
    add("print", canvasTexts(printed));
    const QSize box = graph->PaintBoxCurves->size();
    RecordingCanvas copied;
    copied.surface = QSize(box.width(), box.height() + box.height() / 10);
    graph->DrawClipboardBitmap(copied, box.width(), box.height(), ctx);
    add("copy", canvasTexts(copied));
    add("window pdf", PdfTexts([&] { graph->PDFClick(); }));
    add("proposal", canvasTexts(ProposalPage()));
    add("proposal pdf", PdfTexts([&] { w->ToolButton6Click(); }));
    w->TabControl->setCurrentIndex(PageSelections);
    return out;
  }

  // The Proposal page shown, which fills its row from the solution, and drawn as printed.
  RecordingCanvas ProposalPage() {
    w->TabControl->setCurrentIndex(PageSelections);
    w->TabControl->setCurrentIndex(PageProposal);
    QApplication::processEvents();
    PageContext ctx = w->MakePageContext();
    RecordingCanvas page;
    page.surface = QSize(774, 1199);
    DrawProposalPage(page, 774, 1199, true, false, 0, ctx);
    return page;
  }

  // The window closed, then Add on the Selections page: the power of the line stored.
  double StoredPower() {
    graph->close();
    w->TabControl->setCurrentIndex(PageSelections);
    const int lines = schedule->EntryCount;
    w->AddFanButtonClick();
    EXPECT_EQ(schedule->EntryCount, lines + 1);
    const double bhp = schedule->Entries[schedule->EntryCount - 2].BHP;
    schedule->IsModified = 0;
    return bhp;
  }

  TFormGraphSelectedOutput* graph = nullptr;
  QTemporaryDir pdfDir;
  int pdfs = 0;
};

}  // namespace

// The chart's flows at its pixels against the test points' flows under the window's
// conditions (fan laws: flow x speed / base speed x width / 100, pressure and power each at
// their own speed and width): the ends of the curve area, the pixels either side of the first
// and of the last test point, and pixels outside the area.
TEST_F(FanCurveWindowClick, AClickMovesThePointOnlyWhereTheFanHasTestData) {
  enum class Place {
    LeftOfArea,
    AreaLeft,
    LeftOfFirst,
    OnFirst,
    OnLast,
    RightOfLast,
    AreaRight,
    RightOfArea
  };
  struct Case {
    const char* what;
    Place place;
    bool moves;
  } const cases[] = {
      {"left of the curve area", Place::LeftOfArea, false},
      {"the curve area's left edge (no flow)", Place::AreaLeft, false},
      {"just left of the first test point", Place::LeftOfFirst, false},
      {"first pixel on the first test point", Place::OnFirst, true},
      {"last pixel on the last test point", Place::OnLast, true},
      {"just right of the last test point", Place::RightOfLast, false},
      {"the curve area's right edge (100 %)", Place::AreaRight, false},
      {"right of the curve area", Place::RightOfArea, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOnDuty();
    if (HasFatalFailure()) return;
    const FanData& fan = *graph->GraphFan;
    const double base = fan.Record.BaseRPM;
    const auto at = [&](const SmoothSpline& curve, int k, double speed, double width) {
      return curve.XData[k] * speed / base * width / 100.0;
    };
    const int n = fan.SPCurve.Count;
    const double first = std::max(at(fan.SPCurve, 0, fan.SPSpeed, fan.SPWidth),
                                  at(fan.BHPCurve, 0, fan.BHPSpeed, fan.BHPWidth));
    const double last = std::min(at(fan.SPCurve, n - 1, fan.SPSpeed, fan.SPWidth),
                                 at(fan.BHPCurve, n - 1, fan.BHPSpeed, fan.BHPWidth));
    const PlotRect area = plotFanCurves->CurveArea;
    ASSERT_GT(area.Width(), 0);
    int x = area.left;
    switch (c.place) {
      case Place::LeftOfArea:
        x = area.left - 1;
        break;
      case Place::AreaLeft:
        x = area.left;
        break;
      case Place::LeftOfFirst:
      case Place::OnFirst:
        while (FlowAt(x + 1) < first) ++x;
        x += c.place == Place::OnFirst;
        break;
      case Place::OnLast:
      case Place::RightOfLast:
        while (FlowAt(x + 1) <= last) ++x;
        x += c.place == Place::RightOfLast;
        break;
      case Place::AreaRight:
        x = area.right;
        break;
      case Place::RightOfArea:
        x = area.right + 1;
        break;
    }
    ASSERT_EQ(FlowAt(x) >= first && FlowAt(x) <= last, c.moves) << x;

    SolutionRecord& s = findSolution->Solutions[findSolution->SelectedIndex];
    const std::string solution = Bytes(s);
    const double searchedPower = s.BrakeHP;
    const std::vector<std::string> before = Outputs();
    graph->PaintBoxCurvesMouseDown(x, 10);
    const std::vector<std::string> after = Outputs();
    for (const std::string& text : after) {
      EXPECT_FALSE(HasNegativeFigure(text.substr(text.find(": ") + 2))) << text;
    }
    if (!c.moves) {
      EXPECT_EQ(Bytes(s), solution);
      EXPECT_EQ(graph->CurveOnly, 1);
      EXPECT_EQ(after, before);
      EXPECT_EQ(StoredPower(), searchedPower);
      // Closed at the duty's flow, where the solution stands: nothing of it is written anew.
      EXPECT_EQ(Bytes(s), solution);
      continue;
    }
    // The point clicked: its flow, the curves' figures there, the fields filled.
    EXPECT_EQ(+s.Flow, FlowAt(x));
    EXPECT_EQ(graph->GraphFlow, FlowAt(x));
    // The fan as the window holds it now: a page that fills the row's sound power changes the
    // solution, and the window takes it anew.
    const FanData& drawn = *graph->GraphFan;
    EXPECT_EQ(+s.StaticPressure, drawn.StaticPressureAtFlow(s.Flow));
    EXPECT_EQ(+s.BrakeHP, drawn.BrakeHorsepowerAtFlow(s.Flow));
    EXPECT_GT(+s.BrakeHP, 0.0);
    EXPECT_EQ(graph->CurveOnly, 0);
    EXPECT_FALSE(graph->EditFlow->text().isEmpty());
    EXPECT_NE(after, before);
    // Closing puts the duty's point back whole: its flow and the curves' power there.
    const double dutyPower = drawn.BrakeHorsepowerAtFlow(3048.0);
    EXPECT_EQ(StoredPower(), dutyPower);
    EXPECT_EQ(+s.Flow, 3048.0);
  }
}

// 9000 ACFM typed after the search, beyond the last test point (about 5200 ACFM for the
// solution's speeds): closing the window finds no point there and leaves the solution whole.
// A solution whose flow lies beside its curves (a size's RPM curves whose test points begin
// beyond every flow of the walk, at the line's 0 ACFM) shows no point on the pages: no
// operating-point line, no system curve, no figure from beside the curves in a title or header.
TEST_F(FanCurveWindowClick, AFlowBesideTheTestPointsShowsNoPointOnThePages) {
  OpenOnDuty();
  if (HasFatalFailure()) return;
  const std::string searched = Bytes(findSolution->Solutions[findSolution->SelectedIndex]);
  w->EditCFM->setText(QStringLiteral("9000"));
  graph->close();
  EXPECT_EQ(Bytes(findSolution->Solutions[findSolution->SelectedIndex]), searched);

  NewProjectOnTypeJ();
  if (HasFatalFailure()) return;
  FanRecord* record = fanDBF->GetFan("J", 3);
  ASSERT_NE(record, nullptr);
  const FanRecord kept = *record;
  for (int i = 0; i < 10; ++i) record->TestRPM[i] = 0;
  GenerateRpmCurves();
  if (HasFatalFailure()) return;
  const SolutionRecord& s = findSolution->Solutions[findSolution->SelectedIndex];
  ASSERT_FALSE(graph->GraphFan->HasCurvesAtFlow(s.Flow)) << s.Flow;
  graph->close();

  const auto noPoint = [](const RecordingCanvas& c, const std::string& what) {
    for (const auto& op : c.ops) {
      if (op.kind == RecordingCanvas::Kind::Line) {
        EXPECT_NE(op.pen.color, QColor(Qt::darkGreen)) << what << ": the operating point's line";
      }
      if (op.kind == RecordingCanvas::Kind::Text) {
        EXPECT_NE(op.text, QStringLiteral("SYS")) << what << ": the system curve";
        EXPECT_FALSE(HasNegativeFigure(op.text.toStdString()))
            << what << ": " << op.text.toStdString();
      }
    }
  };
  noPoint(ProposalPage(), "Proposal page");
  for (const std::string& text : PdfTexts([&] { w->ToolButton6Click(); })) {
    EXPECT_FALSE(HasNegativeFigure(text)) << "Proposal PDF: " << text;
  }
  // The Curve page last: leaving it puts the searched flow back.
  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  const PageContext ctx = w->MakePageContext();
  const std::string power = " " + unittext::Label(labelslot::kPower) + " -- ";
  for (const CurveTarget target :
       {CurveTarget::Screen, CurveTarget::Printer, CurveTarget::Bitmap}) {
    RecordingCanvas c;
    c.surface = target == CurveTarget::Printer ? QSize(5100, 6600) : QSize(900, 600);
    DrawCurvePage(c, target, c.surface.width(), c.surface.height(), w->CurveState, ctx);
    noPoint(c, "Curve page " + std::to_string(static_cast<int>(target)));
    // The printed and copied header names no power ("0 BHP --"): there is no point to take
    // it at.
    for (const QString& text : c.Texts()) {
      EXPECT_EQ(text.toStdString().find(power), std::string::npos)
          << "Curve page " << static_cast<int>(target) << ": " << text.toStdString();
    }
  }
  const std::string title = BuildCurveTitle(w->CurveState, ctx);
  EXPECT_FALSE(HasNegativeFigure(title)) << title;
  EXPECT_EQ(title.find(" " + unittext::Label(labelslot::kVolume) + " -- "), std::string::npos)
      << title;
  EXPECT_EQ(title.find(power), std::string::npos) << title;
  for (const std::string& text : PdfTexts([&] { w->ToolButton6Click(); })) {
    EXPECT_FALSE(HasNegativeFigure(text)) << "Curve PDF: " << text;
  }

  w->TabControl->setCurrentIndex(PageSelections);
  *record = kept;
}

// "Generate Specific Fan RPM Curve" for a size of type J: the window walks from a quarter of
// the chart's flow to the best efficiency. With the size's first ten test points left out
// (no test speed) the curves begin beyond that quarter: the walk finds no flow with figures
// and the solution keeps its empty point. With the points past the eighth left out the
// efficiency still rises where the data end: the walk's last step leaves them, and the point
// written is the step before, on the data, with the curves' figures there. With all points it
// finds one; leaving the Curve page then finds no point at the line's typed flow of 0 ACFM:
// the walk's point stays whole.
TEST_F(FanCurveWindowClick, TheRpmCurvesWalkWritesOnlyAPointOnTheCurves) {
  const struct {
    const char* what;
    int from, to;  // the test points kept
  } cases[] = {{"test points from the eleventh", 10, 15},
               {"test points up to the eighth", 0, 8},
               {"all test points", 0, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProjectOnTypeJ();
    if (HasFatalFailure()) return;
    FanRecord* record = fanDBF->GetFan("J", 3);
    ASSERT_NE(record, nullptr);
    const FanRecord kept = *record;
    for (int i = 0; i < 15; ++i) {
      if (i < c.from || i >= c.to) record->TestRPM[i] = 0;
    }
    GenerateRpmCurves();
    if (HasFatalFailure()) return;
    const SolutionRecord& s = findSolution->Solutions[0];
    const FanData& fan = *graph->GraphFan;
    const double step = 0.02 * plotFanCurves->MaxFlow;
    if (c.from > 0) {
      EXPECT_EQ(+s.Flow, 0.0);
      EXPECT_EQ(+s.StaticPressure, 0.0);
      EXPECT_EQ(+s.BrakeHP, 0.0);
      EXPECT_EQ(+s.StaticEff, 0.0);
    } else if (c.to < 15) {
      ASSERT_TRUE(fan.HasCurvesAtFlow(s.Flow)) << s.Flow;
      EXPECT_FALSE(fan.HasCurvesAtFlow(s.Flow + step)) << "the walk stopped inside the data";
      EXPECT_GT(fan.StaticEfficiency(s.Flow), fan.StaticEfficiency(s.Flow - step));
      EXPECT_EQ(+s.StaticEff, fan.StaticEfficiency(s.Flow) * 100.0);
      EXPECT_EQ(+s.StaticPressure, fan.StaticPressureAtFlow(s.Flow));
      EXPECT_EQ(+s.BrakeHP, fan.BrakeHorsepowerAtFlow(s.Flow));
      EXPECT_EQ(+s.LwA, SolutionSoundPower(s, nullptr, nullptr));
      EXPECT_GT(+s.BrakeHP, 0.0);
    } else {
      EXPECT_GT(+s.Flow, 0.0);
      EXPECT_GT(+s.StaticPressure, 0.0);
      const double walked = s.StaticPressure;
      const double flow = s.Flow;
      w->TabControl->setCurrentIndex(PageCurve);
      QApplication::processEvents();
      w->TabControl->setCurrentIndex(PageSelections);
      EXPECT_EQ(+s.Flow, flow);
      EXPECT_EQ(+s.StaticPressure, walked);
    }
    graph->close();
    *record = kept;
  }
}

// "Generate Specific Fan RPM Curve" for type J, then the window's PDF before any click: the
// window shows the curves alone and the PDF prints no flow, so no flow unit's superscript
// stands over its speed line. Once a click puts a point on the curves, the flow is printed, and
// in each of the three cubic-metre units its unit's "3" stands over it, as over the flow axis's
// title; in cubic feet neither has one.
TEST_F(FanCurveWindowClick, ThePdfPrintsTheFlowsSuperscriptOnlyWithAFlowInCubicMetres) {
  const struct {
    const char* printed;  // the flow's unit as the duty line prints it
    QRadioButton* TFormUnits::*radio;  // a metric unit's, none for English units
  } units[] = {{"ACFM", nullptr},
               {"m /sec", &TFormUnits::RadioButtonmsec},
               {"m /min", &TFormUnits::RadioButtonmmin},
               {"m /hr", &TFormUnits::RadioButtonmhr}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.printed);
    SwitchUnits(u.radio != nullptr);
    if (u.radio != nullptr) {
      FormUnits->show();
      (FormUnits->*u.radio)->click();
      FormUnits->close();
    }
    NewProjectOnTypeJ();
    if (HasFatalFailure()) return;
    GenerateRpmCurves();
    if (HasFatalFailure()) return;
    const auto page = [&] {
      const std::string name = pdfDir.filePath(QString("curves%1").arg(++pdfs)).toStdString();
      answers_ = {name};
      graph->PDFClick();
      return pdfboxes::Read(name + ".PDF", 1);
    };
    // The 6-pt superscripts "3" standing over a line of the title: 6 pt above its baseline,
    // within its length.
    const auto superscripts = [](const pdfboxes::Page& p, const pdfboxes::TextBox& line) {
      return std::count_if(p.texts.begin(), p.texts.end(), [&](const pdfboxes::TextBox& t) {
        return t.text == "3" && t.size == 6 && std::abs(t.y - (line.y + 6)) < 0.5 &&
               t.x >= line.x && t.x <= line.right;
      });
    };
    const pdfboxes::Page alone = page();
    const pdfboxes::TextBox* speed = alone.Find("1750 RPM");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(superscripts(alone, *speed), 0);

    const PlotRect area = plotFanCurves->CurveArea;
    graph->PaintBoxCurvesMouseDown(area.left + area.Width() / 2, 10);
    Screen();
    ASSERT_FALSE(graph->EditFlow->text().isEmpty());
    const pdfboxes::Page clicked = page();
    const auto duty = std::find_if(clicked.texts.begin(), clicked.texts.end(), [](const auto& t) {
      return t.text.find(" -- ") != std::string::npos && t.text.ends_with("1750 RPM");
    });
    ASSERT_NE(duty, clicked.texts.end());
    EXPECT_NE(duty->text.find(std::string(" ") + u.printed + " -- "), std::string::npos)
        << duty->text;
    EXPECT_EQ(superscripts(clicked, *duty), u.radio != nullptr ? 1 : 0) << duty->text;
    // So does the flow axis's title, in its blank after the "m".
    const pdfboxes::TextBox* title = clicked.Find(u.printed);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::count_if(clicked.texts.begin(), clicked.texts.end(),
                            [&](const pdfboxes::TextBox& t) {
                              return t.text == "3" && t.y > title->y && t.y < title->Top() &&
                                     t.x >= title->x && t.x <= title->right;
                            }),
              u.radio != nullptr ? 1 : 0);
    graph->close();
  }
  SwitchUnits(false);
}
