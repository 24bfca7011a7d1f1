// Arrangement 8 side support: the common base with two pillow blocks, the coupling and the
// motor; anchor-bolt centre lines last. Large sizes stand on the drawing's floor level B, small
// sizes on a fixed floor. The driver sets the `mirror` field to the view's sign before the call.
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

constexpr double kSmallFloor = -101.22;  // small sizes stand on this floor

struct Corner {
  double cx, cy, r, a1, a2;
  Offset At(double degrees) const {
    const double t = degrees * std::numbers::pi / 180;
    return {cx + r * std::cos(t), cy + r * std::sin(t)};
  }
};
// The motor's corner arcs (drive side up): front top, front bottom, body top end, and the fan
// cover's top and bottom.
constexpr Corner kFrontTop{145.6368, 17.1631, 8.9969, 108.6942, 180};
constexpr Corner kFrontBottom{145.6368, -15.1775, 8.9969, 180, 246.4915};
constexpr Corner kBodyTop{181.0056, 19.6582, 8.9969, 51.2902, 90};
constexpr Corner kCoverTop{192.3964, -3.0029, 26.6231, 53.2281, 90.9161};
constexpr Corner kCoverBottom{192.3964, 3.0029, 26.6231, 269.0839, 306.7719};

constexpr double kBaseTop = -25.87;
constexpr double kShaft = 3.87;  // shaft edges at ±kShaft

// The floor line and the base's drive end, the shaft edges between the side plate, the two
// pillow blocks, the coupling and the motor collar, and the motor outline joining the ends of
// its corner arcs down to the base.
std::vector<Segment> BaseShaftAndMotor(double floor) {
  std::vector<Segment> s = {{{35.14, floor}, {199.62, floor}}, {{199.62, floor}, {199.62, -27.55}}};
  // A pillow block is 4.07 to each side above the axis and widens to 5.62 at 6.47 below it.
  const double upper = 4.07, lower = 4.07 + (5.62 - 4.07) * (kShaft / 6.47);
  for (const double dy : {kShaft, -kShaft}) {
    const double half = dy > 0 ? upper : lower;
    s.push_back({{41.89, dy}, {48.64 - half, dy}});
    s.push_back({{48.64 + half, dy}, {95.87 - half, dy}});
    s.push_back({{95.87 + half, dy}, {104.87, dy}});
    s.push_back({{131.86, dy}, {134.67, dy}});
  }
  const Offset frontTop = kFrontTop.At(kFrontTop.a1), face1 = kFrontTop.At(kFrontTop.a2);
  const Offset face2 = kFrontBottom.At(kFrontBottom.a1),
               frontFoot = kFrontBottom.At(kFrontBottom.a2);
  const Offset bodyEnd = kBodyTop.At(kBodyTop.a1), top = kBodyTop.At(kBodyTop.a2);
  const Offset coverEnd = kCoverTop.At(kCoverTop.a1), coverTop = kCoverTop.At(kCoverTop.a2);
  const Offset coverBottom = kCoverBottom.At(kCoverBottom.a1);
  const double body = bodyEnd.dx, front = frontTop.dx;
  s.push_back({face1, face2});                                 // end face
  s.push_back({frontTop, {front, top.dy}});                    // front flange step
  s.push_back({{front, top.dy}, top});                         // body top
  s.push_back({bodyEnd, {body, kBaseTop}});                    // body end
  s.push_back({{body, coverTop.dy}, coverTop});                // fan cover top
  s.push_back({coverEnd, {coverEnd.dx, -coverEnd.dy}});        // fan cover end
  s.push_back({coverBottom, {body, coverBottom.dy}});          // fan cover bottom
  s.push_back({frontFoot, {frontFoot.dx, kBaseTop}});          // front foot
  s.push_back({frontFoot, {body, frontFoot.dy}});              // body bottom
  s.push_back({{front, frontTop.dy}, {front, frontFoot.dy}});  // front frame line
  s.push_back({{front, (top.dy + frontFoot.dy) / 2}, {body, (top.dy + frontFoot.dy) / 2}});
  for (const double share : {0.25, 0.75}) {  // feet
    const double fx = frontFoot.dx + share * (body - frontFoot.dx);
    s.push_back({{fx, frontFoot.dy}, {fx, kBaseTop}});
  }
  return s;
}

}  // namespace

