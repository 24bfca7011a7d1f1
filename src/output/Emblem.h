#pragma once
// The maker's emblem, the picture that the printed sheets and reports carry: a black disc with
// the maker's initials, scaled into any rectangle of any canvas.
#include <QRect>

namespace platform::qt {
class Canvas;
}

namespace output {

void DrawEmblem(platform::qt::Canvas& canvas, const QRect& rect);

}  // namespace output
