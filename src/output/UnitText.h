#pragma once
// The unit settings held by pdfFanCurves as seen by the pages and charts, and the helpers that
// turn internal English values into display texts. English with factor 1 when no settings
// object exists (as before start-up).
#include <cstdint>
#include <string>

namespace unittext {

bool EnglishInForce();
double Factor(int slot);              // factorslot::
const std::string& Label(int slot);   // labelslot:: (Windows-1252 bytes)
int Choice(int slot);                 // choiceslot::
// pdfFanCurves->FormatValue (general format without settings).
std::string FormatValue(double value);

// value + 0.5 truncated toward zero, kept inside the 32-bit range.
std::int32_t RoundHalfUp(double value);
// The nearest whole number, halves away from zero, kept inside the 32-bit range.
std::int32_t RoundNearest(double value);
// English: the English value in general format; metric: the metric value, as an integer
// (rounded half up) or through FormatValue.
std::string FormatUnitValue(double englishValue, double metricValue, std::uint8_t asInteger);
std::string UnitSystemText(const std::string& englishText, const std::string& metricText);
double ByUnitSystem(double englishNumber, double metricNumber);
// Whole degrees, rounded to the nearest (below zero too, so that a temperature shown in the
// other scale and stored back comes home).
std::int32_t CelsiusToFahrenheit(double celsius);
std::int32_t FahrenheitToCelsius(double fahrenheit);
double FahrenheitToCelsiusExact(double fahrenheit);
std::string FormatFixed4(double value);

}  // namespace unittext
