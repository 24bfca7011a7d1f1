// One paint of the database chart windows on the sample database, the paint a person waits
// for: the ranged-curves chart (its horsepower lines search the speed in 1-rpm steps) and the
// curve graph's first paint of a size (it searches both smoothing factors).
// Target: one paint under 50 ms in a release build, so a window never stalls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "BenchPaths.h"
#include "OffscreenMain.h"
#include "PaintOnce.h"
#include "engine/FanDBF.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

struct World {
  World() : db(bench::SampleDir()) {
    fanDBF = &db;
    plotFanCurves = &plot;
    TFormUnits::InitUnitSettings();
  }
  FanDBF db;
  PlotFanCurves plot;
};

void Report(benchmark::State& state) { state.SetLabel("target: one paint under 50 ms"); }

void BM_RangedCurvesPaint(benchmark::State& state) {
  World world;
  TFormRangedCurves form;
  form.resize(900, 600);
  form.show();
  int record = 0;
  for (auto _ : state) {
    // A different size each time, as a person clicking through the list.
    form.ListBoxFanSizes->setCurrentRow(record++ % form.ListBoxFanSizes->count());
    bench::PaintOnce(form.PaintBoxGraph, [&](platform::qt::Canvas& c) { form.PaintGraph(c); });
  }
  Report(state);
}
BENCHMARK(BM_RangedCurvesPaint)->Unit(benchmark::kMillisecond);

void BM_CurveGraphFirstPaint(benchmark::State& state) {
  World world;
  TFormDatabaseGraph form;
  form.resize(900, 600);
  form.show();
  int record = 0;
  for (auto _ : state) {
    // Each new size searches both factors again in its first paint.
    form.ListBoxFanSizes->setCurrentRow(record++ % form.ListBoxFanSizes->count());
    form.ListBoxFanSizesClick();
    bench::PaintOnce(form.PaintBoxMain,
                     [&](platform::qt::Canvas& c) { form.PaintBoxMainPaint(c); });
  }
  Report(state);
}
BENCHMARK(BM_CurveGraphFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
