// Every offered support and scroll outline drawn on a page: finite numbers, all on the sheet, and
// a file qpdf accepts. With DROVAN_SCREENSHOTS set the pages are kept there for a person to see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Every support and view gets this same point, so the two parts of an arrangement line up on the
// page.
constexpr double kX = 396, kY = 306;  // the middle of the sheet
// Indexed by o / 2, while o % 2 picks the rotation, so the orientations run from 0 to 13. For o =
// 9 the angle is kAngles[4] = 180 and the rotation is 2.
constexpr int kAngles[] = {0, 45, 90, 135, 180, 270, 315};

// One row of the sweep. The name is more than a label: Offered and the size filters in the tests
// compare it as text, so a renamed row needs those changed too.
struct Arrangement {
  const char* name;
  std::vector<int> families;
  bool smallOnly;
  // Draws support and scroll outline as the arrangement drawing calls them.
  std::function<void(PDFDrawings&, int family, int o)> draw;
};

using View = void (PDFDrawings::*)(double, double, int);

// Any family other than 2 or 3 gets f1. A row that passes nullptr for a family must leave that
// family out of its list, because the result is called unchecked.
View ByFamily(int family, View f1, View f2, View f3) {
  return family == 3 ? f3 : family == 2 ? f2 : f1;
}

// One entry per orientation, in pairs of the two rotations, which take opposite sides. The zeros
// at 8 and 9 belong to 180 degrees, which Offered refuses for Arr1.
int Arr1Side(int o) {
  const int sides[] = {2, 1, 2, 1, 1, 2, 1, 2, 0, 0, 2, 1, 2, 1};
  return sides[o];
}
// The reverse of Arr1Side, except that 180 degrees has real sides here (2, then 1), since Arr9f is
// offered there in families 1 and 2.
int MotorSide(int o) {
  const int sides[] = {1, 2, 1, 2, 2, 1, 2, 1, 2, 1, 1, 2, 1, 2};
  return sides[o];
}

const std::vector<Arrangement>& Arrangements() {
  static const std::vector<Arrangement> all = {
      {"Arr1",
       {1, 2, 3},
       false,
       [](PDFDrawings& d, int f, int o) {
         d.DrawHousingSupportArr1(kX, kY, Arr1Side(o));
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr1Fam1,
                      &PDFDrawings::DrawHousingViewArr1Fam2,
                      &PDFDrawings::DrawHousingViewArr1Fam3))(kX, kY, o);
       }},
      {"Arr3d",
       {1},
       false,
       [](PDFDrawings& d, int, int o) {
         // Arr3d and Arr3s share one view method and differ only in the last argument of the
         // support, 1 here and 2 there.
         d.DrawHousingSupportArr3(kX, kY, 1);
         d.DrawHousingViewArr3(kX, kY, o);
       }},
      {"Arr3s",
       {1},
       false,
       [](PDFDrawings& d, int, int o) {
         d.DrawHousingSupportArr3(kX, kY, 2);
         d.DrawHousingViewArr3(kX, kY, o);
       }},
      {"Arr4",
       {1, 2},
       false,
       [](PDFDrawings& d, int f, int o) {
         d.DrawHousingSupportArr4(kX, kY);
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr4Fam1,
                      &PDFDrawings::DrawHousingViewArr4Fam2, nullptr))(kX, kY, o);
       }},
      {"Arr8",
       {1, 2, 3},
       false,
       [](PDFDrawings& d, int f, int o) {
         d.DrawHousingSupportArr8(kX, kY);
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr8Fam1,
                      &PDFDrawings::DrawHousingViewArr8Fam2,
                      &PDFDrawings::DrawHousingViewArr8Fam3))(kX, kY, o);
       }},
      {"Arr9f",
       {1, 2, 3},
       false,
       [](PDFDrawings& d, int f, int o) {
         d.DrawHousingSupportArr9f(kX, kY, MotorSide(o));
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr9fFam1,
                      &PDFDrawings::DrawHousingViewArr9fFam2,
                      &PDFDrawings::DrawHousingViewArr9fFam3))(kX, kY, o);
       }},
      {"Arr9s",
       {1, 2, 3},
       true,
       [](PDFDrawings& d, int f, int o) {
         d.DrawHousingSupportArr9s(kX, kY);
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr9sFam1,
                      &PDFDrawings::DrawHousingViewArr9sFam2,
                      &PDFDrawings::DrawHousingViewArr9sFam3))(kX, kY, o);
       }},
      {"Arr9sLarge",
       {1, 2, 3},
       false,
       [](PDFDrawings& d, int f, int o) {
         // Must be set before the calls below, which are the ones Arr1 uses. Page makes a new
         // PDFDrawings each time, so the flag does not reach other rows.
         d.large9s = true;
         // A fixed side, not Arr1Side(o), which would give 0 at 180 degrees, a position family 1
         // is offered here.
         d.DrawHousingSupportArr1(kX, kY, 1);
         (d.*ByFamily(f, &PDFDrawings::DrawHousingViewArr1Fam1,
                      &PDFDrawings::DrawHousingViewArr1Fam2,
                      &PDFDrawings::DrawHousingViewArr1Fam3))(kX, kY, o);
       }},
  };
  return all;
}

