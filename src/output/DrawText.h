#pragma once
// Small helpers shared by the charts and page renderers.
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/TextFit.h"
#include "platform/qt/Canvas.h"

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

// Where a conditions row's four texts may stand: label 1 right-aligned up to its anchor, value 1
// from its anchor up to label 2, label 2 right-aligned up to its anchor, value 2 from its anchor.
struct ConditionsColumns {
  int label1Left, label1Right;  // room of the first label
  int value1Left;               // where the first value begins
  int label2Left, label2Right;  // room of the second label
  int value2Left, value2Right;  // room of the second value
  int air;                      // kept clear before the second label and the frame
};

// One row of a page's conditions box: each text keeps to its own room, in a lower font where it
// is too wide for it; the first value stops short of where the second label begins.
inline void ConditionsRow(platform::qt::Canvas& c, const ConditionsColumns& k, int y,
                          const std::string& l1, const std::string& v1, const std::string& l2,
                          const std::string& v2) {
  using Fit = platform::qt::Canvas::Fit;
  if (!l1.empty()) c.TextOutFitted(k.label1Left, k.label1Right, y, Text(l1), Fit::ToRight);
  int rightLabel = k.label2Right;
  if (!l2.empty()) {
    rightLabel = c.TextOutFitted(k.label2Left, k.label2Right, y, Text(l2), Fit::ToRight);
  }
  if (!v1.empty()) c.TextOutFitted(k.value1Left, rightLabel - k.air, y, Text(v1), Fit::FromLeft);
  if (!v2.empty()) c.TextOutFitted(k.value2Left, k.value2Right, y, Text(v2), Fit::FromLeft);
}

// How far a tag drawn from tagLeft up to right moves left with its label so that it keeps its
// size where fitting it there would take it below the legible floor of the canvas's font: just
// so far, and no further than the room the quotation before it leaves unused (its text from
// quotationLeft, fitted up to quotationRight). 0 where the tag fits at the floor.
inline int TagShift(platform::qt::Canvas& c, const QString& tag, int tagLeft, int right,
                    const QString& quotation, int quotationLeft, int quotationRight) {
  const int size = c.font.height;
  const int room = right - tagLeft - std::max(1, size / 8);  // the fitted text's air
  const int width = c.TextWidth(tag);
  c.font.height = platform::LegibleTextSize(size);
  const bool belowFloor = c.TextWidth(tag) > room;
  c.font.height = size;
  if (!belowFloor) return 0;
  const int quotationEnd =
      quotationLeft + std::min(c.TextWidth(quotation), quotationRight - quotationLeft);
  return std::clamp(width - room, 0, std::max(0, quotationRight - quotationEnd));
}

// A tag from left up to right at y, fitted as a cell's text; where that would take it below
// the legible floor of the font, over two lines (the second under the first) of the floor's
// font or larger. tagBytes: the Windows-1252 text.
inline void FittedTag(platform::qt::Canvas& c, int left, int right, int y,
                      const std::string& tagBytes) {
  const int size = c.font.height;
  const int legible = platform::LegibleTextSize(size);
  const int room = right - left - std::max(1, size / 8);
  c.font.height = legible;
  const std::vector<std::string> lines = platform::BrokenLines(
      tagBytes, room, [&](const std::string& s) { return c.TextWidth(Text(s)); }, 2);
  c.font.height = size;
  if (lines.size() <= 1) {
    c.TextOutFitted(left, right, y, Text(tagBytes), platform::qt::Canvas::Fit::FromLeft);
    return;
  }
  c.font.height = std::max(legible, size / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    c.TextOutFitted(left, right, y + static_cast<int>(i) * c.font.height, Text(lines[i]),
                    platform::qt::Canvas::Fit::FromLeft);
  }
  c.font.height = size;
}

}  // namespace drawtext
