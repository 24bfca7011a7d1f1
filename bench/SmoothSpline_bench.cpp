// Factor generation for a whole database: about 600 curves, two per fan record.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/SmoothSpline.h"

namespace {

struct Curve {
  std::vector<double> x, y;
};

// The fixed seed gives the same curves on every run, so timings compare; odd indexes get the power
// shape, even ones the pressure shape.
std::vector<Curve> MakeCurves(int count) {
  std::mt19937 rng(7);
  std::normal_distribution<double> scatter(0.0, 1.0);
  std::vector<Curve> curves(count);
  for (int c = 0; c < count; ++c) {
    // 8 to 15 points, so the division by n - 1 below is never by zero.
    const int n = 8 + c % 8;
    const double scale = 1.0 + (c % 13) * 3.0;
    const double maxFlow = 5000.0 + 2000.0 * (c % 17);
    const bool power = c % 2 == 1;
    for (int i = 0; i < n; ++i) {
      const double f = static_cast<double>(i) / (n - 1);
      const double shape = power ? 0.4 + 1.2 * f - 0.5 * f * f : 1.0 + 0.3 * f - 1.1 * f * f * f;
      curves[c].x.push_back(maxFlow * f);
      // The scatter's standard deviation is 1 % of scale; without it a pressure curve falls from
      // scale to 0.2 * scale at full flow.
      curves[c].y.push_back(scale * (shape + 0.01 * scatter(rng)));
    }
  }
  return curves;
}

void BM_AutoSmoothingFactor600Curves(benchmark::State& state) {
  const std::vector<Curve> curves = MakeCurves(600);
  for (auto _ : state) {
    double sum = 0.0;
    for (const Curve& c : curves) {
      const std::vector<double> w(c.x.size(), 0.0);
      // Built anew for each curve, so construction is timed along with the factor search.
      SmoothSpline s(c.x.data(), c.y.data(), w.data(), static_cast<int>(c.x.size()), 0.0);
      sum += s.AutoSmoothingFactor();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel("target: well under 2 s per iteration in a release build");
}
BENCHMARK(BM_AutoSmoothingFactor600Curves)->Unit(benchmark::kMillisecond);

void BM_EvaluatePressure(benchmark::State& state) {
  const std::vector<Curve> curves = MakeCurves(2);
  const Curve& c = curves[0];
  const std::vector<double> w(c.x.size(), 0.0);
  SmoothSpline s(c.x.data(), c.y.data(), w.data(), static_cast<int>(c.x.size()), 0.0);
  // Set before the loop, so that only Evaluate and the stepping of t are timed.
  s.SetSmoothing(0.01);
  double t = 0.0;
  const double step = c.x.back() / 1000.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Evaluate(t, 0));
    // Curve 0 ends at a flow of 5000, so t goes 0, 5, ... 5000 and then back to 0, never past the
    // last point.
    t = t + step > c.x.back() ? 0.0 : t + step;
  }
}
BENCHMARK(BM_EvaluatePressure);

}  // namespace

BENCHMARK_MAIN();
