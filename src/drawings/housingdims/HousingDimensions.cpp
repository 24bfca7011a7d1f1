// The dimension overlays of the housing view: every member draws its rows through one
// interpreter. The rows hold the clockwise frame; a counter-clockwise fan mirrors them.
#include <cstddef>
#include <span>

#include "drawings/housingdims/Arr1Fam1Dims.h"
#include "drawings/housingdims/Arr1Fam2Dims.h"
#include "drawings/housingdims/Arr1Fam3Dims.h"
#include "drawings/housingdims/Arr3Dims.h"
#include "drawings/housingdims/Arr4Fam1Dims.h"
#include "drawings/housingdims/Arr4Fam2Dims.h"
#include "drawings/housingdims/Arr8Fam1Dims.h"
#include "drawings/housingdims/Arr8Fam2Dims.h"
#include "drawings/housingdims/Arr8Fam3Dims.h"
#include "drawings/housingdims/Arr9fFam1Dims.h"
#include "drawings/housingdims/Arr9fFam2Dims.h"
#include "drawings/housingdims/Arr9fFam3Dims.h"
#include "drawings/housingdims/Arr9sFam1Dims.h"
#include "drawings/housingdims/Arr9sFam2Dims.h"
#include "drawings/housingdims/Arr9sFam3Dims.h"
#include "drawings/housingdims/HousingDimensions.h"
#include "drawings/sheet/PDFDrawings.h"

