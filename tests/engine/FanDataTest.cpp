#include "engine/FanData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A fan tested mostly at its base speed of 1000 rpm; one point at 800 rpm (speed ratio 1.25,
// which whole-number division would turn into 1) and an empty slot in the middle.
FanRecord TestRecord() {
  FanRecord r;
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.TypeName, "TST");
  r.BaseRPM = 1000;
  const uint32_t flow[] = {0, 2000, 3200, 0, 6000, 8000, 10000};
  const uint16_t rpm[] = {1000, 1000, 800, 0, 1000, 1000, 1000};
  const float sp[] = {5.0f, 5.3f, 3.2f, 9.9f, 5.0f, 4.2f, 2.9f};
  const float bhp[] = {3.0f, 4.4f, 2.816f, 9.9f, 7.4f, 8.3f, 8.8f};
  for (int i = 0; i < 7; ++i) {
    r.FlowRate[i] = flow[i];
    r.TestRPM[i] = rpm[i];
    r.TestSP[i] = sp[i];
    r.TestBHP[i] = bhp[i];
  }
  r.SPSmoothing = 0.02;
  r.BHPSmoothing = 0.0;
  return r;
}

TEST(FanDataTest, FitsTestPointsAtBaseSpeed) {
  const FanData fan(TestRecord(), false, false);
  ASSERT_EQ(fan.SPCurve.Count, 6);
  ASSERT_EQ(fan.BHPCurve.Count, 6);
  // The 800 rpm point moves to 4000 ACFM, 5.0 in wg and 5.5 BHP at 1000 rpm.
  EXPECT_DOUBLE_EQ(fan.SPCurve.XData[2], 4000.0);
  EXPECT_NEAR(fan.SPCurve.YData[2], 3.2f * 1.5625, 1e-12);
  EXPECT_NEAR(fan.BHPCurve.YData[2], 2.816f * 1.953125, 1e-12);
  // The point after the empty slot is kept.
  EXPECT_DOUBLE_EQ(fan.SPCurve.XData[3], 6000.0);
  EXPECT_NEAR(fan.StaticPressure(6000, 1000, 0.075, 100), 5.0, 1e-6);
  EXPECT_EQ(fan.BHPSpeed, 1000.0);
  EXPECT_EQ(fan.SPSpeed, 1000.0);
  EXPECT_EQ(fan.EvalDensity, 0.075);
  EXPECT_EQ(fan.SPWidth, 100.0);
  EXPECT_EQ(fan.BHPWidth, 100.0);
}

TEST(FanDataTest, FanLaws) {
  const FanData fan(TestRecord(), false, false);
  const double q = 7000.0;
  const double sp = fan.SPCurve.Evaluate(q, 0);
  const double bhp = fan.BHPCurve.Evaluate(q, 0);
  EXPECT_DOUBLE_EQ(fan.StaticPressure(q, 1000, 0.075, 100), sp);
  EXPECT_DOUBLE_EQ(fan.BrakeHorsepower(q, 1000, 0.075, 100), bhp);

  struct Case {
    double flow, speed, density, width, pressureFactor, powerFactor;
  };
  const Case cases[] = {
      {2 * q, 2000, 0.075, 100, 4.0, 8.0},  // double speed: double flow, 4x pressure, 8x power
      {q / 2, 1000, 0.075, 50, 1.0, 0.5},   // half width: half flow and power, same pressure
      {q, 1000, 0.150, 100, 2.0, 2.0},      // double density
      {q * 1.5 * 0.8, 1500, 0.075, 80, 2.25, 3.375 * 0.8},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(fan.StaticPressure(c.flow, c.speed, c.density, c.width), sp * c.pressureFactor,
                1e-9)
        << c.speed << " " << c.width;
    EXPECT_NEAR(fan.BrakeHorsepower(c.flow, c.speed, c.density, c.width), bhp * c.powerFactor,
                1e-9)
        << c.speed << " " << c.width;
  }
}

TEST(FanDataTest, ZeroConditionsGiveZero) {
  FanData fan(TestRecord(), false, false);
  const double zeros[][3] = {{0, 0.075, 100}, {1000, 0, 100}, {1000, 0.075, 0}, {-5, 0.075, 100}};
  for (const auto& z : zeros) {
    EXPECT_EQ(fan.StaticPressure(5000, z[0], z[1], z[2]), 0.0);
    EXPECT_EQ(fan.BrakeHorsepower(5000, z[0], z[1], z[2]), 0.0);
    fan.SetConditions(z[0], z[2], z[1], z[0], z[2]);
    EXPECT_EQ(fan.StaticEfficiency(5000), 0.0);
  }
}

