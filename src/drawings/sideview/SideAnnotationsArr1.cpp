// Arrangement 1 side annotations, also drawn for the large Arrangement 9s sizes.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideAnnotationScheme.h"
#include "drawings/sideview/SideAnnotationsArr1Data.h"

using namespace sideview;
using namespace sideview::arr1;

namespace {

bool BottomAngle(int angle) { return angle == 135 || angle == 270; }

}  // namespace

void PDFDrawings::DrawSideAnnotationsArr1Fam13(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Keep);
  // The small size is tested first, so large9s has no say in its lift. A large family-3 size at 45
  // degrees gets offset + 23, or offset + 10 with large9s.
  const Lifts& lift = smallSize ? (family3 ? kLiftSmallFam3 : kLiftSmallFam1)
                      : family3 ? (large9s ? kLiftLargeFam3Arr9s : kLiftLargeFam3)
                                : (large9s ? kLiftLargeFam1Arr9s : kLiftLargeFam1);
  Layout layout{Placement::Top, offset + LiftAt(lift, dischargeAngle)};
  if (BottomAngle(dischargeAngle)) layout.placement = Placement::Bottom;
  // Small sizes stay on Top at 180, since kFam13Small has no DownBlast rows and would lose slots 1
  // and 2.
  if (!smallSize && dischargeAngle == 180) layout.placement = Placement::DownBlast;
  if (smallSize) {
    DrawDimensionRows(*this, x, y, kFam13Small, layout);
    DrawLeaderRows(*this, x, y, kFam13SmallLeaders);
  } else {
    DrawDimensionRows(*this, x, y, kFam13Large, layout);
    DrawLeaderRows(*this, x, y, kFam13LargeLeaders);
  }
}

// Family 2 has no Down Blast layout, so 180 uses the Top rows; small sizes return before any lift
// is added.
void PDFDrawings::DrawSideAnnotationsArr1Fam2(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Keep);
  Layout layout{BottomAngle(dischargeAngle) ? Placement::Bottom : Placement::Top, offset};
  if (smallSize) {
    DrawDimensionRows(*this, x, y, kFam2Small, layout);
    DrawLeaderRow(*this, x, y, kFam2SmallInletLeader);
    if (fanSize < 12) DrawLeaderRow(*this, x, y, kFam2SmallSizeLeader);
    DrawLeaderRow(*this, x, y, kFam2SmallKeywayLeader);
    return;
  }
  layout.offset += LiftAt(large9s ? kLiftLargeFam2Arr9s : kLiftLargeFam2, dischargeAngle);
  // The step lowers the Off levels after the overall-length row by 8. With it, a Bottom layout
  // would also see slot 5 drop, as that row rides on the offset too.
  if (large9s && layout.placement == Placement::Top) layout.offsetStepAfterFirst = kFam2Arr9sStep;
  DrawDimensionRows(*this, x, y, kFam2Large, layout);
  DrawLeaderRows(*this, x, y, kFam2LargeLeaders);
}
