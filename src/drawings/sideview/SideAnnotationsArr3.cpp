// Arrangement 3 side annotations: 3d (double width, both shaft ends) and 3s (single width).
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideAnnotationScheme.h"
#include "drawings/sideview/SideAnnotationsArr3Data.h"

using namespace sideview;
using namespace sideview::arr3;

namespace {

// Above the view at 0, 45, 90 and 315; below it at 135, 180 and 270.
Placement Arr3Placement(int angle) {
  switch (angle) {
    case 0:
    case 45:
    case 90:
    case 315:
      return Placement::Top;
    case 135:
    case 180:
    case 270:
      return Placement::Bottom;
    default:
      return Placement::None;
  }
}

}  // namespace

void PDFDrawings::DrawSideAnnotationsArr3d(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Reset);
  DrawDimensionRows(*this, x, y, kArr3d, {Arr3Placement(dischargeAngle), offset});
  DrawLeaderRows(*this, x, y, kArr3dLeaders);
}

void PDFDrawings::DrawSideAnnotationsArr3s(double x, double y, double offset) {
  AnnotationScope scope(*this, AnnotationScope::Mirror::Reset);
  DrawDimensionRows(*this, x, y, kArr3s, {Arr3Placement(dischargeAngle), offset});
  DrawLeaderRows(*this, x, y, kArr3sLeaders);
}
