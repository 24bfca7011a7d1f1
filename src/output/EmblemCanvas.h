#pragma once
// The maker's emblem drawn on a canvas (screen, printer, bitmap), the same picture the result
// pages write into their PDF files. Windows and sheets that show the logo draw it with this.
#include <QRect>

namespace platform::qt {
class Canvas;
}

namespace emblem {

// Draws the emblem (wheel, plate and its two letters) fitted into box, centred. The canvas's
// pen, brush and font are left as the emblem's last drawing set them.
void DrawOnCanvas(platform::qt::Canvas& canvas, const QRect& box);

}  // namespace emblem
