#include "engine/SmoothSpline.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A static pressure curve with measurement scatter, as a fan test gives it.
struct NoisyCurve {
  std::vector<double> x{0, 1500, 3000, 4500, 6000, 7500, 9000, 10500, 12000, 13500, 15000};
  std::vector<double> y{6.10, 6.32, 6.28, 6.41, 6.22, 6.05, 5.61, 5.12, 4.31, 3.45, 2.28};
  std::vector<double> w = std::vector<double>(x.size(), 0.0);
  int n() const { return static_cast<int>(x.size()); }
};

TEST(SmoothSplineTest, ThreePointsInterpolateAsNaturalCubic) {
  const double x[] = {0, 1, 2}, y[] = {0, 1, 0}, w[] = {0, 0, 0};
  SmoothSpline s(x, y, w, 3, 0.0);
  ASSERT_TRUE(s.IsValid);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.Evaluate(x[i], 0), y[i], 1e-12) << i;
  // Natural end conditions and the textbook solution -x³/2 + 3x/2 on [0, 1].
  EXPECT_NEAR(s.Evaluate(0.0, 2), 0.0, 1e-12);
  EXPECT_NEAR(s.Evaluate(2.0, 2), 0.0, 1e-12);
  EXPECT_NEAR(s.Evaluate(1.0, 2), -3.0, 1e-12);
  EXPECT_NEAR(s.Evaluate(0.5, 0), 0.6875, 1e-12);
  EXPECT_NEAR(s.Evaluate(0.0, 1), 1.5, 1e-12);
  EXPECT_NEAR(s.Evaluate(0.5, 3), -3.0, 1e-12);
  EXPECT_DOUBLE_EQ(s.ResidualSum, 0.0);
}

