// The flange and evase sheets, the unitary base and the foundation details, read back from the
// content stream through the in-memory seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "StreamParse.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Draws one detail block at a time at fixed sheet coordinates and compares the circles, texts and
// raw lines that come back with positions worked out from the same origin. The usual path is to
// open a request in memory, overwrite fields of the drawing such as its dimension slots, call one
// draw method, then take the stream lines. Overrides come after opening and before drawing, so
// that the block is drawn from them. Several tests also check that a draw leaves shared state such
// as mirror and dimTextDx at its neutral value. The last test goes through real PDF files and
// outside tools instead.
constexpr int kH = 0, kJDW = 3, kKVL = 5, kZMN = 9;

// Opens a drawing of the given fan in memory; the caller then draws one block.
void Open(PDFDrawings& d, int type, const std::string& size, const std::string& arr = "",
          const std::string& discharge = "Up Blast", int rotation = 0) {
  // An empty arr does two jobs: it selects Arrangement 1 and, below, switches flange mode on.
  // Passing "Arrangement 1" in full gives the same arrangement without that switch, which is what
  // the base tests rely on.
  DrawingRequest r =
      SampleRequest(type, size, arr.empty() ? "Arrangement 1" : arr, discharge, rotation);
  if (arr.empty()) r.flangeDrawingMode = true;
  // A fatal assertion needs a function returning void, so the drawing is passed in by reference
  // rather than returned.
  ASSERT_TRUE(d.OpenInMemory(r));
}

// Gives the stream lines of an outlet flange alone, at centre (356, 430) and scale 1. A negative
// slot73 means keep the value that opening left there; zero or more replaces it.
std::vector<std::string> Outlet(int type, const std::string& size, double slot73 = -1) {
  PDFDrawings d;
  Open(d, type, size);
  if (slot73 >= 0) d.dimension[73] = slot73;
  d.DrawOutletFlangeDetail(356, 430, 1, 1);
  return d.TakeStreamLines();
}

}  // namespace

// The counts must agree with the printed total: two rows of 3 and two of 1 make the 8 in the hole
// note. With T = 499.23 and L = 266, the top row lies at y = 494.73 and the left row at x = 270.5.
TEST(FlangeSheet, OutletOfTheSmallestSize) {
  const auto lines = Outlet(kH, "122");
  const auto texts = Texts(lines);
  const auto circles = Circles(lines);
  // One hole in each side row on the centre line, three in the top and bottom rows.
  const double T = 430 + 69.23, L = 356 - 90;
  int top = 0, side = 0;
  for (const auto& c : circles) {
    // The comparison adds 1 or 0. Checking the radius as well keeps circles of another size, such
    // as the 3.2 one expected further down, out of the row count.
    top += std::fabs(c.y - (T - 4.5)) < 0.01 && std::fabs(c.r - 2.25) < 0.01;
    side += std::fabs(c.x - (L + 4.5)) < 0.01 && std::fabs(c.r - 2.25) < 0.01;
  }
  EXPECT_EQ(top, 3);
  EXPECT_EQ(side, 1);
  EXPECT_TRUE(HasCircle(circles, L + 4.5, 430, 2.25));
  EXPECT_TRUE(FindText(texts, "1 HOLES SPACED "));  // no pitch below 2 inches
  EXPECT_TRUE(FindText(texts, "1 x 1 x 1/8 ANGLE"));
  EXPECT_TRUE(FindText(texts, "- (8)       7/16 HOLES"));
  EXPECT_TRUE(HasCircle(circles, 356 - 264, 430 - 52.5, 3.2));
  EXPECT_TRUE(FindText(texts, "OUTLET FLANGE DETAIL"));
}

// A single hole has no neighbour to measure to, yet the top row is expected to print a pitch of 0
// inches. Keep this apart from the single hole of a side row in the previous test.
TEST(FlangeSheet, TopRowOfOneHoleStillPrintsItsPitch) {
  const auto texts = Texts(Outlet(kKVL, "5"));
  EXPECT_TRUE(FindText(texts, "1 HOLES SPACED 0\""));
}

