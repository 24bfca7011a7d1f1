#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Density.h"
#include "engine/SaturationTable.h"

namespace {

// Packed members are read by value: gtest would bind references to misaligned fields.
template <typename T>
T Val(T v) { return v; }

double Entry(int temperatureF) { return saturation::kTable[temperatureF - saturation::kFirstTemperature]; }

double FToC(double f) { return (f - 32.0) * 0.55555555555555; }

}  // namespace

TEST(SaturationTable, ReferenceRowsAndComputedEntries) {
  struct Row { int f; double inHg; } rows[] = {
      // reference rows of the printed table
      {-29, 0.0075}, {0, 0.0376}, {31, 0.1716}, {32, 0.1803}, {60, 0.5218}, {70, 0.7392},
      {100, 1.932}, {150, 7.569}, {200, 23.47}, {212, 29.92}, {300, 136.4}, {400, 503.6}, {409, 557.3},
      // computed: over ice, then over water
      {-10, 0.02205}, {20, 0.1028}, {33, 0.1879}, {50, 0.3626}, {77, 0.9359}, {250, 60.77}, {350, 274.1}};
  for (const Row& r : rows) EXPECT_EQ(Entry(r.f), r.inHg) << r.f << " F";
}

TEST(SaturationTable, RisesWithEveryDegree) {
  for (int i = 1; i < saturation::kEntries; ++i)
    EXPECT_GT(saturation::kTable[i], saturation::kTable[i - 1]) << i + saturation::kFirstTemperature << " F";
}

TEST(Density, SaturationPressureInterpolates) {
  EXPECT_EQ(Density::SaturationPressure(70.0), 0.7392);
  EXPECT_DOUBLE_EQ(Density::SaturationPressure(70.5), (Entry(70) + Entry(71)) / 2);
  // Truncation toward zero: below 0 °F the segment above the temperature is used.
  EXPECT_DOUBLE_EQ(Density::SaturationPressure(-5.5), Entry(-5) - 0.5 * (Entry(-4) - Entry(-5)));
  EXPECT_DOUBLE_EQ(Density::SaturationPressure(-29.5), Entry(-29) - 0.5 * (Entry(-28) - Entry(-29)));
  // Past the table's end the last segment is extended instead of reading beyond it.
  EXPECT_DOUBLE_EQ(Density::SaturationPressure(409.5), Entry(409) + 0.5 * (Entry(409) - Entry(408)));
  EXPECT_DOUBLE_EQ(Density::SaturationPressure(-40.0), Entry(-29) - 11.0 * (Entry(-28) - Entry(-29)));
  EXPECT_TRUE(std::isnan(Density::SaturationPressure(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Density, StandardAtmosphere) {
  EXPECT_DOUBLE_EQ(Density::BarometerFromAltitude(0.0), 29.921);
  EXPECT_NEAR(Density::AltitudeFromBarometer(29.921), 0.0, 1e-9);
  for (double ft : {-1000.0, 3300.0, 15000.0})
    EXPECT_NEAR(Density::AltitudeFromBarometer(Density::BarometerFromAltitude(ft)), ft, 1e-6) << ft;
  EXPECT_NEAR(Density::BarometerFromAltitude(5000.0), 24.896, 0.001);
}

TEST(Density, DefaultRecord) {
  Density d;
  EXPECT_EQ(Val(d.DENSITY), 0.075);
  EXPECT_EQ(Val(d.BBARALT), 1);
  EXPECT_EQ(Val(d.BHUMWB), 0);
  EXPECT_EQ(Val(d.BAROMETRICPRESSURE), 29.92);
  EXPECT_EQ(Val(d.TEMP), 70.0);
  EXPECT_EQ(Val(d.SPECIFICGRAVITY), 1.0);
  EXPECT_EQ(Val(d.GasPercent[0]), 100.0f);
  EXPECT_EQ(Val(d.GasPercent[5]), 0.0f);
  EXPECT_EQ(Val(d.MolecularWeight), 28.966);
  // The wet bulb is the one of dry air at 70 °F.
  const double wetBulb = d.WETBULB;
  EXPECT_LT(wetBulb, 70.0);
  EXPECT_NEAR(Density::RelativeHumidity(FToC(70.0), FToC(wetBulb), 29.92), 0.0, 0.01);

  EXPECT_NEAR(29.92 / (529.7 * 0.7538), 0.07493, 0.00001);
  d.DENSITY = 0.0;
  Density::Calculate(d);
  EXPECT_NEAR(Val(d.DENSITY), 0.075, 1e-12);
}

TEST(Density, CalculateCases) {
  struct Case {
    const char* what;
    double temp, humidity, barometer, inletSp, gravity, expected;
  } cases[] = {
      {"100 F dry", 100.0, 0.0, 29.92, 0.0, 1.0, 0.071},
      {"100 F saturated", 100.0, 100.0, 29.92, 0.0, 1.0, 0.069},
      {"suction of 20 in wg", 70.0, 0.0, 29.92, -20.0, 1.0, 0.071},
      {"heavy gas", 70.0, 0.0, 29.92, 0.0, 2.0, 0.150},
      {"humid below 32 F counts as dry", 20.0, 50.0, 29.92, 0.0, 1.0, 0.083},
      {"humid above 400 F counts as dry", 450.0, 50.0, 29.92, 0.0, 1.0, 0.044},
  };
  for (const Case& c : cases) {
    Density d;
    d.TEMP = c.temp;
    d.RELATIVEHUMIDITY = c.humidity;
    d.BAROMETRICPRESSURE = c.barometer;
    d.INLETSP = c.inletSp;
    d.SPECIFICGRAVITY = c.gravity;
    Density::Calculate(d);
    EXPECT_NEAR(Val(d.DENSITY), c.expected, 1e-12) << c.what;
  }
}

TEST(Density, VapourAboveAbsolutePressureKeepsDensity) {
  Density d;
  d.TEMP = 300.0;  // 136.4 in Hg saturated, far above the barometer
  d.RELATIVEHUMIDITY = 100.0;
  d.DENSITY = 0.12345;
  Density::Calculate(d);
  EXPECT_EQ(Val(d.DENSITY), 0.12345);
}

TEST(Density, WetBulbInvertsRelativeHumidity) {
  for (double dryC : {0.0, 20.0, 40.0, 80.0})
    EXPECT_NEAR(Density::WetBulb(dryC, 100.0, 29.92), dryC * 1.8 + 32.0, 0.01) << dryC;
  struct Case { double dryC, humidity, barometer; } cases[] = {
      {30.0, 50.0, 29.92}, {10.0, 20.0, 24.9}, {60.0, 75.0, 29.92}};
  for (const Case& c : cases) {
    const double wetC = FToC(Density::WetBulb(c.dryC, c.humidity, c.barometer));
    EXPECT_NEAR(Density::RelativeHumidity(c.dryC, wetC, c.barometer), c.humidity, 0.01) << c.dryC;
  }
}

TEST(Density, WetBulbStopsOnExactHitAndBadInput) {
  // The first guess is half the dry bulb; hitting the target there ends the search.
  const double target = Density::RelativeHumidity(30.0, 15.0, 29.92);
  EXPECT_EQ(Density::WetBulb(30.0, target, 29.92), 15.0 * 1.8 + 32.0);
  // A humidity that cannot be compared must not keep the search going.
  Density::WetBulb(30.0, 50.0, std::numeric_limits<double>::quiet_NaN());
  Density::WetBulb(30.0, std::numeric_limits<double>::quiet_NaN(), 29.92);
}