// The positions the Drawing tab offers for the arrangement and family.
bool Offered(const std::string& arrangement, int family, int angle) {
  if (family == 3 && (angle == 135 || angle == 180)) return false;
  if (angle != 180) return true;
  if (arrangement == "Arr1") return false;
  // Of the rows that list family 2, this leaves only Arr9f at 180 degrees.
  if (family == 2)
    return arrangement != "Arr4" && arrangement != "Arr8" && arrangement != "Arr9s" &&
           arrangement != "Arr9sLarge";
  return true;
}

// Draws one arrangement on a new page and returns the file's bytes. The content lines are handed
// over only when lines is not null.
std::string Page(const Arrangement& a, int family, int o, bool small,
                 std::vector<std::string>* lines) {
  PDFDrawings d;
  d.OpenInMemory();
  // The result is dropped so that the later take gives the lines of the drawing, not those of
  // opening the page.
  d.TakeStreamLines();
  // The draw methods take only a position and an orientation or side, so angle, rotation, size and
  // family are set on the object before draw runs.
  d.dischargeAngle = kAngles[o / 2];
  d.rotation = o % 2 ? 2 : 1;
  d.orientation = o;
  d.smallSize = small;
  d.fanSize = small ? 300 : 600;
  d.family1 = family == 1;
  d.family2 = family == 2;
  d.family3 = family == 3;
  a.draw(d, family, o);
  if (lines) *lines = d.TakeStreamLines();
  return d.CloseInMemory();
}

TEST(HousingSweep, EveryOfferedViewStaysOnTheSheet) {
  for (const Arrangement& a : Arrangements()) {
    for (int family : a.families) {
      for (int o = 0; o < 14; ++o) {
        if (!Offered(a.name, family, kAngles[o / 2])) continue;
        for (bool small : {true, false}) {
          // Arr9s is drawn only small and Arr9sLarge only large; the other rows get both sizes.
          if (a.smallOnly && !small) continue;
          if (std::string(a.name) == "Arr9sLarge" && small) continue;
          std::vector<std::string> lines;
          Page(a, family, o, small, &lines);
          ExpectPathsOnSheet(lines, std::string(a.name) + " family " + std::to_string(family) +
                                        " orientation " + std::to_string(o) +
                                        (small ? " small" : " large"));
        }
      }
    }
  }
}

std::string FileName(const Arrangement& a, int family, int o, bool small) {
  return std::string(a.name) + "-f" + std::to_string(family) + "-o" + std::to_string(o) +
         (small ? "-small" : "-large") + ".pdf";
}

// Binary mode keeps the bytes unchanged, and the stream closes on return, so the file is complete
// before qpdf opens it.
void Save(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(HousingSweep, QpdfAcceptsAPagePerArrangementAndFamily) {
  ASSERT_EQ(std::system("qpdf --version > /dev/null 2>&1"), 0)
      << "qpdf is not installed: scripts/setup.sh installs it";
  // The process id keeps test runs going on at the same time from writing to, or removing, each
  // other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (std::string("drovan-housing-sweep") + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Arrangement& a : Arrangements()) {
    for (int family : a.families) {
      const bool small = a.smallOnly;
      // Orientation 1 is angle 0 with rotation 2, which every row offers in each of its families,
      // so Offered is not asked.
      const std::filesystem::path file = dir / FileName(a, family, 1, small);
      Save(file, Page(a, family, 1, small, nullptr));
      const std::string command = "qpdf --check '" + file.string() + "' > /dev/null 2>&1";
      // EXPECT_EQ lets the loop go on after a refused file, so the other pages are still checked
      // and the folder is still removed.
      EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
  }
  std::filesystem::remove_all(dir);
}

// Pages for a person to look at: Up Blast both rotations, Top Angular Up, Bottom Horizontal, both
// sizes; Arrangement 9f with the motor on each side; the large Arrangement 9s at Down Blast.
TEST(HousingSweep, ScreenshotsWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "housing";
  std::filesystem::create_directories(dir);
  for (const Arrangement& a : Arrangements()) {
    for (int family : a.families) {
      // By o / 2 these are angle 0 in both rotations, 45 and 270 in the first, and 180 in both.
      // Offered then drops 8 and 9 where 180 is not available.
      for (int o : {0, 1, 2, 10, 8, 9}) {
        for (bool small : {true, false}) {
          if (a.smallOnly && !small) continue;
          if (std::string(a.name) == "Arr9sLarge" && small) continue;
          if (!Offered(a.name, family, kAngles[o / 2])) continue;
          Save(dir / FileName(a, family, o, small), Page(a, family, o, small, nullptr));
        }
      }
    }
  }
}

}  // namespace
