// The figure checks on the drawings where an engineer found them failing: nested parallel
// dimensions in order across both views, and no line through a figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/FigureChecks.h"
#include "drawings/SweepChecks.h"
#include "drawings/sheet/DrawingRules.h"

namespace {

struct NamedDrawing {
  int type;
  const char* size;
  const char* arrangement;
  const char* discharge;
  int rotation;
};

std::string NamedDrawingText(const NamedDrawing& n) {
  return std::string(drawing::kDrawingFanTypeTable[std::size_t(n.type)]) + " " + n.size + " " +
         n.arrangement + " " + n.discharge + (n.rotation ? " CCW" : " CW");
}

figurechecks::RecordedDrawing RecordNamedDrawing(const NamedDrawing& n, int classIndex = 0) {
  DrawingRequest r = SampleRequest(n.type, n.size, n.arrangement, n.discharge, n.rotation);
  r.classIndex = classIndex;
  figurechecks::RecordedDrawing out;
  EXPECT_TRUE(figurechecks::RecordDrawing(r, &out)) << NamedDrawingText(n);
  return out;
}

TEST(FigureChecks, ViewsEndWhereTheDetailBegins) {
  const figurechecks::RecordedDrawing a = RecordNamedDrawing({0, "122", "Arrangement 4", "Up Blast", 0});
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
  // Each view call is a part from its first line; the detail's part starts where the views end.
  ASSERT_GE(a.parts.size(), 2u);
  EXPECT_EQ(a.parts.front().name, "DrawHousingSupportArr4");
  EXPECT_EQ(a.parts.back().name, "DrawFoundationDetailArr4");
  EXPECT_EQ(a.parts.back().start, a.viewsEnd);
  EXPECT_LT(a.parts.front().start, index("INLET FLANGE"));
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
          figurechecks::NestedFigureInversions(RecordNamedDrawing(n, classIndex));
      EXPECT_TRUE(inverted.empty()) << NamedDrawingText(n) << " class " << classIndex << ": "
                                    << inverted.front();
    }
}

// Figures that lines ran through: the two-digit keyway lengths moved beside their lines, the
// outlet width of the large family-1 Arrangement 9s sizes on the vertical centre line and the
// outlet flange's corner, the Arrangement 3 keyway pair on the drafted outlet and housing lines,
// figures wider than the gap of their line (two digits in a narrow gap, three in a wide one), and
// the housing-view figures of families 2 and 3 on the support's sides and the outlet's extension
// line.
TEST(FigureChecks, NoLineRunsThroughTheFigures) {
  const NamedDrawing named[] = {
      {9, "600", "Arrangement 1", "Top Angular Up", 1}, {0, "542", "Arrangement 3s", "Up Blast", 0},
      {1, "542", "Arrangement 3d", "Up Blast", 1},      {5, "37", "Arrangement 9s", "Up Blast", 0},
      {0, "600", "Arrangement 9s", "Bottom Horizontal", 0},
      {2, "982", "Arrangement 9s", "Top Angular Up", 1},
      {1, "122", "Arrangement 3d", "Top Angular Up", 0},
      {0, "300", "Arrangement 3s", "Top Angular Up", 0},
      {3, "122", "Arrangement 3d", "Bottom Angular Up", 1},
      {0, "122", "Arrangement 9s", "Top Horizontal", 0},
      {5, "49", "Arrangement 1", "Up Blast", 0},
      {8, "66", "Arrangement 9s", "Top Angular Down", 1},
      {5, "29", "Arrangement 8", "Up Blast", 1},
      {6, "60", "Arrangement 8", "Top Horizontal", 0},
      {8, "5", "Arrangement 9f", "Bottom Angular Up", 0},
      {9, "270", "Arrangement 1", "Bottom Horizontal", 0},
      {9, "542", "Arrangement 1", "Up Blast", 0},
      {9, "600", "Arrangement 8", "Up Blast", 1},
      {9, "730", "Arrangement 9s", "Up Blast", 1},
  };
  for (const NamedDrawing& n : named) {
    const std::vector<std::string> struck = figurechecks::StrokesThroughFigures(RecordNamedDrawing(n));
    EXPECT_TRUE(struck.empty()) << NamedDrawingText(n) << ": " << struck.front();
  }
}

}  // namespace

