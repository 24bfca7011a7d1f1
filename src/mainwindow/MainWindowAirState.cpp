// The Conditions page's air state: the temperature, altitude-or-barometer, humidity-or-wet-bulb,
// inlet static and specific-gravity fields, their range checks and the density they give.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "mainwindow/AirRanges.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageText.h"
#include "mainwindow/SpecGravCalc.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/ModalDialog.h"

using namespace pagetext;

// These globals carry values between the page's handlers. PageAltitude and PageBarometer are
// loaded from the entry when the page is shown, then follow the field and the mode button.
double PageAltitude = 0.0;
// FieldBarometer returns this figure while the altitude or barometer field is empty, and the
// humidity conversions read it, so it has to be current before Density::RelativeHumidity or
// Density::WetBulb is called.
double PageBarometer = 0.0;
double PageWetBulbC = 0.0;
double PageDryBulbC = 0.0;
// Holds the unrounded humidity from the last switch out of wet-bulb mode; the field gets it cut to
// one decimal.
double PageHumidity = 0.0;
// First holds °F as Density::WetBulb gives it, then the same temperature in the unit the page
// shows.
double PageWetBulb = 0.0;

namespace {

// Absolute zero on the scale of the density formula, °F.
constexpr double kAbsoluteZeroF = -459.7;
// Inches of mercury per inch of water.
constexpr double kInHgPerInWg = 0.0735;

// A shown temperature in exact °C.
double ExactCelsiusOf(double shown) {
  // ByUnitSystem picks its first argument under English units and its second under metric. A shown
  // 212 becomes 100 in English units, while a shown 100 in metric is already °C and passes
  // through.
  return TFormUnits::ByUnitSystem(TFormUnits::FahrenheitToCelsiusExact(shown), shown);
}

// A shown temperature in whole °C.
double WholeCelsiusOf(double shown) {
  // Only the Fahrenheit side is converted and rounded; a metric figure goes through as shown.
  return TFormUnits::ByUnitSystem(TFormUnits::FahrenheitToCelsius(shown), shown);
}


}  // namespace

// Reads the field by the mode in force, so a caller that switches AltitudeMode must call this
// before the switch. An altitude is turned into the pressure it stands for.
double TFormMainWindow::FieldBarometer() const {
  if (EditBarAlt->text().isEmpty()) return PageBarometer;
  const double value = FieldFigure(EditBarAlt);
  return AltitudeMode ? Density::BarometerFromAltitude(value) : value;
}

// A text that is no number raises the conversion error of StrToFloat, before the caller has
// written anything back to its field.
std::string TFormMainWindow::WholeDegreesText(const std::string& text) {
  return WholeNumberText(platform::StrToFloat(text));
}

