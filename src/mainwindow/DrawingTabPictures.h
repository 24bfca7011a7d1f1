#pragma once
// The Drawing tab's pictures, drawn with QPainter (our own artwork): the housing for each
// discharge position and rotation, a sketch of each arrangement and the motor of the frame box.
#include <QPixmap>

namespace drawingtab {

// position: 0 Up Blast ... 6 Bottom Angular Up, by the discharge angles 0, 45, 90, 135, 180,
// 270, 315 degrees.
QPixmap DischargePicture(int position, bool counterClockwise);
// which: 0 Arr 1, 1 Arr 3d, 2 Arr 3s, 3 Arr 4, 4 Arr 8, 5 Arr 9f, 6 Arr 9s, 7 the GOX fan.
QPixmap ArrangementPicture(int which);
QPixmap MotorPicture();

}  // namespace drawingtab
