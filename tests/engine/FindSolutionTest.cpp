/*
 * Checks the fan search end to end and two of its parts alone, the model grouping and the
 * accessory loss. The search tests build a few synthetic fan records, hand them to RunSearch,
 * which writes them to a temporary database, fills the schedule's current entry and runs Search,
 * and then read the ranked Solutions. Expected figures are worked out by hand from round numbers:
 * the default duty of 5000 ACFM at 7.5 in wg falls at 1000 rpm on a full-width wheel. Later tests
 * search again on the same run and use the database's visit counter to bound the records read.
 */
#include "engine/FindSolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "SearchTestDb.h"
#include "engine/CalcSoundPower.h"
#include "engine/FanDBF.h"
#include "engine/Schedule.h"

// The record fields are packed: the checks read them through unary + so that the test macros
// bind their references to a copy rather than to a misaligned field.

using searchtest::MakeDerate;
using searchtest::MakeRecord;
using searchtest::TempDb;

namespace {

using EntrySetup = std::function<void(ScheduleEntry&)>;

// Belt drive, 5000 ACFM at 7.5 in wg, standard air, motor at 1750 rpm.
void DefaultDuty(ScheduleEntry& e) {
  std::strcpy(e.TYPE, "J");
  e.ACFM = 5000.0;
  e.SP = 7.5;
  e.RPM = 1750;
  e.WIDTH = 100.0;
}

// Members are destroyed in reverse order, so the search, the schedule and the database object are
// gone before the TempDb whose folder the database was opened on. Keep files declared first.
struct SearchRun {
  std::unique_ptr<TempDb> files;
  std::unique_ptr<FanDBF> db;
  std::unique_ptr<Schedule> schedule = std::make_unique<Schedule>();
  FindSolution search;
};

// Setup runs after DefaultDuty, so a test states only the fields that differ; a null setup keeps
// the plain duty. The default of 70 °F leaves the derate factor at 1.0. The whole run is returned,
// not just the solutions, so that a test can look up records in the same database or search it a
// second time.
std::unique_ptr<SearchRun> RunSearch(const std::vector<FanRecord>& fans, const EntrySetup& setup,
                                     int maxTemperatureF = 70) {
  auto run = std::make_unique<SearchRun>();
  run->files = std::make_unique<TempDb>(fans, std::vector<DerateTable>{MakeDerate("J")});
  run->db = std::make_unique<FanDBF>(run->files->Folder());
  ScheduleEntry& e = run->schedule->Current();
  DefaultDuty(e);
  if (setup) setup(e);
  run->search.Search(*run->db, *run->schedule, maxTemperatureF);
  return run;
}

// Velocity pressure in in wg for v in ft/min at 0.075 lb/ft³. At 2500 ft/min it is 0.075 · (2500 /
// 1096)² = 0.390.
double Vp(double v) { return 0.075 * (v / 1096.0) * (v / 1096.0); }

}  // namespace

// The code is compared on its first three characters, a short code counting as different from a
// longer one: H gives 0 and HDW gives 1. A code that fits no row, the empty one included, gives
// 16.
TEST(FindSolutionTest, ModelGroupComparesThreeCharacters) {
  const struct {
    const char* code;
    int group;
  } cases[] = {{"H", 0},   {"HDW", 1}, {"J", 2},     {"JDW", 3},   {"KVL", 7},  {"NVE", 9},
               {"ZMN", 10}, {"ZMN2", 10}, {"ZMNX", 10}, {"UC", 12}, {"Q", 16},   {"", 16}};
  for (const auto& c : cases) EXPECT_EQ(FindSolution::ModelGroup(c.code), c.group) << c.code;
  // Row 11 stays in the table although ModelGroup answers 10 for ZMN2, whose first three
  // characters already match the earlier row. Removing it would shift UC away from 12.
  EXPECT_STREQ(FindSolution::kModelTable[11], "ZMN2");
  EXPECT_STREQ(FindSolution::kModelTable[12], "UC");
}

