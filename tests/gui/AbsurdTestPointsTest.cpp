// A fan whose first test point holds a figure out of all measure (a workbook cell far too
// large, endless or no number: the import takes any float), in its pressure or its power, or
// whose test points' flows are out of measure (whole numbers that rise, a thousand or ten
// thousand times too large, or a first flow of the largest a record holds, as a database edited
// by hand may have), in English or metric units: every chart of it is painted, clicked across as
// a user does, then copied, printed and written to PDF, and each ends as an ordinary fan's does
// (a label's search that walked out to such a point, or a curve walked one flow at a time, would
// run past the test's time limit) with its bitmap, page or file made. The fan-curve window with
// its closures, the Curve and Proposal pages, the in-house curve graph and the ranged curves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "CurveDuty.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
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

// Which of the record's figures is changed: the first test point's pressure or power (times the
// figure, or set to it), or the test points' flows (each times the figure, or the first set).
enum class Quantity { Pressure, Power, Flows };
const char* const kQuantityNames[] = {"Pressure", "Power", "Flows"};
void PrintTo(Quantity quantity, std::ostream* out) {
  *out << kQuantityNames[static_cast<int>(quantity)];
}

// The figure, its quantity and whether the units are metric.
using Case = std::tuple<Figure, Quantity, bool>;

class AbsurdTestPoints : public SampleProgram, public ::testing::WithParamInterface<Case> {
 protected:
  // Type J's fourth size with its first test point's pressure (or power) changed, shown by
  // Generate Specific Fan RPM Curve at 1750 rpm in the fan-curve window, with its five
  // closures, and the result pages.
  void Show() {
    const auto& [given, quantity, metric] = GetParam();
    const bool power = quantity == Quantity::Power;
    SwitchUnits(metric);
    w->TabControl->setCurrentIndex(PageConditions);
    ASSERT_TRUE(curveduty::ChooseType(*w, "J"));
    FanRecord* record = fanDBF->GetFan("J", 3);
    ASSERT_NE(record, nullptr);
    // The record is packed: its figures are read and written by value.
    const float stored = power ? record->TestBHP[0] : record->TestSP[0];
    const float figure = given.set ? *given.set : stored * given.times;
    if (quantity == Quantity::Flows) {
      for (int k = 0; k < 15; ++k) {
        if (record->TestRPM[k] == 0) continue;
        const double flow = given.set ? (k == 0 ? *given.set : record->FlowRate[k])
                                      : record->FlowRate[k] * static_cast<double>(given.times);
        record->FlowRate[k] = static_cast<uint32_t>(std::min<double>(flow, UINT32_MAX));
      }
    } else if (power) {
      record->TestBHP[0] = figure;
    } else {
      record->TestSP[0] = figure;
    }
    schedule->Current().SpecificSize = record->Size;
    w->EditCFM->setText(QStringLiteral("0"));
    w->EditRPM->setText(QStringLiteral("1750"));
    w->CheckBoxInletVanes->setChecked(true);
    w->ButtonGenerateRPMCurveClick();
    // With every closure's curves, whose labels are each placed apart from the others: the
    // Selections page offers them for a fan with inlet vanes.
    w->TabControl->setCurrentIndex(PageSelections);
    QApplication::processEvents();
    ASSERT_TRUE(w->VIVCurves1->isEnabled());
    w->VIVCurves1->trigger();
    ASSERT_TRUE(FormVIVClosures != nullptr && FormVIVClosures->isVisible());
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    QTest::mouseClick(FormVIVClosures->ButtonAcceptVIVSettings, Qt::LeftButton);
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible() && graph->ShowClosures);
    const char* const quantities[] = {"pressure ", "power ", "flows "};
    what = std::string(quantities[static_cast<int>(quantity)]) + given.name +
           (metric ? " metric" : " English");
  }

  // The chart painted, then clicks at the left, the middle and the right of its curves as the
  // user makes them, each with the events it leaves handled (the click paints the chart again).
  void ClickAcross(platform::qt::PaintBox* box) {
    EXPECT_FALSE(box->Grab().isNull()) << what;
    const PlotRect area = plotFanCurves->CurveArea;
    for (const double at : {0.05, 0.5, 0.95}) {
      const int x = area.left + static_cast<int>(at * area.Width());
      QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x, area.top + 10));
      QApplication::processEvents();
    }
  }

  // Each copy is a bitmap and each print and PDF a file with pages in it.
  void ExpectMade(int made) const {
    EXPECT_EQ(copies, made) << what;
    EXPECT_EQ(jobs, made) << what;
    EXPECT_EQ(files, made) << what;
    for (int k = 1; k <= made; ++k) {
      EXPECT_GT(QFileInfo(dir.filePath(QString("job%1.pdf").arg(k))).size(), 0) << what << " " << k;
      EXPECT_GT(QFileInfo(dir.filePath(QString("page%1.PDF").arg(k))).size(), 0)
          << what << " " << k;
    }
  }

  // The printer's pages go into PDF files, as they do on a machine with no printer.
  platform::qt::DesktopHooks Hooks() {
    platform::qt::DesktopHooks hooks;
    hooks.printDialog = [](QPrinter&) { return true; };
    hooks.beginPrintJob = [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++jobs)));
    };
    hooks.setClipboardImage = [this](const QImage& image) { copies += image.isNull() ? 0 : 1; };
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(dir.filePath(QString("page%1.PDF").arg(++files)));
    };
    return hooks;
  }

  TFormGraphSelectedOutput* graph = nullptr;
  std::string what;
  QTemporaryDir dir;
  int jobs = 0, copies = 0, files = 0;
};

