/*
 * Reads the unit settings from pdfFanCurves and turns numbers into display text by them. The
 * accessors look the object up at each call, so a change of units shows at the next call, and
 * without the object they fall back to neutral values. The formatting helpers take the English and
 * the metric figure ready converted and only choose between them.
 */
#include "output/UnitText.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"

namespace unittext {

bool EnglishInForce() { return pdfFanCurves == nullptr || pdfFanCurves->englishUnits == 1; }

double Factor(int slot) {
  if (pdfFanCurves == nullptr || slot < 0 || slot >= factorslot::kCount) return 1.0;
  return pdfFanCurves->unitFactor[slot];
}

// The fallback is static because a reference is returned and must outlive the call.
const std::string& Label(int slot) {
  static const std::string empty;
  if (pdfFanCurves == nullptr || slot < 0 || slot >= labelslot::kCount) return empty;
  return pdfFanCurves->unitLabel[slot];
}

int Choice(int slot) {
  if (pdfFanCurves == nullptr || slot < 0 || slot >= choiceslot::kCount) return 0;
  return pdfFanCurves->unitChoice[slot];
}

std::string FormatValue(double value) {
  if (pdfFanCurves == nullptr) return platform::FloatToStr(value);
  return pdfFanCurves->FormatValue(value);
}

namespace {

// Converting a double outside the target range is undefined, so the limits are applied before the
// cast. NaN is caught first, as it fails both comparisons and would reach the cast.
std::int32_t InIntRange(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

// Below zero this leans toward zero: -2.7 gives -2, where RoundNearest gives -3.
std::int32_t RoundHalfUp(double value) { return InIntRange(std::trunc(value + 0.5)); }

std::int32_t RoundNearest(double value) {
  return InIntRange(value < 0.0 ? -std::trunc(0.5 - value) : std::trunc(value + 0.5));
}

// The integer flag counts only in metric units.
std::string FormatUnitValue(double englishValue, double metricValue, std::uint8_t asInteger) {
  if (EnglishInForce()) return platform::FloatToStr(englishValue);
  if (asInteger) return platform::IntToStr(RoundHalfUp(metricValue));
  return FormatValue(metricValue);
}

std::string UnitSystemText(const std::string& englishText, const std::string& metricText) {
  return EnglishInForce() ? englishText : metricText;
}

double ByUnitSystem(double englishNumber, double metricNumber) {
  return EnglishInForce() ? englishNumber : metricNumber;
}

std::int32_t CelsiusToFahrenheit(double celsius) { return RoundNearest(celsius * 1.8 + 32.0); }

// The constant lies just under 5/9, so 212 °F comes out slightly below 100 and needs the rounding
// to show 100.
std::int32_t FahrenheitToCelsius(double fahrenheit) {
  return RoundNearest(FahrenheitToCelsiusExact(fahrenheit));
}

double FahrenheitToCelsiusExact(double fahrenheit) {
  // The program's constant, not 5/9: displayed temperatures depend on it.
  return (fahrenheit - 32.0) * 0.55555555555555;
}

// The longest finite double needs 309 digits before the point, so the buffer holds any value.
std::string FormatFixed4(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

}  // namespace unittext