// Each accessory is priced as a share of the velocity pressure at the area it sits on: outlet,
// inlet or inlet box. An evase is the one with a negative loss, as it regains 70 % of the drop in
// outlet velocity pressure. For J, 2500 ft/min slows by 1.75 and the pressure falls from 0.390 to
// 0.127, so the loss is -0.7 · 0.263 = -0.184 in wg.
TEST(FindSolutionTest, AccessoryLossInVelocityPressures) {
  // Outlet 2 ft², inlet 3 ft², inlet box 4 ft², 5000 ACFM: 2500, 1666.7 and 1250 ft/min.
  const double vo = 2500.0, vi = 5000.0 / 3.0, vb = 1250.0;
  const struct {
    const char* name;
    const char* type;
    std::function<void(ScheduleEntry&, FanRecord&)> set;
    double loss;
    // Zero marks a case without an evase, for which EvaseRatio is not checked.
    double evaseRatio;
  } cases[] = {
      {"evase W", "W", [](ScheduleEntry& e, FanRecord&) { e.EVASE = 1; },
       -0.7 * (Vp(vo) - Vp(vo / 2.13)), 2.13},
      {"evase ZMN2", "ZMN2", [](ScheduleEntry& e, FanRecord&) { e.EVASE = 1; },
       -0.7 * (Vp(vo) - Vp(vo / 1.46)), 1.46},
      {"evase UC", "UC", [](ScheduleEntry& e, FanRecord&) { e.EVASE = 1; },
       -0.7 * (Vp(vo) - Vp(vo / 2.06)), 2.06},
      {"evase J", "J", [](ScheduleEntry& e, FanRecord&) { e.EVASE = 1; },
       -0.7 * (Vp(vo) - Vp(vo / 1.75)), 1.75},
      {"inlet box", "J", [](ScheduleEntry& e, FanRecord&) { e.INLETBOX = 1; }, Vp(vb), 0},
      {"box with vanes", "J", [](ScheduleEntry& e, FanRecord&) { e.IBWITHVANES = 1; },
       0.6 * Vp(vb), 0},
      {"box wins over vanes", "J",
       [](ScheduleEntry& e, FanRecord&) { e.INLETBOX = e.IBWITHVANES = 1; }, Vp(vb), 0},
      {"box damper", "J", [](ScheduleEntry& e, FanRecord&) { e.IBDAMPER = 1; }, 0.25 * Vp(vb), 0},
      {"outlet damper", "J", [](ScheduleEntry& e, FanRecord&) { e.OUTLETDAMPER = 1; },
       0.25 * Vp(vo), 0},
      {"vanes", "J", [](ScheduleEntry& e, FanRecord&) { e.IV = 1; }, 0.5 * Vp(vi), 0},
      {"arrangement 3", "J", [](ScheduleEntry& e, FanRecord&) { e.ARNG3 = 1; }, 0.25 * Vp(vi), 0},
      {"vanes, no inlet area", "J",
       [](ScheduleEntry& e, FanRecord& r) {
         e.IV = 1;
         // With no inlet area there is no inlet velocity to work out, and the vanes are expected
         // to cost nothing rather than give an infinite or undefined loss.
         r.InletArea = 0.0f;
       },
       0.0, 0},
  };
  for (const auto& c : cases) {
    // A new object for each case keeps the loss and ratio of one accessory out of the next.
    FindSolution fs;
    // AccessoryLoss reads its entry from SearchedEntry and writes ADDONLOSS back to it, so the
    // test can fill that entry directly and needs neither schedule nor database.
    ScheduleEntry& e = fs.SearchedEntry;
    e = ScheduleEntry{};
    std::strcpy(e.TYPE, c.type);
    e.ACFM = 5000.0;
    e.ADDITIONALLOSS = 0.5;
    e.AirState.DENSITY = 0.075;
    FanRecord r = MakeRecord(c.type, 10);
    // Must follow the defaults and precede the call: a case may change the record as well as the
    // entry, as the one without an inlet area does.
    c.set(e, r);
    fs.AccessoryLoss(r, 100.0);
    // ADDONLOSS holds the accessories alone, while AddedSP also includes the entry's own
    // ADDITIONALLOSS of 0.5. For the J evase that makes 0.5 - 0.184 = 0.316 in wg.
    EXPECT_NEAR(+fs.SearchedEntry.ADDONLOSS, c.loss, 1e-12) << c.name;
    EXPECT_NEAR(+fs.WorkSolution.AddedSP, 0.5 + c.loss, 1e-12) << c.name;
    EXPECT_DOUBLE_EQ(+fs.WorkSolution.OutletAreaAtWidth, 2.0) << c.name;
    if (c.evaseRatio != 0) {
      EXPECT_DOUBLE_EQ(fs.EvaseRatio, c.evaseRatio) << c.name;
    }
  }

  // The outlet area follows the width: (80·0.01·0.5 + 0.5)·2 = 1.8 ft².
  FindSolution fs;
  FanRecord r = MakeRecord("J", 10);
  r.Multiplier = 0.5f;
  r.Offset = 0.5f;
  fs.AccessoryLoss(r, 80.0);
  EXPECT_NEAR(+fs.WorkSolution.OutletAreaAtWidth, 1.8, 1e-12);
}

