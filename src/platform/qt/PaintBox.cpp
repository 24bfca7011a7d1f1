/*
 * Hands both screen painting and image capture to the same OnPaint callback, run through
 * RunHandler so its exceptions stay out of Qt.
 */
#include "platform/qt/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/Handler.h"

namespace platform::qt {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter painter(this);
  PainterCanvas canvas(painter);
  RunHandler([&] { OnPaint(canvas); });
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (!OnMouseDown) return;
  const QPoint p = event->position().toPoint();
  RunHandler([&] { OnMouseDown(p.x(), p.y()); });
}

QImage PaintBox::Grab() {
  QImage image = NewBitmap(width(), height());
  if (OnPaint) {
    // The inner block ends the painter before the image it draws on is returned.
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    RunHandler([&] { OnPaint(canvas); });
  }
  return image;
}

}  // namespace platform::qt