// The sizes stand on both sides of a change of angle iron: 9 and 11 for one type, 182 and 200 for
// another. The sizes are not comparable between types, so a limit has to be looked up per type.
TEST(FlangeSheet, AngleIronBySize) {
  struct Case {
    int type;
    const char* size;
    const char* text;
    double d;
  };
  for (const Case& c : {Case{kKVL, "9", "1 x 1 x 1/8 ANGLE", 118.45},
                        Case{kKVL, "11", "1 1/2 x 1 1/2 x 3/16 ANGLE", 158.45},
                        Case{kH, "182", "1 x 1 x 1/8 ANGLE", 118.45},
                        Case{kH, "200", "1 1/2 x 1 1/2 x 3/16 ANGLE", 158.45},
                        Case{kH, "330", "2 x 2 x 3/16 ANGLE", 123.45},
                        Case{kH, "542", "3 x 3 x 1/4 ANGLE", 118.45}}) {
    const auto texts = Texts(Outlet(c.type, c.size));
    const StreamText* t = FindText(texts, c.text);
    ASSERT_TRUE(t) << c.size;
    // The text starts further left the longer it is: d = 118.45 gives x = 172, 123.45 gives 167
    // and 158.45 gives 132. The two 17-character texts share one offset.
    EXPECT_NEAR(t->x, 356 - 65.55 - c.d, 0.01) << c.size;
  }
}

// The same size is drawn twice with slot 73 overridden, so the 5 point shift, from x = 475 to 480,
// can come from nothing but that slot. The exact switching value between 0.75 and 1.25 is not
// pinned.
TEST(FlangeSheet, TypTextMovesWithALongEdgeDistance) {
  const double R = 356 + 90;
  EXPECT_NEAR(FindText(Texts(Outlet(kH, "245", 0.75)), "TYP")->x, R + 29, 0.01);
  EXPECT_NEAR(FindText(Texts(Outlet(kH, "245", 1.25)), "TYP")->x, R + 34, 0.01);
}

TEST(FlangeSheet, DoubleWidthTypesDrawThreeQuarterScale) {
  DrawingRequest r = SampleRequest(kJDW, "245", "Arrangement 3d");
  r.flangeDrawingMode = true;
  PDFDrawings d;
  std::string bytes;
  ASSERT_TRUE(d.ComposeDrawing(r, &bytes));
  // The outlet rectangle is 135 = 0.75 x 180 wide and starts at 356 - 67.5 = 288.5. Its lower edge
  // plus half its height, 360.77 + 69.23, keeps the centre at y = 430.
  EXPECT_NE(bytes.find("288.50 360.77 135.00 138.46 re S"), std::string::npos);
  d.OpenInMemory(r);
  d.DrawInletFlangeDetail(356, 168, 0.75);
  const auto lines = d.TakeStreamLines();
  const auto circles = Circles(lines);
  // The scale 1 radii 90, 78 and 84 times 0.75; 84 is the circle on which the inlet holes sit.
  for (double radius : {67.5, 58.5, 63.0}) EXPECT_TRUE(HasCircle(circles, 356, 168, radius));
  // The notes stay where they are for scale 1.
  EXPECT_NEAR(FindText(Texts(lines), "INLET FLANGE DETAIL")->x, 356 - 295, 0.01);
}

// Neighbouring sizes such as 300 and 330 pin a step in the hole count, while 330 and 807 show the
// count holding across a wide range.
TEST(FlangeSheet, InletHolesBySize) {
  struct Case {
    int type;
    const char* size;
    int holes;
  };
  for (const Case& c : {Case{kH, "300", 8}, Case{kH, "330", 16}, Case{kH, "807", 16},
                        Case{kH, "890", 24}, Case{kKVL, "9", 6}, Case{kKVL, "15", 8},
                        Case{kKVL, "33", 16}, Case{kKVL, "49", 24}, Case{kKVL, "54", 32}}) {
    PDFDrawings d;
    Open(d, c.type, c.size);
    d.DrawInletFlangeDetail(356, 168, 1);
    const auto lines = d.TakeStreamLines();
    const auto circles = Circles(lines);
    // Counting by radius 2.25 leaves out the 3.2 circle checked below, so the result is flange
    // holes alone.
    EXPECT_EQ(CountCircles(circles, 2.25), c.holes) << c.size;
    // The first hole lies on the horizontal centre line to the right.
    EXPECT_TRUE(HasCircle(circles, 356 + 84, 168, 2.25)) << c.size;
    const std::string note = "- (" + std::to_string(c.holes) + ")       7/16 HOLES SPACED ";
    EXPECT_TRUE(FindText(Texts(lines), note)) << c.size;
    // The circle beside the note moves 6 points right, from x = 92 to 98, once the hole count has
    // two digits.
    EXPECT_TRUE(HasCircle(circles, c.holes < 10 ? 356 - 264 : 356 - 258, 168 + 57.5, 3.2));
    // The mode must be off again after the call, or text drawn next on the same object would start
    // with it on.
    EXPECT_FALSE(d.diameterMarkMode);
  }
}

