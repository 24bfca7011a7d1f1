// The Arrangement 8, 9f and 9s supports of the housing view.
#include <algorithm>
#include <iterator>
#include <vector>

#include "drawings/housing/SupportData.h"
#include "drawings/housing/SupportHeights.h"
#include "drawings/housing/SupportParts.h"
#include "drawings/sheet/PDFDrawings.h"

namespace sd = supportdata;
namespace pen = outlinepen;

// Draws the supports under the housing as offsets from the view origin (x, y), passing coordinate
// tables and a few computed points to the outline pens. The Arrangement 8 member takes its side
// heights by family and its base level by orientation, and leaves the greater height in
// arr8SideShift; it must run after DrawArrangement8 has adjusted viewShiftBase. Arrangement 9f
// carries a sign for the motor side through its points and has the motor drawn at a moved origin.
// Arrangement 9s depends on the origin alone.
void PDFDrawings::DrawHousingSupportArr8(double x, double y) {
  const int o = orientation;
  // Every side height and the base level are rows of the orientation: no row, no support.
  if (o < 0 || o >= kOrientations) {
    arr8SideShift = 0;
    return;
  }
  const SupportSideHeights& h = family3   ? sd::kArr8SideHeightsFam3
                                : family2 ? sd::kArr8SideHeightsFam2
                                          : sd::kArr8SideHeightsFam1;
  const double hL = h.left[o];
  const double hR = h.right[o];
  arr8SideShift = std::max(hL, hR);
  const double b = viewShiftBase[o];
  const double y0 = smallSize ? -100.37 : b + 0.85;  // foot of the legs
  const double x0 = smallSize ? -57.36 : -50.36;     // outer end of the cross members

  DrawRect(x - 27.55, y - 27.55, 55.11, 1.69);
  std::vector<OutlinePoint> s = {{-27.55, -27.55}, {-52.86, y0},     {27.55, -27.55},
                                 {52.86, y0},      {x0, -12.65},     {-25.92, -12.65},
                                 {x0, -13.78},     {-25.67, -13.78}, {-x0, -12.65},
                                 {25.67, -12.65},  {-x0, -13.78},    {25.34, -13.78}};
  s.insert(s.end(), std::begin(sd::kArr8Steps), std::end(sd::kArr8Steps));
  pen::Segments(*this, x, y, s);
  pen::Polyline(*this, x, y, sd::kArr8Box1);
  pen::Polyline(*this, x, y, sd::kArr8Box2);
  pen::Arcs(*this, x, y, sd::kArr8Rounded);
  // The ends land on the upper corners of the quad below: -12.5941 + 72.339 * sin(37.5459) =
  // 31.49, at 57.36 to either side.
  if (smallSize) DrawArc(x, y - 12.5941, 72.339, 37.5459, 142.4541);
  mirror = 1;
  if (smallSize) {
    DrawQuad(x, y, -57.36, 31.49, -57.36, -101.22, 57.36, -101.22, 57.36, 31.49);
    const OutlinePoint plate[] = {
        {-52.86, -101.22}, {-52.86, -100.37}, {52.86, -100.37}, {52.86, -101.22}};
    pen::Polyline(*this, x, y, plate);
    const double anchors[] = {-49.48, 49.48};
    pen::AnchorLines(*this, x, y, anchors, -105.98, -96.31);
    return;
  }
  // The outer sides end 8 below the inner ones: a height of 65 puts the outer corner at 57, and
  // the slanted edges in sides close the step.
  DrawQuad(x, y, -57.36, hL - 8, -57.36, b, 57.36, b, 57.36, hR - 8);
  const OutlinePoint plate[] = {{-52.86, b}, {-52.86, b + 0.85}, {52.86, b + 0.85}, {52.86, b}};
  pen::Polyline(*this, x, y, plate);
  // The leg drops b + 28.4 over about 25.3 across, and the inner line stands 2.5 in from its foot.
  // With b = -101.22 the foot is at -100.37 and the meeting point at about -93.17.
  const double yi = b + 0.85 - 2.5 * (b + 28.4) / 25.3;  // where the inner side line meets the leg
  const OutlinePoint sides[] = {{-57.36, hL - 8}, {-50.36, hL}, {57.36, hR - 8}, {50.36, hR},
                                {-50.36, hL},     {-50.36, yi}, {50.36, hR},     {50.36, yi}};
  pen::Lines(*this, x, y, sides);
  const double anchors[] = {-53.86, 53.86};
  pen::AnchorLines(*this, x, y, anchors, b - 5, b + 5);
}

