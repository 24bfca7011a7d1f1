/*
 * Supplies the outlet cases and housing frames that the three Arrangement 8 views draw after their
 * inlet parts and brackets. Levels come in two kinds: a plain number is fixed relative to the
 * view's origin, while OnFloor holds an offset that is resolved against the Levels built for each
 * drawing. That lets the tables stay compile-time constants although the floor differs between
 * drawings. Each view looks up its row by discharge angle and size, and stops before the outlet
 * group when none is found.
 */
#pragma once
// Sketch data of the Arrangement 8 side views. Large sizes of families 1 and 3 stand on the
// drawing's floor B, the rest on the fixed floor; the family-1 Up Blast and Down Blast housing
// lines are drawn as given, the other cases' lines are drafted to their counts.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/SideCase.h"

namespace sideview {

// The case tables keep one case to a row.
// clang-format off

inline constexpr double kArr8SmallFloor = -101.22;
inline constexpr double kArr8Fam2Floor = -101.21;
// Lies 4.48 below kArr8SmallFloor. Small sizes end the vertical centre line here, while large
// sizes use the row's OnFloor(0) and end it on the floor.
inline constexpr double kArr8SmallBottom = -105.7;

// The lines follow the drawing's floor; family 2 has its own helper tied to a fixed level.
constexpr Element OnArr8Floor(int count) { return DraftedSegments(count, OnFloor(0)); }

// ---- Families 1 and 3 ------------------------------------------------------------------------
inline constexpr double kArr8Plate = 35.14, kArr8Edge = 39.64, kArr8Width = 79.29;
inline constexpr double kArr8Fam1Uprights[] = {1.41};
// The plates stretch with the floor at their lower end but stop at the fixed 66.91, the lower edge
// of the flange in the 0 row.
inline constexpr LevelSegment kArr8Fam1UpBlast[] = {
    {{-kArr8Edge, {70.99}}, {kArr8Edge, {70.99}}},
    {{-kArr8Plate, {-88.84}}, {kArr8Plate, {-88.84}}},
    {{-kArr8Plate, OnFloor(0)}, {-kArr8Plate, {66.91}}},
    {{kArr8Plate, OnFloor(0)}, {kArr8Plate, {66.91}}},
};
inline constexpr LevelSegment kArr8Fam1DownBlastLarge[] = {
    {{-kArr8Plate, OnFloor(0)}, {kArr8Plate, OnFloor(0)}},
    {{-41.89, OnFloor(0.43)}, {41.89, OnFloor(0.43)}},
};
// The large-size lines with the floor put in as a number: -101.22 + 0.43 = -100.79. A change to
// the offset in one array belongs in the other too.
inline constexpr LevelSegment kArr8Fam1DownBlastSmall[] = {
    {{-kArr8Plate, {-101.22}}, {kArr8Plate, {-101.22}}},
    {{-41.89, {-100.79}}, {41.89, {-100.79}}},
};

// The width is a parameter because the family-3 row at 45 passes 79.28 instead of the shared
// 79.29.
constexpr Element Arr8Rect(double r, double h, double width = kArr8Width) {
  return OutletRect(-kArr8Edge, {r}, width, h);
}
// Takes Y rather than double so that either end may be fixed or tied to the floor; the large 180
// row mixes both in one quad.
constexpr Element Arr8Quad(Y low, Y high, double half = kArr8Plate) {
  return PlateQuad(half, low, high);
}

// kA is the drive-side end and kB the inlet-side end. Both are multiplied by the view's sign, so
// with m = -1 the drive end falls at x - 223.6.
inline constexpr double kA = 223.6, kB = -51;  // horizontal centre line, families 1 and 3
// Only 180 is split by size, because its flange rests on the floor: large sizes measure it as
// OnFloor(0) to OnFloor(4.5), small ones as -101.22 to -96.72. At 270 and 315 the housing quad
// begins at the outlet's top, for example -99.53 + 104.31 = 4.78.
inline constexpr ViewCase kArr8Fam1Cases[] = {
    {0, Sizes::Both, {Arr8Rect(66.91, 4.5), GivenSegments(kArr8Fam1UpBlast)}, 2, 75.9,
     OnFloor(0), kArr8SmallBottom, kA, kB},
    {45, Sizes::Both, {Arr8Rect(46.82, 74.06), OnArr8Floor(12)}, 2, 125.4, OnFloor(0),
     kArr8SmallBottom, kA, kB},
    {90, Sizes::Both, {Arr8Rect(-4.78, 104.31), OnArr8Floor(10)}, 2, 104, OnFloor(0),
     kArr8SmallBottom, kA, kB},
    {135, Sizes::Both, {Arr8Rect(-69.78, 74.06), OnArr8Floor(14)}, 2, 97.7, OnFloor(0),
     kArr8SmallBottom, kA, kB},
    {180, Sizes::Large,
     {Arr8Quad(OnFloor(4.5), {88.84}), Arr8Quad(OnFloor(0), OnFloor(4.5), kArr8Edge),
      GivenSegments(kArr8Fam1DownBlastLarge)},
     3, 93.3, OnFloor(0), kArr8SmallBottom, kA, kB},
    {180, Sizes::Small,
     {Arr8Quad({-96.73}, {88.84}), Arr8Quad({-101.22}, {-96.72}, kArr8Edge),
      GivenSegments(kArr8Fam1DownBlastSmall)},
     3, 93.3, OnFloor(0), kArr8SmallBottom, kA, kB},
    {270, Sizes::Both, {Arr8Rect(-99.53, 104.31), OnArr8Floor(9), Arr8Quad({4.78}, {76.47})}, 3,
     81, OnFloor(0), kArr8SmallBottom, kA, kB},
    {315, Sizes::Both, {Arr8Rect(-20.18, 74.06), OnArr8Floor(12), Arr8Quad({53.88}, {70.29})}, 3,
     74.8, OnFloor(0), kArr8SmallBottom, kA, kB},
};

// DrawSideViewArr8Fam3 reads the centre-line fields of these rows directly. For small sizes the 45
// row ends the vertical line at -101.2, practically at the floor, where the other rows go down to
// -105.7.
inline constexpr ViewCase kArr8Fam3Cases[] = {
    {0, Sizes::Both, {Arr8Rect(83.15, 5.01), OnArr8Floor(4)}, 2, 89.3, OnFloor(0),
     kArr8SmallBottom, kA, kB},
    {45, Sizes::Both, {Arr8Rect(73.35, 59.85, 79.28), OnArr8Floor(9)}, 2, 131.4, OnFloor(0),
     -101.2, kA, kB},
    {90, Sizes::Both, {Arr8Rect(16.12, 84), OnArr8Floor(7)}, 2, 104, OnFloor(0),
     kArr8SmallBottom, kA, kB},
    {270, Sizes::Both, {Arr8Rect(-100.12, 84), Arr8Quad({-16.12}, {68.93}), OnArr8Floor(6)}, 3, 81,
     OnFloor(0), kArr8SmallBottom, kA, kB},
    {315, Sizes::Both, {Arr8Rect(-8.85, 59.85), Arr8Quad({51}, {66.04}), OnArr8Floor(8)}, 3, 74.8,
     OnFloor(0), kArr8SmallBottom, kA, kB},
};

// ---- Family 2 --------------------------------------------------------------------------------
inline constexpr double kArr8Fam2Plate = 26.89, kArr8Fam2Edge = 31.83, kArr8Fam2Width = 63.66;

constexpr Element Arr8Fam2Rect(double r, double h) {
  return OutletRect(-kArr8Fam2Edge, {r}, kArr8Fam2Width, h);
}
constexpr Element OnArr8Fam2Floor(int count) { return DraftedSegments(count, {kArr8Fam2Floor}); }
constexpr Element Arr8Fam2Quad(double low, double high) {
  return PlateQuad(kArr8Fam2Plate, {low}, {high});
}

// The horizontal centre line has its own ends in each row instead of kA and kB. Housing quads
// continue from the outlet's top edge: at 135, -31.58 + 50.15 = 18.57.
inline constexpr ViewCase kArr8Fam2Cases[] = {
    {0, Sizes::Both, {Arr8Fam2Rect(69.22, 4.94), OnArr8Fam2Floor(4)}, 2, 75.9, OnFloor(0),
     kArr8SmallBottom, 201.6, -41.7},
    {45, Sizes::Both, {Arr8Fam2Rect(72.99, 50.15), OnArr8Fam2Floor(9)}, 2, 125.4, OnFloor(0),
     kArr8SmallBottom, 203.2, -42.7},
    {90, Sizes::Both, {Arr8Fam2Rect(29.51, 70.46), OnArr8Fam2Floor(7)}, 2, 102.1, OnFloor(0),
     kArr8SmallBottom, 201.2, -43.7},
    {135, Sizes::Both,
     {Arr8Fam2Rect(-31.58, 50.15), OnArr8Fam2Floor(9), Arr8Fam2Quad(18.57, 91.32)}, 3, 94.3,
     OnFloor(0), kArr8SmallBottom, 203.1, -43},
    {270, Sizes::Both,
     {Arr8Fam2Rect(-99.97, 70.46), OnArr8Fam2Floor(6), Arr8Fam2Quad(-29.51, 80.2)}, 3, 81,
     OnFloor(0), kArr8SmallBottom, 204.6, -42.1},
    {315, Sizes::Both,
     {Arr8Fam2Rect(-18.57, 50.15), OnArr8Fam2Floor(9), Arr8Fam2Quad(31.58, 76.49)}, 3, 74.8,
     OnFloor(0), kArr8SmallBottom, 202, -43.2},
};

// Families 2 and 3 have no Up Blast flange face of their own: it sits as far below the flange
// top as the family-1 one.
inline constexpr double kArr8FlangeLip = 66.91 + 4.5 - 70.99;
inline constexpr HousingFrame kArr8Fam1Frame{kArr8Plate,     kArr8Edge,         4.5,
                                             kArr8FlangeLip, kArr8Fam1Uprights, true,
                                             &Arr8Fam1Outline};
inline constexpr HousingFrame kArr8Fam2Frame{kArr8Fam2Plate, kArr8Fam2Edge, 4.94, kArr8FlangeLip,
                                             {},             false,         &Arr8Fam2Outline};
inline constexpr HousingFrame kArr8Fam3Frame{kArr8Plate, kArr8Edge, 5.01, kArr8FlangeLip,
                                             {},         false,     &Arr8Fam3Outline};

// clang-format on

}  // namespace sideview