// A row count of -1 means that the case checks the angle text alone. For size 270 the rows of 5
// and 3 account for the 16 holes of the note: 2 x 5 + 2 x 3.
TEST(EvaseSheet, RowsCalloutsAndAngleBySize) {
  struct Case {
    const char* size;
    int topRow;
    int sideRow;
    const char* angle;
  };
  for (const Case& c :
       {Case{"270", 5, 3, "1 1/2 x 1 1/2 x 3/16 ANGLE"}, Case{"330", 7, 5, "2 x 2 x 3/16 ANGLE"},
        Case{"542", -1, -1, "3 x 3 x 1/4 ANGLE"}}) {
    PDFDrawings d;
    DrawingRequest r = SampleRequest(kZMN, c.size, "Arrangement 1");
    r.evaseDrawingMode = true;
    ASSERT_TRUE(d.OpenInMemory(r));
    d.DrawEvaseFlangeDetail();
    const auto lines = d.TakeStreamLines();
    const auto texts = Texts(lines);
    EXPECT_TRUE(FindText(texts, c.angle)) << c.size;
    // Checked before the skip below, so it covers the case without row counts too.
    EXPECT_EQ(d.dimTextDx, 0);
    if (c.topRow < 0) continue;
    int top = 0, side = 0;
    for (const auto& h : Circles(lines)) {
      // Rows are told apart by one coordinate: y = 288.75 is the top row and x = 170.25 the left
      // one. For size 270 the top row starts near x = 201, so its holes do not count as side
      // holes.
      top += std::fabs(h.y - 288.75) < 0.01;
      side += std::fabs(h.x - 170.25) < 0.01;
    }
    EXPECT_EQ(top, c.topRow) << c.size;
    EXPECT_EQ(side, c.sideRow) << c.size;
  }
  // A second drawing of size 270 checks the printed pitch against the hole position: two pitches
  // of 6 inches put the last of five holes 79.08 points right of the centre, at x = 359.33.
  PDFDrawings d;
  DrawingRequest r = SampleRequest(kZMN, "270", "Arrangement 1");
  r.evaseDrawingMode = true;
  ASSERT_TRUE(d.OpenInMemory(r));
  d.DrawEvaseFlangeDetail();
  const auto lines = d.TakeStreamLines();
  const auto texts = Texts(lines);
  EXPECT_TRUE(FindText(texts, "5 HOLES SPACED 6\""));
  EXPECT_TRUE(FindText(texts, "- (16)       7/16 HOLES"));
  // Pitch 6 x 229 / 34.75 points about the centre.
  EXPECT_TRUE(HasCircle(Circles(lines), 280.25 + 2 * 6 * 229 / 34.75, 288.75, 2.25));
  EXPECT_TRUE(FindText(texts, "TYP"));
}

