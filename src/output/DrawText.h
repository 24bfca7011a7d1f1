#pragma once
// Small helpers shared by the charts and page renderers.
#include <QString>
#include <cmath>
#include <string>

#include "platform/core/Cp1252.h"

namespace drawtext {

// Toward zero, as every pixel position from a fraction is taken; a value that is not a number
// or far off the page stays a harmless integer.
inline int Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

// A Windows-1252 text (unit labels, entry fields) for the canvas.
inline QString Text(const std::string& bytes) {
  return QString::fromStdString(platform::Cp1252ToUtf8(bytes));
}

// The left edge that centres a superscript of width superWidth in the run of blanks that
// follows prefix in a text drawn from left: prefixWidth and runEnd are the advances of prefix
// and of prefix with its blanks.
inline double SuperscriptInBlanks(double left, double prefixWidth, double runEnd,
                                  double superWidth) {
  return left + prefixWidth + (runEnd - prefixWidth - superWidth) / 2.0;
}

}  // namespace drawtext
