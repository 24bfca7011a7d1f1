// The charts of a fan whose first test point's pressure or power is a figure out of all
// measure (a workbook cell far too large, endless: the import takes any float) against an
// ordinary fan's: the fan-curve window's paint and the Curve page's PDF, the fan shown by
// Generate Specific Fan RPM Curve at 1750 rpm (type J's fourth size); and the record's first
// paint in the in-house curve graph and its paint in the ranged curves.
// Target: each within twice the ordinary fan's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "BenchPaths.h"
#include "OffscreenMain.h"
#include "PaintOnce.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/PaintBox.h"

namespace {

// The first test point's figure: as stored, or times these.
constexpr float kTimes[] = {1.0f, 1e8f, 1e10f, 1e25f, std::numeric_limits<float>::infinity()};
constexpr const char* kNames[] = {"x1", "x1e8", "x1e10", "x1e25", "x endless"};

// The program started on the sample data in a folder of its own with the fan's curve shown.
class Program {
 public:
  Program(float times, bool power) {
    setenv("DROVAN_DATA_DIR", (folder_.path() + "/Drovan").toLocal8Bit().constData(), 1);
    app::StartApplication(bench::SampleDir());
    TFormMainWindow& w = *FormMainWindow;
    w.show();
    w.TabControl->setCurrentIndex(PageConditions);
    const int item = w.ComboBoxFanName->findText(QStringLiteral("J    "), Qt::MatchStartsWith);
    w.ComboBoxFanName->setCurrentIndex(item);
    w.ComboBoxFanNameChange();
    FanRecord* record = fanDBF->GetFan("J", 3);
    if (power) {
      record->TestBHP[0] *= times;
    } else {
      record->TestSP[0] *= times;
    }
    schedule->Current().SpecificSize = record->Size;
    w.EditCFM->setText(QStringLiteral("0"));
    w.EditRPM->setText(QStringLiteral("1750"));
    w.ButtonGenerateRPMCurveClick();
    graph = FormGraphSelectedOutput;
    graph->resize(1080, 900);
    QApplication::processEvents();
  }
  ~Program() { app::ShutdownApplication(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Paint() const {
    bench::PaintOnce(graph->PaintBoxCurves,
                     [&](platform::qt::Canvas& c) { graph->PaintBoxCurvesPaint(c); });
  }

  TFormGraphSelectedOutput* graph = nullptr;
  QTemporaryDir folder_;

 private:
  platform::MessageRecorder messages_;
};

void Label(benchmark::State& state) {
  state.SetLabel(std::string(state.range(1) != 0 ? "power " : "pressure ") +
                 kNames[state.range(0)] + "; target: within twice the ordinary fan's (x1)");
}

void BM_AbsurdFanWindowPaint(benchmark::State& state) {
  Program program(kTimes[state.range(0)], state.range(1) != 0);
  for (auto _ : state) program.Paint();
  Label(state);
}

void BM_AbsurdFanCurvePagePdf(benchmark::State& state) {
  Program program(kTimes[state.range(0)], state.range(1) != 0);
  program.graph->hide();
  TFormMainWindow& w = *FormMainWindow;
  w.TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  // A new file each time: an old one would be asked about.
  int files = 0;
  platform::qt::DesktopHooks hooks;
  hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
    return std::optional<QString>(program.folder_.filePath(QString("curve%1.PDF").arg(++files)));
  };
  platform::qt::ScopedDesktopHooks scoped(hooks);
  for (auto _ : state) w.ToolButton6Click();
  Label(state);
}

void BM_AbsurdFanCurveGraphPaint(benchmark::State& state) {
  Program program(kTimes[state.range(0)], state.range(1) != 0);
  TFormDatabaseGraph form;
  form.resize(900, 600);
  form.show();
  form.ComboBoxFanNames->setCurrentIndex(form.ComboBoxFanNames->findText("J"));
  form.ComboBoxFanNamesChange();
  for (auto _ : state) {
    // Each click on the size searches both smoothing factors again in its first paint.
    form.ListBoxFanSizes->setCurrentRow(3);
    form.ListBoxFanSizesClick();
    bench::PaintOnce(form.PaintBoxMain,
                     [&](platform::qt::Canvas& c) { form.PaintBoxMainPaint(c); });
  }
  Label(state);
}

void BM_AbsurdFanRangedCurvesPaint(benchmark::State& state) {
  Program program(kTimes[state.range(0)], state.range(1) != 0);
  TFormRangedCurves form;
  form.resize(900, 600);
  form.show();
  form.ComboBoxFanNames->setCurrentIndex(form.ComboBoxFanNames->findText("J"));
  form.ComboBoxFanNamesChange();
  form.ListBoxFanSizes->setCurrentRow(3);
  form.ListBoxFanSizesClick();
  for (auto _ : state) {
    bench::PaintOnce(form.PaintBoxGraph, [&](platform::qt::Canvas& c) { form.PaintGraph(c); });
  }
  Label(state);
}

void Figures(benchmark::internal::Benchmark* b) {
  for (const int power : {0, 1}) {
    for (int k = 0; k < static_cast<int>(std::size(kTimes)); ++k) b->Args({k, power});
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AbsurdFanWindowPaint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurvePagePdf)->Apply(Figures);
BENCHMARK(BM_AbsurdFanCurveGraphPaint)->Apply(Figures);
BENCHMARK(BM_AbsurdFanRangedCurvesPaint)->Apply(Figures);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