// The hole code sets how many anchor holes appear, and code 8 also moves the vertical TYP text by
// 1.5 points across and 0.94 down. The horizontal TYP text stays put for all three codes.
TEST(UnitaryBase, HoleCodesAndTheirDimensions) {
  struct Case {
    int code;
    int anchorHoles;
    double verticalTypX, verticalTypY;
  };
  for (const Case& c :
       {Case{4, 4, 212.06, -167.81}, Case{6, 6, 212.06, -167.81}, Case{8, 8, 213.56, -168.75}}) {
    PDFDrawings d;
    Open(d, kH, "270", "Arrangement 1");
    d.baseHoleCode = c.code;
    // The hole note and channel text are put in by hand, so the test shows that the block prints
    // these fields as they stand.
    d.holeText[0] = "(6)      9/16 HOLES";
    d.channelText = "C4 x 7.25 lb/ft";
    d.DrawUnitaryBaseDetail(225, 210, 1);
    const auto lines = d.TakeStreamLines();
    const auto texts = Texts(lines);
    int anchors = 0;
    for (const auto& h : Circles(lines)) {
      // Three x values and three y values, two edges and their midpoint, form a grid of nine
      // places. Corners give 4 and code 8 must give 8, so a further hole at the centre would fail
      // the count.
      const bool edgeX = std::fabs(h.x - 228.12) < 0.01 || std::fabs(h.x - 413.15) < 0.01 ||
                         std::fabs(h.x - 320.63) < 0.01;
      const bool edgeY = std::fabs(h.y - 206.88) < 0.01 || std::fabs(h.y - 68.63) < 0.01 ||
                         std::fabs(h.y - 137.75) < 0.01;
      anchors += edgeX && edgeY;
    }
    EXPECT_EQ(anchors, c.anchorHoles) << c.code;
    int typs = 0;
    for (const auto& t : texts) typs += t.text == "TYP";
    EXPECT_EQ(typs, 2);
    bool vertical = false, horizontal = false;
    for (const auto& t : texts) {
      if (t.text != "TYP") continue;
      // The two TYP texts may come in either order, so matches are gathered with |= and both flags
      // are tested after the loop.
      vertical |= std::fabs(t.x - (225 + c.verticalTypX)) < 0.01 &&
                  std::fabs(t.y - (210 + c.verticalTypY)) < 0.01;
      horizontal |= std::fabs(t.x - 446.09) < 0.01 && std::fabs(t.y - 226.71) < 0.01;
    }
    EXPECT_TRUE(vertical && horizontal) << c.code;
    EXPECT_TRUE(FindText(texts, "(6)      9/16 HOLES"));
    EXPECT_TRUE(FindText(texts, "C4 x 7.25 lb/ft"));
    // Text offsets left over from one dimension would shift the figures of the next, so both must
    // be back at zero.
    EXPECT_EQ(d.dimTextDx, 0);
    EXPECT_EQ(d.dimTextDy, 0);
  }
}

// Both sides use the same origin and hole code, so differences come from the side argument. The
// housing text moves from x = 337.5 to 246 and the small circle from 403.79 to 237.47, at the same
// height.
TEST(UnitaryBase, SideTwoMovesOnlyTheDriveAndFanLines) {
  std::vector<std::string> sides[2];
  for (int side : {1, 2}) {
    PDFDrawings d;
    Open(d, kH, "300", "Arrangement 1");
    d.baseHoleCode = 6;
    d.DrawUnitaryBaseDetail(225, 210, side);
    sides[side - 1] = d.TakeStreamLines();
  }
  EXPECT_NEAR(FindText(Texts(sides[0]), "FAN HOUSING")->x, 337.5, 0.01);
  EXPECT_NEAR(FindText(Texts(sides[1]), "FAN HOUSING")->x, 246, 0.01);
  // The frame comes first and is the same on both sides.
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(sides[0][i], sides[1][i]) << i;
  EXPECT_TRUE(HasCircle(Circles(sides[0]), 225 + 178.79, 210 - 67.57, 1.2));
  EXPECT_TRUE(HasCircle(Circles(sides[1]), 225 + 12.47, 210 - 67.57, 1.2));
}

