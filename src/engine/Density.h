#pragma once
// The state of the air or gas a fan handles, with the psychrometric routines that give its
// density. Byte-packed: the record is stored whole inside every ScheduleEntry.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
class Density {
 public:
  double DENSITY;             // lb/ft³
  uint8_t BBARALT;            // 1 = altitude given, barometer follows
  uint8_t BHUMWB;             // 1 = wet bulb given, 0 = relative humidity given
  double WETBULB;             // °F
  double RELATIVEHUMIDITY;    // %
  double BAROMETRICPRESSURE;  // in Hg
  double ALTITUDE;            // ft
  double TEMP;                // dry bulb, °F
  double INLETSP;             // in wg
  double SPECIFICGRAVITY;
  float GasPercent[6];
  double GasIndex[6];
  double MolecularWeight;

  Density();

  static double BarometerFromAltitude(double altitudeFt);
  static double AltitudeFromBarometer(double pressureInHg);
  // in Hg; table lookup with linear interpolation between whole degrees (-29..409 °F).
  static double SaturationPressure(double temperatureF);
  static double VapourGravity(double x, double temperatureF);
  // Psychrometer equation, temperatures in °C, barometer in in Hg; result in %, not clamped.
  static double RelativeHumidity(double dryBulbC, double wetBulbC, double barometerInHg);
  // Wet bulb in °F from dry bulb °C, humidity %, barometer in Hg.
  static double WetBulb(double dryBulbC, double relativeHumidity, double barometerInHg);
  // Sets d.DENSITY from d's other members; leaves it alone when the vapour pressure
  // exceeds the absolute pressure.
  static void Calculate(Density& d);
};
#pragma pack(pop)

static_assert(sizeof(Density) == 146);
