/*
 * Turns clicks on the unit radios into factors, labels and choices in the shared pdfFanCurves,
 * entry 0 of a quantity being its English unit and the later ones metric. SetEnglish and SetMetric
 * mostly just check radios; the radios' handlers then reach ApplyUnit, which copies one row of
 * kQuantities. Volume, pressure and power can have a custom unit instead, and the code keeps it
 * and the standard radios exclusive by hand. Showing the window lines the radios up with the
 * system in force, and closing it redraws the Conditions page. The text and temperature helpers
 * forward to unittext.
 */
#include "mainwindow/Units.h"

#include <QCloseEvent>
#include <QFrame>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QLineEdit>
#include <cmath>

#include "engine/Schedule.h"
#include "mainwindow/CustomUnits.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/UnitFactorTables.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

platform::qt::FormPointer<TFormUnits> FormUnits;

using namespace unittables;

namespace {

using unittext::EnglishInForce;

// Unchecking the checked radio of an auto-exclusive panel needs the exclusivity lifted for a
// moment; it fires no click handler.
void Uncheck(QRadioButton* radio) {
  if (radio == nullptr || !radio->isChecked()) return;
  radio->setAutoExclusive(false);
  radio->setChecked(false);
  radio->setAutoExclusive(true);
}

// Checking a radio that is not checked runs its click handler (connected to toggled).
void Check(QRadioButton* radio) {
  if (radio != nullptr) radio->setChecked(true);
}

}  // namespace

// ---- Unit helpers ----

std::string TFormUnits::FormatUnitValue(double englishValue, double metricValue,
                                        std::uint8_t asInteger) {
  return unittext::FormatUnitValue(englishValue, metricValue, asInteger);
}

std::string TFormUnits::UnitSystemText(const std::string& englishText,
                                       const std::string& metricText) {
  return unittext::UnitSystemText(englishText, metricText);
}

double TFormUnits::ByUnitSystem(double englishNumber, double metricNumber) {
  return unittext::ByUnitSystem(englishNumber, metricNumber);
}

std::int32_t TFormUnits::CelsiusToFahrenheit(double celsius) {
  return unittext::CelsiusToFahrenheit(celsius);
}

std::int32_t TFormUnits::FahrenheitToCelsius(double fahrenheit) {
  return unittext::FahrenheitToCelsius(fahrenheit);
}

double TFormUnits::FahrenheitToCelsiusExact(double fahrenheit) {
  return unittext::FahrenheitToCelsiusExact(fahrenheit);
}

std::string TFormUnits::FormatFixed4(double value) { return unittext::FormatFixed4(value); }

// Gives the shared settings a full set of English values without going through any radio. It does
// nothing while pdfFanCurves is null, so it has to be called once that object exists.
void TFormUnits::InitUnitSettings() {
  if (pdfFanCurves == nullptr) return;
  PDFFanCurves& s = *pdfFanCurves;
  s.englishUnits = 1;
  s.unitFactor.fill(1.0);
  s.unitLabel[labelslot::kVolume] = "ACFM";
  s.unitLabel[labelslot::kPressure] = "in wg";
  s.unitLabel[labelslot::kPower] = "BHP";
  s.unitLabel[labelslot::kPowerWords] = "HORSEPOWER";
  s.unitLabel[labelslot::kDensity] = "lb/ft\xB3";
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the F would be read as part of the character code.
  s.unitLabel[labelslot::kTemperature] = "\xB0" "F";
  s.unitLabel[labelslot::kElevation] = "ft";
  s.unitLabel[labelslot::kBarometer] = "in Hg";
  s.unitLabel[labelslot::kVelocity] = "ft/min";
  s.unitLabel[labelslot::kTorque] = "ft-lb";
  s.unitLabel[labelslot::kWeight] = "lbs";
  s.unitLabel[labelslot::kWR2] = "lb-ft\xB2";
  // The printable labels keep to plain ASCII, with a space where the degree sign or the
  // superscript three would stand.
  s.unitLabel[labelslot::kPrintableVolume] = "ACFM";
  s.unitLabel[labelslot::kPrintableDensity] = "lb/ft ";
  s.unitLabel[labelslot::kPrintableTemperature] = " F";
  // Choice 0 is the English entry of each quantity, matching the labels above.
  s.unitChoice.fill(0);
}

// ---- Radio buttons ----

QRadioButton* TFormUnits::Radio(int quantity, int entry) const { return radios_[quantity][entry]; }

