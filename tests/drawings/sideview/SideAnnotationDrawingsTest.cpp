// Whole drawings with their side annotations: the files pass qpdf, show the notes and callouts,
// and no drawing the Drawing tab offers prints "N/A".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drawings/DrawingFixture.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// The values are positions in drawing::kDrawingFanTypeTable, which the sweep below walks by index,
// so a change in the order of that table has to be followed here.
enum : int { kH = 0, kHDW = 1, kJ = 2, kKVL = 5, kZMN = 9 };

// The name must match in full, so "Arrangement 3" would not find "Arrangement 3d".
bool Offered(int type, int size, const std::string& arrangement) {
  for (const std::string& a : drawing::OfferedArrangements(type, size))
    if (a == arrangement) return true;
  return false;
}

TEST(SideAnnotationDrawings, FilesPassQpdfAndShowNotesAndCallouts) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir =
      fs::temp_directory_path() / ("drovan_side_notes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Fan {
    int type;
    int size;
  };
  // Each family in both size classes (family 2: KVL 11 small with the size note, 33 large).
  for (const Fan fan :
       {Fan{kH, 245}, Fan{kH, 600}, Fan{kHDW, 245}, Fan{kHDW, 600}, Fan{kJ, 330}, Fan{kJ, 600},
        Fan{kKVL, 11}, Fan{kKVL, 33}, Fan{kZMN, 270}, Fan{kZMN, 600}}) {
    for (const std::string arrangement :
         {"Arrangement 1", "Arrangement 3d", "Arrangement 3s", "Arrangement 4"}) {
      // A combination the tab does not offer is skipped without a failure.
      if (!Offered(fan.type, fan.size, arrangement)) continue;
      const std::string what =
          std::to_string(fan.type) + " " + std::to_string(fan.size) + " " + arrangement;
      // The last argument is the rotation; 1 is counter-clockwise, as the file names of the
      // screenshots below have it.
      const DrawingRequest r =
          SampleRequest(fan.type, std::to_string(fan.size), arrangement, "Top Horizontal", 1);
      // This writer only loads the data, so that the callouts to look for come from the loaded
      // record and not from literals. A second writer makes the file.
      PDFDrawings loaded;
      ASSERT_TRUE(loaded.OpenInMemory(r)) << what;
      std::vector<std::string> expected = {"INLET FLANGE", "IS OPTIONAL", "KEYWAY",
                                           loaded.keywayText[0]};
      // Each arrangement reads its callout from its own slot of keywayText: 0 for Arrangement 1, 1
      // for 3s and 2 for 3d. 3d is not expected to show the inlet flange note, nor 4 a keyway.
      if (arrangement == "Arrangement 3d") expected = {"KEYWAY", loaded.keywayText[2]};
      if (arrangement == "Arrangement 3s")
        expected = {"INLET FLANGE", "IS OPTIONAL", "KEYWAY", loaded.keywayText[1]};
      if (arrangement == "Arrangement 4") expected = {"INLET FLANGE", "IS OPTIONAL"};
      if (fan.type == kKVL && fan.size == 11) expected.push_back("SIZE 5 - 11 DO NOT");
      // Searching for an empty string succeeds in any text, so an empty callout at the end of the
      // list would pass unnoticed.
      ASSERT_FALSE(expected.back().empty()) << what;

      const fs::path file = dir / "side.pdf";
      PDFDrawings d;
      ASSERT_TRUE(d.MakeDrawing(file.string(), r)) << what;
      // qpdf reports a sound file with a line that starts with these words. The quotes keep a path
      // with spaces in one piece, and 2>&1 brings error output into the searched text. The test
      // needs qpdf and pdftotext on the path.
      EXPECT_NE(
          CommandOutput("qpdf --check '" + file.string() + "' 2>&1").find("No syntax or stream"),
          std::string::npos)
          << what;
      const std::string text = CommandOutput("pdftotext '" + file.string() + "' - 2>&1");
      for (const std::string& e : expected)
        EXPECT_NE(text.find(e), std::string::npos) << what << ": " << e;
      EXPECT_EQ(text.find("N/A"), std::string::npos) << what;
    }
  }
  // A failed ASSERT leaves the test before this line, and the folder then stays with the last file
  // in it.
  fs::remove_all(dir);
}

// Every drawing of the given arrangements that the Drawing tab offers, in every class: the
// drawings that print "N/A" somewhere; the paths of the drawings of `onSheet` are checked to
// lie on the sheet.
std::vector<std::string> DrawingsWithNotAvailable(const std::set<std::string>& arrangements,
                                                  const std::set<std::string>& onSheet = {}) {
  std::vector<std::string> found;
  for (int type = 0; type < static_cast<int>(drawing::kDrawingFanTypeTable.size()); ++type) {
    const int family = drawing::FanFamily(type);
    // Family 0 is passed over before its sizes are asked for.
    if (family == 0) continue;
    for (const int size : drawing::FamilySizes(family)) {
      for (const std::string& arrangement : drawing::OfferedArrangements(type, size)) {
        if (!arrangements.count(arrangement)) continue;
        for (const std::string& discharge : drawing::OfferedDischarges(type, arrangement, size)) {
          for (int cls = 0; cls < 3; ++cls) {
            DrawingRequest r = SampleRequest(type, std::to_string(size), arrangement, discharge);
            r.classIndex = cls;
            PDFDrawings d;
            std::string bytes;
            // A class that cannot be composed is left out of the sweep and does not count as a
            // failure.
            if (!d.ComposeDrawing(r, &bytes)) continue;
            const std::vector<std::string> lines = ContentLines(bytes);
            // Paths off the sheet are reported by this helper itself; the returned list holds only
            // the "N/A" drawings.
            if (onSheet.count(arrangement))
              ExpectPathsOnSheet(lines, arrangement + " " + discharge);
            for (const std::string& line : lines) {
              // The brackets are part of the match: only a text that is "N/A" as a whole counts.
              if (line.find("(N/A) Tj") == std::string::npos) continue;
              found.push_back(std::string(drawing::kDrawingFanTypeTable[std::size_t(type)]) + " " +
                              std::to_string(size) + " " + arrangement + " " + discharge +
                              " class " + std::to_string(cls));
              // One entry for a drawing is enough, however many of its figures are not available.
              break;
            }
          }
        }
      }
    }
  }
  return found;
}

