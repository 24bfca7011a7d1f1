#pragma once
// Reads the dimensions a housing dimension member wrote back out of the content stream. The
// slots are set to whole inches, so each dimension is its segments, two arrowheads and one
// figure.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "drawings/sheet/PDFDrawings.h"

struct DrawnDimension {
  std::vector<std::array<double, 4>> segments;  // P0-P1, P2-P3, then the extension lines
  std::vector<std::array<double, 2>> tips;      // arrowhead tips at P0 and P3
  double textX = 0, textY = 0;                  // where the figure's text starts
  std::string text;
};

struct DrawnOverlay {
  std::vector<DrawnDimension> dimensions;
  std::vector<std::string> colours;  // the RG / rg lines in order
};

inline DrawnOverlay ParseOverlay(const std::vector<std::string>& lines) {
  DrawnOverlay out;
  DrawnDimension current;
  auto flush = [&] {
    if (!current.segments.empty()) out.dimensions.push_back(current);
    current = DrawnDimension{};
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& s = lines[i];
    std::array<double, 4> seg{};
    char rest[8] = {};
    if (s.ends_with(" RG") || s.ends_with(" rg")) {
      out.colours.push_back(s);
    } else if (std::sscanf(s.c_str(), "%lf %lf m %lf %lf l S%1s", &seg[0], &seg[1], &seg[2],
                           &seg[3], rest) == 4) {
      if (current.tips.size() == 2) flush();
      current.segments.push_back(seg);
    } else if (s.ends_with(" m") && std::sscanf(s.c_str(), "%lf %lf m", &seg[0], &seg[1]) == 2) {
      current.tips.push_back({seg[0], seg[1]});
      i += 3;  // the rest of the arrowhead
    } else if (s.find(" Tm (") != std::string::npos) {
      double a, b;
      std::sscanf(s.c_str(), "%*d 0 0 %*d %lf %lf Tm", &a, &b);
      current.textX = a;
      current.textY = b;
      const std::size_t open = s.find(" Tm (") + 5;
      current.text = s.substr(open, s.rfind(") Tj") - open);
    }
  }
  flush();
  return out;
}

// Every slot holds its own number in whole inches, so a figure tells which slots it printed.
inline void NumberSlots(PDFDrawings& d) {
  for (std::size_t k = 0; k < d.dimension.size(); ++k) d.dimension[k] = static_cast<double>(k);
}

// Segment (a, b) equals (c, d) in either order.
inline bool SameSegment(const std::array<double, 4>& s, const std::array<double, 4>& t) {
  auto near = [](double a, double b) { return std::abs(a - b) < 0.006; };
  const bool same = near(s[0], t[0]) && near(s[1], t[1]) && near(s[2], t[2]) && near(s[3], t[3]);
  const bool swapped = near(s[0], t[2]) && near(s[1], t[3]) && near(s[2], t[0]) && near(s[3], t[1]);
  return same || swapped;
}