// Null tells callers that the quantity has no custom unit; Uncheck accepts it.
QRadioButton* TFormUnits::CustomRadio(int quantity) const {
  switch (quantity) {
    case kVolumeQuantity: return RadioButtonCustomVolume;
    case kPressureQuantity: return RadioButtonCustomPressure;
    case kPowerQuantity: return RadioButtonCustomPower;
    default: return nullptr;
  }
}

// Copies the table's factor unchanged, which CheckMetricByFactor relies on when it later looks for
// the unit by exact comparison.
void TFormUnits::ApplyUnit(int quantity, int entry) {
  const UnitQuantity& q = kQuantities[quantity];
  const UnitTableRow& row = q.rows[entry];
  if (pdfFanCurves != nullptr) {
    PDFFanCurves& s = *pdfFanCurves;
    // A negative slot means the quantity has no such setting, so nothing is written for it.
    if (q.factorSlot >= 0) s.unitFactor[q.factorSlot] = row.factor;
    if (q.labelSlot >= 0) s.unitLabel[q.labelSlot] = row.label;
    if (q.wordsLabelSlot >= 0) s.unitLabel[q.wordsLabelSlot] = row.wordsLabel;
    if (q.printableLabelSlot >= 0) s.unitLabel[q.printableLabelSlot] = row.printableLabel;
    if (q.choiceSlot >= 0) s.unitChoice[q.choiceSlot] = entry;
  }
  // Choosing a standard unit ends the custom one, so its radio must not stay checked: FormClose
  // would open the custom units window, and SetEnglish and SetMetric would skip the quantity.
  Uncheck(CustomRadio(quantity));
}

// The numbers in these handlers are row positions in kQuantities, so reordering a table means
// changing them together with the ranges passed to CheckMetricByFactor.
void TFormUnits::RadioButtonCFMClick() { ApplyUnit(kVolumeQuantity, 0); }
void TFormUnits::RadioButtonmsecClick() { ApplyUnit(kVolumeQuantity, 1); }
void TFormUnits::RadioButtonmminClick() { ApplyUnit(kVolumeQuantity, 2); }
void TFormUnits::RadioButtonmhrClick() { ApplyUnit(kVolumeQuantity, 3); }
void TFormUnits::RadioButtonlsecClick() { ApplyUnit(kVolumeQuantity, 4); }
void TFormUnits::RadioButtonlminClick() { ApplyUnit(kVolumeQuantity, 5); }
void TFormUnits::RadioButtonlhrClick() { ApplyUnit(kVolumeQuantity, 6); }
void TFormUnits::RadioButtoninwgClick() { ApplyUnit(kPressureQuantity, 0); }
void TFormUnits::RadioButtonPaClick() { ApplyUnit(kPressureQuantity, 1); }
void TFormUnits::RadioButtonkPaClick() { ApplyUnit(kPressureQuantity, 2); }
void TFormUnits::RadioButtonmBarClick() { ApplyUnit(kPressureQuantity, 3); }
void TFormUnits::RadioButtonmmwgClick() { ApplyUnit(kPressureQuantity, 4); }
void TFormUnits::RadioButtonmmhgClick() { ApplyUnit(kPressureQuantity, 5); }
void TFormUnits::RadioButtonbhpClick() { ApplyUnit(kPowerQuantity, 0); }
void TFormUnits::RadioButtonkwClick() { ApplyUnit(kPowerQuantity, 1); }
void TFormUnits::RadioButtonwClick() { ApplyUnit(kPowerQuantity, 2); }
void TFormUnits::RadioButtonlbftClick() { ApplyUnit(kDensityQuantity, 0); }
void TFormUnits::RadioButtonkgmClick() { ApplyUnit(kDensityQuantity, 1); }
void TFormUnits::RadioButtonFClick() { ApplyUnit(kTemperatureQuantity, 0); }
void TFormUnits::RadioButtonCClick() { ApplyUnit(kTemperatureQuantity, 1); }
void TFormUnits::RadioButtonftClick() { ApplyUnit(kElevationQuantity, 0); }
void TFormUnits::RadioButtonmClick() { ApplyUnit(kElevationQuantity, 1); }
void TFormUnits::RadioButtoninHgBarClick() { ApplyUnit(kBarometerQuantity, 0); }
void TFormUnits::RadioButtonmmHgBarClick() { ApplyUnit(kBarometerQuantity, 1); }
void TFormUnits::RadioButtonftminClick() { ApplyUnit(kVelocityQuantity, 0); }
void TFormUnits::RadioButtonvmsecClick() { ApplyUnit(kVelocityQuantity, 1); }
void TFormUnits::RadioButtonvmminClick() { ApplyUnit(kVelocityQuantity, 2); }
void TFormUnits::RadioButtonvmhrClick() { ApplyUnit(kVelocityQuantity, 3); }
void TFormUnits::RadioButtonftlbClick() { ApplyUnit(kTorqueQuantity, 0); }
void TFormUnits::RadioButtonNmClick() { ApplyUnit(kTorqueQuantity, 1); }
void TFormUnits::RadioButtonlbsClick() { ApplyUnit(kWeightQuantity, 0); }
void TFormUnits::RadioButtonkgClick() { ApplyUnit(kWeightQuantity, 1); }
void TFormUnits::RadioButtonftminTSClick() { ApplyUnit(kTipSpeedQuantity, 0); }
void TFormUnits::RadioButtonmsecTSClick() { ApplyUnit(kTipSpeedQuantity, 1); }
void TFormUnits::RadioButtonmminTSClick() { ApplyUnit(kTipSpeedQuantity, 2); }
void TFormUnits::RadioButtonlbft2Click() { ApplyUnit(kWR2Quantity, 0); }
void TFormUnits::RadioButtonkgm2Click() { ApplyUnit(kWR2Quantity, 1); }

