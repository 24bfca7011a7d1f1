// The move that takes a sheet clear of the title texts: none when nothing reaches them, the
// nearest clear one otherwise, and never one that pushes a text off the border; and the search
// against its plain reading on sheets made by hand, at random and by the drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/SweepChecks.h"
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/SheetInk.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The plain search costs minutes under the sanitizer: a sanitized build checks every fifth random
// sheet and the first drawn one.
constexpr int kShare = 5;
constexpr std::size_t kDrawnShare = 10;
#else
constexpr int kShare = 1;
constexpr std::size_t kDrawnShare = 1;
#endif

const InkBox kBorder{30, 30, 762, 581.4};
const std::vector<InkBox> kTitleText{{600, 200, 700, 210}};

TEST(SheetInk, MovesOnlyAsFarAsTheTitleTextsNeed) {
  struct Case {
    const char* what;
    double x0, y0, x1, y1;  // one line of the sheet
    double textX;           // a figure's box from textX to textX + 20, y 300 to 308
    double length;          // expected length of the move; 0 for none
  } cases[] = {
      {"a line beside the text stays", 500, 205, 590, 205, 400, 0},
      {"a line ending in the text moves off it", 500, 205, 610, 205, 400, 6},
      {"an arrowhead over the text's corner moves off it", 695, 203, 705, 203, 400, 4},
      {"a line running across the text moves off it", 650, 150, 650, 260, 400, 50},
  };
  for (const Case& c : cases) {
    SheetInk ink;
    ink.AddSegment(c.x0, c.y0, c.x1, c.y1);
    ink.AddText({c.textX, 300, c.textX + 20, 308});
    const InkShift s = ink.ClearShift(kTitleText, kBorder);
    EXPECT_NEAR(std::hypot(s.dx, s.dy), c.length, 1e-9) << c.what;
    EXPECT_EQ(ink.Faults(kTitleText, kBorder, s), 0) << c.what;
  }
}

TEST(SheetInk, NeverMovesATextOffTheBorder) {
  // A line ending in the title text, and figures close under the border's top and above its
  // bottom: the sheet cannot go up or down far enough, so it goes left.
  SheetInk ink;
  ink.AddSegment(500, 205, 610, 205);
  ink.AddText({300, 570, 320, 579});
  ink.AddText({300, 33, 320, 40});
  const InkShift s = ink.ClearShift(kTitleText, kBorder);
  EXPECT_EQ(s.dx, -10);
  EXPECT_EQ(s.dy, 0);
  EXPECT_EQ(ink.Faults(kTitleText, kBorder, s), 0);
}

// The search against its plain reading: every move of the grid in the promised order, every piece
// of the sheet counted against every keep-out box, the first move with the fewest faults kept.
namespace plain {

constexpr int kReach = 90, kStep = 2;

struct Move {
  int dx, dy;
};

// Nearest first; at equal distance the smaller sideways part, then the higher, then the further
// right.
std::vector<Move> Moves() {
  std::vector<Move> moves;
  for (int dx = -kReach; dx <= kReach; dx += kStep)
    for (int dy = -kReach; dy <= kReach; dy += kStep)
      if (dx != 0 || dy != 0) moves.push_back({dx, dy});
  std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    return std::tuple(a.dx * a.dx + a.dy * a.dy, std::abs(a.dx), -a.dy, -a.dx) <
           std::tuple(b.dx * b.dx + b.dy * b.dy, std::abs(b.dx), -b.dy, -b.dx);
  });
  return moves;
}

bool Within(double x0, double y0, double x1, double y1, const InkBox& outer) {
  return x0 >= outer.x0 - 0.01 && x1 <= outer.x1 + 0.01 && y0 >= outer.y0 - 0.01 &&
         y1 <= outer.y1 + 0.01;
}

bool Meets(double x0, double y0, double x1, double y1, const InkBox& k) {
  return x0 < k.x1 && k.x0 < x1 && y0 < k.y1 && k.y0 < y1;
}

int Faults(const SheetInk& ink, const std::vector<InkBox>& keepOut, const InkBox& border,
           double dx, double dy) {
  int faults = 0;
  for (const SheetInk::Segment& s : ink.Segments()) {
    const double ax = s.x0 + dx, ay = s.y0 + dy, bx = s.x1 + dx, by = s.y1 + dy;
    const double x0 = std::min(ax, bx), y0 = std::min(ay, by), x1 = std::max(ax, bx),
                 y1 = std::max(ay, by);
    bool fault = !Within(x0, y0, x1, y1, border);
    for (const InkBox& k : keepOut)
      fault = fault || (Meets(x0, y0, x1, y1, k) && SegmentCrossesBox(ax, ay, bx, by, k));
    faults += fault;
  }
  const InkBox inside{border.x0 + 1, border.y0 + 1, border.x1 - 1, border.y1 - 1};
  for (const InkBox& t : ink.Texts()) {
    const double x0 = t.x0 + dx, y0 = t.y0 + dy, x1 = t.x1 + dx, y1 = t.y1 + dy;
    bool fault = !Within(x0, y0, x1, y1, inside);
    for (const InkBox& k : keepOut) fault = fault || Meets(x0, y0, x1, y1, k);
    faults += fault;
  }
  return faults;
}

