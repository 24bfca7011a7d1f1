#pragma once
// The Drawing tab's list rules that do not depend on a window: the fan-type item texts, the
// class names offered, and the lines of the fan value tool's input file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

// The fan-type item: the type name padded with blanks to five characters (a longer name as it
// is), then the family description when there is one.
std::string DrawingTypeItemText(std::string_view typeName, std::string_view description);
// The fan type index of an item: its first five characters without trailing blanks, looked up
// in kDrawingFanTypeTable; -1 when the code has no drawings.
int FanTypeIndexOfItem(std::string_view itemText);

// The class names offered from a record's five: names 1 to 4 that are not empty, the first also
// left out when it begins with "I". positions[k] is the class number (1-4) of offered name k.
struct OfferedClassList {
  std::vector<std::string> names;
  std::vector<int> positions;
};
OfferedClassList OfferedClasses(const std::array<std::string, 5>& classNames);

// What the fan value hand-over reads of the tab, the grid and the searched entry.
struct FanValueInput {
  bool directDrive = false;
  int fanTypeIndex = 0;
  std::string sizeText;
  std::string classText;
  std::string arrangementText;
  std::string rotationText;
  std::string dischargeText;
  std::string frameText;
  std::string speedText;       // the speed field
  double motorHorsepower = 0;  // the power field in horsepower
  std::string rpmCell;         // solution grid column 3 of the selected row
  std::string startPowerCell;  // column 6
  std::string motorPowerCell;  // column 5
  double flow = 0;             // ACFM
  double staticPressure = 0;   // in wg
  double density = 0;          // lb/ft3
  double temperature = 0;      // °F
};

// Line 10: the motor speed for the speed field as an integer (throws the conversion error).
std::string FanValueMotorSpeed(bool directDrive, int speed);
// Line 11: the first motor power step strictly above the power; 200 from 150 up.
std::string FanValueMotorPower(double horsepower);
// The 19 lines of "Wendo.txt", without line ends. Line 14 is empty for a density of 0 or less.
std::array<std::string, 19> FanValueLines(const FanValueInput& in);

}  // namespace drawing