TEST(FanDataTest, StaticEfficiencyUsesBothConditionSets) {
  FanData fan(TestRecord(), false, false);
  fan.SetConditions(1100, 90, 0.07, 1050, 95);
  EXPECT_EQ(fan.BHPSpeed, 1100);
  EXPECT_EQ(fan.BHPWidth, 90);
  EXPECT_EQ(fan.EvalDensity, 0.07);
  EXPECT_EQ(fan.SPSpeed, 1050);
  EXPECT_EQ(fan.SPWidth, 95);
  const double q = 6500.0;
  EXPECT_DOUBLE_EQ(fan.StaticPressureAtFlow(q), fan.StaticPressure(q, 1050, 0.07, 95));
  EXPECT_DOUBLE_EQ(fan.BrakeHorsepowerAtFlow(q), fan.BrakeHorsepower(q, 1100, 0.07, 90));
  EXPECT_DOUBLE_EQ(fan.StaticEfficiency(q),
                   fan.StaticPressureAtFlow(q) * q / (fan.BrakeHorsepowerAtFlow(q) * 6356));
  EXPECT_GT(fan.StaticEfficiency(q), 0.3);
  EXPECT_LT(fan.StaticEfficiency(q), 1.0);
  // Beyond the curve the power is negative, so no efficiency.
  EXPECT_LT(fan.BrakeHorsepowerAtFlow(20000), 0.0);
  EXPECT_EQ(fan.StaticEfficiency(20000), 0.0);
}

TEST(FanDataTest, SmoothingChoice) {
  const FanRecord record = TestRecord();
  const FanData plain(record, false, false);
  const FanData stored(record, false, true);
  EXPECT_EQ(stored.SPCurve.ChosenFactor, 0.02);
  EXPECT_EQ(stored.SPCurve.SmoothingFactor, 0.02);
  EXPECT_EQ(stored.BHPCurve.SmoothingFactor, 0.0);
  EXPECT_NE(stored.SPCurve.Evaluate(4000, 0), plain.SPCurve.Evaluate(4000, 0));
  EXPECT_DOUBLE_EQ(stored.BHPCurve.Evaluate(4000, 0), plain.BHPCurve.Evaluate(4000, 0));

  const FanData computed(record, true, false);
  EXPECT_GT(computed.SPCurve.ChosenFactor, 0.0);
  EXPECT_EQ(computed.SPCurve.SmoothingFactor, computed.SPCurve.ChosenFactor);
  EXPECT_EQ(computed.BHPCurve.SmoothingFactor, computed.BHPCurve.ChosenFactor);

  // Two usable points: no curve, and no factor search.
  FanRecord sparse = record;
  for (int i = 2; i < 15; ++i) sparse.TestRPM[i] = 0;
  const FanData none(sparse, true, false);
  EXPECT_FALSE(none.SPCurve.IsValid);
  EXPECT_EQ(none.SPCurve.ChosenFactor, 0.0);
  EXPECT_EQ(none.StaticPressure(1000, 1000, 0.075, 100), 0.0);
  EXPECT_EQ(none.StaticEfficiency(1000), 0.0);
}

// The curves reach from the first to the last test point's flow, each brought to its own
// conditions by the fan laws. The test record's points, its first moved to 1000 ACFM, lie
// between 1000 and 10000 ACFM at 1000 rpm; power at 2000 rpm and full width halves the flow
// (2000 to 20000 ACFM), pressure at 500 rpm and half width quarters it (250 to 2500 ACFM).
// Both have figures from 2000 to 2500 ACFM, ends included.
TEST(FanDataTest, CurvesHaveFiguresFromTheFirstToTheLastTestPointUnderBothConditions) {
  FanRecord record = TestRecord();
  record.FlowRate[0] = 1000;
  FanData fan(record, false, false);
  fan.SetConditions(2000, 100, 0.075, 500, 50);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double flow;
    bool figures;
  } const cases[] = {
      {0, false},                            // below both curves
      {1000, false},                         // pressure only
      {std::nextafter(2000.0, 0.0), false},  // just left of the power curve's first point
      {2000, true},                          // on it
      {2250, true},
      {2500, true},                          // on the pressure curve's last point
      {std::nextafter(2500.0, inf), false},  // just right of it
      {5000, false},                         // power only
      {25000, false},                        // beyond both
  };
  for (const Case& c : cases) EXPECT_EQ(fan.HasCurvesAtFlow(c.flow), c.figures) << c.flow;
  // The figures at the ends are the curves' own: the first point's 3.0 BHP x 2³ and the last
  // point's 2.9 in wg x 0.5² (the record's floats).
  EXPECT_NEAR(fan.BrakeHorsepowerAtFlow(2000), 24.0, 1e-6);
  EXPECT_NEAR(fan.StaticPressureAtFlow(2500), 0.725, 1e-6);

  // Conditions that are no speed, width or density, and a record of two points, have no curve.
  const double zeros[][3] = {{0, 0.075, 100}, {1000, 0, 100}, {1000, 0.075, 0}};
  for (const auto& z : zeros) {
    fan.SetConditions(z[0], z[2], z[1], z[0], z[2]);
    EXPECT_FALSE(fan.HasCurvesAtFlow(5000)) << z[0] << " " << z[1] << " " << z[2];
  }
  FanRecord sparse = record;
  for (int i = 2; i < 15; ++i) sparse.TestRPM[i] = 0;
  EXPECT_FALSE(FanData(sparse, false, false).HasCurvesAtFlow(1500));
}

}  // namespace
