#pragma once
// The classic desktop font faces map to metric-compatible faces, so text keeps its width.
#include <QFont>
#include <QString>

namespace platform::qt {

// "Arial", "MS Sans Serif", "Tahoma" -> "Liberation Sans"; "Times New Roman" and the bare
// "Times" of the chart labels -> "Liberation Serif"; "Courier New" -> "Liberation Mono"; any
// other face stays as it is.
QString MapFontFace(const QString& face);

// A font of the mapped face at the given point size.
QFont MakeFont(const QString& face, int pointSize);

// The cell (line) height in pixels of a font of the face at a point size on a device of dpi.
int CellHeightForPoints(const QString& face, int points, int dpi);

}  // namespace platform::qt
