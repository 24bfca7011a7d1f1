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

  SmoothSpline SPCurve;
  SmoothSpline BHPCurve;
  FanRecord Record;
  double BHPSpeed;
  double BHPWidth = 100.0;
  double EvalDensity = 0.075;
  double SPSpeed;
  double SPWidth = 100.0;
};
