// Arrangement 9f side support: the bearing pedestal with two pillow blocks, the shaft end, the
// motor shaft end and either the oval opening or the motor on its slide base; anchor-bolt centre
// lines last. The driver sets the `mirror` field to the view's sign before the call.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

using Outline = std::array<Offset, 4>;

// Heights stack upwards: the plate ends at -9.82, where the bases start, and these end at -8.03,
// where the bodies start. The second pillow block is the first one moved by 68.04 (39.04 to
// 107.08, 41.88 to 109.92), so a change to one block needs the same change in the other and in
// kPedestalLines.
constexpr std::array<Outline, 10> kPedestal{{
    {{{35.69, -11.15}, {118.68, -11.15}, {118.68, -9.82}, {35.69, -9.82}}},
    {{{39.04, -9.82}, {39.04, -8.03}, {49.75, -8.03}, {49.75, -9.82}}},
    {{{107.08, -9.82}, {107.08, -8.03}, {117.79, -8.03}, {117.79, -9.82}}},
    {{{40.6, -8.03}, {40.6, -4.91}, {48.19, -4.91}, {48.19, -8.03}}},
    {{{108.64, -8.03}, {108.64, -4.91}, {116.23, -4.91}, {116.23, -8.03}}},
    {{{41.88, 2.43}, {41.88, 8.03}, {46.91, 8.03}, {46.91, 2.43}}},
    {{{109.92, 2.43}, {109.92, 8.03}, {114.95, 8.03}, {114.95, 2.43}}},
    {{{114.95, 3.46}, {134.74, 3.46}, {134.74, -3.46}, {115.93, -3.46}}},
    {{{134.74, -0.89}, {120.46, -0.89}, {120.46, 0.89}, {134.74, 0.89}}},
    {{{117.79, -43.5}, {134.3, -43.5}, {134.3, -36.81}, {117.79, -36.81}}},
}};

constexpr std::array<Segment, 10> kPedestalLines{{
    {{40.9, -3.46}, {35.69, -3.46}},
    {{108.94, -3.46}, {47.89, -3.46}},
    {{41.88, 3.46}, {35.69, 3.46}},
    {{109.92, 3.46}, {46.91, 3.46}},
    {{41.88, 2.43}, {40.6, -5.24}},
    {{46.91, 2.43}, {48.19, -5.23}},
    {{114.95, 2.43}, {116.23, -5.24}},
    {{109.92, 2.43}, {108.64, -5.23}},
    {{117.79, -92.8}, {117.79, -11.15}},
    {{117.79, -92.8}, {28.55, -92.8}},
}};

}  // namespace

void PDFDrawings::DrawSideSupportArr9f(double x, double y, int variant) {
  // Only the sign of `mirror` counts, and 0 draws the right-hand view.
  const double s = mirror >= 0 ? 1.0 : -1.0;
  const double d = driveShift;
  for (const Outline& o : kPedestal) Quad(*this, x, y, s, d, o);
  Segments(*this, x, y, s, d, kPedestalLines);
  if (variant <= 1) {
    // Four arcs close the oval around height -29.893, midway between the two flat arcs' centres.
    // The flat arc's end at 303.347 degrees and the right end arc's start at 310.303 both fall
    // near (87.23, -33.98), so radii, centres and angles have to change together.
    MirroredArc(*this, x, y, s, 78.4134, -20.5774, 16.0396, 236.653, 303.347, d);
    MirroredArc(*this, x, y, s, 78.4134, -39.2086, 16.0396, 56.6529, 123.347, d);
    if (s > 0) {
      DrawArc(x + 73.0594 - d, y - 29.893, 5.354, 130.303, 229.697);
      DrawArc(x + 83.7674 - d, y - 29.893, 5.354, 310.303, 409.697);
    } else {
      // The stored left-hand image of the end arcs, a little off the exact mirror.
      DrawArc(x - 83.7676 + d, y - 29.893, 5.354, 130.303, 229.697);
      DrawArc(x - 73.0596 + d, y - 29.893, 5.354, 310.303, 409.697);
    }
  } else {
    // The shift goes into the origin here, because the motor is drawn with shift 0; adding it
    // there as well would move the motor off its pedestal.
    DrawSideMotorArr9f(x - s * d, y);
  }
  SetDash(3);
  SetStrokeColor(3);
  Segments(*this, x, y, s, d,
           {{{-32.57, -88.34}, {-32.57, -96.37}},
            {{32.57, -88.34}, {32.57, -96.37}},
            {{81.2, -88.34}, {81.2, -96.37}},
            {{113.77, -88.34}, {113.77, -96.37}}});
  SetDash(1);
  SetStrokeColor(1);
}

