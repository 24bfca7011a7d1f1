// Arrangement 8, 9f and small 9s side annotations drawn through the in-memory seam: levels,
// the order of the figures, the mirrored figures and notes, the notes and the exit state.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawings/StreamParse.h"
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideTestHelpers.h"

namespace {

using Member = void (PDFDrawings::*)(double, double, double);

// A figure of slot k, with slot k holding 100 + k + 1/2: its whole number ("1kk") stands 15
// left of the anchor and 3.5 below it.
// A figure standing beyond its line's right end moves out by what its whole inches measure
// more than one digit: the three digits these tests load, 2 x 5.56 pt.
constexpr double kWideFigureShift = 11.12;

struct Figure {
  int slot;
  double x, y;  // the anchor
};

// Figures are told from other texts by their form alone: three characters, a 1 and two digits.
// This works because the fixture loads slot k with 100 + k + 0.5, so slot 87 prints "187". The
// result keeps the order of drawing.
std::vector<Figure> Figures(const Lines& lines) {
  std::vector<Figure> out;
  for (const StreamText& t : Texts(lines)) {
    if (t.text.size() != 3 || t.text[0] != '1') continue;
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(t.text[1])) ||
        !std::isdigit(static_cast<unsigned char>(t.text[2])))
      continue;
    // Adding 15 and 3.5 goes back from the place of the whole number to the anchor, so the tests
    // can state dimension levels directly.
    out.push_back({std::stoi(t.text) - 100, t.x + 15, t.y + 3.5});
  }
  return out;
}

// The pointer leads into the caller's list, so the list has to outlive its use. The first figure
// of a slot wins, and a slot that was not drawn gives null.
const Figure* FindFigure(const std::vector<Figure>& figures, int slot) {
  for (const Figure& f : figures)
    if (f.slot == slot) return &f;
  return nullptr;
}

std::vector<int> Slots(const std::vector<Figure>& figures) {
  std::vector<int> slots;
  for (const Figure& f : figures) slots.push_back(f.slot);
  return slots;
}

// The first barb of an arrowhead with its tip at (x, y) opening toward `angle`.
std::string Barb(double x, double y, double angle) {
  // The barb is 7.92 long and lies 0.2 rad past the opening angle. For the tip (45.97, 111.9) and
  // 180 degrees this gives "38.21 110.33 l". The text is compared as a whole line, so it needs the
  // same two decimals as the stream.
  const double t = angle * std::numbers::pi / 180;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %.2f l", x + 7.92 * std::cos(t + 0.2),
                y + 7.92 * std::sin(t + 0.2));
  return buf;
}

// gtest builds a new fixture for each test, so no writer is shared between tests. Within one test
// the writer lives on, and a setting stays until Use or the test changes it.
struct SideAnnotationsTest : ::testing::Test {
  PDFDrawings d;
  void SetUp() override {
    d.OpenInMemory();
    // The whole number names the slot in the output; the callout text is too long to be taken for
    // a figure.
    for (int k = 0; k < PDFDrawings::kSlots; ++k) d.dimension[std::size_t(k)] = 100 + k + 0.5;
    d.keywayText = {"1/4 x 1/8", "", ""};
    d.smallSize = true;
    d.fanSize = 13;
  }
  // Sets the angle, family, size class, view shift and mirror together, so that a loop over cases
  // carries none of these over. Family 1 is set whenever family 3 is not, also for the family 2
  // members. fanSize is left alone and must be set separately.
  void Use(int angle, bool family3 = false, bool small = true, double viewShift = 0,
           double mirror = 1) {
    d.dischargeAngle = angle;
    d.family1 = !family3;
    d.family3 = family3;
    d.smallSize = small;
    d.viewShift = viewShift;
    d.mirror = mirror;
  }
  // Lines still waiting in the stream are dropped first, so the result holds only what this member
  // wrote. The y origin is 0, so heights in the result are levels relative to the shaft axis.
  Lines Draw(Member member, double offset = 0, double originX = 0) {
    d.TakeStreamLines();
    (d.*member)(originX, 0, offset);
    return d.TakeStreamLines();
  }
};

