#pragma once
// Helpers of the detail blocks: they fill the point buffer of PDFDrawings with a dimension's or a
// leader's points as offsets from the block origin, place them and draw. The flags and arrow
// angles are those of PDFDrawings::DrawDimension.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/TextExtent.h"
#include "platform/core/Convert.h"
#include "platform/core/Cp1252.h"

namespace detail {

struct DimFlags {
  int line01 = 1, line23 = 1, line45 = 1, line67 = 1, arrow0 = 1, arrow3 = 1;
};
inline constexpr DimFlags kAll{};
inline constexpr DimFlags kNoExtensions{1, 1, 0, 0, 1, 1};

// Eight points (x, y) as offsets: pieces 0-1 and 2-3, extension lines 4-5 and 6-7.
using DimPoints = std::array<double, 16>;

inline void SetPoints(PDFDrawings& d, const DimPoints& p) {
  for (std::size_t i = 0; i < 8; ++i) {
    d.pointX[i] = p[2 * i];
    d.pointY[i] = p[2 * i + 1];
  }
}

inline void Dimension(PDFDrawings& d, double ox, double oy, const DimPoints& p, DimFlags f,
                      double angle0, double angle3, double value) {
  SetPoints(d, p);
  d.PlacePoints(ox, oy);
  d.DrawDimension(f.line01, f.line23, f.line45, f.line67, f.arrow0, f.arrow3, angle0, angle3,
                  value);
}

// A horizontal dimension along y: pieces a-b and c-e; extension lines at x1 and x2 from y1 to y2.
inline DimPoints Horizontal(double y, double a, double b, double c, double e, double x1 = 0,
                            double x2 = 0, double y1 = 0, double y2 = 0) {
  return {a, y, b, y, c, y, e, y, x1, y1, x1, y2, x2, y1, x2, y2};
}

// A vertical dimension along x: pieces a-b and c-e; extension lines at y1 and y2 from x1 to x2.
inline DimPoints Vertical(double x, double a, double b, double c, double e, double y1 = 0,
                          double y2 = 0, double x1 = 0, double x2 = 0) {
  return {x, a, x, b, x, c, x, e, x1, y1, x2, y1, x1, y2, x2, y2};
}

// A leader through three points (offsets), placed at (ox, oy).
inline void Leader(PDFDrawings& d, double ox, double oy, double x0, double y0, double x1,
                   double y1, double x2, double y2, double angle) {
  SetPoints(d, {x0, y0, x1, y1, x2, y2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  d.PlacePoints(ox, oy);
  d.DrawLeader(angle);
}

// Absolute segments for DrawSegments: (x1, y1, x2, y2) each.
template <std::size_t N>
void Segments(PDFDrawings& d, const std::array<std::array<double, 4>, N>& s) {
  static_assert(N >= 1 && N <= PDFDrawings::kPoints);
  for (std::size_t i = 0; i < N; ++i) {
    d.pointX[i] = s[i][0];
    d.pointY[i] = s[i][1];
    d.pointX2[i] = s[i][2];
    d.pointY2[i] = s[i][3];
  }
  d.DrawSegments(static_cast<int>(N) - 1);
}

// A count or pitch truncated to a whole number; a value no table holds (not finite, beyond any
// count) is kept within bounds, so a callout never prints "nan".
inline long long Whole(double value) {
  if (!std::isfinite(value)) return 0;
  if (value > 1e6) return 1000000;
  if (value < -1e6) return -1000000;
  return static_cast<long long>(std::trunc(value));
}
inline std::string WholeText(double value) { return platform::IntToStr(Whole(value)); }

// Loop bound for hole rows: a count from a slot, kept to what fits on the sheet.
inline int HoleCount(double value) {
  const long long n = Whole(std::ceil(std::isfinite(value) ? value : 0));
  return n < 0 ? 0 : (n > 200 ? 200 : static_cast<int>(n));
}

inline void Text(PDFDrawings& d, int size, double x, double y, const std::string& text,
                 int font = 5) {
  d.DrawText(font, size, d.textScaleX, d.textScaleY, static_cast<float>(x),
             static_cast<float>(y), text);
}

// The width of a note's widest line, in font 5 at the given size.
inline double NoteWidth(const PDFDrawings& d, int size,
                        std::initializer_list<std::string_view> lines) {
  double width = 0;
  for (std::string_view line : lines)
    width = std::max(width, MeasureText(5, size, d.textScaleX, d.textScaleY,
                                        platform::Utf8ToCp1252(line))
                                .width);
  return width;
}

// The start x of a note of that width standing beside its leader's free end (the leg running
// on to knee): x as placed, or, when the note would run over the leg, moved off it.
inline double NoteStartBeside(double x, double width, double freeEnd, double knee) {
  constexpr double kGap = 2;
  if (knee >= freeEnd) return x + width > freeEnd ? freeEnd - kGap - width : x;
  return x < freeEnd ? freeEnd + kGap : x;
}

}  // namespace detail
