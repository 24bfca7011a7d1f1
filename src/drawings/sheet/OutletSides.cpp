// The outlet of a fan housing: its two sides, a line across the mouth at the flange face and
// the nine-point flange outline, turned to the discharge direction. The outline stays in points
// 0 to 8 of the point buffer for the caller.
#include <algorithm>
#include <cmath>

#include "drawings/sheet/PDFDrawings.h"

// Draws each side from its mouth corner to its far end, then builds the flange from mouth corners
// 1 and 2 and the angle. The corners must come in the order each angle expects, as the offsets
// carry fixed signs: corner 1 lies left of corner 2 for 0 and 180, below it for 90 and above it
// for 270.
void PDFDrawings::DrawOutletSides(double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4, double factor, int angle) {
  DrawLine(x1, y1, x3, y3);
  DrawLine(x2, y2, x4, y4);

  // Flange width and thickness from the mouth. Every size is defined for every mouth: a mouth
  // along x or y uses its length, a slanted one its components.
  const double dx = std::fabs(std::trunc(x2 - x1));
  // Truncation drops the fraction of the mouth's extent, so 40.7 counts as 40, and a mouth shorter
  // than one unit in both directions gives a flange of no size.
  const double dy = std::fabs(std::trunc(y1 - y2));
  const double span = std::max(dx, dy);
  const double a = factor * span, e = 0.00898 * span;
  // Splits width and thickness along x and y for the slanted cases. The thickness step is square
  // to the mouth only when dx equals dy.
  const double ax = factor * dx, ay = factor * dy;
  const double ex = 0.00898 * dx, ey = 0.00898 * dy;

  struct P {
    double x, y;
  };
  P across[2];
  // Point 8 repeats point 0 so that the outline closes.
  P outline[9];
  switch (angle) {
    case 0:
      // With corners (100, 300) and (200, 300) and factor 0.05, a is 5 and e is 0.898: the face
      // runs from x 95 to 205 at y 300, the rim steps back to y 299.102, and the legs beside the
      // walls reach y 295.
      across[0] = {x1, y1 - e}, across[1] = {x2, y2 - e};
      outline[0] = {x1 - a, y1}, outline[1] = {x2 + a, y2}, outline[2] = {x2 + a, y2 - e};
      outline[3] = {x2 + e, y2 - e}, outline[4] = {x2 + e, y2 - a}, outline[5] = {x1 - e, y1 - a};
      outline[6] = {x1 - e, y1 - e}, outline[7] = {x1 - a, y1 - e}, outline[8] = {x1 - a, y1};
      break;
    case 45:
      across[0] = {x1 + ex, y1 - ey}, across[1] = {x2 + ex, y2 - ey};
      outline[0] = {x1 - ax, y1 - ay}, outline[1] = {x2 + ax, y2 + ay};
      outline[2] = {x2 + ax + ex, y2 + ay - ey}, outline[3] = {x2 + 2 * ex, y2};
      outline[4] = {x2 + ex + ax, y2 - ay + ey}, outline[5] = {x1 + ax - ex, y1 - ay - ey};
      outline[6] = {x1, y1 - 2 * ey}, outline[7] = {x1 - ax + ex, y1 - ay - ey};
      outline[8] = {x1 - ax, y1 - ay};
      break;
    case 90:
      across[0] = {x1 + e, y1}, across[1] = {x2 + e, y2};
      outline[0] = {x1, y1 - a}, outline[1] = {x2, y2 + a}, outline[2] = {x2 + e, y2 + a};
      outline[3] = {x2 + e, y2 + e}, outline[4] = {x2 + a, y2 + e}, outline[5] = {x1 + a, y1 - e};
      outline[6] = {x1 + e, y1 - e}, outline[7] = {x1 + e, y1 - a}, outline[8] = {x1, y1 - a};
      break;
    case 135:
      across[0] = {x1 + ex, y1 + ey}, across[1] = {x2 + ex, y2 + ey};
      outline[0] = {x1 + ax, y1 - ay}, outline[1] = {x2 - ax, y2 + ay};
      outline[2] = {x2 - ax + ex, y2 + ay + ey}, outline[3] = {x2, y2 + 2 * ey};
      outline[4] = {x2 - ex + ax, y2 + ay + ey}, outline[5] = {x1 + ax + ex, y1 + ay - ey};
      outline[6] = {x1 + 2 * ex, y1}, outline[7] = {x1 + ax + ex, y1 - ay + ey};
      outline[8] = {x1 + ax, y1 - ay};
      break;
    case 180:
      // The same outline as for 0 with the y offsets reversed.
      across[0] = {x1, y1 + e}, across[1] = {x2, y2 + e};
      outline[0] = {x1 - a, y1}, outline[1] = {x2 + a, y2}, outline[2] = {x2 + a, y2 + e};
      outline[3] = {x2 + e, y2 + e}, outline[4] = {x2 + e, y2 + a}, outline[5] = {x1 - e, y1 + a};
      outline[6] = {x1 - e, y1 + e}, outline[7] = {x1 - a, y1 + e}, outline[8] = {x1 - a, y1};
      break;
    case 225:
      // Angles 225, 270 and 315 reverse the sign of every offset used for 45, 90 and 135, so a
      // change to one belongs in its partner as well.
      across[0] = {x1 - ex, y1 + ey}, across[1] = {x2 - ex, y2 + ey};
      outline[0] = {x1 + ax, y1 + ay}, outline[1] = {x2 - ax, y2 - ay};
      outline[2] = {x2 - ax - ex, y2 - ay + ey}, outline[3] = {x2 - 2 * ex, y2};
      outline[4] = {x2 - ex - ax, y2 + ay - ey}, outline[5] = {x1 - ax + ex, y1 + ay + ey};
      outline[6] = {x1, y1 + 2 * ey}, outline[7] = {x1 + ax - ex, y1 + ay + ey};
      outline[8] = {x1 + ax, y1 + ay};
      break;
    case 270:
      across[0] = {x1 - e, y1}, across[1] = {x2 - e, y2};
      outline[0] = {x1, y1 + a}, outline[1] = {x2, y2 - a}, outline[2] = {x2 - e, y2 - a};
      outline[3] = {x2 - e, y2 - e}, outline[4] = {x2 - a, y2 - e}, outline[5] = {x1 - a, y1 + e};
      outline[6] = {x1 - e, y1 + e}, outline[7] = {x1 - e, y1 + a}, outline[8] = {x1, y1 + a};
      break;
    default:  // 315 and any other angle
      across[0] = {x1 - ex, y1 - ey}, across[1] = {x2 - ex, y2 - ey};
      outline[0] = {x1 - ax, y1 + ay}, outline[1] = {x2 + ax, y2 - ay};
      outline[2] = {x2 + ax - ex, y2 - ay - ey}, outline[3] = {x2, y2 - 2 * ey};
      outline[4] = {x2 - ax + ex, y2 - ay - ey}, outline[5] = {x1 - ax - ex, y1 - ay + ey};
      outline[6] = {x1 - 2 * ex, y1}, outline[7] = {x1 - ax - ex, y1 + ay - ey};
      outline[8] = {x1 - ax, y1 + ay};
      break;
  }
  // Drawn, like the sides, before the line width is set to 0 for the outline.
  DrawLine(across[0].x, across[0].y, across[1].x, across[1].y);
  for (std::size_t i = 0; i < 9; ++i) {
    // Overwrites the first nine entries of the buffer, so the caller must use the outline before
    // filling the buffer again.
    pointX[i] = outline[i].x;
    pointY[i] = outline[i].y;
  }
  SetLineWidth(0);
  DrawPolyline(8);
}