// Notes keep inside the sheet border, so a note's place from its leader is read from a view drawn
// at this x, where the note has room.
constexpr double kOnSheet = 400;

struct Level {
  int slot;
  double y;
};

// The levels show how the parts add up. Family 3 lies 17 above family 1 in Up Blast, 128.9 against
// 111.9 for slot 87. In the large Down Blast the view shift raises slot 88 from -141.7 to -141.7 +
// 22.22 = -119.48.
TEST_F(SideAnnotationsTest, LevelsFollowOffsetLiftAndViewShift) {
  struct Case {
    const char* name;
    Member member;
    int angle;
    bool family3;
    bool small;
    double viewShift;
    double offset;
    std::vector<Level> levels;
  };
  const Case cases[] = {
      {"8 family 3 up blast", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 0, true, true, 0, 0,
       {{87, 128.9}, {2, 115.4}, {1, 101.91}, {5, 78.66}}},
      {"8 family 1 up blast", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 0, false, true, 0, 0,
       {{87, 111.9}, {2, 98.4}, {1, 84.91}, {5, 61.66}}},
      {"8 family 1 large down blast", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 180, false,
       false, 22.22, 0, {{87, 116.9}, {88, -119.48}, {2, -105.99}, {1, -92.49}}},
      {"8 family 1 small down blast", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 180, false,
       true, 0, 0, {{88, -141.7}, {2, -128.21}}},
      {"8 family 3 bottom angular up", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 315, true,
       true, 0, 0, {{87, 108.9}, {5, 58.66}}},
      {"8 family 2 down blast on top", &PDFDrawings::DrawSideAnnotationsArr8Fam2, 180, false,
       true, 0, 0, {{87, 119.17}, {2, 104.17}, {1, 89.17}, {88, -118.56}, {5, 61.66}}},
      {"8 family 2 top angular up", &PDFDrawings::DrawSideAnnotationsArr8Fam2, 45, false, true,
       0, 49.46, {{87, 168.63}, {2, 153.63}}},
      {"9f family 3 up blast", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 0, true, true, 0, 0,
       {{0, 121.4}, {2, 106.53}, {1, 91.66}, {9, -110.63}, {5, 68.24}, {6, 33.46}}},
      {"9f family 1 up blast", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 0, false, true, 0, 0,
       {{0, 104.4}, {2, 89.53}, {1, 74.66}, {5, 51.24}}},
      {"9f family 3 top horizontal", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 90, true, true,
       0, 20.52, {{0, 126.92}}},
      {"9f family 3 bottom angular up", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 315, true,
       true, 0, -4, {{0, 100.4}}},
      {"9f family 1 down blast", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 180, false, true, 0,
       0, {{0, 94.4}, {9, -137.42}, {2, -122.55}, {1, -107.67}}},
      {"9f family 2 down blast", &PDFDrawings::DrawSideAnnotationsArr9fFam2, 180, false, true, 0,
       0, {{0, 94.03}, {9, -152.8}, {2, -132.8}, {1, -112.8}, {5, 43.24}}},
      {"9s family 3 top horizontal", &PDFDrawings::DrawSideAnnotationsArr9sFam13, 90, true, true,
       0, 28.57, {{0, 151.99}, {2, 133.18}, {1, 114.36}, {9, -137.21}}},
      {"9s family 3 bottom angular up", &PDFDrawings::DrawSideAnnotationsArr9sFam13, 315, true,
       true, 0, -1, {{0, 118.42}, {6, 41.86}}},
      {"9s family 1 bottom horizontal", &PDFDrawings::DrawSideAnnotationsArr9sFam13, 270, false,
       true, 0, 0, {{0, 110.42}, {9, -169.53}, {2, -151.48}, {1, -133.44}}},
      {"9s family 2 top angular down", &PDFDrawings::DrawSideAnnotationsArr9sFam2, 135, false,
       true, 0, 1, {{0, 94.97}, {9, -170.68}, {2, -150.68}, {1, -130.68}, {5, 53.47}}},
      {"9s family 2 up blast", &PDFDrawings::DrawSideAnnotationsArr9sFam2, 0, false, true, 0, 0,
       {{0, 130.19}, {2, 110.19}, {1, 90.19}, {9, -137.21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.angle, c.family3, c.small, c.viewShift);
    // The list is kept in a variable because the pointers from FindFigure lead into it.
    const std::vector<Figure> figures = Figures(Draw(c.member, c.offset));
    // Only the slots listed for a case are checked; others the member draws are passed over here,
    // and the test of the slot order covers them.
    for (const Level& l : c.levels) {
      const Figure* f = FindFigure(figures, l.slot);
      // Without this stop a missing slot would be read through a null pointer. It ends the test,
      // so later cases are not run.
      ASSERT_NE(f, nullptr) << "slot " << l.slot;
      EXPECT_NEAR(f->y, l.y, 0.006) << "slot " << l.slot;
    }
  }
}

TEST_F(SideAnnotationsTest, OutletExtensionLinesStartAtTheOutlineOfTheCase) {
  // Large Down Blast: the slot-2 extension lines start at -81.42 whatever the view shift.
  Use(180, false, false, 22.22);
  // The line ends 1.26 past the level of slot 2: -105.99 - 1.26 = -107.25 here, and -128.21 - 1.26
  // = -129.47 for the small size below. The end thus moves with the view shift while the start
  // does not.
  Lines lines = Draw(&PDFDrawings::DrawSideAnnotationsArr8Fam13);
  EXPECT_TRUE(Contains(lines, "-39.64 -81.42 m -39.64 -107.25 l S"));
  EXPECT_TRUE(Contains(lines, "39.64 -81.42 m 39.64 -107.25 l S"));
  Use(180, false, true, 0);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideAnnotationsArr8Fam13),
                       "-39.64 -103.72 m -39.64 -129.47 l S"));
  // The defaults of Use apply: family 1, small, no view shift, not mirrored.
  Use(315);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideAnnotationsArr9fFam13, -4),
                       "-33.91 50.00 m -33.91 87.32 l S"));
  Use(135);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideAnnotationsArr9fFam13),
                       "33.91 -64.37 m 33.91 -124.33 l S"));
}

