// Cell texts of the solution grid for a known search.
#include <gtest/gtest.h>

#include <cstring>

#include "OutputWorld.h"
#include "engine/FixedText.h"
#include "output/SolutionGrid.h"

using outputtest::OutputWorld;

namespace {

// Checks the text that FillSolutionCells gives for solutions whose figures are fixed by hand.
// Fans() supplies the records, an OutputWorld built from them holds the finished search, and
// Known() overwrites its first solution in place. The fill reads the world as it stands at the
// call, so a test must change solutions, the searched entry or the units before filling. It also
// writes some results back into the world, which the tests check too.
std::vector<FanRecord> Fans() {
  std::vector<FanRecord> fans = OutputWorld::DefaultFans();
  fans[0].FanDiameter = 36.5f;
  const char* ids[5] = {"I", "II", "III", "IV", "V"};
  for (FanRecord& r : fans) {
    for (int c = 0; c < 5; ++c) SetFixedText(r.Identifiers[c], ids[c]);
  }
  return fans;
}

// The first solution set to round figures so every cell can be checked.
SolutionRecord& Known(OutputWorld& world) {
  // A reference into the world's own search, so what a caller changes through it reaches the next
  // fill. The search must hold at least one solution.
  SolutionRecord& s = world.search.Solutions[0];
  s.FanSize = 365;
  std::strcpy(s.ModelCode, "J");
  s.Speed = 1000;
  s.BrakeHP = 100;
  s.StartBHP = 120;
  s.StaticEff = 65.43999;
  s.LwA = 95.5;
  s.OutletVelocity = 2500;
  s.VaneTorque = 12.5;
  s.DamperTorque = 0;
  s.AddedSP = 0;
  s.Width = 86.6;
  s.ConstructionClass = 2;
  return s;
}

}  // namespace

TEST(SolutionGrid, CellsOfAKnownBeltDriveSolution) {
  OutputWorld world(Fans());
  ASSERT_GE(world.search.SolutionCount, 1);
  SolutionRecord& s = Known(world);
  const SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 0, 70);
  ASSERT_GE(fill.shown, 1);
  const SolutionRow& row = fill.rows[0];
  // Class 2 takes the second identifier, "II". The powers 103 and 123 are the set 100 and 120 plus
  // a drive loss of 3. The 9555 agrees with pi x 36.5 / 12 x 1000 = 9555.7, its fraction dropped.
  // A zero damper torque shows as "0", but a zero added pressure as "---".
  const char* expected[15] = {"365", "J",    "II",   "1000", "100", "103", "123", "2500",
                              "9555", "1400", "65.44", "96",  "12.5", "0",  "---"};
  for (int c = 0; c < 15; ++c) EXPECT_EQ(row[c], expected[c]) << "column " << c;
  EXPECT_DOUBLE_EQ(+s.StaticEff, 65.44);  // the shown value is kept
  EXPECT_EQ(fill.powerHeaders[0], "BHP");
  EXPECT_EQ(fill.powerHeaders[2], "CBHP");
}

TEST(SolutionGrid, RoundingOfEfficiencyAndSound) {
  struct Case {
    double value, shown;
  } efficiencies[] = {{65.43999, 65.44}, {65.4349, 65.43}, {70.0, 70.0}};
  // 65.4349 lies just under the half step at 65.435, so it goes down.
  for (const Case& c : efficiencies) EXPECT_DOUBLE_EQ(RoundedEfficiency(c.value), c.shown);
  EXPECT_EQ(RoundedLwA(95.49), 95);
  EXPECT_EQ(RoundedLwA(95.5), 96);
}

TEST(SolutionGrid, DirectDriveShowsWidthAndNoDriveLoss) {
  OutputWorld world(Fans());
  // Set once the search is done: the solutions stay as found, and only the fill sees a direct
  // drive.
  world.search.SearchedEntry.DIRECTDRIVE = 1;
  Known(world);
  world.search.Solutions[0].AddedSP = 1.5;
  const SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 0, 70);
  // The width 86.6, rounded, stands in the column where a belt drive shows its speed.
  EXPECT_EQ(fill.rows[0][3], "87 %");
  EXPECT_EQ(fill.rows[0][5], "100");
  EXPECT_EQ(fill.rows[0][6], "120");
  EXPECT_EQ(fill.rows[0][14], "1.5");
}

