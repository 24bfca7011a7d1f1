#include "output/PDFFanCurves.h"

#include <cmath>
#include <cstdio>

std::string PDFFanCurves::FormatValue(double value) {
  // A figure that is not a number has no text on a page or in a PDF file: "0" like zero.
  char buffer[400] = "0";
  int length = 1;
  if (std::isfinite(value) && value != 0.0) {
    if (value < 1.0) {
      length = std::snprintf(buffer, sizeof buffer, "%#.2f", value);
    } else if (value < 100.0) {
      length = std::snprintf(buffer, sizeof buffer, "%#.1f", value);
    } else {
      // Truncated, not rounded; "%.0f" of a whole number keeps every digit of large values.
      length = std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
    }
  }
  // Built whole and moved in: GCC 12 at -O3 warns (-Wrestrict) on assigning a char array.
  numberText = std::string(buffer, static_cast<std::size_t>(length));
  return numberText;
}

void PDFFanCurves::AddExtension(const std::string& name, char c1, char c2, char c3) {
  nameLength = static_cast<int>(name.size());
  // A name of fewer than four characters cannot carry ".xyz" already.
  const bool hasExtension = nameLength >= 4 && name[nameLength - 1] == c1 &&
                            name[nameLength - 2] == c2 && name[nameLength - 3] == c3 &&
                            name[nameLength - 4] == '.';
  if (hasExtension) {
    outputFileName = name;
  } else {
    outputFileName = name;
    outputFileName += '.';
    outputFileName += c3;
    outputFileName += c2;
    outputFileName += c1;
  }
}

namespace {

// Removes count characters from position (from 1); out-of-range positions remove nothing.
void Delete(std::string& text, int count, int position) {
  if (position < 1 || position > static_cast<int>(text.size()) || count <= 0) return;
  text.erase(static_cast<size_t>(position - 1), static_cast<size_t>(count));
}

}  // namespace

std::string PDFFanCurves::DeleteChars(const std::string& text, int count, int position) {
  numberText = text;
  Delete(numberText, count, position);
  return numberText;
}

std::string PDFFanCurves::BlankChars(const std::string& text, int count, int position) {
  numberText = text;
  Delete(numberText, count, position);
  // The blank goes in at position, clamped to the text like the classic string insert.
  int at = position < 1 ? 1 : position;
  if (at > static_cast<int>(numberText.size()) + 1) at = static_cast<int>(numberText.size()) + 1;
  numberText.insert(static_cast<size_t>(at - 1), 1, ' ');
  return numberText;
}