struct Found {
  InkShift shift;
  int faults;
};

Found ClearShift(const SheetInk& ink, const std::vector<InkBox>& keepOut, const InkBox& border) {
  static const std::vector<Move> moves = Moves();
  Found best{{0, 0}, Faults(ink, keepOut, border, 0, 0)};
  for (const Move& m : moves) {
    const int faults = Faults(ink, keepOut, border, m.dx, m.dy);
    if (faults < best.faults) best = {{double(m.dx), double(m.dy)}, faults};
  }
  return best;
}

}  // namespace plain

// The search finds what the plain reading finds, and counts the faults of its move alike.
plain::Found ExpectAsPlain(const SheetInk& ink, const std::vector<InkBox>& keepOut,
                           const InkBox& border, const std::string& what) {
  const plain::Found expected = plain::ClearShift(ink, keepOut, border);
  const InkShift s = ink.ClearShift(keepOut, border);
  EXPECT_EQ(s.dx, expected.shift.dx) << what;
  EXPECT_EQ(s.dy, expected.shift.dy) << what;
  EXPECT_EQ(ink.Faults(keepOut, border, s), expected.faults) << what;
  return expected;
}

TEST(SheetInk, FindsTheFirstMoveWithTheFewestFaults) {
  using Lines = std::vector<std::array<double, 4>>;
  struct Case {
    const char* what;
    Lines segments, texts;
    std::vector<InkBox> keepOut;
    double dx, dy;  // the move worked out by hand
    int faults;     // what is left at it
  } cases[] = {
      {"no keep-out: a text over the border's inside moves right, the nearer moves failing", {},
       {{30.5, 300, 50, 308}}, {}, 2, 0, 0},
      {"a line and a text touching keep-out boxes at their edges stay",
       {{500, 205, 600, 205}}, {{400, 210, 420, 218}},
       {{600, 200, 700, 210}, {380, 218, 440, 230}}, 0, 0, 0},
      {"up and down both end on an edge of the box: up wins", {{650, 205, 651, 205}}, {},
       {{600, 199, 700, 211}}, 0, 6, 0},
      {"left and right both end on an edge of the box: right wins", {{605, 250, 605, 251}}, {},
       {{601, 200, 609, 300}}, 4, 0, 0},
      {"no move clears both lines: the first that clears one",
       {{200, 300, 250, 300}, {300, 495, 310, 495}}, {}, {{100, 100, 500, 500}}, 0, 6, 1},
      {"no move clears the line: it stays where it is", {{200, 300, 250, 300}}, {},
       {{100, 100, 500, 500}}, 0, 0, 1},
      {"the farthest move up is the first clear one, but for a box just within its reach",
       {{290, 199, 310, 199}, {500, 300, 500, 301}}, {},
       {{200, 200, 400, 289}, {200, 100, 400, 200}, {499, 390.5, 501, 400}}, 2, 90, 0},
  };
  for (const Case& c : cases) {
    SheetInk ink;
    for (const auto& s : c.segments) ink.AddSegment(s[0], s[1], s[2], s[3]);
    for (const auto& t : c.texts) ink.AddText({t[0], t[1], t[2], t[3]});
    const InkShift s = ink.ClearShift(c.keepOut, kBorder);
    EXPECT_EQ(s.dx, c.dx) << c.what;
    EXPECT_EQ(s.dy, c.dy) << c.what;
    EXPECT_EQ(ink.Faults(c.keepOut, kBorder, s), c.faults) << c.what;
    ExpectAsPlain(ink, c.keepOut, kBorder, c.what);
  }
}

