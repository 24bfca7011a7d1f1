#pragma once
// The one rule by which a table cell's text is made to fit its column, whatever draws it (a
// canvas, a grid on screen, a PDF page): the size is lowered step by step until the text is no
// wider than the room, never below 1.
#include <algorithm>

namespace platform {

// The largest size from size down to 1 at which widthAt(size) is at most room; size itself when
// the text fits already.
template <class WidthAt>
int FittedTextSize(int size, double room, WidthAt widthAt) {
  while (size > 1 && widthAt(size) > room) --size;
  return std::max(size, 1);
}

}  // namespace platform