TEST(SolutionGrid, SpeedClassesAndDerate) {
  OutputWorld world(Fans());
  Known(world).ConstructionClass = 6;
  world.search.Solutions[1].ConstructionClass = 7;
  // Makes the second row show even if the search found a single solution.
  world.search.SolutionCount = std::max(world.search.SolutionCount, 2);
  SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 0, 70);
  EXPECT_EQ(fill.rows[0][2], "SPC");
  EXPECT_EQ(fill.rows[0][9], "SPC");
  EXPECT_EQ(fill.rows[1][2], "XXX");
  EXPECT_EQ(fill.rows[1][9], "XXX");
  EXPECT_TRUE(fill.hasWheelSpeedClass);
  EXPECT_TRUE(fill.hasSpeedLimitClass);
  // Above 70 °F the test table derates the wheel limit to 0.4: min(1400, 1400 x 0.4).
  Known(world).ConstructionClass = 2;
  fill = FillSolutionCells(world.search, *world.db, 0, 400);
  EXPECT_EQ(fill.rows[0][9], "560");
  // A metal outside the table has no factor (0) rather than reading beyond it.
  world.search.SearchedEntry.METALTYPE = 200;
  // Back at 70 degrees, so the 0 comes from the metal alone and not from the heat.
  fill = FillSolutionCells(world.search, *world.db, 0, 70);
  EXPECT_EQ(fill.rows[0][9], "0");
}

TEST(SolutionGrid, WattsSwitchToKilowattsAbove900Horsepower) {
  OutputWorld world(Fans());
  PDFFanCurves& units = world.pdf;
  units.englishUnits = 0;
  units.unitChoice[choiceslot::kPower] = 2;
  units.unitFactor[factorslot::kPower] = 745.7;
  units.unitLabel[labelslot::kPower].assign(1, 'W');
  Known(world).BrakeHP = 950;
  const SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 0, 70);
  EXPECT_TRUE(fill.switchedToKilowatts);
  EXPECT_EQ(fill.powerHeaders[0], "kW");
  EXPECT_EQ(fill.powerHeaders[1], "MkW");
  EXPECT_EQ(fill.powerHeaders[2], "CkW");
  EXPECT_EQ(fill.rows[0][4], "708");  // 950 x 0.7457
  EXPECT_EQ(units.unitChoice[choiceslot::kPower], 1);
  EXPECT_EQ(units.unitLabel[labelslot::kPowerWords], "KILOWATTS");
  // Below the limit nothing switches.
  units.unitChoice[choiceslot::kPower] = 2;
  // The first fill left the power choice at 1 in these same units. Without setting watts again,
  // the 800 horsepower case would not test the limit.
  units.unitFactor[factorslot::kPower] = 745.7;
  Known(world).BrakeHP = 800;
  EXPECT_FALSE(FillSolutionCells(world.search, *world.db, 0, 70).switchedToKilowatts);
}

TEST(SolutionGrid, ScrolledWindowOfFourRows) {
  std::vector<FanRecord> fans;
  for (int size : {200, 222, 245, 270, 300, 330, 365}) {
    fans.push_back(searchtest::MakeRecord("J", size, 0.8 + size / 1000.0));
  }
  OutputWorld world(fans);
  ASSERT_EQ(world.search.SolutionCount, 7);
  // Starting at solution 3 of 7 leaves 7 - 3 = 4 rows, so row 0 is solution 3 and row 3 is
  // solution 6.
  const SolutionGridFill fill = FillSolutionCells(world.search, *world.db, 3, 70);
  EXPECT_EQ(fill.shown, 4);
  EXPECT_EQ(fill.rows[0][0], std::to_string(world.search.Solutions[3].FanSize));
  EXPECT_EQ(fill.rows[3][0], std::to_string(world.search.Solutions[6].FanSize));
}