// The speed is a whole rpm, so the pressure and power only come close to the duty and are compared
// with a tolerance. Figures derived from the solution's own speed, pressure and power are compared
// exactly.
TEST(FindSolutionTest, BeltDriveSolutionIsComplete) {
  auto run = RunSearch({MakeRecord("J", 10)}, nullptr);
  const FindSolution& fs = run->search;
  ASSERT_EQ(fs.SolutionCount, 1);
  // A finished search selects nothing by itself, even with a single solution.
  EXPECT_EQ(fs.SelectedIndex, -1);
  EXPECT_EQ(fs.WidthRejected, 0);
  const SolutionRecord s = fs.Solutions[0];
  EXPECT_EQ(+s.FanSize, 10);
  EXPECT_STREQ(s.ModelCode, "J");
  EXPECT_NEAR(+s.Speed, 1000.0, 1.0);
  EXPECT_EQ(+s.Speed, std::trunc(s.Speed));  // whole rpm
  EXPECT_DOUBLE_EQ(+s.Width, 100.0);
  EXPECT_DOUBLE_EQ(+s.Flow, 5000.0);
  EXPECT_NEAR(+s.StaticPressure, 7.5, 0.05);
  EXPECT_NEAR(s.BrakeHP, 8.375, 0.05);
  // Efficiency is in percent here: 7.5 · 5000 · 100 / (8.375 · 6356) is about 70.4.
  EXPECT_DOUBLE_EQ(+s.StaticEff, s.StaticPressure * 5000.0 * 100.0 / (s.BrakeHP * 6356.0));
  EXPECT_DOUBLE_EQ(+s.StartBHP, +s.BrakeHP);  // start-up at the same 70 °F
  EXPECT_DOUBLE_EQ(+s.OutletVelocity, 2500.0);
  // Zero says that there was no added pressure, and so no separate speed or width without it.
  EXPECT_DOUBLE_EQ(+s.SpeedNoAdded, 0.0);
  EXPECT_DOUBLE_EQ(+s.WidthNoAdded, 0.0);
  EXPECT_DOUBLE_EQ(+s.AddedSP, 0.0);
  // Both torques use the entry's 7.5 in wg, not the solved pressure, which is merely near it; the
  // comparison would fail otherwise. They come to 19.0 and about 6.84.
  EXPECT_DOUBLE_EQ(+s.VaneTorque, (7.5 + 2.0) * 2.0);
  EXPECT_DOUBLE_EQ(+s.DamperTorque, (7.5 + 1.5) * 2.0 * 0.00264 * 144.0);
  EXPECT_DOUBLE_EQ(+s.LwA, CalcSoundPower(*run->db, s.Speed, 5000.0, "J", 10));
}

