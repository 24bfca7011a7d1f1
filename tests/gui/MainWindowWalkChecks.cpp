// What the walk of the main window checks after its steps, each computed outside the window:
// the engine's search and density on the stored figures, the unit tables on the shown ones,
// and the page's checks in their order for the message a refused step must give.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HandAir.h"
#include "MainWindowWalk.h"
#include "SearchedLine.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/ScheduleColumns.h"
#include "mainwindow/ProjectFile.h"
#include "output/GlobalObjects.h"
#include "output/UnitFactorTables.h"
#include "platform/core/Convert.h"

namespace {

// A whole number to the nearest, halves away from zero.
double WalkWhole(double value) { return value < 0.0 ? -std::floor(0.5 - value) : std::floor(value + 0.5); }

}  // namespace

// EntryCount goes into the image too, so an added or removed line changes it even before the
// columns are compared. Comparing two images is how the walk tells whether two schedules hold the
// same project.
std::string MainWindowWalk::FileImage(const Schedule& s) {
  std::string image = std::to_string(s.EntryCount) + "|" + FixedText(s.Customer) + "|" +
                      FixedText(s.JobLocation) + "|";
  // The last counted entry is the working row, which is no stored line, so the loop stops before
  // it: with an EntryCount of 3, entries 0 and 1 are taken.
  for (int i = 0; i + 1 < s.EntryCount; ++i) {
    const auto* entry = reinterpret_cast<const char*>(&s.Entries[i]);
    // Going column by column leaves out any padding between the members, whose bytes could differ
    // for equal entries. The raw bytes make the comparison exact, with no rounding of the doubles.
    for (const ScheduleColumn& column : kScheduleEntryColumns) image.append(entry + column.offset, column.size);
  }
  return image;
}

