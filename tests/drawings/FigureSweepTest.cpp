// Every offered drawing, read back from the written file: of two parallel dimensions whose spans
// nest on their axis, the longer prints the larger figure. Split by fan type so the drawings are
// checked in parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawings/DimensionParse.h"
#include "drawings/DrawingFixture.h"
#include "drawings/FigureChecks.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

using figurechecks::NestedFigureInversions;

TEST(FigureSweepParse, ReadsEveryPartOfAFigure) {
  PDFDrawings d;
  d.OpenInMemory();
  d.TakeStreamLines();
  d.SetStrokeColor(2);
  d.SetFillColor(2);
  const double values[] = {18.1875, 7, 0.5, 101.9375};
  for (int i = 0; i < 4; ++i) {
    const double y = 100 + 40 * i;
    d.pointX[0] = 100, d.pointY[0] = y;
    d.pointX[1] = 180, d.pointY[1] = y;
    d.pointX[2] = 220, d.pointY[2] = y;
    d.pointX[3] = 300, d.pointY[3] = y;
    d.pointX[4] = 100, d.pointY[4] = y - 30;
    d.pointX[5] = 100, d.pointY[5] = y + 2;
    d.DrawDimension(1, 1, 1, 0, 1, 1, 180, 0, values[i]);
  }
  const std::vector<StreamDimension> dims = Dimensions(d.TakeStreamLines());
  ASSERT_EQ(dims.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(dims[std::size_t(i)].figure, values[i]);
    EXPECT_EQ(dims[std::size_t(i)].extensions.size(), 1u);
  }
}

TEST(FigureSweepParse, FindsAnInvertedPair) {
  // Stacked dimensions, and one standing beyond the outer one's extension lines.
  PDFDrawings d;
  d.OpenInMemory();
  d.SetStrokeColor(2);
  auto draw = [&](double left, double right, double y, double value) {
    d.pointX[0] = left, d.pointY[0] = y;
    d.pointX[1] = (left + right) / 2 - 15, d.pointY[1] = y;
    d.pointX[2] = (left + right) / 2 + 15, d.pointY[2] = y;
    d.pointX[3] = right, d.pointY[3] = y;
    d.pointX[4] = left, d.pointY[4] = 100;
    d.pointX[5] = left, d.pointY[5] = y + 2;
    d.pointX[6] = right, d.pointY[6] = 100;
    d.pointX[7] = right, d.pointY[7] = y + 2;
    d.DrawDimension(1, 1, 1, 1, 1, 1, 180, 0, value);
  };
  draw(100, 300, 200, 29.8125);
  draw(120, 280, 180, 47.0625);
  draw(400, 420, 190, 60);    // beside, not inside
  draw(130, 270, 400, 30.5);  // far above the outer one's extension lines, still within its span
  draw(100.2, 299.8, 60, 50);  // shorter than the first by less than a point
  std::string bytes = d.CloseInMemory();
  EXPECT_EQ(NestedFigureInversions(ContentLines(bytes)).size(), 2u);
}

// Every drawing the Drawing tab offers for the fan type: each size, arrangement, discharge and
// rotation, and the flange and evase sheets.
class FigureSweep : public testing::TestWithParam<int> {};

TEST_P(FigureSweep, OuterDimensionsPrintLargerFigures) {
  const int type = GetParam();
  const int family = drawing::FanFamily(type);
  int drawings = 0, failing = 0;
  auto check = [&](const DrawingRequest& r, const std::string& what) {
    figurechecks::RecordedDrawing drawing;
    ASSERT_TRUE(figurechecks::RecordDrawing(r, &drawing)) << what;
    ++drawings;
    const std::vector<std::string> inverted = NestedFigureInversions(drawing);
    if (!inverted.empty() && ++failing <= 20)
      ADD_FAILURE() << what << ": " << inverted.front() << " (" << inverted.size() << " pairs)";
  };
  for (int size : drawing::FamilySizes(family)) {
    const std::string sizeText = std::to_string(size);
    const std::string fan = std::string(drawing::kDrawingFanTypeTable[type]) + " " + sizeText;
    for (const std::string& arr : drawing::OfferedArrangements(type, size))
      for (const std::string& discharge : drawing::OfferedDischarges(type, arr, size))
        for (int rotation : {0, 1})
          check(SampleRequest(type, sizeText, arr, discharge, rotation),
                fan + " " + arr + " " + discharge + (rotation ? " CCW" : " CW"));
    DrawingRequest flange = SampleRequest(type, sizeText, "Arrangement 1");
    flange.flangeDrawingMode = true;
    check(flange, fan + " flange sheet");
    if (family == 3) {
      DrawingRequest evase = SampleRequest(type, sizeText, "Arrangement 1");
      evase.evaseDrawingMode = true;
      check(evase, fan + " evase sheet");
    }
  }
  EXPECT_EQ(failing, 0) << "of " << drawings << " drawings";
  EXPECT_GT(drawings, 100);
}

INSTANTIATE_TEST_SUITE_P(EveryFanType, FigureSweep, testing::Values(0, 1, 2, 3, 5, 6, 8, 9),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(drawing::kDrawingFanTypeTable[info.param]);
                         });

}  // namespace