// At 5000 ACFM the duties in these tests fit a pressure of 10 · (rpm / 1000)² - 2.5: 7.5 in wg at
// 1000 rpm, 20 at 1500, and here 7.5 + 1.0 = 8.5 at 1000 · √1.1, about 1049 rpm. The vane torque
// also rises with the added pressure.
TEST(FindSolutionTest, AddedPressureRaisesSpeedAndKeepsSpeedWithoutIt) {
  auto run = RunSearch({MakeRecord("J", 10)}, [](ScheduleEntry& e) { e.ADDITIONALLOSS = 1.0; });
  ASSERT_EQ(run->search.SolutionCount, 1);
  const SolutionRecord s = run->search.Solutions[0];
  EXPECT_NEAR(+s.SpeedNoAdded, 1000.0, 1.0);
  EXPECT_NEAR(+s.Speed, 1000.0 * std::sqrt(1.1), 1.0);  // 8.5 in wg
  EXPECT_DOUBLE_EQ(+s.AddedSP, 1.0);
  EXPECT_NEAR(+s.StaticPressure, 7.5, 0.05);  // the added pressure is taken off
  EXPECT_DOUBLE_EQ(+s.VaneTorque, (8.5 + 2.0) * 2.0);
}

// Start-up power is the running power scaled by density, with the start-up density rounded to
// three decimals: 0.08634 becomes 0.086, and 8.375 BHP becomes about 9.6. A strongly negative
// inlet pressure would make the density negative; it then counts as 0, and so does the start-up
// power, but the size stays in the list. At 1e17 neighbouring doubles lie 16 apart, so taking 1
// away rounds back to the same value.
TEST(FindSolutionTest, StartUpPowerAtStartUpDensity) {
  const struct {
    const char* name;
    double startTemp, inletSP, humidity;
    double startDensity;
  } cases[] = {
      {"same temperature", 70.0, 0.0, 0.0, 0.075},
      {"cold start", 0.0, 0.0, 0.0, 0.086},  // 29.92 / (459.7 · 0.7538)
      {"negative even when dry", 70.0, -500.0, 0.0, 0.0},
      {"negative at a humidity of 50 %", 0.0, -500.0, 50.0, 0.0},
      // Lowering these by 1 changes nothing: the search still ends.
      {"negative at a humidity of 1e17 %", 0.0, -500.0, 1e17, 0.0},
      {"negative at an infinite humidity", 0.0, -500.0, INFINITY, 0.0},
  };
  for (const auto& c : cases) {
    const double startTemp = c.startTemp, inletSP = c.inletSP, humidity = c.humidity;
    auto run = RunSearch({MakeRecord("J", 10)}, [=](ScheduleEntry& e) {
      e.STARTTEMP = startTemp;
      e.AirState.INLETSP = inletSP;
      e.AirState.RELATIVEHUMIDITY = humidity;
    });
    ASSERT_EQ(run->search.SolutionCount, 1) << c.name;
    const SolutionRecord s = run->search.Solutions[0];
    EXPECT_NEAR(+s.StartBHP, s.BrakeHP * c.startDensity / 0.075, 1e-9) << c.name;
  }
}

// Ranked by rising scale, the sizes run 11 (1.0), 20 (1.05), 16 (1.1), 13 and 14 (1.2), 17 (1.3),
// 19 (1.4), 10 (1.5), 12 (2.0) and 18 (2.5). Size 15 at 3.0 comes eleventh and has no place,
// although it is met before several that stay.
TEST(FindSolutionTest, KeepsTenMostEfficientInSearchOrderOnTies) {
  // Same curves, power scaled per size: efficiency falls as the scale rises. 13 and 14 tie.
  const double scale[11] = {1.5, 1.0, 2.0, 1.2, 1.2, 3.0, 1.1, 1.3, 2.5, 1.4, 1.05};
  std::vector<FanRecord> fans;
  for (int i = 0; i < 11; ++i) fans.push_back(MakeRecord("J", 10 + i, scale[i]));
  auto run = RunSearch(fans, nullptr);
  const FindSolution& fs = run->search;
  ASSERT_EQ(fs.SolutionCount, 10);
  const int expected[10] = {11, 20, 16, 13, 14, 17, 19, 10, 12, 18};  // 15 falls off
  for (int i = 0; i < 10; ++i) EXPECT_EQ(+fs.Solutions[i].FanSize, expected[i]) << "rank " << i;
  // The tie has to be exact, or the order of 13 and 14 would show rounding rather than the tie
  // rule.
  EXPECT_EQ(+fs.Solutions[3].StaticEff, +fs.Solutions[4].StaticEff);
}

