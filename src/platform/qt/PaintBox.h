#pragma once
// A plain drawing area: its owner draws on a Canvas in OnPaint and hears mouse presses.
#include <QWidget>
#include <functional>

#include "platform/qt/Canvas.h"

namespace platform::qt {

class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Draws the box on the canvas; the handler's errors are shown, never passed on to Qt.
  std::function<void(Canvas&)> OnPaint;
  // Client x, y of a press of any button.
  std::function<void(int x, int y)> OnMouseDown;

  // Renders the box as it shows on screen (tests and screenshots).
  QImage Grab();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace platform::qt
