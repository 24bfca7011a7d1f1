#pragma once
// Access to the housing view dimension rows, for the drawing members and their tests.
#include <span>

#include "drawings/housingdims/DimensionRows.h"

namespace housingdims {

enum class Member {
  kArr1Fam1, kArr1Fam2, kArr1Fam3, kArr3, kArr4Fam1, kArr4Fam2, kArr8Fam1, kArr8Fam2,
  kArr8Fam3, kArr9fFam1, kArr9fFam2, kArr9fFam3, kArr9sFam1, kArr9sFam2, kArr9sFam3,
};
inline constexpr int kMemberCount = 15;

struct ArrowDirections {
  double atP0;
  double atP3;
};

std::span<const DimensionRow> MemberRows(Member member);
std::span<const DimensionCase> MemberCases(Member member);
// The Arrangement 9f pair under the support, motor-side frame, family 1 and 3 slots.
std::span<const DimensionRow> Arr9fBasePair();
// The list a member draws for a discharge angle and size variant, or null.
const DimensionCase* FindCase(Member member, int angle, SizeVariant variant);
// Arrow directions at P0 and P3 for a line, with the arrow offset of the frame (0 or 180).
ArrowDirections Directions(DimensionLine line, double arrowOffset);

}  // namespace housingdims