// The size narrows the search within the chosen type, so JDW 11 is not picked up. A size that the
// type lacks gives no solution, not the nearest one.
TEST(FindSolutionTest, SpecificSizeLimitsTheSearch) {
  const std::vector<FanRecord> fans = {MakeRecord("J", 10), MakeRecord("J", 11),
                                       MakeRecord("J", 12), MakeRecord("JDW", 11)};
  auto chosen = RunSearch(fans, [](ScheduleEntry& e) { e.SpecificSize = 11; });
  ASSERT_EQ(chosen->search.SolutionCount, 1);
  EXPECT_EQ(+chosen->search.Solutions[0].FanSize, 11);
  EXPECT_STREQ(chosen->search.Solutions[0].ModelCode, "J");

  auto missing = RunSearch(fans, [](ScheduleEntry& e) { e.SpecificSize = 99; });
  EXPECT_EQ(missing->search.SolutionCount, 0);
}

// A reduced width must lie within the record's limits: 90 is below a minimum of 95, and 96 is
// above a maximum of 95. Each size dropped for this is counted in WidthRejected, which tells it
// apart from a size that cannot meet the duty.
TEST(FindSolutionTest, BeltDriveWidthOutsideRecordRangeIsRejected) {
  const struct {
    double width;
    uint16_t minWidth, maxWidth;
    int count;
    int rejected;
  } cases[] = {
      {90, 95, 100, 0, 1},
      {96, 50, 95, 0, 1},
      {90, 50, 100, 1, 0},
      {100, 95, 95, 1, 0},  // full width is never checked
  };
  for (const auto& c : cases) {
    FanRecord r = MakeRecord("J", 10);
    r.MinWidth = c.minWidth;
    r.MaxWidth = c.maxWidth;
    const double width = c.width;
    auto run = RunSearch({r}, [width](ScheduleEntry& e) { e.WIDTH = width; });
    EXPECT_EQ(run->search.SolutionCount, c.count) << "width " << c.width;
    EXPECT_EQ(run->search.WidthRejected, c.rejected) << "width " << c.width;
    if (c.count == 1) {
      EXPECT_DOUBLE_EQ(+run->search.Solutions[0].Width, c.width);
    }
  }
}

