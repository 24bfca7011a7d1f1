// A fan whose first test point holds a figure out of all measure (a workbook cell far too
// large, endless or no number: the import takes any float), in its pressure or its power:
// every chart of it is painted, copied, printed and written to PDF, and each ends as an
// ordinary fan's does (a label's search that walked out to such a point would run past the
// test's time limit). The fan-curve window, the Curve and Proposal pages, the in-house curve
// graph and the ranged curves, in English units for the pressure and metric for the power.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "CurveDuty.h"
#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace {

// What the first test point holds: the stored figure times a factor, or a figure of its own.
struct Figure {
  const char* name;
  float times;
  std::optional<float> set;
};

// Named by its name in the test's name, the same in every build.
void PrintTo(const Figure& figure, std::ostream* out) { *out << figure.name; }

class AbsurdTestPoints : public SampleProgram, public ::testing::WithParamInterface<Figure> {
 protected:
  // Type J's fourth size with its first test point's pressure (or power) changed, shown by
  // Generate Specific Fan RPM Curve at 1750 rpm in the fan-curve window and the result pages.
  void Show(bool power) {
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
    FanRecord* record = fanDBF->GetFan("J", 3);
    ASSERT_NE(record, nullptr);
    // The record is packed: its figures are read and written by value.
    const float stored = power ? record->TestBHP[0] : record->TestSP[0];
    const float figure = GetParam().set ? *GetParam().set : stored * GetParam().times;
    if (power) {
      record->TestBHP[0] = figure;
    } else {
      record->TestSP[0] = figure;
    }
    schedule->Current().SpecificSize = record->Size;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    w->ButtonGenerateRPMCurveClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
  }

  // Every surface of every chart of the fan: each paint, copy, print and PDF ends, and each
  // copy, print and PDF is made.
  void DrawEverySurface(const std::string& what) {
    QTemporaryDir dir;
    int jobs = 0, copies = 0, files = 0;
    platform::qt::DesktopHooks hooks;
    hooks.printDialog = [](QPrinter&) { return true; };
    hooks.beginPrintJob = [&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
    };
    hooks.setClipboardImage = [&](const QImage& image) { copies += image.isNull() ? 0 : 1; };
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(dir.filePath(QString("page%1.PDF").arg(++files)));
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    graph->PaintBoxCurves->Grab();
    graph->CopytoClipboard1Click();
    graph->Print1Click();
    graph->PDFClick();
    graph->hide();
    for (const int page : {PageCurve, PageProposal}) {
      w->TabControl->setCurrentIndex(page);
      QApplication::processEvents();
      (page == PageCurve ? w->PaintBoxCurves : w->PaintBoxProposal)->Grab();
      w->CBClick();
      w->ToolButton5Click();
      w->ToolButton6Click();
    }
    EXPECT_EQ(copies, 3) << what;
    EXPECT_EQ(jobs, 3) << what;
    EXPECT_EQ(files, 3) << what;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_TRUE(QFile::exists(dir.filePath(QString("job%1.pdf").arg(k)))) << what << " " << k;
      EXPECT_TRUE(QFile::exists(dir.filePath(QString("page%1.PDF").arg(k)))) << what << " " << k;
    }
    // The maker's own charts of the record.
    TFormDatabaseGraph curves;
    curves.resize(900, 600);
    curves.show();
    curves.ComboBoxFanNames->setCurrentIndex(curves.ComboBoxFanNames->findText("J"));
    curves.ComboBoxFanNamesChange();
    curves.ListBoxFanSizes->setCurrentRow(3);
    curves.ListBoxFanSizesClick();
    curves.PaintBoxMain->Grab();
    // Its read-out of a figure past what a whole number holds is that figure, not a number
    // of the other sign.
    for (const QLineEdit* figure : {curves.EditFlow, curves.EditSE}) {
      EXPECT_FALSE(figure->text().startsWith('-')) << what << " " << figure->text().toStdString();
    }
    TFormRangedCurves ranged;
    ranged.resize(900, 600);
    ranged.show();
    ranged.ComboBoxFanNames->setCurrentIndex(ranged.ComboBoxFanNames->findText("J"));
    ranged.ComboBoxFanNamesChange();
    ranged.ListBoxFanSizes->setCurrentRow(3);
    ranged.ListBoxFanSizesClick();
    ranged.PaintBoxGraph->Grab();
    ranged.Print1Click();
    EXPECT_EQ(jobs, 4) << what;
  }

  TFormGraphSelectedOutput* graph = nullptr;
};

TEST_P(AbsurdTestPoints, PressureChartsEndAsAnOrdinaryFansDo) {
  Show(false);
  if (HasFatalFailure()) return;
  DrawEverySurface(std::string("pressure ") + GetParam().name);
}

TEST_P(AbsurdTestPoints, PowerChartsInMetricUnitsEndAsAnOrdinaryFansDo) {
  SwitchUnits(true);
  Show(true);
  if (HasFatalFailure()) return;
  DrawEverySurface(std::string("power ") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AbsurdTestPoints,
    ::testing::Values(Figure{"Times1e8", 1e8f, std::nullopt},
                      Figure{"Times1e10", 1e10f, std::nullopt},
                      Figure{"Times1e25", 1e25f, std::nullopt}, Figure{"Largest", 1.0f, FLT_MAX},
                      Figure{"Endless", 1.0f, std::numeric_limits<float>::infinity()},
                      Figure{"NoNumber", 1.0f, std::numeric_limits<float>::quiet_NaN()}),
    [](const ::testing::TestParamInfo<Figure>& info) { return std::string(info.param.name); });

}  // namespace
