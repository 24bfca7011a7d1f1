/*
 * Paints the logo with vector calls into a 560 x 200 bitmap on the first call, and returns that
 * one stored image on later calls.
 */
#include "output/MakerLogo.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/qt/Canvas.h"

QImage MakerLogo() {
  // The lettering needs Qt's font system, so the first call has to come after the application
  // object exists.
  static const QImage logo = [] {
    QImage image = platform::qt::NewBitmap(560, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(20, 40, 110);
    // A fan wheel beside the name.
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawEllipse(QPointF(100, 100), 86, 86);
    p.setBrush(Qt::white);
    for (int blade = 0; blade < 6; ++blade) {
      // Saving and restoring the painter keeps the turns from adding up: blade 2 stands at 120
      // degrees, not at 0 + 60 + 120.
      p.save();
      p.translate(100, 100);
      p.rotate(blade * 60.0);
      QPainterPath path;
      path.moveTo(14, 0);
      path.cubicTo(40, -30, 70, -22, 76, -6);
      path.cubicTo(58, -12, 36, -4, 18, 10);
      path.closeSubpath();
      p.drawPath(path);
      p.restore();
    }
    p.drawEllipse(QPointF(100, 100), 14, 14);
    QFont font = platform::qt::CellHeightFont("Arial", 150, true);
    p.setFont(font);
    p.setPen(navy);
    p.drawText(QRect(200, 10, 350, 150), Qt::AlignLeft | Qt::AlignVCenter, "OKV");
    p.setFont(platform::qt::CellHeightFont("Arial", 34, true));
    p.drawText(QRect(205, 150, 350, 45), Qt::AlignLeft | Qt::AlignVCenter, "INDUSTRIAL FANS");
    return image;
  }();
  return logo;
}
