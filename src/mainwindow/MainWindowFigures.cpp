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

// What a converted field holds: its unit and how it is rounded for showing follow from it.
// The altitude-or-barometer field holds either by the page's mode.
enum class Quantity { Volume, Pressure, Density, Temperature, AltitudeOrBarometer, Altitude, Barometer };

struct ConvertedField {
  QLineEdit* TFormMainWindow::*field;
  Quantity quantity;
};

// The page's converted fields, in the order a kept page shows them again.
constexpr ConvertedField kConvertedFields[] = {
    {&TFormMainWindow::EditCFM, Quantity::Volume},
    {&TFormMainWindow::EditSP, Quantity::Pressure},
    {&TFormMainWindow::EditTempF, Quantity::Temperature},
    {&TFormMainWindow::EditBarAlt, Quantity::AltitudeOrBarometer},
    {&TFormMainWindow::EditInlet, Quantity::Pressure},
    {&TFormMainWindow::EditASP, Quantity::Pressure},
    {&TFormMainWindow::EditTemp, Quantity::Temperature},
    {&TFormMainWindow::EditHumTemp, Quantity::Temperature},
    {&TFormMainWindow::EditMaxDesignTemp, Quantity::Temperature},
    {&TFormMainWindow::EditDensity, Quantity::Density},
};

}  // namespace

TFormMainWindow::PageUnitSet TFormMainWindow::UnitsInForce() {
  return {UnitFactor(factorslot::kVolume),    UnitFactor(factorslot::kPressure),
          UnitFactor(factorslot::kDensity),   UnitFactor(factorslot::kElevation),
          UnitFactor(factorslot::kBarometer), unittext::EnglishInForce()};
}

namespace {

// The quantity a field shows in the given mode, with the unit it is shown in: the factor, or
// for a temperature 1 for °F and 0 for °C.
FigureUnit UnitOf(Quantity quantity, const TFormMainWindow::PageUnitSet& u, bool altitudeMode) {
  switch (quantity) {
    case Quantity::Volume: return {static_cast<int>(quantity), u.volume};
    case Quantity::Density: return {static_cast<int>(quantity), u.density};
    case Quantity::Temperature: return {static_cast<int>(quantity), u.english ? 1.0 : 0.0};
    case Quantity::AltitudeOrBarometer:
    case Quantity::Altitude:
    case Quantity::Barometer:
      return altitudeMode ? FigureUnit{static_cast<int>(Quantity::Altitude), u.elevation}
                          : FigureUnit{static_cast<int>(Quantity::Barometer), u.barometer};
    default: return {static_cast<int>(Quantity::Pressure), u.pressure};
  }
}

Quantity QuantityOf(const TFormMainWindow& window, const QLineEdit* field) {
  for (const ConvertedField& c : kConvertedFields) {
    if (window.*c.field == field) return c.quantity;
  }
  return Quantity::Pressure;
}

}  // namespace

void TFormMainWindow::ShowFigure(QLineEdit* field, double value) {
  const Quantity quantity = QuantityOf(*this, field);
  const FigureUnit unit = UnitOf(quantity, UnitsInForce(), AltitudeMode != 0);
  if (quantity == Quantity::Temperature) {
    SetFieldText(field, pagetext::ShowTemperature(value));
  } else if (quantity == Quantity::Density) {
    SetFieldText(field, TFormUnits::FormatFixed4(value * unit.factor));
  } else if (quantity == Quantity::AltitudeOrBarometer) {
    // An altitude in whole display units, a barometer to thousandths, both to the nearest.
    SetFieldText(field, FigureText(value * unit.factor, AltitudeMode ? 0 : 3));
  } else {
    SetFieldText(field, FigureText(value * unit.factor));
  }
  FiguresShown.Shown(field, value, unit);
}

double TFormMainWindow::FieldFigure(const QLineEdit* field) const { return FigureIn(field, UnitsInForce()); }

double TFormMainWindow::FigureIn(const QLineEdit* field, const PageUnitSet& units) const {
  const Quantity quantity = QuantityOf(*this, field);
  const FigureUnit unit = UnitOf(quantity, units, AltitudeMode != 0);
  if (const auto stored = FiguresShown.Untouched(field, unit)) return *stored;
  const double typed = FieldNumber(field);
  if (quantity == Quantity::Temperature) {
    return units.english ? typed : TFormUnits::CelsiusToFahrenheit(typed);
  }
  return typed / unit.factor;
}

std::optional<double> TFormMainWindow::KeptFigure(const QLineEdit* field) const {
  // The humidity field holds a temperature only as a wet bulb.
  if (field == EditHumTemp && !RadioButtonWBTemp->isChecked()) return std::nullopt;
  try {
    return FigureIn(field, PageUnits);
  } catch (const platform::ConvertError&) {
    return std::nullopt;
  }
}

TFormMainWindow::KeptPage TFormMainWindow::KeepConditionsPage() const {
  KeptPage page;
  for (QLineEdit* field : {EditFanTag, EditQuotation, EditCFM, EditSP, EditTempF, EditBarAlt,
                           EditFanWidth, EditRPM, EditInlet, EditASP, EditTemp, EditHumTemp,
                           EditSpecGrav, EditMaxDesignTemp, EditDensity}) {
    page.texts.emplace_back(field, field->text());
  }
  for (const ConvertedField& c : kConvertedFields) {
    if (const auto figure = KeptFigure(this->*c.field)) page.figures.emplace_back(this->*c.field, *figure);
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
  for (const auto& [field, figure] : page.figures) ShowFigure(field, figure);
  QCheckBox* const boxes[] = {CheckBoxInletVanes, CheckBoxArrangement3, CheckBoxInletBox,
                              CheckBoxInletBoxDamper, CheckBoxInletBoxVanes, CheckBoxOutletDamper,
                              CheckBoxEvase};
  for (std::size_t i = 0; i < page.boxes.size(); ++i) boxes[i]->setChecked(page.boxes[i]);
  PlaceControls();
}
