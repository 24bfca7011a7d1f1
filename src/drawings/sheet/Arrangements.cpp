// The six arrangement drivers. A driver draws nothing itself: it takes the view origins of the
// current orientation from its placement table, sets the mirror factor and the shifts the views
// read, and calls the views in their fixed order (they share the mirror, the shifts and the
// point buffer, so the order matters).
#include <algorithm>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/ViewPlacement.h"
#include "output/PdfText.h"

// Every view call of a driver goes through VIEW, which starts a part of the sheet (the detail is
// placed on its own when the whole sheet cannot clear the title) and notes the call and the
// shared state in viewTrace when a test asks for it.
#define VIEW(member, ...) \
  (StartPart(#member), NoteView(#member, Args(__VA_ARGS__)), member(__VA_ARGS__))

namespace {

template <class... A>
std::vector<double> Args(A... a) {
  return {static_cast<double>(a)...};
}

// Views for a discharge at 135, 180 or 270 degrees reach lower, so their details move down.
bool LowDischarge(int angle) { return angle == 135 || angle == 180 || angle == 270; }

}  // namespace

void PDFDrawings::StartPart(std::string_view member) {
  // Every driver draws its detail last.
  if (member.find("Detail") != std::string_view::npos) {
    if (ink_ && detailInk_) ink_ = detailInk_;
    sheetShift_ = detailShift_;
  }
  if (ink_) ink_->StartPart();
}

void PDFDrawings::NoteView(const char* member, const std::vector<double>& args) {
  if (!viewTrace) return;
  std::string note = member;
  for (double a : args) note += pdftext::Format(" %g", a);
  note += pdftext::Format(" | mirror %g viewShift %g driveShift %g large9s %d", mirror, viewShift,
                          driveShift, large9s ? 1 : 0);
  viewTrace->push_back(note);
  if (viewStreamLines)
    viewStreamLines->push_back(static_cast<std::size_t>(std::count(stream_.begin(), stream_.end(), '\n')));
}

std::size_t PDFDrawings::OrientationRow() const {
  return static_cast<std::size_t>(std::clamp(orientation, 0, kOrientations - 1));
}

void PDFDrawings::DrawArrangement1() {
  drawnSheet_ = "Arrangement 1";
  const std::size_t o = OrientationRow();
  const placement::Arr1Row& r = placement::kArr1[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y, side = kSideMirror[o];
  const int oi = static_cast<int>(o);
  VIEW(DrawHousingSupportArr1, hx, y, r.supportSide);
  if (family1) {
    VIEW(DrawHousingViewArr1Fam1, hx, y, oi);
    VIEW(DrawHousingDimensionsArr1Fam1, hx, y);
    VIEW(DrawSideViewArr1Fam1, sx, y, side);
  }
  if (family2) {
    VIEW(DrawHousingViewArr1Fam2, hx, y, oi);
    VIEW(DrawHousingDimensionsArr1Fam2, hx, y);
    VIEW(DrawSideViewArr1Fam2, sx, y, side);
  }
  if (family3) {
    VIEW(DrawHousingViewArr1Fam3, hx, y, oi);
    VIEW(DrawHousingDimensionsArr1Fam3, hx, y);
    VIEW(DrawSideViewArr1Fam3, sx, y, side);
  }
  VIEW(DrawSideDrivePartsArr1, sx, y, side);
  VIEW(DrawSideSupportArr1, sx, y, r.sideSupportVariant, side);
  mirror = side;
  if (family2)
    VIEW(DrawSideAnnotationsArr1Fam2, sx, y, r.offsetFam2);
  else
    VIEW(DrawSideAnnotationsArr1Fam13, sx, y, r.offsetFam13);
  mirror = 1;
  VIEW(DrawUnitaryBaseDetail, 225, 210, r.supportSide);
}

void PDFDrawings::DrawArrangement3(int variant) {
  drawnSheet_ = variant == 1 ? "Arrangement 3d" : "Arrangement 3s";
  const std::size_t o = OrientationRow();
  const placement::Arr3Row& r = placement::kArr3[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y;
  if (!smallSize) viewShift = viewShiftBase[o] + 112;
  VIEW(DrawHousingSupportArr3, hx, y, variant);
  VIEW(DrawHousingViewArr3, hx, y, static_cast<int>(o));
  VIEW(DrawHousingDimensionsArr3, hx, y);
  // The side annotations of Arrangement 3 end with the mirror factor at 1 for the foundation.
  if (variant == 1) {
    VIEW(DrawSideViewArr3d, sx, y, r.mirror3d);
    mirror = r.mirror3d;
    VIEW(DrawSideAnnotationsArr3d, sx, y, r.offset);
    VIEW(DrawFoundationDetailArr3, 240, 60, 151.2, 110, 1);
  } else {
    VIEW(DrawSideViewArr3s, sx, y, r.mirror3s);
    mirror = r.mirror3s;
    VIEW(DrawSideAnnotationsArr3s, sx, y, r.offset);
    const double drop = LowDischarge(dischargeAngle) ? 350 : 315;
    VIEW(DrawFoundationDetailArr3, 240, y - drop, 86.66, 110, r.mirror3s > 0 ? 3 : 2);
  }
}

void PDFDrawings::DrawArrangement4() {
  drawnSheet_ = "Arrangement 4";
  const std::size_t o = OrientationRow();
  const placement::Arr4Row& r = placement::kArr4[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y, side = kSideMirror[o];
  const int oi = static_cast<int>(o);
  VIEW(DrawHousingSupportArr4, hx, y);
  // Here the annotations come before the side support and view.
  if (family1) {
    VIEW(DrawHousingViewArr4Fam1, hx, y, oi);
    VIEW(DrawHousingDimensionsArr4Fam1, hx, y);
    mirror = side;
    VIEW(DrawSideAnnotationsArr4Fam1, sx, y, r.offsetFam1);
    driveShift = 0;
  }
  if (family2) {
    VIEW(DrawHousingViewArr4Fam2, hx, y, oi);
    VIEW(DrawHousingDimensionsArr4Fam2, hx, y);
    mirror = side;
    VIEW(DrawSideAnnotationsArr4Fam2, sx, y, r.offsetFam2);
    driveShift = 9.62;
  }
  const int supportSide = side >= 0 ? 1 : 2;
  VIEW(DrawSideSupportArr4, sx, y, supportSide);
  if (family1) VIEW(DrawSideViewArr4Fam1, sx, y, side);
  if (family2) VIEW(DrawSideViewArr4Fam2, sx, y, side);
  VIEW(DrawFoundationDetailArr4, 300, y - (LowDischarge(dischargeAngle) ? 270 : 250), supportSide);
}

void PDFDrawings::DrawArrangement8() {
  drawnSheet_ = "Arrangement 8";
  const std::size_t o = OrientationRow();
  const placement::Arr8Row& r = placement::kArr8[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y;
  const int oi = static_cast<int>(o);
  // The supports and views of this drawing read the base row itself, so the change goes there
  // (this drawing's copy: the next drawing starts from the table again).
  if (family2) viewShiftBase[o] = -101.21;
  driveShift = 0;
  if (!smallSize) {
    if (dischargeAngle > 260) viewShiftBase[o] = -101.22;
    viewShift = viewShiftBase[o] + 101.22;
  }
  VIEW(DrawHousingSupportArr8, hx, y);
  if (family1) {
    VIEW(DrawHousingViewArr8Fam1, hx, y, oi);
    VIEW(DrawHousingDimensionsArr8Fam1, hx, y);
  } else if (family2) {
    driveShift = 8.25764507;
    VIEW(DrawHousingViewArr8Fam2, hx, y, oi);
    VIEW(DrawHousingDimensionsArr8Fam2, hx, y);
  } else if (family3) {
    VIEW(DrawHousingViewArr8Fam3, hx, y, oi);
    VIEW(DrawHousingDimensionsArr8Fam3, hx, y);
  }
  mirror = kSideMirror[o];
  VIEW(DrawSideSupportArr8, sx, y);
  if (family1) {
    VIEW(DrawSideViewArr8Fam1, sx, y, mirror);
    VIEW(DrawSideAnnotationsArr8Fam13, sx, y, r.offset);
  } else if (family2) {
    VIEW(DrawSideViewArr8Fam2, sx, y, mirror);
    VIEW(DrawSideAnnotationsArr8Fam2, sx, y, r.offset);
  } else if (family3) {
    VIEW(DrawSideViewArr8Fam3, sx, y, mirror);
    VIEW(DrawSideAnnotationsArr8Fam13, sx, y, r.offset);
  }
  VIEW(DrawFoundationDetailArr8, 225, 155);
}

void PDFDrawings::DrawArrangement9f() {
  drawnSheet_ = "Arrangement 9f";
  const std::size_t o = OrientationRow();
  const placement::Arr9fRow& r = placement::kArr9f[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y;
  const int oi = static_cast<int>(o);
  driveShift = 0;
  VIEW(DrawHousingSupportArr9f, hx, y, r.housingVariant);
  if (family1) {
    VIEW(DrawHousingViewArr9fFam1, hx, y, oi);
    VIEW(DrawHousingDimensionsArr9fFam1, hx, y, r.housingVariant);
  } else if (family2) {
    driveShift = 6.65190469;
    VIEW(DrawHousingViewArr9fFam2, hx, y, oi);
    VIEW(DrawHousingDimensionsArr9fFam2, hx, y, r.housingVariant);
  } else if (family3) {
    VIEW(DrawHousingViewArr9fFam3, hx, y, oi);
    VIEW(DrawHousingDimensionsArr9fFam3, hx, y, r.housingVariant);
  }
  mirror = kSideMirror[o];
  VIEW(DrawSideSupportArr9f, sx, y, r.sideSupportVariant);
  if (family1) VIEW(DrawSideViewArr9fFam1, sx, y, mirror);
  else if (family2) VIEW(DrawSideViewArr9fFam2, sx, y, mirror);
  else if (family3) VIEW(DrawSideViewArr9fFam3, sx, y, mirror);
  if (family2)
    VIEW(DrawSideAnnotationsArr9fFam2, sx, y, r.offset);
  else
    VIEW(DrawSideAnnotationsArr9fFam13, sx, y, r.offset);
  VIEW(DrawFoundationDetailArr9f, 200, 135, r.foundationVariant);
}

void PDFDrawings::DrawArrangement9s() {
  drawnSheet_ = "Arrangement 9s";
  const std::size_t o = OrientationRow();
  const placement::Arr9sRow& r = placement::kArr9s[o];
  const double hx = r.housingX, sx = r.sideX, y = r.y, side = kSideMirror[o];
  const int oi = static_cast<int>(o);
  if (smallSize) {
    VIEW(DrawHousingSupportArr9s, hx, y);
    driveShift = 0;
    if (family1) {
      VIEW(DrawHousingViewArr9sFam1, hx, y, oi);
      VIEW(DrawHousingDimensionsArr9sFam1, hx, y);
    } else if (family2) {
      driveShift = 7.76556113;
      VIEW(DrawHousingViewArr9sFam2, hx, y, oi);
      VIEW(DrawHousingDimensionsArr9sFam2, hx, y);
    } else if (family3) {
      VIEW(DrawHousingViewArr9sFam3, hx, y, oi);
      VIEW(DrawHousingDimensionsArr9sFam3, hx, y);
    }
    mirror = side;
    VIEW(DrawSideSupportArr9s, sx, y);
    if (family1) VIEW(DrawSideViewArr9sFam1, sx, y, side);
    else if (family2) VIEW(DrawSideViewArr9sFam2, sx, y, side);
    else if (family3) VIEW(DrawSideViewArr9sFam3, sx, y, side);
    if (family2)
      VIEW(DrawSideAnnotationsArr9sFam2, sx, y, r.offsetFam2);
    else
      VIEW(DrawSideAnnotationsArr9sFam13, sx, y, r.offsetFam13);
  } else {
    // Large sizes: the Arrangement 1 views at these positions, without a side support; the
    // drive shift stays the one MakeDrawing set.
    large9s = true;
    VIEW(DrawHousingSupportArr1, hx, y, 1);
    if (family1) {
      VIEW(DrawHousingViewArr1Fam1, hx, y, oi);
      VIEW(DrawHousingDimensionsArr1Fam1, hx, y);
    } else if (family2) {
      VIEW(DrawHousingViewArr1Fam2, hx, y, oi);
      VIEW(DrawHousingDimensionsArr1Fam2, hx, y);
    } else if (family3) {
      VIEW(DrawHousingViewArr1Fam3, hx, y, oi);
      VIEW(DrawHousingDimensionsArr1Fam3, hx, y);
    }
    VIEW(DrawSideDrivePartsArr1, sx, y, side);
    if (family1) VIEW(DrawSideViewArr1Fam1, sx, y, side);
    else if (family2) VIEW(DrawSideViewArr1Fam2, sx, y, side);
    else if (family3) VIEW(DrawSideViewArr1Fam3, sx, y, side);
    mirror = side;
    if (family2)
      VIEW(DrawSideAnnotationsArr1Fam2, sx, y, r.offsetFam13);
    else
      VIEW(DrawSideAnnotationsArr1Fam13, sx, y, r.offsetFam13);
    large9s = false;
  }
  VIEW(DrawFoundationDetailArr9s, 200, 145);
}
