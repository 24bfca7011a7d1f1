// The Arrangement 1 support of the housing view: pedestal, bearing and shaft, and beside the
// housing the unitary base, the motor base and the motor.
#include <algorithm>
#include <iterator>

#include "drawings/housing/SupportData.h"
#include "drawings/housing/SupportHeights.h"
#include "drawings/housing/SupportParts.h"
#include "drawings/sheet/PDFDrawings.h"

namespace sd = supportdata;
namespace pen = outlinepen;

namespace housingsupport {

// The origin places the base, but the shape is not mirrored: a caller that moves it to the other
// side gets the same shape there.
void DrawHousingSupportArr1PartA(PDFDrawings& d, double a, double b) {
  pen::Polyline(d, a, b, sd::kArr1BaseOutline);
  pen::Lines(d, a, b, sd::kArr1BaseLines);
  pen::Arcs(d, a, b, sd::kArr1BaseLugArcs);
  for (const OutlinePoint& h : sd::kArr1BaseHoles) d.DrawCircle(a + h.x, b + h.y, 2.25);
  // The centre lines come last, so that stroke 3 touches nothing else; colour and dash go back to
  // 1 for the parts that follow.
  d.SetStrokeColor(3);
  d.SetDash(3);
  pen::Lines(d, a, b, sd::kArr1BaseCentreLines);
  d.SetStrokeColor(1);
  d.SetDash(1);
}

void DrawHousingSupportArr1PartB(PDFDrawings& d, double a, double b) {
  // The rectangle is centred on a: it starts 31.27 to the left and is 62.54 wide. Its top is 14.34
  // above b, just below the motor part's origin, which the callers set 14.38 higher.
  d.DrawRect(a - 31.27, b + 7.17, 62.54, 7.17);
  pen::Quads(d, a, b, sd::kArr1MotorBaseBlocks);
  pen::Lines(d, a, b, sd::kArr1MotorBaseLines);
}

void DrawHousingSupportArr1PartC(PDFDrawings& d, double a, double b) {
  pen::Quads(d, a, b, sd::kArr1MotorFeet);
  pen::Lines(d, a, b, sd::kArr1MotorLines);
  pen::Polyline(d, a, b, sd::kArr1MotorBox1);
  pen::Polyline(d, a, b, sd::kArr1MotorBox2);
  pen::Polyline(d, a, b, sd::kArr1MotorBox3);
  d.DrawCircle(a, b + 21.83, 2.86);
  pen::Arcs(d, a, b, sd::kArr1MotorFrame);
}

}  // namespace housingsupport

namespace {

// The sign s moves only the three side parts; the pedestal and bearing stay on the shaft centre.
void DrawSmallArr1(PDFDrawings& d, double x, double y, double s) {
  housingsupport::DrawHousingSupportArr1PartA(d, x + s * 45.82, y - 112.46);
  housingsupport::DrawHousingSupportArr1PartB(d, x + s * 102.05, y - 95.6);
  housingsupport::DrawHousingSupportArr1PartC(d, x + s * 102.05, y - 81.22);
  pen::Quads(d, x, y, sd::kArr1SmallFootPlate);
  pen::Lines(d, x, y, sd::kArr1SmallPedestalLines);
  // The end angle passes 360 so that the arc runs counter-clockwise through the bottom to the far
  // side: 559.1813 is 199.1813 plus a full turn.
  d.DrawArc(x, y, 14.553, 340.8187, 559.1813);
  pen::Quads(d, x, y, sd::kArr1SmallBearingQuads);
  pen::Lines(d, x, y, sd::kArr1SmallBearingLines);
  d.DrawCircle(x, y, 3.51);
  d.DrawArc(x, y, 7.9522, 23.4358, 156.5642);
  d.DrawArc(x, y - 7.8488, 53.5868, 21.3892, 158.6108);
}

const SupportSideHeights& Uprights(const PDFDrawings& d) {
  // Family 3 is tested first and wins if both flags are set.
  if (d.family3) return sd::kArr1UprightsFam3;
  if (d.family2) return sd::kArr1UprightsFam2;
  return sd::kArr1UprightsFam1;
}

void DrawLargeArr1(PDFDrawings& d, double x, double y, double s) {
  // The uprights stand on the table row of the orientation: no row, no support.
  if (d.orientation < 0 || d.orientation >= PDFDrawings::kOrientations) return;
  const bool downBlast = d.dischargeAngle == 180;
  // At Down Blast the pedestal foot moves from -96.12 to -71.02, and ey moves the uprights' inner
  // foot from -81.53 to -60.53.
  const double dy = downBlast ? 25.1 : 0;  // the pedestal stands higher at Down Blast
  const double ey = downBlast ? 21 : 0;
  // With large9s set, the side parts are left out and one foot line across the full width is drawn
  // further down.
  if (!d.large9s) {
    housingsupport::DrawHousingSupportArr1PartA(d, x + s * 39.02, y - 112.96);
    housingsupport::DrawHousingSupportArr1PartB(d, x + s * 101.25, y - 96.1);
    housingsupport::DrawHousingSupportArr1PartC(d, x + s * 101.25, y - 81.72);
    d.DrawLine(x - s * 58.22, y - 96.12, x - s * 56.78, y - 96.12);
  }
  // The shared table is constant, so a local copy is adjusted. Only its first and last points move
  // with the pedestal foot.
  OutlinePoint frame[std::size(sd::kArr1LargeAFrame)];
  std::copy(std::begin(sd::kArr1LargeAFrame), std::end(sd::kArr1LargeAFrame), frame);
  frame[0].y += dy;
  frame[std::size(frame) - 1].y += dy;
  pen::Polyline(d, x, y, frame);
  pen::Quads(d, x, y, sd::kArr1LargeBearingQuads);
  OutlinePoint lines[std::size(sd::kArr1LargeLines)];
  std::copy(std::begin(sd::kArr1LargeLines), std::end(sd::kArr1LargeLines), lines);
  // Points 6 and 7 form the fourth line, because Lines takes points in pairs; reordering the table
  // would raise the wrong line.
  lines[6].y += dy;  // the pedestal bottom
  lines[7].y += dy;
  pen::Lines(d, x, y, lines);
  const SupportSideHeights& h = Uprights(d);
  const double left = h.left[d.orientation];
  const double right = h.right[d.orientation];
  // Each upright's inner top corner is at the table height for this orientation and its outer one
  // 9.5 lower. Left and right heights are looked up separately.
  d.DrawQuad(x, y, -51.62, -81.53 + ey, -51.62, left, -58.22, left - 9.5, -58.22, -96.12 + dy);
  d.DrawQuad(x, y, 51.62, -81.53 + ey, 51.62, right, 58.22, right - 9.5, 58.22, -96.12 + dy);
  if (d.large9s) d.DrawLine(x - 58.22, y - 96.12 + dy, x + 58.22, y - 96.12 + dy);
  d.DrawCircle(x, y, 3.67);
  d.DrawArc(x, y, 9.2909, 7, 173);
}

}  // namespace

// A side other than 1 places the base and motor to the right. Only the large form depends on the
// orientation.
void PDFDrawings::DrawHousingSupportArr1(double x, double y, int side) {
  const double s = side == 1 ? -1 : 1;  // base, motor base and motor left of the housing for 1
  if (smallSize)
    DrawSmallArr1(*this, x, y, s);
  else
    DrawLargeArr1(*this, x, y, s);
}