// Slot i of the speed table belongs to class i + 1, and the first slot that carries the duty wins:
// 900 and 950 are too slow, 1100 is enough, so class 3. At 300 °F the best wheel is good for 0.4 ·
// 2000 = 800 rpm, which gives class 6. When even the underated top speed of 900 is too low, the
// class is 7. Classes 6 and 7 take weight and WR2 from the highest usable slot, falling back to
// the fourth where the fifth has a zero; with no WR2 at all the class is 0.
TEST(FindSolutionTest, ConstructionClassWr2AndWeight) {
  // The duty needs 1000 rpm; the derate factor is 1.0 at 70 °F and 0.4 above.
  const struct {
    const char* name;
    uint16_t fanRpm[5];
    float wr2[5];
    int maxTemperatureF;
    int cls;
    double wr2Used, weight;
  } cases[] = {
      {"class 1", {1200, 1400, 1600, 1800, 2000}, {10, 20, 30, 40, 50}, 70, 1, 10, 100},
      {"class 3", {900, 950, 1100, 1300, 1500}, {10, 20, 30, 40, 50}, 70, 3, 30, 300},
      {"derated wheel: class 6", {1200, 1400, 1600, 1800, 2000}, {10, 20, 30, 40, 50}, 300, 6,
       50, 500},
      {"class 6, no class 5", {1200, 1400, 1600, 1800, 0}, {10, 20, 30, 40, 50}, 300, 6, 40, 400},
      {"class 7", {700, 750, 800, 850, 900}, {10, 20, 30, 40, 0}, 70, 7, 40, 400},
      {"class 7 without WR2", {700, 750, 800, 850, 900}, {0, 0, 0, 0, 0}, 70, 0, 0, 0},
  };
  for (const auto& c : cases) {
    FanRecord r = MakeRecord("J", 10);
    for (int i = 0; i < 5; ++i) {
      r.FanRPM[i] = c.fanRpm[i];
      // Equal fan and wheel speeds leave the derate factor as the only thing that can set the two
      // limits apart.
      r.WheelRPM[i] = c.fanRpm[i];
      r.WR2[i] = c.wr2[i];
    }
    auto run = RunSearch({r}, nullptr, c.maxTemperatureF);
    ASSERT_EQ(run->search.SolutionCount, 1) << c.name;
    const SolutionRecord s = run->search.Solutions[0];
    EXPECT_EQ(+s.ConstructionClass, c.cls) << c.name;
    EXPECT_DOUBLE_EQ(+s.FanWeight, c.weight) << c.name;
    // WR2 is referred to the motor shaft by the square of the speed ratio, with 10 % on top. For
    // class 1 this is (1000 / 1750)² · 1.1 · 10, about 3.59.
    EXPECT_DOUBLE_EQ(+s.MotorWR2, s.Speed * s.Speed / (1750.0 * 1750.0) * 1.1 * c.wr2Used)
        << c.name;
  }
}

// A limit counts only while its flag is set: the last case gives a MAXRPM of 990 without RPMMAX
// and keeps its 1000 rpm solution.
TEST(FindSolutionTest, EntryLimitsDropSizes) {
  // The solution runs at 2500 ft/min, about 8.4 BHP and 1000 rpm.
  const struct {
    const char* name;
    EntrySetup set;
    int count;
  } cases[] = {
      {"velocity over", [](ScheduleEntry& e) { e.OVMAX = 1; e.MAXOV = 2499; }, 0},
      {"velocity under", [](ScheduleEntry& e) { e.OVMAX = 1; e.MAXOV = 2501; }, 1},
      {"power over", [](ScheduleEntry& e) { e.BHPMAX = 1; e.MAXBHP = 8.0; }, 0},
      {"power under", [](ScheduleEntry& e) { e.BHPMAX = 1; e.MAXBHP = 9.0; }, 1},
      {"speed over", [](ScheduleEntry& e) { e.RPMMAX = 1; e.MAXRPM = 990; }, 0},
      {"speed limit not set", [](ScheduleEntry& e) { e.MAXRPM = 990; }, 1},
  };
  for (const auto& c : cases) {
    auto run = RunSearch({MakeRecord("J", 10)}, c.set);
    EXPECT_EQ(run->search.SolutionCount, c.count) << c.name;
  }
}

