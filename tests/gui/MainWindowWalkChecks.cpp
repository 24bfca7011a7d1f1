// What the walk of the main window checks after its steps, each computed outside the window:
// the engine's search and density on the stored figures, the unit tables on the shown ones,
// and the page's checks in their order for the message a refused step must give.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <string>

#include "MainWindowWalk.h"
#include "SearchedLine.h"
#include "engine/Density.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/ScheduleColumns.h"
#include "mainwindow/ProjectFile.h"
#include "output/GlobalObjects.h"
#include "output/UnitFactorTables.h"
#include "platform/core/Convert.h"

namespace {

// Inches of mercury per inch of water, and absolute zero on the density formula's scale.
constexpr double kWalkInHgPerInWg = 0.0735;
constexpr double kWalkAbsoluteZeroF = -459.7;

// A whole number to the nearest, halves away from zero.
double WalkWhole(double value) { return value < 0.0 ? -std::floor(0.5 - value) : std::floor(value + 0.5); }

}  // namespace

std::string MainWindowWalk::FileImage(const Schedule& s) {
  std::string image = std::to_string(s.EntryCount) + "|" + FixedText(s.Customer) + "|" +
                      FixedText(s.JobLocation) + "|";
  for (int i = 0; i + 1 < s.EntryCount; ++i) {
    const auto* entry = reinterpret_cast<const char*>(&s.Entries[i]);
    for (const ScheduleColumn& column : kScheduleEntryColumns) image.append(entry + column.offset, column.size);
  }
  return image;
}

namespace {

// The density of an entry's own conditions by the engine; none when it has none.
std::optional<double> WalkConditionsDensity(const ScheduleEntry& e) {
  Density air = e.AirState;
  air.DENSITY = std::nan("");
  Density::Calculate(air);
  if (std::isnan(air.DENSITY)) return std::nullopt;
  return air.DENSITY;
}

// A shown figure against the one expected: `decimals` places, or six significant digits.
bool WalkShownAs(const QLineEdit* field, double expected, int decimals) {
  double shown = 0.0;
  try {
    shown = platform::StrToFloat(field->text().toStdString());
  } catch (const platform::ConvertError&) {
    return false;
  }
  if (decimals < 0) {
    const int magnitude = expected == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(expected))));
    decimals = std::clamp(5 - magnitude, 0, 12);
  }
  return std::fabs(shown - expected) <= 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}

}  // namespace

double MainWindowWalk::Factor(int quantity) const {
  using namespace unittables;
  // English; metric with m³/hr and Pa; metric with m³/sec and kPa.
  switch (quantity) {
    case kVolumeQuantity: return units_ == 0 ? kVolume[0].factor : kVolume[units_ == 1 ? 3 : 1].factor;
    case kPressureQuantity: return units_ == 0 ? kPressure[0].factor : kPressure[units_ == 1 ? 1 : 2].factor;
    case kDensityQuantity: return kDensity[units_ == 0 ? 0 : 1].factor;
    case kElevationQuantity: return kElevation[units_ == 0 ? 0 : 1].factor;
    case kBarometerQuantity: return kBarometer[units_ == 0 ? 0 : 1].factor;
    default: return 1.0;
  }
}

std::optional<double> MainWindowWalk::WalkNumber(const QLineEdit* field) const {
  try {
    return platform::StrToFloat(field->text().toStdString());
  } catch (const platform::ConvertError&) {
    return std::nullopt;
  }
}