// Reads and checks the fields in a fixed order and fills ConditionsAirState with all but the
// density, which RefreshConditionsDensity works out afterwards. An empty field returns false
// without a message; a bad value shows one. Values accepted before a failure stay stored, so the
// state is complete only after true.
bool TFormMainWindow::CalcConditionsDensity() {
  Density& air = ConditionsAirState;

  if (EditTempF->text().isEmpty()) return false;
  // The rounded text is written back first, so the temperature used is the one the user sees.
  SetFieldText(EditTempF, WholeDegreesText(FieldText(EditTempF)));
  air.TEMP = FieldFigure(EditTempF);
  // The density formula divides by the absolute temperature.
  if (air.TEMP <= kAbsoluteZeroF) {
    platform::ShowMessage("Operating Temperature must be above absolute zero.",
                          "Operating Temperature Error");
    return false;
  }

  if (EditInlet->text().isEmpty()) return false;
  // Checked once the barometer, which bounds the suction, is known.
  const double inlet = FieldFigure(EditInlet);

  if (EditSpecGrav->text().isEmpty()) return false;
  const double gravity = FieldNumber(EditSpecGrav);
  // Written as a negated comparison so that a value that is not a number is refused as well as
  // zero and negatives.
  if (!(gravity > 0.0)) {
    platform::ShowMessage("Error, Specific Gravity has to be greater than zero", "Specific Gravity");
    return false;
  }
  if (!(gravity <= airranges::kLargestSpecificGravity)) {
    platform::ShowMessage("Specific Gravity is out of valid range (0 to " +
                              FigureText(airranges::kLargestSpecificGravity) + ")",
                          "Specific Gravity");
    return false;
  }
  air.SPECIFICGRAVITY = gravity;

  if (EditBarAlt->text().isEmpty()) return false;
  // Whichever of the two the user typed is range-checked, and the other is derived from it, so
  // ALTITUDE and BAROMETRICPRESSURE describe the same state from here on.
  if (AltitudeMode) {
    const double altitude = FieldFigure(EditBarAlt);
    if (altitude > 15000.0 || altitude < -1000.0) {
      platform::ShowMessage("Altitude is out of valid range (-1000 to 15000)", "Density");
      return false;
    }
    air.ALTITUDE = altitude;
    air.BAROMETRICPRESSURE = Density::BarometerFromAltitude(altitude);
  } else {
    const double barometer = FieldFigure(EditBarAlt);
    if (barometer > 31.02 || barometer < 16.89) {
      platform::ShowMessage("Error, Density Barometer", "Barometer");
      return false;
    }
    air.BAROMETRICPRESSURE = barometer;
    air.ALTITUDE = Density::AltitudeFromBarometer(barometer);
  }
  // A pressure beyond any fan's inlet, or too large a figure for its unit (infinite), would
  // give a density beyond any figure.
  if (!(inlet <= airranges::kLargestInletStatic)) {
    const double factor = UnitFactor(factorslot::kPressure);
    // The lower limit shown is the suction that would use up the whole barometer: at 29.92 inHg,
    // -29.92 / 0.0735 is about -407 inches of water. Both limits are multiplied by the pressure
    // factor to appear in the page's unit.
    platform::ShowMessage("Inlet Static is out of valid range (" +
                              FigureText(-air.BAROMETRICPRESSURE / kInHgPerInWg * factor) + " to " +
                              FigureText(airranges::kLargestInletStatic * factor) + ")",
                          "Inlet Static Error");
    return false;
  }
  // A suction below the barometer leaves no gas to weigh.
  if (air.BAROMETRICPRESSURE + kInHgPerInWg * inlet <= 0.0) {
    platform::ShowMessage("The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction.",
                          "Inlet Static Error");
    return false;
  }
  air.INLETSP = inlet;
  // The humidity conversions use the barometer the field shows now.
  PageBarometer = air.BAROMETRICPRESSURE;

  if (EditHumTemp->text().isEmpty()) return false;
  if (RadioButtonWBTemp->isChecked()) {
    // The wet bulb is read twice: as the shown number for the °C conversion and as the converted
    // °F figure for the range check and the stored WETBULB.
    const double wetBulb = FieldNumber(EditHumTemp);
    const double wetBulbF = FieldFigure(EditHumTemp);
    if (wetBulbF < 32.0 || wetBulbF > 400.0) {
      platform::ShowMessage("Wet Bulb Temperature is out of range.", "WB Temperature");
      return false;
    }
    air.WETBULB = wetBulbF;
    // The start temperature serves as the dry bulb here, not the operating temperature, so
    // wet-bulb mode also needs EditTemp filled.
    if (EditTemp->text().isEmpty()) return false;
    PageWetBulbC = WholeCelsiusOf(wetBulb);
    PageDryBulbC = WholeCelsiusOf(FieldNumber(EditTemp));
    const double humidity = Density::RelativeHumidity(PageDryBulbC, PageWetBulbC, PageBarometer);
    // The derived humidity doubles as the check of the two temperatures: a pair that does not give
    // 0 to 100% is turned back to the wet-bulb field.
    if (humidity < 0.0) {
      platform::ShowMessage(
          "Calculated Relative Humidity can't be less than 0%.  Re-enter Wet Bulb Temperature",
          "WB Temperature");
      return false;
    }
    if (humidity > 100.0) {
      platform::ShowMessage(
          "Calculated Relative Humidity can't be greater than 100%.  Re-enter Wet Bulb Temperature",
          "WB Temp");
      return false;
    }
    air.RELATIVEHUMIDITY = humidity;
    air.BHUMWB = 1;
  } else {
    const double humidity = FieldNumber(EditHumTemp);
    if (humidity < 0.0 || humidity > 100.0) {
      platform::ShowMessage("Relative Humidity must be between 0% and 100%.", "Humidity");
      return false;
    }
    air.RELATIVEHUMIDITY = humidity;
    // The wet bulb is derived only between 32 and 400 °F, the same range the vapour steps use;
    // outside it WETBULB keeps its earlier value.
    if (air.TEMP >= 32.0 && air.TEMP <= 400.0) {
      air.WETBULB = Density::WetBulb(TFormUnits::FahrenheitToCelsiusExact(air.TEMP), humidity,
                                     air.BAROMETRICPRESSURE - kInHgPerInWg * air.INLETSP);
    }
    air.BHUMWB = 0;
  }
  air.BBARALT = AltitudeMode;
  return true;
}

