/*
 * Paints a filled black disc with a white ring and two lines of white lettering, sizing everything
 * from the disc's diameter so that the picture scales with the rectangle. The canvas's font, pen
 * and brush are copied first and put back at the end, so the caller's settings survive the call.
 */
#include "output/Emblem.h"

#include <algorithm>

#include "platform/qt/Canvas.h"

namespace output {

void DrawEmblem(platform::qt::Canvas& canvas, const QRect& rect) {
  using platform::qt::BrushStyle;
  using platform::qt::Canvas;
  const platform::qt::CanvasFont savedFont = canvas.font;
  const platform::qt::CanvasPen savedPen = canvas.pen;
  const platform::qt::CanvasBrush savedBrush = canvas.brush;

  // A disc as large as the rectangle allows, centred in it.
  const int d = std::min(rect.width(), rect.height());
  // Nothing on the canvas has been changed yet, so this way out has nothing to put back.
  if (d < 4) return;
  const int left = rect.left() + (rect.width() - d) / 2;
  const int top = rect.top() + (rect.height() - d) / 2;
  canvas.pen = {Qt::black, std::max(1, d / 40)};
  canvas.brush = {Qt::black, BrushStyle::Solid};
  canvas.Ellipse(left, top, left + d, top + d);
  // A white ring inside the rim.
  const int ring = d / 12;
  canvas.pen = {Qt::white, std::max(1, d / 30)};
  canvas.brush = {Qt::black, BrushStyle::Clear};
  canvas.Ellipse(left + ring, top + ring, left + d - ring, top + d - ring);
  // The initials in white, one above the other.
  canvas.brush.style = BrushStyle::Clear;
  canvas.font.face = QStringLiteral("Arial");
  canvas.font.bold = true;
  canvas.font.angle = 0;
  canvas.font.color = Qt::white;
  // For d = 200 the upper text is 80 high and starts at top + 30.
  canvas.font.height = std::max(1, d * 2 / 5);
  const int cx = left + d / 2;
  canvas.TextOutCentred(cx, top + d / 2 - canvas.font.height + d / 20, QStringLiteral("O"));
  canvas.font.height = std::max(1, d / 3);
  canvas.TextOutCentred(cx, top + d / 2 + d / 40, QStringLiteral("KV"));

  canvas.font = savedFont;
  canvas.pen = savedPen;
  canvas.brush = savedBrush;
}

}  // namespace output
