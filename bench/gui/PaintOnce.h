#pragma once
// A paint box's paint into a bitmap of its size, as the screen gets it.
#include <QImage>
#include <QPainter>

#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace bench {

template <typename Paint>
void PaintOnce(platform::qt::PaintBox* box, Paint paint) {
  QImage image = platform::qt::NewBitmap(box->width(), box->height());
  QPainter painter(&image);
  platform::qt::PainterCanvas canvas(painter);
  paint(canvas);
}

}  // namespace bench