// The motor on its slide base inside the Arrangement 9f pedestal, from the shifted origin x0.
void PDFDrawings::DrawSideMotorArr9f(double x0, double y) {
  // Has to follow the caller's sign rule, since x0 already holds the shift taken with that sign.
  const double s = mirror >= 0 ? 1.0 : -1.0;
  DrawRect(x0 + s * 56.89, y - 71.61, s * 48.63, 5.8);
  Polyline(*this, x0, y, s, 0,
           {{71.16, -65.81}, {71.16, -65.14}, {56.22, -65.14}, {52.31, -67.30}, {48.41, -69.50},
            {48.41, -72.28}, {113.99, -72.28}, {113.99, -69.50}, {111.74, -67.30},
            {109.48, -65.14}, {91.24, -65.14}, {91.24, -65.81}});
  // The slide base's end brackets, from the floor up to the rail top.
  Polyline(*this, x0, y, s, 0,
           {{53.73, -92.80}, {53.73, -91.66}, {50.24, -91.66}, {50.24, -79.67}, {49.08, -79.67},
            {49.08, -72.28}});
  // The first bracket reflected about dx 81.2, to within 0.01: 53.73 + 108.67 = 162.4. The long
  // horizontal lines in `set` end on both brackets.
  Polyline(*this, x0, y, s, 0,
           {{108.67, -92.80}, {108.67, -91.66}, {112.17, -91.66}, {112.17, -79.67},
            {113.33, -79.67}, {113.33, -72.28}});
  // Ends where the upper drive-side corner arc stops, at 79.1407 degrees.
  Polyline(*this, x0, y, s, 0,
           {{57.88, -65.14}, {57.88, -17.85}, {63.16, -14.99}, {99.24, -14.99}, {109.99, -16.85}});
  Quad(*this, x0, y, s, 0, {{{115.78, -49.08}, {116.9, -49.08}, {116.9, -31.23}, {115.78, -31.23}}});
  Quad(*this, x0, y, s, 0, {{{116.9, -44.62}, {117.79, -44.62}, {117.79, -35.69}, {116.9, -35.69}}});
  // These arc ends are computed from the same centres, radii and angles as the MirroredArc calls
  // below, so the joining lines meet the arcs; change both places together.
  const Offset coverTop = ArcPoint(54.3232, -35.2798, 17.5231, 95.8046);
  const Offset coverUpper = ArcPoint(54.3232, -35.2798, 17.5231, 140.616);
  const Offset coverLower = ArcPoint(54.3232, -45.0298, 17.5231, 219.384);
  const Offset coverBottom = ArcPoint(54.3232, -45.0298, 17.5231, 264.195);
  const Offset driveFoot = ArcPoint(108.641, -56.1221, 7.1386, 276.774);
  // The last segment is an upright at dx 46 whose ends are found on the two cover arcs. It has to
  // stay between about 40.78 and 52.55, the dx range those arcs cover.
  const Segment set[] = {
      {{49.08, -78.52}, {113.33, -78.52}},
      {{50.24, -79.67}, {112.17, -79.67}},
      {{53.73, -91.66}, {108.67, -91.66}},
      {{60.00, -79.67}, {60.00, -91.66}},
      {{102.40, -79.67}, {102.40, -91.66}},
      {{115.78, -23.8576}, {115.78, -56.1221}},
      {coverUpper, coverLower},
      {coverTop, {57.88, coverTop.dy}},
      {coverBottom, {57.88, coverBottom.dy}},
      {driveFoot, {driveFoot.dx, -65.14}},
      {{71.16, -65.14}, {91.24, -65.14}},
      {{63.16, -14.99}, {63.16, -65.14}},
      {{99.24, -14.99}, {99.24, -65.14}},
      {{46.0, CircleY(54.3232, -35.2798, 17.5231, 46.0, 1)},
       {46.0, CircleY(54.3232, -45.0298, 17.5231, 46.0, -1)}},
  };
  Segments(*this, x0, y, s, 0, set);
  MirroredArc(*this, x0, y, s, 108.641, -23.8576, 7.1386, 0, 79.1407);
  MirroredArc(*this, x0, y, s, 108.641, -56.1221, 7.1386, 276.774, 360);
  MirroredArc(*this, x0, y, s, 54.3232, -35.2798, 17.5231, 95.8046, 140.616);
  MirroredArc(*this, x0, y, s, 54.3232, -45.0298, 17.5231, 219.384, 264.195);
}