// With direct drive the entry's RPM is the fan speed itself and the width is what the search
// varies. Flow goes with width, so 4500 ACFM on a 90 % wheel matches 4500 / 0.9 = 5000 on the full
// one, which gives 7.5 in wg at 1000 rpm.
TEST(FindSolutionTest, DirectDriveFindsWidth) {
  // At 1000 rpm, 4500 ACFM and 7.5 in wg need a 90 % wheel.
  const struct {
    const char* name;
    uint8_t outletDamper;
  } cases[] = {{"no accessories", 0}, {"outlet damper", 1}};
  for (const auto& c : cases) {
    const uint8_t damper = c.outletDamper;
    auto run = RunSearch({MakeRecord("J", 10)}, [damper](ScheduleEntry& e) {
      e.DIRECTDRIVE = 1;
      e.RPM = 1000;
      e.ACFM = 4500.0;
      e.OUTLETDAMPER = damper;
    });
    ASSERT_EQ(run->search.SolutionCount, 1) << c.name;
    const SolutionRecord s = run->search.Solutions[0];
    EXPECT_DOUBLE_EQ(+s.Speed, 1000.0) << c.name;
    EXPECT_DOUBLE_EQ(+s.SpeedNoAdded, 0.0) << c.name;
    EXPECT_NEAR(+s.StaticPressure, 7.5, 0.05) << c.name;
    if (damper == 0) {
      EXPECT_NEAR(+s.Width, 90.0, 0.15) << c.name;
      EXPECT_DOUBLE_EQ(+s.WidthNoAdded, 0.0) << c.name;
    } else {
      // The 90 % wheel has 1.8 ft² of outlet, so 4500 ACFM leaves at 2500 ft/min and the damper
      // costs about 0.25 · 0.390 = 0.098 in wg. Making that up at a fixed speed takes a wider
      // wheel, which in turn lowers the velocity and the loss, so the final loss is checked at the
      // final width.
      EXPECT_NEAR(+s.WidthNoAdded, 90.0, 0.15) << c.name;
      EXPECT_GT(+s.Width, s.WidthNoAdded + 0.5) << c.name;
      // The damper loss is taken at the outlet area of the width found.
      EXPECT_NEAR(+s.OutletAreaAtWidth, s.Width * 0.02, 1e-9) << c.name;
      EXPECT_NEAR(+s.AddedSP, 0.25 * Vp(4500.0 / s.OutletAreaAtWidth), 1e-12) << c.name;
    }
    // The width lies on the 0.1 % grid counted down from the widest wheel.
    const double steps = (100.0 - s.Width) * 10.0;
    EXPECT_NEAR(std::round(steps), steps, 1e-9) << c.name;
  }
}

TEST(FindSolutionTest, NoDutyMatchGivesNoSolution) {
  // 20 in wg would need 1500 rpm, above the top of a 900 rpm fan's range (1350).
  FanRecord r = MakeRecord("J", 10);
  // All five slots are lowered, since a single higher one would raise the top of the speed range.
  for (int i = 0; i < 5; ++i) r.FanRPM[i] = 900;
  auto run = RunSearch({r}, [](ScheduleEntry& e) { e.SP = 20.0; });
  EXPECT_EQ(run->search.SolutionCount, 0);
  // The earlier outcome must not look like a width problem: nothing is selected and no width
  // rejection is counted.
  EXPECT_EQ(run->search.SelectedIndex, -1);
  EXPECT_EQ(run->search.WidthRejected, 0);
}

// The sound of each size comes from the record the walk holds: the walk along the type is the
// only walk of the list, however far down the type is.
TEST(FindSolutionTest, SearchOfTheLastTypeWalksTheListOnce) {
  // The 1500 records of another type make extra walks visible. Looking up each of the six sizes by
  // name could add up to six further walks, far beyond the bound of 1507 visits.
  std::vector<FanRecord> fans;
  for (int i = 1; i <= 1500; ++i) fans.push_back(MakeRecord("A", i));
  const int sizes[] = {270, 300, 330, 365, 400, 445};
  for (int size : sizes) fans.push_back(MakeRecord("J", size));
  auto run = RunSearch(fans, nullptr);
  ASSERT_EQ(run->search.SolutionCount, 6);
  for (int i = 0; i < 6; ++i) {
    const SolutionRecord& s = run->search.Solutions[i];
    EXPECT_EQ(+s.LwA, CalcSoundPower(*run->db, s.Speed, s.Flow, "J", s.FanSize)) << +s.FanSize;
    EXPECT_GT(+s.LwA, 0.0);
  }
  // The checks above looked records up again; the search itself stepped once along the list.
  FanDBF& db = *run->db;
  // The counter keeps running through the lookups above, so only its increase across the second
  // search is compared.
  const uint64_t before = db.RecordsVisited();
  run->search.Search(db, *run->schedule, 70);
  EXPECT_LE(db.RecordsVisited() - before, fans.size() + 1);
}