// A custom unit replaces the standard ones of its quantity; its factor comes from the custom
// units dialog.
void TFormUnits::CustomClick(int quantity) {
  const size_t entries = kQuantities[quantity].rows.size();
  // The mode functions enable only the radios of the system in force, so English has just entry 0
  // to clear and metric the entries from 1 up. No unit setting is written here.
  if (EnglishInForce()) {
    Uncheck(Radio(quantity, 0));
  } else {
    for (size_t e = 1; e < entries; ++e) Uncheck(Radio(quantity, static_cast<int>(e)));
  }
}

void TFormUnits::RadioButtonCustomVolumeClick() { CustomClick(kVolumeQuantity); }
void TFormUnits::RadioButtonCustomPressureClick() { CustomClick(kPressureQuantity); }
void TFormUnits::RadioButtonCustomPowerClick() { CustomClick(kPowerQuantity); }

// ---- Modes ----

void TFormUnits::SetEnglish() {
  setWindowTitle(QStringLiteral("Units - English"));
  if (pdfFanCurves != nullptr) pdfFanCurves->englishUnits = 1;
  for (size_t q = 0; q < kQuantities.size(); ++q) radios_[q][0]->setEnabled(true);
  for (int q : {kVolumeQuantity, kPressureQuantity, kPowerQuantity}) {
    // A custom unit survives the change of system. Checking the standard radio would run
    // ApplyUnit, which replaces the custom factor and label and unchecks the custom radio.
    if (!CustomRadio(q)->isChecked()) Check(Radio(q, 0));
  }
  // These quantities have no custom unit, so entry 0 is checked outright. A radio that is already
  // checked does not toggle, and its settings stay as they are.
  for (int q : {kDensityQuantity, kTemperatureQuantity, kElevationQuantity, kBarometerQuantity,
                kVelocityQuantity, kTorqueQuantity, kWeightQuantity, kTipSpeedQuantity,
                kWR2Quantity}) {
    Check(Radio(q, 0));
  }
  // The metric radios are disabled last, after the checks above have moved to the English ones.
  for (size_t q = 0; q < kQuantities.size(); ++q) {
    for (size_t e = 1; e < kQuantities[q].rows.size(); ++e) radios_[q][e]->setEnabled(false);
  }
}

void TFormUnits::SetMetric() {
  setWindowTitle(QStringLiteral("Units - Metric"));
  if (pdfFanCurves != nullptr) pdfFanCurves->englishUnits = 0;
  for (size_t q = 0; q < kQuantities.size(); ++q) {
    radios_[q][0]->setEnabled(false);
    for (size_t e = 1; e < kQuantities[q].rows.size(); ++e) radios_[q][e]->setEnabled(true);
  }
  // As in SetEnglish, a checked custom unit is left alone. Otherwise the metric unit is found by
  // its factor, because these quantities have several to choose from.
  if (!RadioButtonCustomVolume->isChecked()) CheckVolumeRadio();
  if (!RadioButtonCustomPressure->isChecked()) CheckPressureRadio();
  if (!RadioButtonCustomPower->isChecked()) CheckPowerRadio();
  // Quantities with a single metric unit need no search; velocity and tip speed have more than one
  // and go through theirs.
  Check(RadioButtonkgm);
  Check(RadioButtonC);
  Check(RadioButtonm);
  Check(RadioButtonmmHgBar);
  CheckVelocityRadio();
  Check(RadioButtonNm);
  Check(RadioButtonkg);
  CheckTipSpeedRadio();
  Check(RadioButtonkgm2);
}