void PDFDrawings::DrawSideSupportArr8(double x, double y) {
  const double s = mirror >= 0 ? 1.0 : -1.0;
  const double d = driveShift;
  // B comes from this drawing's own view-shift row; an orientation outside it keeps the fixed
  // floor rather than reading past the row.
  const bool rowKnown = orientation >= 0 && orientation < kOrientations;
  const double f =
      !smallSize && rowKnown ? viewShiftBase[static_cast<std::size_t>(orientation)] : kSmallFloor;
  DrawSideBearingArr8(x + s * (48.64 - d), y);
  DrawSideBearingArr8(x + s * (95.87 - d), y);
  Quad(*this, x, y, s, d, {{{41.89, -13.78}, {103.45, -13.78}, {103.45, -12.65}, {41.89, -12.65}}});
  Quad(*this, x, y, s, d, {{{104.87, -25.87}, {131.86, -25.87}, {131.86, 14.62}, {104.87, 14.62}}});
  Quad(*this, x, y, s, d, {{{41.89, -27.55}, {200.74, -27.55}, {200.74, -25.87}, {41.89, -25.87}}});
  Quad(*this, x, y, s, d, {{{136.64, -10.12}, {135.52, -10.12}, {135.52, 10.12}, {136.64, 10.12}}});
  Quad(*this, x, y, s, d, {{{135.52, -5.06}, {134.67, -5.06}, {134.67, 5.06}, {135.52, 5.06}}});
  Quad(*this, x, y, s, d, {{{93.76, f}, {93.76, f + 18.84}, {94.89, f + 18.84}, {94.89, f}}});
  Quad(*this, x, y, s, d, {{{146.06, f}, {146.06, f + 18.84}, {147.18, f + 18.84}, {147.18, f}}});
  for (const double dx : {54.26, 55.11, 89.41, 90.25, 101.78, 102.62})
    Stroke(*this, x, y, s, {{dx, -25.87}, {dx, -13.78}}, d);
  Segments(*this, x, y, s, d, BaseShaftAndMotor(f));
  MirroredArc(*this, x, y, s, 164.474, -38.7537, 3.3738, 126.8699, 233.1301, d);
  MirroredArc(*this, x, y, s, 175.7201, -38.7537, 3.3738, 306.8699, 413.1301, d);
  MirroredArc(*this, x, y, s, 170.0971, -33.7087, 10.8836, 225.3601, 314.6399, d);
  MirroredArc(*this, x, y, s, 170.0971, -43.7987, 10.8836, 45.3601, 134.6399, d);
  MirroredArc(*this, x, y, s, 145.6368, 17.1631, 8.9969, 108.6942, 180, d);
  MirroredArc(*this, x, y, s, 145.6368, -15.1775, 8.9969, 180, 246.4915, d);
  MirroredArc(*this, x, y, s, 181.0056, 19.6582, 8.9969, 51.2902, 90, d);
  MirroredArc(*this, x, y, s, 192.3964, -3.0029, 26.6231, 53.2281, 90.9161, d);
  MirroredArc(*this, x, y, s, 192.3964, 3.0029, 26.6231, 269.0839, 306.7719, d);
  SetDash(3);
  SetStrokeColor(3);
  const double top = smallSize ? -96.31 : f + 5;
  const double bottom = smallSize ? -105.71 : f - 5;
  static constexpr double kFour[] = {-38.8, 38.8, 117.24, 195.68};
  static constexpr double kFive[] = {-38.8, 38.8, 91.09, 143.39, 195.68};
  const std::span<const double> lines =
      holeCountCode < 3 ? std::span<const double>(kFour) : std::span<const double>(kFive);
  for (const double dx : lines) Stroke(*this, x, y, s, {{dx, bottom}, {dx, top}}, d);
  SetDash(1);
  SetStrokeColor(1);
}
