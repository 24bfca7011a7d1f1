// The curve labels of a fan-curve chart placed by the canvas placer: an ordinary chart (the fan's
// pressure, power and efficiency curves, a system curve, five closure curves of each colour and
// their per cents) and the same chart whose curves run through figures out of all measure,
// endless and no number, at a screen's plot and a 600 dpi page's. Counters: the most places and
// segments any label of the chart cost (bounded whatever the chart) and the labels written.
// Target: the absurd chart within twice the ordinary one's time at each size.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "OffscreenMain.h"
#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"
#include "platform/qt/Canvas.h"

namespace {

namespace cl = platform::chartlabels;

struct Chart {
  cl::Chart marks;
  std::vector<cl::Curve> blue, red;  // the fan's curve of the colour first, then the closures'
  cl::Curve efficiency, system;
};

// A chart over a plot w by h: curves of a column a point, y down.
Chart MakeChart(int w, int h, bool absurd) {
  Chart chart;
  chart.marks.plot = {0, 0, static_cast<double>(w), static_cast<double>(h)};
  for (int k = 1; k < 7; ++k) {
    chart.marks.rules.push_back({true, k * w / 7.0, 0, static_cast<double>(h)});
    chart.marks.rules.push_back({false, k * h / 7.0, 0, static_cast<double>(w)});
  }
  const auto curve = [&](auto y) {
    cl::Curve c;
    for (int x = 0; x <= w; ++x) c.emplace_back(x, y(static_cast<double>(x) / w));
    return c;
  };
  for (int k = 0; k <= 5; ++k) {
    // The fan's curves and their closures: each closure falls off sooner.
    const double end = 1.0 - 0.12 * k;
    chart.blue.push_back(curve([&](double t) {
      return t <= end ? h * (0.2 + 0.6 * t * t / (end * end)) : h * (0.8 + 0.2 * (t - end));
    }));
    chart.red.push_back(curve([&](double t) { return h * (0.9 - 0.5 * t * end); }));
  }
  chart.efficiency = curve([&](double t) { return h * (0.95 - 3.2 * t * (1 - t)); });
  chart.system = curve([&](double t) { return h * (1 - 0.9 * t * t); });
  if (absurd) {
    // A test point out of all measure on each curve, as a fan's imported data may hold: the
    // curve shoots off the chart there, endless or no number further on.
    const double odd[] = {1e25, -1e25, std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    std::size_t k = 0;
    for (auto* family : {&chart.blue, &chart.red}) {
      for (cl::Curve& c : *family) {
        const std::size_t at = c.size() * (3 + k % 5) / 10;
        for (std::size_t i = at; i < at + 3 && i < c.size(); ++i) c[i].second = odd[k % 5];
        ++k;
      }
    }
  }
  for (const auto* family : {&chart.blue, &chart.red}) {
    for (const cl::Curve& c : *family) chart.marks.curves.push_back(c);
  }
  chart.marks.curves.push_back(chart.efficiency);
  chart.marks.curves.push_back(chart.system);
  return chart;
}

void PlaceAll(benchmark::State& state, bool absurd) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int font = std::max(13, h / 50);
  const Chart chart = MakeChart(w, h, absurd);
  platform::qt::RecordingCanvas canvas;
  canvas.font.height = font;
  plotlabels::CurveLabelPlacer placer;
  const auto above = [font](double, double th) {
    return plotlabels::Offsets{{0, -1.5 * font}, {0, -th - 2}, {0, 2}};
  };
  std::size_t labels = 0;
  for (auto _ : state) {
    canvas.ops.clear();
    placer.Clear();
    labels = 0;
    for (const auto* family : {&chart.blue, &chart.red}) {
      std::vector<const cl::Curve*> alike;
      for (const cl::Curve& c : *family) alike.push_back(&c);
      for (std::size_t k = 0; k < family->size(); ++k) {
        std::vector<const cl::Curve*> others = alike;
        others.erase(others.begin() + static_cast<long>(k));
        const QString text = k == 0 ? QStringLiteral("SP") : QString::number(100 - 20 * k) + "%";
        const std::size_t at = k == 0 ? (*family)[k].size() / 2 : (*family)[k].size() - 1;
        placer.Place(canvas, chart.marks, (*family)[k], at, text, above, font / 2, 1, 1, &others,
                     2.5 * font - 1);
        ++labels;
      }
    }
    const std::vector<const cl::Curve*> black = {&chart.system};
    placer.Place(canvas, chart.marks, chart.efficiency, chart.efficiency.size() / 3,
                 QStringLiteral("SE"), above, font / 2, 1, 1, &black, 2.5 * font - 1);
    ++labels;
  }
  const cl::Work most = placer.MostWork();
  state.counters["places/label"] = static_cast<double>(most.places);
  state.counters["segments/label"] = static_cast<double>(most.segments);
  state.counters["labels"] = static_cast<double>(labels);
  state.SetLabel("target: absurd within twice ordinary");
}

void BM_OrdinaryChartLabels(benchmark::State& state) { PlaceAll(state, false); }
void BM_AbsurdChartLabels(benchmark::State& state) { PlaceAll(state, true); }

void Sizes(benchmark::internal::Benchmark* b) {
  // A screen's plot, a narrow tall window's, a 600 dpi landscape page's.
  b->Args({900, 550})->Args({350, 1700})->Args({5800, 3600})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_OrdinaryChartLabels)->Apply(Sizes);
BENCHMARK(BM_AbsurdChartLabels)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
