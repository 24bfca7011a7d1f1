/*
 * Fits a cubic smoothing spline to weighted points and can choose the smoothing factor itself.
 * SetData stores the points and runs Smooth, which builds the band matrices in SetupQ, solves them
 * in Chol1D for a blend p between straight line (0) and interpolation (1), and adjusts p until the
 * weighted residual sum is near the factor. The solve and the finished coefficients share one
 * array, so Evaluate and FitStatistics need a completed Smooth. AutoSmoothingFactor refits a
 * private copy many times and leaves this object's own fit alone.
 */
#include "engine/SmoothSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/SplineCurvature.h"

namespace {

// Bounds of the factor search. Before the bracket first finds a bending fit, each pass halves the
// top; 64 halvings take 65536 down to about 3.5e-15, below which the data are a straight line.
constexpr int kMaxBracketSearchPasses = 64;
// Counted from the first factor that still bends, that one included. If 128 flattens and 64 bends,
// the bracket is 64 wide, and 15 more halvings bring it to about 0.002.
constexpr int kBracketPasses = 16;
constexpr int kMaxScans = 50;
// The scan looks for the place where the scaled slope of roughness against residual rises past
// this value.
constexpr double kKneeSlope = -114.5;
// Scanning ends once the slope changes by less than this across the knee.
constexpr double kKneeJump = 1.145;

}  // namespace

SmoothSpline::SmoothSpline() = default;

SmoothSpline::SmoothSpline(const double* x, const double* y, const double* weights, int n,
                           double s) {
  SetData(x, y, weights, n, s);
}

// A weight acts as the point's allowed deviation: a larger one lets the curve pass further away,
// and 0 pins it to the point. Null arrays or a negative count become an empty set; fewer than
// three points leave the spline invalid.
void SmoothSpline::SetData(const double* x, const double* y, const double* weights, int n,
                           double s) {
  if (n < 0 || x == nullptr || y == nullptr || weights == nullptr) n = 0;
  // Buffers only grow. Their columns are spaced by the current count, not by Capacity, so on reuse
  // old values would land in other columns; hence the zero fill.
  if (Capacity < n) {
    Coefficients.assign(4 * static_cast<size_t>(n), 0.0);
    WorkSpace.assign(7 * static_cast<size_t>(n), 0.0);
    XData.assign(n, 0.0);
    YData.assign(n, 0.0);
    Weights.assign(n, 0.0);
    Capacity = n;
  } else {
    std::fill(Coefficients.begin(), Coefficients.end(), 0.0);
    std::fill(WorkSpace.begin(), WorkSpace.end(), 0.0);
  }
  std::copy(x, x + n, XData.begin());
  std::copy(y, y + n, YData.begin());
  std::copy(weights, weights + n, Weights.begin());
  Count = n;
  SmoothingFactor = s;
  IsValid = n > 2;
  ResidualSum = Smooth(s);
}

// Replaces the weights given to SetData: both ends are pinned and inner points count equally, or
// all are pinned when s is 0.
void SmoothSpline::SetSmoothing(double s) {
  if (!IsValid) return;
  const int n = Count;
  Weights[0] = 0.0;
  Weights[n - 1] = 0.0;
  for (int i = 1; i < n - 1; ++i) Weights[i] = s != 0.0 ? 1.0 : 0.0;
  SmoothingFactor = s;
  ResidualSum = Smooth(s);
}

