#pragma once
// Outlet corners of the housing view: P1 and P2 at the outlet face, P3 and P4 the inner ends of
// the outer and inner walls, as offsets from the shaft centre, one row per orientation index
// (2 x discharge position + 1 for counter-clockwise; positions Up Blast, Top Angular Up, Top
// Horizontal, Top Angular Down, Down Blast, Bottom Horizontal, Bottom Angular Up).
#include <array>

struct OutletCorners {
  double x1, y1, x2, y2, x3, y3, x4, y4;
};

inline constexpr int kOrientationCount = 14;
using OutletCornerTable = std::array<OutletCorners, kOrientationCount>;

// The direction in which the outlet opens, degrees counter-clockwise from straight up.
inline constexpr std::array<int, kOrientationCount> OutletDirectionTable = {
    0, 0, 315, 45, 270, 90, 225, 135, 180, 180, 90, 270, 45, 315};

// A counter-clockwise row is the clockwise row mirrored: x negated, P1/P2 and P3/P4 exchanged.
constexpr OutletCorners MirroredCorners(const OutletCorners& c) {
  return {-c.x2, c.y2, -c.x1, c.y1, -c.x4, c.y4, -c.x3, c.y3};
}

// A table from its seven clockwise rows, each counter-clockwise row mirrored.
constexpr OutletCornerTable FromClockwiseRows(const std::array<OutletCorners, 7>& cw) {
  OutletCornerTable t{};
  for (int i = 0; i < 7; ++i) {
    t[2 * i] = cw[i];
    t[2 * i + 1] = MirroredCorners(cw[i]);
  }
  return t;
}

constexpr OutletCornerTable WithRow(OutletCornerTable t, int row, const OutletCorners& c) {
  t[row] = c;
  return t;
}
