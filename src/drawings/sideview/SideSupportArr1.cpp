// Arrangement 1 side support: the oval opening in the bearing pedestal, the bracket edges
// (small sizes) and either the pedestal face with the motor shaft end or the motor on its base.
// Points land at x + sign·(dx − d), the inlet side at x + sign·(dx + d).
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

// The top of the oval comes from the circle centred lower and the bottom from the one centred
// higher: -39.4383 + 18.685 puts the top at -20.75, and -17.7342 - 18.685 puts the bottom at
// -36.42.
void SmallOval(PDFDrawings& p, double x, double y, double m, double d) {
  MirroredArc(p, x, y, m, 74.9739, -17.7342, 18.685, 236.653, 303.347, d);
  MirroredArc(p, x, y, m, 74.9739, -39.4383, 18.685, 56.6529, 123.347, d);
  if (m > 0) {
    p.DrawArc(x + 68.7369 - d, y - 28.5863, 6.237, 130.303, 229.697);
    // The end angle is 49.697 plus a full turn, so the arc runs through 0 with its end still above
    // its start.
    p.DrawArc(x + 81.2109 - d, y - 28.5863, 6.237, 310.303, 409.697);
  } else {
    // The stored left-hand image of the end arcs, a little off the exact mirror.
    p.DrawArc(x - 68.8562 + d, y - 28.6359, 6.2478, 310.303, 409.697);
    p.DrawArc(x - 81.3519 + d, y - 28.6359, 6.2478, 130.303, 229.697);
  }
}

// The motor forms: the stored outline pieces, and the feet, end faces, joints and frame lines
// drawn between their ends (laid out here, joining the stored arc and polyline ends).
void SmallMotor(PDFDrawings& p, double x, double y, double m, double d) {
  // Runs from foot to foot and stays open along -88.36, where the top line of the next polyline
  // closes it.
  Polyline(p, x, y, m, d,
           {{55.61, -88.36}, {55.61, -84.72}, {60.00, -84.72}, {60.00, -81.08}, {103.20, -81.08},
            {103.20, -84.72}, {107.59, -84.72}, {107.59, -88.36}});
  Polyline(p, x, y, m, d, {{29.11, -95.63}, {29.11, -88.36}, {110.71, -88.36}});
  Quad(p, x, y, m, d, {{{109.41, -56.39}, {124.74, -56.39}, {124.74, -62.11}, {109.41, -62.11}}});
  Quad(p, x, y, m, d, {{{91, -81.08}, {91, -77.42}, {100.03, -77.42}, {100.03, -81.08}}});
  // Joint points are computed from the unshifted arc data; Polyline and Segments then apply shift
  // and sign once, as MirroredArc does for the arcs. Passing an already shifted point would move
  // it twice.
  const Offset footTop = ArcPoint(103.17, -72.5476, 6.237, 280.511);
  Polyline(p, x, y, m, d, {footTop, {102.00, footTop.dy}, {102.00, -81.08}});
  Polyline(p, x, y, m, d,
           {{63.18, -81.08}, {63.18, -40.77}, {67.69, -38.19}, {95.51, -38.19}, {104.31, -39.82}});
  // These angles must match the two cover arcs drawn at the end, or the joints open up. 125.788
  // and 234.212 add up to 360, which puts coverUpper and coverLower on the same dx and makes the
  // line between them vertical. coverTop lands at -40.77, level with the frame corner at 63.18.
  const Offset coverTop = ArcPoint(60.0029, -68.8909, 28.1619, 93.0614);
  const Offset coverUpper = ArcPoint(60.0029, -68.8909, 28.1619, 125.788);
  const Offset coverLower = ArcPoint(60.0029, -49.6121, 28.1619, 234.212);
  const Offset coverBottom = ArcPoint(60.0029, -49.6121, 28.1619, 266.939);
  const double endFace = ArcPoint(103.17, -45.9554, 6.237, 0.001).dx;
  // The edge at 110.71 is split so that it does not cross the shaft end between -56.39 and -62.11.
  const Segment set[] = {
      {{110.71, -11.95}, {110.71, -56.39}},
      {{110.71, -62.11}, {110.71, -95.63}},
      {{endFace, -45.9554}, {endFace, -72.5476}},
      {coverTop, {63.18, coverTop.dy}},
      {coverUpper, coverLower},
      {coverBottom, {63.18, coverBottom.dy}},
      {{67.69, -38.19}, {67.69, -81.08}},
      {{95.51, -38.19}, {95.51, -77.42}},
  };
  Segments(p, x, y, m, d, set);
  MirroredArc(p, x, y, m, 103.17, -45.9554, 6.237, 0.001, 79.4886, d);
  MirroredArc(p, x, y, m, 103.17, -72.5476, 6.237, 280.511, 360, d);
  MirroredArc(p, x, y, m, 60.0029, -68.8909, 28.1619, 93.0614, 125.788, d);
  MirroredArc(p, x, y, m, 60.0029, -49.6121, 28.1619, 234.212, 266.939, d);
}