// Expects ConditionsAirState filled by CalcConditionsDensity. Dry gas, or a temperature outside 32
// to 400 °F, has no vapour share in the density and so fits at once. Otherwise the vapour pressure
// may be at most the absolute inlet pressure: at 50% humidity and 29.92 inHg, a saturation
// pressure up to 59.84 passes.
bool TFormMainWindow::ConditionsVapourFits() const {
  const Density& air = ConditionsAirState;
  const double a = air.RELATIVEHUMIDITY * 0.01;
  if (!(a > 0.0 && air.TEMP >= 32.0 && air.TEMP <= 400.0)) return true;
  if (a * Density::SaturationPressure(air.TEMP) <= air.BAROMETRICPRESSURE + kInHgPerInWg * air.INLETSP) {
    return true;
  }
  platform::ShowMessage("Vapor pressure can not be greater than Barometer.", "Vapor Pressure");
  return false;
}

// Runs the field checks first and leaves the old density standing, in the state and on the page,
// when they or the vapour check fail.
bool TFormMainWindow::RefreshConditionsDensity() {
  if (!CalcConditionsDensity()) return false;
  Density& air = ConditionsAirState;
  const double t = air.TEMP;
  const double gravity = air.SPECIFICGRAVITY;
  const double absolute = air.BAROMETRICPRESSURE + kInHgPerInWg * air.INLETSP;
  const double a = air.RELATIVEHUMIDITY * 0.01;
  // The dry density is pressure times gravity over this divisor. At 70 °F it is 529.7 * 0.7538,
  // about 399.29, so 29.92 inHg of gas with gravity 1 gives about 0.07493.
  const double divisor = (t + 459.7) * 0.7538;
  double rho = absolute * gravity / divisor;
  // The dry density worked out above stands in this case; the humidity stored in the state is not
  // changed.
  if (a > 0.0 && (t < 32.0 || t > 400.0)) {
    platform::ShowMessage("Extreme Temperatures.  Assuming Relative Humidity of 0%", "Temperature");
  } else if (a > 0.0) {
    if (!ConditionsVapourFits()) return false;
    const double vapour = a * Density::SaturationPressure(t);
    // The absolute pressure is split into its dry part, weighed at the gas's gravity, and its
    // vapour part, weighed at the vapour's own gravity.
    rho = ((absolute - vapour) * gravity + vapour * Density::VapourGravity(a, t)) / divisor;
  }
  // Keeps four decimals, with an addition of 0.000065 before the cut: 0.07493 becomes 0.074995 and
  // is cut to 0.0749, while 0.07494 becomes 0.075005 and gives 0.0750.
  air.DENSITY = std::trunc((rho + 0.000065) * 10000.0) * 0.0001;
  ShowFigure(EditDensity, air.DENSITY);
  return true;
}

// Swaps the field between altitude and barometer and converts its figure, so both sides name the
// same pressure. The refresh at the end puts the new mode into ConditionsAirState when the fields
// pass their checks.
void TFormMainWindow::ButtonAltBarPressClick() {
  // The field is read before anything changes: a text that is no number leaves the mode and
  // its caption as they were.
  if (AltitudeMode) {
    const double altitude = FieldFigure(EditBarAlt);
    ButtonAltBarPress->setText(QStringLiteral("Barometer (") + UnitLabelText(labelslot::kBarometer) + u')');
    PageAltitude = altitude;
    PageBarometer = Density::BarometerFromAltitude(PageAltitude);
    AltitudeMode = 0;
    ShowFigure(EditBarAlt, PageBarometer);
  } else {
    const double barometer = FieldBarometer();
    ButtonAltBarPress->setText(QStringLiteral("Altitude (") + UnitLabelText(labelslot::kElevation) + u')');
    PageBarometer = barometer;
    PageAltitude = Density::AltitudeFromBarometer(PageBarometer);
    AltitudeMode = 1;
    ShowFigure(EditBarAlt, PageAltitude);
  }
  PlaceControls();
  RefreshConditionsDensity();
}

// At entry the field still holds the wet bulb, which is corrected if needed and then replaced by
// the humidity it stands for.
void TFormMainWindow::RadioButtonRelHumClick() {
  const double wetBulb = FieldNumber(EditHumTemp);
  const double start = FieldNumber(EditTemp);
  if (wetBulb < -20.0 || start < wetBulb) {
    platform::ShowMessage("Number must be less than Start Temp and Greater then -20",
                          "Wet Bulb Temperature Error");
    if (start < wetBulb) EditHumTemp->setText(EditTemp->text());
    if (wetBulb < -20.0) EditHumTemp->setText(QStringLiteral("-20"));
  }
  LabelTop->setText(QStringLiteral("% Relative Humidity"));
  PlaceControls();
  // The field is read again because the correction above may have replaced its text.
  PageWetBulbC = ExactCelsiusOf(FieldNumber(EditHumTemp));
  PageDryBulbC = ExactCelsiusOf(start);
  PageBarometer = FieldBarometer();
  PageHumidity = Density::RelativeHumidity(PageDryBulbC, PageWetBulbC, PageBarometer);
  // Rounds to one decimal: 47.36 becomes 47.41, then 474.1, cut to 474 and shown as 47.4.
  SetFieldText(EditHumTemp, platform::FloatToStr(std::trunc((PageHumidity + 0.05) * 10.0) / 10.0));
}