namespace housingdims {

namespace {

// Draws the dimensions of the housing view from row tables. Each PDFDrawings member at the end
// passes its table, a size variant and a placement to DrawFramed or DrawArr9f, which set the
// mirror and the colours. DrawCase then picks the list for the discharge angle, and DrawRow loads
// each row into the shared point buffer, places it and draws its figure. Mirror and colours belong
// to the drawing, not to the row, so they must be set before the first row, and the mirror and
// stroke colour are put back after the last.
constexpr int kMagenta = 2;
constexpr int kBlack = 1;
// Foot level of the small sizes of Arrangement 3.
constexpr double kSmallFoot = -112.46;

// The members fill this by position, so the field order matters. They leave arrowOffset at 0,
// because the frame set up later overwrites it.
struct Placement {
  double x = 0;
  double y = 0;
  double arrowOffset = 0;  // 180 when the frame is mirrored
  double shift = 0;        // added to the y the rows mark as moving with the view
  double foot = 0;         // added to the y the rows mark as foot level
};

}  // namespace

std::span<const DimensionRow> MemberRows(Member member) {
  switch (member) {
    case Member::kArr1Fam1: return kArr1Fam1Rows;
    case Member::kArr1Fam2: return kArr1Fam2Rows;
    case Member::kArr1Fam3: return kArr1Fam3Rows;
    case Member::kArr3: return kArr3Rows;
    case Member::kArr4Fam1: return kArr4Fam1Rows;
    case Member::kArr4Fam2: return kArr4Fam2Rows;
    case Member::kArr8Fam1: return kArr8Fam1Rows;
    case Member::kArr8Fam2: return kArr8Fam2Rows;
    case Member::kArr8Fam3: return kArr8Fam3Rows;
    case Member::kArr9fFam1: return kArr9fFam1Rows;
    case Member::kArr9fFam2: return kArr9fFam2Rows;
    case Member::kArr9fFam3: return kArr9fFam3Rows;
    case Member::kArr9sFam1: return kArr9sFam1Rows;
    case Member::kArr9sFam2: return kArr9sFam2Rows;
    case Member::kArr9sFam3: return kArr9sFam3Rows;
  }
  return {};
}

// The begin of a case indexes the span MemberRows returns for the same member, so the two switches
// must stay in step. A value outside the enum gives two empty spans, and DrawCase then draws
// nothing.
std::span<const DimensionCase> MemberCases(Member member) {
  switch (member) {
    case Member::kArr1Fam1: return kArr1Fam1Cases;
    case Member::kArr1Fam2: return kArr1Fam2Cases;
    case Member::kArr1Fam3: return kArr1Fam3Cases;
    case Member::kArr3: return kArr3Cases;
    case Member::kArr4Fam1: return kArr4Fam1Cases;
    case Member::kArr4Fam2: return kArr4Fam2Cases;
    case Member::kArr8Fam1: return kArr8Fam1Cases;
    case Member::kArr8Fam2: return kArr8Fam2Cases;
    case Member::kArr8Fam3: return kArr8Fam3Cases;
    case Member::kArr9fFam1: return kArr9fFam1Cases;
    case Member::kArr9fFam2: return kArr9fFam2Cases;
    case Member::kArr9fFam3: return kArr9fFam3Cases;
    case Member::kArr9sFam1: return kArr9sFam1Cases;
    case Member::kArr9sFam2: return kArr9sFam2Cases;
    case Member::kArr9sFam3: return kArr9sFam3Cases;
  }
  return {};
}

std::span<const DimensionRow> Arr9fBasePair() { return kArr9fBasePair; }

// The first match wins, so a list for one variant must stand before a kAny list of the same angle.
// Asking for kAny finds only lists marked kAny. The result points into the member's table.
const DimensionCase* FindCase(Member member, int angle, SizeVariant variant) {
  for (const DimensionCase& c : MemberCases(member)) {
    if (c.angle == angle && (c.variant == SizeVariant::kAny || c.variant == variant)) return &c;
  }
  return nullptr;
}

// Mirroring left to right turns an angle a into 180 - a. With an offset of 180, kD45 goes from 45
// to 135 and kD135 from 135 to 45, hence the halves; a vertical line keeps its directions.
ArrowDirections Directions(DimensionLine line, double arrowOffset) {
  switch (line) {
    case DimensionLine::kH: return {0 + arrowOffset, 180 + arrowOffset};
    case DimensionLine::kV: return {90, 270};
    case DimensionLine::kD45: return {45 + arrowOffset / 2, 225 + arrowOffset / 2};
    case DimensionLine::kD135: return {135 - arrowOffset / 2, 315 - arrowOffset / 2};
  }
  return {0, 0};
}

namespace {

void DrawRow(PDFDrawings& d, const DimensionRow& row, const Placement& at) {
  for (std::size_t i = 0; i < 8; ++i) {
    double y = row.p[2 * i + 1];
    // The masks work point by point: a shiftMask of 5 moves P0 and P2 only. A y of 10 marked in
    // footMask becomes -102.46 with a foot of -112.46.
    if (row.shiftMask & (1U << i)) y += at.shift;
    if (row.footMask & (1U << i)) y += at.foot;
    d.pointX[i] = row.p[2 * i];
    d.pointY[i] = y;
  }
  d.PlacePoints(at.x, at.y);
  // Since 0 in slot2 means no second figure, dimension slot 0 can only be used as the first.
  const double value =
      d.dimension[static_cast<std::size_t>(row.slot)] +
      (row.slot2 != 0 ? d.dimension[static_cast<std::size_t>(row.slot2)] : 0.0);
  const ArrowDirections dir = Directions(row.line, at.arrowOffset);
  d.DrawDimension(1, 1, row.extensions >= 1 ? 1 : 0, row.extensions >= 2 ? 1 : 0, 1, 1, dir.atP0,
                  dir.atP3, value);
}

// Turns the frame to the fan's rotation.
void SetRotation(PDFDrawings& d, Placement& at) {
  // Any rotation but 2 counts as clockwise. The mirror and the arrow offset must change together,
  // or the arrows would not follow the mirrored lines.
  const bool counter = d.rotation == 2;
  d.mirror = counter ? -1.0 : 1.0;
  at.arrowOffset = counter ? 180 : 0;
}

bool UsesFoot(std::span<const DimensionRow> rows) {
  for (const DimensionRow& r : rows) {
    if (r.footMask != 0) return true;
  }
  return false;
}

// Draws the list of the drawing's case; a member whose lists lead with the support width
// draws that row first, whatever the case, unless the case's own list places it elsewhere.
void DrawCase(PDFDrawings& d, Member member, SizeVariant variant, const Placement& at,
              bool footKnown = true) {
  const std::span<const DimensionRow> rows = MemberRows(member);
  const DimensionCase* leading = nullptr;
  // The first list marked as leading supplies the width row for the whole member, whatever its
  // angle or variant, so all such lists must start with the same row.
  for (const DimensionCase& c : MemberCases(member)) {
    if (c.leadsWithWidth) {
      leading = &c;
      break;
    }
  }
  const DimensionCase* found = FindCase(member, d.dischargeAngle, variant);
  // With no list for the angle, the width is still drawn, alone. A list that does not lead with
  // the width suppresses it here.
  if (leading && (!found || found->leadsWithWidth)) {
    DrawRow(d, rows[static_cast<std::size_t>(leading->begin)], at);
  }
  if (!found) return;
  // The width is already drawn, so a leading list with begin 10 and count 6 goes on with the 5
  // rows from 11.
  const int skip = found->leadsWithWidth ? 1 : 0;
  const auto list = rows.subspan(static_cast<std::size_t>(found->begin + skip),
                                 static_cast<std::size_t>(found->count - skip));
  // One row that needs the missing foot level drops the whole list, so no partly dimensioned view
  // appears.
  if (!footKnown && UsesFoot(list)) return;
  for (const DimensionRow& r : list) DrawRow(d, r, at);
}

// The frame every member but Arrangement 9f runs: rotation, magenta, the case, black.
void DrawFramed(PDFDrawings& d, Member member, SizeVariant variant, Placement at,
                bool footKnown = true) {
  SetRotation(d, at);
  d.SetStrokeColor(kMagenta);
  d.SetFillColor(kMagenta);
  DrawCase(d, member, variant, at, footKnown);
  // The views that follow share this mirror factor, so a counter-clockwise fan must not leave it
  // at -1.
  d.mirror = 1.0;
  d.SetStrokeColor(kBlack);
}

// Small size is tested first, so large9s, which DrawArrangement9s sets around the Arrangement 1
// views, only matters for large sizes.
SizeVariant Arr1Variant(const PDFDrawings& d) {
  if (d.smallSize) return SizeVariant::kSmall;
  return d.large9s ? SizeVariant::kLarge9s : SizeVariant::kLarge;
}

// Arrangement 9f: the pair under the support first, in the frame of the motor side; then the
// list in the frame of the rotation.
void DrawArr9f(PDFDrawings& d, Member member, int family, double x, double y, int motorSide) {
  d.SetStrokeColor(kMagenta);
  d.SetFillColor(kMagenta);
  Placement at{x, y};
  // Family 1 draws the pair itself, lowered, in its Down Blast list.
  if (!(family == 1 && d.dischargeAngle == 180)) {
    const bool left = motorSide > 1;
    d.mirror = left ? -1.0 : 1.0;
    at.arrowOffset = left ? 180 : 0;
    for (std::size_t i = 0; i < 2; ++i) {
      // A copy, because the changes below must not reach the shared table.
      DimensionRow row = kArr9fBasePair[i];
      if (family == 2) {
        row.slot = i == 0 ? 44 : 17;
        // At Down Blast the width's figure moves to the motor side, away from the outlet.
        if (i == 1 && d.dischargeAngle == 180) {
          // Elements 2 and 4 are the x of P1 and P2; the y values stay.
          row.p[2] = 2.62;
          row.p[4] = 39.37;
        }
      }
      DrawRow(d, row, at);
    }
  }
  // Replaces the motor-side frame. A clockwise fan with its motor on the left has the pair
  // mirrored but the list not.
  SetRotation(d, at);
  DrawCase(d, member, SizeVariant::kAny, at);
  d.mirror = 1.0;
  d.SetStrokeColor(kBlack);
}

}  // namespace

}  // namespace housingdims

