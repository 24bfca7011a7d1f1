/*
 * Prepares the texts of the Drawing tab's lists and the block of values that describes a selected
 * fan. An item text carries its fan type in the first five characters, which is how the index is
 * found again from the text alone. FanValueLines joins plain inputs with codes and motor values
 * worked out by the small functions above it, using the motor steps of DrawingRules.h.
 */
#include "drawings/sheet/DrawingTabRules.h"

#include "drawings/sheet/DrawingRules.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

namespace drawing {

std::string DrawingTypeItemText(std::string_view typeName, std::string_view description) {
  std::string text(typeName);
  if (text.size() < 5) text.resize(5, ' ');
  text += description;
  return text;
}

int FanTypeIndexOfItem(std::string_view itemText) {
  std::string_view code = itemText.substr(0, 5);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  for (std::size_t i = 0; i < kDrawingFanTypeTable.size(); ++i)
    if (code == kDrawingFanTypeTable[i]) return static_cast<int>(i);
  return -1;
}

// Only the first four names count, and the first is dropped if it starts with I. Positions are
// one-based places in the input, so "I", "II", "III" give II and III with 2 and 3.
OfferedClassList OfferedClasses(const std::array<std::string, 5>& classNames) {
  OfferedClassList list;
  for (int k = 0; k < 4; ++k) {
    const std::string& name = classNames[std::size_t(k)];
    if (name.empty() || (k == 0 && name[0] == 'I')) continue;
    list.names.push_back(name);
    list.positions.push_back(k + 1);
  }
  return list;
}

std::string FanValueMotorSpeed(bool directDrive, int speed) {
  // Without direct drive the limit is the 2700 rpm that SelectMotorFrame uses, so both name the
  // same motor speed.
  if (!directDrive) return speed > 2700 ? "3600" : "1800";
  if (speed > 3500) return "3600";
  if (speed > 1700) return "1800";
  if (speed > 1100) return "1200";
  return "";
}

std::string FanValueMotorPower(double horsepower) {
  // Negated so that a NaN power also ends at 200.
  if (!(horsepower < 150)) return "200";
  for (double step : kMotorHorsepowerSteps)
    if (step > horsepower) return platform::FloatToStr(step);
  return "200";
}

namespace {

std::string ArrangementCode(std::string_view arrangement) {
  if (arrangement == "Arrangement 1") return "ARR 1 SW";
  if (arrangement == "Arrangement 3d") return "ARR 3 DW";
  if (arrangement == "Arrangement 3s") return "ARR 3 SW";
  if (arrangement == "Arrangement 4") return "ARR 4 SW";
  if (arrangement == "Arrangement 8") return "ARR 8 SW";
  if (arrangement == "Arrangement 9f" || arrangement == "Arrangement 9s") return "ARR 9 SW";
  return "";
}

std::string DischargeCode(std::string_view discharge) {
  // Up Blast is 360 here but 0 in kDischargeAngles, so the two must not be interchanged.
  if (discharge == "Up Blast") return "360";
  if (discharge == "Top Angular Up") return "45";
  if (discharge == "Top Horizontal") return "90";
  if (discharge == "Top Angular Down") return "135";
  if (discharge == "Down Blast") return "180";
  if (discharge == "Bottom Horizontal") return "270";
  return "315";
}

}  // namespace

std::array<std::string, 19> FanValueLines(const FanValueInput& in) {
  const bool known = in.fanTypeIndex >= 0 &&
                     in.fanTypeIndex < static_cast<int>(kDrawingFanTypeTable.size());
  const std::string type = known ? kDrawingFanTypeTable[std::size_t(in.fanTypeIndex)] : "";
  std::string size = in.sizeText;
  if (type == "GOX") {
    size = size.substr(0, 2);
    while (!size.empty() && size.back() == ' ') size.pop_back();
  }
  std::string width = "100";
  if (in.directDrive) {
    // The last two characters of the cell are cut: "98 %" becomes "98".
    width = in.rpmCell.size() >= 2 ? in.rpmCell.substr(0, in.rpmCell.size() - 2) : std::string();
  }
  // A density of 0 or less has no standard-density pressure.
  const std::string standardPressure =
      in.density > 0 ? unittext::FormatValue(in.staticPressure / in.density * 0.075)
                     : std::string();
  // The values carry no labels, so their order gives them their meaning; leaving one out would
  // still compile, with an empty string at the end. StrToInt throws when speedText is not an
  // integer, so callers must check it or catch the error.
  return {std::string(in.directDrive ? "1" : "0"),
          type,
          size,
          in.classText,
          ArrangementCode(in.arrangementText),
          in.rotationText,
          DischargeCode(in.dischargeText),
          in.frameText,
          in.speedText,
          FanValueMotorSpeed(in.directDrive, platform::StrToInt(in.speedText)),
          FanValueMotorPower(in.motorHorsepower),
          width,
          platform::FloatToStr(in.flow),
          standardPressure,
          platform::FloatToStr(in.staticPressure),
          in.startPowerCell,
          in.motorPowerCell,
          platform::FloatToStr(in.density),
          platform::FloatToStr(in.temperature)};
}

}  // namespace drawing
