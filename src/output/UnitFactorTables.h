/*
 * Holds the compile-time conversion factors and display texts for twelve kinds of quantity and
 * ties each kind to its places in the settings object. A row table gives the units of one
 * quantity; the closing list joins that table to a dialog panel, a title and the slots for factor,
 * label and choice. An English figure times a row's factor gives the figure in that row's unit, so
 * 1000 CFM times 0.47195 is 471.95 l/sec. Temperature is the exception and goes through the
 * formulas in the unittext namespace.
 */
#pragma once
// The units the program offers, one table per quantity; entry 0 is the English unit, the
// others are metric. Captions and labels are Windows-1252 bytes (B3 = superscript three,
// B2 = superscript two, B0 = degree sign).
#include <array>
#include <span>

#include "output/PDFFanCurves.h"

// The fields are filled by position, so a new field in the middle shifts the meaning of the
// initializers in the tables below. The texts are plain pointers to literals and need no freeing,
// but the optional ones must be tested for nullptr before use.
struct UnitTableRow {
  const char* radioName;  // design name of the units dialog's radio button
  const char* caption;
  double factor;  // 0 = converted by formula (temperature)
  const char* label;  // nullptr = the quantity has no label
  const char* wordsLabel;  // power only
  const char* printableLabel;  // volume, density and temperature only
};

// Slots index the arrays of pdfFanCurves, not the rows here. A slot of -1 means the settings keep
// nothing of that sort for the quantity; unittext::Factor answers such a slot with 1.0, Label with
// an empty text and Choice with 0.
struct UnitQuantity {
  const char* panelName;
  const char* title;
  int factorSlot;  // -1 = none
  int labelSlot;
  int wordsLabelSlot;
  int printableLabelSlot;
  int choiceSlot;
  // A view of the quantity's table, which lets tables of two to seven rows share one type. It owns
  // nothing, so the table must have static storage, as those below do.
  std::span<const UnitTableRow> rows;
};

