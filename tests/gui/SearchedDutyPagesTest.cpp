// The result pages' outputs in the running program: without a solution the Curve, Proposal and
// Sound pages print, copy and write nothing; with one, every page and its PDF show the duty
// that was searched, whatever has been typed on the Conditions page since.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SampleDuty.h"
#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/OutputCommands.h"
#include "output/PDFFanCurves.h"
#include "output/PdfFileDialog.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"

namespace {

class SearchedDutyPages : public SampleProgram {
 protected:
  // Every print job, copy and save dialog of the test is counted; the dialog answers with a
  // file in a folder of the test's own. The printer's paper and orientation are put back.
  void SetUp() override {
    SampleProgram::SetUp();
    savedLayout_ = platform::qt::ThePrinter().pageLayout();
    hooks_.printDialog = [](QPrinter&) { return true; };
    hooks_.beginPrintJob = [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(dir_.filePath(QString("job%1.pdf").arg(++jobs)));
    };
    hooks_.setClipboardImage = [this](const QImage&) { ++copies; };
    hooks_.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
      ++asks;
      return std::optional<QString>(dir_.filePath(QString("page%1").arg(asks)));
    };
    scoped_.emplace(hooks_);
  }
  void TearDown() override {
    scoped_.reset();
    platform::qt::ThePrinter().setPageLayout(savedLayout_);
    SampleProgram::TearDown();
  }

  std::string Written(int ask) const {
    std::ifstream in(dir_.filePath(QString("page%1.PDF").arg(ask)).toStdString(),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int Files() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir_.path().toStdString()),
                                          std::filesystem::directory_iterator()));
  }

  int jobs = 0, copies = 0, asks = 0;

 private:
  QTemporaryDir dir_;
  platform::qt::DesktopHooks hooks_;
  std::optional<platform::qt::ScopedDesktopHooks> scoped_;
  QPageLayout savedLayout_;
};

}  // namespace

TEST_F(SearchedDutyPages, WithoutASolutionTheCurveProposalAndSoundPagesPutNothingOut) {
  SampleDuty duty;
  duty.Prepare(*w);
  w->EditSP->setText("900");  // no size of the type comes near
  w->ButtonMakeASelectionClick();
  ASSERT_EQ(findSolution->SolutionCount, 0);
  ASSERT_EQ(messages.Messages().back().caption, "Condition Error");

  struct Page {
    int index;
    int kind;
  } pages[] = {{PageCurve, OutputCurve}, {PageProposal, OutputProposal}, {PageSound, OutputSound}};
  for (const Page& p : pages) {
    w->TabControl->setCurrentIndex(p.index);
    QApplication::processEvents();
    EXPECT_FALSE(w->ToolButton5->isEnabled()) << p.index;
    EXPECT_FALSE(w->ToolButton6->isEnabled()) << p.index;
    EXPECT_FALSE(w->Print->isEnabled()) << p.index;
    EXPECT_FALSE(w->CB->isEnabled()) << p.index;
    // Neither the window's commands nor the routines behind them put anything out.
    w->ToolButton6Click();
    w->ToolButton5Click();
    w->PrintClick();
    w->CBClick();
    PageContext ctx = w->MakePageContext();
    EXPECT_FALSE(output::PrintProposalPage(false, ctx));
    EXPECT_FALSE(output::PrintSoundPage(false, ctx));
    output::CopyProposalPage(ctx);
    output::CopySoundPage(ctx);
    pdfFanCurves->outputKind = p.kind;
    EXPECT_EQ(pdffile::MakeResultPagePdf(w->PdfFolder, ctx, false), "");
  }
  EXPECT_EQ(asks, 0);
  EXPECT_EQ(jobs, 0);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(Files(), 0);

  // The Selections page still puts out its conditions.
  w->TabControl->setCurrentIndex(PageSelections);
  QApplication::processEvents();
  EXPECT_TRUE(w->ToolButton5->isEnabled());
  EXPECT_TRUE(w->Print->isEnabled());
  EXPECT_TRUE(w->CB->isEnabled());
  w->ToolButton5Click();
  w->CBClick();
  w->ToolButton6Click();
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(asks, 1);
}

TEST_F(SearchedDutyPages, PagesAndPdfShowTheSearchedDutyNotFieldsTypedAfterIt) {
  SampleDuty duty;
  duty.Prepare(*w);
  w->EditTemp->setText("45");
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);
  QApplication::processEvents();
  const QString density = w->EditDensity->text();
  ASSERT_EQ(density, "0.0750");

  // Typed and ticked after the search, without Make Selection.
  w->EditTempF->setText("300");
  w->EditTemp->setText("250");
  w->EditDensity->setText("0.0512");
  w->CheckBoxOutletDamper->setChecked(true);
  w->ComboBoxDrive->setCurrentIndex(1);

  const PageContext ctx = w->MakePageContext();
  EXPECT_EQ(ctx.airTemperatureText, "70");
  EXPECT_EQ(ctx.startTemperatureText, "45");
  EXPECT_EQ(ctx.densityText, "0.0750");
  EXPECT_FALSE(ctx.accessories[AccOutletDamper]);
  EXPECT_FALSE(ctx.directDrive);

  platform::qt::RecordingCanvas selections;
  w->PaintBoxSelectionsPaint(selections);
  EXPECT_TRUE(selections.HasText("70"));
  EXPECT_TRUE(selections.HasText("45"));
  for (const char* typed : {"300", "250"}) EXPECT_FALSE(selections.HasText(typed)) << typed;

  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  platform::qt::RecordingCanvas curve;
  w->PaintBoxCurvesPaint(curve);
  EXPECT_NE(w->CurveTitle.find(" -- 0.0750 "), std::string::npos) << w->CurveTitle;
  EXPECT_NE(w->CurveTitle.find(" -- 70"), std::string::npos) << w->CurveTitle;
  EXPECT_EQ(w->CurveTitle.find("300"), std::string::npos) << w->CurveTitle;

  w->TabControl->setCurrentIndex(PageProposal);
  QApplication::processEvents();
  platform::qt::RecordingCanvas proposal;
  w->PaintBoxProposalPaint(proposal);
  EXPECT_TRUE(proposal.HasText("Width:"));  // the belt drive searched
  EXPECT_FALSE(proposal.HasText("RPM:"));

  w->TabControl->setCurrentIndex(PageSelections);
  QApplication::processEvents();
  w->ToolButton6Click();
  ASSERT_EQ(asks, 1);
  const std::string pdf = Written(1);
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(pdf.find("(70)"), std::string::npos);
  EXPECT_NE(pdf.find("(45)"), std::string::npos);
  EXPECT_EQ(pdf.find("(300)"), std::string::npos);
  EXPECT_EQ(pdf.find("(250)"), std::string::npos);
}