// Sizes use all 16 bits: a type whose sizes lie above 32,767 searches as the same records do
// under small sizes, each size sounding as its own record, in one walk of the list; a chosen
// size above 32,767 is found.
TEST(FindSolutionTest, SizesAbove32767SearchAsSmallSizes) {
  // Read as signed 16-bit numbers the large sizes would be negative, 32768 becoming -32768 and
  // 65535 becoming -1, which would upset both ordering and lookup.
  const int small[] = {270, 300, 330, 365, 400, 445};
  const int large[] = {32768, 40000, 50000, 60000, 65534, 65535};
  const auto database = [](const int (&sizes)[6]) {
    std::vector<FanRecord> fans;
    for (int i = 1; i <= 1500; ++i) fans.push_back(MakeRecord("A", i));
    for (int i = 0; i < 6; ++i) {
      // Power rises by 1 % per size, so no two efficiencies tie and both runs must rank their
      // records alike.
      FanRecord r = MakeRecord("J", sizes[i], 1.0 + 0.01 * i);
      r.FanDiameter = static_cast<float>(30 + 3 * i);  // a level of its own
      fans.push_back(r);
    }
    return fans;
  };
  auto smallRun = RunSearch(database(small), nullptr);
  auto largeRun = RunSearch(database(large), nullptr);
  ASSERT_EQ(smallRun->search.SolutionCount, 6);
  ASSERT_EQ(largeRun->search.SolutionCount, 6);
  for (int i = 0; i < 6; ++i) {
    const SolutionRecord& a = smallRun->search.Solutions[i];
    const SolutionRecord& b = largeRun->search.Solutions[i];
    // Turns a small size back into its position in the table, which names the large size built
    // from the same figures. A result of 6 means not found, and the assertion stops the test
    // before it indexes past the array.
    const int at = static_cast<int>(std::find(small, small + 6, +a.FanSize) - small);
    ASSERT_LT(at, 6);
    EXPECT_EQ(+b.FanSize, large[at]);
    EXPECT_EQ(+b.Speed, +a.Speed) << +b.FanSize;
    EXPECT_EQ(+b.StaticEff, +a.StaticEff) << +b.FanSize;
    EXPECT_GT(+a.LwA, 0.0);
    EXPECT_EQ(+b.LwA, +a.LwA) << +b.FanSize;
  }
  FanDBF& db = *largeRun->db;
  const uint64_t before = db.RecordsVisited();
  largeRun->search.Search(db, *largeRun->schedule, 70);
  EXPECT_LE(db.RecordsVisited() - before, 1500u + 6u + 1u);

  // The same search object is used again: the count must drop from 6 to 1, so earlier solutions do
  // not carry over.
  largeRun->schedule->Current().SpecificSize = 60000;
  largeRun->search.Search(db, *largeRun->schedule, 70);
  ASSERT_EQ(largeRun->search.SolutionCount, 1);
  EXPECT_EQ(+largeRun->search.Solutions[0].FanSize, 60000);
}

// Two records of one name and size: each sounds as the first of them in the list (the newer,
// as the load puts it first), as looking the size up by name gives.
TEST(FindSolutionTest, ARepeatedSizeSoundsAsTheFirstRecordOfItsSize) {
  const FanRecord older = MakeRecord("J", 300);
  FanRecord newer = MakeRecord("J", 300);
  // Raising the whole base sound table makes the two records differ in level but not in speed or
  // efficiency, so both remain as solutions.
  for (int i = 0; i < 8; ++i) newer.BaseLW[i] = static_cast<uint16_t>(newer.BaseLW[i] + 6);
  auto run = RunSearch({older, newer}, nullptr);
  ASSERT_EQ(run->search.SolutionCount, 2);
  for (int i = 0; i < 2; ++i) {
    const SolutionRecord& s = run->search.Solutions[i];
    EXPECT_EQ(+s.LwA, CalcSoundPower(newer, s.Speed, s.Flow));
    // Shows that the change above is audible in the total; without it the equality before would
    // hold for either record.
    EXPECT_NE(+s.LwA, CalcSoundPower(older, s.Speed, s.Flow));
  }
}