// Fills the work space by columns: 3 holds the steps in x, 0 to 2 the rows of Q'D, and 4 to 6 the
// diagonal and two side bands of Q'D²Q. Chol1D overwrites 0 to 2 only, so one setup serves every p
// tried.
bool SmoothSpline::SetupQ() {
  const int n = Count;
  const double* x = XData.data();
  const double* y = YData.data();
  const double* dy = Weights.data();
  double* qty = Coefficients.data() + 3 * n;
  auto v = [this, n](int i, int k) -> double& { return WorkSpace[k * n + i]; };
  // Abscissas that do not rise strictly stop the build; the engine prints nothing.
  if (!(x[1] > x[0])) return false;
  v(0, 3) = x[1] - x[0];
  for (int i = 1; i <= n - 2; ++i) {
    if (!(x[i + 1] > x[i])) return false;
    v(i, 3) = x[i + 1] - x[i];
    v(i, 0) = dy[i - 1] / v(i - 1, 3);
    v(i, 1) = -dy[i] / v(i, 3) - dy[i] / v(i - 1, 3);
    v(i, 2) = dy[i + 1] / v(i, 3);
  }
  v(n - 1, 0) = 0.0;
  for (int i = 1; i <= n - 2; ++i)
    v(i, 4) = v(i, 0) * v(i, 0) + v(i, 1) * v(i, 1) + v(i, 2) * v(i, 2);
  for (int i = 2; i <= n - 2; ++i) v(i - 1, 5) = v(i - 1, 1) * v(i, 0) + v(i - 1, 2) * v(i, 1);
  v(n - 2, 5) = 0.0;
  for (int i = 3; i <= n - 2; ++i) v(i - 2, 6) = v(i - 2, 2) * v(i, 0);
  v(n - 3, 6) = 0.0;
  v(n - 2, 6) = 0.0;

  double prev = (y[1] - y[0]) / v(0, 3);
  for (int i = 1; i <= n - 2; ++i) {
    const double diff = (y[i + 1] - y[i]) / v(i, 3);
    // Change of slope at each inner point: for x = 0, 1, 3 and y = 0, 2, 3 the slopes are 2 and
    // 0.5, giving -1.5.
    qty[i] = diff - prev;
    prev = diff;
  }
  return true;
}

// Solves for u, a scaled second derivative, in coefficient column 2 and leaves Qu in column 0. It
// reads column 3, which Smooth later overwrites, so SetupQ must run again before each new fit.
void SmoothSpline::Chol1D(double p) {
  const int n = Count;
  const double* qty = Coefficients.data() + 3 * n;
  double* u = Coefficients.data() + 2 * n;
  double* qu = Coefficients.data();
  auto v = [this, n](int i, int k) -> double& { return WorkSpace[k * n + i]; };

  // The matrix 6(1-p) Q'D²Q + p R, symmetric pentadiagonal.
  const double six1mp = 6.0 * (1.0 - p);
  const double twop = 2.0 * p;
  for (int i = 1; i <= n - 2; ++i) {
    v(i, 0) = six1mp * v(i, 4) + twop * (v(i - 1, 3) + v(i, 3));
    v(i, 1) = six1mp * v(i, 5) + p * v(i, 3);
    v(i, 2) = six1mp * v(i, 6);
  }

  // Three points leave one unknown, so a division does. For the points 0, 1, 3 above and p = 1 the
  // divisor is 2 * (1 + 2) = 6 and u[1] = -0.25.
  if (n - 2 < 2) {
    u[0] = 0.0;
    u[1] = qty[1] / v(1, 0);
    u[2] = 0.0;
  } else {
    // Banded Cholesky (L D L') in place.
    for (int i = 1; i <= n - 3; ++i) {
      double ratio = v(i, 1) / v(i, 0);
      v(i + 1, 0) = v(i + 1, 0) - ratio * v(i, 1);
      v(i + 1, 1) = v(i + 1, 1) - ratio * v(i, 2);
      v(i, 1) = ratio;
      ratio = v(i, 2) / v(i, 0);
      v(i + 2, 0) = v(i + 2, 0) - ratio * v(i, 2);
      v(i, 2) = ratio;
    }
    u[0] = 0.0;
    // The forward pass reads this cell at i = 1, where no row lies two above.
    v(0, 2) = 0.0;
    u[1] = qty[1];
    for (int i = 1; i <= n - 3; ++i) u[i + 1] = qty[i + 1] - v(i, 1) * u[i] - v(i - 1, 2) * u[i - 1];
    // Must be zero before the back substitution, whose first step reads u[n - 1].
    u[n - 1] = 0.0;
    u[n - 2] = u[n - 2] / v(n - 2, 0);
    for (int i = n - 3; i >= 1; --i) u[i] = u[i] / v(i, 0) - u[i + 1] * v(i, 1) - v(i, 2) * u[i + 2];
  }

  double prev = 0.0;
  for (int i = 1; i <= n - 1; ++i) {
    qu[i] = (u[i] - u[i - 1]) / v(i - 1, 3);
    // Each entry becomes the difference of two neighbouring slopes of u; the last has no slope
    // after it, hence the sign change below the loop.
    qu[i - 1] = qu[i] - prev;
    prev = qu[i];
  }
  qu[n - 1] = -qu[n - 1];
}