std::string MainWindowWalk::StoredLinesProblem() const {
  for (int i = 0; i + 1 < schedule->EntryCount; ++i) {
    const ScheduleEntry& line = schedule->Entries[i];
    const std::string name = "line " + std::to_string(i) + " (size " + platform::FloatToStr(line.SIZE) + ")";
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      if (column.kind == ColumnKind::Double && !std::isfinite(GetColumnDouble(line, column))) {
        return name + ": " + column.name + " is not finite";
      }
    }
    // Its density is that of its own conditions, or one the user typed.
    const std::optional<double> density = WalkConditionsDensity(line);
    const bool typed = std::any_of(typedDensities_.begin(), typedDensities_.end(), [&](double d) {
      return std::fabs(d - line.AirState.DENSITY) <= 1e-9 * d;
    });
    if (!typed && !(density && std::fabs(*density - line.AirState.DENSITY) <= 0.0006)) {
      return name + ": its density " + platform::FloatToStr(line.AirState.DENSITY) +
             (density ? " is not its conditions' " + platform::FloatToStr(*density)
                      : " belongs to conditions that have none");
    }
    // The line's size searched again for its own duty.
    const std::optional<SolutionRecord> found = SearchedLineSolution(*schedule, i);
    if (!found) return name + ": a search of its duty does not list its size";
    if (line.DIRECTDRIVE == 0 ? line.RPM != static_cast<std::int32_t>(std::trunc(found->Speed))
                              : line.WIDTH != std::floor(found->Width + 0.5)) {
      return name + ": its speed or width is not the one searched for its duty (RPM " +
             std::to_string(line.RPM) + ", width " + platform::FloatToStr(line.WIDTH) + "; searched " +
             platform::FloatToStr(found->Speed) + " rpm, " + platform::FloatToStr(found->Width) + " %)";
    }
    if (std::fabs(line.BHP - found->BrakeHP) > 1e-9 * found->BrakeHP) {
      return name + ": its power " + platform::FloatToStr(line.BHP) + " is not the " +
             platform::FloatToStr(found->BrakeHP) + " searched for its duty";
    }
  }
  return {};
}

std::string MainWindowWalk::ModifiedFlagProblem() const {
  auto file = std::make_unique<Schedule>();
  if (schedule->IsUntitled) {
    file->Reset();
  } else {
    projectfile::Read(ProjectFileName, *file);
  }
  const bool differs = FileImage(*schedule) != FileImage(*file);
  if (differs == (schedule->IsModified != 0)) return {};
  if (!differs && pastedOrDeleted_) return {};
  return differs ? "the schedule differs from its file but is not marked modified"
                 : "the project is marked modified but equals its file";
}

std::string MainWindowWalk::DrawingTabProblem() const {
  if (!pickedSize_ || findSolution->SolutionCount == 0) return {};
  // A type without drawings shows another.
  const std::string type = FixedText(findSolution->Solutions[0].ModelCode);
  if (w->ComboBoxFanName2->currentText().left(5).trimmed().toStdString() != type) return {};
  const std::string size = w->ComboBoxSize->currentText().toStdString();
  if (size != std::to_string(*pickedSize_)) {
    return "the Drawing tab shows size " + size + ", the fan picked is " + std::to_string(*pickedSize_);
  }
  return {};
}

std::string MainWindowWalk::ResetPageProblem() const {
  // Standard air through the unit tables: 70 °F, 0 °F start and maximum, 0.075 lb/ft³.
  const auto temperature = [&](double f) { return units_ == 0 ? f : WalkWhole((f - 32.0) * 5.0 / 9.0); };
  const struct {
    const QLineEdit* field;
    double expected;
    int decimals;
  } shown[] = {{w->EditTempF, temperature(70.0), 0},
               {w->EditTemp, temperature(0.0), 0},
               {w->EditMaxDesignTemp, temperature(0.0), 0},
               {w->EditDensity, 0.075 * Factor(unittables::kDensityQuantity), 4}};
  for (const auto& s : shown) {
    if (!WalkShownAs(s.field, s.expected, s.decimals)) {
      return "Reset shows " + s.field->objectName().toStdString() + " " + s.field->text().toStdString() +
             ", not " + platform::FloatToStr(s.expected);
    }
  }
  return {};
}

