// The scroll outlines of the housing view: each member draws its outline's case for the drawing.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/housing/ScrollExpand.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Dash style and colour of each stroke kind.
void EnterStroke(PDFDrawings& d, ScrollStroke from, ScrollStroke to) {
  // Consecutive pieces of one stroke kind write no dash or colour change.
  if (from == to) return;
  if (to == ScrollStroke::Centre) {
    d.SetDash(3);
    d.SetStrokeColor(3);
    return;
  }
  // Centre lines are the only kind that changes the colour, so leaving them must restore colour 1
  // as well as the dash. Going to Dashed sets dash 1 first and then 2.
  if (from == ScrollStroke::Centre) {
    d.SetDash(1);
    d.SetStrokeColor(1);
    if (to == ScrollStroke::Dashed) d.SetDash(2);
    return;
  }
  // Only Solid and Dashed are left here. They share colour 1, so the dash alone changes.
  d.SetDash(to == ScrollStroke::Dashed ? 2 : 1);
}

// Adds the view origin to offsets that ExpandScrollOutline has already mirrored; mirroring again
// here would turn counter-clockwise views back.
void Emit(PDFDrawings& d, double x, double y, const ScrollDrawOp& op) {
  switch (op.kind) {
    case ScrollOpKind::Outlet: {
      // The outlet needs exactly the four corners P1 to P4, in that order, as ExpandScrollOutline
      // stores them.
      const auto& p = op.points;
      d.DrawOutletSides(x + p[0].x, y + p[0].y, x + p[1].x, y + p[1].y, x + p[2].x, y + p[2].y,
                        x + p[3].x, y + p[3].y, op.factor, op.direction);
      break;
    }
    case ScrollOpKind::Arc:
      d.DrawArc(x + op.cx, y + op.cy, op.r, op.a1, op.a2);
      break;
    case ScrollOpKind::Line:
      d.DrawLine(x + op.points[0].x, y + op.points[0].y, x + op.points[1].x, y + op.points[1].y);
      break;
    case ScrollOpKind::Polyline:
      outlinepen::Polyline(d, x, y, op.points);
      break;
    case ScrollOpKind::Segments:
      outlinepen::Segments(d, x, y, op.points);
      break;
  }
}

}  // namespace

// The scroll case is chosen by the drawing's own discharge angle and rotation, but the outlet row
// and base level by the orientation argument. The two must describe the same position, or the
// outlet will not meet the scroll.
void DrawScrollOutline(PDFDrawings& d, const ScrollOutline& outline, double x, double y,
                       int orientation) {
  ScrollState state;
  state.dischargeAngle = d.dischargeAngle;
  state.rotation = d.rotation;
  state.smallSize = d.smallSize;
  state.large9s = d.large9s;
  state.fanSize = d.fanSize;
  state.orientation = orientation;
  // The check keeps the array read in range. With an index outside the table, base stays 0.
  if (orientation >= 0 && orientation < PDFDrawings::kOrientations)
    state.base = d.viewShiftBase[orientation];
  // Tracking starts at Solid without writing it, so the drawing must arrive with dash 1 and colour
  // 1.
  ScrollStroke current = ScrollStroke::Solid;
  bool restored = false;  // dash and colour set back after the centre lines
  for (const ScrollDrawOp& op : ExpandScrollOutline(outline, state)) {
    // The outlet call comes first in the list and takes no part in stroke tracking.
    if (op.kind != ScrollOpKind::Outlet) {
      if (current == ScrollStroke::Centre && op.stroke != current) restored = true;
      EnterStroke(d, current, op.stroke);
      current = op.stroke;
    }
    Emit(d, x, y, op);
  }
  d.mirror = 1;
  // The reset is skipped only if the strokes have left Centre and ended Solid, because EnterStroke
  // has then written dash 1 and colour 1. Solid, Centre, Solid skips it; a list ending in Dashed
  // or Centre needs it, and a purely solid list gets it too.
  if (!(restored && current == ScrollStroke::Solid)) {
    d.SetDash(1);
    d.SetStrokeColor(1);
  }
}

// This member and those below differ only in the outline constant they pass; size, rotation and
// angle are read from the drawing.
void PDFDrawings::DrawHousingViewArr1Fam1(double x, double y, int o) {
  DrawScrollOutline(*this, Arr1Fam1Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr1Fam2(double x, double y, int o) {
  DrawScrollOutline(*this, Arr1Fam2Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr1Fam3(double x, double y, int o) {
  DrawScrollOutline(*this, Arr1Fam3Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr3(double x, double y, int o) {
  DrawScrollOutline(*this, Arr3Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr4Fam1(double x, double y, int o) {
  DrawScrollOutline(*this, Arr4Fam1Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr4Fam2(double x, double y, int o) {
  DrawScrollOutline(*this, Arr4Fam2Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr8Fam1(double x, double y, int o) {
  DrawScrollOutline(*this, Arr8Fam1Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr8Fam2(double x, double y, int o) {
  DrawScrollOutline(*this, Arr8Fam2Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr8Fam3(double x, double y, int o) {
  DrawScrollOutline(*this, Arr8Fam3Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9fFam1(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9fFam1Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9fFam2(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9fFam2Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9fFam3(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9fFam3Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9sFam1(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9sFam1Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9sFam2(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9sFam2Outline, x, y, o);
}
void PDFDrawings::DrawHousingViewArr9sFam3(double x, double y, int o) {
  DrawScrollOutline(*this, Arr9sFam3Outline, x, y, o);
}