void LargeMotor(PDFDrawings& p, double x, double y, double m, double d) {
  const Offset coverTop = ArcPoint(48.1242, -74.4681, 19.5508, 89.0839);
  const Offset coverUpper = ArcPoint(48.1242, -74.4681, 19.5508, 126.772);
  const Offset coverLower = ArcPoint(48.1242, -70.0578, 19.5508, 233.228);
  const Offset coverBottom = ArcPoint(48.1242, -70.0578, 19.5508, 270.916);
  const Offset foot = ArcPoint(86.922, -83.4086, 6.6069, 293.509);
  // The sum is the 0-degree point of the corner arcs, 93.5289, and the shaft quad below starts
  // there at 93.53.
  const double endFace = 86.922 + 6.6069;
  // A vertical line from the upper cover arc to the lower one. dx has to stay between about 36.42
  // and 48.44, the width those arcs cover; outside it the ends would hang free of them.
  auto fin = [](double dx) {
    return Segment{{dx, CircleY(48.1242, -74.4681, 19.5508, dx, 1)},
                   {dx, CircleY(48.1242, -70.0578, 19.5508, dx, -1)}};
  };
  const Segment set[] = {
      {{94.97, -96.12}, {94.97, -75.05}},
      {{94.97, -69.48}, {94.97, -11.77}},
      {{52.36, -90.43}, {94.97, -90.43}},
      {{52.36, -87.74}, {foot.dx, -87.74}},
      {foot, {foot.dx, -90.43}},
      {{endFace, -59.6591}, {endFace, -83.4086}},
      {coverUpper, coverLower},
      {coverTop, {52.36, coverTop.dy}},
      {coverBottom, {52.36, coverBottom.dy}},
      {{56.98, -51.22}, {56.98, -87.74}},
      {{80.63, -51.22}, {80.63, -87.74}},
      {{89.04, -53.40}, {89.04, -87.74}},
      fin(40.50),
      fin(44.50),
  };
  // The whole set has to fit in kPoints, since Segments drops the rest without notice.
  Segments(p, x, y, m, d, set);
  Polyline(p, x, y, m, d,
           {{52.36, -90.43}, {52.36, -54.92}, {56.98, -51.22}, {80.63, -51.22}, {89.04, -53.4}});
  Quad(p, x, y, m, d, {{{93.53, -69.48}, {109.01, -69.48}, {109.01, -75.05}, {93.53, -75.05}}});
  MirroredArc(p, x, y, m, 86.922, -59.6591, 6.6069, 0, 71.3058, d);
  MirroredArc(p, x, y, m, 86.922, -83.4086, 6.6069, 293.509, 360, d);
  MirroredArc(p, x, y, m, 48.1242, -74.4681, 19.5508, 89.0839, 126.772, d);
  MirroredArc(p, x, y, m, 48.1242, -70.0578, 19.5508, 233.228, 270.916, d);
}

}  // namespace

// Variant 1 draws the plain face with the shaft end; any other value draws the motor.
void PDFDrawings::DrawSideSupportArr1(double x, double y, int variant, double sign) {
  const double d = driveShift;
  const bool shaftEndOnly = variant == 1;
  if (smallSize) {
    SmallOval(*this, x, y, sign, d);
    Stroke(*this, x, y, sign, {{-35.86, 5.46}, {-35.86, -95.63}}, d);
    // With the motor the edge stops at the top of its base; without it the edge goes down to
    // -95.63, like the inlet side.
    Stroke(*this, x, y, sign, {{35.86, 5.46}, {35.86, shaftEndOnly ? -95.63 : -88.35}}, d);
    if (shaftEndOnly) {
      Quad(*this, x, y, sign, d,
           {{{110.71, -56.39}, {124.74, -56.39}, {124.74, -62.11}, {110.71, -62.11}}});
      Stroke(*this, x, y, sign, {{110.71, -11.95}, {110.71, -95.63}}, d);
    } else {
      SmallMotor(*this, x, y, sign, d);
    }
    return;
  }
  MirroredArc(*this, x, y, sign, 67.3871, -29.8317, 12.2069, 36.3801, 143.62, d);
  MirroredArc(*this, x, y, sign, 67.3871, -22.2882, 12.2069, 216.38, 323.62, d);
  MirroredArc(*this, x, y, sign, 62.933, -26.0599, 6.3959, 147.158, 212.842, d);
  // Passes through 0 like the small end arc. For a negative sign MirroredArc turns
  // 327.158..392.842 into 147.158..212.842, so the two end arcs swap their angles.
  MirroredArc(*this, x, y, sign, 71.8412, -26.0599, 6.3959, 327.158, 392.842, d);
  if (shaftEndOnly) {
    Quad(*this, x, y, sign, d, {{{94.97, -67}, {109, -67}, {109, -72.57}, {94.97, -72.57}}});
    Stroke(*this, x, y, sign, {{94.97, -11.77}, {94.97, -96.12}}, d);
  } else {
    LargeMotor(*this, x, y, sign, d);
  }
}