// Every surface of every chart of the fan: each paint, click, copy, print and PDF ends, and
// each copy, print and PDF is made.
TEST_P(AbsurdTestPoints, EveryChartEndsAsAnOrdinaryFansDo) {
  Show();
  if (HasFatalFailure()) return;
  platform::qt::ScopedDesktopHooks scoped(Hooks());
  ClickAcross(graph->PaintBoxCurves);
  graph->CopytoClipboard1->trigger();
  graph->Print1->trigger();
  graph->AdobePDF->trigger();
  ExpectMade(1);
  graph->hide();
  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  ClickAcross(w->PaintBoxCurves);
  w->CB->trigger();
  QTest::mouseClick(w->ToolButton5, Qt::LeftButton);
  QTest::mouseClick(w->ToolButton6, Qt::LeftButton);
  ExpectMade(2);
  w->TabControl->setCurrentIndex(PageProposal);
  QApplication::processEvents();
  EXPECT_FALSE(w->PaintBoxProposal->Grab().isNull()) << what;
  w->CB->trigger();
  QTest::mouseClick(w->ToolButton5, Qt::LeftButton);
  QTest::mouseClick(w->ToolButton6, Qt::LeftButton);
  ExpectMade(3);
  // The maker's own charts of the record.
  TFormDatabaseGraph curves;
  curves.show();
  ASSERT_TRUE(windowshape::Resize(curves, QSize(900, 600))) << what;
  curves.ComboBoxFanNames->setCurrentIndex(curves.ComboBoxFanNames->findText("J"));
  curves.ComboBoxFanNamesChange();
  curves.ListBoxFanSizes->setCurrentRow(3);
  curves.ListBoxFanSizesClick();
  EXPECT_FALSE(curves.PaintBoxMain->Grab().isNull()) << what;
  // Its read-out of a figure past what a whole number holds is that figure, not a number
  // of the other sign.
  for (const QLineEdit* figure : {curves.EditFlow, curves.EditSE}) {
    EXPECT_FALSE(figure->text().startsWith('-')) << what << " " << figure->text().toStdString();
  }
  TFormRangedCurves ranged;
  ranged.show();
  ASSERT_TRUE(windowshape::Resize(ranged, QSize(900, 600))) << what;
  ranged.ComboBoxFanNames->setCurrentIndex(ranged.ComboBoxFanNames->findText("J"));
  ranged.ComboBoxFanNamesChange();
  ranged.ListBoxFanSizes->setCurrentRow(3);
  ranged.ListBoxFanSizesClick();
  EXPECT_FALSE(ranged.PaintBoxGraph->Grab().isNull()) << what;
  ranged.Print1->trigger();
  EXPECT_EQ(jobs, 4) << what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [figure, quantity, metric] = info.param;
  return std::string(figure.name) + kQuantityNames[static_cast<int>(quantity)] +
         (metric ? "Metric" : "English");
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AbsurdTestPoints,
    ::testing::Combine(
        ::testing::Values(Figure{"Ordinary", 1.0f, std::nullopt},
                          Figure{"Times1e8", 1e8f, std::nullopt},
                          Figure{"Times1e10", 1e10f, std::nullopt},
                          Figure{"Times1e18", 1e18f, std::nullopt},
                          Figure{"Times1e25", 1e25f, std::nullopt},
                          Figure{"Largest", 1.0f, FLT_MAX},
                          Figure{"Endless", 1.0f, std::numeric_limits<float>::infinity()},
                          Figure{"NoNumber", 1.0f, std::numeric_limits<float>::quiet_NaN()}),
        ::testing::Values(Quantity::Pressure, Quantity::Power), ::testing::Bool()),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Flows, AbsurdTestPoints,
    ::testing::Combine(::testing::Values(Figure{"Times1e3", 1e3f, std::nullopt},
                                         Figure{"Times1e4", 1e4f, std::nullopt},
                                         Figure{"FirstLargest", 1.0f, 4294967295.0f}),
                       ::testing::Values(Quantity::Flows), ::testing::Bool()),
    CaseName);

}  // namespace
