// Whole drawings of every offered arrangement, family, discharge and rotation, small and large:
// the housing views stay on the sheet with finite numbers, and qpdf accepts the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "drawings/DrawingFixture.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace {

struct Fan {
  int type;
  int size;
};

TEST(HousingDrawingSweep, EveryOfferedDrawingStaysOnTheSheet) {
  // Small and large sizes of each family (family 1 also double width for Arrangement 3d).
  const Fan fans[] = {{0, 245}, {0, 600}, {1, 245}, {1, 600}, {5, 21}, {5, 33}, {9, 270}, {9, 600}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "drovan-housing-drawings";
  std::filesystem::create_directories(dir);
  const bool qpdf = std::system("qpdf --version > /dev/null 2>&1") == 0;
  std::set<std::string> checked;
  int drawings = 0;
  for (const Fan& fan : fans) {
    for (const std::string& arrangement : drawing::OfferedArrangements(fan.type, fan.size)) {
      for (const std::string& discharge :
           drawing::OfferedDischarges(fan.type, arrangement, fan.size)) {
        for (int rotation : {0, 1}) {
          const std::string what = std::string(drawing::kDrawingFanTypeTable[fan.type]) + " " +
                                   std::to_string(fan.size) + " " + arrangement + " " + discharge +
                                   (rotation ? " CCW" : " CW");
          PDFDrawings d;
          std::string bytes;
          ASSERT_TRUE(d.ComposeDrawing(
              SampleRequest(fan.type, std::to_string(fan.size), arrangement, discharge, rotation),
              &bytes))
              << what;
          ExpectPathsOnSheet(ContentLines(bytes), what);
          ++drawings;
          const std::string key = arrangement + std::to_string(drawing::FanFamily(fan.type));
          if (qpdf && checked.insert(key).second) {
            const std::filesystem::path file =
                dir / ("check" + std::to_string(checked.size()) + ".pdf");
            std::ofstream(file, std::ios::binary) << bytes;
            const std::string command = "qpdf --check '" + file.string() + "' > /dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << what;
          }
        }
      }
    }
  }
  EXPECT_GT(drawings, 300);
  EXPECT_EQ(checked.size(), 16u);  // every arrangement of every family
  std::filesystem::remove_all(dir);
}

}  // namespace
