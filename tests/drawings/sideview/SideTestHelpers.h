#pragma once
// Helpers of the side-view tests: finding lines and comparing a sketch with its mirror image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drawings/housing/SheetCheck.h"

using Lines = std::vector<std::string>;
using Point = std::pair<double, double>;

inline bool Contains(const Lines& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The points a line writes: a rectangle's four corners, whatever the sign of its width; of a
// curve only its end (the control points of an arc are not mirror images of each other).
inline std::vector<Point> Points(const Lines& lines) {
  std::vector<Point> points;
  for (const std::string& line : lines) {
    const std::vector<double> v = LineNumbers(line);
    if (line.ends_with(" re S")) {
      for (double x : {v[0], v[0] + v[2]})
        for (double y : {v[1], v[1] + v[3]}) points.emplace_back(x, y);
      continue;
    }
    if (line.ends_with(" c")) {
      points.emplace_back(v[4], v[5]);
      continue;
    }
    if (line.ends_with(" RG") || line.ends_with(" d")) continue;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) points.emplace_back(v[i], v[i + 1]);
  }
  return points;
}

// Each point of `mirrored`, reflected about x = axis, lies within `tolerance` of an unused
// point of `drawn`.
inline void ExpectMirrorImage(const Lines& drawn, const Lines& mirrored, double axis,
                       double tolerance) {
  std::vector<Point> a = Points(drawn);
  const std::vector<Point> b = Points(mirrored);
  ASSERT_EQ(a.size(), b.size());
  for (const Point& p : b) {
    const double rx = 2 * axis - p.first;
    auto it = std::find_if(a.begin(), a.end(), [&](const Point& q) {
      return std::abs(q.first - rx) <= tolerance && std::abs(q.second - p.second) <= tolerance;
    });
    ASSERT_NE(it, a.end()) << "no match for " << rx << " " << p.second;
    a.erase(it);
  }
}

