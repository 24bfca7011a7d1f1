// Arrangement 3d, 3s, 4 and 8 side views: their case tables, given lines through the in-memory
// seam, mirror images, drafted counts and the outlet flange level shared with the housing view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideTestHelpers.h"
#include "drawings/sideview/SideViewArr3Data.h"
#include "drawings/sideview/SideViewArr4Data.h"
#include "drawings/sideview/SideViewArr8Data.h"

using namespace sideview;

namespace {

using Member = void (PDFDrawings::*)(double, double, double);

// Runs each arrangement's drawing method against its stored cases and the housing view's corner
// table. One row here joins those three, with the angles that must have a case and what RealFloor
// needs to pick a floor, so the tests can loop over the rows. Drawing tests set size, angle and
// orientation through Use, then call Draw and compare the text of the stream lines. The last two
// tests compose whole drawings instead. Rows point at tables they do not own, which must outlive
// them.
struct Table {
  const char* name;
  Member member;
  std::span<const ViewCase> cases;
  const HousingFrame* frame;
  const OutletCornerTable* corners;
  std::vector<int> angles;
  double smallFloor;
  int arr8Family;  // 0 for the other arrangements
};

// The floor a view stands on in a real drawing: the fixed one, or B as the drivers leave it.
double RealFloor(const Table& t, int angle, bool small, int row) {
  // Size is tested before the family, so a small view takes its row's floor at every angle. A
  // large 8/2 view then stands at -101.21 whatever the angle.
  if (small) return t.smallFloor;
  if (t.arr8Family == 2) return -101.21;
  // Only 270 and 315 of the listed angles pass 260. A large 8/1 view at 270 gets -101.22, while
  // the same view at 90 falls through to entry 4 of the base table.
  if (t.arr8Family != 0 && angle > 260) return -101.22;
  return PDFDrawings::kViewShiftBase[static_cast<std::size_t>(row)];
}

// Built on the first call, from inside a running test, and shared by all later ones. A new
// arrangement needs one row here to enter the table, mirror and flange tests.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"3d",
       &PDFDrawings::DrawSideViewArr3d,
       kArr3dCases,
       &kArr3dFrame,
       &Arr3OutletCorners,
       {0, 45, 90, 135, 180, 270, 315},
       kArr3SmallFloor,
       0},
      {"3s",
       &PDFDrawings::DrawSideViewArr3s,
       kArr3sCases,
       &kArr3sFrame,
       &Arr3OutletCorners,
       {0, 45, 90, 135, 180, 270, 315},
       kArr3SmallFloor,
       0},
      {"4/1",
       &PDFDrawings::DrawSideViewArr4Fam1,
       kArr4Fam1Cases,
       &kArr4Fam1Frame,
       &Arr4Fam1OutletCorners,
       {0, 45, 90, 135, 180, 270, 315},
       kArr4Base,
       0},
      {"4/2",
       &PDFDrawings::DrawSideViewArr4Fam2,
       kArr4Fam2Cases,
       &kArr4Fam2Frame,
       &Arr4Fam2OutletCorners,
       {0, 45, 90, 135, 270, 315},
       kArr4Base,
       0},
      {"8/1",
       &PDFDrawings::DrawSideViewArr8Fam1,
       kArr8Fam1Cases,
       &kArr8Fam1Frame,
       &Arr8Fam1OutletCorners,
       {0, 45, 90, 135, 180, 270, 315},
       kArr8SmallFloor,
       1},
      {"8/2",
       &PDFDrawings::DrawSideViewArr8Fam2,
       kArr8Fam2Cases,
       &kArr8Fam2Frame,
       &Arr8Fam2OutletCorners,
       {0, 45, 90, 135, 270, 315},
       kArr8Fam2Floor,
       2},
      {"8/3",
       &PDFDrawings::DrawSideViewArr8Fam3,
       kArr8Fam3Cases,
       &kArr8Fam3Frame,
       &Arr8Fam3OutletCorners,
       {0, 45, 90, 270, 315},
       kArr8SmallFloor,
       3},
  };
  return tables;
}

// Index in the seven-angle order, which leaves out 225, so 270 gives 5 and not 6. Callers double
// it for an orientation row, so 270 uses row 10. An angle outside the list gives 7, one past the
// last position.
int Position(int angle) {
  const int angles[] = {0, 45, 90, 135, 180, 270, 315};
  return static_cast<int>(std::find(angles, angles + 7, angle) - angles);
}

