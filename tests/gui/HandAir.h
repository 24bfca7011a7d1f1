#pragma once
// The air's figures worked out by hand, independent of the program's tables: the saturation
// pressure of water from the vapour curve, the psychrometer's humidity and the moist gas's
// density by the ideal-gas formula with the page's constants.
#include <cmath>

namespace handair {

// Inches of mercury per inch of water, and absolute zero on the density formula's scale.
constexpr double kInHgPerInWg = 0.0735;
constexpr double kAbsoluteZeroF = -459.7;

// Saturation pressure of water, in Hg, at a temperature in °F: the Wagner-Pruss equation of
// the vapour curve.
inline double SaturationInHg(double fahrenheit) {
  const double kelvin = (fahrenheit - 32.0) / 1.8 + 273.15;
  const double critical = 647.096;
  const double tau = 1.0 - kelvin / critical;
  const double ln = critical / kelvin *
                    (-7.85951783 * tau + 1.84408259 * std::pow(tau, 1.5) - 11.7866497 * std::pow(tau, 3.0) +
                     22.6807411 * std::pow(tau, 3.5) - 15.9618719 * std::pow(tau, 4.0) +
                     1.80122502 * std::pow(tau, 7.5));
  return 22.064e6 * std::exp(ln) / 3386.389;
}

// A temperature in °F as whole °C, as the humidity conversions take it.
inline double WholeCelsius(double fahrenheit) { return std::trunc((fahrenheit - 32.0) * 0.55555555555555 + 0.5); }

// Relative humidity, %, from dry and wet bulb in °C and the barometer in in Hg: the
// psychrometer equation.
inline double Humidity(double dry, double wet, double barometer) {
  const auto es = [](double t) { return std::exp((16.78 * t - 116.9) / (t + 237.3)); };
  return 100.0 * (es(wet) - 0.00066 * (1.0 + 0.00115 * wet) * barometer * 3.38638 * (dry - wet)) / es(dry);
}

// The density of a gas at `fahrenheit` and an absolute pressure in in Hg, of relative humidity
// `humidity` % (counted between 32 and 400 °F), lb/ft³, unrounded.
inline double MoistDensity(double fahrenheit, double absolute, double gravity, double humidity) {
  const double a = humidity * 0.01;
  const double divisor = (fahrenheit - kAbsoluteZeroF) * 0.7538;
  if (!(a > 0.0 && fahrenheit >= 32.0 && fahrenheit <= 400.0)) return absolute * gravity / divisor;
  const double vapour = a * SaturationInHg(fahrenheit);
  // The vapour's gravity takes the humidity's fraction by a hundredth once more.
  const double vapourGravity = 0.6214 + a * 0.01 * std::pow(SaturationInHg(fahrenheit), 1.0 / 1.42) / 1130.0;
  return ((absolute - vapour) * gravity + vapour * vapourGravity) / divisor;
}

// A density as the page rounds it, to four decimals.
inline double PageRounded(double density) { return std::trunc((density + 0.000065) * 10000.0) * 0.0001; }

}  // namespace handair
