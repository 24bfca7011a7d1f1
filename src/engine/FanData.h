#pragma once
// Performance curves of one fan record: static pressure and brake horsepower against flow at
// base speed, evaluated at any speed, density and width by the fan laws.
#include "engine/FanRecord.h"
#include "engine/SmoothSpline.h"

class FanData {
 public:
  FanData(const FanRecord& record, bool computeFactors, bool useStoredFactors);

  void FitCurves();
  double StaticPressure(double flow, double speed, double density, double width) const;
  double BrakeHorsepower(double flow, double speed, double density, double width) const;
  void SetConditions(double powerSpeed, double powerWidth, double density, double pressureSpeed,
                     double pressureWidth);
  double StaticPressureAtFlow(double flow) const;
  double BrakeHorsepowerAtFlow(double flow) const;
  // Fraction (0.65 for 65 %); 0 when the power is not positive.
  double StaticEfficiency(double flow) const;
  // Whether both curves have a value at the flow under the conditions set: outside the test
  // points' flows, brought to the conditions by the fan laws, the evaluations above give no
  // figure (-1 scaled, or 0 under conditions that are no speed, width or density).
  bool HasCurvesAtFlow(double flow) const;

  SmoothSpline SPCurve;
  SmoothSpline BHPCurve;
  FanRecord Record;
  double BHPSpeed;
  double BHPWidth = 100.0;
  double EvalDensity = 0.075;
  double SPSpeed;
  double SPWidth = 100.0;

 private:
  // The base-speed, full-width flow of the curves that the fan laws give for flow.
  double CurveFlow(double flow, double speed, double width) const;
};