struct Arr348Test : ::testing::Test {
  PDFDrawings d;
  void SetUp() override {
    d.OpenInMemory();
    d.viewShiftBase = PDFDrawings::kViewShiftBase;
  }
  // Sets every field the tests vary before a Draw. The side shift falls back to 0 when left out,
  // so a value from an earlier call does not linger.
  void Use(bool small, int angle, int orientation, double side = 0) {
    d.smallSize = small;
    d.dischargeAngle = angle;
    d.orientation = orientation;
    d.arr8SideShift = side;
  }
  Lines Draw(Member member, double x, double y, double m) {
    // Takes and drops whatever was collected before, so the result holds only the lines of this
    // one call.
    d.TakeStreamLines();
    (d.*member)(x, y, m);
    return d.TakeStreamLines();
  }
};

// A case for exactly the listed angles, for both size classes; the counted sets as the sketch
// counts them, and every drafted set laid out to its full count.
TEST_F(Arr348Test, CaseTablesHoldTheListedAnglesAndCounts) {
  for (const Table& t : Tables()) {
    SCOPED_TRACE(t.name);
    // 225 is in this list but in no row's angles, so it checks that the lookup finds nothing for
    // it.
    for (int a : {0, 45, 90, 135, 180, 225, 270, 315}) {
      {
        const bool listed = std::find(t.angles.begin(), t.angles.end(), a) != t.angles.end();
        for (bool small : {true, false}) {
          const ViewCase* c = FindViewCase(t.cases, a, small);
          EXPECT_EQ(c != nullptr, listed) << a;
          if (!c) continue;
          // The row is worked out only once a case is found; for the listed angles it runs from 0
          // to 12.
          const Levels l{RealFloor(t, a, small, 2 * Position(a)), 65};
          for (const Element& e : c->Elements()) {
            // Given sets carry their segments in the table, so only the drafted ones have to be
            // laid out to learn how many lines they yield.
            if (e.source() != Source::Drafted) continue;
            EXPECT_EQ(static_cast<int>(DraftedLines(*c, e, l, *t.frame, small).size()), e.count)
                << a << (small ? " small" : " large");
          }
        }
      }
    }
  }
  // Looks at the large case only. A missing kind reads as -1 and fails the comparison, but the
  // angle itself must have a case because the lookup is dereferenced unchecked.
  auto count = [](std::span<const ViewCase> cases, int angle, ElementKind kind) {
    const Element* e = FindViewCase(cases, angle, false)->Find(kind);
    return e ? e->count : -1;
  };
  EXPECT_EQ(count(kArr3dCases, 45, ElementKind::Drafted), 13);
  EXPECT_EQ(count(kArr3sCases, 135, ElementKind::Drafted), 14);
  EXPECT_EQ(count(kArr4Fam2Cases, 270, ElementKind::Drafted), 6);
  EXPECT_NE(FindViewCase(kArr4Fam2Cases, 270, true)->Find(ElementKind::Quad), nullptr);
  EXPECT_EQ(count(kArr8Fam3Cases, 315, ElementKind::Drafted), 8);
  // Read by index and not through Find, so this also fixes the quad's place as the second element.
  EXPECT_EQ(FindViewCase(kArr8Fam3Cases, 315, true)->elements[1].kind, ElementKind::Quad);
  // A few given rows.
  const ViewCase& up3s = *FindViewCase(kArr3sCases, 0, false);
  // For a rectangle, p[0] is the corner and p[1] the width and height. Drawn about (230, 390),
  // this one starts at y 390 + 74.47 = 464.47 and x 230 - 90.72 / 2 = 184.64, which is the line
  // expected in the next test.
  EXPECT_DOUBLE_EQ(up3s.elements[0].p[0].y.dy, 74.47);
  EXPECT_DOUBLE_EQ(up3s.elements[0].p[1].dx, 90.72);
  EXPECT_EQ(up3s.elements[1].source(), Source::Given);
  EXPECT_DOUBLE_EQ(up3s.elements[1].segments[1].a.y.dy, -86.35);
  const ViewCase& down4 = *FindViewCase(kArr4Fam1Cases, 180, true);
  EXPECT_DOUBLE_EQ(down4.elements[1].p[1].y.dy, 89.92);
  EXPECT_DOUBLE_EQ(down4.top, 95.6);
  EXPECT_DOUBLE_EQ(FindViewCase(kArr8Fam2Cases, 270, true)->driveEnd, 204.6);
}

