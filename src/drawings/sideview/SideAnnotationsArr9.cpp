// Arrangement 9f and small Arrangement 9s side annotations: the outlet widths stand above the
// view or, for the discharges that put the outlet low (Down Blast included), below it with the
// bottom length; the family-2 views below size 12 add the inlet side-stiffener note.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideAnnotationScheme.h"
#include "drawings/sideview/SideAnnotationsArr9Data.h"

using namespace sideview;

namespace {

struct Arr9View {
  std::span<const DimensionRow> rows;
  const LeaderRow& inletFlange;
  const LeaderRow* sizeNote;  // family 2 only
  const LeaderRow& keyway;
  const Lifts* family3Lift;   // families 1 and 3 only
};

const Arr9View k9fFam13{kArr9fFam13Rows, kArr9fFam13Leaders[0], nullptr, kArr9fFam13Leaders[1],
                        &kArr9fFam3Lift};
const Arr9View k9fFam2{kArr9fFam2Rows, kArr9fFam2Leaders[0], &kArr9fFam2SizeLeader,
                       kArr9fFam2Leaders[1], nullptr};
const Arr9View k9sFam13{kArr9sFam13Rows, kArr9sFam13Leaders[0], nullptr, kArr9sFam13Leaders[1],
                        &kArr9sFam3Lift};
const Arr9View k9sFam2{kArr9sFam2Rows, kArr9sFam2Leaders[0], &kArr9sFam2SizeLeader,
                       kArr9sFam2Leaders[1], nullptr};

void DrawArr9(PDFDrawings& d, double x, double y, double offset, const Arr9View& v) {
  const AnnotationScope scope(d, AnnotationScope::Mirror::Keep);
  if (v.family3Lift && d.family3) offset += LiftAt(*v.family3Lift, d.dischargeAngle);
  const int a = d.dischargeAngle;
  const bool bottom = a == 135 || a == 180 || a == 270;
  DrawDimensionRows(d, x, y, v.rows, {bottom ? Placement::Bottom : Placement::Top, offset});
  DrawLeaderRow(d, x, y, v.inletFlange);
  if (v.sizeNote && d.fanSize < 12) DrawLeaderRow(d, x, y, *v.sizeNote);
  DrawLeaderRow(d, x, y, v.keyway);
}

}  // namespace

void PDFDrawings::DrawSideAnnotationsArr9fFam13(double x, double y, double offset) {
  DrawArr9(*this, x, y, offset, k9fFam13);
}
void PDFDrawings::DrawSideAnnotationsArr9fFam2(double x, double y, double offset) {
  DrawArr9(*this, x, y, offset, k9fFam2);
}
void PDFDrawings::DrawSideAnnotationsArr9sFam13(double x, double y, double offset) {
  DrawArr9(*this, x, y, offset, k9sFam13);
}
void PDFDrawings::DrawSideAnnotationsArr9sFam2(double x, double y, double offset) {
  DrawArr9(*this, x, y, offset, k9sFam2);
}