TEST(SmoothSplineTest, EvaluateAtEndsAndOutside) {
  const double x[] = {1, 2, 4, 5}, y[] = {3, 5, 4, 7}, w[] = {0, 0, 0, 0};
  SmoothSpline s(x, y, w, 4, 0.0);
  struct Case {
    double x;
    int order;
    double expected;
  };
  const Case cases[] = {
      {5.0, 0, 7.0},  {5.0, 1, 0.0},  {5.0, 2, 0.0},  {5.0, 3, 0.0},   // last abscissa: stored rows
      {6.0, 0, -1.0}, {6.0, 1, -1.0}, {6.0, 2, -1.0}, {6.0, 3, -1.0},  // beyond the last
      {0.0, 0, -1.0}, {0.0, 1, -1.0}, {0.0, 2, -1.0}, {0.0, 3, -1.0},  // before the first
      {3.0, 4, 0.0},  {3.0, -1, 0.0},                                  // no such order
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(s.Evaluate(c.x, c.order), c.expected) << c.x << " order " << c.order;
  // Just left of the end the cubic of the last interval holds, with its real slope.
  EXPECT_NEAR(s.Evaluate(5.0 - 1e-9, 0), 7.0, 1e-6);
  EXPECT_GT(s.Evaluate(5.0 - 1e-9, 1), 1.0);

  SmoothSpline empty;
  SmoothSpline two(x, y, w, 2, 0.0);
  for (const SmoothSpline* invalid : {&empty, &two}) {
    EXPECT_FALSE(invalid->IsValid);
    EXPECT_EQ(invalid->Evaluate(1.5, 0), 0.0);
    EXPECT_EQ(invalid->Evaluate(9.0, 0), 0.0);
  }
  EXPECT_EQ(two.AutoSmoothingFactor(), 0.0);
}

TEST(SmoothSplineTest, SmoothingKeepsEndsAndSatisfiesTheFitConditions) {
  NoisyCurve c;
  SmoothSpline s(c.x.data(), c.y.data(), c.w.data(), c.n(), 0.0);
  s.SetSmoothing(0.05);
  const int n = c.n();
  EXPECT_DOUBLE_EQ(s.SmoothingFactor, 0.05);
  EXPECT_NEAR(s.Evaluate(c.x[0], 0), c.y[0], 1e-12);
  EXPECT_NEAR(s.Evaluate(c.x[n - 1], 0), c.y[n - 1], 1e-12);
  EXPECT_NEAR(s.ResidualSum, 0.05, 0.05 * 0.01);

  // The residual sum is the one of the fitted values (unit weights inside, none at the ends).
  double sum = 0.0;
  for (int i = 1; i < n - 1; ++i) sum += std::pow(c.y[i] - s.Evaluate(c.x[i], 0), 2);
  EXPECT_NEAR(s.ResidualSum, sum, 1e-9);
  s.FitStatistics();
  EXPECT_NEAR(s.RmsResidual, std::sqrt(sum / (n - 2)), 1e-12);

  // A smoothing spline's third derivative jumps at each point in proportion to its residual.
  double ratio = 0.0;
  for (int i = 1; i < n - 1; ++i) {
    const double mid = (c.x[i] + c.x[i + 1]) / 2, before = (c.x[i - 1] + c.x[i]) / 2;
    const double jump = s.Evaluate(mid, 3) - s.Evaluate(before, 3);
    const double residual = c.y[i] - s.Evaluate(c.x[i], 0);
    if (i == 1) ratio = jump / residual;
    EXPECT_NEAR(jump / residual, ratio, std::abs(ratio) * 1e-6) << i;
  }
  EXPECT_GT(ratio, 0.0);

  // Second derivative continuous across every point.
  for (int i = 1; i < n - 1; ++i)
    EXPECT_NEAR(s.Evaluate(c.x[i] - 1e-6, 2), s.Evaluate(c.x[i], 2), 1e-9) << i;
}

// Residual sums and fitted values from a separate dense-matrix model of the same iteration for p;
// stored factors were generated with these rules, so the path must match, not just come near s.
TEST(SmoothSplineTest, FollowsTheFactorIteration) {
  NoisyCurve c;
  struct Case {
    std::vector<double> weights;
    double s;
    double residual;
    int points[3];
    double fitted[3];
  };
  const std::vector<double> interior{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  const Case cases[] = {
      {interior, 0.05, 0.05000354301684129, {1, 5, 9},
       {6.240903368716146, 6.007892329149866, 3.3115207598582397}},
      {interior, 0.001, 0.0010001868653626573, {1, 5, 9},
       {6.309750210895898, 6.040971224494293, 3.442092377102608}},
      // Uneven weights, the end points weighted as well.
      {{0.5, 1.0, 2.0, 1.0, 0.7, 1.0, 1.5, 1.0, 1.0, 0.8, 0.3}, 0.3, 0.30001445898811074,
       {0, 5, 10}, {6.202716464532302, 5.885736350807536, 2.3496280319746314}},
  };
  for (const Case& k : cases) {
    const SmoothSpline s(c.x.data(), c.y.data(), k.weights.data(), c.n(), k.s);
    EXPECT_NEAR(s.ResidualSum, k.residual, k.residual * 1e-9) << k.s;
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(s.Evaluate(c.x[k.points[j]], 0), k.fitted[j], 1e-9) << k.s << " " << j;
  }
}

TEST(SmoothSplineTest, LargeFactorGivesTheChordAndZeroRestoresInterpolation) {
  NoisyCurve c;
  const int n = c.n();
  SmoothSpline s(c.x.data(), c.y.data(), c.w.data(), n, 0.0);
  const std::vector<double> interpolating = s.Coefficients;

  s.SetSmoothing(1.0e6);  // more than any residual: the straight line through both ends
  const double slope = (c.y[n - 1] - c.y[0]) / (c.x[n - 1] - c.x[0]);
  for (double t : {0.0, 2000.0, 7777.0, 14999.0})
    EXPECT_NEAR(s.Evaluate(t, 0), c.y[0] + slope * t, 1e-9) << t;
  s.FitStatistics();
  EXPECT_EQ(s.CurvatureSquareSum, 0.0);
  EXPECT_LT(s.ResidualSum, 1.0e6);

  s.SetSmoothing(0.0);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(s.Evaluate(c.x[i], 0), c.y[i], 1e-12) << i;
  for (size_t i = 0; i < interpolating.size(); ++i)
    EXPECT_NEAR(s.Coefficients[i], interpolating[i], 1e-12) << i;
}

TEST(SmoothSplineTest, SetDataReusesStorageWithoutStaleValues) {
  NoisyCurve c;
  SmoothSpline s(c.x.data(), c.y.data(), c.w.data(), c.n(), 0.0);
  s.SetSmoothing(0.05);
  const double x[] = {0, 1, 2, 4}, y[] = {1, 3, 2, 5}, w[] = {0, 0, 0, 0};
  s.SetData(x, y, w, 4, 0.0);
  EXPECT_EQ(s.Capacity, c.n());
  EXPECT_EQ(s.Count, 4);
  const SmoothSpline fresh(x, y, w, 4, 0.0);
  for (double t : {0.0, 0.5, 1.5, 3.0, 4.0})
    for (int order = 0; order < 4; ++order)
      EXPECT_DOUBLE_EQ(s.Evaluate(t, order), fresh.Evaluate(t, order)) << t << " " << order;
}

TEST(SmoothSplineTest, AbscissasNotRisingPrintNothing) {
  // The first pair, a middle pair and the last pair out of order: the fit still ends, and
  // nothing reaches either output stream.
  const std::vector<double> cases[] = {{1, 1, 2}, {0, 2, 1.5, 3}, {0, 1, 2, 2}};
  for (const std::vector<double>& x : cases) {
    const std::vector<double> y(x.size(), 1.0), w(x.size(), 0.0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SmoothSpline s(x.data(), y.data(), w.data(), static_cast<int>(x.size()), 0.0);
    s.SetSmoothing(0.5);
    s.Evaluate(x.back() - 0.1, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << x[1];
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << x[1];
  }
}

TEST(SmoothSplineTest, NonFiniteFactorEnds) {
  NoisyCurve c;
  SmoothSpline s(c.x.data(), c.y.data(), c.w.data(), c.n(), 0.0);
  s.SetSmoothing(std::nan(""));  // a damaged stored factor must not hang the fit
  s.SetSmoothing(0.0);
  EXPECT_NEAR(s.Evaluate(c.x[3], 0), c.y[3], 1e-12);
}

TEST(SmoothSplineTest, AutoFactorOnStraightLinesIsZero) {
  const std::vector<std::vector<double>> lines{{2, 4, 6, 8, 10}, {0.3, 0.4, 0.5, 0.6, 0.7}};
  const double x[] = {0, 1, 2, 3, 4}, w[] = {0, 0, 0, 0, 0};
  for (const auto& y : lines) {
    SmoothSpline s(x, y.data(), w, 5, 0.0);
    EXPECT_EQ(s.AutoSmoothingFactor(), 0.0);
    EXPECT_EQ(s.ChosenFactor, 0.0);
  }
}

// Bracket tops and factors from a separate model of the search (dense fits, same sampling).
TEST(SmoothSplineTest, AutoFactorFollowsTheSearch) {
  struct Case {
    std::vector<double> x, y;
    double upperBound, factor;
  };
  const NoisyCurve pressure;
  const Case cases[] = {
      {pressure.x, pressure.y, 17.8896484375, 0.015056749936197909},
      {{0, 2000, 4000, 6000, 8000, 10000, 12000, 14000}, {3.1, 4.3, 5.2, 6.5, 7.1, 8.0, 8.3, 8.9},
       2.2657470703125, 0.0029379184861583153},
  };
  for (const Case& c : cases) {
    const std::vector<double> w(c.x.size(), 0.0);
    SmoothSpline s(c.x.data(), c.y.data(), w.data(), static_cast<int>(c.x.size()), 0.0);
    const double factor = s.AutoSmoothingFactor();
    EXPECT_DOUBLE_EQ(s.FactorUpperBound, c.upperBound);
    EXPECT_NEAR(factor, c.factor, c.factor * 1e-9);
  }
}

TEST(SmoothSplineTest, AutoFactorOnNoisyFanCurve) {
  NoisyCurve c;
  SmoothSpline s(c.x.data(), c.y.data(), c.w.data(), c.n(), 0.0);
  const std::vector<double> before = s.Coefficients;
  const double factor = s.AutoSmoothingFactor();
  EXPECT_GT(factor, 0.0);
  EXPECT_EQ(s.ChosenFactor, factor);
  EXPECT_GT(s.FactorUpperBound, factor);
  EXPECT_EQ(s.Coefficients, before);  // the search leaves the spline itself alone

  // The bracket top is the smallest factor (to 1/65536 of the bracket) that flattens the fit.
  SmoothSpline w(c.x.data(), c.y.data(), c.w.data(), c.n(), 0.0);
  w.SetSmoothing(s.FactorUpperBound);
  w.FitStatistics();
  EXPECT_EQ(w.CurvatureSquareSum, 0.0);
  w.SetSmoothing(s.FactorUpperBound * 0.99);
  w.FitStatistics();
  EXPECT_GT(w.CurvatureSquareSum, 0.0);

  s.SetSmoothing(factor);
  s.FitStatistics();
  EXPECT_GT(s.RmsResidual, 0.0);
  EXPECT_NEAR(s.Evaluate(c.x.front(), 0), c.y.front(), 1e-12);
  EXPECT_NEAR(s.Evaluate(c.x.back(), 0), c.y.back(), 1e-12);
}

// The same number to the last bit, or no number in both (the sign a processor gives a result
// that is no number follows the order of the operands, which the compiler may turn).
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The bracket's top as one fit after another finds it: the factor halved towards the smallest
// that flattens the fit, sixteen times past the first that bends it (or up to 64 halvings where
// none does), whatever the curve.
TEST(SmoothSplineTest, BracketTopAsOneFitAfterAnotherFindsIt) {
  const NoisyCurve pressure;
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> ys{pressure.y};
  for (const double figure : {1e8, 1e18, double{FLT_MAX}, -1e18, inf}) {
    ys.push_back(pressure.y);
    ys.back()[0] = figure;
  }
  ys.push_back(pressure.y);
  ys.back()[5] = 1e10;
  ys.push_back(pressure.y);
  for (double& y : ys.back()) y *= 1e-9;
  ys.push_back({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 + 1e-12});
  for (const std::vector<double>& y : ys) {
    SCOPED_TRACE("y " + std::to_string(y[0]) + " " + std::to_string(y[5]));
    const int n = pressure.n();
    SmoothSpline s(pressure.x.data(), y.data(), pressure.w.data(), n, 0.0);
    s.AutoSmoothingFactor();
    SmoothSpline w(pressure.x.data(), y.data(), pressure.w.data(), n, 0.0);
    w.SetSmoothing(0.0);
    w.FitStatistics();
    if (!(w.CurvatureSquareSum > 0.0)) {
      EXPECT_EQ(s.FactorUpperBound, 0.0);
      continue;
    }
    double lo = 0.0, hi = 65536.0;
    bool bending = false, flat = false;
    for (int pass = 0, counted = 0; counted < 16; ++pass) {
      if (!bending && pass >= 64) {
        flat = true;
        break;
      }
      const double mid = (lo + hi) / 2.0;
      w.SetSmoothing(mid);
      w.FitStatistics();
      (w.CurvatureSquareSum > 0.0 ? lo : hi) = mid;
      bending = bending || w.CurvatureSquareSum > 0.0;
      counted += bending ? 1 : 0;
    }
    EXPECT_TRUE(Same(s.FactorUpperBound, hi)) << s.FactorUpperBound << " " << hi;
    if (flat) {
      EXPECT_EQ(s.ChosenFactor, 0.0);
    }
  }
}

// Each factor's residual and roughness as SetSmoothing and FitStatistics give them on `alone`.
void ExpectEachFitAlone(const std::string& name, const std::vector<double>& factors,
                        const std::vector<double>& residual, const std::vector<double>& roughness,
                        SmoothSpline& alone) {
  for (size_t k = 0; k < factors.size(); ++k) {
    SCOPED_TRACE(name + ", factor " + std::to_string(factors[k]));
    alone.SetSmoothing(factors[k]);
    alone.FitStatistics();
    EXPECT_TRUE(Same(residual[k], alone.ResidualSum)) << residual[k] << " " << alone.ResidualSum;
    EXPECT_TRUE(Same(roughness[k], alone.CurvatureSquareSum))
        << roughness[k] << " " << alone.CurvatureSquareSum;
  }
}

// The scans fit many factors side by side; each result must be what one fit at that factor
// gives, to the last bit, whatever the curve: ordinary, a point out of all measure (the figures
// an import takes), no number, too few points, abscissas that do not rise.
TEST(SmoothSplineTest, ScannedFactorsFitAsEachFactorAlone) {
  const NoisyCurve pressure;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Curve {
    const char* name;
    std::vector<double> x, y;
  };
  std::vector<Curve> curves{{"ordinary", pressure.x, pressure.y},
                            {"three points", {0, 1, 2}, {0, 1, 0}},
                            {"four points", {0, 5, 9, 12}, {4, 4.4, 3.9, 2.5}},
                            {"not rising", {0, 2, 1, 3, 4}, {1, 2, 3, 2, 1}},
                            {"a straight line", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}}};
  for (const double figure : {1e18, 1e25, double{FLT_MAX}, DBL_MAX, -1e18, inf, nan}) {
    for (const size_t at : {size_t{0}, size_t{5}}) {
      Curve c{"a figure out of measure", pressure.x, pressure.y};
      c.y[at] = figure;
      curves.push_back(c);
    }
  }
  for (const Curve& c : curves) {
    const int n = static_cast<int>(c.x.size());
    const std::vector<double> w(c.x.size(), 0.0);
    SmoothSpline probe(c.x.data(), c.y.data(), w.data(), n, 0.0);
    // The residual at p = 0, where the iteration stops at once, and the search's own scan.
    probe.SetSmoothing(DBL_MAX);
    const double flat = probe.ResidualSum;
    std::vector<double> factors{0.0, -1.0, nan, inf, 1e-300, flat, std::nextafter(flat, 0.0)};
    const double top = probe.AutoSmoothingFactor() * 4.0 + 1.0;
    for (int i = 0; i < 100; ++i) factors.push_back(top * i * 0.01);
    for (const double f : {1e-3, 1.0, 1e12, 1e40, 1e300}) factors.push_back(f);
    const int count = static_cast<int>(factors.size());
    SmoothSpline scanned(c.x.data(), c.y.data(), w.data(), n, 0.0);
    std::vector<double> residual(factors.size()), roughness(factors.size());
    scanned.ScanFactors(factors.data(), count, residual.data(), roughness.data());
    SmoothSpline alone(c.x.data(), c.y.data(), w.data(), n, 0.0);
    ExpectEachFitAlone(std::string(c.name) + " y " + std::to_string(c.y[0]), factors, residual,
                       roughness, alone);
    // Left fitted as the last factor fits it.
    EXPECT_EQ(scanned.SmoothingFactor, factors.back());
    for (size_t i = 0; i < 4 * c.x.size(); ++i) {
      EXPECT_TRUE(Same(scanned.Coefficients[i], alone.Coefficients[i]))
          << c.name << " coefficient " << i;
    }
  }
}

// Scans that take up what earlier scans solved: the list turned round, the factors near the last
// scan's (as the search's are), the same ones again, and then another curve with the same memory;
// every fit as its factor alone gives it. On abscissas a millionth apart every iteration starts at
// p = 1 and halves from there, so two curves meet at the same p's with other solves.
TEST(SmoothSplineTest, ScansTakingUpEarlierSolvesFitAsEachFactorAlone) {
  const NoisyCurve pressure;
  struct Curve {
    std::vector<double> x, y;
  };
  std::vector<Curve> curves{{pressure.x, pressure.y}};
  for (const double figure : {1e8, 1e10, 1e18, double{FLT_MAX}}) {
    curves.push_back(curves.front());
    curves.back().y[0] = figure;
  }
  std::vector<double> close = pressure.x;
  for (double& x : close) x *= 1e-6;
  curves.push_back({close, pressure.y});
  curves.push_back({close, pressure.y});
  curves.back().y[3] += 0.4;
  SmoothSpline::ScanMemory memory;
  for (const Curve& c : curves) {
    const int n = static_cast<int>(c.x.size());
    const std::vector<double> w(c.x.size(), 0.0);
    SmoothSpline probe(c.x.data(), c.y.data(), w.data(), n, 0.0);
    const double top = probe.AutoSmoothingFactor() * 4.0 + 1.0;
    // The last scan is the first again, so that the next curve's first scan meets it.
    std::vector<std::vector<double>> scans;
    for (const double shift : {1.0, 1.0, 1.0 + 1e-9, 1.0 + 1e-12, 0.5, 1.0}) {
      scans.emplace_back();
      for (int i = 0; i < 100; ++i) scans.back().push_back(top * shift * i * 0.01);
    }
    std::reverse(scans[1].begin(), scans[1].end());
    SmoothSpline scanned(c.x.data(), c.y.data(), w.data(), n, 0.0);
    SmoothSpline alone(c.x.data(), c.y.data(), w.data(), n, 0.0);
    for (const std::vector<double>& factors : scans) {
      std::vector<double> residual(factors.size()), roughness(factors.size());
      scanned.ScanFactors(factors.data(), static_cast<int>(factors.size()), residual.data(),
                          roughness.data(), memory, false);
      ExpectEachFitAlone("x " + std::to_string(c.x[1]) + " y " + std::to_string(c.y[0]), factors,
                         residual, roughness, alone);
    }
  }
}

// A factor whose iteration ends at a step that the last scan's fit at its place went past: the
// residual found there ends it at once. The fit takes the step's residual, but the solve it ends
// with is its own. (Abscissas a millionth apart: every iteration halves its way down from p = 1,
// so the factor's iteration walks the last fit's steps up to there.)
TEST(SmoothSplineTest, AFitEndingWhereTheLastScansFitWentOnFitsAsItsFactorAlone) {
  const NoisyCurve pressure;
  std::vector<double> x = pressure.x;
  for (double& at : x) at *= 1e-6;
  const int n = pressure.n();
  SmoothSpline scanned(x.data(), pressure.y.data(), pressure.w.data(), n, 0.0);
  SmoothSpline alone = scanned;
  SmoothSpline::ScanMemory memory;
  std::vector<double> factors;
  for (int i = 0; i < 100; ++i) factors.push_back(20.0 * i * 0.01);
  std::vector<double> residual(factors.size()), roughness(factors.size());
  scanned.ScanFactors(factors.data(), 100, residual.data(), roughness.data(), memory, false);
  int midway = 0;
  for (size_t k = 0; k < factors.size(); ++k) {
    const std::vector<SmoothSpline::ScanMemory::Step>& steps = memory.last.steps[k];
    if (steps.size() < 3) continue;
    const SmoothSpline::ScanMemory::Step& step = steps[steps.size() / 2];
    factors[k] = step.solved * ((1.0 - step.p) * (1.0 - step.p));
    ++midway;
  }
  ASSERT_GT(midway, 80);
  scanned.ScanFactors(factors.data(), 100, residual.data(), roughness.data(), memory, false);
  ExpectEachFitAlone("ending midway", factors, residual, roughness, alone);
}

// The same promise over generated curves: 4 to 16 rising abscissas, a fan curve's shape with
// scatter, at times one point out of all measure, and factors from nothing to far past the
// residual, scanned twice, the second time a little apart.
RC_GTEST_PROP(SmoothSplineTest, ScannedFactorsFitAsEachFactorAloneOnGeneratedCurves, ()) {
  const int n = *rc::gen::inRange(4, 17);
  const auto steps = *rc::gen::container<std::vector<int>>(n, rc::gen::inRange(1, 4000));
  const auto scatter = *rc::gen::container<std::vector<int>>(n, rc::gen::inRange(-50, 51));
  std::vector<double> x, y;
  double at = 0.0;
  for (int i = 0; i < n; ++i) {
    at += steps[i];
    const double f = static_cast<double>(i) / (n - 1);
    x.push_back(at);
    y.push_back(5.0 * (1.0 + 0.3 * f - 1.1 * f * f * f) + 0.002 * scatter[i]);
  }
  if (*rc::gen::arbitrary<bool>()) {
    y[*rc::gen::inRange(0, n)] = *rc::gen::element(
        1e8, 1e10, 1e18, 1e25, double{FLT_MAX}, -1e18, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN());
  }
  const auto power = [](int e) { return std::pow(10.0, e / 100.0); };
  auto factors = *rc::gen::container<std::vector<double>>(
      40, rc::gen::map(rc::gen::inRange(-1300, 4200), power));
  factors.front() = 0.0;
  const std::vector<double> w(x.size(), 0.0);
  SmoothSpline scanned(x.data(), y.data(), w.data(), n, 0.0);
  SmoothSpline alone(x.data(), y.data(), w.data(), n, 0.0);
  // A scan alone, then one near it that takes up its solves.
  SmoothSpline::ScanMemory memory;
  const double shift = 1.0 + *rc::gen::inRange(0, 1000) * 1e-12;
  for (const double times : {1.0, shift}) {
    std::vector<double> scan;
    for (const double f : factors) scan.push_back(f * times);
    std::vector<double> residual(scan.size()), roughness(scan.size());
    scanned.ScanFactors(scan.data(), static_cast<int>(scan.size()), residual.data(),
                        roughness.data(), memory);
    for (size_t k = 0; k < scan.size(); ++k) {
      alone.SetSmoothing(scan[k]);
      alone.FitStatistics();
      RC_ASSERT(Same(residual[k], alone.ResidualSum));
      RC_ASSERT(Same(roughness[k], alone.CurvatureSquareSum));
    }
  }
}

}  // namespace