namespace {

// The density of an entry's own conditions as the page rounds it (lb/ft³), its humidity taken
// from the wet bulb when that was given; none when more vapour than the barometer carries.
std::optional<double> WalkConditionsDensity(const ScheduleEntry& e) {
  const Density& d = e.AirState;
  const double t = d.TEMP;
  // The inlet pressure is a gauge figure in inches of water, converted to inches of mercury before
  // it is added; a suction is negative and lowers the absolute pressure.
  const double absolute = d.BAROMETRICPRESSURE + handair::kInHgPerInWg * d.INLETSP;
  // The wet bulb is paired with the start temperature, not the operating TEMP used for the density
  // below, and both go in as whole degrees Celsius. ExpectedRefusal makes the same pairing.
  const double humidity =
      d.BHUMWB ? handair::Humidity(handair::WholeCelsius(e.STARTTEMP), handair::WholeCelsius(d.WETBULB),
                                   d.BAROMETRICPRESSURE)
               : d.RELATIVEHUMIDITY;
  // The vapour pressure is the humidity as a fraction times the saturation pressure at t. The test
  // applies from 32 to 400 °F; outside that range, or in dry air, the density is computed without
  // it.
  if (humidity > 0.0 && t >= 32.0 && t <= 400.0 && humidity * 0.01 * handair::SaturationInHg(t) > absolute) {
    return std::nullopt;
  }
  return handair::PageRounded(handair::MoistDensity(t, absolute, d.SPECIFICGRAVITY, humidity));
}

// A stored line rated again for its own duty from its fan record's curves: the speed (belt
// drive, at the line's width) or the width (direct drive, at its speed) that meets the
// pressure with the accessories' loss, and the power there.
struct WalkRating {
  double speed = 0.0;
  double width = 0.0;
  double power = 0.0;
};

// Gives none when the fan record is not found, when the flow is too large for the fan, or when no
// speed or width comes within 0.05 in wg of the pressure needed. StoredLinesProblem reports all of
// these as curves that do not meet the duty.
std::optional<WalkRating> WalkRate(const ScheduleEntry& e) {
  const std::string type = FixedText(e.TYPE);
  const FanRecord* record = fanDBF->FindFan(type.c_str(), static_cast<int>(e.SIZE));
  if (record == nullptr) return std::nullopt;
  const FanRecord& r = *record;
  const FanData fan(r, false, true);
  const double q = e.ACFM;
  const double rho = e.AirState.DENSITY;
  // Velocity pressure in inches of water for a velocity in ft/min and rho in lb/ft³: 4005 ft/min
  // at 0.075 gives 0.075 * 3.654², about 1.0.
  const auto vp = [&](double velocity) { return rho * (velocity / 1096.0) * (velocity / 1096.0); };
  // The evase's outlet ratio by the first three letters of the model.
  const auto evaseRatio = [&] {
    const char* const models[] = {"H", "HDW", "J", "JDW", "K", "KDW", "W", "KVL", "XJ", "NVE", "ZMN", "ZMN2", "UC"};
    for (int i = 0; i < 13; ++i) {
      // Comparing three characters includes the terminator of a shorter name, so "H" matches the
      // type "H" but not "HDW".
      if (std::strncmp(models[i], type.c_str(), 3) == 0) {
        // The ratio goes by position in the list: W, KVL and XJ have 2.13, the NVE and ZMN names
        // 1.46, UC 2.06, and the rest, like a type not listed, 1.75.
        return i >= 6 && i <= 8 ? 2.13 : i >= 9 && i <= 11 ? 1.46 : i == 12 ? 2.06 : 1.75;
      }
    }
    return 1.75;
  };
  // The pressure the accessories add to the duty, at a width in percent. The width matters because
  // it sets the outlet area, and with it the evase and outlet damper terms; the inlet and inlet
  // box terms do not depend on it.
  const auto added = [&](double width) {
    const double outlet = (width * 0.01 * r.Multiplier + r.Offset) * r.OutletArea;
    // A record with a zero inlet or inlet box area gets zero velocity there, so the accessories on
    // it add no loss and nothing is divided by zero.
    const double inlet = r.InletArea != 0.0f ? q / r.InletArea : 0.0;
    const double box = r.InletBoxArea != 0.0f ? q / r.InletBoxArea : 0.0;
    double loss = 0.0;
    // An evase regains pressure, hence the negative loss: 70 % of the drop in velocity pressure.
    // At a ratio of 1.75 the velocity pressure falls to 1/1.75², about 0.327 of the outlet's, so
    // the loss is about -0.47 of it.
    if (e.EVASE) loss = -0.7 * (vp(q / outlet) - vp(q / (evaseRatio() * outlet)));
    // An entry with both inlet box flags set is charged the full velocity pressure of the plain
    // box, not the 0.6 of the one with vanes.
    if (e.INLETBOX) {
      loss += vp(box);
    } else if (e.IBWITHVANES) {
      loss += 0.6 * vp(box);
    }
    if (e.IBDAMPER) loss += 0.25 * vp(box);
    if (e.OUTLETDAMPER) loss += 0.25 * vp(q / outlet);
    if (e.IV) loss += 0.5 * vp(inlet);
    if (e.ARNG3) loss += 0.25 * vp(inlet);
    return e.ADDITIONALLOSS + loss;
  };
  WalkRating rating;
  if (e.DIRECTDRIVE == 0) {
    double top = 0.0;
    // Takes the last nonzero speed of the five in the record. With none there is nothing to scan,
    // and the test below returns before dividing by zero.
    for (int c = 4; c >= 0 && top == 0.0; --c) top = r.FanRPM[c];
    // 1.5 times the top speed is the end of the scan, where the flow fraction is smallest. If the
    // flow is over the curve's limit even there, at full width, no speed can carry it.
    if (top == 0.0 || q / (r.WOV * 1.5 * top / r.BaseRPM) > r.MaxCFM * 0.01) return std::nullopt;
    // With the width fixed, the accessories' loss does not change with speed, so one target serves
    // the whole scan.
    const double target = e.SP + added(e.WIDTH);
    double best = 99999.0, kept = 0.0;
    // Tries speeds 1 rpm apart from 2 % to 150 % of the top speed and keeps the one whose static
    // pressure is nearest the target; on a tie the lower speed stays.
    for (double n = 0.02 * top; n <= 1.5 * top; n += 1.0) {
      // The flow as a fraction of the wide-open volume scaled to this speed and width. For a WOV
      // of 10000 at a BaseRPM of 1000, 500 rpm and 100 % width give 5000, so a flow of 3000 is
      // 0.6. MinCFM and MaxCFM are percentages, hence their 0.01.
      const double f = q / (n * r.WOV / r.BaseRPM * e.WIDTH * 0.01);
      if (f < r.MinCFM * 0.01 || f > r.MaxCFM * 0.01) continue;
      const double d = std::fabs(target - fan.StaticPressure(q, n, rho, e.WIDTH));
      if (d < best) best = d, kept = n;
    }
    if (best > 0.05) return std::nullopt;
    // The speed is rounded to a whole rpm before the power is computed, because the stored line
    // holds a whole RPM and its power is compared closely.
    rating.speed = std::trunc(kept + 0.5);
    rating.width = e.WIDTH;
  } else {
    const double speed = e.RPM;
    // Scans down from the widest wheel in steps of 0.1 %, and returns 0 when no width comes within
    // 0.05 in wg. The lower end is at least 1 %, which keeps the division by w sound.
    const auto findWidth = [&](double target) {
      double best = 9999.0, kept = 0.0;
      const double lowest = std::max<double>(r.MinWidth, 1.0);
      for (double w = r.MaxWidth; w >= lowest; w -= 0.1) {
        const double f = q / (speed / r.BaseRPM * r.WOV * w * 0.01);
        // The flow fraction grows as the width shrinks, so past the maximum every narrower width
        // fails too and the scan ends. Below the minimum a narrower width may still fit, so that
        // case goes on.
        if (f > r.MaxCFM * 0.01) break;
        if (f < r.MinCFM * 0.01) continue;
        const double d = std::fabs(target - fan.StaticPressure(q, speed, rho, w));
        if (d < best) best = d, kept = w;
      }
      return best > 0.05 ? 0.0 : kept;
    };
    // The loss depends on the width and the width on the loss, so the search starts with the loss
    // at 100 % and repeats until two widths round to the same whole percent, such as 84.6 and
    // 85.2, or 50 rounds have run. The -1 makes the first comparison differ.
    double previous = -1.0;
    double w = findWidth(e.SP + added(100.0));
    for (int round = 0; round < 50 && w != 0.0 && std::trunc(previous + 0.5) != std::trunc(w + 0.5); ++round) {
      previous = w;
      w = findWidth(e.SP + added(w));
    }
    if (w == 0.0) return std::nullopt;
    rating.speed = speed;
    rating.width = w;
  }
  // For direct drive the power is taken at the unrounded width, although the stored WIDTH is
  // compared as a whole percent.
  rating.power = fan.BrakeHorsepower(q, rating.speed, rho, rating.width);
  return rating;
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
    // Six significant digits leave 5 minus the magnitude as decimals: 12345.6 has magnitude 4 and
    // is checked to 1 decimal, 0.0123 has magnitude -2 and is checked to 7. The clamp keeps
    // figures of a million and more at whole numbers.
    const int magnitude = expected == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(expected))));
    decimals = std::clamp(5 - magnitude, 0, 12);
  }
  // Half a unit of the last place shown is allowed, 0.00005 for 4 decimals, with a trace more for
  // the floating-point error of a figure lying right on the half.
  return std::fabs(shown - expected) <= 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}

}  // namespace

