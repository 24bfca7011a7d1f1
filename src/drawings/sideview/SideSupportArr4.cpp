// Arrangement 4 side support: the motor pedestal with the motor, seen from side 1 (motor behind
// the slanted pedestal edge) or side 2 (motor in front); dashed anchor-bolt lines last.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

void PDFDrawings::DrawSideSupportArr4(double x, double y, int side) {
  const double d = driveShift;
  // At Top Horizontal the outlet flange stands where the pedestal top would reach.
  const double topEnd = dischargeAngle == 90 ? 43.13 : 36.65;
  double s = 1;
  if (side == 1) {
    Polyline(
        *this, x, y, s, d,
        {{36.65, -119.13}, {114.54, -119.13}, {114.54, -24.44}, {45.93, 51.55}, {topEnd, 51.55}});
    Polyline(*this, x, y, s, d,
             {{71.52, 23.21}, {84.06, 23.21}, {89.03, 20.37}, {94.18, 20.37}, {94.18, -1.89}});
    Polyline(*this, x, y, s, d, {{110.67, 14.55}, {110.67, -14.55}, {107.45, -16.59}});
    Stroke(*this, x, y, s, {{89.03, 20.37}, {89.03, 3.82}}, d);
    DrawArc(x + 92.5249 - d, y - 10.6218, 31.0319, 54.2122, 86.9386);
    DrawCircle(x + 59.56 - d, y - 8.02, 9.16);
  } else {
    s = -1;
    Quad(*this, x, y, s, d,
         {{{36.65, -119.13}, {114.54, -119.13}, {114.54, -24.44}, {107.45, -16.59}}});
    Polyline(*this, x, y, s, d, {{71.52, 23.21}, {45.93, 51.55}, {topEnd, 51.55}});
    Stroke(*this, x, y, s, {{112.13, -21.76}, {59.56, -21.76}}, d);
    Stroke(*this, x, y, s, {{45.82, -8.02}, {45.82, 46.96}}, d);
    DrawArc(x - 59.5629 + d, y - 8.0181, 13.7453, 270, 360);
    DrawArc(x - 41.2358 + d, y + 46.963, 4.5818, dischargeAngle == 90 ? 120 : 90, 180);
    Polyline(*this, x, y, s, d,
             {{45.82, 21.8},
              {53.4, 23.21},
              {84.06, 23.21},
              {89.03, 20.37},
              {94.18, 20.37},
              {94.18, -20.37}});
    // End cap: its inner edge, its foot and the lower chamfer, the upper one mirrored and cut
    // at the pedestal line in front of it; then the end face and the frame line.
    constexpr double capX = 89.03, capY = 20.37, bodyX = 84.06, bodyY = 23.21, cut = 21.76;
    constexpr double chamferX = capX + (cut - capY) / (bodyY - capY) * (bodyX - capX);
    Segments(*this, x, y, s, d,
             {{{capX, capY}, {capX, -capY}},
              {{capX, -capY}, {94.18, -capY}},
              {{capX, -capY}, {chamferX, -cut}},
              {{110.67, 14.55}, {110.67, -14.55}},
              {{48.43, -16.07}, {48.43, 22.28}}});
    DrawArc(x - 92.5253 + d, y - 10.6218, 31.032, 93.0614, 125.7878);
    DrawArc(x - 92.5253 + d, y + 10.6218, 31.032, 234.2122, 266.9386);
  }
  SetStrokeColor(3);
  SetDash(2);
  Segments(*this, x, y, s, d,
           {{{-41.81 * s, -123.71}, {-41.81 * s, -113.4}},
            {{41.81 * s, -123.71}, {41.81 * s, -113.4}},
            {{105.95, -123.71}, {105.95, -113.4}}});
  SetStrokeColor(1);
  SetDash(1);
}