// The whole list of slots is compared, so an extra, missing or repeated figure fails as well as a
// wrong order.
TEST_F(SideAnnotationsTest, EachMemberPrintsItsSlotsInOrder) {
  struct Case {
    const char* name;
    Member member;
    int angle;
    std::vector<int> slots;
  };
  // The two orders differ in where slot 9 comes: after slots 2 and 1 when those stand above the
  // view, before them when they stand below. Slot 88 does the same in Arrangement 8.
  const std::vector<int> top9 = {0, 2, 1, 9, 5, 6, 3, 7};
  const std::vector<int> bottom9 = {0, 9, 2, 1, 5, 6, 3, 7};
  // The angle alone does not settle the order: Down Blast in family 2 keeps the top order in
  // Arrangement 8 but takes the bottom order in 9f and 9s.
  const Case cases[] = {
      {"8 top", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 0, {87, 2, 1, 88, 5, 3, 86}},
      {"8 bottom", &PDFDrawings::DrawSideAnnotationsArr8Fam13, 180, {87, 88, 2, 1, 5, 3, 86}},
      {"8 family 2 down blast", &PDFDrawings::DrawSideAnnotationsArr8Fam2, 180,
       {87, 2, 1, 88, 5, 3, 86}},
      {"8 family 2 bottom", &PDFDrawings::DrawSideAnnotationsArr8Fam2, 270,
       {87, 88, 2, 1, 5, 3, 86}},
      {"9f top", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 45, top9},
      {"9f bottom", &PDFDrawings::DrawSideAnnotationsArr9fFam13, 270, bottom9},
      {"9f family 2 down blast", &PDFDrawings::DrawSideAnnotationsArr9fFam2, 180, bottom9},
      {"9f family 2 top", &PDFDrawings::DrawSideAnnotationsArr9fFam2, 315, top9},
      {"9s top", &PDFDrawings::DrawSideAnnotationsArr9sFam13, 90, top9},
      {"9s bottom", &PDFDrawings::DrawSideAnnotationsArr9sFam13, 135, bottom9},
      {"9s family 2 down blast", &PDFDrawings::DrawSideAnnotationsArr9sFam2, 180, bottom9},
      {"9s family 2 top", &PDFDrawings::DrawSideAnnotationsArr9sFam2, 0, top9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the angle is given, so the family 2 members are drawn with the family 1 flag set.
    Use(c.angle);
    EXPECT_EQ(Slots(Figures(Draw(c.member))), c.slots);
  }
}

TEST_F(SideAnnotationsTest, Arrangement8MirroredFiguresAndLeader) {
  Use(0, false, true, 0, -1);
  const Lines lines = Draw(&PDFDrawings::DrawSideAnnotationsArr8Fam13);
  const std::vector<Figure> figures = Figures(lines);
  // Slot 5: gap between x 70.57 and 45.97, figure 23 beyond its centre on the inlet side.
  EXPECT_NEAR(FindFigure(figures, 5)->x, 58.27 + 23 + kWideFigureShift, 0.006);
  // Slot 86 stays 25 above the shaft axis.
  EXPECT_NEAR(FindFigure(figures, 86)->x, -70.63, 0.006);
  // Mirroring changes the sign of x only, so the height above the axis stays.
  EXPECT_NEAR(FindFigure(figures, 86)->y, 25, 0.006);
  // Horizontal arrowheads open toward 180 and 360; the leader's toward 313.84.
  EXPECT_TRUE(Contains(lines, Barb(45.97, 111.9, 180)));
  EXPECT_TRUE(Contains(lines, Barb(-200.74, 111.9, 360)));
  // The leader turns 43.84 degrees away from straight down, to the other side when mirrored: 270 +
  // 43.84 = 313.84 here and 270 - 43.84 = 226.16 below.
  EXPECT_TRUE(Contains(lines, Barb(46.53, -51.73, 313.84)));
  const std::vector<StreamText> texts = Texts(lines);
  ASSERT_NE(FindText(texts, "INLET FLANGE"), nullptr);
  // Mirrored, the leader's outer end lies right of the axis and the note starts 4 after it. It has
  // room there, so the view can stay at x 0.
  EXPECT_NEAR(FindText(texts, "INLET FLANGE")->x, 69.91 + 4, 0.006);

  Use(0, false, true, 0, 1);
  const Lines right = Draw(&PDFDrawings::DrawSideAnnotationsArr8Fam13);
  // Unmirrored, the figure stands left of its gap, 28 from the centre, and takes no width shift.
  // The temporary list lives to the end of this statement, long enough for the pointer.
  EXPECT_NEAR(FindFigure(Figures(right), 5)->x, -58.27 - 28, 0.006);
  EXPECT_TRUE(Contains(right, Barb(-46.53, -51.73, 226.16)));
  // At x 0 this note would start at -121.91, where it has no room; from 400 it starts at 278.09,
  // and taking the origin off again gives the distance to compare.
  const Lines onSheet = Draw(&PDFDrawings::DrawSideAnnotationsArr8Fam13, 0, kOnSheet);
  EXPECT_NEAR(FindText(Texts(onSheet), "INLET FLANGE")->x - kOnSheet, -69.91 - 52, 0.006);
}

TEST_F(SideAnnotationsTest, Arrangement9MirroredFiguresAndNotes) {
  struct Case {
    Member member;
    double slot6Gap;  // centre of the slot-6 gap for mirror +1
    // Shifts of the slot 6 figure from its gap centre, for mirror +1 and -1. In 9f family 1 the
    // centre is 128.015, so the figure stands at 128.015 - 32 = 96.015, or mirrored at -128.015 +
    // 26 + 11.12 = -90.895.
    double plus, minus;
    double slot7Drop;
    // The x of the keyway leader's outer end for mirror +1; the mirror changes its sign.
    double keywayOuter;
  };
  const Case cases[] = {
      {&PDFDrawings::DrawSideAnnotationsArr9fFam13, (149.02 + 107.01) / 2, -32, 26, -25, 154.3},
      {&PDFDrawings::DrawSideAnnotationsArr9fFam2, (142.37 + 100.35) / 2, -32, 26, -25, 147.65},
      {&PDFDrawings::DrawSideAnnotationsArr9sFam13, (172.96 + 119.29) / 2, -38, 34, -28, 180.61},
      {&PDFDrawings::DrawSideAnnotationsArr9sFam2, (165.19 + 111.52) / 2, -38, 34, -28, 172.84},
  };
  for (const Case& c : cases) {
    for (double m : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << c.keywayOuter << " mirror " << m);
      Use(0, false, true, 0, m);
      const Lines lines = Draw(c.member);
      const std::vector<Figure> figures = Figures(lines);
      // For mirror -1 the figure stands beyond the line's right end.
      EXPECT_NEAR(FindFigure(figures, 6)->x,
                  m * c.slot6Gap + (m > 0 ? c.plus : c.minus + kWideFigureShift), 0.006);
      // The drop below the axis is the same for either mirror.
      EXPECT_NEAR(FindFigure(figures, 7)->y, c.slot7Drop, 0.006);
      // The member is drawn a second time at x 400 for the notes, while the figures above are read
      // from the view at 0.
      const std::vector<StreamText> texts = Texts(Draw(c.member, 0, kOnSheet));
      const StreamText* callout = FindText(texts, "1/4 x 1/8");
      const StreamText* keyway = FindText(texts, "KEYWAY");
      ASSERT_NE(callout, nullptr);
      ASSERT_NE(keyway, nullptr);
      // The callout starts 4 after the outer end on the right and 32 before it on the left: 158.3
      // and -186.3 for 9f family 1.
      EXPECT_NEAR(callout->x - kOnSheet, m * c.keywayOuter + (m > 0 ? 4 : -32), 0.006);
      EXPECT_NEAR(keyway->y - callout->y, -7, 0.006);
    }
  }
}

