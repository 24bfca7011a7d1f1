// The Arrangement 3 and 4 supports of the housing view.
#include <vector>

#include "drawings/housing/SupportData.h"
#include "drawings/housing/SupportHeights.h"
#include "drawings/sheet/PDFDrawings.h"

namespace sd = supportdata;
namespace pen = outlinepen;

namespace {

// A shape given for the left side, placed mirrored (left) and as given (right) through the
// drawing's mirror, which is 1 again afterwards.
void QuadBothSides(PDFDrawings& d, double x, double y, const OutlinePoint (&left)[4]) {
  // With left x -50 the quad gets +50, so mirror -1 puts it at -50 and mirror 1 at +50.
  for (double m : {-1.0, 1.0}) {
    d.mirror = m;
    d.DrawQuad(x, y, -left[0].x, left[0].y, -left[1].x, left[1].y, -left[2].x, left[2].y,
               -left[3].x, left[3].y);
  }
  d.mirror = 1;
}

// The braces: a shape and the line beside it, left first.
void Braces(PDFDrawings& d, double x, double y, const OutlinePoint (&left)[4],
            OutlinePoint lineFrom, OutlinePoint lineTo) {
  for (double m : {-1.0, 1.0}) {
    d.mirror = m;
    d.DrawQuad(x, y, -left[0].x, left[0].y, -left[1].x, left[1].y, -left[2].x, left[2].y,
               -left[3].x, left[3].y);
    // DrawLine takes finished coordinates, so the side is applied by hand through m. From x
    // -56.02, m = -1 gives x - 56.02 and m = 1 gives x + 56.02.
    d.DrawLine(x - m * lineFrom.x, y + lineFrom.y, x - m * lineTo.x, y + lineTo.y);
  }
  d.mirror = 1;
}

// Leaves mirror at 1 through QuadBothSides, so quads drawn after it are not flipped.
void Arr3Block(PDFDrawings& d, double x, double y) {
  pen::Polyline(d, x, y, sd::kArr3BlockBase);
  QuadBothSides(d, x, y, sd::kArr3BlockSide);
  d.DrawCircle(x, y, 3.36);
  d.DrawArc(x, y, 9.3717, 5, 175);
}

// The plates and the two columns between them (upper part to the middle plate's top, lower part
// from its bottom to the base), for one segments call.
void Arr3Plates(std::vector<OutlinePoint>& s, double halfWidth, double plate1, double plate2,
                double middleTop, double middleBottom, double base) {
  // Adds 4 plate lines and 8 column lines, 24 points in all. Points must be added in pairs, or the
  // later segments would join the wrong ends.
  for (double py : {-11.25, -12.5, plate1, plate2})
    s.insert(s.end(), {{-halfWidth, py}, {halfWidth, py}});
  for (double px : {-18.74, -17.49, 18.74, 17.49}) {
    s.insert(s.end(), {{px, -12.5}, {px, middleTop}});
    s.insert(s.end(), {{px, middleBottom}, {px, base}});
  }
}

void DrawSmallArr3(PDFDrawings& d, double x, double y, int variant) {
  // Quads are placed through the mirror, so it must be 1 before the first of them.
  d.mirror = 1;
  pen::Quads(d, x, y, sd::kArr3SmallOutline);
  std::vector<OutlinePoint> s;
  Arr3Plates(s, 63.73, -69.53, -70.78, -69.53, -70.78, -112.46);
  pen::Segments(d, x, y, s);
  // Only variant 1 has braces. They run from the middle plate's top at -69.53 to the upper plate's
  // underside at -12.5.
  if (variant == 1) Braces(d, x, y, sd::kArr3SmallBrace, {-56.02, -69.53}, {-27.81, -12.5});
  d.DrawArc(x, y - 13.9935, 80.3767, 37.5459, 142.4541);
  Arr3Block(d, x, y);
  const double anchors[] = {-54.98, 54.98};
  pen::AnchorLines(d, x, y, anchors, -117.46, -107.02);
}

void DrawLargeArr3(PDFDrawings& d, double x, double y, int variant) {
  const int o = d.orientation;
  // The base level and both side heights are indexed by orientation, so an index outside the
  // tables draws no support at all.
  if (o < 0 || o >= PDFDrawings::kOrientations) return;
  const double b = d.viewShiftBase[o];
  const double hL = sd::kArr3SideHeights.left[o];
  const double hR = sd::kArr3SideHeights.right[o];
  // The base level is negative, being below the shaft. With b = -120 the middle plate lies between
  // -60 and -58.75, and the flange line at -113.39.
  const double half = b / 2;  // the middle plate
  d.mirror = 1;
  d.DrawQuad(x, y, -63.73, hL - 6.19, -63.73, b, 63.73, b, 63.73, hR - 6.19);
  std::vector<OutlinePoint> s;
  Arr3Plates(s, 57.12, half, half + 1.25, half + 1.25, half, b);
  // The table heights apply at the inner lines, 57.12 from the centre; the outer edges, 6.61
  // further out, are 6.19 lower.
  s.insert(s.end(), {{-63.73, hL - 6.19}, {-57.12, hL}, {63.73, hR - 6.19}, {57.12, hR}});
  s.insert(s.end(), {{-57.12, hL}, {-57.12, b}, {57.12, hR}, {57.12, b}});
  const double flange = b + 6.61;
  // The flange line is broken between 17.49 and 18.74 on both sides, so that it does not cross the
  // columns.
  s.insert(s.end(), {{-57.12, flange},
                     {-18.74, flange},
                     {57.12, flange},
                     {18.74, flange},
                     {-17.49, flange},
                     {17.49, flange}});
  pen::Segments(d, x, y, s);
  if (variant == 1) {
    const OutlinePoint brace[4] = {
        {-56.5, half + 1.25}, {-56.5, half + 2.25}, {-51.14, half + 2.25}, {-21.91, -12.5}};
    Braces(d, x, y, brace, {-50.76, half + 1.25}, {-21.21, -12.5});
  }
  Arr3Block(d, x, y);
  const double anchors[] = {-60.84, 60.84};
  pen::AnchorLines(d, x, y, anchors, b - 5, b + 4);
}

}  // namespace

// The small form has fixed levels, while the large one takes its levels from the orientation. A
// variant other than 1 only omits the braces.
void PDFDrawings::DrawHousingSupportArr3(double x, double y, int variant) {
  if (smallSize)
    DrawSmallArr3(*this, x, y, variant);
  else
    DrawLargeArr3(*this, x, y, variant);
}

void PDFDrawings::DrawHousingSupportArr4(double x, double y) {
  pen::Polyline(*this, x, y, sd::kArr4Pedestal);
  // Polyline ignores the mirror, so it is enough to set it here, before the quads.
  mirror = 1;
  pen::Quads(*this, x, y, sd::kArr4Inner);
  pen::Segments(*this, x, y, sd::kArr4Segments);
  pen::Polyline(*this, x, y, sd::kArr4Box1);
  pen::Polyline(*this, x, y, sd::kArr4Box2);
  DrawCircle(x, y - 42.38, 11.45);
  pen::Arcs(*this, x, y, sd::kArr4Square);
  const double anchors[] = {-45.82, 45.82};
  // Drawn last; AnchorLines returns the stroke to solid and colour 1 for whatever is drawn next.
  pen::AnchorLines(*this, x, y, anchors, -123.71, -113.4);
}
