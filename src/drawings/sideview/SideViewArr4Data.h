/*
 * Compile-time measurements that DrawSideViewArr4 turns into the outlet group and centre lines, in
 * coordinates relative to the view's origin. Small helpers wrap bare numbers into case elements,
 * and each family's rows collect those elements under a discharge angle. The drawing code first
 * draws the flange, collar and bracket, then looks up the row with FindViewCase and passes it on
 * together with the family's HousingFrame. An angle without a row ends the view after the bracket.
 */
#pragma once
// Sketch data of the Arrangement 4 side views: one outline per discharge angle for every size of
// the family, standing on the fixed base. The family-1 Up Blast and Down Blast housing lines are
// drawn as given, the other cases' lines are drafted to their counts.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/SideCase.h"
#include "drawings/sideview/SideViewArr3Data.h"

namespace sideview {

// The case tables keep one case to a row.
// clang-format off

inline constexpr double kArr4Base = -119.13;
// One hundredth above kArr4Base; the 270 rows of both families pass it to OnArr4Base in place of
// the default.
inline constexpr double kArr4Base270 = -119.12;
// Lies 4.57 below the base and fills both bottom fields of each row, so the vertical centre line
// ends at one depth for small and large sizes.
inline constexpr double kArr4Bottom = -123.7;

constexpr Element OnArr4Base(int count, double base = kArr4Base) {
  return DraftedSegments(count, {base});
}

// ---- Family 1 ------------------------------------------------------------------------------------
inline constexpr double kArr4Fam1Plate = 36.65, kArr4Fam1Edge = 43.53, kArr4Fam1Width = 87.05;
inline constexpr double kArr4Fam1Uprights[] = {kUprightShare * kArr4Fam1Plate};
// The plate lines stop at 69.87, the lower edge of the outlet rectangle in the 0 row; move both
// together or a gap opens under the flange.
inline constexpr LevelSegment kArr4Fam1UpBlast[] = {
    {{-kArr4Fam1Edge, {75.89}}, {kArr4Fam1Edge, {75.89}}},
    {{-kArr4Fam1Plate, {-89.92}}, {kArr4Fam1Plate, {-89.92}}},
    {{-kArr4Fam1Plate, {kArr4Base}}, {-kArr4Fam1Plate, {69.87}}},
    {{kArr4Fam1Plate, {kArr4Base}}, {kArr4Fam1Plate, {69.87}}},
};
inline constexpr LevelSegment kArr4Fam1DownBlast[] = {
    {{-kArr4Fam1Edge, {-118.27}}, {kArr4Fam1Edge, {-118.27}}},
    {{-kArr4Fam1Plate, {kArr4Base}}, {kArr4Fam1Plate, {kArr4Base}}},
};

// r is the lower edge and h the height: the 0 row gives 69.87 + 6.87 = 76.74 as the flange top.
constexpr Element Arr4Fam1Rect(double r, double h) {
  return OutletRect(-kArr4Fam1Edge, {r}, kArr4Fam1Width, h);
}
constexpr Element Arr4Fam1Quad(double low, double high, double half = kArr4Fam1Plate) {
  return PlateQuad(half, {low}, {high});
}

// The number after each element list is its length and must follow any element added or removed.
// Where housing shows above the outlet, its quad starts at the rectangle's top: at 270, -103.08 +
// 110.53 = 7.45, and at 315, -19.24 + 78.77 = 59.53.
inline constexpr ViewCase kArr4Fam1Cases[] = {
    {0, Sizes::Both, {Arr4Fam1Rect(69.87, 6.87), GivenSegments(kArr4Fam1UpBlast)}, 2, 81.3,
     {kArr4Bottom}, kArr4Bottom, 115.3, -53},
    {45, Sizes::Both, {Arr4Fam1Rect(48.39, 78.77), OnArr4Base(11)}, 2, 131.8, {kArr4Bottom},
     kArr4Bottom, 115.3, -53},
    {90, Sizes::Both, {Arr4Fam1Rect(-7.45, 110.53), OnArr4Base(10)}, 2, 108.8, {kArr4Bottom},
     kArr4Bottom, 115.3, -53},
    {135, Sizes::Both, {Arr4Fam1Rect(-83.83, 78.77), OnArr4Base(14)}, 2, 100, {kArr4Bottom},
     kArr4Bottom, 115.3, -53},
    {180, Sizes::Both,
     {Arr4Fam1Quad(kArr4Base, -112.25, kArr4Fam1Edge), Arr4Fam1Quad(-112.25, 89.92),
      GivenSegments(kArr4Fam1DownBlast)},
     3, 95.6, {kArr4Bottom}, kArr4Bottom, 115.3, -53},
    {270, Sizes::Both,
     {Arr4Fam1Rect(-103.08, 110.53), Arr4Fam1Quad(7.45, 77.31), OnArr4Base(9, kArr4Base270)}, 3,
     81.3, {kArr4Bottom}, kArr4Bottom, 115.3, -53},
    {315, Sizes::Both, {Arr4Fam1Rect(-19.24, 78.77), Arr4Fam1Quad(59.53, 71.02), OnArr4Base(12)},
     3, 76.8, {kArr4Bottom}, kArr4Bottom, 115.3, -53},
};

// ---- Family 2 ------------------------------------------------------------------------------------
inline constexpr double kArr4Fam2Plate = 27.03, kArr4Fam2Edge = 33.51, kArr4Fam2Width = 67.03;

constexpr Element Arr4Fam2Rect(double r, double h) {
  return OutletRect(-kArr4Fam2Edge, {r}, kArr4Fam2Width, h);
}
constexpr Element Arr4Fam2Quad(double low, double high) {
  return PlateQuad(kArr4Fam2Plate, {low}, {high});
}

// There is no 180 row, so that angle gets neither outlet group nor centre lines. Quads meet the
// rectangles to within a hundredth, as at 315, where -19.68 + 54.85 = 35.17 against 35.16.
inline constexpr ViewCase kArr4Fam2Cases[] = {
    {0, Sizes::Both, {Arr4Fam2Rect(69.19, 6.49), OnArr4Base(4)}, 2, 76.4, {kArr4Bottom},
     kArr4Bottom, 102.9, -43.1},
    {45, Sizes::Both, {Arr4Fam2Rect(71.28, 54.85), OnArr4Base(9)}, 2, 128.7, {kArr4Bottom},
     kArr4Bottom, 115.3, -53},
    {90, Sizes::Both, {Arr4Fam2Rect(25.95, 76.76), OnArr4Base(7)}, 2, 106.8, {kArr4Bottom},
     kArr4Bottom, 98.5, -48.3},
    {135, Sizes::Both,
     {Arr4Fam2Rect(-35.16, 54.85), OnArr4Base(9), Arr4Fam2Quad(19.68, 92.43)}, 3, 95.5,
     {kArr4Bottom}, kArr4Bottom, 96.1, -47.2},
    {270, Sizes::Both,
     {Arr4Fam2Rect(-102.7, 76.76), Arr4Fam2Quad(-25.95, 81.08), OnArr4Base(6, kArr4Base270)}, 3,
     81.3, {kArr4Bottom}, kArr4Bottom, 99.3, -49.7},
    {315, Sizes::Both, {Arr4Fam2Rect(-19.68, 54.85), Arr4Fam2Quad(35.16, 77.3), OnArr4Base(9)}, 3,
     76.8, {kArr4Bottom}, kArr4Bottom, 103.6, -46.5},
};

// The family-2 Up Blast flange face sits as far below the flange top as the family-1 one.
inline constexpr double kArr4FlangeLip = 69.87 + 6.87 - 75.89;
// The third value repeats the flange height of the 0 row, and the lip works out as 76.74 - 75.89 =
// 0.85. Arr4Sketch keeps only this object's address, so it has to stay at namespace scope.
inline constexpr HousingFrame kArr4Fam1Frame{kArr4Fam1Plate,    kArr4Fam1Edge, 6.87,
                                             kArr4FlangeLip,    kArr4Fam1Uprights, true,
                                             &Arr4Fam1Outline};
inline constexpr HousingFrame kArr4Fam2Frame{kArr4Fam2Plate, kArr4Fam2Edge, 6.49, kArr4FlangeLip,
                                             {},             false,         &Arr4Fam2Outline};

// clang-format on

}  // namespace sideview
