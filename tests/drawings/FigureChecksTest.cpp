// The figure checks on the drawings where an engineer found them failing: nested parallel
// dimensions in order across both views, and no line through a figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/FigureChecks.h"
#include "drawings/sheet/DrawingRules.h"

namespace {

struct NamedDrawing {
  int type;
  const char* size;
  const char* arrangement;
  const char* discharge;
  int rotation;
};

std::string NameOf(const NamedDrawing& n) {
  return std::string(drawing::kDrawingFanTypeTable[std::size_t(n.type)]) + " " + n.size + " " +
         n.arrangement + " " + n.discharge + (n.rotation ? " CCW" : " CW");
}

figurechecks::RecordedDrawing Record(const NamedDrawing& n, int classIndex = 0) {
  DrawingRequest r = SampleRequest(n.type, n.size, n.arrangement, n.discharge, n.rotation);
  r.classIndex = classIndex;
  figurechecks::RecordedDrawing out;
  EXPECT_TRUE(figurechecks::RecordDrawing(r, &out)) << NameOf(n);
  return out;
}

TEST(FigureChecks, ViewsEndWhereTheDetailBegins) {
  const figurechecks::RecordedDrawing a = Record({0, "122", "Arrangement 4", "Up Blast", 0});
  ASSERT_LT(a.viewsEnd, a.lines.size());
  // The foundation detail's title comes after the views, the side annotations' notes before.
  auto index = [&](const std::string& text) {
    for (std::size_t i = 0; i < a.lines.size(); ++i)
      if (a.lines[i].find("(" + text + ")") != std::string::npos) return i;
    return a.lines.size();
  };
  EXPECT_LT(index("INLET FLANGE"), a.viewsEnd);
  EXPECT_GT(index("FOUNDATION DETAIL"), a.viewsEnd);
  EXPECT_LT(index("FOUNDATION DETAIL"), a.lines.size());
}

// Sizes whose figures followed another picture's lengths: the overall lengths of the small 9s
// and 9f drawings around their bases, the family-2 Up Blast overall width (a sum of two slots)
// over the support foot, the Arrangement 4 top width over its base, and the Arrangement 3
// outlet pair.
TEST(FigureChecks, NestedFiguresFollowTheirPictures) {
  const NamedDrawing named[] = {
      {8, "66", "Arrangement 9s", "Up Blast", 0},   {5, "66", "Arrangement 8", "Up Blast", 1},
      {6, "37", "Arrangement 8", "Up Blast", 0},    {0, "122", "Arrangement 9s", "Up Blast", 0},
      {2, "365", "Arrangement 9f", "Top Horizontal", 1}, {9, "270", "Arrangement 9s", "Up Blast", 0},
      {0, "122", "Arrangement 4", "Up Blast", 0},   {0, "165", "Arrangement 4", "Down Blast", 1},
      {0, "135", "Arrangement 3s", "Up Blast", 0},  {1, "135", "Arrangement 3d", "Top Angular Up", 1},
  };
  for (const NamedDrawing& n : named)
    for (int classIndex : {0, 2}) {
      const std::vector<std::string> inverted =
          figurechecks::NestedFigureInversions(Record(n, classIndex));
      EXPECT_TRUE(inverted.empty()) << NameOf(n) << " class " << classIndex << ": "
                                    << inverted.front();
    }
}

}  // namespace
