// Arrangement 8 side support: the common base with two pillow blocks, the coupling and the
// motor; anchor-bolt centre lines last. Large sizes stand on the drawing's floor level B, small
// sizes on a fixed floor. The driver sets the `mirror` field to the view's sign before the call.
#include <array>
#include <span>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

constexpr double kSmallFloor = -101.22;  // small sizes stand on this floor
constexpr double kShaft = 3.87;          // shaft radius

// Half the width of a pillow block at a height above its centre (its flank slopes below it).
double BearingHalf(double dy) { return dy >= 0 ? 4.07 : 4.07 + 1.55 * (-dy / 6.47); }

// The floor line and the base's drive end, the shaft between the bearings and the coupling,
// and the motor outline laid out between the stored corner arcs.
std::array<Segment, 23> BaseAndMotor(double f) {
  const Offset upperEnd = ArcPoint(145.6368, 17.1631, 8.9969, 108.6942);
  const Offset lowerEnd = ArcPoint(145.6368, -15.1775, 8.9969, 246.4915);
  const Offset shoulder = ArcPoint(181.0056, 19.6582, 8.9969, 51.2902);
  const Offset cover = ArcPoint(192.3964, -3.0029, 26.6231, 90.9161);
  const double coverEnd = ArcPoint(192.3964, -3.0029, 26.6231, 53.2281).dx;
  const double coverEndY = ArcPoint(192.3964, -3.0029, 26.6231, 53.2281).dy;
  const double top = 19.6582 + 8.9969;
  const double bottom = lowerEnd.dy;
  auto shaft = [](double dy, double from, double to) { return Segment{{from, dy}, {to, dy}}; };
  auto fin = [](double dx) {
    return Segment{{dx, CircleY(192.3964, -3.0029, 26.6231, dx, 1)},
                   {dx, CircleY(192.3964, 3.0029, 26.6231, dx, -1)}};
  };
  const double up = BearingHalf(kShaft), down = BearingHalf(-kShaft);
  return {{
      {{35.14, f}, {199.62, f}},
      {{199.62, f}, {199.62, -27.55}},
      shaft(kShaft, 41.89, 48.64 - up),
      shaft(kShaft, 48.64 + up, 95.87 - up),
      shaft(kShaft, 95.87 + up, 104.87),
      shaft(kShaft, 131.86, 134.67),
      shaft(-kShaft, 41.89, 48.64 - down),
      shaft(-kShaft, 48.64 + down, 95.87 - down),
      shaft(-kShaft, 95.87 + down, 104.87),
      shaft(-kShaft, 131.86, 134.67),
      {{136.64, -15.1775}, {136.64, 17.1631}},
      {upperEnd, {upperEnd.dx, top}},
      {{upperEnd.dx, top}, {181.0056, top}},
      {shoulder, {cover.dx, shoulder.dy}},
      {{cover.dx, shoulder.dy}, cover},
      {{coverEnd, coverEndY}, {coverEnd, -coverEndY}},
      {lowerEnd, {cover.dx, bottom}},
      {{146.0, bottom}, {146.0, -25.87}},
      {{188.0, bottom}, {188.0, -25.87}},
      {{upperEnd.dx, upperEnd.dy}, {upperEnd.dx, bottom}},
      {{181.0056, top}, {181.0056, bottom}},
      fin(200.0),
      fin(204.0),
  }};
}

}  // namespace

void PDFDrawings::DrawSideSupportArr8(double x, double y) {
  const double s = mirror >= 0 ? 1.0 : -1.0;
  const double d = driveShift;
  // B comes from this drawing's own view-shift row; an orientation outside it keeps the fixed
  // floor rather than reading past the row.
  const bool rowKnown = orientation >= 0 && orientation < kOrientations;
  const double f = !smallSize && rowKnown ? viewShiftBase[static_cast<std::size_t>(orientation)]
                                          : kSmallFloor;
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
  Segments(*this, x, y, s, d, BaseAndMotor(f));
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
  const std::span<const double> lines = holeCountCode < 3 ? std::span<const double>(kFour)
                                                          : std::span<const double>(kFive);
  for (const double dx : lines) Stroke(*this, x, y, s, {{dx, bottom}, {dx, top}}, d);
  SetDash(1);
  SetStrokeColor(1);
}