TEST(FoundationDetails, Arrangement3) {
  // 3d: both arrows, four holes, identical for either rotation.
  std::vector<std::string> byRotation[2];
  for (int rotation : {0, 1}) {
    PDFDrawings d;
    Open(d, 1, "245", "Arrangement 3d", "Up Blast", rotation);
    d.DrawFoundationDetailArr3(240, 60, 151.2, 110, 1);
    byRotation[rotation] = d.TakeStreamLines();
    EXPECT_EQ(d.mirror, 1.0);
  }
  // Compares the whole streams, so even a change in drawing order between the rotations would
  // fail.
  EXPECT_EQ(byRotation[0], byRotation[1]);
  const auto texts = Texts(byRotation[0]);
  EXPECT_NEAR(FindText(texts, "FAN SHAFT")->x, 295, 0.01);
  int airFlow = 0;
  for (const auto& t : texts) airFlow += t.text == "AIR FLOW";
  EXPECT_EQ(airFlow, 2);
  EXPECT_EQ(CountCircles(Circles(byRotation[0]), 1.5), 4);

  // 3s Down Blast: two holes, one arrow, the leader at the upper left hole.
  PDFDrawings d;
  Open(d, kH, "245", "Arrangement 3s", "Top Horizontal");
  // Set after opening, so the block is drawn with an angle of 180 although the request said Top
  // Horizontal.
  d.dischargeAngle = 180;
  d.DrawFoundationDetailArr3(240, 100, 86.66, 110, 2);
  const auto lines = d.TakeStreamLines();
  EXPECT_EQ(CountCircles(Circles(lines), 1.5), 2);
  // The line has to end at (240, 100 + 110), the upper left corner of the rectangle given by the
  // arguments. The text below is placed from its right side in the same way: 240 + 86.66 + 45 =
  // 371.66.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "240.00 210.00 l S"), lines.end());
  const auto one = Texts(lines);
  EXPECT_NEAR(FindText(one, "AIR FLOW")->x, 240 + 86.66 + 45, 0.01);
  EXPECT_NEAR(FindText(one, "FAN SHAFT")->x, 265, 0.01);
}

// On side two, x is measured back from 350, 50 points right of the x passed in: 350 - 100.95 =
// 249.05. The mirror must be 1 again afterwards, or later blocks would come out reversed.
TEST(FoundationDetails, Arrangement4SideTwoIsMirrored) {
  PDFDrawings d;
  Open(d, kH, "245", "Arrangement 4");
  d.DrawFoundationDetailArr4(300, 200, 2);
  const auto lines = d.TakeStreamLines();
  EXPECT_NEAR(FindText(Texts(lines), "MOTOR SHAFT")->x, 350 - 100.95, 0.01);
  EXPECT_TRUE(HasCircle(Circles(lines), 350 - 105.95, 200 - 45.82, 1.5));
  EXPECT_EQ(d.mirror, 1.0);
}

TEST(FoundationDetails, Arrangement8ThreeSpaces) {
  PDFDrawings d;
  Open(d, kKVL, "33", "Arrangement 8");
  d.holeCountCode = 3;
  d.dimension[89] = 60;
  // The mirror starts at -1, so the last check shows that the draw itself brings it back to 1.
  d.mirror = -1;
  d.DrawFoundationDetailArr8(225, 155);
  const auto lines = d.TakeStreamLines();
  EXPECT_EQ(CountCircles(Circles(lines), 1.5), 10);
  const auto texts = Texts(lines);
  EXPECT_TRUE(FindText(texts, "3 spa @"));
  // The total of 60 in slot 89 is divided by the 3 spaces of the hole code, so both 20 and 60 must
  // be printed.
  EXPECT_TRUE(FindText(texts, "20"));  // one space of 60
  EXPECT_TRUE(FindText(texts, "60"));
  EXPECT_NEAR(FindText(texts, "FAN SHAFT")->x, 370 - 83.8, 0.01);
  EXPECT_EQ(d.mirror, 1.0);
}

TEST(FoundationDetails, Arrangement9fUpsideDownAndFamilySlots) {
  PDFDrawings d;
  Open(d, kKVL, "15", "Arrangement 9f", "Top Angular Up");
  // The two slots get different figures so that the printed one names its source: this type must
  // take slot 30 and leave slot 42 unprinted.
  d.dimension[30] = 17;
  d.dimension[42] = 23;
  d.DrawFoundationDetailArr9f(200, 135, 2);
  const auto lines = d.TakeStreamLines();
  EXPECT_TRUE(HasCircle(Circles(lines), 281.2, 185 - 124.93, 1.5));
  const auto texts = Texts(lines);
  // Heights are measured from 185, 50 above the y passed in. Upside down, the title goes above
  // that line, at 265.69, and the hole below it, at 60.07.
  EXPECT_NEAR(FindText(texts, "FOUNDATION DETAIL")->y, 185 + 80.69, 0.01);
  EXPECT_TRUE(FindText(texts, "17"));
  EXPECT_FALSE(FindText(texts, "23"));
  EXPECT_EQ(d.mirror, 1.0);
}

