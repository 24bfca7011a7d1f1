// Arrangement 4 side views: inlet flange and collar, the inlet-side support bracket with its
// rounded top placed by the view's sign, the outlet group of the discharge angle and the centre
// lines. One outline serves every size of the family.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideViewArr4Data.h"

using namespace sideview;

namespace {

struct Arr4Sketch {
  double flangeDx, flangeDy, flangeWidth, flangeHeight;
  double collarDy, collarStart, collarLowerEnd, collarCut;
  double plate, bracket, bracketTop;
  double arcCy, arcC, arcCut;  // bracket top: centre height and distance; cut-form sweep
  double tabDy, tabEnd, arcStart;
  std::array<int, 2> cutAngles;  // the outlet flange stands in front of the bracket top
  std::span<const ViewCase> cases;
  const HousingFrame* frame;
};

constexpr double kBracketR = 6.8726;

// clang-format off
constexpr Arr4Sketch kFam1{50.4, -54.98, 0.55, 109.96,
                           48.11, 49.85, 45.82, 43.52,
                           kArr4Fam1Plate, 45.82, 15.18,
                           15.177, 38.9448, 48.1897,
                           22.05, 38.95, 90,
                           {90, 315}, kArr4Fam1Cases, &kArr4Fam1Frame};
constexpr Arr4Sketch kFam2{41.19, -39.73, 0.81, 79.46,
                           33.24, 40.38, 36.19, 33.51,
                           kArr4Fam2Plate, 36.19, 8.26,
                           8.2638, 29.318, 52.3753,
                           15.14, 29.19, 88.927,
                           {135, 315}, kArr4Fam2Cases, &kArr4Fam2Frame};
// clang-format on

void DrawSideViewArr4(PDFDrawings& d, double x, double y, double m, const Arr4Sketch& k) {
  const int a = d.dischargeAngle;
  d.DrawRect(x - k.flangeDx * m, y + k.flangeDy, k.flangeWidth * m, k.flangeHeight);
  const double collarEnd = (a == 90 || a == 315) ? -k.collarCut : -k.plate;
  Stroke(d, x, y, m, {{-k.collarStart, k.collarDy}, {collarEnd, k.collarDy}});
  Stroke(d, x, y, m, {{-k.collarStart, -k.collarDy}, {-k.collarLowerEnd, -k.collarDy}});
  Polyline(d, x, y, m, 0,
           {{-k.plate, kArr4Base}, {-k.bracket, kArr4Base}, {-k.bracket, k.bracketTop}});
  // The rounded bracket top is one arc, never mirrored: it is picked by the sign.
  if (a == k.cutAngles[0] || a == k.cutAngles[1]) {
    if (m > 0)
      d.DrawArc(x - k.arcC, y + k.arcCy, kBracketR, 180 - k.arcCut, 180);
    else
      d.DrawArc(x + k.arcC, y + k.arcCy, kBracketR, 0, k.arcCut);
  } else {
    Stroke(d, x, y, m, {{-k.plate, k.tabDy}, {-k.tabEnd, k.tabDy}});
    if (m > 0)
      d.DrawArc(x - k.arcC, y + k.arcCy, kBracketR, k.arcStart, 180);
    else
      d.DrawArc(x + k.arcC, y + k.arcCy, kBracketR, 0, 180 - k.arcStart);
  }
  const ViewCase* c = FindViewCase(k.cases, a, d.smallSize);
  if (c == nullptr) return;  // no outlet group and no centre lines
  const Levels l{kArr4Base, 0};
  DrawCaseElements(d, x, y, *c, l, *k.frame);
  CentreLines(d, x, y, m, *c, l, d.smallSize);
}

}  // namespace

void PDFDrawings::DrawSideViewArr4Fam1(double x, double y, double m) {
  DrawSideViewArr4(*this, x, y, m, kFam1);
}
void PDFDrawings::DrawSideViewArr4Fam2(double x, double y, double m) {
  DrawSideViewArr4(*this, x, y, m, kFam2);
}
