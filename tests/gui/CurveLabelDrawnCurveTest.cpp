// Each curve label measured against its curve as drawn, on the charts where the pressure label
// once stood nearer a closure curve than its own, or level with one: its curve handed to the
// placement ran from the chart's left edge while the drawn curve starts at the data's first
// flow. A wide chart with the closures, a click at the left where the curves start; drawn at
// the sizes that decide (as the window's copy draws its chart at any size), copied, printed and
// in the window's PDF: every label and per cent stands beside its own curve as drawn, read as
// its own, or joined to it by a joining line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "CurveDuty.h"
#include "CurveLabelChecks.h"
#include "FanCurveWindowSurfaces.h"
#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SampleProgram.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/VIVForm.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"

using platform::qt::RecordingCanvas;
using namespace curvelabelchecks;

namespace {

class CurveLabelsOnTheirDrawnCurves : public SampleProgram {};

TEST_F(CurveLabelsOnTheirDrawnCurves, ThePressureLabelBesideItsCurveWhereTheCurvesStart) {
  const struct {
    const char* type;
    bool metric;
    double open;
    std::vector<const char*> percents;
    double click;
    QSize chart;  // the window's chart drawn at this size
  } cases[] = {
      {"H", false, 0.9, {"0", "30", "30", "70", "100"}, 0.09, QSize(2380, 1040)},
      {"XJ", true, 0.9, {"100", "80", "60", "40", "20"}, 0.09, QSize(1900, 330)},
  };
  for (const auto& c : cases) {
    SwitchUnits(false);
    curveduty::Select(*w, c.type, 6, curveduty::kShort, c.open);
    if (HasFatalFailure()) return;
    SwitchUnits(c.metric);
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (std::size_t k = 0; k < 5; ++k) {
      FormVIVClosures->CheckBoxClosure[k]->setChecked(true);
      FormVIVClosures->EditClosure[k]->setText(QString::fromLatin1(c.percents[k]));
    }
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    TFormGraphSelectedOutput* graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    // The click on the window's chart as drawn, at the fraction of its width.
    windowsurfaces::Screen(*graph);
    const PlotRect area = plotFanCurves->CurveArea;
    graph->PaintBoxCurvesMouseDown(area.left + static_cast<int>(c.click * area.Width()), 10);
    QApplication::processEvents();
    const std::string what = std::string(c.type) + (c.metric ? " metric " : " english ") +
                             std::to_string(c.chart.width()) + "x" +
                             std::to_string(c.chart.height());
    // Each surface checked right after it is drawn: the plotter then holds its layout.
    RecordingCanvas copy;
    copy.surface = QSize(c.chart.width(), c.chart.height() + c.chart.height() / 10);
    graph->DrawClipboardBitmap(copy, c.chart.width(), c.chart.height(), w->MakePageContext());
    ExpectLabelsInPlace(copy, graph->CurveOnly == 0, what + " copy", false);
    // Two closures of one per cent are one curve, its per cent written for each.
    if (std::string(c.type) != "H") ExpectClosureLabelsInPlace(copy, what + " copy");
    const RecordingCanvas printed =
        windowsurfaces::Printed(*graph, QPageSize::Letter, true, w->MakePageContext());
    ExpectLabelsInPlace(printed, graph->CurveOnly == 0, what + " printed", false);
    if (std::string(c.type) != "H") ExpectClosureLabelsInPlace(printed, what + " printed");
    // The window's PDF.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("window.PDF"));
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(file);
    };
    {
      platform::qt::ScopedDesktopHooks scoped(hooks);
      graph->PDFClick();
    }
    ASSERT_TRUE(QFile::exists(file)) << what;
    const auto lines = pagesweep::PdfLines(pagesweep::PdfStream(file.toStdString()));
    const pdfboxes::Page page = pdfboxes::Read(file.toStdString(), 1);
    pagesweep::ExpectPdfBlackLabelsBesideTheirCurves(lines, page, what + " PDF");
    pagesweep::ExpectPdfClosurePercentsBesideTheirCurves(lines, page, what + " PDF");
    graph->close();
  }
}

}  // namespace
