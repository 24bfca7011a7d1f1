// Arrangement 8 side annotations: the outlet widths stand above the view or, for the
// discharges that put the outlet low, below it with the base length.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideAnnotationScheme.h"
#include "drawings/sideview/SideAnnotationsArr8Data.h"

using namespace sideview;

namespace {

void DrawArr8(PDFDrawings& d, double x, double y, double offset, bool outletLowAtDownBlast,
              std::span<const DimensionRow> rows, std::span<const LeaderRow> leaders) {
  const AnnotationScope scope(d, AnnotationScope::Mirror::Keep);
  const int a = d.dischargeAngle;
  const bool bottom = a == 135 || a == 270 || (outletLowAtDownBlast && a == 180);
  DrawDimensionRows(d, x, y, rows, {bottom ? Placement::Bottom : Placement::Top, offset});
  DrawLeaderRows(d, x, y, leaders);
}

}  // namespace

void PDFDrawings::DrawSideAnnotationsArr8Fam13(double x, double y, double offset) {
  const double lift = family3 ? LiftAt(kArr8Fam3Lift, dischargeAngle) : 0;
  DrawArr8(*this, x, y, offset + lift, true, kArr8Fam13Rows, kArr8Fam13Leaders);
}

// Family 2 keeps its outlet widths above the view at Down Blast.
void PDFDrawings::DrawSideAnnotationsArr8Fam2(double x, double y, double offset) {
  DrawArr8(*this, x, y, offset, false, kArr8Fam2Rows, kArr8Fam2Leaders);
}
