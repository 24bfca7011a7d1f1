// Storing the Conditions page into a schedule entry in internal English units, with the checks
// that Make Selection and Add run first.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"

using namespace pagetext;

namespace {

// Speeds from here on round to a number beyond a 32-bit integer.
constexpr double kLargestDriverSpeed = 2147483647.5;

bool Refuse(const char* text, const char* caption) {
  platform::ShowMessage(text, caption);
  return false;
}

// Everything the page stores into the entry, read before any of it is stored.
struct PageValues {
  double acfm = 0, sp = 0, additional = 0, startTemp = 0, maxTemp = 0, density = 0, width = 0;
  std::string rpmText;
  int driverRpm = 0;
};

}  // namespace

bool TFormMainWindow::StoreConditions(bool check, int index) {
  if (!schedule || index < 0 || index >= Schedule::kMaxEntries) return false;

  if (check) {
    if (ComboBoxFanName->currentText().isEmpty()) {
      return Refuse("Please Enter a Fan Type", "Fan Type Error");
    }
    if (EditCFM->text().isEmpty() || !(FieldNumber(EditCFM) > 0.0)) {
      return Refuse("Please Enter a Positive Value for the Flow Rate", "Flow Rate Error");
    }
    if (EditSP->text().isEmpty() || !(FieldNumber(EditSP) > 0.0)) {
      return Refuse("Please Enter a Positive Value for the Static Pressure", "Static Pressure Error");
    }
    if (EditASP->text().isEmpty()) EditASP->setText(QStringLiteral("0"));
    if (FieldNumber(EditASP) < 0.0) {
      return Refuse("Please Enter a Positive Value for the Static Pressure Additional",
                    "Static Pressure Add'l Error");
    }
    if (EditTemp->text().isEmpty()) {
      return Refuse("Please Enter a Value for the Start Temperature", "Start Temp Error");
    }
    if (EditDensity->text().isEmpty()) return Refuse("Please Enter a Density", "Density Error");
    if (EditFanWidth->text().isEmpty()) return Refuse("Please Enter a Fan Width", "Fan Width Error");
    // The speed is stored as a whole number, which has to be above zero.
    if (EditRPM->text().isEmpty() || !(FieldNumber(EditRPM) > 0.5)) {
      return Refuse("Please Enter Driver RPM", "Driver RPM Error");
    }
    // Texts are stored as typed or not at all.
    const ScheduleEntry& target = schedule->Entries[index];
    if (!StorableText(target.TAG, EditFanTag, kFanTagName, kFanTagLength, true) ||
        !StorableText(target.QUOTATION, EditQuotation, kQuotationName, kQuotationLength, true) ||
        !CustomerTextsStorable()) {
      return false;
    }
  }

  // Every number is read before anything is stored: a text that is no number raises the
  // conversion error and leaves the entry as it was.
  PageValues v;
  v.acfm = FieldFigure(EditCFM);
  v.sp = FieldFigure(EditSP);
  v.additional = EditASP->text().isEmpty() ? 0.0 : FieldFigure(EditASP);
  v.startTemp = FieldFigure(EditTemp);
  v.maxTemp = FieldFigure(EditMaxDesignTemp);
  v.density = FieldFigure(EditDensity);
  std::string width = FieldText(EditFanWidth);
  if (!width.empty() && width.back() == '%') width.pop_back();
  v.width = platform::StrToFloat(width);
  const double driverSpeed = FieldNumber(EditRPM);
  // A figure too large for its unit converts to infinity, which no search or file can hold.
  if (check) {
    if (!std::isfinite(v.acfm)) {
      return Refuse("Please Enter a Positive Value for the Flow Rate", "Flow Rate Error");
    }
    if (!std::isfinite(v.sp)) {
      return Refuse("Please Enter a Positive Value for the Static Pressure", "Static Pressure Error");
    }
    if (!std::isfinite(v.additional)) {
      return Refuse("Please Enter a Positive Value for the Static Pressure Additional",
                    "Static Pressure Add'l Error");
    }
    if (!std::isfinite(v.startTemp)) {
      return Refuse("Please Enter a Value for the Start Temperature", "Start Temp Error");
    }
    if (!std::isfinite(v.density)) return Refuse("Please Enter a Density", "Density Error");
    if (!std::isfinite(v.width)) return Refuse("Please Enter a Fan Width", "Fan Width Error");
    // The speed is stored as a whole number of its field.
    if (!(driverSpeed < kLargestDriverSpeed)) {
      return Refuse("Please Enter Driver RPM", "Driver RPM Error");
    }
  }
  // Unchecked, a speed beyond a whole number is refused as the typed text, not its digits.
  if (!(driverSpeed < kLargestDriverSpeed && driverSpeed > -kLargestDriverSpeed)) {
    throw platform::ConvertError("'" + FieldText(EditRPM) + "' is not a valid integer value");
  }
  char rpm[32];
  std::snprintf(rpm, sizeof rpm, "%4.0f", driverSpeed);
  v.rpmText = rpm;
  v.driverRpm = platform::StrToInt(v.rpmText);
  // The start-up density divides by the absolute start temperature.
  if (check && v.startTemp <= -459.7) {
    return Refuse("Start Temperature must be above absolute zero.", "Start Temp Error");
  }

  ScheduleEntry& entry = schedule->Entries[index];
  const std::string code = ModelCode(ComboBoxFanName->currentText());
  char previousType[sizeof entry.TYPE];
  std::memcpy(previousType, entry.TYPE, sizeof entry.TYPE);
  SetFixedText(entry.TYPE, code);
  bool airState = false;
  try {
    airState = CalcConditionsDensity();
  } catch (...) {
    std::memcpy(entry.TYPE, previousType, sizeof entry.TYPE);
    throw;
  }
  if (!airState && check) return false;
  // A density is stored only where one can be computed for the conditions stored with it.
  if (airState && check && !ConditionsVapourFits()) {
    std::memcpy(entry.TYPE, previousType, sizeof entry.TYPE);
    return false;
  }

  entry.ACFM = v.acfm;
  entry.SP = v.sp;
  entry.ADDITIONALLOSS = v.additional;
  entry.STARTTEMP = v.startTemp;
  entry.MAXTEMP = v.maxTemp;
  entry.AirState.DENSITY = v.density;
  entry.DIRECTDRIVE = static_cast<std::uint8_t>(std::max(ComboBoxDrive->currentIndex(), 0));
  // No metal chosen (-1) is kept as 255.
  entry.METALTYPE = static_cast<std::uint8_t>(ComboBoxMetalName->currentIndex());
  entry.WIDTH = v.width;
  SetFieldText(EditRPM, v.rpmText);
  entry.DRIVERRPM = v.driverRpm;
  entry.RPM = v.driverRpm;
  StoreFieldText(entry.QUOTATION, EditQuotation, kQuotationName, kQuotationLength);
  StoreFieldText(entry.TAG, EditFanTag, kFanTagName, kFanTagLength);

  entry.IV = CheckBoxInletVanes->isChecked();
  entry.ARNG3 = CheckBoxArrangement3->isChecked();
  entry.INLETBOX = CheckBoxInletBox->isChecked();
  entry.IBDAMPER = CheckBoxInletBoxDamper->isChecked();
  entry.IBWITHVANES = CheckBoxInletBoxVanes->isChecked();
  entry.OUTLETDAMPER = CheckBoxOutletDamper->isChecked();
  entry.EVASE = CheckBoxEvase->isChecked();

  const Density& air = ConditionsAirState;
  entry.AirState.SPECIFICGRAVITY = air.SPECIFICGRAVITY;
  entry.AirState.BAROMETRICPRESSURE = air.BAROMETRICPRESSURE;
  entry.AirState.RELATIVEHUMIDITY = air.RELATIVEHUMIDITY;
  entry.AirState.INLETSP = air.INLETSP;
  entry.AirState.ALTITUDE = air.ALTITUDE;
  entry.AirState.TEMP = air.TEMP;
  entry.AirState.WETBULB = air.WETBULB;
  entry.AirState.BBARALT = AltitudeMode;
  entry.AirState.BHUMWB = RadioButtonRelHum->isChecked() ? 0 : 1;

  // The customer and job location are saved with the stored fans: a new one marks them.
  const std::string customer = FixedText(schedule->Customer);
  const std::string jobLocation = FixedText(schedule->JobLocation);
  StoreFieldText(schedule->Customer, EditCustomerID, kCustomerName, kCustomerLength);
  StoreFieldText(schedule->JobLocation, EditJobLocation, kJobLocationName, kJobLocationLength);
  if (schedule->EntryCount > 1 && (FixedText(schedule->Customer) != customer ||
                                   FixedText(schedule->JobLocation) != jobLocation)) {
    schedule->IsModified = 1;
  }
  return true;
}
