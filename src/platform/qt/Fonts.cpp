/*
 * Turns classic face names into their substitutes, which the font maker and the cell measurement
 * both look up before building a font.
 */
#include "platform/qt/Fonts.h"

#include <QFontMetrics>
#include <algorithm>

namespace platform::qt {

QString MapFontFace(const QString& face) {
  struct Mapping {
    const char* from;
    const char* to;
  };
  static constexpr Mapping kMappings[] = {
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  const QString trimmed = face.trimmed();
  for (const auto& m : kMappings) {
    if (trimmed.compare(QLatin1String(m.from), Qt::CaseInsensitive) == 0) {
      return QString::fromLatin1(m.to);
    }
  }
  // Unmatched names go back untrimmed, since only the comparison uses the trimmed copy.
  return face;
}

QFont MakeFont(const QString& face, int pointSize) {
  QFont font(MapFontFace(face));
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

int CellHeightForPoints(const QString& face, int points, int dpi) {
  QFont font(MapFontFace(face));
  // Integer division drops the fraction: 10 points at 96 dpi give 960 / 72 = 13 pixels. The floor
  // of 1 matters because Qt rejects pixel sizes of zero or less.
  font.setPixelSize(std::max(1, points * dpi / 72));
  return QFontMetrics(font).height();
}

}  // namespace platform::qt
