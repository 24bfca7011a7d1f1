// Drawings titled as the sweep titles them, written for a person to look at (the checks of the
// title texts run in the offered-drawings sweep).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/SweepChecks.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Drawings for a person to look at, titled as the sweep titles them: a large and a double-width
// sheet, the small Arrangement 9s at Bottom Horizontal, performance blocks and dates with views
// running under them, and the family-2 note at the sheet's edge.
TEST(TitleTextsScreenshots, WrittenWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "titles";
  std::filesystem::create_directories(dir);
  struct Sheet {
    int type;
    const char* size;
    const char* arrangement;
    const char* discharge;
    int rotation;
    const char* file;
  };
  const Sheet sheets[] = {
      {0, "542", "Arrangement 9s", "Up Blast", 0, "01-H542-9s-UB"},
      {1, "245", "Arrangement 3d", "Up Blast", 0, "02-HDW245-3d-UB"},
      {0, "245", "Arrangement 9s", "Bottom Horizontal", 0, "03-H245-9s-BH"},
      {1, "245", "Arrangement 3d", "Top Horizontal", 0, "04-HDW245-3d-TH"},
      {0, "245", "Arrangement 3s", "Top Horizontal", 0, "05-H245-3s-TH"},
      {0, "245", "Arrangement 4", "Top Horizontal", 0, "06-H245-4-TH"},
      {0, "245", "Arrangement 8", "Top Angular Up", 0, "07-H245-8-TAU"},
      {0, "245", "Arrangement 9s", "Top Angular Up", 1, "08-H245-9s-TAU-CCW"},
      {0, "600", "Arrangement 1", "Top Angular Up", 0, "09-H600-1-TAU"},
      {5, "11", "Arrangement 1", "Bottom Angular Up", 0, "10-KVL11-1-BAU"},
  };
  for (const Sheet& s : sheets) {
    PDFDrawings d;
    const std::string file = (dir / (std::string(s.file) + ".PDF")).string();
    EXPECT_TRUE(d.MakeDrawing(
        file, sweep::Titled(SampleRequest(s.type, s.size, s.arrangement, s.discharge, s.rotation))))
        << file;
  }
}

}  // namespace