TEST_F(Arr348Test, GivenLinesOfTheFullCases) {
  Use(false, 0, 0, 65);
  const Lines arr8 = Draw(&PDFDrawings::DrawSideViewArr8Fam1, 165, 390, 1);
  EXPECT_TRUE(Contains(arr8, "129.86 294.00 m 123.11 294.00 l S"));
  // The top end is 390 + 65 = 455, matching the side shift of 65 set above; the lower end lies 96
  // below the centre.
  EXPECT_TRUE(Contains(arr8, "206.89 294.00 m 206.89 455.00 l S"));
  EXPECT_TRUE(Contains(arr8, "125.36 456.91 79.29 4.50 re S"));
  EXPECT_TRUE(Contains(arr8, "129.86 294.00 m 129.86 456.91 l S"));
  EXPECT_TRUE(Contains(arr8, "388.60 390.00 m 114.00 390.00 l S"));

  const Lines arr3s = Draw(&PDFDrawings::DrawSideViewArr3s, 230, 390, 1);
  // The tall, thin rectangle is centred on the wheel's height: 333.64 + 112.71 / 2 is 390 to
  // within rounding.
  EXPECT_TRUE(Contains(arr3s, "176.39 333.64 0.55 112.71 re S"));
  EXPECT_TRUE(Contains(arr3s, "185.67 299.00 m 185.67 289.00 l S"));
  EXPECT_TRUE(Contains(arr3s, "184.64 464.47 90.72 5.50 re S"));
  EXPECT_TRUE(Contains(arr3s, "311.70 390.00 m 169.30 390.00 l S"));
  // Stops the test before size() - 2 can wrap round on a short list. The two closing lines put the
  // stroke back to black and solid, so what is drawn next does not inherit the centre lines'
  // style.
  ASSERT_GE(arr3s.size(), 2u);
  EXPECT_EQ(arr3s[arr3s.size() - 2], "0 0 0 RG");
  EXPECT_EQ(arr3s.back(), "[] 0 d");

  Use(true, 0, 0);
  const Lines arr4 = Draw(&PDFDrawings::DrawSideViewArr4Fam1, 200, 400, 1);
  EXPECT_TRUE(Contains(arr4, "149.60 345.02 0.55 109.96 re S"));
  EXPECT_TRUE(Contains(arr4, "163.35 422.05 m 161.05 422.05 l S"));
  EXPECT_TRUE(Contains(arr4, "163.35 280.87 m 163.35 469.87 l S"));
  EXPECT_TRUE(Contains(arr4, "315.30 400.00 m 147.00 400.00 l S"));
}

// Each view drawn with -1 is the mirror image of the one drawn with +1 whatever the `mirror`
// field holds; the short upright line in the opening of family 1 stays where it is.
TEST_F(Arr348Test, MinusOneIsTheMirrorImage) {
  for (const Table& t : Tables()) {
    for (int angle : t.angles) {
      for (bool small : {true, false}) {
        const int row = 2 * Position(angle);
        Use(small, angle, row, 70);
        // The field is set against the sign argument in both draws, so a method that read the
        // field instead of its argument would fail the comparison.
        d.mirror = -1;
        Lines right = Draw(t.member, 300, 300, 1);
        d.mirror = 1;
        Lines left = Draw(t.member, 300, 300, -1);
        if (t.frame->uprights.size() == 1) {
          const double u = t.frame->uprights[0];
          // Picks vertical lines at the frame's distance from x = 300 on either side, so an
          // upright that had wrongly moved across would still be caught and then differ in the
          // comparison below.
          auto upright = [&](const std::string& s) {
            const std::vector<double> v = LineNumbers(s);
            return v.size() == 4 && v[0] == v[2] && std::abs(std::abs(v[0] - 300) - u) < 0.01;
          };
          Lines keptRight, keptLeft;
          std::copy_if(right.begin(), right.end(), std::back_inserter(keptRight), upright);
          std::copy_if(left.begin(), left.end(), std::back_inserter(keptLeft), upright);
          EXPECT_EQ(keptRight, keptLeft);
          // The uprights come out of both lists before the mirror check, since a line that stays
          // put has no mirrored partner.
          std::erase_if(right, upright);
          std::erase_if(left, upright);
        }
        SCOPED_TRACE(std::string(t.name) + " " + std::to_string(angle) + (small ? " small" : ""));
        ExpectMirrorImage(right, left, 300, 0.15);
      }
    }
  }
}

