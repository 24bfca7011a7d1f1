// The PDF charts of curves that start late or end early against the chart's flows (the
// fan-curve window's PDF for a fan whose test data start late, and end early; the Proposal page
// of a small airfoil fan near wide open): each curve's label stands near the curve's point
// nearest the label's column (the pressure curve's at a tenth of the curves' width, the
// efficiency curve's at four fifths, the power curve's at nineteen twentieths), not at its
// first point: read back from the PDF's own strokes and texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "PageSweep.h"
#include "PdfTextBoxes.h"
#include "SweepDuty.h"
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

// The pages' heights in points: the window's landscape page and the Proposal page.
constexpr double kLandscapeHeight = 612;
constexpr double kPortraitHeight = 792;

class PdfLateCurveLabels : public sweepduty::DutyProgram {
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

  // The PDF the command writes (the window's PDF button by default) where it asks.
  std::string WritePdf(const std::function<void()>& command = {}) {
    const QString file = dir_.filePath(QString("page%1.PDF").arg(++pdfs_));
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(file);
    };
    platform::qt::ScopedDesktopHooks scoped(hooks);
    if (command) {
      command();
    } else {
      graph->PDFClick();
    }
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

// The pressure, efficiency and power curves' labels with their columns.
std::vector<Labelled> CurveLabels() {
  return {{pagesweep::CurveLabels(false)[0].text, 0, 0, 1, 0.1},
          {"SE", 0, 0, 0, 0.8},
          {unittext::Label(labelslot::kPower), 1, 0, 0, 0.95}};
}

// How many curves start past their label's column, and how many end before it so far from
// their first point that a label there would be far from their end.
struct Reach {
  int late = 0, early = 0;
};

// Every curve's label in the PDF at path (pageHeight points high), read from its strokes and
// texts, within a tenth of the curves' width of the curve's point nearest its column; the
// curves' flows run to maxFlow, short of the flow axis's rounded end at the efficiency axis:
// the columns are fractions of that run.
Reach ExpectLabelsNearTheirColumns(const std::string& path, double pageHeight, double maxFlow) {
  Reach reach;
  const std::vector<pagesweep::PdfLine> lines = pagesweep::PdfLines(pagesweep::PdfStream(path));
  const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
  EXPECT_TRUE(chart.found);
  if (!chart.found) return reach;
  const std::vector<pagesweep::Box> boxes =
      pagesweep::PdfBoxes(pdfboxes::Read(path, 1), pageHeight);
  double axisMax = 0;
  int divisions = 0, minor = 0;
  PlotFanCurves::NiceScale(maxFlow, axisMax, divisions, minor);
  const double width = (chart.efficiencyAxis - chart.left) * maxFlow / axisMax;
  EXPECT_GT(width, 0);
  for (const Labelled& l : CurveLabels()) {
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
    if (xs.empty()) {
      ADD_FAILURE() << l.text << ": no curve";
      continue;
    }
    const auto [first, last] = std::minmax_element(xs.begin(), xs.end());
    const double nearest = *std::min_element(xs.begin(), xs.end(), [&](double a, double b) {
      return std::abs(a - column) < std::abs(b - column);
    });
    reach.late += *first > column;
    reach.early += *last < column && nearest - *first > width / 5;
    const auto label = std::find_if(boxes.begin(), boxes.end(), [&](const pagesweep::Box& b) {
      return b.text == l.text && b.rect.top() < pageHeight - chart.bottom &&
             b.rect.bottom() > pageHeight - chart.top;
    });
    if (label == boxes.end()) {
      ADD_FAILURE() << l.text << ": no label in the chart";
      continue;
    }
    const double off = std::max({0.0, label->rect.left() - nearest, nearest - label->rect.right()});
    EXPECT_LE(off, width / 10) << "\"" << l.text << "\" stands " << off
                               << " pt from its curve's point at x " << nearest
                               << " nearest its column at " << column;
  }
  return reach;
}

}  // namespace

TEST_F(PdfLateCurveLabels, EachLabelStandsNearItsCurvesPointNearestItsColumn) {
  const struct {
    const char* name;
    int from, to;
  } shapes[] = {{"test points from the eleventh", 10, 15},
                {"test points from the seventh", 6, 15},
                {"the fifth to the ninth test point", 4, 9}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::optional<FanRecord> kept = Open(shape.from, shape.to);
    if (!kept) return;
    const std::string path = WritePdf();
    const double maxFlow = plotFanCurves->MaxFlow;
    graph->close();
    *fanDBF->GetFan("J", 3) = *kept;
    EXPECT_GT(ExpectLabelsNearTheirColumns(path, kLandscapeHeight, maxFlow).late, 0)
        << "no curve starts past its label's column";
  }
}

// A curve that ends before its label's column is labelled near its end, not at its first
// point: type ZMN2's smallest size at 85 % of its wide-open flow, English units, whose power
// curve ends short of its column, on the Proposal page.
TEST_F(PdfLateCurveLabels, ACurveEndingBeforeItsColumnIsLabelledNearItsEnd) {
  Select(sweepduty::SweepDuty{"ZMN2", sweepduty::Units::English, false, 0,
                              &sweepduty::kCapitals, {}, 0, 0.85});
  if (HasFatalFailure()) return;
  // The Curve page's chart measures the selected fan's flows as the pages' PDF does.
  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  const double maxFlow = plotFanCurves->MaxFlow;
  w->TabControl->setCurrentIndex(PageProposal);
  QApplication::processEvents();
  const std::string path = WritePdf([&] { w->ToolButton6Click(); });
  EXPECT_GT(ExpectLabelsNearTheirColumns(path, kPortraitHeight, maxFlow).early, 0)
      << "no curve ends before its label's column";
}
