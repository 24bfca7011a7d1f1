// Every offered fan drawing and flange or evase sheet, at the frame and class the tests draw
// elsewhere (213T, the first class) and at the other end of both lists (the largest frame the
// drawing allows, the last class): no line or arrowhead runs through a figure. Split by fan type
// and end so the drawings are checked in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/FigureChecks.h"
#include "drawings/sheet/DrawingRules.h"

namespace {

struct StrokeSweepEnd {
  const char* name;
  bool last;  // the largest allowed frame and the last class, else 213T and the first class
};

constexpr StrokeSweepEnd kStrokeSweepEnds[] = {{"Frame213TClass0", false},
                                               {"LastFrameLastClass", true}};

// The family's last class position (classes past it draw as it does).
int LastClassOf(int family) { return family == 3 ? 1 : 2; }

class FigureStrokeSweep : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FigureStrokeSweep, NoLineRunsThroughAFigure) {
  const int type = std::get<0>(GetParam());
  const StrokeSweepEnd& end = kStrokeSweepEnds[std::get<1>(GetParam())];
  const int family = drawing::FanFamily(type);
  const int lastFrame = int(drawing::kMotorFrameTable.size()) - 1;
  int drawings = 0, failing = 0;
  auto check = [&](DrawingRequest r, const std::string& what, int sizeRow) {
    if (end.last) {
      const std::optional<int> limit = drawing::MaxMotorFrame(type, r.arrangementText, sizeRow);
      r.frameText =
          drawing::kMotorFrameTable[std::size_t(std::min(lastFrame, limit.value_or(lastFrame)))];
      r.classIndex = LastClassOf(family);
    }
    figurechecks::RecordedDrawing drawing;
    ASSERT_TRUE(figurechecks::RecordDrawing(r, &drawing)) << what;
    ++drawings;
    const std::vector<std::string> struck = figurechecks::StrokesThroughFigures(drawing);
    if (!struck.empty() && ++failing <= 20)
      ADD_FAILURE() << what << " " << r.frameText << ": " << struck.front() << " (" << struck.size()
                    << " strokes)";
  };
  for (int size : drawing::FamilySizes(family)) {
    const int row = drawing::SizeRow(family, size);
    const std::string sizeText = std::to_string(size);
    const std::string fan =
        std::string(drawing::kDrawingFanTypeTable[std::size_t(type)]) + " " + sizeText;
    for (const std::string& arr : drawing::OfferedArrangements(type, size))
      for (const std::string& discharge : drawing::OfferedDischarges(type, arr, size))
        for (int rotation : {0, 1})
          check(SampleRequest(type, sizeText, arr, discharge, rotation),
                fan + " " + arr + " " + discharge + (rotation ? " CCW" : " CW"), row);
    DrawingRequest flange = SampleRequest(type, sizeText, "Arrangement 1");
    flange.flangeDrawingMode = true;
    check(flange, fan + " flange sheet", row);
    if (family == 3) {
      DrawingRequest evase = SampleRequest(type, sizeText, "Arrangement 1");
      evase.evaseDrawingMode = true;
      check(evase, fan + " evase sheet", row);
    }
  }
  EXPECT_EQ(failing, 0) << "of " << drawings << " drawings";
  EXPECT_GT(drawings, 100);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFanType, FigureStrokeSweep,
    testing::Combine(testing::Values(0, 1, 2, 3, 5, 6, 8, 9), testing::Values(0, 1)),
    [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
      return std::string(drawing::kDrawingFanTypeTable[std::size_t(std::get<0>(info.param))]) +
             "_" + kStrokeSweepEnds[std::get<1>(info.param)].name;
    });

}  // namespace
