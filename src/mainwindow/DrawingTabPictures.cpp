#include "mainwindow/DrawingTabPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace drawingtab {

namespace {

constexpr int kSize = 240;
const QColor kSteel(70, 90, 120);
const QColor kFill(214, 222, 232);
const QColor kAccent(200, 40, 40);

QPixmap Blank(int w, int h) {
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::white);
  return pixmap;
}

constexpr std::array<int, 7> kAngles{0, 45, 90, 135, 180, 270, 315};

}  // namespace

QPixmap DischargePicture(int position, bool counterClockwise) {
  QPixmap pixmap = Blank(kSize, kSize);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(kSize / 2.0 + 10, kSize / 2.0 + 12);
  const double angle = kAngles[std::size_t(std::clamp(position, 0, 6))];
  // Drawn for clockwise rotation with the outlet up, then turned to the discharge angle and
  // mirrored for counter-clockwise fans.
  if (counterClockwise) p.scale(-1, 1);
  p.rotate(angle);

  // Scroll: from the cut-off near the top it grows clockwise round the wheel and leaves on
  // the left, where the wheel's clockwise motion runs upwards. phi is measured clockwise from
  // straight up.
  const double r0 = 50, rEnd = 82, cutoff = -20;
  auto at = [](double r, double phi) {
    const double a = phi * M_PI / 180;
    return QPointF(r * std::sin(a), -r * std::cos(a));
  };
  const QPointF cut = at(r0, cutoff);
  const double top = -rEnd - 14;
  QPainterPath scroll;
  scroll.moveTo(QPointF(cut.x(), top));
  scroll.lineTo(cut);
  for (int i = 0; i <= 72; ++i) {
    const double t = i / 72.0;
    scroll.lineTo(at(r0 + (rEnd - r0) * t, cutoff + (270 - cutoff) * t));
  }
  scroll.lineTo(QPointF(-rEnd, top));
  scroll.closeSubpath();
  p.setPen(QPen(kSteel, 2.5));
  p.setBrush(kFill);
  p.drawPath(scroll);

  // Wheel and shaft.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 34, 34);
  p.setPen(QPen(kSteel, 1.5));
  for (int b = 0; b < 12; ++b) {
    const double a = b * 30 * M_PI / 180;
    p.drawLine(QPointF(14 * std::cos(a), 14 * std::sin(a)),
               QPointF(32 * std::cos(a + 0.35), 32 * std::sin(a + 0.35)));
  }
  p.setBrush(kSteel);
  p.drawEllipse(QPointF(0, 0), 5, 5);

  // Rotation arrow inside the wheel and the air leaving the outlet.
  p.setPen(QPen(kAccent, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(-22, -22, 44, 44), 150 * 16, -120 * 16);
  const QPointF tip(22 * std::cos(-30 * M_PI / 180), -22 * std::sin(-30 * M_PI / 180));
  p.setBrush(kAccent);
  p.drawPolygon(QPolygonF({tip, tip + QPointF(-9, -3), tip + QPointF(-2, -10)}));
  const double ox = (cut.x() - rEnd) / 2;
  p.drawLine(QPointF(ox, top - 4), QPointF(ox, top - 22));
  p.drawPolygon(QPolygonF({QPointF(ox, top - 30), QPointF(ox - 7, top - 20),
                           QPointF(ox + 7, top - 20)}));
  return pixmap;
}

namespace {

void Housing(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(kSteel, 2));
  p.setBrush(kFill);
  p.drawEllipse(c, r, r);
  p.setBrush(Qt::white);
  p.drawEllipse(c, r * 0.45, r * 0.45);
}

void Box(QPainter& p, const QRectF& r, const QColor& fill) {
  p.setPen(QPen(kSteel, 2));
  p.setBrush(fill);
  p.drawRect(r);
}

void Shaft(QPainter& p, double x1, double x2, double y) {
  p.setPen(QPen(Qt::black, 3));
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Bearing(QPainter& p, double x, double y, double base) {
  Box(p, QRectF(x - 7, y - 8, 14, 16), QColor(150, 160, 170));
  p.setPen(QPen(kSteel, 2));
  p.drawLine(QPointF(x - 9, base), QPointF(x - 4, y + 8));
  p.drawLine(QPointF(x + 9, base), QPointF(x + 4, y + 8));
}

void Motor(QPainter& p, const QRectF& r) {
  Box(p, r, QColor(120, 150, 190));
  p.setPen(QPen(Qt::white, 1.5));
  for (double y = r.top() + 6; y < r.bottom() - 3; y += 6)
    p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void Belt(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(kAccent, 2, Qt::DashLine));
  p.drawLine(a, b);
}

}  // namespace

QPixmap ArrangementPicture(int which) {
  QPixmap pixmap = Blank(kSize + 80, kSize);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double base = 200, axis = 110;
  // Floor and base frame.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(QRectF(10, base, 300, 10));
  switch (which) {
    case 0:  // fan overhung, bearings on a pedestal, motor on the common base
      Housing(p, {90, axis}, 70);
      Shaft(p, 90, 230, axis);
      Bearing(p, 180, axis, base);
      Bearing(p, 225, axis, base);
      Motor(p, QRectF(240, 150, 60, 44));
      Belt(p, {232, axis}, {270, 150});
      break;
    case 1:  // double width, bearings either side
    case 2:  // single width, bearings either side
      Housing(p, {160, axis}, 70);
      Shaft(p, 40, 290, axis);
      Bearing(p, 60, axis, base);
      Bearing(p, 265, axis, base);
      if (which == 1) {
        p.setPen(QPen(kSteel, 1.5));
        p.drawLine(QPointF(160, axis - 70), QPointF(160, axis + 70));
      }
      break;
    case 3:  // wheel on the motor shaft
      Housing(p, {110, axis}, 70);
      Shaft(p, 110, 200, axis);
      Motor(p, QRectF(195, axis - 30, 90, 60));
      Box(p, QRectF(190, axis + 30, 100, base - axis - 30), QColor(180, 180, 180));
      break;
    case 4:  // bearings on a pedestal, motor coupled in line
      Housing(p, {80, axis}, 62);
      Shaft(p, 80, 240, axis);
      Bearing(p, 160, axis, base);
      Bearing(p, 200, axis, base);
      p.setPen(QPen(kAccent, 3));
      p.drawLine(QPointF(240, axis - 10), QPointF(240, axis + 10));
      Motor(p, QRectF(245, axis - 25, 60, 50));
      Box(p, QRectF(240, axis + 25, 70, base - axis - 25), QColor(180, 180, 180));
      break;
    case 5:  // motor on the side of the pedestal
    case 6:  // motor under the pedestal
      Housing(p, {90, axis}, 70);
      Shaft(p, 90, 240, axis);
      Bearing(p, 180, axis, base);
      Bearing(p, 225, axis, base);
      if (which == 5) {
        Motor(p, QRectF(245, axis - 5, 55, 40));
        Belt(p, {240, axis}, {265, axis});
      } else {
        Motor(p, QRectF(185, 160, 60, 38));
        Belt(p, {238, axis}, {238, 160});
      }
      break;
    default: {  // the GOX fan: a tube with the wheel inside
      Box(p, QRectF(60, axis - 60, 200, 120), kFill);
      Housing(p, {160, axis}, 45);
      Motor(p, QRectF(135, axis - 25, 50, 50));
      break;
    }
  }
  static constexpr const char* kCaptions[] = {"ARR 1", "ARR 3 DW", "ARR 3 SW", "ARR 4",
                                              "ARR 8", "ARR 9 F", "ARR 9 S", "GOX"};
  p.setPen(Qt::black);
  QFont font = p.font();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(0, 2, kSize + 80, 26), Qt::AlignCenter,
             QString::fromLatin1(kCaptions[std::clamp(which, 0, 7)]));
  return pixmap;
}

QPixmap MotorPicture() {
  QPixmap pixmap = Blank(160, 120);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  Motor(p, QRectF(20, 20, 100, 70));
  Shaft(p, 120, 150, 55);
  Box(p, QRectF(30, 90, 80, 12), QColor(180, 180, 180));
  return pixmap;
}

}  // namespace drawingtab