std::string MainWindowWalk::ShownFiguresProblem(const ScheduleEntry& e) const {
  const bool altitude = w->AltitudeMode != 0;
  const auto temperature = [&](double f) { return units_ == 0 ? f : WalkWhole((f - 32.0) * 5.0 / 9.0); };
  const struct {
    const QLineEdit* field;
    double expected;
    int decimals;
  } shown[] = {
      {w->EditCFM, e.ACFM * Factor(unittables::kVolumeQuantity), -1},
      {w->EditSP, e.SP * Factor(unittables::kPressureQuantity), -1},
      {w->EditTempF, temperature(e.AirState.TEMP), units_ == 0 ? -1 : 0},
      {w->EditBarAlt,
       altitude ? e.AirState.ALTITUDE * Factor(unittables::kElevationQuantity)
                : e.AirState.BAROMETRICPRESSURE * Factor(unittables::kBarometerQuantity),
       altitude ? 0 : 3},
      {w->EditDensity, e.AirState.DENSITY * Factor(unittables::kDensityQuantity), 4},
  };
  for (const auto& s : shown) {
    if (!WalkShownAs(s.field, s.expected, s.decimals)) {
      return "in units " + std::to_string(units_) + " " + s.field->objectName().toStdString() +
             " shows " + s.field->text().toStdString() + ", its figure is " +
             platform::FloatToStr(s.expected);
    }
  }
  return {};
}

