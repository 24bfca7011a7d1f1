// The fan-curve window's PDF for a fan whose test data start late (and end early) against the
// chart's flows: each curve's label stands near the curve's point nearest the label's column
// (the pressure curve's at a tenth of the curves' width, the efficiency curve's at four fifths,
// the power curve's at nineteen twentieths), not at its first point: read back from the PDF's
// own strokes and texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace {

// The landscape page's height in points.
constexpr double kPageHeight = 612;

class PdfLateCurveLabels : public SampleProgram {
 protected:
  // The window on type J's fourth size with only its test points from..to - 1, the operating
  // point clicked amid its data; the record as it was is returned, none where the window is
  // not open.
  std::optional<FanRecord> Open(int from, int to) {
    const std::optional<FanRecord> kept = curveduty::ShowChangedCurves(*w, from, to);
    graph = FormGraphSelectedOutput;
    if (!kept) return kept;
    platform::qt::RecordingCanvas c;
    c.surface = graph->PaintBoxCurves->size();
    graph->PaintBoxCurvesPaint(c);
    const PlotFanCurves& plot = *plotFanCurves;
    graph->PaintBoxCurvesMouseDown(
        chartstrokes::ClickInData(plot, (1.0 + plot.FirstFlow() / plot.MaxFlow) / 2), 10);
    return kept;
  }

  // The window's PDF, as its PDF button writes it.
  std::string WritePdf() {
    const QString file = dir_.filePath(QString("window%1.PDF").arg(++pdfs_));
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(file);
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    graph->PDFClick();
    EXPECT_TRUE(QFile::exists(file));
    return file.toStdString();
  }

  TFormGraphSelectedOutput* graph = nullptr;
  QTemporaryDir dir_;
  int pdfs_ = 0;
};

struct Labelled {
  std::string text;
  double r, g, b;  // the curve's colour
  double column;   // the label's column, a fraction of the plot's width
};

}  // namespace

TEST_F(PdfLateCurveLabels, EachLabelStandsNearItsCurvesPointNearestItsColumn) {
  const struct {
    const char* name;
    int from, to;
  } shapes[] = {{"test points from the eleventh", 10, 15},
                {"test points from the seventh", 6, 15},
                {"the fifth to the ninth test point", 4, 9}};
  const std::vector<Labelled> labels = {
      {pagesweep::CurveLabels(false)[0].text, 0, 0, 1, 0.1},
      {"SE", 0, 0, 0, 0.8},
      {unittext::Label(labelslot::kPower), 1, 0, 0, 0.95}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::optional<FanRecord> kept = Open(shape.from, shape.to);
    if (!kept) return;
    const std::string path = WritePdf();
    const double maxFlow = plotFanCurves->MaxFlow;
    graph->close();
    *fanDBF->GetFan("J", 3) = *kept;
    const std::vector<pagesweep::PdfLine> lines = pagesweep::PdfLines(pagesweep::PdfStream(path));
    const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
    ASSERT_TRUE(chart.found);
    const std::vector<pagesweep::Box> boxes =
        pagesweep::PdfBoxes(pdfboxes::Read(path, 1), kPageHeight);
    // The curves' flows run to the chart's maximum flow, short of the flow axis's rounded end at
    // the efficiency axis: the columns are fractions of that run.
    double axisMax = 0;
    int divisions = 0, minor = 0;
    PlotFanCurves::NiceScale(maxFlow, axisMax, divisions, minor);
    const double width = (chart.efficiencyAxis - chart.left) * maxFlow / axisMax;
    ASSERT_GT(width, 0);
    int late = 0;
    for (const Labelled& l : labels) {
      const double column = chart.left + l.column * width;
      // The curve's points: the ends of its segments.
      std::vector<double> xs;
      for (std::size_t k = chart.curvesFrom; k < chart.curvesTo; ++k) {
        const pagesweep::PdfLine& s = lines[k];
        if (s.r == l.r && s.g == l.g && s.b == l.b && s.x1 != s.x2) {
          xs.push_back(s.x1);
          xs.push_back(s.x2);
        }
      }
      ASSERT_FALSE(xs.empty()) << l.text << ": no curve";
      late += *std::min_element(xs.begin(), xs.end()) > column;
      const double nearest = *std::min_element(xs.begin(), xs.end(), [&](double a, double b) {
        return std::abs(a - column) < std::abs(b - column);
      });
      const auto label = std::find_if(boxes.begin(), boxes.end(), [&](const pagesweep::Box& b) {
        return b.text == l.text && b.rect.top() < kPageHeight - chart.bottom &&
               b.rect.bottom() > kPageHeight - chart.top;
      });
      ASSERT_NE(label, boxes.end()) << l.text << ": no label in the chart";
      const double off =
          std::max({0.0, label->rect.left() - nearest, nearest - label->rect.right()});
      EXPECT_LE(off, width / 10) << "\"" << l.text << "\" stands " << off
                                 << " pt from its curve's point at x " << nearest
                                 << " nearest its column at " << column;
    }
    EXPECT_GT(late, 0) << "no curve starts past its label's column";
  }
}