TEST_F(SideAnnotationsTest, InletLabelStandsBesideTheInletDiameterForEitherMirror) {
  for (double m : {1.0, -1.0}) {
    Use(0, false, true, 0, m);
    const Lines lines = Draw(&PDFDrawings::DrawSideAnnotationsArr9fFam13);
    // P0x of slot 3 is -64.09·m, P2y 7.14: "INLET" 2 left of it, "O.D." 6 right, both upward.
    char inlet[80], od[80];
    // The matrix is a quarter turn, so the text runs upward. Its offsets -2 and 6 are not
    // mirrored: the labels stand at -66.09 and -58.09, or mirrored at 62.09 and 70.09. The string
    // must match the stream to six decimals.
    std::snprintf(inlet, sizeof inlet, "0.000000 1.000000 -1.000000 0.000000 %f 7.140000 cm",
                  m * -64.09 - 2);
    std::snprintf(od, sizeof od, "0.000000 1.000000 -1.000000 0.000000 %f 7.140000 cm",
                  m * -64.09 + 6);
    EXPECT_TRUE(Contains(lines, inlet)) << m;
    EXPECT_TRUE(Contains(lines, od)) << m;
  }
}

TEST_F(SideAnnotationsTest, SizeNoteOnlyInArrangement9Family2BelowSize12) {
  struct Case {
    Member member;
    int size;
    bool note;
  };
  // Sizes 11 and 12 lie on either side of the limit. The last two rows are small sizes that still
  // get no note, one for its arrangement and one for its family.
  const Case cases[] = {
      {&PDFDrawings::DrawSideAnnotationsArr9fFam2, 11, true},
      {&PDFDrawings::DrawSideAnnotationsArr9fFam2, 12, false},
      {&PDFDrawings::DrawSideAnnotationsArr9sFam2, 11, true},
      {&PDFDrawings::DrawSideAnnotationsArr9sFam2, 12, false},
      {&PDFDrawings::DrawSideAnnotationsArr8Fam2, 5, false},
      {&PDFDrawings::DrawSideAnnotationsArr9fFam13, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Use(0);
    // This has to be set for each case, as Use does not touch the size.
    d.fanSize = c.size;
    const std::vector<StreamText> texts = Texts(Draw(c.member));
    std::vector<std::string> order;
    // More than six characters keeps the note lines and the callout "1/4 x 1/8" and drops the
    // figures and "KEYWAY", which has exactly six.
    for (const StreamText& t : texts)
      if (t.text.size() > 6) order.push_back(t.text);
    std::vector<std::string> expected = {"INLET FLANGE", "IS OPTIONAL"};
    if (c.note)
      expected.insert(expected.end(),
                      {"SIZE 5 - 11 DO NOT", "HAVE AN INLET.", "SIDE STIFFENER."});
    // The callout comes after the size note, and family 2 of Arrangement 8 prints none. The
    // comparison below is exact, so the order of the notes counts.
    if (c.member != &PDFDrawings::DrawSideAnnotationsArr8Fam2)
      expected.insert(expected.end(), {"1/4 x 1/8"});
    EXPECT_EQ(order, expected);
  }
}

TEST_F(SideAnnotationsTest, ExitStateOnEveryPath) {
  const Member members[] = {
      &PDFDrawings::DrawSideAnnotationsArr8Fam13, &PDFDrawings::DrawSideAnnotationsArr8Fam2,
      &PDFDrawings::DrawSideAnnotationsArr9fFam13, &PDFDrawings::DrawSideAnnotationsArr9fFam2,
      &PDFDrawings::DrawSideAnnotationsArr9sFam13, &PDFDrawings::DrawSideAnnotationsArr9sFam2};
  for (std::size_t i = 0; i < std::size(members); ++i) {
    for (double m : {1.0, -1.0}) {
      for (int angle : {0, 180, 225}) {  // 225 has no case of its own
        SCOPED_TRACE(testing::Message() << "member " << i << " mirror " << m << " " << angle);
        Use(angle, false, true, 0, m);
        // Left-overs of an earlier caller: the first figure must still stand at its gap.
        d.dimTextDx = 40;
        // Entering the annotations must clear these values, and the checks further down require
        // them to be zero or false on leaving too.
        d.dimTextDy = 40;
        d.diameterMarkMode = true;
        const Lines lines = Draw(members[i]);
        const std::vector<Figure> figures = Figures(lines);
        // Guards the call of front() below.
        ASSERT_FALSE(figures.empty());
        // Holds the first figure between 60 and 140 above the axis, a range that takes in the
        // overall lengths of all six members.
        EXPECT_LT(std::abs(figures.front().y - 100), 40);  // an overall length, above the view
        EXPECT_EQ(lines.front(), "1 0 1 RG");
        EXPECT_EQ(d.dimTextDx, 0);
        EXPECT_EQ(d.dimTextDy, 0);
        EXPECT_FALSE(d.diameterMarkMode);
        EXPECT_EQ(d.strokeColor, 1);
        EXPECT_EQ(lines.back(), "0 0 0 RG");
        // These members leave the mirror as the caller set it, for +1 and for -1.
        EXPECT_EQ(d.mirror, m);
        std::string fill;
        // The loop keeps the last fill colour written; "1 0 1 rg" has eight characters, hence the
        // 8. The fill stays in the annotation colour on leaving, while the last line has put the
        // stroke back to black.
        for (const std::string& l : lines)
          if (l.ends_with(" rg")) fill = l.substr(l.size() - 8);
        EXPECT_EQ(fill, "1 0 1 rg");
      }
    }
  }
}

}  // namespace
