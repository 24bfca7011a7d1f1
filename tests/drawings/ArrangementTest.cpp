// Which sheet a request draws, and where the drivers place the views with which state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// The view calls of one drawing, as the drivers note them.
std::vector<std::string> Trace(const DrawingRequest& request, PDFDrawings* used = nullptr) {
  // A caller passes its own object to look at its state afterwards or to draw several requests
  // with it; otherwise a fresh one is used.
  PDFDrawings local;
  PDFDrawings& d = used ? *used : local;
  std::vector<std::string> trace;
  d.viewTrace = &trace;
  std::string bytes;
  EXPECT_TRUE(d.ComposeDrawing(request, &bytes));
  // The trace belongs to this call while a passed object lives on, so the pointer must not stay
  // behind in it.
  d.viewTrace = nullptr;
  return trace;
}

std::string Find(const std::vector<std::string>& trace, const std::string& member) {
  // The space after the name keeps DrawSideAnnotationsArr1Fam1 from matching
  // DrawSideAnnotationsArr1Fam13. Only the first call of a view is returned.
  for (const std::string& t : trace)
    if (t.rfind(member + " ", 0) == 0) return t;
  // A text rather than an empty string, so a failed comparison names the view, and a test can
  // check that a view was left out.
  return "(not called: " + member + ")";
}

}  // namespace

TEST(DrawingDispatch, SheetBySelectors) {
  struct Case {
    DrawingRequest request;
    const char* sheet;
  };
  DrawingRequest jClass1 = SampleRequest(2, "245", "Arrangement 3s");
  jClass1.classIndex = 1;
  DrawingRequest flangeJdw = SampleRequest(3, "245", "Arrangement 3d");
  flangeJdw.flangeDrawingMode = true;
  DrawingRequest evase = SampleRequest(9, "270", "Arrangement 1");
  evase.evaseDrawingMode = true;
  // Flange and evase mode win over the arrangement text: flangeJdw asks for "Arrangement 3d" but
  // expects "Flange". The last two cases expect no sheet name.
  const Case cases[] = {
      {jClass1, "Arrangement 3s"},
      {SampleRequest(1, "245", "Arrangement 8"), "Arrangement 3d"},
      {SampleRequest(5, "26", "Arrangement 3s"), "Arrangement 9s"},
      {SampleRequest(9, "270", "Arrangement 4"), "Arrangement 9s"},
      {SampleRequest(0, "245", "Something else"), "Arrangement 9s"},
      {flangeJdw, "Flange"},
      {evase, "Evase"},
      {SampleRequest(4, "245", "Arrangement 1"), ""},
      {SampleRequest(7, "245", ""), ""},
  };
  for (const Case& c : cases) {
    PDFDrawings d;
    std::string bytes;
    // Composing must succeed for the cases without a sheet name as well.
    ASSERT_TRUE(d.ComposeDrawing(c.request, &bytes)) << c.sheet;
    EXPECT_EQ(d.DrawnSheet(), c.sheet);
  }
  PDFDrawings d;
  ASSERT_TRUE(d.OpenInMemory(jClass1));
  // The request was given classIndex 1, yet the opened drawing must hold class code 3.
  EXPECT_EQ(d.classCode, 3);
}

TEST(DrawingDispatch, FlangeScaleAndDriveShift) {
  DrawingRequest jdw = SampleRequest(3, "245", "Arrangement 3d");
  jdw.flangeDrawingMode = true;
  // The cut length is that of the expected text, so the two must be changed together. The
  // arguments after it are left unchecked.
  EXPECT_EQ(Find(Trace(jdw), "DrawOutletFlangeDetail").substr(0, 37),
            "DrawOutletFlangeDetail 356 430 0.75 1");
  DrawingRequest h = SampleRequest(0, "245", "Arrangement 1");
  h.flangeDrawingMode = true;
  // The expected text ends in a space, so the last number is compared whole: 1 does not pass for
  // 1.5.
  EXPECT_EQ(Find(Trace(h), "DrawInletFlangeDetail").substr(0, 32), "DrawInletFlangeDetail 356 168 1 ");
  PDFDrawings d;
  ASSERT_TRUE(d.OpenInMemory(SampleRequest(5, "13", "Arrangement 1")));
  EXPECT_EQ(d.driveShift, 5.68);
  // Opened again on the same object, so this also shows that the second request replaces the first
  // one's shift.
  ASSERT_TRUE(d.OpenInMemory(SampleRequest(5, "33", "Arrangement 1")));
  EXPECT_EQ(d.driveShift, 8.12);
}

TEST(DrawingPlacement, Arrangement1ByRotation) {
  const auto cw = Trace(SampleRequest(0, "245", "Arrangement 1", "Up Blast", 0));
  // Compared whole, so the state noted behind the bar is checked along with the position.
  EXPECT_EQ(Find(cw, "DrawHousingViewArr1Fam1"),
            "DrawHousingViewArr1Fam1 525 415 0 | mirror 1 viewShift 0 driveShift 0 large9s 0");
  EXPECT_EQ(Find(cw, "DrawSideViewArr1Fam1").substr(0, 30), "DrawSideViewArr1Fam1 165 415 1");
  EXPECT_EQ(Find(cw, "DrawSideAnnotationsArr1Fam13"),
            "DrawSideAnnotationsArr1Fam13 165 415 0 | mirror 1 viewShift 0 driveShift 0 large9s 0");
  EXPECT_EQ(Find(cw, "DrawUnitaryBaseDetail").substr(0, 32), "DrawUnitaryBaseDetail 225 210 2 ");
  const auto ccw = Trace(SampleRequest(0, "245", "Arrangement 1", "Up Blast", 1));
  // The other rotation mirrors the sheet about x = 390: the housing view goes from 525 to 255 and
  // the side view from 165 to 615, and both pairs add up to 780.
  EXPECT_EQ(Find(ccw, "DrawHousingViewArr1Fam1").substr(0, 31), "DrawHousingViewArr1Fam1 255 415");
  EXPECT_EQ(Find(ccw, "DrawSideViewArr1Fam1").substr(0, 31), "DrawSideViewArr1Fam1 615 415 -1");
  EXPECT_NE(Find(ccw, "DrawSideAnnotationsArr1Fam13").find("mirror -1"), std::string::npos);
  // The base detail keeps its place in both rotations; only its third number changes, from 2 to 1.
  EXPECT_EQ(Find(ccw, "DrawUnitaryBaseDetail").substr(0, 32), "DrawUnitaryBaseDetail 225 210 1 ");
}