TEST(FoundationDetails, Arrangement9sDownBlastAndZeroSlots) {
  PDFDrawings d;
  Open(d, kH, "245", "Arrangement 9s", "Top Horizontal");
  d.dischargeAngle = 180;
  // A zero dimension has to appear as N/A rather than as a figure.
  d.dimension[42] = 0;
  d.DrawFoundationDetailArr9s(200, 145);
  const auto lines = d.TakeStreamLines();
  EXPECT_EQ(CountCircles(Circles(lines), 1.5), 4);
  EXPECT_TRUE(FindText(Texts(lines), "N/A"));
  EXPECT_EQ(d.mirror, 1.0);
}

// Writes the flange, evase and detail sheets; with DROVAN_SCREENSHOTS naming a folder they stay
// there for a person to look at.
TEST(DetailSheetFiles, WrittenSheetsPassQpdfAndShowTheirTitles) {
  namespace fs = std::filesystem;
  const char* keep = std::getenv("DROVAN_SCREENSHOTS");
  // An unset or empty variable selects a temporary folder; the process id in its name keeps test
  // runs going on at the same time apart.
  const fs::path dir = keep && *keep ? fs::path(keep)
                                     : fs::temp_directory_path() /
                                           ("drovan_detail_sheets-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Sheet {
    const char* name;
    int type;
    const char* size;
    const char* arrangement;
    const char* discharge;
    int mode;  // 1 flange, 2 evase
    const char* title;
  };
  for (const Sheet& s :
       {Sheet{"Flange_H_122", kH, "122", "Arrangement 1", "Up Blast", 1, "OUTLET FLANGE DETAIL"},
        Sheet{"Flange_JDW_245", kJDW, "245", "Arrangement 3d", "Up Blast", 1,
              "INLET FLANGE DETAIL"},
        Sheet{"Evase_ZMN_270", kZMN, "270", "Arrangement 1", "Up Blast", 2, "EVASE FLANGE DETAIL"},
        Sheet{"Base_H_542_Arr1", kH, "542", "Arrangement 1", "Top Horizontal", 0,
              "UNITARY BASE DETAIL"},
        Sheet{"Found_H_245_Arr3s_DB", kH, "245", "Arrangement 3s", "Down Blast", 0,
              "FOUNDATION DETAIL"},
        Sheet{"Found_H_245_Arr4", kH, "245", "Arrangement 4", "Up Blast", 0, "FOUNDATION DETAIL"},
        Sheet{"Found_KVL_33_Arr8", kKVL, "33", "Arrangement 8", "Up Blast", 0, "FOUNDATION DETAIL"},
        Sheet{"Found_H_245_Arr9f_TAU", kH, "245", "Arrangement 9f", "Top Angular Up", 0,
              "FOUNDATION DETAIL"},
        Sheet{"Found_ZMN_270_Arr9s", kZMN, "270", "Arrangement 9s", "Up Blast", 0,
              "FOUNDATION DETAIL"}}) {
    DrawingRequest r = SampleRequest(s.type, s.size, s.arrangement, s.discharge);
    // Mode 0 leaves both flags off, which gives the ordinary sheet with its base or foundation
    // detail.
    r.flangeDrawingMode = s.mode == 1;
    r.evaseDrawingMode = s.mode == 2;
    const fs::path file = dir / (std::string(s.name) + ".PDF");
    PDFDrawings d;
    ASSERT_TRUE(d.MakeDrawing(file.string(), r)) << s.name;
    // The single quotes keep a path with spaces as one shell argument, and 2>&1 brings error
    // messages into the captured text. If qpdf cannot be run, the expected phrase is missing and
    // the check fails.
    const std::string check = CommandOutput("qpdf --check '" + file.string() + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream"), std::string::npos) << s.name;
    // The dash sends the extracted text to standard output, where CommandOutput reads it.
    const std::string text = CommandOutput("pdftotext '" + file.string() + "' - 2>&1");
    EXPECT_NE(text.find(s.title), std::string::npos) << s.name;
  }
  // Removes the temporary folder alone; a folder named by the variable is kept with its sheets.
  if (!(keep && *keep)) fs::remove_all(dir);
}
