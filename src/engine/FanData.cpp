/*
 * Turns a fan record's test points into one pressure curve and one power curve at base speed, then
 * reads them at other speeds, densities and widths by the fan laws. Construction sets the
 * conditions, fits both curves and settles their smoothing. The evaluations convert the asked flow
 * to the curves' own flow, look it up and scale the result; the AtFlow methods do so under the
 * conditions last set.
 */
#include "engine/FanData.h"

namespace {

constexpr double kStandardDensityRatio = 13.333333333333334;  // 1 / 0.075 lb/ft³
constexpr double kEfficiencyConstant = 6356.0;                // in wg · ACFM per horsepower
constexpr int kTestPoints = 15;

}  // namespace

FanData::FanData(const FanRecord& record, bool computeFactors, bool useStoredFactors)
    : Record(record) {
  const double base = Record.BaseRPM;
  // Gives BHPSpeed and SPSpeed their first values; they have no initializer of their own.
  SetConditions(base, 100.0, 0.075, base, 100.0);
  FitCurves();
  // With two points or fewer nothing is computed, and the stored factors are used instead if asked
  // for.
  if (computeFactors && SPCurve.Count > 2) {
    SPCurve.AutoSmoothingFactor();
    BHPCurve.AutoSmoothingFactor();
    SPCurve.SetSmoothing(SPCurve.ChosenFactor);
    BHPCurve.SetSmoothing(BHPCurve.ChosenFactor);
  } else if (useStoredFactors) {
    SPCurve.ChosenFactor = Record.SPSmoothing;
    BHPCurve.ChosenFactor = Record.BHPSmoothing;
    SPCurve.SetSmoothing(SPCurve.ChosenFactor);
    BHPCurve.SetSmoothing(BHPCurve.ChosenFactor);
  }
}

void FanData::FitCurves() {
  double flow[kTestPoints];
  double pressure[kTestPoints];
  double power[kTestPoints];
  double weights[kTestPoints] = {};
  const double base = Record.BaseRPM;
  int n = 0;
  for (int i = 0; i < kTestPoints; ++i) {
    const uint16_t testRpm = Record.TestRPM[i];
    // Skipping keeps the arrays free of gaps and avoids a division by zero; n counts the points
    // kept.
    if (testRpm == 0) continue;
    // Fan laws at constant density and width bring every point to base speed.
    const double k = base / testRpm;
    const uint32_t testFlow = Record.FlowRate[i];
    const double testSp = Record.TestSP[i];
    const double testBhp = Record.TestBHP[i];
    // With base 1000 and a test at 500 rpm, k is 2: flow doubles, pressure grows 4 times and power
    // 8 times.
    flow[n] = testFlow * k;
    pressure[n] = testSp * (k * k);
    power[n] = testBhp * (k * k * k);
    ++n;
  }
  SPCurve.SetData(flow, pressure, weights, n, 0.0);
  BHPCurve.SetData(flow, power, weights, n, 0.0);
}

// Divides by speed and width, so callers check both first. At base 1000, speed 2000 and width 80,
// a flow of 10000 reads the curve at 10000 * 0.5 * 1.25 = 6250.
double FanData::CurveFlow(double flow, double speed, double width) const {
  const double base = Record.BaseRPM;
  return flow * (base / speed) * (100.0 / width);
}

double FanData::StaticPressure(double flow, double speed, double density, double width) const {
  // Written as a negation so that NaN is refused too.
  if (!(speed > 0.0 && width > 0.0 && density > 0.0)) return 0.0;
  const double base = Record.BaseRPM;
  const double x = CurveFlow(flow, speed, width);
  const double speedRatio = speed / base;
  return speedRatio * speedRatio * (density * kStandardDensityRatio) * SPCurve.Evaluate(x, 0);
}

double FanData::BrakeHorsepower(double flow, double speed, double density, double width) const {
  if (!(speed > 0.0 && width > 0.0 && density > 0.0)) return 0.0;
  const double base = Record.BaseRPM;
  const double x = CurveFlow(flow, speed, width);
  const double speedRatio = speed / base;
  // Width scales power directly, while pressure feels it only through the curve flow.
  return width * 0.01 * (speedRatio * speedRatio * speedRatio) *
         (density * kStandardDensityRatio) * BHPCurve.Evaluate(x, 0);
}

void FanData::SetConditions(double powerSpeed, double powerWidth, double density,
                            double pressureSpeed, double pressureWidth) {
  BHPSpeed = powerSpeed;
  BHPWidth = powerWidth;
  EvalDensity = density;
  SPSpeed = pressureSpeed;
  SPWidth = pressureWidth;
}

double FanData::StaticPressureAtFlow(double flow) const {
  return StaticPressure(flow, SPSpeed, EvalDensity, SPWidth);
}

double FanData::BrakeHorsepowerAtFlow(double flow) const {
  return BrakeHorsepower(flow, BHPSpeed, EvalDensity, BHPWidth);
}

double FanData::StaticEfficiency(double flow) const {
  const double power = BrakeHorsepowerAtFlow(flow);
  if (!(power > 0.0)) return 0.0;
  return StaticPressureAtFlow(flow) * flow / (power * kEfficiencyConstant);
}

bool FanData::HasCurvesAtFlow(double flow) const {
  if (!(EvalDensity > 0.0)) return false;
  const auto covers = [&](const SmoothSpline& curve, double speed, double width) {
    // The sign tests come first, since CurveFlow divides by both.
    return speed > 0.0 && width > 0.0 && curve.Covers(CurveFlow(flow, speed, width));
  };
  return covers(SPCurve, SPSpeed, SPWidth) && covers(BHPCurve, BHPSpeed, BHPWidth);
}