TEST(DrawingPlacement, Arrangement3And4Details) {
  const auto a3s = Trace(SampleRequest(0, "245", "Arrangement 3s", "Top Horizontal", 0));
  EXPECT_EQ(Find(a3s, "DrawFoundationDetailArr3").substr(0, 41),
            "DrawFoundationDetailArr3 240 60 86.66 110");
  // The bar ends the arguments, so this pins 2 as the last of them.
  EXPECT_NE(Find(a3s, "DrawFoundationDetailArr3").find("86.66 110 2 |"), std::string::npos);
  const auto a4 = Trace(SampleRequest(0, "245", "Arrangement 4", "Bottom Horizontal", 1));
  EXPECT_EQ(Find(a4, "DrawSideSupportArr4").substr(0, 30), "DrawSideSupportArr4 590 430 2 ");
  EXPECT_EQ(Find(a4, "DrawFoundationDetailArr4").substr(0, 35), "DrawFoundationDetailArr4 300 160 2 ");
  // The annotations come before the side support and view.
  std::size_t annotations = 0, support = 0;
  for (std::size_t i = 0; i < a4.size(); ++i) {
    if (a4[i].rfind("DrawSideAnnotationsArr4Fam1", 0) == 0) annotations = i;
    if (a4[i].rfind("DrawSideSupportArr4", 0) == 0) support = i;
  }
  // If the support is never drawn, its index stays 0 and the strict comparison fails.
  EXPECT_LT(annotations, support);
}

TEST(DrawingPlacement, ViewShiftsAndTheirBaseRow) {
  // Arrangement 3, large, Up Blast clockwise: -96 + 112.
  PDFDrawings d;
  const auto a3 = Trace(SampleRequest(0, "600", "Arrangement 3s"), &d);
  // The space after the number keeps 16 from matching 160 or 16.5.
  EXPECT_NE(Find(a3, "DrawHousingSupportArr3").find("viewShift 16 "), std::string::npos);
  // Arrangement 8, family 1, large, Top Angular Up clockwise: -93.93 + 101.22.
  const auto f1 = Trace(SampleRequest(0, "600", "Arrangement 8", "Top Angular Up"));
  EXPECT_NE(Find(f1, "DrawHousingSupportArr8").find("viewShift 7.29 "), std::string::npos);
  // Family 2 at the same row writes -101.21 into this drawing's base row.
  PDFDrawings f2d;
  const auto f2 = Trace(SampleRequest(5, "33", "Arrangement 8", "Top Angular Up"), &f2d);
  // The shift is the rewritten base plus the same 101.22 as in family 1: -101.21 + 101.22 = 0.01.
  EXPECT_NE(Find(f2, "DrawHousingSupportArr8").find("viewShift 0.01 "), std::string::npos);
  EXPECT_EQ(f2d.viewShiftBase[2], -101.21);
  EXPECT_NE(Find(f2, "DrawHousingViewArr8Fam2").find("driveShift 8.25765"), std::string::npos);
  // ...and the next drawing starts from the table again: a large Arrangement 3 Up Blast after
  // a family-2 Arrangement 8 Up Blast.
  ASSERT_FALSE(Trace(SampleRequest(5, "33", "Arrangement 8"), &f2d).empty());
  EXPECT_EQ(f2d.viewShiftBase[0], -101.21);
  const auto after = Trace(SampleRequest(0, "600", "Arrangement 3s"), &f2d);
  // A base row left over from the drawing before would give -101.21 + 112 = 10.79 instead of 16.
  EXPECT_NE(Find(after, "DrawHousingSupportArr3").find("viewShift 16 "), std::string::npos);
  EXPECT_EQ(f2d.viewShiftBase[0], -96);
}

TEST(DrawingPlacement, Arrangement9sSmallAndLarge) {
  const auto small = Trace(SampleRequest(5, "13", "Arrangement 9s"));
  // No space follows the number, so further digits in the trace are accepted.
  EXPECT_NE(Find(small, "DrawHousingViewArr9sFam2").find("driveShift 7.76556"), std::string::npos);
  PDFDrawings d;
  const auto large = Trace(SampleRequest(0, "600", "Arrangement 9s"), &d);
  // The large drawing borrows the Arrangement 1 housing view, with large9s set during that call
  // and cleared again by the time the foundation detail is drawn.
  EXPECT_NE(Find(large, "DrawHousingViewArr1Fam1").find("large9s 1"), std::string::npos);
  EXPECT_NE(Find(large, "DrawFoundationDetailArr9s").find("large9s 0"), std::string::npos);
  // Position 0 means that Find returned its "not called" text: the large drawing leaves the side
  // support out.
  EXPECT_EQ(Find(large, "DrawSideSupportArr9s").rfind("(not called", 0), 0u);
  // The drawing must not leave its temporary state behind in the object.
  EXPECT_FALSE(d.large9s);
  EXPECT_EQ(d.mirror, 1.0);
}
