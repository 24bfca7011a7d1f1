// Writes a drawing of every offered arrangement of three sizes; with DROVAN_SCREENSHOTS naming a
// folder the files stay there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DrawingFixture.h"
#include "drawings/sheet/DrawingRules.h"
#include "drawings/sheet/PDFDrawings.h"

namespace fs = std::filesystem;

TEST(DrawingSheets, EveryOfferedArrangementIsWritten) {
  const char* keep = std::getenv("DROVAN_SCREENSHOTS");
  // An empty variable counts as unset, so both cases use the temporary folder.
  const fs::path dir = keep && *keep ? fs::path(keep) : fs::temp_directory_path() / "drovan_sheets";
  fs::create_directories(dir);
  struct Fan {
    int type;
    const char* code;
    int size;
  };
  // The type number selects the fan in the rules and the request; the code goes into the file name
  // alone.
  for (const Fan& fan : {Fan{0, "H", 245}, Fan{5, "KVL", 26}, Fan{9, "ZMN", 270}}) {
    for (const std::string& arr : drawing::OfferedArrangements(fan.type, fan.size)) {
      DrawingRequest r = SampleRequest(fan.type, std::to_string(fan.size), arr);
      r.customerText = "Sample Customer";
      r.jobLocationText = "Plant 2";
      r.titles.motorText = "213T FRAME, 1800 RPM, 7.5 HP";
      r.titles.flowText = "12000 ACFM ";
      r.titles.speedText = "1450 RPM";
      r.titles.staticPressureText = "4 SP ";
      r.titles.brakeHorsepowerText = ", 10.5 BHP ";
      r.titles.densityText = "0.07 lb/ft , ";
      r.titles.temperatureText = "100  F";
      r.titles.standardStaticPressureText = "4.29 SP ";
      r.titles.standardBrakeHorsepowerText = ", 11.25 BHP ";
      r.titles.standardDensityText = "0.0750 lb/ft , ";
      r.titles.standardTemperatureText = "70  F";
      r.fanTagText = "EF-1";
      r.quotationText = "Q-1742";
      // "Arrangement " is 12 characters, so "Arrangement 9f" becomes "Arr9f". A shorter name would
      // make substr throw.
      const fs::path file = dir / (std::string(fan.code) + "_" + std::to_string(fan.size) + "_" +
                                   "Arr" + arr.substr(12) + ".PDF");
      PDFDrawings d;
      // Asserted, since the size check below needs the file to exist.
      ASSERT_TRUE(d.MakeDrawing(file.string(), r)) << file;
      // The sheet drawn must be the one asked for, not another arrangement's.
      EXPECT_EQ(d.DrawnSheet(), arr);
      EXPECT_TRUE(fs::file_size(file) > 1000);
    }
  }
  // Removes the temporary folder with its contents; a folder named by the variable is left alone,
  // as it may hold other files.
  if (!(keep && *keep)) fs::remove_all(dir);
}
