// "Make PDF of screen." and the fan-curve window's PDF command in the running program on the
// sample data: the save dialog, the forced extension, the replace question, cancel, a file that
// cannot be written, and the written pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "PdfCheck.h"
#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

class PdfCommands : public SampleProgram {
 protected:
  // A duty on the first "J" size at its rating speed, found by the search as a user would.
  void Select() {
    const int item = w->ComboBoxFanName->findText("J", Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
    const FanRecord* first = fanDBF->GetFan(w->FanTypeCode.c_str(), 0);
    ASSERT_NE(first, nullptr);
    w->EditCFM->setText(QString::number(std::round(0.5 * first->WOV)));
    w->EditSP->setText("2");
    w->EditCustomerID->setText(QString::fromUtf8("M\xC3\xBCller & S\xC3\xB6hne (Nord)"));
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    QApplication::processEvents();
  }

  // The save dialog answers with the given names in turn (nothing = Cancel) and keeps what
  // it was asked.
  platform::qt::DesktopHooks Dialog(std::deque<std::optional<std::string>> answers) {
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [this, answers](const platform::qt::FileDialogRequest& r) mutable {
      requests.push_back(r);
      std::optional<QString> answer;
      if (!answers.empty() && answers.front()) answer = QString::fromStdString(*answers.front());
      if (!answers.empty()) answers.pop_front();
      return answer;
    };
    return hooks;
  }

  std::string Pdf(const std::string& name) const { return (w->PdfFolder / name).string(); }

  std::vector<platform::qt::FileDialogRequest> requests;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(PdfCommands, MakePdfOfScreenWritesTheActivePageWithForcedExtension) {
  Select();
  w->TabControl->setCurrentIndex(PageCurve);
  ASSERT_EQ(pdfFanCurves->outputKind, OutputCurve);
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("report")}));
    w->ToolButton6Click();
  }
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].folder.toStdString(), w->PdfFolder.string());
  EXPECT_EQ(requests[0].filter, "PDF files (*.pdf)|*.PDF");
  EXPECT_EQ(w->ChosenFileName, Pdf("report"));
  const std::string bytes = Read(Pdf("report.PDF"));
  pdfcheck::CheckStructure(bytes, 1);
  EXPECT_EQ(pdfcheck::Shell("qpdf --check '" + Pdf("report.PDF") + "' >/dev/null; echo $?"),
            "0\n");
  const std::string text = pdfcheck::Shell("pdftotext '" + Pdf("report.PDF") + "' -");
  EXPECT_NE(text.find("OKV MODEL J"), std::string::npos) << text;
  EXPECT_NE(text.find("M\xC3\xBCller & S\xC3\xB6hne (Nord)"), std::string::npos) << text;
  EXPECT_TRUE(messages.Messages().empty());
  // No viewer is started: the status bar says where the file went.
  EXPECT_TRUE(w->statusBar()->currentMessage().contains(QString::fromStdString(Pdf("report.PDF"))))
      << w->statusBar()->currentMessage().toStdString();
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    fs::copy_file(Pdf("report.PDF"), fs::path(shots) / "make-pdf-of-screen-curve.PDF",
                  fs::copy_options::overwrite_existing);
  }
}

TEST_F(PdfCommands, AnExistingFileIsReplacedOnlyAfterYesAndNoAsksAgain) {
  Select();
  w->TabControl->setCurrentIndex(PageSound);
  std::ofstream(Pdf("old.PDF")) << "old";
  messages.Script({Answer::No, Answer::Yes});
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("old.PDF"), Pdf("old")}));
    w->ToolButton6Click();
  }
  EXPECT_EQ(requests.size(), 2u) << "No shows the dialog again";
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].text, "File already exists! Do you want to replace it?");
  EXPECT_EQ(messages.Messages()[0].caption, "File Error");
  EXPECT_EQ(messages.Messages()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(Read(Pdf("old.PDF")).substr(0, 8), "%PDF-1.4");

  // Cancel writes nothing and asks nothing.
  messages.Clear();
  requests.clear();
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({std::nullopt}));
    w->ToolButton6Click();
  }
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(messages.Messages().empty());
}

// A dialog that gives the same name each time, and No to "File already exists!", would have the
// command ask for good: the test process ends at the second round, naming the question. The
// command runs in a child process with a deadline, which it meets only by that end.
TEST_F(PdfCommands, TheSameNameAndNoForGoodEndTheTestNamingTheQuestion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Select();
  w->TabControl->setCurrentIndex(PageCurve);
  platform::qt::DesktopHooks hooks;
  hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
    return std::optional<QString>(QString::fromStdString(Pdf("twice")));
  };
  const platform::qt::ScopedDesktopHooks scoped(hooks);
  w->ToolButton6Click();
  ASSERT_TRUE(fs::exists(Pdf("twice.PDF")));
  EXPECT_DEATH(
      {
        ::alarm(5);
        w->ToolButton6Click();
      },
      "Asked again.*save dialog.*twice'\n.*\"File already exists! Do you want to replace "
      "it\\?\" \\(Yes No\\): No\n$");
}

TEST_F(PdfCommands, AFileThatCannotBeWrittenGivesAMessage) {
  Select();
  w->TabControl->setCurrentIndex(PageSelections);
  std::ofstream(Pdf("plain.txt")) << "x";
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("plain.txt") + "/x"}));
    w->ToolButton6Click();
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "File Error");
  EXPECT_NE(messages.Messages()[0].text.find("could not be written"), std::string::npos);
  EXPECT_EQ(Read(Pdf("plain.txt")), "x");
}

TEST_F(PdfCommands, SchedulePageCarriesTheProjectPath) {
  Select();
  ProjectFileName = "C:\\Jobs\\mill.MDB";
  w->TabControl->setCurrentIndex(PageSchedule);
  pdfFanCurves->outputKind = OutputSchedule;  // as the Schedule page's enter step sets it
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("schedule")}));
    w->ToolButton6Click();
  }
  const std::string bytes = Read(Pdf("schedule.PDF"));
  EXPECT_NE(bytes.find("(C:\\\\Jobs\\\\mill.MDB) Tj"), std::string::npos);
  w->TabControl->setCurrentIndex(PageSound);
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("sound")}));
    w->ToolButton6Click();
  }
  EXPECT_TRUE(pdfFanCurves->projectPath.empty());
}

TEST_F(PdfCommands, FanCurveWindowWritesItsChartAsTheCurvePage) {
  Select();
  TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
  ASSERT_NE(graph, nullptr);
  graph->CurveOnly = 1;
  graph->show();
  QApplication::processEvents();
  graph->PaintBoxCurves->Grab();
  ASSERT_TRUE(graph->EditFlow->text().isEmpty());
  {
    platform::qt::ScopedDesktopHooks hooks(Dialog({Pdf("window")}));
    graph->PDFClick();
  }
  EXPECT_EQ(pdfFanCurves->outputKind, OutputFanCurveWindow);
  EXPECT_EQ(pdfFanCurves->noOperatingPoint, 0) << "the chart clears it";
  const std::string text = pdfcheck::Shell("pdftotext '" + Pdf("window.PDF") + "' -");
  EXPECT_NE(text.find("OKV MODEL J"), std::string::npos) << text;
  EXPECT_EQ(text.find(" -- " + std::string(graph->EditRPM->text().toStdString()) + " RPM"),
            std::string::npos)
      << "curve only: no duty figures in the title";
  graph->close();
}
