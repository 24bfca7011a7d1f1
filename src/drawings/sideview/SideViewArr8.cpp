// Arrangement 8 side views: inlet flange, collar and the two support brackets (small sizes) or
// outer plates from the floor B up to the side height S (large sizes), the outlet group of the
// discharge angle and the centre lines.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideViewArr8Data.h"

using namespace sideview;

namespace {

bool Either(int a, int b, int c) { return a == b || a == c; }

// Small sizes: the collar, the drive-side bracket edge, the inlet-side bracket with its foot,
// the cross lines near the foot below 170 degrees, and the rounded bracket tops.
struct SmallSketch {
  double collarDy;
  Segment collarTop, collarTopCut;  // the cut one where the outlet flange covers the plate
  int collarCutAngle1, collarCutAngle2;
  Segment collarBottom;
  double floor, plate, bracket, bracketTop;
  bool crossLines;
  int cutAngle1, cutAngle2;  // bracket tops cut by the outlet flange
  BracketTops tops;
};
// clang-format off
constexpr SmallSketch kSmallFam13{
    47.23, {{-45.97, 47.23}, {-kArr8Plate, 47.23}}, {{-kArr8Edge, 47.23}, {-45.97, 47.23}}, 90, 315,
    {{-45.97, -47.23}, {-41.89, -47.23}},
    kArr8SmallFloor, kArr8Plate, 41.89, 25.87, true, 90, 315,
    {36.2686, 25.866, 5.623, 53.1301, 36.2686, 25.866, 5.623, kArr8Plate, 31.49, 36.27,
     38.52, 25.87, 1.69}};
constexpr SmallSketch kSmallFam2{
    32.6, {{-40.48, 32.6}, {-kArr8Fam2Plate, 32.6}}, {{-40.48, 32.6}, {-kArr8Fam2Edge, 32.6}}, 90, 90,
    {{-40.48, -32.6}, {-33.63, -32.6}},
    kArr8Fam2Floor, kArr8Fam2Plate, 33.63, 5.56, false, 135, 315,
    {28.011, 5.5627, 5.623, 47.2072, 28.011, 5.5627, 5.623, kArr8Fam2Plate, 11.19, 28.01,
     30.26, 5.56, 1.69}};
// clang-format on

void SmallBrackets(PDFDrawings& d, double x, double y, double m, const SmallSketch& k) {
  const int a = d.dischargeAngle;
  Stroke(d, x, y, m,
         Either(a, k.collarCutAngle1, k.collarCutAngle2) ? k.collarTopCut : k.collarTop);
  Stroke(d, x, y, m, k.collarBottom);
  Stroke(d, x, y, m, {{k.bracket, k.floor}, {k.bracket, k.bracketTop}});
  Polyline(d, x, y, m, 0, {{-k.plate, k.floor}, {-k.bracket, k.floor}, {-k.bracket, k.bracketTop}});
  if (k.crossLines && a < 170) {
    Stroke(d, x, y, 1, {{-k.plate, -90.08}, {k.plate, -90.08}});
    Stroke(d, x, y, 1, {{-k.plate, -94.36}, {k.plate, -94.36}});
  }
  DrawBracketTops(d, x, y, m, k.tops, Either(a, k.cutAngle1, k.cutAngle2));
}

// Families 1 and 3: inlet parts and brackets or outer plates.
void CommonFam13(PDFDrawings& d, double x, double y, double m, const Levels& l) {
  const int a = d.dischargeAngle;
  d.DrawRect(x - 46.53 * m, y - 51.73, 0.55 * m, 103.46);
  if (!d.smallSize) {
    const double q = Either(a, 45, 90) ? kArr8Edge : kArr8Plate;
    const double b = l.floor, s = l.side;
    Segments(d, x, y, m, 0,
             {{{-41.89, 47.23}, {-45.97, 47.23}},
              {{-41.89, -47.23}, {-45.97, -47.23}},
              {{-kArr8Plate, b}, {-41.89, b}},
              {{41.89, b}, {41.89, s}},
              {{-41.89, b}, {-41.89, s}},
              {{41.89, s}, {q, s}},
              {{-q, s}, {-41.89, s}}});
    return;
  }
  SmallBrackets(d, x, y, m, kSmallFam13);
}

// Family 2: its own, smaller inlet parts and brackets; the inlet-side outer plate of large
// sizes ends at a fixed height whatever S is.
void CommonFam2(PDFDrawings& d, double x, double y, double m, const Levels& l) {
  const int a = d.dischargeAngle;
  d.DrawRect(x - 40.95 * m, y - 37.55, 0.46 * m, 75.1);
  const double e = kArr8Fam2Edge, p = kArr8Fam2Plate;
  if (!d.smallSize) {
    const double q1 = Either(a, 45, 90) ? e : p, q2 = a == 90 ? e : p;
    const double b = l.floor, s = l.side;
    Segments(d, x, y, m, 0,
             {{{-33.68, 32.22}, {-40.49, 32.22}},
              {{-33.68, -32.22}, {-40.49, -32.22}},
              {{-p, b}, {-33.64, b}},
              {{33.64, b}, {33.64, s}},
              {{-33.64, b}, {-33.64, 39.49}},
              {{q1, s}, {33.64, s}},
              {{-q2, 39.49}, {-33.64, 39.49}}});
    return;
  }
  SmallBrackets(d, x, y, m, kSmallFam2);
}

Levels Arr8Levels(const PDFDrawings& d) { return {ViewFloor(d, kArr8SmallFloor), d.arr8SideShift}; }

}  // namespace

void PDFDrawings::DrawSideViewArr8Fam1(double x, double y, double m) {
  const Levels l = Arr8Levels(*this);
  CommonFam13(*this, x, y, m, l);
  const ViewCase* c = FindViewCase(kArr8Fam1Cases, dischargeAngle, smallSize);
  if (c == nullptr) return;
  DrawCaseElements(*this, x, y, *c, l, kArr8Fam1Frame);
  CentreLines(*this, x, y, m, *c, l, smallSize);
}

void PDFDrawings::DrawSideViewArr8Fam2(double x, double y, double m) {
  const Levels l = Arr8Levels(*this);
  CommonFam2(*this, x, y, m, l);
  const ViewCase* c = FindViewCase(kArr8Fam2Cases, dischargeAngle, smallSize);
  if (c == nullptr) return;  // no Down Blast: no outlet group and no centre lines
  DrawCaseElements(*this, x, y, *c, l, kArr8Fam2Frame);
  CentreLines(*this, x, y, m, *c, l, smallSize);
}

void PDFDrawings::DrawSideViewArr8Fam3(double x, double y, double m) {
  const Levels l = Arr8Levels(*this);
  CommonFam13(*this, x, y, m, l);
  const ViewCase* c = FindViewCase(kArr8Fam3Cases, dischargeAngle, smallSize);
  if (c == nullptr) return;  // no Top Angular Down or Down Blast: no outlet group, no centre lines
  DrawCaseElements(*this, x, y, *c, l, kArr8Fam3Frame);
  // This view draws its centre lines itself, in the same colours and dash as the cross.
  SetStrokeColor(3);
  SetDash(3);
  DrawLine(x, y + c->top, x, y + (smallSize ? c->smallBottom : At(c->bottom, l)));
  DrawLine(x + c->driveEnd * m, y, x + c->inletEnd * m, y);
  SetStrokeColor(1);
  SetDash(1);
}
