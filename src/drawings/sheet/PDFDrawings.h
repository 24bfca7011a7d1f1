#pragma once
// The dimension-drawing writer: one object holds the drawing being written (a one-page PDF built
// in memory), the point buffer, the dimension record of the fan size and the view state through
// which every view and detail block draws. Each drawing starts from a fresh state, so one
// request gives the same bytes whatever was drawn before.
//
// The view members are grouped by the folder that defines them: sheet (file, primitives,
// dimensions, drivers, loaders, title block), housing (support and scroll outlines),
// housingdims (housing dimensions) and sideview (side supports, side views and annotations).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/sheet/DrawingRequest.h"
#include "drawings/sheet/SheetInk.h"

// A dimension figure: whole inches, the rest and its fraction in sixteenths (0/0 for none);
// notAvailable when the value is below 0.01 or not a number.
class TitlePass;

struct DimensionFigure {
  double whole = 0;
  double rest = 0;
  int numerator = 0;
  int denominator = 0;
  bool notAvailable = false;
};
DimensionFigure SplitDimension(double value);

class PDFDrawings {
 public:
  static constexpr int kPoints = 40;
  static constexpr int kSlots = 100;
  static constexpr int kOrientations = 14;

  PDFDrawings();
  PDFDrawings(const PDFDrawings&) = delete;
  PDFDrawings& operator=(const PDFDrawings&) = delete;

  // ---- Entry --------------------------------------------------------------------------------
  // Checks the selectors, composes the drawing and writes it to fileName by a temporary file and
  // a rename. False after a message (caption "Drawing Error") and with no file written.
  bool MakeDrawing(const std::string& fileName, const DrawingRequest& request);
  // The whole file MakeDrawing would write, or false after a message.
  bool ComposeDrawing(const DrawingRequest& request, std::string* bytes);

  // ---- In-memory drawing (tests and tools) --------------------------------------------------
  // Starts a drawing in memory from the fresh state: header written, no file.
  void OpenInMemory();
  // The same, then sets the selectors' state and loads the dimension record as MakeDrawing
  // does, without drawing any view. False after a message when the selectors are not valid.
  bool OpenInMemory(const DrawingRequest& request);
  // Content-stream lines written since the drawing was opened or since the last call.
  std::vector<std::string> TakeStreamLines();
  // Ends the in-memory drawing and returns the whole file.
  std::string CloseInMemory();
  // Which sheet the last drawing drew: "Arrangement 1" ... "Arrangement 9s", "Flange", "Evase",
  // or empty for the title block alone.
  const std::string& DrawnSheet() const { return drawnSheet_; }
  // When set, the arrangement drivers note each view call with its arguments and the shared
  // state (mirror, shifts) in force.
  std::vector<std::string>* viewTrace = nullptr;
  // When set with viewTrace, each noted view call also notes how many content-stream lines were
  // written before it, so a test can tell the lines of the views from those of the details.
  std::vector<std::size_t>* viewStreamLines = nullptr;
  // What the sheet put on the page as first drawn, and where the title keeps it out.
  struct FittedInk {
    SheetInk views, detail;
    std::vector<InkBox> keepOut;
    int searches = 0;  // placements searched: the whole sheet, the views, the detail
  };
  // When set, the next drawing leaves its fitted ink here.
  FittedInk* fittedInk = nullptr;

  // ---- File frame ---------------------------------------------------------------------------
  void WriteHeader(std::string_view title);
  void WriteFontObject(int objectNumber, std::string_view baseFont);
  void WriteTrailer();

  // ---- Primitives ---------------------------------------------------------------------------
  void DrawLine(double x1, double y1, double x2, double y2);
  void DrawLineInt(int x1, int y1, int x2, int y2);
  void DrawSegments(int n);
  void DrawPolyline(int n);
  void DrawQuad(double ox, double oy, double x1, double y1, double x2, double y2, double x3,
                double y3, double x4, double y4);
  void DrawRect(double x, double y, double width, double height);
  // A box filled in a palette colour, without outline; the fill colour stays set.
  void FillBox(double x, double y, double width, double height, int color);
  void DrawArc(double cx, double cy, double radius, double angle1, double angle2);
  void DrawCircle(double cx, double cy, double radius);
  // text is UTF-8; it is written in Windows-1252.
  void DrawText(int font, int size, int scaleX, int scaleY, float x, float y,
                std::string_view text);
  void DrawRotatedText(int font, int size, int scaleX, int scaleY, double x, double y,
                       double angle, std::string_view text);
  void SetStrokeColor(int index);
  void SetFillColor(int index);
  void SetLineWidth(int width);
  void SetDash(int style);
  void PlacePoints(double ox, double oy);
  void PlaceSegments(double ox, double oy, int n);

