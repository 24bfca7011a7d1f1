// MakeDrawing: checks the Drawing tab's selectors, sets the family, class, orientation and the
// dimension record, draws one sheet, the title block, and writes the file in one piece.
#include <string>

#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/MessageBox.h"

namespace {

constexpr const char* kErrorCaption = "Drawing Error";

bool Refuse(const std::string& text) {
  platform::ShowMessage(text, kErrorCaption);
  return false;
}

}  // namespace

void PDFDrawings::SetOrientation() {
  for (std::size_t i = 0; i < drawing::kDischargeAngles.size(); ++i) {
    if (drawing::kDischargeAngles[i] == dischargeAngle) {
      orientation = 2 * static_cast<int>(i) + (rotation == 2 ? 1 : 0);
      return;
    }
  }
}

void PDFDrawings::FindFrameIndex(std::string_view frame) {
  // An unknown frame keeps the search inside the table and takes the largest frame group.
  const int index = drawing::MotorFrameIndex(frame);
  frameIndex = index >= 0 ? index : static_cast<int>(drawing::kMotorFrameTable.size()) - 1;
}

bool PDFDrawings::ApplyRequest(const DrawingRequest& request) {
  // Every selector is checked before anything is drawn, so a refused request leaves no file.
  const int family = drawing::FanFamily(request.fanTypeIndex);
  if (request.fanTypeIndex < 0 ||
      request.fanTypeIndex >= static_cast<int>(drawing::kDrawingFanTypeTable.size()))
    return Refuse("The fan type has no drawings.");
  const std::string type = drawing::kDrawingFanTypeTable[std::size_t(request.fanTypeIndex)];
  const std::optional<int> size = drawing::ParseSize(request.sizeText);
  if (!size || (family != 0 && drawing::SizeRow(family, *size) < 0))
    return Refuse("Size \"" + request.sizeText + "\" is not a size of fan type " + type +
                  ". Please choose a size from the list.");
  const bool sheetOnly = request.flangeDrawingMode || request.evaseDrawingMode;
  const int position = drawing::DischargePosition(request.dischargeText);
  bool dischargeOffered = position >= 0;
  if (dischargeOffered && !sheetOnly) {
    dischargeOffered = false;
    for (const std::string& name :
         drawing::OfferedDischarges(request.fanTypeIndex, request.arrangementText, *size))
      if (name == request.dischargeText) dischargeOffered = true;
  }
  if (!dischargeOffered)
    return Refuse("Discharge \"" + request.dischargeText + "\" is not offered for fan type " +
                  type + " with " +
                  (request.arrangementText.empty() ? std::string("this arrangement")
                                                   : request.arrangementText) +
                  ". Please choose a discharge from the list.");
  if (drawing::MotorFrameIndex(request.frameText) < 0)
    return Refuse("Motor frame \"" + request.frameText +
                  "\" is not a NEMA frame of the list. Please choose a frame from the list.");

  request_ = request;
  fanType = request.fanTypeIndex;
  fanSize = *size;
  rotation = request.rotationIndex > 0 ? 2 : 1;
  dischargeText = request.dischargeText;
  dischargeAngle = drawing::kDischargeAngles[std::size_t(position)];
  family1 = family == 1;
  family2 = family == 2;
  family3 = family == 3;
  frameText = request.frameText;
  FindFrameIndex(frameText);
  viewShift = 0;
  driveShift = 0;
  classIndex = request.classIndex;
  arrangementText = request.arrangementText;
  if (family1) {
    classCode = classIndex < 1 ? 2 : classIndex == 1 ? 3 : 4;
    SetOrientation();
    LoadDimensionsFam1(fanSize, classCode, dischargeAngle);
  } else if (family2) {
    classCode = classIndex < 1 ? 20 : classIndex == 1 ? 30 : 50;
    SetOrientation();
    LoadDimensionsFam2(fanSize, classCode, dischargeAngle);
    driveShift = smallSize ? 5.68 : 8.12;
  } else if (family3) {
    classCode = classIndex < 1 ? 20 : 40;
    SetOrientation();
    LoadDimensionsFam3(fanSize, classCode, dischargeAngle);
  }
  return true;
}