// The side view's outlet flange stands level with the housing view's.
TEST_F(Arr348Test, OutletRectangleSpansTheHousingFlange) {
  for (const Table& t : Tables()) {
    // The height of the upright view's first element serves as the flange depth for every angle
    // and both sizes.
    const double h0 = FindViewCase(t.cases, 0, true)->elements[0].p[1].y.dy;
    for (const ViewCase& c : t.cases) {
      const Element* rect = c.Find(ElementKind::Rect);
      if (!rect || c.angle == 180) continue;
      const OutletCorners& k = (*t.corners)[static_cast<std::size_t>(2 * Position(c.angle))];
      // A flange at 45 degrees shows only part of its depth vertically: a depth of 5.5 adds 0.707
      // * 5.5 = 3.89 beyond each corner, where a level discharge adds the full 5.5. The factor
      // picked for angle 0 goes unused, as both limits are replaced below.
      const double f = (c.angle == 90 || c.angle == 270) ? 1 : 0.707;
      double low = std::min(k.y1, k.y2) - f * h0, high = std::max(k.y1, k.y2) + f * h0;
      // In the upright view the flange hangs below the corner height, so y1 is its top edge and
      // nothing is added above.
      if (c.angle == 0) low = k.y1 - h0, high = k.y1;
      const double bottom = rect->p[0].y.dy, top = bottom + rect->p[1].y.dy;
      // Three rows of the sketch stand further off; they are kept as drawn.
      const bool off = (t.name == std::string("3d") && c.angle == 270) ||
                       (t.name == std::string("3s") && (c.angle == 135 || c.angle == 315));
      const double tolerance = off ? 5.5 : 1.0;
      EXPECT_NEAR(bottom, low, tolerance) << t.name << " " << c.angle;
      EXPECT_NEAR(top, high, tolerance) << t.name << " " << c.angle;
    }
  }
}

// An angle without a case draws the common groups only: no outlet group, no centre lines.
TEST_F(Arr348Test, AngleWithoutACaseDrawsNoOutletAndNoCentreLines) {
  struct Case {
    Member member;
    int angle;
  };
  // These are the angles missing from the rows of Tables; a case added for one of them has to
  // leave this list.
  for (const Case c : {Case{&PDFDrawings::DrawSideViewArr4Fam2, 180},
                       Case{&PDFDrawings::DrawSideViewArr8Fam2, 180},
                       Case{&PDFDrawings::DrawSideViewArr8Fam3, 135},
                       Case{&PDFDrawings::DrawSideViewArr8Fam3, 180}}) {
    for (bool small : {true, false}) {
      // Orientation 8 is the row of 180 and is kept for 135 as well.
      Use(small, c.angle, 8, 70);
      const Lines lines = Draw(c.member, 300, 300, 1);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& s) { return s.ends_with(" re S"); }),
                1);  // the inlet flange
      // Cyan is the stroke colour of the centre lines, so its absence shows that none were
      // started.
      EXPECT_FALSE(Contains(lines, "0 1 1 RG"));
      // A number computed from absent case data could be printed as nan, which is not a valid
      // number in a PDF content stream.
      for (const std::string& s : lines) EXPECT_EQ(s.find("nan"), std::string::npos) << s;
    }
  }
}

