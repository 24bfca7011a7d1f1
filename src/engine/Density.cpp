/*
 * Works out gas density from temperature, pressure, humidity and specific gravity, with the
 * conversions that prepare those inputs. Calculate reads the barometer and relative humidity but
 * neither the altitude nor the wet bulb, so a caller holding those must convert them first. The
 * wet bulb has no direct formula here: WetBulb searches for it by calling RelativeHumidity
 * repeatedly.
 */
#include "engine/Density.h"

#include <cmath>

#include "engine/SaturationTable.h"

namespace {

// There is no bounds check, so the caller must keep the temperature within the table.
double Entry(int temperatureF) { return saturation::kTable[temperatureF - saturation::kFirstTemperature]; }

// Saturation pressure of water in kPa, temperature in °C.
double SaturationKPa(double celsius) { return std::exp((16.78 * celsius - 116.9) / (celsius + 237.3)); }

}  // namespace

Density::Density()
    : DENSITY(0.075),
      BBARALT(1),
      BHUMWB(0),
      WETBULB(0.0),
      RELATIVEHUMIDITY(0.0),
      BAROMETRICPRESSURE(29.92),
      ALTITUDE(0.0),
      TEMP(70.0),
      INLETSP(0.0),
      SPECIFICGRAVITY(1.0),
      GasPercent{100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      GasIndex{0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      MolecularWeight(28.966) {
  // The dry bulb goes in as 21.1 °C, while the result comes back in °F.
  WETBULB = WetBulb((70.0 - 32.0) * 0.55555555555555, 0.0, 29.92);
}

double Density::BarometerFromAltitude(double altitudeFt) {
  // At 5000 ft the base is 0.965625 and the result about 24.9 in Hg.
  return 29.921 * std::pow(1.0 - 6.875e-6 * altitudeFt, 5.2559);
}

double Density::AltitudeFromBarometer(double pressureInHg) {
  // Exact inverse of BarometerFromAltitude, its constants being the reciprocals 1/29.921, 1/5.2559
  // and 1/6.875e-6; change both together.
  return (1.0 - std::pow(pressureInHg * 0.0334213428695565, 0.190262371810727)) * 145454.54545454544;
}

double Density::SaturationPressure(double temperatureF) {
  // NaN must leave here, because converting it to int below would be undefined.
  if (std::isnan(temperatureF)) return temperatureF;
  constexpr int kLowest = saturation::kFirstTemperature;
  constexpr int kHighest = saturation::kLastTemperature;
  const double whole = std::trunc(temperatureF);
  if (whole == temperatureF && whole >= kLowest && whole <= kHighest) return Entry(static_cast<int>(whole));
  // Beyond the table the nearest end segment is extended rather than reading past it.
  const int n = whole < kLowest ? kLowest : whole > kHighest - 1 ? kHighest - 1 : static_cast<int>(whole);
  // 70.5 gives the midpoint of entries 70 and 71; 410 starts from entry 408 and adds twice the
  // last step.
  return Entry(n) + (temperatureF - n) * (Entry(n + 1) - Entry(n));
}

double Density::VapourGravity(double x, double temperatureF) {
  return 0.6214 + (x * 0.01) * std::pow(SaturationPressure(temperatureF), 1.0 / 1.42) / 1130.0;
}

double Density::RelativeHumidity(double dryBulbC, double wetBulbC, double barometerInHg) {
  const double p = barometerInHg * 3.38638;  // kPa
  // With equal bulbs the difference term vanishes and the result is 100.
  return 100.0 *
         (SaturationKPa(wetBulbC) - 0.00066 * (1.0 + 0.00115 * wetBulbC) * p * (dryBulbC - wetBulbC)) /
         SaturationKPa(dryBulbC);
}

double Density::WetBulb(double dryBulbC, double relativeHumidity, double barometerInHg) {
  const double target = relativeHumidity == 100.0 ? 99.9999 : relativeHumidity;
  double guess = 0.5 * dryBulbC;
  double step = 1.0;
  double previous = RelativeHumidity(dryBulbC, 0.6 * dryBulbC, barometerInHg);
  // Each crossing of the target refines the step tenfold; the cap only guards against
  // input for which the humidity never crosses it.
  constexpr int kMaxIterations = 100000;
  for (int i = 0; i < kMaxIterations && step > 0.00011; ++i) {
    const double h = RelativeHumidity(dryBulbC, guess, barometerInHg);
    // Only a move from one side of the target to the other shrinks the step; four of them take it
    // from 1 to 0.0001 °C, which ends the loop.
    if (h > target && previous < target) {
      step *= 0.1;
      previous = h;
    }
    if (previous > target && h < target) step *= 0.1;
    if (h > target) {
      guess -= step;
    } else if (h < target) {
      guess += step;
    } else {
      break;  // exact hit (or no comparable humidity): the guess is the wet bulb
    }
    previous = h;
  }
  return guess * 1.8 + 32.0;
}

void Density::Calculate(Density& d) {
  const double temperature = d.TEMP;
  const double gravity = d.SPECIFICGRAVITY;
  const double absolutePressure = d.BAROMETRICPRESSURE + 0.0735 * d.INLETSP;  // 0.0735 in Hg per in wg
  const double a = d.RELATIVEHUMIDITY * 0.01;
  const double divisor = (temperature + 459.7) * 0.7538;
  double rho;
  // Outside these limits the gas is treated as dry; the upper one also keeps the lookup inside the
  // table.
  if (a > 0.0 && temperature >= 32.0 && temperature <= 400.0) {
    const double vapour = a * SaturationPressure(temperature);
    if (vapour > absolutePressure) return;  // the Conditions page reports this case
    rho = ((absolutePressure - vapour) * gravity + vapour * VapourGravity(a, temperature)) / divisor;
  } else {
    rho = absolutePressure * gravity / divisor;
  }
  // Rounds to three decimals: the default state gives 0.07493, which becomes 0.075, the
  // constructor's DENSITY.
  d.DENSITY = std::trunc((rho + 0.0005) * 1000.0) * 0.001;
}
