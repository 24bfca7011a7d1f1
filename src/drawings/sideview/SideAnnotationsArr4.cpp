// Arrangement 4 side annotations, drawn before the side support and the side view.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideAnnotationScheme.h"
#include "drawings/sideview/SideAnnotationsArr4Data.h"

using namespace sideview;
using namespace sideview::arr4;

void PDFDrawings::DrawSideAnnotationsArr4Fam1(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Reset);
  const int a = dischargeAngle;
  // The slot-5 choice below is narrower than this test: at 135 the bottom rows go with the
  // ordinary 63.89 level, while 180 and 270 take 103.89, both before offset.
  const bool bottom = a == 135 || a == 180 || a == 270;
  DrawDimensionRows(*this, x, y, kFam1, {bottom ? Placement::Bottom : Placement::Top, offset});
  DrawDimensionRow(*this, x, y, a == 180 || a == 270 ? kFam1Slot5High : kFam1Slot5, offset);
  DrawDimensionRow(*this, x, y, kFam1Slot3, offset);
  DrawLeaderRow(*this, x, y, kFam1InletLeader);
}

void PDFDrawings::DrawSideAnnotationsArr4Fam2(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Reset);
  const int a = dischargeAngle;
  // 180 is left out here, unlike in family 1, so Down Blast takes the top rows and the ordinary
  // slot-5 level.
  const bool bottom = a == 135 || a == 270;
  DrawDimensionRows(*this, x, y, kFam2, {bottom ? Placement::Bottom : Placement::Top, offset});
  DrawDimensionRow(*this, x, y, a == 270 ? kFam2Slot5High : kFam2Slot5, offset);
  DrawDimensionRow(*this, x, y, kFam2Slot3, offset);
  DrawLeaderRow(*this, x, y, kFam2InletLeader);
  // The limit is strict: size 12 itself gets no size leader.
  if (fanSize < 12) DrawLeaderRow(*this, x, y, kFam2SizeLeader);
}
