/*
 * Turns the results of a search into the text cells of the solution grid, one window of rows at a
 * time. FillSolutionCells first fixes the window, then settles the power unit, and only then
 * builds headers and rows, since both read the unit settings. Those settings are shared through
 * pdfFanCurves, so a switch to kilowatts made here outlasts the fill. A fill can also write
 * rounded efficiencies back into the search.
 */
#include "output/SolutionGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

namespace {

// Compared with BrakeHP before conversion; 900 BHP is about 671 kW.
constexpr double kWattsToKilowattsAbove = 900.0;  // BHP
constexpr int kWattsChoice = 2;
constexpr int kKilowattsChoice = 1;

// Must run after a possible switch to kilowatts. A label "kW" gives "kW", "MkW" and "CkW"; the
// fixed names serve English units without a custom power unit.
std::array<std::string, 3> PowerHeaders() {
  const std::string& label = unittext::Label(labelslot::kPower);
  const bool custom = unittext::Choice(choiceslot::kPower) == choiceslot::kCustomPower;
  if (unittext::EnglishInForce() && !custom) return {"BHP", "MBHP", "CBHP"};
  return {label, "M" + label, "C" + label};
}

// Factor, both labels and choice change together, so values and headings agree. Nothing here sets
// them back.
void SwitchToKilowatts() {
  if (pdfFanCurves == nullptr) return;
  pdfFanCurves->unitFactor[factorslot::kPower] = 0.7457;
  pdfFanCurves->unitLabel[labelslot::kPower] = "kW";
  pdfFanCurves->unitLabel[labelslot::kPowerWords] = "KILOWATTS";
  pdfFanCurves->unitChoice[choiceslot::kPower] = kKilowattsChoice;
}

// Classes 6 and 7 have fixed texts and need no record; 1 to 5 index Identifiers from 0.
std::string ClassText(const FanRecord* record, int cls) {
  if (cls == 6) return "SPC";
  if (cls == 7) return "XXX";
  if (record == nullptr || cls < 1 || cls > 5) return "";
  return FixedText(record->Identifiers[cls - 1]);
}

// Takes the lower of the fan's limit and the wheel's limit, with only the wheel's derated for
// metal and temperature. Fan 1800, wheel 2000 and factor 0.75 give 1500. Fractions are cut, so the
// text does not exceed the limit.
std::string SpeedLimitText(FanDBF& db, const FanRecord* record, const std::string& model,
                           int cls, unsigned metal, int maxTemperatureF) {
  if (cls == 6) return "SPC";
  if (cls == 7) return "XXX";
  if (record == nullptr || cls < 1 || cls > 5) return "";
  const double k = db.DerateFactor(model.c_str(), metal, maxTemperatureF);
  const double fanLimit = record->FanRPM[cls - 1];
  const double wheelLimit = record->WheelRPM[cls - 1] * k;
  const long long limit =
      fanLimit < wheelLimit ? static_cast<long long>(fanLimit) : static_cast<long long>(wheelLimit);
  return platform::IntToStr(limit);
}

}  // namespace

// Cuts to two decimals: 0.814 gives 0.81. The 0.05 keeps an already rounded value unchanged when
// it passes through again: 0.29 * 100 falls just under 29 in floating point and would otherwise
// drop to 0.28.
double RoundedEfficiency(double staticEfficiency) {
  return std::trunc(staticEfficiency * 100.0 + 0.05) / 100.0;
}

// Adds half a unit and cuts to tenths before WholeNumber: 92.46 becomes 92.9. Where that yields no
// number the result is 0.
long long RoundedLwA(double lwa) {
  return platform::WholeNumber(std::trunc(lwa * 10.0 + 5.0) * 0.1).value_or(0);
}

SolutionGridFill FillSolutionCells(FindSolution& search, FanDBF& db, int scrollPosition,
                                   int maxTemperatureF, GridEfficiency efficiency) {
  SolutionGridFill fill;
  fill.count = std::clamp(search.SolutionCount, 0, FindSolution::kMaxSolutions);
  fill.shown = std::min(fill.count, kGridRows);
  // Keeps the window full at the end of the list: with 10 solutions and 4 shown, position 8
  // becomes 6.
  const int first = std::clamp(scrollPosition, 0, std::max(0, fill.count - fill.shown));

  // The switch is decided before any row is written, so the whole fill is in one unit.
  if (unittext::Choice(choiceslot::kPower) == kWattsChoice) {
    // Only the visible rows are tested, so scrolling to a large solution can cause the switch.
    for (int r = 0; r < fill.shown; ++r) {
      if (search.Solutions[first + r].BrakeHP > kWattsToKilowattsAbove) {
        SwitchToKilowatts();
        fill.switchedToKilowatts = true;
        break;
      }
    }
  }
  fill.powerHeaders = PowerHeaders();

  const ScheduleEntry& input = search.SearchedEntry;
  const bool direct = input.DIRECTDRIVE != 0;
  // Belt drives add 3 percent to the second and third power columns: 100 becomes 103. The first
  // shows the bare figure.
  const double loss = direct ? 1.0 : 1.03;
  const double power = unittext::Factor(factorslot::kPower);
  auto value = [](double v) { return unittext::FormatValue(v); };

  for (int r = 0; r < fill.shown; ++r) {
    SolutionRecord& s = search.Solutions[first + r];
    const std::string model = FixedText(s.ModelCode);
    const FanRecord* record = search.SolutionFan(db, s);
    const int cls = s.ConstructionClass;
    fill.hasWheelSpeedClass = fill.hasWheelSpeedClass || cls == 6;
    fill.hasSpeedLimitClass = fill.hasSpeedLimitClass || cls == 7;

    SolutionRow row;
    row[0] = platform::IntToStr(s.FanSize);
    row[1] = model;
    row[2] = ClassText(record, cls);
    row[3] = direct ? platform::IntToStr(unittext::RoundHalfUp(s.Width)) + " %"
                    : platform::FloatToStr(s.Speed);
    row[4] = value(s.BrakeHP * power);
    row[5] = value(s.BrakeHP * loss * power);
    row[6] = value(s.StartBHP * loss * power);
    row[7] = value(s.OutletVelocity * unittext::Factor(factorslot::kVelocity));
    const double diameter = record != nullptr ? record->FanDiameter : 0.0;
    // Speed times circumference, with the diameter divided by 12 to turn inches into feet: 1200
    // RPM at 36 inches gives about 11310 ft/min. Without a record the diameter, and so the result,
    // is 0.
    const double tip =
        s.Speed * kPi * diameter / 12.0 * unittext::Factor(factorslot::kTipSpeed);
    row[8] = std::isfinite(tip) ? platform::WholeToStr(tip) : "0";
    row[9] = SpeedLimitText(db, record, model, cls, input.METALTYPE, maxTemperatureF);
    const double shownEfficiency = RoundedEfficiency(s.StaticEff);
    // In this mode later readers of the solution get the rounded value too.
    if (efficiency == GridEfficiency::RoundedIntoSolutions) s.StaticEff = shownEfficiency;
    row[10] = platform::FloatToStr(shownEfficiency);
    row[11] = platform::IntToStr(RoundedLwA(s.LwA));
    row[12] = value(s.VaneTorque * unittext::Factor(factorslot::kTorque));
    row[13] = value(s.DamperTorque * unittext::Factor(factorslot::kTorque));
    row[14] = s.AddedSP > 0.0 ? value(s.AddedSP * unittext::Factor(factorslot::kPressure))
                              : std::string("---");
    fill.rows.push_back(std::move(row));
  }
  return fill;
}