// Finds the chosen metric unit again from the stored factor, so that opening the dialog in metric
// does not reset the user's choice to the first entry.
void TFormUnits::CheckMetricByFactor(int quantity, int firstEntry, int lastEntry) {
  const UnitQuantity& q = kQuantities[quantity];
  // Indexes with factorSlot directly, without ApplyUnit's test for a negative slot, so it may be
  // called only for quantities that have a factor.
  const double current = pdfFanCurves != nullptr ? pdfFanCurves->unitFactor[q.factorSlot] : 1.0;
  for (int e = firstEntry; e <= lastEntry; ++e) {
    // Exact comparison: only a factor written from this table counts as that unit.
    if (q.rows[e].factor == current) {
      Check(Radio(quantity, e));
      return;
    }
  }
  // Without a match, for example when the factor in force belongs to no metric entry, the first
  // metric unit is taken, and checking its radio writes its settings.
  Check(Radio(quantity, firstEntry));
}

// Both bounds are inclusive. They start at 1 to leave out the English entry and end at the last
// row, so volume with entries 0 to 6 searches 1 to 6; a row added to a table needs a higher bound
// here.
void TFormUnits::CheckVolumeRadio() { CheckMetricByFactor(kVolumeQuantity, 1, 6); }
void TFormUnits::CheckPressureRadio() { CheckMetricByFactor(kPressureQuantity, 1, 5); }
void TFormUnits::CheckPowerRadio() { CheckMetricByFactor(kPowerQuantity, 1, 2); }
void TFormUnits::CheckVelocityRadio() { CheckMetricByFactor(kVelocityQuantity, 1, 3); }
void TFormUnits::CheckTipSpeedRadio() { CheckMetricByFactor(kTipSpeedQuantity, 1, 2); }

void TFormUnits::ButtonEnglishClick() { SetEnglish(); }
void TFormUnits::ButtonMetricClick() { SetMetric(); }
// Goes through closeEvent, so OK and the window's own close button both end in FormClose.
void TFormUnits::ButtonOKClick() { close(); }

// ---- Show and close ----

void TFormUnits::FormShow() {
  // The in-house custom units are not offered from the dialog.
  PanelINHouse->setEnabled(false);
  PanelINHouse->hide();
  // Applying the mode again, even when it has not changed, brings the title, the enabled radios
  // and the checks in line with the stored settings.
  if (EnglishInForce()) {
    SetEnglish();
  } else {
    SetMetric();
  }
}

void TFormUnits::FormClose() {
  if (RadioButtonCustomVolume->isChecked() || RadioButtonCustomPressure->isChecked() ||
      RadioButtonCustomPower->isChecked()) {
    // show() returns at once, so the Conditions page is redrawn below with the factors in force
    // now, while the custom units window is still open.
    if (FormCustomUnits != nullptr) FormCustomUnits->show();
  }
  ShowConditionsInNewUnits();
}

void TFormUnits::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from minimised is not a new showing.
  if (!event->spontaneous()) FormShow();
}

void TFormUnits::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A refused close leaves the window open, so the page is redrawn only once the event is
  // accepted.
  if (event->isAccepted()) FormClose();
}

void ShowConditionsInNewUnits() {
  TFormMainWindow* main = FormMainWindow;
  if (main == nullptr) return;
  // What the page shows, typed or not, is shown again converted; a line on the page keeps its
  // row in the schedule grid.
  const TFormMainWindow::KeptPage page = main->KeepConditionsPage();
  // Noted before the page is entered again and put back afterwards. With no schedule it is -1,
  // which the check below skips, as it does an index no longer under EntryCount.
  const int current = schedule ? schedule->CurrentEntry : -1;
  // Its enter step also runs when the page is already active: it writes the grid's unit headers.
  main->EnterConditionsPage();
  if (schedule && current >= 0 && current < schedule->EntryCount) schedule->CurrentEntry = current;
  main->LayoutMainWindow();
  // Fills the page from the current entry, so that entry must be restored first; the kept contents
  // are laid over it afterwards and would be lost in the opposite order.
  main->ShowConditions();
  main->ShowKeptConditionsPage(page);
  // Through the temperature field, so leaving it runs its exit handling.
  main->EditTempF->setFocus();
  // Moving the focus on makes the temperature field lose it, and leaves the cursor in EditCFM.
  main->EditCFM->setFocus();
}
