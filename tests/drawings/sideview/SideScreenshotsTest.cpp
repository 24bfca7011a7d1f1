// Whole drawings for a person to look at, written when DROVAN_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

// Composes a whole drawing for each offered arrangement and discharge of six sample fans, in both
// rotations, and writes each one as a PDF in a sideview subfolder. The only thing it asserts is
// that composing succeeds.
TEST(SideViewScreenshots, WrittenWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  // An empty value skips the test just as an unset one does.
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "sideview";
  std::filesystem::create_directories(dir);
  struct Fan {
    int type;
    int size;
  };
  for (const Fan fan : {Fan{0, 245}, Fan{0, 600}, Fan{5, 13}, Fan{5, 33}, Fan{9, 330},
                        Fan{9, 600}}) {
    for (const std::string& arrangement : drawing::OfferedArrangements(fan.type, fan.size)) {
      for (const std::string& discharge :
           drawing::OfferedDischarges(fan.type, arrangement, fan.size)) {
        for (int rotation : {0, 1}) {
          PDFDrawings d;
          std::string bytes;
          // The first drawing that fails ends the test; PDFs written before it stay in the folder.
          ASSERT_TRUE(d.ComposeDrawing(SampleRequest(fan.type, std::to_string(fan.size),
                                                     arrangement, discharge, rotation),
                                       &bytes));
          std::string name = std::to_string(fan.type) + "-" + std::to_string(fan.size) + "-" +
                             arrangement + "-" + discharge + (rotation ? "-ccw" : "-cw") + ".pdf";
          // Arrangement names contain spaces, so "Arrangement 9f" becomes "Arrangement_9f" in the
          // file name.
          for (char& c : name)
            if (c == ' ') c = '_';
          std::ofstream(dir / name, std::ios::binary) << bytes;
        }
      }
    }
  }
}

}  // namespace
