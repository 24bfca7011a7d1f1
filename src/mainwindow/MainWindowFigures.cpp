// The converted fields of the Conditions page: each shows a stored figure rounded to its
// precision in the units in force and gives that figure back while it is left untouched.
#include <QLineEdit>
#include <cmath>

#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/Units.h"
#include "output/UnitText.h"

using namespace pagetext;

namespace {

// The unit of a temperature field: the unit system.
double TemperatureUnit() { return unittext::EnglishInForce() ? 1.0 : 0.0; }

// The unit of the altitude-or-barometer field: the mode's factor, negative for the barometer.
double AltitudeOrBarometerUnit(bool altitudeMode) {
  return altitudeMode ? UnitFactor(factorslot::kElevation) : -UnitFactor(factorslot::kBarometer);
}

}  // namespace

void TFormMainWindow::ShowFigure(QLineEdit* field, double value, int slot) {
  const double factor = UnitFactor(slot);
  SetFieldText(field, FigureText(value * factor));
  FiguresShown.Shown(field, value, factor);
}

double TFormMainWindow::FieldFigure(const QLineEdit* field, int slot) const {
  const double factor = UnitFactor(slot);
  if (const auto stored = FiguresShown.Untouched(field, factor)) return *stored;
  return FieldNumber(field) / factor;
}

void TFormMainWindow::ShowTemperatureFigure(QLineEdit* field, double fahrenheit) {
  SetFieldText(field, pagetext::ShowTemperature(fahrenheit));
  FiguresShown.Shown(field, fahrenheit, TemperatureUnit());
}

double TFormMainWindow::FieldFahrenheit(const QLineEdit* field) const {
  if (const auto stored = FiguresShown.Untouched(field, TemperatureUnit())) return *stored;
  return FahrenheitOf(FieldNumber(field));
}

void TFormMainWindow::ShowDensity(double density) {
  const double factor = UnitFactor(factorslot::kDensity);
  SetFieldText(EditDensity, TFormUnits::FormatFixed4(density * factor));
  FiguresShown.Shown(EditDensity, density, factor);
}

void TFormMainWindow::ShowAltitudeOrBarometer(double value) {
  // An altitude in whole display units, a barometer to thousandths, both to the nearest.
  if (AltitudeMode) {
    SetFieldText(EditBarAlt, FigureText(value * UnitFactor(factorslot::kElevation), 0));
  } else {
    SetFieldText(EditBarAlt, FigureText(value * UnitFactor(factorslot::kBarometer), 3));
  }
  FiguresShown.Shown(EditBarAlt, value, AltitudeOrBarometerUnit(AltitudeMode != 0));
}

double TFormMainWindow::FieldAltitudeOrBarometer() const {
  if (const auto stored = FiguresShown.Untouched(EditBarAlt, AltitudeOrBarometerUnit(AltitudeMode != 0))) {
    return *stored;
  }
  return FieldNumber(EditBarAlt) /
         UnitFactor(AltitudeMode ? factorslot::kElevation : factorslot::kBarometer);
}
