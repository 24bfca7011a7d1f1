// Arrangement 3d and 3s side views: support brackets (small) or outer plates (large), the shaft
// with its keyway, the outlet group of the discharge angle and the centre lines with two base
// marks, which these views draw themselves.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideViewArr3Data.h"

using namespace sideview;

namespace {

struct Arr3Sketch {
  double plate, outer;  // side plates and outer plates (bracket edges)
  double edge;          // outlet flange edges
  double markDx, markSmallTop, markSmallBottom;
  double bracketTop;           // small sizes: height of the bracket edges
  double crossHigh, crossLow;  // small sizes: cross lines near the foot
  BracketTops tops;
};
// clang-format off
constexpr Arr3Sketch k3d{kArr3dPlate, 79.04, kArr3dEdge, 75.6, -107.02, -117.46, 28.74,
                         -99.97, -104.96,
                         {72.7872, 28.74, 6.2478, 53.1301, 72.7872, 28.74, 6.2478, kArr3dPlate,
                          34.99, 72.79, 0, 0, 0}};
constexpr Arr3Sketch k3s{kArr3sPlate, 48.11, kArr3sEdge, 44.33, -106.47, -117.96, 25.09,
                         -98.85, -104.08,
                         {40.6126, 25.09, 7.4974, 50.713, 41.2357, 25.085, 6.8726, kArr3sPlate,
                          31.96, 41.24, 43.99, 25.09, 2.06}};
// clang-format on

// Small sizes: the two support brackets, feet and outer edges with the cross lines in one set,
// then their rounded tops, cut where the outlet flange stands in front of them.
void SmallBrackets(PDFDrawings& d, double x, double y, double m, const Arr3Sketch& k,
                   bool crossLines) {
  const double f = kArr3SmallFloor, p = k.plate, o = k.outer;
  std::vector<Segment> brackets = {{{-p, f}, {-o, f}},
                                   {{p, f}, {o, f}},
                                   {{-o, f}, {-o, k.bracketTop}},
                                   {{o, f}, {o, k.bracketTop}}};
  if (crossLines) {
    brackets.push_back({{-p, k.crossHigh}, {p, k.crossHigh}});
    brackets.push_back({{-p, k.crossLow}, {p, k.crossLow}});
  }
  Segments(d, x, y, 1, 0, brackets);
  DrawBracketTops(d, x, y, m, k.tops, d.dischargeAngle == 90 || d.dischargeAngle == 315);
}

// Large sizes: the two outer plates standing on the floor, the drive side first. At Down Blast
// they start at the flange edge, which stands on the floor between them.
void OuterPlates(PDFDrawings& d, double x, double y, const ViewCase& c, double floor,
                 const Arr3Sketch& k) {
  const double start = c.angle == 180 ? k.edge : k.plate;
  for (double side : {1.0, -1.0})
    Quad(d, x, y, side, 0,
         {{{start, floor}, {k.outer, floor}, {k.outer, c.plateTop}, {c.plateBack, c.plateTop}}});
}

void CentreLinesAndMarks(PDFDrawings& d, double x, double y, double m, const ViewCase& c,
                         const Levels& l, const Arr3Sketch& k) {
  const bool small = d.smallSize;
  d.SetStrokeColor(3);
  d.SetDash(3);
  d.DrawLine(x, y + c.top, x, y + (small ? c.smallBottom : At(c.bottom, l)));
  d.DrawLine(x + c.driveEnd * m, y, x + c.inletEnd * m, y);
  const double top = small ? k.markSmallTop : l.floor + 5;
  const double bottom = small ? k.markSmallBottom : l.floor - 5;
  d.DrawLine(x - k.markDx, y + top, x - k.markDx, y + bottom);
  d.DrawLine(x + k.markDx, y + top, x + k.markDx, y + bottom);
  d.SetStrokeColor(1);
  d.SetDash(1);
}

void OutletAndCentre(PDFDrawings& d, double x, double y, double m, std::span<const ViewCase> cases,
                     const HousingFrame& frame, const Arr3Sketch& k) {
  const Levels l{ViewFloor(d, kArr3SmallFloor), 0};
  const ViewCase* c = FindViewCase(cases, d.dischargeAngle, d.smallSize);
  if (c == nullptr) return;  // no outlet group and no centre lines
  DrawCaseElements(d, x, y, *c, l, frame);
  if (!d.smallSize) OuterPlates(d, x, y, *c, l.floor, k);
  CentreLinesAndMarks(d, x, y, m, *c, l, k);
}

}  // namespace

void PDFDrawings::DrawSideViewArr3d(double x, double y, double m) {
  const int a = dischargeAngle;
  if (smallSize) SmallBrackets(*this, x, y, m, k3d, a != 180 && a != 270);
  // The shaft: a short stub on the +m side, the drive end with its keyway on the -m side.
  Quad(*this, x, y, m, 0, {{{79.04, -3.36}, {84.03, -3.36}, {84.03, 3.36}, {79.04, 3.36}}});
  Quad(*this, x, y, m, 0, {{{-79.04, -3.36}, {-100.28, -3.36}, {-100.28, 3.36}, {-79.04, 3.36}}});
  Quad(*this, x, y, m, 0, {{{-100.28, -0.78}, {-85.28, -0.78}, {-85.28, 0.78}, {-100.28, 0.78}}});
  OutletAndCentre(*this, x, y, m, kArr3dCases, kArr3dFrame, k3d);
}

void PDFDrawings::DrawSideViewArr3s(double x, double y, double m) {
  const int a = dischargeAngle;
  DrawRect(x - 53.61 * m, y - 56.36, 0.55 * m, 112.71);
  const double collarEnd = !smallSize ? -48.11 : (a == 90 || a == 315) ? -kArr3sEdge : -kArr3sPlate;
  DrawLine(x - 53.05 * m, y + 52.23, x + collarEnd * m, y + 52.23);
  DrawLine(x - 53.05 * m, y - 52.23, x - 48.11 * m, y - 52.23);
  if (smallSize) SmallBrackets(*this, x, y, m, k3s, a != 180);
  // The shaft: a short stub on the inlet side, the drive end with its keyway on the +m side.
  Quad(*this, x, y, m, 0, {{{-53.61, -3.35}, {-54.98, -3.35}, {-54.98, 3.35}, {-53.61, 3.35}}});
  Quad(*this, x, y, m, 0, {{{48.11, -3.35}, {75.94, -3.35}, {75.94, 3.35}, {48.11, 3.35}}});
  Quad(*this, x, y, m, 0, {{{75.94, -0.86}, {56.7, -0.86}, {56.7, 0.86}, {75.94, 0.86}}});
  OutletAndCentre(*this, x, y, m, kArr3sCases, kArr3sFrame, k3s);
}