// The reverse of RadioButtonRelHumClick: the field holds a humidity at entry and a wet bulb at the
// end. A humidity out of range is reported and moved to the nearer limit, in the variable as well
// as in the field.
void TFormMainWindow::RadioButtonWBTempClick() {
  double humidity = FieldNumber(EditHumTemp);
  if (humidity < 0.0 || humidity > 100.0) {
    platform::ShowMessage("Number must be between 0 and 100", "Relative Humidity Error");
    humidity = humidity > 100.0 ? 100.0 : 0.0;
    SetFieldText(EditHumTemp, humidity > 0.0 ? "100" : "0");
  }
  LabelTop->setText(QStringLiteral(" Wet Bulb (") + UnitLabelText(labelslot::kTemperature) + u')');
  PlaceControls();
  PageDryBulbC = ExactCelsiusOf(FieldNumber(EditTemp));
  PageBarometer = FieldBarometer();
  PageWetBulb = Density::WetBulb(PageDryBulbC, humidity, PageBarometer);
  // Density::WetBulb takes the dry bulb in °C but answers in °F, so the result is converted only
  // for a metric page.
  PageWetBulb = TFormUnits::ByUnitSystem(PageWetBulb, TFormUnits::FahrenheitToCelsiusExact(PageWetBulb));
  // Rounds to two decimals: 56.128 becomes 56.133, then 5613.3, cut to 5613 and shown as 56.13.
  SetFieldText(EditHumTemp, platform::FloatToStr(std::trunc((PageWetBulb + 0.005) * 100.0) / 100.0));
}

void TFormMainWindow::ButtonSpecGravClick() {
  if (!FormSpecGravCalc) return;
  // The dialog works on its own air state, which is taken back only on acceptance, so cancelling
  // leaves the page's state alone.
  FormSpecGravCalc->CalcAirState = ConditionsAirState;
  platform::qt::ShowModal(*FormSpecGravCalc);
  if (!FormSpecGravCalc->AcceptedOK) return;
  ConditionsAirState = FormSpecGravCalc->CalcAirState;
  // Rounds to three decimals for the field: 0.9656 gives 965.6 + 0.5, cut to 966 and shown as
  // 0.966. The density is not refreshed here but when the focus leaves the button.
  const double gravity = std::trunc(ConditionsAirState.SPECIFICGRAVITY * 1000.0 + 0.5) / 1000.0;
  SetFieldText(EditSpecGrav, platform::FloatToStr(gravity));
}

void TFormMainWindow::EditTempFExit() {
  if (EditTempF->text().isEmpty()) {
    platform::ShowMessage("Please Enter a Value for the Operating Temperature",
                          "Operating Temperature Error");
    // The focus goes back to the empty field, and the density on the page stays as it was.
    EditTempF->setFocus();
    return;
  }
  SetFieldText(EditTempF, WholeDegreesText(FieldText(EditTempF)));
  RefreshConditionsDensity();
}

void TFormMainWindow::EditTempExit() {
  // An empty start temperature is reported when the page is stored.
  if (EditTemp->text().isEmpty()) return;
  SetFieldText(EditTemp, WholeDegreesText(FieldText(EditTemp)));
}

void TFormMainWindow::EditBarAltExit() {
  if (EditBarAlt->text().isEmpty()) {
    if (AltitudeMode) {
      platform::ShowMessage("Please Enter a Value for the Altitude", "Altitude Error");
    } else {
      platform::ShowMessage("Please Enter a Value for the Barometric Pressure",
                            "Barometric Pressure Error");
    }
    EditBarAlt->setFocus();
    return;
  }
  // Only the value of the mode in force is taken from the field; the refresh below derives its
  // counterpart for the air state.
  if (AltitudeMode) {
    PageAltitude = FieldFigure(EditBarAlt);
  } else {
    PageBarometer = FieldFigure(EditBarAlt);
  }
  RefreshConditionsDensity();
}

void TFormMainWindow::EditHumTempExit() { RefreshConditionsDensity(); }

void TFormMainWindow::EditInletExit() { RefreshConditionsDensity(); }

void TFormMainWindow::EditSpecGravExit() { RefreshConditionsDensity(); }
