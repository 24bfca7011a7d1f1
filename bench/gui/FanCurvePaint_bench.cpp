// One paint of the fan-curve window, the paint a person waits for after each resize and click:
// type J's selection in metric units with its five closure curves, at a landscape window, a
// portrait monitor's and a narrow tall one, the curves alone and after a click on the chart.
// Target: the narrow tall window costs no more than twice the portrait monitor's. And a scan of
// clicks across the chart's whole width, on the fan-curve window and the main window's Curve
// page, on screen and copied, at every shape: target, no click costs more than twice the median
// click of its shape and surface. And the window shown anew, its fields sized for the fan, and
// its look at the selection at each turn of the event loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "BenchPaths.h"
#include "OffscreenMain.h"
#include "PaintOnce.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/VIVForm.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

// The program started on the sample data in a folder of its own, type J's middle size selected
// at 70 % of its wide-open volume with seven accessories, in metric units, and the fan-curve
// window opened from "VIV Curves" with every closure ticked.
class Program {
 public:
  Program() {
    setenv("DROVAN_DATA_DIR", (folder_.path() + "/Drovan").toLocal8Bit().constData(), 1);
    app::StartApplication(bench::SampleDir());
    TFormMainWindow& w = *FormMainWindow;
    w.show();
    const int item = w.ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    w.ComboBoxFanName->setCurrentIndex(item);
    w.ComboBoxFanNameChange();
    int sizes = 0;
    while (fanDBF->GetFan("J", sizes)) ++sizes;
    const FanRecord record = *fanDBF->GetFan("J", sizes / 2);
    const FanData curve(record, false, true);
    const double acfm = std::round(0.7 * record.WOV * 1750.0 / record.BaseRPM);
    const double sp = std::round(curve.StaticPressure(acfm, 1750, 0.075, 100.0) * 100.0) / 100.0;
    w.EditCFM->setText(QString::number(acfm));
    w.EditSP->setText(QString::number(sp));
    w.ComboBoxDrive->setCurrentIndex(0);
    w.EditRPM->setText(QStringLiteral("1770"));
    QCheckBox* const boxes[] = {w.CheckBoxInletVanes,    w.CheckBoxArrangement3,
                                w.CheckBoxInletBox,      w.CheckBoxInletBoxDamper,
                                w.CheckBoxInletBoxVanes, w.CheckBoxOutletDamper,
                                w.CheckBoxEvase};
    for (int pass = 0; pass < 2; ++pass) {
      for (QCheckBox* box : boxes) box->setChecked(true);
    }
    w.ButtonMakeASelectionClick();
    QApplication::processEvents();
    FormUnits->show();
    FormUnits->ButtonMetricClick();
    FormUnits->close();
    w.VIVCurves1Click();
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(true);
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
  }
  ~Program() { app::ShutdownApplication(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The window's chart painted into a bitmap of its paint box's size, as the screen gets it.
  void Paint() const {
    bench::PaintOnce(graph->PaintBoxCurves,
                     [&](platform::qt::Canvas& c) { graph->PaintBoxCurvesPaint(c); });
  }

  TFormGraphSelectedOutput* graph = nullptr;

 private:
  platform::MessageRecorder messages_;
  QTemporaryDir folder_;
};

void Shape(benchmark::State& state, bool click) {
  Program program;
  TFormGraphSelectedOutput& graph = *program.graph;
  graph.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QApplication::processEvents();
  program.Paint();
  int k = 0;
  for (auto _ : state) {
    if (click) {
      // A different place across the chart each time, as a person trying points.
      const PlotRect area = plotFanCurves->CurveArea;
      graph.PaintBoxCurvesMouseDown(area.left + (1 + k++ % 9) * area.Width() / 10, 10);
    }
    program.Paint();
  }
  state.SetLabel("target: 700x1900 within twice 1080x1920");
}

void BM_FanCurveWindowCurvesAlone(benchmark::State& state) { Shape(state, false); }
void BM_FanCurveWindowClick(benchmark::State& state) { Shape(state, true); }

void Shapes(benchmark::internal::Benchmark* b) {
  b->Args({700, 1900})->Args({1080, 1920})->Args({742, 650})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FanCurveWindowCurvesAlone)->Apply(Shapes);
BENCHMARK(BM_FanCurveWindowClick)->Apply(Shapes);

// The window shown anew, which sizes its figures' fields for the widest figures of the fan at
// any click, and its first paint. Target: no more than a paint's cost more than the paint alone.
void BM_FanCurveWindowOpen(benchmark::State& state) {
  Program program;
  TFormGraphSelectedOutput& graph = *program.graph;
  graph.resize(742, 650);
  QApplication::processEvents();
  for (auto _ : state) {
    graph.FormShow();
    program.Paint();
  }
  state.SetLabel("target: within twice BM_FanCurveWindowCurvesAlone/742/650");
}
BENCHMARK(BM_FanCurveWindowOpen)->Unit(benchmark::kMillisecond);

// What the open window does at every turn of the event loop where nothing changed: it holds the
// solution it draws and the units against the selected ones. Target: under a microsecond, a
// speck beside any paint.
void BM_FanCurveWindowFollowsUnchanged(benchmark::State& state) {
  Program program;
  TFormGraphSelectedOutput& graph = *program.graph;
  QApplication::processEvents();
  for (auto _ : state) benchmark::DoNotOptimize(graph.FollowSelected());
  state.SetLabel("target: under 1 us");
}
BENCHMARK(BM_FanCurveWindowFollowsUnchanged);

// The CPU time of the calling thread in milliseconds.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// One surface of the scan: its paint, a click at a point of its paint box (with the paint the
// click makes), the copy and the chart's fan.
struct Surface {
  const char* name;
  const char* key;  // of its counters
  std::function<void()> paint;
  std::function<void(int)> mouseDown;
  std::function<void()> copy;
  std::function<const FanData*()> fan;
};

// The columns of the scan: every 2 % of the curve area's width where the fan has data (a
// click beside the data changes nothing), and the data's first and last columns.
std::vector<int> ScanColumns(const FanData& fan) {
  const PlotRect area = plotFanCurves->CurveArea;
  const int width = area.Width();
  const auto inData = [&](int i) {
    return fan.HasCurvesAtFlow(i * plotFanCurves->MaxFlow / width);
  };
  std::vector<int> columns;
  for (int i = 0; i <= width; ++i) {
    if (inData(i)) {
      columns.push_back(i);
      break;
    }
  }
  for (int p = 0; p <= 50; ++p) {
    const int i = static_cast<int>(std::lround(p * width / 50.0));
    if (inData(i)) columns.push_back(i);
  }
  for (int i = width; i >= 0; --i) {
    if (inData(i)) {
      columns.push_back(i);
      break;
    }
  }
  return columns;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Every column of the scan clicked on the surface, the click with its paint and the copy after
// it timed (the least of three each, a busy machine's stray milliseconds left out); the median
// and the slowest of each, printed and as counters.
void Scan(benchmark::State& state, const Surface& surface, const std::string& shape) {
  surface.paint();
  const std::vector<int> columns = ScanColumns(*surface.fan());
  std::vector<double> clicks, copies;
  double slowest = 0, slowestCopy = 0, at = 0, copyAt = 0;
  for (const int column : columns) {
    const int width = std::max(1, plotFanCurves->CurveArea.Width());
    double click = 1e300, copy = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
      const double start = ThreadMs();
      surface.mouseDown(plotFanCurves->CurveArea.left + column);
      surface.paint();
      click = std::min(click, ThreadMs() - start);
    }
    for (int pass = 0; pass < 3; ++pass) {
      const double start = ThreadMs();
      surface.copy();
      copy = std::min(copy, ThreadMs() - start);
    }
    clicks.push_back(click);
    copies.push_back(copy);
    if (click > slowest) {
      slowest = click;
      at = 100.0 * column / width;
    }
    if (copy > slowestCopy) {
      slowestCopy = copy;
      copyAt = 100.0 * column / width;
    }
  }
  const double median = Median(clicks), medianCopy = Median(copies);
  const std::string key = surface.key;
  state.counters[key + "_median_ms"] = median;
  state.counters[key + "_slowest_ms"] = slowest;
  state.counters[key + "_copy_median_ms"] = medianCopy;
  state.counters[key + "_copy_slowest_ms"] = slowestCopy;
  std::printf("| %s | %s | %zu | %.1f | %.1f (%.1f %%) | %.1f | %.1f (%.1f %%) |\n", shape.c_str(),
              surface.name, columns.size(), median, slowest, at, medianCopy, slowestCopy, copyAt);
  std::fflush(stdout);
}

void BM_ClickScan(benchmark::State& state) {
  Program program;
  TFormGraphSelectedOutput& graph = *program.graph;
  TFormMainWindow& w = *FormMainWindow;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string shape = std::to_string(width) + "x" + std::to_string(height);
  const auto bitmap = [](platform::qt::PaintBox* box,
                         const std::function<void(platform::qt::Canvas&, int, int)>& draw,
                         double taller) {
    QImage image = platform::qt::NewBitmap(box->width(), static_cast<int>(taller * box->height()));
    QPainter painter(&image);
    platform::qt::PainterCanvas canvas(painter);
    draw(canvas, box->width(), box->height());
  };
  const auto pagePaint = [&] {
    bitmap(
        w.PaintBoxCurves, [&](platform::qt::Canvas& c, int, int) { w.PaintBoxCurvesPaint(c); },
        1.0);
  };
  const auto windowCopy = [&] {
    bitmap(
        graph.PaintBoxCurves,
        [&](platform::qt::Canvas& c, int bw, int bh) {
          graph.DrawClipboardBitmap(c, bw, bh, w.MakePageContext());
        },
        1.1);
  };
  const auto pageCopy = [&] {
    bitmap(
        w.PaintBoxCurves,
        [&](platform::qt::Canvas& c, int bw, int bh) {
          DrawCurvePage(c, CurveTarget::Bitmap, bw, bh, w.CurveState, w.MakePageContext());
        },
        1.1);
  };
  const Surface window = {"fan-curve window",
                          "window",
                          [&] { program.Paint(); },
                          [&](int x) { graph.PaintBoxCurvesMouseDown(x, 10); },
                          windowCopy,
                          [&] { return static_cast<const FanData*>(graph.GraphFan); }};
  const Surface page = {
      "Curve page", "page",
      pagePaint,    [&](int x) { w.PaintBoxCurvesMouseDown(x, 10); },
      pageCopy,     [&] { return static_cast<const FanData*>(w.CurveState.fan); }};
  for (auto _ : state) {
    graph.resize(width, height);
    QApplication::processEvents();
    Scan(state, window, shape);
    graph.hide();
    w.resize(width, height);
    w.TabControl->setCurrentIndex(PageCurve);
    QApplication::processEvents();
    Scan(state, page, shape);
  }
  state.SetLabel("target: every click within twice its shape's median");
}

BENCHMARK(BM_ClickScan)
    ->Args({442, 1900})
    ->Args({700, 1900})
    ->Args({1080, 1920})
    ->Args({742, 650})
    ->Args({1920, 1080})
    ->Args({442, 416})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