namespace unittables {

// Each factor is rounded on its own, so one cannot be derived exactly from another: 1000 CFM gives
// 1699 m³/hr but 1699020 l/hr. The printable labels of the cubic meter rows hold a blank where the
// superscript three stands in the normal label.
inline constexpr std::array<UnitTableRow, 7> kVolume{{
    {"RadioButtonCFM", "Cubic feet per minute (CFM)", 1.0, "ACFM", nullptr, "ACFM"},
    {"RadioButtonmsec", "Cubic meters per second (m\xB3/sec)", 0.00047195, "m\xB3/sec", nullptr,
     "m /sec"},
    {"RadioButtonmmin", "Cubic meters per minute (m\xB3/min)", 0.028317, "m\xB3/min", nullptr,
     "m /min"},
    {"RadioButtonmhr", "Cubic meters per hour (m\xB3/hr)", 1.699, "m\xB3/hr", nullptr, "m /hr"},
    {"RadioButtonlsec", "Liters per second (l/sec)", 0.47195, "l/sec", nullptr, "l/sec"},
    {"RadioButtonlmin", "Liters per minute (l/min)", 28.317, "l/min", nullptr, "l/min"},
    {"RadioButtonlhr", "Liters per hour (l/hr)", 1699.02, "l/hr", nullptr, "l/hr"},
}};

// The factors start from inches of water: 4 in wg is 996.328 Pa, or 101.6 mm wg.
inline constexpr std::array<UnitTableRow, 6> kPressure{{
    {"RadioButtoninwg", "Inches of water (in wg)", 1.0, "in wg", nullptr, nullptr},
    {"RadioButtonPa", "Pascals (Pa)", 249.082, "Pa", nullptr, nullptr},
    {"RadioButtonkPa", "KiloPascals (kPa)", 0.249082, "kPa", nullptr, nullptr},
    {"RadioButtonmBar", "MilliBars (mBar)", 2.490820083, "mBar", nullptr, nullptr},
    {"RadioButtonmmwg", "Millimeters of water (mm wg)", 25.4, "mm wg", nullptr, nullptr},
    {"RadioButtonmmhg", "Millimeters of mercury (mm Hg)", 1.868274, "mm Hg", nullptr, nullptr},
}};

// Row 1 must stay kilowatts, because kKilowattFactor at the end of the namespace reads it by
// index. At 900 BHP the rows give 671.13 kW and 671130 W.
inline constexpr std::array<UnitTableRow, 3> kPower{{
    {"RadioButtonbhp", "Brake Horsepower (BHP)", 1.0, "BHP", "HORSEPOWER", nullptr},
    {"RadioButtonkw", "Kilowatts (kW)", 0.7457, "kW", "KILOWATTS", nullptr},
    {"RadioButtonw", "Watts (W)", 745.7, "W", "WATTS", nullptr},
}};

inline constexpr std::array<UnitTableRow, 2> kDensity{{
    {"RadioButtonlbft", "Pounds per cubic foot (lb/ft\xB3)", 1.0, "lb/ft\xB3", nullptr, "lb/ft "},
    {"RadioButtonkgm", "Kilograms per cubic meter (kg/m\xB3)", 16.018, "kg/m\xB3", nullptr,
     "kg/m "},
}};

// The degree byte and the letter are separate literals because F and C are hexadecimal digits:
// written together, the escape would swallow the letter. The factor 0.0 must not be multiplied in,
// since it would turn every temperature into zero.
inline constexpr std::array<UnitTableRow, 2> kTemperature{{
    {"RadioButtonF", "Degrees Fahrenheit (\xB0" "F)", 0.0, "\xB0" "F", nullptr, " F"},
    {"RadioButtonC", "Degrees Celsius (\xB0" "C)", 0.0, "\xB0" "C", nullptr, " C"},
}};

inline constexpr std::array<UnitTableRow, 2> kElevation{{
    {"RadioButtonft", "Feet (ft)", 1.0, "ft", nullptr, nullptr},
    {"RadioButtonm", "Meter (m)", 0.3048, "m", nullptr, nullptr},
}};

inline constexpr std::array<UnitTableRow, 2> kBarometer{{
    {"RadioButtoninHgBar", "Inches of Mercury (in Hg)", 1.0, "in Hg", nullptr, nullptr},
    {"RadioButtonmmHgBar", "Millimeters of Mercury (mm Hg)", 25.4, "mm Hg", nullptr, nullptr},
}};

// The metric rows differ only in their time base: 0.3048 m/min is 0.00508 m/sec times 60, and
// 18.288 m/hr is 0.3048 times 60.
inline constexpr std::array<UnitTableRow, 4> kVelocity{{
    {"RadioButtonftmin", "Feet per minute (ft/min)", 1.0, "ft/min", nullptr, nullptr},
    {"RadioButtonvmsec", "Meters per second (m/sec)", 0.00508, "m/sec", nullptr, nullptr},
    {"RadioButtonvmmin", "Meters per minute (m/min)", 0.3048, "m/min", nullptr, nullptr},
    {"RadioButtonvmhr", "Meters per hour (m/hr)", 18.288, "m/hr", nullptr, nullptr},
}};

inline constexpr std::array<UnitTableRow, 2> kTorque{{
    {"RadioButtonftlb", "Foot pounds (ft-lb)", 1.0, "ft-lb", nullptr, nullptr},
    {"RadioButtonNm", "Newton meters (N-m)", 1.355817952, "N-m", nullptr, nullptr},
}};

inline constexpr std::array<UnitTableRow, 2> kWeight{{
    {"RadioButtonlbs", "Pounds (lbs)", 1.0, "lbs", nullptr, nullptr},
    {"RadioButtonkg", "Kilograms (kg)", 0.45359237, "kg", nullptr, nullptr},
}};

// The factors equal the first three of kVelocity, but the setting has its own factor slot, so tip
// speed can be shown in another unit than outlet velocity. With no labels in the rows, its label
// slot is -1.
inline constexpr std::array<UnitTableRow, 3> kTipSpeed{{
    {"RadioButtonftminTS", "Feet per minute (ft/min)", 1.0, nullptr, nullptr, nullptr},
    {"RadioButtonmsecTS", "Meters per second (m/sec)", 0.00508, nullptr, nullptr, nullptr},
    {"RadioButtonmminTS", "Meters per minute (m/min)", 0.3048, nullptr, nullptr, nullptr},
}};

// The factor converts the product of weight and radius squared in one step: 100 lb-ft² becomes
// 4.21 kg-m².
inline constexpr std::array<UnitTableRow, 2> kWR2{{
    {"RadioButtonlbft2", "Pound foot squared (lb-ft\xB2)", 1.0, "lb-ft\xB2", nullptr, nullptr},
    {"RadioButtonkgm2", "Kilogram meter squared (kg-m\xB2)", 0.0421, "kg-m\xB2", nullptr,
     nullptr},
}};

// Quantity numbers, in the order of the dialog's panels.
inline constexpr int kVolumeQuantity = 0;
inline constexpr int kPressureQuantity = 1;
inline constexpr int kPowerQuantity = 2;
inline constexpr int kDensityQuantity = 3;
inline constexpr int kTemperatureQuantity = 4;
inline constexpr int kElevationQuantity = 5;
inline constexpr int kBarometerQuantity = 6;
inline constexpr int kVelocityQuantity = 7;
inline constexpr int kTorqueQuantity = 8;
inline constexpr int kWeightQuantity = 9;
inline constexpr int kTipSpeedQuantity = 10;
// The highest quantity number; kQuantities must hold one entry more than this.
inline constexpr int kWR2Quantity = 11;

// The position of an entry is its quantity number, so entries and the constants above must be
// reordered together. Inside an entry the qualified names are slot numbers, while the bare name at
// the end is the unit table of this namespace. Velocity, torque and tip speed have no choice slot.
inline constexpr std::array<UnitQuantity, 12> kQuantities{{
    {"PanelVolume", "Volume", factorslot::kVolume, labelslot::kVolume, -1,
     labelslot::kPrintableVolume, choiceslot::kVolume, kVolume},
    {"PanelPressure", "Pressure", factorslot::kPressure, labelslot::kPressure, -1, -1,
     choiceslot::kPressure, kPressure},
    {"PanelPower", "Power", factorslot::kPower, labelslot::kPower, labelslot::kPowerWords, -1,
     choiceslot::kPower, kPower},
    {"PanelDensity", "Density", factorslot::kDensity, labelslot::kDensity, -1,
     labelslot::kPrintableDensity, choiceslot::kDensity, kDensity},
    {"PanelTemperature", "Temperature", -1, labelslot::kTemperature, -1,
     labelslot::kPrintableTemperature, choiceslot::kTemperature, kTemperature},
    {"PanelElevation", "Elevation", factorslot::kElevation, labelslot::kElevation, -1, -1,
     choiceslot::kElevation, kElevation},
    {"PanelBarometer", "Barometric Pressure", factorslot::kBarometer, labelslot::kBarometer, -1,
     -1, choiceslot::kBarometer, kBarometer},
    {"PanelVelocity", "Velocity", factorslot::kVelocity, labelslot::kVelocity, -1, -1, -1,
     kVelocity},
    {"PanelTorque", "Torque-VIV/Damper", factorslot::kTorque, labelslot::kTorque, -1, -1, -1,
     kTorque},
    {"PanelWeight", "Weight", factorslot::kWeight, labelslot::kWeight, -1, -1,
     choiceslot::kWeight, kWeight},
    {"PanelTipSpeed", "Wheel Tip Speed", factorslot::kTipSpeed, -1, -1, -1, -1, kTipSpeed},
    {"PanelWR2", "Wheel WR\xB2", factorslot::kWR2, labelslot::kWR2, -1, -1, choiceslot::kWR2,
     kWR2},
}};

// The power factor of kilowatts, also used where the solution grid switches watts to kW.
inline constexpr double kKilowattFactor = kPower[1].factor;

}  // namespace unittables