void PDFDrawings::DrawSheet() {
  if (!family1 && !family2 && !family3) return;  // UC and GOX: the title block only
  const bool doubleWidth = family1 && fanType != 0 && fanType != 2;
  if (request_.flangeDrawingMode) {
    const double scale = doubleWidth ? 0.75 : 1.0;
    drawnSheet_ = "Flange";
    NoteView("DrawOutletFlangeDetail", {356, 430, scale, 1});
    DrawOutletFlangeDetail(356, 430, scale, 1);
    NoteView("DrawInletFlangeDetail", {356, 168, scale});
    DrawInletFlangeDetail(356, 168, scale);
    return;
  }
  if (family3 && request_.evaseDrawingMode) {
    drawnSheet_ = "Evase";
    DrawEvaseFlangeDetail();
    return;
  }
  if (doubleWidth) {
    DrawArrangement3(1);
    return;
  }
  // Each family skips the arrangements it lacks; any other text draws Arrangement 9s.
  const std::string& arr = arrangementText;
  if (arr == "Arrangement 1") DrawArrangement1();
  else if (arr == "Arrangement 3s" && family1) DrawArrangement3(2);
  else if (arr == "Arrangement 4" && !family3) DrawArrangement4();
  else if (arr == "Arrangement 8") DrawArrangement8();
  else if (arr == "Arrangement 9f") DrawArrangement9f();
  else DrawArrangement9s();
}

bool PDFDrawings::DrawFittedSheet(const DrawingRequest& request) {
  // Drawn once as the Parts place it, recording what it puts on the page; drawn again, moved,
  // only when that reaches under a title text or leaves the border. False when no placement
  // within reach clears the title texts and the border.
  SheetInk views, detail;
  const std::size_t traced = viewTrace ? viewTrace->size() : 0;
  const std::size_t counted = viewStreamLines ? viewStreamLines->size() : 0;
  ink_ = &views;
  detailInk_ = &detail;
  DrawSheet();
  ink_ = detailInk_ = nullptr;
  const InkBox border{kBorderLeft, kBorderBottom, kBorderRight, kBorderTop};
  const std::vector<InkBox> keepOut = TitleKeepOut();
  if (fittedInk) *fittedInk = {views, detail, keepOut, 0};
  const auto search = [&](const SheetInk& ink, const std::vector<InkBox>& out) {
    if (fittedInk) ++fittedInk->searches;
    return ink.ClearShift(out, border);
  };
  SheetInk whole = views;
  whole.Append(detail);
  InkShift shift = search(whole, keepOut), detailShift = shift;
  bool clear = whole.Faults(keepOut, border, shift) == 0;
  if (!clear && !detail.Empty()) {
    // No move of the whole sheet clears the title: the views move clear, then the detail moves
    // clear of the title and of the moved views. Views that cannot clear refuse the sheet
    // without the detail's search.
    const InkShift viewsShift = search(views, keepOut);
    if (views.Faults(keepOut, border, viewsShift) == 0) {
      std::vector<InkBox> detailKeepOut = keepOut;
      for (const InkBox& b : views.Parts(viewsShift)) detailKeepOut.push_back(b);
      const InkShift own = search(detail, detailKeepOut);
      clear = detail.Faults(detailKeepOut, border, own) == 0;
      if (clear) shift = viewsShift, detailShift = own;
    }
  }
  if (!clear) return false;
  if (shift.dx == 0 && shift.dy == 0 && detailShift.dx == 0 && detailShift.dy == 0) return true;
  if (viewTrace) viewTrace->resize(traced);
  if (viewStreamLines) viewStreamLines->resize(counted);
  OpenInMemory(request);
  sheetShift_ = shift;
  detailShift_ = detailShift;
  DrawSheet();
  sheetShift_ = detailShift_ = {};
  return true;
}

bool PDFDrawings::ComposeDrawing(const DrawingRequest& request, std::string* bytes) {
  if (!OpenInMemory(request)) {
    ResetState();
    return false;
  }
  // A sheet printed with its lines or texts on the title texts would read wrong.
  if (!DrawFittedSheet(request)) {
    ResetState();
    return Refuse(
        "The performance data of the title block (figures and unit names) are too long to "
        "leave room for the drawing's views. Please choose units that give figures with fewer "
        "digits, or units with shorter names.");
  }
  DrawTitleBlock();
  *bytes = CloseInMemory();
  return true;
}

bool PDFDrawings::MakeDrawing(const std::string& fileName, const DrawingRequest& request) {
  std::string bytes;
  if (!ComposeDrawing(request, &bytes)) return false;
  std::string error;
  if (!platform::WriteFileAtomically(fileName, bytes, &error))
    return Refuse("The drawing could not be written.\n" + error);  // the reason names the file
  return true;
}