// One arrangement a test, so that the parts of the sweep run side by side.
class NoOfferedDrawing : public testing::TestWithParam<const char*> {};

// Arrangements 8, 9f and 9s get an empty set and are therefore swept for "N/A" only, without the
// check of their paths.
TEST_P(NoOfferedDrawing, PrintsNotAvailableOrLeavesTheSheet) {
  const std::set<std::string> onSheet = {"Arrangement 1", "Arrangement 3d", "Arrangement 3s",
                                         "Arrangement 4"};
  const std::string arrangement = GetParam();
  const std::vector<std::string> found = DrawingsWithNotAvailable(
      {arrangement}, onSheet.count(arrangement) ? onSheet : std::set<std::string>{});
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(found.empty()) << found.size() << " drawings, first: " << found.front();
}

INSTANTIATE_TEST_SUITE_P(SideAnnotationDrawings, NoOfferedDrawing,
                         testing::Values("Arrangement 1", "Arrangement 3d", "Arrangement 3s",
                                         "Arrangement 4", "Arrangement 8", "Arrangement 9f",
                                         "Arrangement 9s"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // A gtest parameter name may not contain spaces, so "Arrangement 3d"
                           // becomes "Arrangement3d".
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

// An empty slot never shows a figure or a callout of an earlier drawing made with the same
// writer, and a slot with no figure gets no keyway callout.
TEST(SideAnnotationDrawings, NothingCarriesOverBetweenDrawings) {
  // One writer makes all the drawings here. The Arrangement 1 load in between must empty callouts
  // 1 and 2, and the first drawing must then come out again byte for byte, which also requires
  // that the bytes hold nothing that varies between runs.
  PDFDrawings d;
  std::string classIV, again;
  DrawingRequest r = SampleRequest(kHDW, "245", "Arrangement 3d");
  r.classIndex = 2;
  ASSERT_TRUE(d.ComposeDrawing(r, &classIV));
  ASSERT_TRUE(d.OpenInMemory(SampleRequest(kZMN, "270", "Arrangement 1")));
  EXPECT_TRUE(d.keywayText[1].empty());
  EXPECT_TRUE(d.keywayText[2].empty());
  ASSERT_TRUE(d.ComposeDrawing(r, &again));
  EXPECT_EQ(classIV, again);
  // The reverse direction: after an Arrangement 3d drawing, loading Arrangement 1 must fill
  // callout 0 again.
  d.OpenInMemory(SampleRequest(kH, "245", "Arrangement 1"));
  EXPECT_FALSE(d.keywayText[0].empty());
}

}  // namespace

namespace {

// The Arrangement 3 drawings and the size note for a person to look at (the side-view
// screenshots cover the others), written when DROVAN_SCREENSHOTS names a folder.
TEST(SideAnnotationScreenshots, WrittenWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  // An unset variable and an empty one both skip the test, which keeps files from being written
  // under an empty folder name.
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "sideannotations";
  std::filesystem::create_directories(dir);
  for (const auto& [type, size, arrangement] :
       {std::tuple{kHDW, 245, "Arrangement 3d"}, std::tuple{kHDW, 600, "Arrangement 3d"},
        std::tuple{kJ, 330, "Arrangement 3s"}, std::tuple{kJ, 600, "Arrangement 3s"},
        std::tuple{kKVL, 11, "Arrangement 1"}, std::tuple{kKVL, 11, "Arrangement 4"}}) {
    for (const std::string& discharge : drawing::OfferedDischarges(type, arrangement, size)) {
      for (int rotation : {0, 1}) {
        PDFDrawings d;
        std::string bytes;
        DrawingRequest r =
            SampleRequest(type, std::to_string(size), arrangement, discharge, rotation);
        r.classIndex = 2;
        ASSERT_TRUE(d.ComposeDrawing(r, &bytes));
        // For type 1, size 245 and Top Horizontal this gives
        // "1-245-Arrangement_3d-Top_Horizontal-cw.pdf" once the spaces are replaced.
        std::string name = std::to_string(type) + "-" + std::to_string(size) + "-" + arrangement +
                           "-" + discharge + (rotation ? "-ccw" : "-cw") + ".pdf";
        for (char& c : name)
          if (c == ' ') c = '_';
        // Binary mode keeps the bytes as composed, since the offsets inside a PDF count them. The
        // temporary stream closes the file at the end of the statement.
        std::ofstream(dir / name, std::ios::binary) << bytes;
      }
    }
  }
}

}  // namespace