  // ---- Dimensions and leaders ---------------------------------------------------------------
  void DrawDimension(int line01, int line23, int line45, int line67, int arrow0, int arrow3,
                     double angle0, double angle3, double value);
  // Moves the inner ends of the two pieces of a horizontal dimension line (points 1 and 2)
  // apart, evenly, where its figure (laid out from dx) would not fit between them; DrawDimension
  // puts them back after drawing.
  void OpenGapForFigure(int line01, int line23, const DimensionFigure& f, double dx);
  void DrawDimensionLines(int line01, int line23, int line45, int line67, int arrow0,
                          int arrow3, double angle0, double angle3);
  void DrawLeader(double angle);
  void DrawDiameterMark(double x, double y, double radius);
  void DrawArrowhead(double x, double y, double angle);
  void DrawOutletSides(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double factor, int angle);

  // ---- Drawing object -----------------------------------------------------------------------
  void SetOrientation();
  void FindFrameIndex(std::string_view frame);
  void LoadDimensionsFam1(int size, int classCode, int angle);
  void LoadDimensionsFam2(int size, int classCode, int angle);
  void LoadDimensionsFam3(int size, int classCode, int angle);
  static std::string KeywaySize(double diameter);

  // ---- Arrangement drivers ------------------------------------------------------------------
  void DrawArrangement1();
  void DrawArrangement3(int variant);
  void DrawArrangement4();
  void DrawArrangement8();
  void DrawArrangement9f();
  void DrawArrangement9s();

  // ---- Title block and logo -----------------------------------------------------------------
  void DrawTitleBlock();
  // The ink boxes of the title block's texts for the request in force (the date at its widest
  // month), and the block's frame: where no view may reach.
  std::vector<InkBox> TitleKeepOut();
  void DrawLogo(int a, int b);

  // ---- Detail blocks and sheets (sheet/EmptyDetails.cpp until they are drawn) ---------------
  void DrawUnitaryBaseDetail(double x, double y, int side);
  void DrawFoundationDetailArr3(double x, double y, double width, double height, int type);
  void DrawFoundationDetailArr4(double x, double y, int side);
  void DrawFoundationDetailArr8(double x, double y);
  void DrawFoundationDetailArr9f(double x, double y, int variant);
  void DrawFoundationDetailArr9s(double x, double y);
  void DrawOutletFlangeDetail(double x, double y, double scaleX, double scaleY);
  void DrawInletFlangeDetail(double x, double y, double scale);
  void DrawEvaseFlangeDetail();

  // ---- Housing view outlines (housing/) -----------------------------------------------------
  void DrawHousingSupportArr1(double x, double y, int side);
  void DrawHousingSupportArr3(double x, double y, int variant);
  void DrawHousingSupportArr4(double x, double y);
  void DrawHousingSupportArr8(double x, double y);
  void DrawHousingSupportArr9f(double x, double y, int motorSide);
  void DrawHousingSupportArr9s(double x, double y);
  void DrawHousingViewArr1Fam1(double x, double y, int o);
  void DrawHousingViewArr1Fam2(double x, double y, int o);
  void DrawHousingViewArr1Fam3(double x, double y, int o);
  void DrawHousingViewArr3(double x, double y, int o);
  void DrawHousingViewArr4Fam1(double x, double y, int o);
  void DrawHousingViewArr4Fam2(double x, double y, int o);
  void DrawHousingViewArr8Fam1(double x, double y, int o);
  void DrawHousingViewArr8Fam2(double x, double y, int o);
  void DrawHousingViewArr8Fam3(double x, double y, int o);
  void DrawHousingViewArr9fFam1(double x, double y, int o);
  void DrawHousingViewArr9fFam2(double x, double y, int o);
  void DrawHousingViewArr9fFam3(double x, double y, int o);
  void DrawHousingViewArr9sFam1(double x, double y, int o);
  void DrawHousingViewArr9sFam2(double x, double y, int o);
  void DrawHousingViewArr9sFam3(double x, double y, int o);