void housingsupport::DrawHousingSupportArr9fPartA(PDFDrawings& d, double x, double y) {
  pen::Segments(d, x, y, sd::kArr9fMotorSegments);
  d.DrawRect(x - 35.25, y - 32.12, 70.49, 7.14);
  pen::Quads(d, x, y, sd::kArr9fMotorQuads);
  pen::Polyline(d, x, y, sd::kArr9fMotorBox1);
  pen::Polyline(d, x, y, sd::kArr9fMotorBox2);
  d.DrawCircle(x, y, 3.35);
  pen::Arcs(d, x, y, sd::kArr9fMotorOutline);
}

void PDFDrawings::DrawHousingSupportArr9f(double x, double y, int motorSide) {
  const double s = motorSide <= 1 ? 1 : -1;  // motor right of the housing for 1 or less
  pen::Polyline(*this, x, y, sd::kArr9fPedestal);
  pen::Polyline(*this, x, y, sd::kArr9fPlatform, s);
  std::vector<OutlinePoint> seg(std::begin(sd::kArr9fPlateSegments),
                                std::end(sd::kArr9fPlateSegments));
  // The sign goes into x alone, and only for the platform; the plate segments copied before stay
  // where they are for either motor side.
  for (const OutlinePoint& p : sd::kArr9fPlatformSegments) seg.push_back({s * p.x, p.y});
  pen::Segments(*this, x, y, seg);
  // The motor is moved, not mirrored: its shaft lies 89.23 right or left of the housing centre.
  housingsupport::DrawHousingSupportArr9fPartA(*this, x + 89.23 * s, y - 40.16);
  if (s > 0) {
    // The motor's side box covers the near post between the two lines.
    DrawLine(x + 49.97, y + 17.18, x + 49.97, y - 41.33);
    DrawLine(x + 49.97, y - 49.41, x + 49.97, y - 78.53);
  } else {
    DrawLine(x - 49.97, y + 17.18, x - 49.97, y - 78.53);
  }
  // The arc meets the tops of the posts: its ends work out at 49.97 to either side and 17.18 up.
  DrawArc(x, y - 4.4988, 54.4692, 23.4502, 156.5498);
  pen::Quads(*this, x, y, sd::kArr9fBearingQuads);
  pen::Lines(*this, x, y, sd::kArr9fBearingLines);
  DrawArc(x, y, 8.031, 15, 165);
  // The end angle passes 360 because the arc crosses zero; the two angles average 450, which is
  // straight up, so it is symmetric.
  DrawArc(x, y, 12.4926, 336.8676, 563.1324);
  DrawCircle(x, y, 3.46);
  // Two anchors stay under the pedestal; the third changes side with the motor.
  const double anchors[] = {-35.69, 35.69, 124.93 * s};
  pen::AnchorLines(*this, x, y, anchors, -96.37, -88.34);
}

void PDFDrawings::DrawHousingSupportArr9s(double x, double y) {
  pen::Polyline(*this, x, y, sd::kArr9sPedestal);
  pen::Quads(*this, x, y, sd::kArr9sQuads);
  pen::Segments(*this, x, y, sd::kArr9sSegments);
  DrawArc(x, y, 17.559, 340.8187, 559.1813);
  DrawArc(x, y, 9.5948, 23.4358, 156.5642);
  DrawArc(x, y - 9.4701, 64.6556, 21.3892, 158.6108);
  DrawCircle(x, y, 4.23);
  const double anchors[] = {-45.15, 45.15};
  pen::AnchorLines(*this, x, y, anchors, -121.66, -109.12);
}