// Leaves out the factor (1 - p)², which PIteration::Ends applies; at p = 0 it is 1, so Smooth uses
// the sum directly.
double SmoothSpline::ResidualOfSolve() const {
  double sum = 0.0;
  for (int i = 0; i < Count; ++i) {
    const double r = Coefficients[i] * Weights[i];
    sum += r * r;
  }
  return sum * 36.0;
}

// With one step of 2 and u = 1, 3 the sum is 2 * (1 * 4 + 9) = 26.
double SmoothSpline::UtRU(const double* dx, const double* u, int n) {
  double utru = 0.0;
  for (int i = 1; i <= n - 1; ++i) utru += dx[i - 1] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
  return utru;
}

// The initializer of change reads the member p, so p must be declared before it.
SmoothSpline::PIteration::PIteration(double s, double r0, double utru)
    : s(s), p(std::min((r0 - s) / (24.0 * utru), 1.0)), change(p), prevR(r0) {}

// Takes the residual of the solve at the current p and either ends or sets the next p. The
// tolerance tests come before p moves, so on those exits p, r and the solved coefficients belong
// together.
bool SmoothSpline::PIteration::Ends(double solved) {
  r = solved * ((1.0 - p) * (1.0 - p));
  if (std::abs(s - r) <= 0.001 * s) return true;
  if (change <= 0.001 * p) return true;
  if (!std::isfinite(r) || !std::isfinite(p)) return true;
  if (r < s) {
    // p too large: step back from the last p that left too much residual
    change = change / 2.0;
    // With prevP 0.2 and change 0.4, a p of 0.6 falls back to 0.4.
    p = prevP + change;
    overshot = true;
  } else {
    change = overshot ? change / 2.0 : change * 2.0;
    if (r < prevR) {
      // Straight line through the last two residuals, used only when shorter than the planned
      // step: from p = 0, r = 10 to p = 0.5, r = 6 with s = 4 it gives 0.25.
      const double secant = (p - prevP) / (r - prevR) * (s - r);
      if (secant < change) change = secant;
    }
    prevP = p;
    p = prevP + change;
    if (p > 1.0) {
      p = 1.0;
      // Keeps p equal to prevP + change, on which the step back relies.
      change = 1.0 - prevP;
    }
    prevR = r;
  }
  return ++iteration >= kMaxPIterations;
}