namespace {

// The checks' own crossing test: a line through a box's inside crosses it, one along or ending
// on its edge, or passing a corner, does not.
TEST(PaintCrossing, ALineCrossesOnlyTheBoxInside) {
  const paint::Box box{10, 10, 20, 14};
  const struct {
    const char* what;
    paint::Pt a, b;
    bool crosses;
  } cases[] = {
      {"across the middle", {0, 12}, {30, 12}, true},
      {"ending inside", {0, 12}, {11, 12}, true},
      {"wholly inside", {12, 11}, {13, 13}, true},
      {"steep, through a corner's inside", {9, 9}, {11, 16}, true},
      {"along the top edge", {0, 14}, {30, 14}, false},
      {"ending on the left edge", {0, 12}, {10, 12}, false},
      {"touching one corner only", {8, 12}, {12, 16}, false},
      {"beside it", {21, 0}, {21, 30}, false},
      {"a diagonal passing outside the corner", {15, 0}, {25, 13}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paint::Crosses(c.a, c.b, box), c.crosses) << c.what;
    EXPECT_EQ(paint::Crosses(c.b, c.a, box), c.crosses) << c.what << ", reversed";
  }
}

// Text boxes come from the fonts' metric files: a figure's advance, and the ink of a capital
// letter and of a descender.
TEST(PaintCrossing, TextsAreMeasuredFromTheFontMetrics) {
  const afm::Extent digits = afm::Measure(5, 10, 1, 1, "1234567890");
  EXPECT_NEAR(digits.width, 55.6, 1e-9);  // every digit of the sans face is 556/1000 wide
  const afm::Extent word = afm::Measure(5, 10, 1, 1, "Hg");
  EXPECT_NEAR(word.high, 7.29, 1e-9);  // H's cap height
  EXPECT_LT(word.low, -1.5);           // g's descender
  EXPECT_GT(afm::Measure(10, 10, 1, 1, "W").width, afm::Measure(5, 10, 1, 1, "W").width);
}

}  // namespace

namespace {

// The checks read the stream's numbers exactly as strtod does: every two-decimal value the writer
// prints across the page and past it, six-decimal values of its rotations, and words that are
// not plain decimals.
TEST(PaintCrossing, NumbersReadAsStrtodReadsThem) {
  auto same = [](const char* word) {
    char* a = nullptr;
    char* b = nullptr;
    const double x = paint::Decimal(word, &a), y = std::strtod(word, &b);
    return std::memcmp(&x, &y, sizeof x) == 0 && a == b;
  };
  char word[40];
  for (int i = -300000; i <= 300000; ++i) {
    std::snprintf(word, sizeof word, "%.2f", i / 100.0);
    ASSERT_TRUE(same(word)) << word;
    std::snprintf(word, sizeof word, "%f", i * 0.0173);
    ASSERT_TRUE(same(word)) << word;
  }
  for (const char* odd : {"-0", ".5", "5.", "-", "+7", "1e3", "2.5E-1", "0x1A", "abc", "3)",
                          "1.2.3", "12345678901234567890", "0.12345678901234567", "nan"})
    EXPECT_TRUE(same(odd)) << odd;
}

// A detail and one view, as lines of a content stream, with the job line that starts the title.
sweep::Swept DetailBeside(std::vector<std::string> view, std::vector<std::string> detail) {
  figurechecks::RecordedDrawing r;
  r.parts.push_back({"DrawHousingViewArr1Fam3", 0});
  r.lines = std::move(view);
  r.parts.push_back({"DrawUnitaryBaseDetail", r.lines.size()});
  r.viewsEnd = r.lines.size();
  r.lines.insert(r.lines.end(), detail.begin(), detail.end());
  for (const char* title : {"BT 0 TL /F5 8 Tf 0 0 0 rg", "1 0 0 1 330.00 585.00 Tm (C - P) Tj", "ET"})
    r.lines.push_back(title);
  DrawingRequest q;
  q.customerText = "C";
  q.jobLocationText = "P";
  return sweep::ReadSwept("fixture", q, std::move(r));
}

// A view's area is everything it draws: an outline without texts keeps the detail off as much as
// a view's texts do; beside the area the detail is clear.
TEST(DetailClearOfViews, TheViewsAreaIsAllItDraws) {
  const std::vector<std::string> outline = {"100.00 100.00 m 200.00 100.00 l S",
                                            "100.00 100.00 m 100.00 200.00 l S"};
  const std::vector<std::string> text = {"BT 0 TL /F5 10 Tf 0 0 0 rg",
                                         "1 0 0 1 100.00 100.00 Tm (OUTLET) Tj", "ET"};
  const struct {
    const char* what;
    std::vector<std::string> view, detail;
    bool clear;
  } cases[] = {
      {"a detail line inside an outline's bounds", outline, {"150.00 150.00 m 160.00 150.00 l S"}, false},
      {"a detail line crossing into them", outline, {"50.00 150.00 m 120.00 150.00 l S"}, false},
      {"a detail text inside them", outline, {"BT 0 TL /F5 10 Tf 0 0 0 rg", "1 0 0 1 150.00 150.00 Tm (A) Tj", "ET"}, false},
      {"a detail line on a view's text", text, {"110.00 103.00 m 120.00 103.00 l S"}, false},
      {"a detail line beside the outline", outline, {"210.00 150.00 m 260.00 150.00 l S"}, true},
      {"a detail line ending on the outline's edge", outline, {"50.00 150.00 m 100.00 150.00 l S"}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sweep::DetailClearOfViews(DetailBeside(c.view, c.detail)).empty(), c.clear) << c.what;
}

}  // namespace