using housingdims::Member;
using housingdims::Placement;
using housingdims::SizeVariant;

void PDFDrawings::DrawHousingDimensionsArr1Fam1(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr1Fam1, housingdims::Arr1Variant(*this), {x, y});
}
void PDFDrawings::DrawHousingDimensionsArr1Fam2(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr1Fam2, housingdims::Arr1Variant(*this), {x, y});
}
void PDFDrawings::DrawHousingDimensionsArr1Fam3(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr1Fam3, housingdims::Arr1Variant(*this), {x, y});
}

void PDFDrawings::DrawHousingDimensionsArr3(double x, double y) {
  // The large sizes stand on the base level of the drawing's orientation.
  const bool known = smallSize || (orientation >= 0 && orientation < kOrientations);
  double foot = housingdims::kSmallFoot;
  // DrawArrangement3 derives viewShift from the same base row, so a base of -100 gives a foot of
  // -100 and a shift of 12.
  if (!smallSize && known) foot = viewShiftBase[static_cast<std::size_t>(orientation)];
  housingdims::DrawFramed(*this, Member::kArr3, SizeVariant::kAny, {x, y, 0, viewShift, foot},
                          known);
}

void PDFDrawings::DrawHousingDimensionsArr4Fam1(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr4Fam1, SizeVariant::kAny, {x, y});
}
void PDFDrawings::DrawHousingDimensionsArr4Fam2(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr4Fam2, SizeVariant::kAny, {x, y});
}

// For large sizes DrawArrangement8 has set viewShift to the base level plus 101.22, so a base of
// -90 raises the marked points by 11.22. The other two families work alike.
void PDFDrawings::DrawHousingDimensionsArr8Fam1(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr8Fam1, SizeVariant::kAny, {x, y, 0, viewShift});
}
void PDFDrawings::DrawHousingDimensionsArr8Fam2(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr8Fam2, SizeVariant::kAny, {x, y, 0, viewShift});
}
void PDFDrawings::DrawHousingDimensionsArr8Fam3(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr8Fam3, SizeVariant::kAny, {x, y, 0, viewShift});
}

// The family number selects how the pair under the support is drawn, the member selects the list;
// the two must name the same family.
void PDFDrawings::DrawHousingDimensionsArr9fFam1(double x, double y, int motorSide) {
  housingdims::DrawArr9f(*this, Member::kArr9fFam1, 1, x, y, motorSide);
}
void PDFDrawings::DrawHousingDimensionsArr9fFam2(double x, double y, int motorSide) {
  housingdims::DrawArr9f(*this, Member::kArr9fFam2, 2, x, y, motorSide);
}
void PDFDrawings::DrawHousingDimensionsArr9fFam3(double x, double y, int motorSide) {
  housingdims::DrawArr9f(*this, Member::kArr9fFam3, 3, x, y, motorSide);
}

// DrawArrangement9s calls these three for small sizes; its large sizes go through the Arrangement
// 1 members.
void PDFDrawings::DrawHousingDimensionsArr9sFam1(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr9sFam1, SizeVariant::kAny, {x, y});
}
void PDFDrawings::DrawHousingDimensionsArr9sFam2(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr9sFam2, SizeVariant::kAny, {x, y});
}
void PDFDrawings::DrawHousingDimensionsArr9sFam3(double x, double y) {
  housingdims::DrawFramed(*this, Member::kArr9sFam3, SizeVariant::kAny, {x, y});
}
