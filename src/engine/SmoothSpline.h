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
  // Fits with factor s and returns the weighted residual sum.
  double Smooth(double s);
  // Builds the banded system; false when the abscissas do not rise strictly.
  bool SetupQ();
  void Chol1D(double p);
  double ResidualOfSolve() const;
};