TEST_F(Arr348Test, LargeViewsStandOnTheDrawingsFloorAndSmallOnesOnTheirOwn) {
  Use(false, 90, 4, 92);
  // Entry 4 is the row of angle 90. Drawing about (0, 0) makes the expected numbers plain offsets,
  // so the line's foot must read -50.00.
  d.viewShiftBase[4] = -50;
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideViewArr8Fam1, 0, 0, 1),
                       "-35.14 -50.00 m -35.14 -4.78 l S"));
  // The base entry still holds -50 here. The small view must ignore it and reach down to -101.22,
  // with the upper end at -4.78 in both sizes.
  Use(true, 90, 4, 92);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideViewArr8Fam1, 0, 0, 1),
                       "-35.14 -101.22 m -35.14 -4.78 l S"));
  // An orientation outside the rows keeps the fixed floor.
  Use(false, 0, 20, 65);
  EXPECT_TRUE(Contains(Draw(&PDFDrawings::DrawSideViewArr3s, 0, 0, 1),
                       "-39.86 -112.46 m -39.86 74.47 l S"));
}

TEST(Arr348Drawings, WholeDrawingsPassQpdf) {
  // qpdf is required here: without it the test fails at once and composes nothing.
  ASSERT_EQ(std::system("qpdf --version > /dev/null 2>&1"), 0)
      << "qpdf is not installed: scripts/setup.sh installs it";
  struct Fan {
    int type;
    int size;
    const char* arrangement;
  };
  // Each type and arrangement appears with a lower and an upper size, to reach both size classes.
  const Fan fans[] = {
      {1, 245, "Arrangement 3d"}, {1, 600, "Arrangement 3d"}, {0, 245, "Arrangement 3s"},
      {0, 600, "Arrangement 3s"}, {0, 245, "Arrangement 4"},  {0, 600, "Arrangement 4"},
      {5, 13, "Arrangement 4"},   {5, 33, "Arrangement 4"},   {0, 245, "Arrangement 8"},
      {0, 600, "Arrangement 8"},  {5, 13, "Arrangement 8"},   {5, 33, "Arrangement 8"},
      {9, 330, "Arrangement 8"},  {9, 600, "Arrangement 8"}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("drovan-side348-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const Fan& fan : fans) {
    for (const char* discharge : {"Top Angular Up", "Bottom Horizontal"}) {
      const std::string what = std::string(fan.arrangement) + " " + std::to_string(fan.type) + " " +
                               std::to_string(fan.size) + " " + discharge;
      // A new object for each drawing keeps fields set by one composition out of the next.
      PDFDrawings d;
      std::string bytes;
      ASSERT_TRUE(d.ComposeDrawing(
          SampleRequest(fan.type, std::to_string(fan.size), fan.arrangement, discharge), &bytes))
          << what;
      ExpectPathsOnSheet(ContentLines(bytes), what);
      const std::filesystem::path file = dir / ("d" + std::to_string(++n) + ".pdf");
      // The unnamed stream closes at the end of this statement, so the bytes are on disk before
      // qpdf opens the file.
      std::ofstream(file, std::ios::binary) << bytes;
      const std::string command = "qpdf --check '" + file.string() + "' > /dev/null 2>&1";
      // qpdf returns a non-zero status for warnings as well as errors, so either one fails the
      // drawing.
      EXPECT_EQ(std::system(command.c_str()), 0) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

// HDW in 3d and J in 3s for a person to look at, written when DROVAN_SCREENSHOTS names a folder.
TEST(Arr348Drawings, ScreenshotsWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  // The null test has to come first, as the second one reads the string. An empty value counts as
  // not set.
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "sideview";
  std::filesystem::create_directories(dir);
  for (const int type : {1, 2}) {
    for (const int size : {245, 600}) {
      const std::string arrangement = type == 1 ? "Arrangement 3d" : "Arrangement 3s";
      // The discharges are asked for by type, arrangement and size, so only combinations on offer
      // are composed.
      for (const std::string& discharge : drawing::OfferedDischarges(type, arrangement, size)) {
        for (int rotation : {0, 1}) {
          PDFDrawings d;
          std::string bytes;
          ASSERT_TRUE(d.ComposeDrawing(
              SampleRequest(type, std::to_string(size), arrangement, discharge, rotation), &bytes));
          // Every loop variable goes into the name, so no drawing overwrites another: type 1, size
          // 245, clockwise starts with 1-245 and ends in -cw.pdf.
          std::string name = std::to_string(type) + "-" + std::to_string(size) + "-" + arrangement +
                             "-" + discharge + (rotation ? "-ccw" : "-cw") + ".pdf";
          std::replace(name.begin(), name.end(), ' ', '_');
          std::ofstream(dir / name, std::ios::binary) << bytes;
        }
      }
    }
  }
}

}  // namespace
