// Arrangement 1 side views (also the large Arrangement 9s sizes): fixed sketches by family,
// size class and discharge angle, drawn in a fixed order: base block, inlet parts, bracket tops
// or plates, outlet group, centre lines.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideViewArr1Data.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

constexpr double kDownBlastFloor = -71.02;  // large Down Blast: floor of the raised outlet
constexpr double kTopMargin = 5.2;          // centre line above the highest stroke

bool Has(const std::array<int, 7>& angles, int angle) {
  for (int a : angles)
    if (a == angle) return true;
  return false;
}

// The bracket tops: full form, or cut where the outlet flange stands in front of them.
void DrawBracketTops(PDFDrawings& d, double x, double y, double m, const Arr1Small& f,
                     bool cut) {
  if (!cut) {
    Stroke(d, x, y, m, {{-f.plate, f.tabDy}, {-f.tabEnd, f.tabDy}});
    Stroke(d, x, y, m, {{f.plate, f.tabDy}, {f.tabEnd, f.tabDy}});
    d.DrawArc(x + f.arcCx, y + f.arcCy, f.arcR, f.arcDriveStart, 90);
    d.DrawArc(x - f.arcCx, y + f.arcCy, f.arcR, 90, 180);
    d.DrawCircle(x + m * f.circleCx, y + f.circleCy, f.circleR);
    return;
  }
  // The cut ends lie on the outlet flange's edge.
  const double c = std::clamp((f.cutEdge - f.cutCx) / f.cutR, -1.0, 1.0);
  const double end = std::acos(c) * 180 / std::numbers::pi;
  d.DrawArc(x - f.cutCx, y + f.cutCy, f.cutR, 180 - end, 180);
  d.DrawArc(x + f.cutCx, y + f.cutCy, f.cutR, 0, end);
  if (f.halfCircleR <= 0) return;
  if (m > 0)
    d.DrawArc(x + f.halfCircleCx, y + f.cutCy, f.halfCircleR, 270, 450);
  else
    d.DrawArc(x - f.halfCircleCx, y + f.cutCy, f.halfCircleR, 90, 270);
}

// The outlet group of a case, the drafted parts laid out from the housing tables and the
// member's own plates, flange and floor.
DraftedGroup OutletGroup(const PDFDrawings& d, const OutletCase& c, const Arr1Family& f,
                         bool small) {
  DraftedGroup g;
  if (c.groupFrom == From::Drafted || c.rectFrom == From::Drafted) {
    const Arr1Draft& p = small ? f.smallDraft : f.largeDraft;
    const bool up = c.angle == 0;
    const bool down = c.angle == 180;
    OutletDraft o = FromHousing(*p.outline, small, c.angle, p.h0, up ? p.upFloor : p.floor);
    o.plate = up ? p.upPlate : p.plate;
    o.flange = up ? p.upFlange : p.flange;
    o.offCentre = p.offCentre;
    o.faceFraction = p.faceFraction;
    o.count = c.count;
    if (!small) {
      const int row = ClockwiseOrientation(c.angle);
      o.outer1 = p.outer1;
      o.outer2 = p.outer2;
      o.outerTop = up ? p.upOuterTop : std::max(p.uprights->left[row], p.uprights->right[row]);
      o.inletOuterTop = p.inletOuterTop;
      // The motor of the Top Angular Up support stands in front of the drive-side pair.
      if (c.angle == 45 && !d.large9s) {
        o.driveOuterLow1 = -56.00;
        o.driveOuterLow2 = -55.86;
      }
      if (down) {
        // The raised outlet flange stands on the floor line of the drive pedestal.
        o.floor = kDownBlastFloor;
        o.rect = {};
        o.count = c.count - 2;
      }
    }
    g = DraftOutletGroup(o);
    if (down && !small) {
      const double face = f.large.pedestalFace;
      g.segments.insert(g.segments.begin(),
                        {{{face, -11.77}, {face, kDownBlastFloor}},
                         {{face, kDownBlastFloor}, {-f.large.plateOuter, kDownBlastFloor}}});
    }
  }
  if (c.rectFrom == From::Given) g.rect = c.rect;
  if (c.groupFrom == From::Given) g.segments.assign(c.segments, c.segments + c.segmentCount);
  if (c.groupFrom == From::Given || c.quadCount > 0) g.quads.assign(c.quads, c.quads + c.quadCount);
  return g;
}