  // ---- Housing view dimensions (housingdims/) -----------------------------------------------
  void DrawHousingDimensionsArr1Fam1(double x, double y);
  void DrawHousingDimensionsArr1Fam2(double x, double y);
  void DrawHousingDimensionsArr1Fam3(double x, double y);
  void DrawHousingDimensionsArr3(double x, double y);
  void DrawHousingDimensionsArr4Fam1(double x, double y);
  void DrawHousingDimensionsArr4Fam2(double x, double y);
  void DrawHousingDimensionsArr8Fam1(double x, double y);
  void DrawHousingDimensionsArr8Fam2(double x, double y);
  void DrawHousingDimensionsArr8Fam3(double x, double y);
  void DrawHousingDimensionsArr9fFam1(double x, double y, int motorSide);
  void DrawHousingDimensionsArr9fFam2(double x, double y, int motorSide);
  void DrawHousingDimensionsArr9fFam3(double x, double y, int motorSide);
  void DrawHousingDimensionsArr9sFam1(double x, double y);
  void DrawHousingDimensionsArr9sFam2(double x, double y);
  void DrawHousingDimensionsArr9sFam3(double x, double y);

  // ---- Side view outlines and annotations (sideview/) ---------------------------------------
  void DrawSideSupportArr1(double x, double y, int variant, double sign);
  void DrawSideSupportArr4(double x, double y, int side);
  void DrawSideSupportArr8(double x, double y);
  void DrawSideSupportArr9f(double x, double y, int variant);
  void DrawSideSupportArr9s(double x, double y);
  void DrawSideDrivePartsArr1(double x, double y, double sign);
  void DrawSideViewArr1Fam1(double x, double y, double sign);
  void DrawSideViewArr1Fam2(double x, double y, double sign);
  void DrawSideViewArr1Fam3(double x, double y, double sign);
  void DrawSideViewArr3d(double x, double y, double sign);
  void DrawSideViewArr3s(double x, double y, double sign);
  void DrawSideViewArr4Fam1(double x, double y, double sign);
  void DrawSideViewArr4Fam2(double x, double y, double sign);
  void DrawSideViewArr8Fam1(double x, double y, double sign);
  void DrawSideViewArr8Fam2(double x, double y, double sign);
  void DrawSideViewArr8Fam3(double x, double y, double sign);
  void DrawSideViewArr9fFam1(double x, double y, double sign);
  void DrawSideViewArr9fFam2(double x, double y, double sign);
  void DrawSideViewArr9fFam3(double x, double y, double sign);
  void DrawSideViewArr9sFam1(double x, double y, double sign);
  void DrawSideViewArr9sFam2(double x, double y, double sign);
  void DrawSideViewArr9sFam3(double x, double y, double sign);
  // Centre lines of a side view, cyan centre-line style; black solid afterwards.
  void DrawCenterlineCross(double x, double y, double driveEnd, double inletEnd, double topEnd,
                           double bottomEnd, double sign);
  void DrawSideBaseBlock(double x, double y, double sign);
  void DrawSideBearingArr8(double cx, double y);
  void DrawSideMotorArr9f(double x0, double y);
  void DrawSideAnnotationsArr1Fam13(double x, double y, double offset);
  void DrawSideAnnotationsArr1Fam2(double x, double y, double offset);
  void DrawSideAnnotationsArr3d(double x, double y, double offset);
  void DrawSideAnnotationsArr3s(double x, double y, double offset);
  void DrawSideAnnotationsArr4Fam1(double x, double y, double offset);
  void DrawSideAnnotationsArr4Fam2(double x, double y, double offset);
  void DrawSideAnnotationsArr8Fam13(double x, double y, double offset);
  void DrawSideAnnotationsArr8Fam2(double x, double y, double offset);
  void DrawSideAnnotationsArr9fFam13(double x, double y, double offset);
  void DrawSideAnnotationsArr9fFam2(double x, double y, double offset);
  void DrawSideAnnotationsArr9sFam13(double x, double y, double offset);
  void DrawSideAnnotationsArr9sFam2(double x, double y, double offset);