// Returns the residual sum reached. With s at or below 0 the curve goes through the points; if the
// straight line already stays within s, p remains 0 and no iteration runs.
double SmoothSpline::Smooth(double s) {
  if (!IsValid || Count <= 2) return 0.0;
  const int n = Count;
  SetupQ();  // on abscissas that do not rise, the fit goes on with what the work space holds

  double p;
  double r;
  if (s <= 0.0) {
    p = 1.0;
    Chol1D(p);
    r = 0.0;
  } else {
    p = 0.0;
    Chol1D(p);
    r = ResidualOfSolve();
    if (!(r <= s)) {
      PIteration step(s, r, UtRU(WorkSpace.data() + 3 * n, Coefficients.data() + 2 * n, n));
      do {
        Chol1D(step.p);
      } while (!step.Ends(ResidualOfSolve()));
      p = step.p;
      r = step.r;
    }
  }

  double* a0 = Coefficients.data();
  double* a1 = a0 + n;
  double* a2 = a0 + 2 * n;
  double* a3 = a0 + 3 * n;
  const double* dx = WorkSpace.data() + 3 * n;
  // Column 0 still holds Qu here and becomes the fitted values, so this must precede the slopes
  // below, which read them.
  for (int i = 0; i < n; ++i) a0[i] = YData[i] - 6.0 * (1.0 - p) * (Weights[i] * Weights[i]) * a0[i];
  for (int i = 0; i < n; ++i) a2[i] = 6.0 * a2[i] * p;
  // Columns hold derivatives, not powers, which is why Evaluate divides by 2 and 6. In the
  // three-point example a2[1] = -1.5, a3[0] = -1.5 and a1[0] = 2 + 0.25 = 2.25.
  for (int i = 0; i <= n - 2; ++i) {
    a3[i] = (a2[i + 1] - a2[i]) / dx[i];
    a1[i] = (a0[i + 1] - a0[i]) / dx[i] - (a2[i] + a3[i] / 3.0 * dx[i]) / 2.0 * dx[i];
  }
  return r;
}

// Gives the value (order 0) or a derivative up to the third. Outside the data it returns -1, which
// a curve may also take; Covers tells the two apart.
double SmoothSpline::Evaluate(double x, int order) const {
  if (!IsValid) return 0.0;
  const int n = Count;
  if (x < XData[0] || x > XData[n - 1]) return -1.0;
  if (order < 0 || order > 3) return 0.0;
  const double* a = Coefficients.data();
  for (int i = 0; i <= n - 2; ++i) {
    if (XData[i] <= x && x < XData[i + 1]) {
      const double h = x - XData[i];
      const double c0 = a[i], c1 = a[n + i], c2 = a[2 * n + i], c3 = a[3 * n + i];
      switch (order) {
        case 0: return c0 + h * c1 + h * h * c2 / 2.0 + h * h * h * c3 / 6.0;
        case 1: return c1 + h * c2 + h * h * c3 / 2.0;
        case 2: return c2 + h * c3;
        default: return c3;
      }
    }
  }
  return a[order * n + n - 1];
}

bool SmoothSpline::Covers(double x) const {
  return IsValid && x >= XData[0] && x <= XData[Count - 1];
}

void SmoothSpline::FitStatistics() {
  if (!IsValid) return;
  const int n = Count;
  const double* x = XData.data();

  double sum = 0.0;
  int weighted = 0;
  for (int i = 0; i < n; ++i) {
    // Pinned points would only dilute the mean.
    if (Weights[i] == 0.0) continue;
    const double d = YData[i] - Evaluate(x[i], 0);
    sum += d * d;
    ++weighted;
  }
  RmsResidual = weighted > 0 ? std::sqrt(sum / weighted) : 0.0;

  CurvatureSum = 0.0;
  CurvatureSquareSum = 0.0;
  // A thousandth of the range is the sampling step, and both sums are built from second derivative
  // times step.
  const double h = (x[n - 1] - x[0]) * 0.001;
  if (!(h > 0.0)) return;
  double absSum = 0.0;
  double squareSum = 0.0;
  bool rising = true;
  for (int i = 0; i + 1 < n; ++i) rising = rising && x[i] < x[i + 1];
  if (rising) {
    RisingCurvature(x, n, h, Coefficients.data() + 2 * n, Coefficients.data() + 3 * n, absSum,
                    squareSum);
  } else {
    const double last = x[n - 1];
    double t = x[0];
    for (int k = 0; k <= 1001 && t <= last; ++k, t += h) {
      const double g = Evaluate(t, 2) * h;
      absSum += std::abs(g);
      squareSum += g * g;
    }
  }
  CurvatureSum = absSum;
  CurvatureSquareSum = squareSum;
}