// Multiplying an English figure by the factor gives the shown one, and dividing a shown figure by
// it gives the English one. Temperatures need an offset as well, so the checks convert them on
// their own.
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

// Reports the first problem found, in line order. The working row is left out, since it may hold a
// duty that was never searched.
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
    // A typed density is matched to a relative 1e-9, while one computed from the conditions may be
    // off by 0.0003 lb/ft³. When the conditions have no density, a typed one is the sole way to
    // pass.
    const bool typed = std::any_of(typedDensities_.begin(), typedDensities_.end(), [&](double d) {
      return std::fabs(d - line.AirState.DENSITY) <= 1e-9 * d;
    });
    if (!typed && !(density && std::fabs(*density - line.AirState.DENSITY) <= 0.0003)) {
      return name + ": its density " + platform::FloatToStr(line.AirState.DENSITY) +
             (density ? " is not its conditions' " + platform::FloatToStr(*density)
                      : " belongs to conditions that have none");
    }
    // The line's size listed by a search of its own duty, at the speed or width and power
    // that its curves give for that duty.
    if (!SearchedLineSolution(*schedule, i)) return name + ": a search of its duty does not list its size";
    const std::optional<WalkRating> rated = WalkRate(line);
    if (!rated) return name + ": its curves do not meet its duty";
    // Belt drive solves for the speed and direct drive for the width, so the solved figure is the
    // one compared; the other was an input to WalkRate.
    if (line.DIRECTDRIVE == 0 ? line.RPM != static_cast<std::int32_t>(rated->speed)
                              : line.WIDTH != std::floor(rated->width + 0.5)) {
      return name + ": its speed or width is not the one its duty needs (RPM " + std::to_string(line.RPM) +
             ", width " + platform::FloatToStr(line.WIDTH) + "; rated " + platform::FloatToStr(rated->speed) +
             " rpm, " + platform::FloatToStr(rated->width) + " %)";
    }
    if (std::fabs(line.BHP - rated->power) > 1e-9 * rated->power) {
      return name + ": its power " + platform::FloatToStr(line.BHP) + " is not the " +
             platform::FloatToStr(rated->power) + " its duty needs";
    }
  }
  return {};
}