  // ---- State the views share ----------------------------------------------------------------
  // Point buffer: segment i runs from (pointX[i], pointY[i]) to (pointX2[i], pointY2[i]).
  std::array<double, kPoints> pointX{};
  std::array<double, kPoints> pointY{};
  std::array<double, kPoints> pointX2{};
  std::array<double, kPoints> pointY2{};

  // Dimension record: slots in inches (an unwritten slot prints "N/A"), hole codes and callouts.
  std::array<double, kSlots> dimension{};
  int holeCountCode = 0;
  int baseHoleCode = 0;
  std::array<std::string, 6> holeText;
  std::string channelText;
  std::array<std::string, 3> keywayText;
  bool smallSize = false;

  int pageCount = 1;
  int strokeColor = 0;
  int orientation = 0;  // 2 x discharge position + 1 when counter-clockwise
  int fanSize = 0;
  int classCode = 0;
  int dischargeAngle = 0;  // 0, 45, 90, 135, 180, 270 or 315
  int rotation = 0;        // 1 clockwise, 2 counter-clockwise
  int frameIndex = 0;
  int baseTextSize = 12;
  int textScaleX = 1;
  int textScaleY = 1;
  int pageHeight = 612;
  int pageWidth = 792;
  int fanType = 0;
  int classIndex = 0;
  double degToRad = 0;
  double mirror = 1.0;  // x offsets are multiplied by it when points are placed
  double dimTextDx = 0;
  double dimTextDy = 0;
  double viewShift = 0;  // vertical shift of the large Arrangement 3 and 8 views (added to y)
  double arr8SideShift = 0;
  double driveShift = 0;
  std::string frameText;
  std::string dischargeText;
  std::string arrangementText;
  bool diameterMarkMode = false;
  bool large9s = false;
  bool family1 = false;
  bool family2 = false;
  bool family3 = false;
  // This drawing's copy of the view-shift base table; only the Arrangement 8 driver writes it.
  std::array<double, kOrientations> viewShiftBase{};

  // The sheet border the title block draws (2 wide about these lines).
  static constexpr double kBorderLeft = 30, kBorderBottom = 30, kBorderRight = 762,
                          kBorderTop = 581.4;

  // Side mirror of the side views, by orientation.
  static constexpr std::array<double, kOrientations> kSideMirror{1,  -1, -1, 1, -1, 1, -1,
                                                                  1,  -1, 1,  1, -1, 1, -1};
  // The view-shift base each drawing starts from, by orientation.
  static constexpr std::array<double, kOrientations> kViewShiftBase{
      -96, -96, -93.93, -93.93, -89, -89, -86, -86, -79, -79, -112.46, -112.46, -112.46, -112.46};

 private:
  void ResetState();
  bool ApplyRequest(const DrawingRequest& request);
  void DrawSheet();
  void DrawTitleBlockPass(TitlePass& pass);
  // Draws the sheet, moved as a whole when its views would reach under the title texts, or its
  // views and detail each moved when no move of the whole clears them; false when nothing does.
  bool DrawFittedSheet(const DrawingRequest& request);
  void WriteCurve(double x0, double y0, double c1x, double c1y, double c2x, double c2y,
                  double x1, double y1);
  void InkBoxOutline(double x, double y, double width, double height);
  void Line(std::string_view text);
  std::size_t OrientationRow() const;
  void StartPart(std::string_view member);
  void NoteView(const char* member, const std::vector<double>& args);  // orientation kept inside the 14-row tables
  void LoadDimensions(int family, int size, int code, int angle);
  void LoadHoleTexts(int family, int row, int angle);

  DrawingRequest request_;
  std::string file_;         // bytes before the content stream
  std::string stream_;       // the content stream so far
  std::size_t streamTaken_ = 0;
  std::array<std::size_t, 20> offsets_{};  // byte offset of each object
  std::string drawnSheet_;
  SheetInk* ink_ = nullptr;        // records the sheet's geometry while it is fitted
  SheetInk* detailInk_ = nullptr;  // records the detail apart while the sheet is fitted
  InkShift sheetShift_{};          // the move of the whole sheet, added as each primitive writes
  InkShift detailShift_{};         // the detail's move, which it takes once it starts
  int inkFont_ = 5;                // the font and size a rotated text shows in
  int inkSize_ = 12;
};
