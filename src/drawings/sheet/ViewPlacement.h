/*
 * Holds constant page positions for the views, one table per arrangement, all read with the same
 * index from 0 to 13. Even rows are clockwise and odd rows counter-clockwise, so discharge
 * position 2 uses rows 4 and 5. The two rows of a pair share y and offsets, while the housing and
 * side views change halves of the page. Rows are filled by position, so a struct's field order
 * must match its table's columns.
 */
#pragma once
// Where the views of each arrangement stand on the page, one row per orientation index
// (2 x discharge position + 1 when counter-clockwise): housing-view x, side-view x, the y of
// both views, variant codes and the offset handed to the side annotations.
#include <array>

namespace placement {

// Index 5 gives the housing view at x 541 and the side view at 167, both at y 420. supportSide is
// 2 where the housing stands on the right, but rows 2 and 3 turn this round, so it cannot be
// derived from housingX. The zero rows keep the later positions at their index.
struct Arr1Row {
  int housingX, sideX, y;
  int supportSide, sideSupportVariant;
  double offsetFam13, offsetFam2;
};
// Down Blast (rows 8, 9) is not offered for Arrangement 1: its rows are zero.
inline constexpr std::array<Arr1Row, 14> kArr1{{
    {525, 165, 415, 2, 1, 0, 0},
    {255, 615, 415, 1, 1, 0, 0},
    {215, 605, 400, 2, 2, 37.46, 39.47},
    {555, 165, 400, 1, 2, 37.46, 39.47},
    {247, 620, 420, 1, 1, 19.36, 20.44},
    {541, 167, 420, 2, 1, 19.36, 20.44},
    {283, 640, 425, 1, 1, 9, 1},
    {515, 155, 425, 2, 1, 9, 1},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {500, 160, 425, 2, 1, -8, -15},
    {285, 625, 425, 1, 1, -8, -15},
    {505, 155, 425, 2, 1, -3.25, -0.02},
    {285, 630, 425, 1, 1, -3.25, -0.02},
}};

// Both mirror values are 1 or -1 and change sign within a pair. They agree only in rows 0 and 1
// and are opposite in the rest, so neither can stand in for the other.
struct Arr3Row {
  int housingX, sideX, y;
  int mirror3d, mirror3s;
  double offset;
};
inline constexpr std::array<Arr3Row, 14> kArr3{{
    {580, 230, 390, 1, 1, 0},
    {205, 575, 390, -1, -1, 0},
    {255, 570, 365, 1, -1, 54.43},
    {530, 215, 365, -1, 1, 54.43},
    {200, 570, 375, 1, -1, 30.14},
    {570, 210, 375, -1, 1, 30.14},
    {225, 600, 420, 1, -1, 0},
    {565, 190, 420, -1, 1, 0},
    {240, 575, 420, 1, -1, 0},
    {545, 210, 420, -1, 1, 0},
    {545, 220, 420, -1, 1, 0},
    {235, 580, 420, 1, -1, 0},
    {550, 195, 410, -1, 1, -5.2},
    {225, 580, 410, 1, -1, -5.2},
}};

// The two offsets differ from row 2 on, except in rows 8 and 9, where both are zero.
struct Arr4Row {
  int housingX, sideX, y;
  double offsetFam1, offsetFam2;
};
inline constexpr std::array<Arr4Row, 14> kArr4{{
    {570, 200, 400, 0, 0},
    {210, 580, 400, 0, 0},
    {275, 580, 375, 50, 50.47},
    {525, 210, 375, 50, 50.47},
    {210, 600, 385, 26.34, 20.44},
    {580, 190, 385, 26.34, 20.44},
    {235, 615, 400, 0, 1},
    {550, 175, 400, 0, 1},
    {250, 590, 420, 0, 0},
    {540, 200, 420, 0, 0},
    {540, 195, 430, 0, -15},
    {225, 590, 430, 0, -15},
    {550, 185, 420, -5.4, -0.02},
    {230, 600, 420, -5.4, -0.02},
}};

// One offset serves the whole row; only rows 2 to 5 have one other than zero.
struct Arr8Row {
  int housingX, sideX, y;
  double offset;
};
inline constexpr std::array<Arr8Row, 14> kArr8{{
    {605, 165, 390, 0},
    {190, 620, 390, 0},
    {245, 615, 380, 49.46},
    {550, 165, 380, 49.46},
    {185, 620, 390, 28.12},
    {600, 165, 390, 28.12},
    {195, 620, 420, 0},
    {590, 170, 420, 0},
    {210, 615, 420, 0},
    {565, 170, 420, 0},
    {565, 165, 430, 0},
    {210, 625, 430, 0},
    {590, 170, 425, 0},
    {195, 630, 425, 0},
}};

// Rows 2 and 3 are the exception here too: they alone use variant 2 for side support and
// foundation, and their housingVariant runs against the page side that the other rows follow.
struct Arr9fRow {
  int housingX, sideX, y;
  int housingVariant, sideSupportVariant, foundationVariant;
  double offset;
};
inline constexpr std::array<Arr9fRow, 14> kArr9f{{
    {545, 170, 420, 1, 1, 1, 0},
    {245, 605, 420, 2, 1, 1, 0},
    {225, 600, 410, 1, 2, 2, 39.27},
    {555, 175, 410, 2, 2, 2, 39.27},
    {230, 610, 435, 2, 1, 1, 20.52},
    {555, 180, 435, 1, 1, 1, 20.52},
    {250, 625, 435, 2, 1, 1, 0},
    {530, 160, 435, 1, 1, 1, 0},
    {240, 610, 450, 2, 1, 1, 0},
    {540, 180, 450, 1, 1, 1, 0},
    {510, 170, 450, 1, 1, 1, 0},
    {260, 610, 450, 2, 1, 1, 0},
    {520, 160, 430, 1, 1, 1, -4},
    {265, 625, 430, 2, 1, 1, -4},
}};

// Carries no variant codes, only positions and two offsets.
struct Arr9sRow {
  int housingX, sideX, y;
  double offsetFam13, offsetFam2;
};
// Also the positions of the large sizes, which are drawn with the Arrangement 1 views.
inline constexpr std::array<Arr9sRow, 14> kArr9s{{
    {600, 180, 400, 0, 0},
    {195, 590, 400, 0, 0},
    {250, 600, 385, 51.41, 43.74},
    {545, 190, 385, 51.41, 43.74},
    {190, 600, 390, 28.57, 22.87},
    {590, 180, 390, 28.57, 22.87},
    {205, 625, 405, 0, 1},
    {575, 165, 405, 0, 1},
    {220, 600, 425, 0, 0},
    {550, 185, 425, 0, 0},
    {550, 175, 435, 0, 0},
    {225, 610, 435, 0, 0},
    {570, 175, 425, -1, -0.02},
    {210, 610, 425, -1, -0.02},
}};

}  // namespace placement