void SmoothSpline::RisingCurvature(const double* x, int n, double h, const double* a2,
                                   const double* a3, double& absSum, double& squareSum) {
  SumRisingCurvature(x, n, h, a2, a3, [](double& g) { g = std::abs(g); }, absSum, squareSum);
}

// Finds the range of factors that still bend the fit, then narrows on the knee inside it. The
// result and the scan arrays are stored here, but the caller must still apply the factor. An
// invalid spline gives 0 and changes nothing.
double SmoothSpline::AutoSmoothingFactor() {
  if (!IsValid) return 0.0;
  SmoothSpline w(XData.data(), YData.data(), Weights.data(), Count, SmoothingFactor);
  w.SetSmoothing(0.0);
  w.FitStatistics();
  const double r0 = w.CurvatureSquareSum;
  if (!(r0 > 0.0)) {
    // Points on a straight line: every factor gives the same fit.
    FactorUpperBound = 0.0;
    ChosenFactor = 0.0;
    return ChosenFactor;
  }

  // Bracket: the smallest factor that flattens the fit to a straight line.
  double lo = 0.0;
  double hi = 65536.0;
  bool bending = false;
  int counted = 0;
  for (int pass = 0; counted < kBracketPasses; ++pass) {
    if (!bending && pass >= kMaxBracketSearchPasses) {
      // Even the smallest factor tried flattens the fit: the data are a line within rounding.
      FactorUpperBound = hi;
      ChosenFactor = 0.0;
      return ChosenFactor;
    }
    const double mid = (lo + hi) / 2.0;
    w.SetSmoothing(mid);
    w.FitStatistics();
    // An exact test works because a flattened fit has p = 0, which makes its second derivatives
    // exactly zero.
    if (w.CurvatureSquareSum > 0.0) {
      lo = mid;
      bending = true;
    } else {
      hi = mid;
    }
    if (bending) ++counted;
  }
  FactorUpperBound = hi;

  // Scan: narrow on the knee of roughness against residual sum.
  lo = 0.0;
  hi = FactorUpperBound;
  // Each scan's factors lie near the last one's, and so do many of their fits' solves. The scans
  // need not leave w fitted.
  ScanMemory memory;
  for (int scan = 0; scan < kMaxScans; ++scan) {
    double factors[100];
    for (int i = 0; i < 100; ++i) factors[i] = lo + (hi - lo) * i * 0.01;
    w.ScanFactors(factors, 100, ScanResidual, ScanRoughness, memory, false);
    for (int j = 0; j < 99; ++j)
      ScanSlope[j] = ((ScanRoughness[j + 1] - ScanRoughness[j]) / r0) /
                     ((ScanResidual[j + 1] - ScanResidual[j]) / FactorUpperBound);
    // Used when no knee is found. Residuals can serve as factors because the fit drives its
    // residual towards the factor.
    double nextLo = ScanResidual[0];
    double nextHi = ScanResidual[1];
    double jump = -1.0;
    for (int k = 0; k <= 97; ++k) {
      if (ScanSlope[k] <= kKneeSlope && ScanSlope[k + 1] > kKneeSlope) {
        const double d = ScanResidual[k + 1] - ScanResidual[k];
        // Widens the range by one residual step on each side of the knee, but not below 0.
        nextLo = std::max(ScanResidual[k] - d, 0.0);
        nextHi = ScanResidual[k + 1] + d;
        jump = std::abs(ScanSlope[k + 1] - ScanSlope[k]);
        break;
      }
    }
    // The same range would repeat the same scan for ever.
    const bool stuck = nextLo == lo && nextHi == hi;
    lo = nextLo;
    hi = nextHi;
    if ((jump > 0.0 && jump < kKneeJump) || stuck) break;
  }
  ChosenFactor = (lo + hi) / 2.0;
  // Also turns a NaN into 0, since a comparison with NaN is false.
  if (!(ChosenFactor >= 0.0)) ChosenFactor = 0.0;
  return ChosenFactor;
}