std::string MainWindowWalk::ModifiedFlagProblem() const {
  auto file = std::make_unique<Schedule>();
  // An untitled project has no file, so it is compared with a freshly reset schedule; otherwise
  // the file is read anew at each check.
  if (schedule->IsUntitled) {
    file->Reset();
  } else {
    projectfile::Read(ProjectFileName, *file);
  }
  const bool differs = FileImage(*schedule) != FileImage(*file);
  if (differs == (schedule->IsModified != 0)) return {};
  // The exception works one way: a schedule equal to its file may stay marked after Paste or
  // Delete, but one that differs must be marked in any case.
  if (!differs && pastedOrDeleted_) return {};
  return differs ? "the schedule differs from its file but is not marked modified"
                 : "the project is marked modified but equals its file";
}

std::string MainWindowWalk::DrawingTabProblem() const {
  if (!pickedSize_ || findSolution->SolutionCount == 0) return {};
  // A type without drawings shows another.
  const std::string type = FixedText(findSolution->Solutions[0].ModelCode);
  // The fan box's first five characters, trimmed, hold the type. When they name another type, its
  // sizes say nothing about the pick and the check is passed over.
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
  // EditBarAlt holds either the altitude or the barometer, so the mode decides which stored
  // figure, factor and number of decimals it is held against.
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

// Returns the first message that applies, so the order of the checks is part of what is tested.
// The later lines also depend on it: they dereference WalkNumber without a test because a text
// that is no number has already returned.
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
    // Written as "not greater than zero" so that a NaN is refused as well; zero passes for the
    // additional pressure alone.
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
  // The width may be typed with its sign, as in "85%". It is removed first, so the error text
  // below quotes the width without it.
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
  // The RPM is stored as a 32-bit integer whose largest value is 2147483647; from half a unit
  // above that, rounding would no longer fit.
  if (!(*rpm < 2147483647.5)) return "Please Enter Driver RPM";
  const auto fahrenheit = [&](double shown) { return units_ == 0 ? shown : WalkWhole(shown * 1.8 + 32.0); };
  if (fahrenheit(*WalkNumber(w->EditTemp)) <= handair::kAbsoluteZeroF) {
    return "Start Temperature must be above absolute zero.";
  }

  // The air state, in the page's order.
  const auto operating = WalkNumber(w->EditTempF);
  if (!operating) return notNumber(w->EditTempF);
  // The operating temperature loses its decimals before conversion, unlike the start temperature:
  // 21.9 °C becomes 21, then 69.8, then 70 °F.
  const double t = fahrenheit(std::trunc(*operating));
  if (t <= handair::kAbsoluteZeroF) return "Operating Temperature must be above absolute zero.";
  const auto inletShown = WalkNumber(w->EditInlet);
  if (!inletShown) return notNumber(w->EditInlet);
  const double inlet = *inletShown / Factor(kPressureQuantity);
  const auto gravity = WalkNumber(w->EditSpecGrav);
  if (!gravity) return notNumber(w->EditSpecGrav);
  if (!(*gravity > 0.0)) return "Error, Specific Gravity has to be greater than zero";
  if (*gravity > 1000.0) return "Specific Gravity is out of valid range (0 to 1000)";
  const auto level = WalkNumber(w->EditBarAlt);
  if (!level) return notNumber(w->EditBarAlt);
  double barometer = 0.0;
  if (w->AltitudeMode) {
    const double feet = *level / Factor(kElevationQuantity);
    // The range is tested before the power is taken, which also keeps its base positive. At 5000
    // ft the formula gives 29.921 * 0.965625^5.2559, about 24.90 inHg.
    if (feet > 15000.0 || feet < -1000.0) return "Altitude is out of valid range (-1000 to 15000)";
    barometer = 29.921 * std::pow(1.0 - 6.875e-6 * feet, 5.2559);
  } else {
    barometer = *level / Factor(kBarometerQuantity);
    if (barometer > 31.02 || barometer < 16.89) return "Error, Density Barometer";
  }
  // From the suction that leaves no absolute pressure to 1000 in wg, in the field's unit to
  // six significant digits.
  if (!(inlet <= 1000.0)) {
    // Excess pressure alone is refused with this message. A suction beyond the lower limit it
    // prints falls through to the absolute pressure test below, which has its own message.
    char range[80];
    std::snprintf(range, sizeof range, "(%.6g to %.6g)",
                  -barometer / handair::kInHgPerInWg * Factor(kPressureQuantity),
                  1000.0 * Factor(kPressureQuantity));
    return std::string("Inlet Static is out of valid range ") + range;
  }
  const double absolute = barometer + handair::kInHgPerInWg * inlet;
  if (absolute <= 0.0) {
    return "The Inlet Static leaves no absolute pressure.  Please Enter a smaller suction.";
  }
  const auto humidityShown = WalkNumber(w->EditHumTemp);
  if (!humidityShown) return notNumber(w->EditHumTemp);
  double humidity = *humidityShown;
  if (w->RadioButtonWBTemp->isChecked()) {
    const double wetBulbF = fahrenheit(humidity);
    if (wetBulbF < 32.0 || wetBulbF > 400.0) return "Wet Bulb Temperature is out of range.";
    // The humidity is worked out in Celsius: English entries are rounded to whole degrees, 80 °F
    // to 27, and metric ones go in as typed.
    const auto celsius = [&](double shown) { return units_ == 0 ? WalkWhole((shown - 32.0) * 5.0 / 9.0) : shown; };
    humidity = handair::Humidity(celsius(*WalkNumber(w->EditTemp)), celsius(*humidityShown), barometer);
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
      humidity * 0.01 * handair::SaturationInHg(t) > absolute) {
    return "Vapor pressure can not be greater than Barometer.";
  }
  return {};
}
