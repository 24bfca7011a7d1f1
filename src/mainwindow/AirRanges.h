#pragma once
// The ranges the Conditions page takes for the figures its density is computed from, beyond
// those of the temperature, altitude, barometer and humidity: within them every density the
// page computes is a figure in any unit, and no line is stored with a figure outside them.

namespace airranges {

// The largest specific gravity: far beyond the heaviest gas.
constexpr double kLargestSpecificGravity = 1000.0;
// The largest inlet static, in wg: far beyond the pressure at any fan's inlet. The smallest is
// the suction that leaves no absolute pressure under the barometer.
constexpr double kLargestInletStatic = 1000.0;
// The molecular weight of the largest specific gravity (that of air, 28.966, times it).
constexpr double kLargestMoleWeight = 28966.0;

}  // namespace airranges
