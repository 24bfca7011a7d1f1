// Every offered drawing, read back from the written file: a dimension whose extension lines lie
// outside another's on the same axis prints the larger figure. Split by fan type so the
// drawings are checked in parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawings/DimensionParse.h"
#include "drawings/DrawingFixture.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// A dimension in its own frame: the direction of its line, where its ends lie along it, where
// its line lies across it, and how far across its extension lines reach.
struct Frame {
  int angle;
  double lo, hi;
  double across;
  double reachLo, reachHi;
  double figure;
};

Frame FrameOf(const StreamDimension& d) {
  double ux = d.x3 - d.x0, uy = d.y3 - d.y0;
  const double length = std::hypot(ux, uy);
  ux /= length, uy /= length;
  if (ux < -1e-9 || (std::fabs(ux) < 1e-9 && uy < 0)) ux = -ux, uy = -uy;
  const double nx = -uy, ny = ux;
  const double a = d.x0 * ux + d.y0 * uy, b = d.x3 * ux + d.y3 * uy;
  Frame f{int(std::lround(std::atan2(uy, ux) * 180 / M_PI)), std::min(a, b), std::max(a, b),
          d.x0 * nx + d.y0 * ny, 0, 0, d.figure};
  f.reachLo = f.reachHi = f.across;
  for (const auto& e : d.extensions) {
    for (double v : {e[0] * nx + e[1] * ny, e[2] * nx + e[3] * ny}) {
      f.reachLo = std::min(f.reachLo, v);
      f.reachHi = std::max(f.reachHi, v);
    }
  }
  return f;
}

// Outer spans inner on the same axis, longer by a point, with inner's line between outer's
// extension lines.
bool Encloses(const Frame& outer, const Frame& inner) {
  constexpr double kTol = 0.5;
  return outer.angle == inner.angle && outer.lo <= inner.lo + kTol &&
         outer.hi >= inner.hi - kTol && (outer.hi - outer.lo) - (inner.hi - inner.lo) >= 1.0 &&
         inner.across >= outer.reachLo - kTol && inner.across <= outer.reachHi + kTol;
}

// Every pair of the drawing whose outer dimension prints no larger figure than the inner one.
std::vector<std::string> InvertedPairs(const std::string& bytes) {
  std::vector<Frame> frames;
  for (const StreamDimension& d : Dimensions(ContentLines(bytes)))
    if (std::isfinite(d.figure)) frames.push_back(FrameOf(d));
  std::vector<std::string> out;
  for (const Frame& outer : frames)
    for (const Frame& inner : frames)
      if (&outer != &inner && Encloses(outer, inner) && !(outer.figure > inner.figure))
        out.push_back(std::to_string(outer.figure) + " drawn outside " +
                      std::to_string(inner.figure));
  return out;
}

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
  // Stacked dimensions: the outer one's extension lines frame the inner one's line.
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
  draw(400, 420, 190, 60);  // beside, not inside
  std::string bytes = d.CloseInMemory();
  EXPECT_EQ(InvertedPairs(bytes).size(), 1u);
}

// Every drawing the Drawing tab offers for the fan type: each size, arrangement, discharge and
// rotation, and the flange and evase sheets.
class FigureSweep : public testing::TestWithParam<int> {};

TEST_P(FigureSweep, OuterDimensionsPrintLargerFigures) {
  const int type = GetParam();
  const int family = drawing::FanFamily(type);
  int drawings = 0, failing = 0;
  auto check = [&](const DrawingRequest& r, const std::string& what) {
    PDFDrawings d;
    std::string bytes;
    ASSERT_TRUE(d.ComposeDrawing(r, &bytes)) << what;
    ++drawings;
    const std::vector<std::string> inverted = InvertedPairs(bytes);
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