void DrawOutletGroup(PDFDrawings& d, double x, double y, double m, const DraftedGroup& g) {
  if (g.rect.width > 0) d.DrawRect(x + g.rect.dx, y + g.rect.dy, g.rect.width, g.rect.height);
  if (!g.segments.empty()) Segments(d, x, y, m, 0, g.segments);
  for (const auto& q : g.quads) Quad(d, x, y, m, 0, q);
}

void DrawSideViewArr1(PDFDrawings& d, double x, double y, double m, const Arr1Family& f) {
  const OutletCase* outlet = FindCase(d.smallSize ? f.smallCases : f.largeCases,
                                      d.dischargeAngle);
  if (!d.large9s) d.DrawSideBaseBlock(x, y, m);
  if (d.smallSize) {
    const Arr1Small& s = f.small;
    for (std::size_t i = 0; i < 5; ++i) {
      const bool outer = i == 2 || i == 3;
      const bool top = i == 1 || i == 2;
      d.pointX[i] = x + m * (outer ? s.flangeOuter : s.flangeInner);
      d.pointY[i] = y + (top ? s.flangeHalf : -s.flangeHalf);
    }
    d.DrawPolyline(4);
    const bool collarCut = Has(f.collarCutAngles, d.dischargeAngle);
    Stroke(d, x, y, m, {{s.flangeInner, s.collarDy}, {collarCut ? -s.cutEdge : -s.plateInlet, s.collarDy}});
    Stroke(d, x, y, m, {{s.flangeInner, -s.collarDy}, {s.collarLowerEnd, -s.collarDy}});
    DrawBracketTops(d, x, y, m, s, Has(f.bracketCutAngles, d.dischargeAngle));
    if (!Has(f.noCrossLineAngles, d.dischargeAngle) && f.crossLines) {
      Stroke(d, x, y, m, {{-s.plate, -76.82}, {s.plate, -76.82}});
      Stroke(d, x, y, m, {{-s.plate, -81.19}, {s.plate, -81.19}});
    }
  } else {
    const Arr1Large& l = f.large;
    d.DrawRect(x - m * l.flangeDx, y + l.flangeDy, m * 0.55, l.flangeHeight);
    Stroke(d, x, y, m, {{-l.collarStart, l.collarDy}, {-l.plateOuter, l.collarDy}});
    Stroke(d, x, y, m, {{-l.collarStart, -l.collarDy}, {-l.plateOuter, -l.collarDy}});
    if (d.large9s && d.dischargeAngle != 180) {
      Stroke(d, x, y, m, {{l.pedestalFace, -11.77}, {l.pedestalFace, -96.12}});
      Stroke(d, x, y, m, {{l.plateInner, -96.12}, {l.pedestalFace, -96.12}});
      Stroke(d, x, y, m, {{-l.plateInner, -96.12}, {-l.plateOuter, -96.12}});
    }
  }
  if (outlet == nullptr) {
    // No case for this angle: common groups only, and a cross too short to show.
    d.DrawCenterlineCross(x, y, 0, 0, 0, 0, m);
    return;
  }
  const DraftedGroup group = OutletGroup(d, *outlet, f, d.smallSize);
  DrawOutletGroup(d, x, y, m, group);
  Extents e = outlet->extents;
  if (outlet->extentsFrom == From::Drafted) {
    // The member's Up Blast ends, the top a little above the highest stroke.
    const OutletCase* up = FindCase(d.smallSize ? f.smallCases : f.largeCases, 0);
    if (up != nullptr) e = up->extents;
    e.topEnd = HighestY(group) + kTopMargin;
  }
  d.DrawCenterlineCross(x, y, e.driveEnd, e.inletEnd, e.topEnd, e.bottomEnd, m);
}

}  // namespace

void PDFDrawings::DrawSideViewArr1Fam1(double x, double y, double sign) {
  DrawSideViewArr1(*this, x, y, sign, kArr1Fam1);
}
void PDFDrawings::DrawSideViewArr1Fam2(double x, double y, double sign) {
  DrawSideViewArr1(*this, x, y, sign, kArr1Fam2);
}
void PDFDrawings::DrawSideViewArr1Fam3(double x, double y, double sign) {
  DrawSideViewArr1(*this, x, y, sign, kArr1Fam3);
}