// Sheets drawn at random about a few keep-out boxes, half on the moves' own grid (edges meet
// exactly and moves tie), half on a quarter grid; some by the border, some with no box at all,
// some buried in a box no move leaves.
TEST(SheetInk, FindsWhatThePlainSearchFindsOnRandomSheets) {
  std::mt19937 random(52);
  int clearAsDrawn = 0, movedClear = 0, movedFewer = 0, stayedFaulty = 0;
  for (int n = 0; n < 1000; ++n) {
    if (n % kShare != 0) continue;
    const double grid = n % 2 ? 2 : 0.25;
    auto pick = [&](double lo, double hi) {
      return lo + grid * std::uniform_int_distribution<int>(0, int((hi - lo) / grid))(random);
    };
    // A spot anywhere on the sheet, the border's edges included.
    const double cx = pick(40, 750), cy = pick(40, 570);
    std::vector<InkBox> keepOut;
    // Every tenth sheet lies deep inside one wide box, further from its edges than any move.
    const bool buried = n % 10 == 0;
    const double spread = buried ? 60 : 150;
    if (buried) keepOut.push_back({cx - 250, cy - 200, cx + 250, cy + 200});
    for (int b = n % 6; b > 0; --b) {
      const double x = cx + pick(-120, 100), y = cy + pick(-100, 90);
      keepOut.push_back({x, y, x + pick(grid, 160), y + pick(grid, 60)});
    }
    SheetInk ink;
    for (int i = int(pick(2, 30)); i > 0; --i) {
      const double x = cx + pick(-spread, spread), y = cy + pick(-spread, spread);
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: ink.AddSegment(x, y, x + pick(-80, 80), y); break;
        case 1: ink.AddSegment(x, y, x, y + pick(-80, 80)); break;
        case 2: ink.AddSegment(x, y, x + pick(-80, 80), y + pick(-80, 80)); break;
        default: ink.AddText({x, y, x + pick(4, 60), y + pick(4, 10)});
      }
    }
    const std::string what = "sheet " + std::to_string(n);
    const plain::Found found = ExpectAsPlain(ink, keepOut, kBorder, what);
    const bool moved = found.shift.dx != 0 || found.shift.dy != 0;
    if (!moved) (found.faults == 0 ? clearAsDrawn : stayedFaulty)++;
    else (found.faults == 0 ? movedClear : movedFewer)++;
  }
  // The sheets reach every outcome of the search.
  EXPECT_GT(clearAsDrawn, 0);
  EXPECT_GT(movedClear, 0);
  EXPECT_GT(movedFewer, 0);
  EXPECT_GT(stayedFaulty, 0);
}

// The sheets whose views and detail move apart under long title texts, and one that moves whole:
// each search of the drawing (the whole sheet, the views, the detail clear of the moved views) on
// the ink the drawing recorded.
TEST(SheetInk, FindsWhatThePlainSearchFindsOnSheetsPlacedApart) {
  struct Named {
    int type;
    const char* size;
    const char* arrangement;
    const sweep::TitleSet& titles;
    bool apart;  // whether no move of the whole sheet clears the title
  };
  const sweep::TitleSet &english = sweep::kTitleSets[0], &hot = sweep::kTitleSets[1],
                        &maxima = sweep::kTitleSets[2];
  const Named cases[] = {
      {9, "542", "Arrangement 1", hot, true},    {9, "600", "Arrangement 1", hot, true},
      {9, "660", "Arrangement 1", hot, true},    {9, "730", "Arrangement 1", hot, true},
      {9, "542", "Arrangement 1", maxima, true}, {9, "600", "Arrangement 1", maxima, true},
      {9, "660", "Arrangement 1", maxima, true}, {9, "730", "Arrangement 1", maxima, true},
      {1, "300", "Arrangement 3d", hot, false},  {9, "600", "Arrangement 1", english, false},
  };
  const InkBox border{PDFDrawings::kBorderLeft, PDFDrawings::kBorderBottom,
                      PDFDrawings::kBorderRight, PDFDrawings::kBorderTop};
  for (std::size_t i = 0; i < std::size(cases); i += kDrawnShare) {
    const Named& n = cases[i];
    const std::string what = std::string(n.size) + " " + n.arrangement + ", " + n.titles.name;
    PDFDrawings d;
    PDFDrawings::FittedInk fitted;
    d.fittedInk = &fitted;
    std::string bytes;
    ASSERT_TRUE(
        d.ComposeDrawing(n.titles.apply(SampleRequest(n.type, n.size, n.arrangement,
                                                      "Top Angular Up", 1)),
                         &bytes))
        << what;
    SheetInk whole = fitted.views;
    whole.Append(fitted.detail);
    EXPECT_EQ(ExpectAsPlain(whole, fitted.keepOut, border, what + ", whole sheet").faults > 0,
              n.apart)
        << what;
    if (!n.apart) continue;
    const plain::Found views =
        ExpectAsPlain(fitted.views, fitted.keepOut, border, what + ", views");
    std::vector<InkBox> detailKeepOut = fitted.keepOut;
    for (const InkBox& b : fitted.views.Parts(views.shift)) detailKeepOut.push_back(b);
    ExpectAsPlain(fitted.detail, detailKeepOut, border, what + ", detail");
  }
}

}  // namespace
