// The converted fields of the Conditions page: each shows a stored figure rounded to its
// precision in the units in force and gives that figure back while it is left untouched.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/Units.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

using namespace pagetext;

namespace {

// Two texts of one field that stand for the same number, or the same text.
bool SameFigureText(const QString& a, const QString& b) {
  if (a == b) return true;
  try {
    return platform::StrToFloat(RecordText(a)) == platform::StrToFloat(RecordText(b));
  } catch (const platform::ConvertError&) {
    return false;
  }
}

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

std::optional<double> TFormMainWindow::KeptFigure(const QLineEdit* field) const {
  // The humidity field holds a temperature only as a wet bulb.
  if (field == EditHumTemp && !RadioButtonWBTemp->isChecked()) return std::nullopt;
  const PageUnitSet& u = PageUnits;
  const bool temperature = field == EditTempF || field == EditTemp ||
                           field == EditMaxDesignTemp || field == EditHumTemp;
  // Each unit as the shown figures key it.
  double unit = u.pressure;
  if (temperature) {
    unit = u.english ? 1.0 : 0.0;
  } else if (field == EditBarAlt) {
    unit = AltitudeMode ? u.elevation : -u.barometer;
  } else if (field == EditCFM) {
    unit = u.volume;
  } else if (field == EditDensity) {
    unit = u.density;
  }
  if (const auto stored = FiguresShown.Untouched(field, unit)) return stored;
  double typed = 0.0;
  try {
    typed = FieldNumber(field);
  } catch (const platform::ConvertError&) {
    return std::nullopt;
  }
  if (temperature) return u.english ? typed : TFormUnits::CelsiusToFahrenheit(typed);
  return typed / std::fabs(unit);
}

TFormMainWindow::KeptPage TFormMainWindow::KeepConditionsPage() const {
  KeptPage page;
  for (QLineEdit* field : {EditFanTag, EditQuotation, EditCFM, EditSP, EditTempF, EditBarAlt,
                           EditFanWidth, EditRPM, EditInlet, EditASP, EditTemp, EditHumTemp,
                           EditSpecGrav, EditMaxDesignTemp, EditDensity}) {
    page.texts.emplace_back(field, field->text());
  }
  for (QLineEdit* field : {EditCFM, EditSP, EditTempF, EditBarAlt, EditInlet, EditASP, EditTemp,
                           EditHumTemp, EditMaxDesignTemp, EditDensity}) {
    if (const auto figure = KeptFigure(field)) page.figures.emplace_back(field, *figure);
  }
  page.lists = {ComboBoxFanName->currentIndex(), ComboBoxDrive->currentIndex(),
                ComboBoxMetalName->currentIndex()};
  for (const QCheckBox* box : {CheckBoxInletVanes, CheckBoxArrangement3, CheckBoxInletBox,
                               CheckBoxInletBoxDamper, CheckBoxInletBoxVanes, CheckBoxOutletDamper,
                               CheckBoxEvase}) {
    page.boxes.push_back(box->isChecked());
  }
  page.altitudeMode = AltitudeMode;
  page.wetBulb = RadioButtonWBTemp->isChecked();
  return page;
}

void TFormMainWindow::ShowKeptConditionsPage(const KeptPage& page) {
  ComboBoxFanName->setCurrentIndex(page.lists[0]);
  ComboBoxDrive->setCurrentIndex(page.lists[1]);
  ComboBoxMetalName->setCurrentIndex(page.lists[2]);
  AltitudeMode = page.altitudeMode;
  ButtonAltBarPress->setText(AltitudeMode
                                 ? QStringLiteral("Altitude (") + UnitLabelText(labelslot::kElevation) + u')'
                                 : QStringLiteral("Barometer (") + UnitLabelText(labelslot::kBarometer) + u')');
  {
    // The mode as it was, without the conversion a click on it makes.
    const QSignalBlocker relative(RadioButtonRelHum), wet(RadioButtonWBTemp);
    (page.wetBulb ? RadioButtonWBTemp : RadioButtonRelHum)->setChecked(true);
  }
  LabelTop->setText(page.wetBulb ? QStringLiteral("Wet Bulb (") + UnitLabelText(labelslot::kTemperature) + u')'
                                 : QStringLiteral("% Relative Humidity"));
  // A plain field typed otherwise than the entry shows it keeps what was typed.
  for (const auto& [field, text] : page.texts) {
    if (!SameFigureText(field->text(), text)) field->setText(text);
  }
  if (!page.wetBulb) FiguresShown.Forget(EditHumTemp);
  for (const auto& [field, figure] : page.figures) {
    if (field == EditBarAlt) {
      ShowAltitudeOrBarometer(figure);
    } else if (field == EditDensity) {
      ShowDensity(figure);
    } else if (field == EditCFM) {
      ShowFigure(field, figure, factorslot::kVolume);
    } else if (field == EditSP || field == EditASP || field == EditInlet) {
      ShowFigure(field, figure, factorslot::kPressure);
    } else {
      ShowTemperatureFigure(field, figure);
    }
  }
  QCheckBox* const boxes[] = {CheckBoxInletVanes, CheckBoxArrangement3, CheckBoxInletBox,
                              CheckBoxInletBoxDamper, CheckBoxInletBoxVanes, CheckBoxOutletDamper,
                              CheckBoxEvase};
  for (std::size_t i = 0; i < page.boxes.size(); ++i) boxes[i]->setChecked(page.boxes[i]);
  PlaceControls();
}
