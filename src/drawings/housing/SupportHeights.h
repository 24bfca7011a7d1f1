#pragma once
// Per-orientation heights of the housing supports (index = orientation).
#include <array>

struct SupportSideHeights {
  std::array<double, 14> left;
  std::array<double, 14> right;
};

// Counter-clockwise rows are the clockwise rows with left and right exchanged.
constexpr SupportSideHeights FromClockwiseHeights(const std::array<double, 7>& left,
                                                  const std::array<double, 7>& right) {
  SupportSideHeights h{};
  for (int i = 0; i < 7; ++i) {
    h.left[2 * i] = left[i];
    h.right[2 * i] = right[i];
    h.left[2 * i + 1] = right[i];
    h.right[2 * i + 1] = left[i];
  }
  return h;
}

namespace supportdata {

// Arrangement 1 uprights, large sizes: height of the inner top corner of each upright.
inline constexpr SupportSideHeights kArr1UprightsFam1 =
    FromClockwiseHeights({65, 78.2, 76.6, 74.9, 60, 45.2, 40.2}, {40.2, 40.2, 93.1, 76.6, 70, 65, 55.1});
inline constexpr SupportSideHeights kArr1UprightsFam2 =
    FromClockwiseHeights({67, 81.75, 75, 70, 0, 54.5, 48.75}, {54, 49, 94, 77.5, 0, 63.5, 59});
inline constexpr SupportSideHeights kArr1UprightsFam3 =
    FromClockwiseHeights({82.1, 81.7, 67.6, 0, 0, 33.2, 26.8}, {40.2, 32.9, 94, 0, 0, 48.7, 44.7});

// Arrangement 3 side plates, large sizes: height of the inner side lines.
inline constexpr SupportSideHeights kArr3SideHeights{{73, 46, 88, 39, 69, 102, 60, 80, 54, 70, 42, 54, 40, 50},
                                                   {46, 73, 39, 88, 102, 69, 80, 60, 70, 54, 54, 42, 50, 40}};

// Arrangement 8 sides, large sizes, per family.
inline constexpr SupportSideHeights kArr8SideHeightsFam1{
    {65, 46, 82, 36, 75, 92, 70, 76, 54, 70, 42, 62, 40, 54},
    {46, 65, 36, 82, 92, 75, 76, 70, 70, 54, 62, 42, 54, 40}};
inline constexpr SupportSideHeights kArr8SideHeightsFam2{
    {67, 56.7, 82.3, 50.3, 75.7, 91.8, 71.3, 71.3, 0, 0, 56.7, 61.1, 50.5, 59.1},
    {56.7, 67, 50.3, 82.3, 91.8, 75.7, 71.3, 71.3, 0, 0, 61.1, 56.7, 59.1, 50.5}};
inline constexpr SupportSideHeights kArr8SideHeightsFam3{
    {82.1, 41.8, 82.9, 32.9, 68.8, 94, 0, 0, 0, 0, 39.3, 49.8, 12.5, 45.7},
    {41.8, 82.1, 32.9, 82.9, 94, 68.8, 0, 0, 0, 0, 49.8, 39.3, 45.7, 12.5}};

}  // namespace supportdata
