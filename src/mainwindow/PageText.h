#pragma once
// Texts between the main window's controls and its records: unit labels and record texts are
// Windows-1252 bytes, numbers are plain ASCII, the screen wants Unicode.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"

namespace pagetext {

inline QString ScreenText(const std::string& bytes) {
  return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

// The record text of what a control shows.
inline std::string RecordText(const QString& shown) {
  return platform::Utf8ToCp1252(shown.toStdString());
}

// The model code of a fan-type list text: its first five characters, trailing blanks removed.
inline std::string ModelCode(const QString& listText) {
  std::string code = RecordText(listText.left(5));
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

inline std::string FieldText(const QLineEdit* field) { return field->text().toStdString(); }

inline void SetFieldText(QLineEdit* field, const std::string& ascii) {
  field->setText(QString::fromStdString(ascii));
}

// The field's number; a text that is no number raises the conversion error.
inline double FieldNumber(const QLineEdit* field) { return platform::StrToFloat(FieldText(field)); }

// The value truncated toward zero, as an integer text.
inline std::string WholeNumberText(double value) {
  const double whole = std::trunc(value);
  if (std::fabs(whole) < 1e15) return platform::IntToStr(static_cast<long long>(whole));
  return platform::FloatToStr(whole);
}

// A figure as a field shows it: rounded to the nearest at `decimals` places, or at six
// significant digits when decimals is negative; without exponent or trailing zeros.
inline std::string FigureText(double value, int decimals = -1) {
  if (!std::isfinite(value)) return platform::FloatToStr(value);
  if (decimals < 0) {
    const int magnitude = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    decimals = std::clamp(5 - magnitude, 0, 12);
  }
  char buffer[400];  // room for the widest double without exponent
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

// The display factor of a unit slot (1 before the unit settings exist).
inline double UnitFactor(int slot) { return pdfFanCurves ? pdfFanCurves->unitFactor[slot] : 1.0; }

// The unit label of a slot as the screen shows it.
inline QString UnitLabelText(int slot) {
  return pdfFanCurves ? ScreenText(pdfFanCurves->unitLabel[slot]) : QString();
}

// A shown temperature in °F: as typed in English units, whole °F of the °C typed in metric.
inline double FahrenheitOf(double shown) {
  return TFormUnits::ByUnitSystem(shown, TFormUnits::CelsiusToFahrenheit(shown));
}

// A temperature held in °F as shown: as it is in English units, whole °C in metric (already
// rounded to the nearest degree, so it is shown as it is).
inline std::string ShowTemperature(double fahrenheit) {
  return TFormUnits::UnitSystemText(platform::FloatToStr(fahrenheit),
                                    platform::IntToStr(TFormUnits::FahrenheitToCelsius(fahrenheit)));
}

}  // namespace pagetext