std::string MainWindowWalk::ExpectedRefusal() const {
  using namespace unittables;
  const auto notNumber = [](const QLineEdit* f) {
    return "'" + f->text().toStdString() + "' is not a valid floating point value";
  };
  const auto empty = [](const QLineEdit* f) { return f->text().isEmpty(); };
  if (w->ComboBoxFanName->currentText().isEmpty()) return "Please Enter a Fan Type";
  // Positive flow and pressure, an additional pressure not negative: as typed, then as stored.
  const struct {
    const QLineEdit* field;
    const char* message;
    bool zeroAllowed;
  } positives[] = {
      {w->EditCFM, "Please Enter a Positive Value for the Flow Rate", false},
      {w->EditSP, "Please Enter a Positive Value for the Static Pressure", false},
      {w->EditASP, "Please Enter a Positive Value for the Static Pressure Additional", true},
  };
  for (const auto& p : positives) {
    if (empty(p.field)) {
      if (p.zeroAllowed) continue;
      return p.message;
    }
    const auto v = WalkNumber(p.field);
    if (!v) return notNumber(p.field);
    if (p.zeroAllowed ? *v < 0.0 : !(*v > 0.0)) return p.message;
  }
  if (empty(w->EditTemp)) return "Please Enter a Value for the Start Temperature";
  if (empty(w->EditDensity)) return "Please Enter a Density";
  if (empty(w->EditFanWidth)) return "Please Enter a Fan Width";
  const auto rpm = WalkNumber(w->EditRPM);
  if (empty(w->EditRPM)) return "Please Enter Driver RPM";
  if (!rpm) return notNumber(w->EditRPM);
  if (!(*rpm > 0.5)) return "Please Enter Driver RPM";
  // The tag as typed, or refused: Windows-1252 has no Greek capitals.
  if (w->EditFanTag->text().contains(QChar(0x03A9))) return "The Fan Tag can not hold the character \"\u03A9\".";
  for (const QLineEdit* f : {w->EditTemp, w->EditMaxDesignTemp, w->EditDensity}) {
    if (!WalkNumber(f)) return notNumber(f);
  }
  std::string width = w->EditFanWidth->text().toStdString();
  if (!width.empty() && width.back() == '%') width.pop_back();
  try {
    platform::StrToFloat(width);
  } catch (const platform::ConvertError& error) {
    return error.what();
  }
  // Too large for their units: converted, they are no finite number.
  if (!std::isfinite(*WalkNumber(w->EditCFM) / Factor(kVolumeQuantity))) return positives[0].message;
  if (!std::isfinite(*WalkNumber(w->EditSP) / Factor(kPressureQuantity))) return positives[1].message;
  if (!empty(w->EditASP) && !std::isfinite(*WalkNumber(w->EditASP) / Factor(kPressureQuantity))) {
    return positives[2].message;
  }
  if (!(*rpm < 2147483647.5)) return "Please Enter Driver RPM";
  const auto fahrenheit = [&](double shown) { return units_ == 0 ? shown : WalkWhole(shown * 1.8 + 32.0); };
  if (fahrenheit(*WalkNumber(w->EditTemp)) <= kWalkAbsoluteZeroF) {
    return "Start Temperature must be above absolute zero.";
  }

  // The air state, in the page's order.
  const auto operating = WalkNumber(w->EditTempF);
  if (!operating) return notNumber(w->EditTempF);
  const double t = fahrenheit(std::trunc(*operating));
  if (t <= kWalkAbsoluteZeroF) return "Operating Temperature must be above absolute zero.";
  const auto inletShown = WalkNumber(w->EditInlet);
  if (!inletShown) return notNumber(w->EditInlet);
  const double inlet = *inletShown / Factor(kPressureQuantity);
  if (!std::isfinite(inlet)) return "Please Enter a Smaller Value for the Inlet Static";
  const auto gravity = WalkNumber(w->EditSpecGrav);
  if (!gravity) return notNumber(w->EditSpecGrav);
  if (!(*gravity > 0.0)) return "Error, Specific Gravity has to be greater than zero";
  const auto level = WalkNumber(w->EditBarAlt);
  if (!level) return notNumber(w->EditBarAlt);
  double barometer = 0.0;
  if (w->AltitudeMode) {
    const double feet = *level / Factor(kElevationQuantity);
    if (feet > 15000.0 || feet < -1000.0) return "Altitude is out of valid range (-1000 to 15000)";
    barometer = Density::BarometerFromAltitude(feet);
  } else {
    barometer = *level / Factor(kBarometerQuantity);
    if (barometer > 31.02 || barometer < 16.89) return "Error, Density Barometer";
  }
  const double absolute = barometer + kWalkInHgPerInWg * inlet;
  if (absolute <= 0.0) {
    return "The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction.";
  }
  if (!std::isfinite(absolute * *gravity / ((t - kWalkAbsoluteZeroF) * 0.7538))) {
    return "Error, Specific Gravity is too large";
  }
  const auto humidityShown = WalkNumber(w->EditHumTemp);
  if (!humidityShown) return notNumber(w->EditHumTemp);
  double humidity = *humidityShown;
  if (w->RadioButtonWBTemp->isChecked()) {
    const double wetBulbF = fahrenheit(humidity);
    if (wetBulbF < 32.0 || wetBulbF > 400.0) return "Wet Bulb Temperature is out of range.";
    const auto celsius = [&](double shown) { return units_ == 0 ? WalkWhole((shown - 32.0) * 5.0 / 9.0) : shown; };
    humidity = Density::RelativeHumidity(celsius(*WalkNumber(w->EditTemp)), celsius(*humidityShown), barometer);
    if (humidity < 0.0) {
      return "Calculated Relative Humidity can't be less than 0%.  Re-enter Wet Bulb Temperature";
    }
    if (humidity > 100.0) {
      return "Calculated Relative Humidity can't be greater than 100%.  Re-enter Wet Bulb Temperature";
    }
  } else if (humidity < 0.0 || humidity > 100.0) {
    return "Relative Humidity must be between 0% and 100%.";
  }
  // More vapour than the barometer carries leaves no density to store.
  if (humidity > 0.0 && t >= 32.0 && t <= 400.0 &&
      humidity * 0.01 * Density::SaturationPressure(t) > absolute) {
    return "Vapor pressure can not be greater than Barometer.";
  }
  return {};
}
