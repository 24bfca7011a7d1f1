#pragma once
// The plain data of the housing view dimensions: each dimension of a view is one row of eight
// points in the clockwise frame, drawn by one interpreter (HousingDimensions.cpp).
#include <array>
#include <cstdint>

namespace housingdims {

// Direction of the dimension line in the clockwise frame, from P0 to P3.
enum class DimensionLine : std::uint8_t {
  kH,     // horizontal, P0 at the left
  kV,     // vertical, P0 below
  kD45,   // rising to the right, P0 at the lower left
  kD135,  // rising to the left, P0 at the lower right
};

// Which size variant a list serves.
enum class SizeVariant : std::uint8_t { kAny, kSmall, kLarge, kLarge9s };

struct DimensionRow {
  int slot;    // figure: dimension slot
  int slot2;   // plus this slot when not 0
  DimensionLine line;
  int extensions;              // extension lines drawn: 0, 1 (P4-P5) or 2 (and P6-P7)
  std::array<double, 16> p;    // P0 ... P7 as x, y; points a row does not use are 0
  std::uint8_t shiftMask;      // bit i: the y of Pi moves with the view shift
  std::uint8_t footMask;       // bit i: the y of Pi is an offset from the foot level
};

struct DimensionCase {
  int angle;  // discharge angle
  SizeVariant variant;
  int begin;  // first row in the member's rows
  int count;
  bool leadsWithWidth;  // row 1 is the support width drawn before the case is chosen
};

}  // namespace housingdims
