#pragma once
// Cubic smoothing spline (Reinsch's method in de Boor's formulation) with value and first to
// third derivatives, fit statistics and a search for a smoothing factor.
#include <vector>

class SmoothSpline {
 public:
  SmoothSpline();
  SmoothSpline(const double* x, const double* y, const double* weights, int n, double s);

  void SetData(const double* x, const double* y, const double* weights, int n, double s);
  void SetSmoothing(double s);
  // order 0-3; -1.0 outside the abscissa range, 0.0 when not valid.
  double Evaluate(double x, int order) const;
  // Whether Evaluate gives the fitted spline at x: a valid fit and x within the abscissas, the
  // last one included.
  bool Covers(double x) const;
  void FitStatistics();
  double AutoSmoothingFactor();
  // For each factor, the residual sum and the curvature's square sum that SetSmoothing(factor)
  // and then FitStatistics give, to the last bit; several factors are fitted side by side.
  // Leaves the spline fitted as the last factor fits it.
  void ScanFactors(const double* factors, int count, double* residual, double* roughness);
  // What a search's scans have solved, for the next scan of the same system to take up: a solve
  // is its p's alone, so a fit that comes to a p solved before takes that solve's residual.
  struct ScanMemory {
    struct Step {
      double p;
      double solved;  // the residual of the solve at p, before its (1 - p)² weight
    };
    // Each fit of a scan, at its factor's place k in the scan: its steps, and the solve it ended
    // with, n numbers from k·n in `ends`.
    struct Fits {
      std::vector<std::vector<Step>> steps;
      std::vector<double> ends;
    };
    // The system the solves are of: the abscissas' steps, the banded columns and Q'y.
    std::vector<double> system, qty;
    // Where the residual dwarfs the factor, every factor's iteration starts alike: the steps of a
    // factor of nothing, and their solves (n numbers each).
    std::vector<Step> trail;
    std::vector<double> trailSolves;
    bool trailMade = false;
    // The last scan's fits, where the next scan's factor at each place lies near; this scan's.
    Fits last, now;
    // The steps of each lane's fit so far.
    std::vector<std::vector<Step>> laneSteps;
  };
  // ScanFactors taking up what the scans before it with the same memory solved; the spline is
  // left fitted as the last factor fits it only where leaveFitted.
  void ScanFactors(const double* factors, int count, double* residual, double* roughness,
                   ScanMemory& memory, bool leaveFitted = true);

  std::vector<double> Coefficients;  // 4 rows of n: value, 1st, 2nd, 3rd derivative
  std::vector<double> WorkSpace;     // 7 columns of n
  std::vector<double> XData, YData, Weights;
  int Count = 0;
  int Capacity = 0;
  double SmoothingFactor = 0.0;
  double ResidualSum = 0.0;
  double RmsResidual = 0.0;
  double CurvatureSum = 0.0;
  double CurvatureSquareSum = 0.0;
  double ChosenFactor = 0.0;
  double FactorUpperBound = 0.0;
  double ScanResidual[100] = {};
  double ScanRoughness[100] = {};
  double ScanSlope[99] = {};
  bool IsValid = false;

 private:
  // The p iteration halves its step once it has overshot, so a finite fit ends long before this;
  // with the non-finite check it ends a fit whose numbers are broken (abscissas that do not
  // rise, a damaged stored factor).
  static constexpr int kMaxPIterations = 4096;

  // The iteration on p for a factor s, from the fit at p = 0 (residual r0, roughness utru): one
  // step after each solve.
  struct PIteration {
    PIteration(double s, double r0, double utru);
    // After the solve at p left `solved` (the residual before its (1 - p)² weight): whether the
    // fit ends at p, else the next p to solve at.
    bool Ends(double solved);
    double s;
    double p;
    double change;
    double prevP = 0.0;
    double prevR;
    double r = 0.0;  // the residual at the last p solved
    bool overshot = false;
    int iteration = 0;
  };
  // The roughness of the solve u over the abscissas' steps dx, where the iteration starts.
  static double UtRU(const double* dx, const double* u, int n);

  // The second derivative sampled at about 1001 steps over rising abscissas, each sample times
  // the step h: the sums of its magnitudes and of its squares.
  static void RisingCurvature(const double* x, int n, double h, const double* a2, const double* a3,
                              double& absSum, double& squareSum);
  // Fits with factor s and returns the weighted residual sum.
  double Smooth(double s);
  // Builds the banded system; false when the abscissas do not rise strictly.
  bool SetupQ();
  void Chol1D(double p);
  double ResidualOfSolve() const;
};
