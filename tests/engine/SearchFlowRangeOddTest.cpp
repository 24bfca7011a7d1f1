// Sizes passed over for their flow range, on records and duties at the edge of sense: zero,
// negative and vanishing flows, speeds and widths, empty or upside-down ranges. The search must
// leave what the walk of every size's curves leaves, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SearchStates.h"
#include "SearchTestDb.h"
#include "engine/FanData.h"

namespace flowrangeodd {

using searchtest::FirstStateDifference;
using searchtest::MakeDerate;
using searchtest::MakeRecord;
using searchtest::SearchBothWays;
using searchtest::TempDb;

// 5000 ACFM at 1750 rpm on type "J", full width, nothing added to the pressure.
ScheduleEntry OrdinaryDuty(uint8_t direct) {
  ScheduleEntry e = Schedule().Current();
  std::strcpy(e.TYPE, "J");
  e.ACFM = 5000.0;
  e.RPM = 1750;
  e.DRIVERRPM = 1750.0;
  e.WIDTH = 100.0;
  e.DIRECTDRIVE = direct;
  return e;
}

TEST(SearchFlowRangeOdd, OddRecordsAndDutiesGiveTheWalksResult) {
  const struct {
    const char* name;
    std::function<void(FanRecord&)> set;
  } records[] = {
      {"as made", [](FanRecord&) {}},
      {"no wide-open volume", [](FanRecord& r) { r.WOV = 0; }},
      {"no base speed", [](FanRecord& r) { r.BaseRPM = 0; }},
      {"narrowest above widest",
       [](FanRecord& r) {
         r.MinWidth = 60;
         r.MaxWidth = 50;
       }},
      {"no narrowest width", [](FanRecord& r) { r.MinWidth = 0; }},
      {"one width",
       [](FanRecord& r) {
         r.MinWidth = 100;
         r.MaxWidth = 100;
       }},
      {"range upside down",
       [](FanRecord& r) {
         r.MinCFM = 90;
         r.MaxCFM = 10;
       }},
      {"range from 0", [](FanRecord& r) { r.MinCFM = 0; }},
      {"range to 0", [](FanRecord& r) { r.MaxCFM = 0; }},
      {"no speed limits",
       [](FanRecord& r) {
         for (uint16_t& limit : r.FanRPM) limit = 0;
       }},
  };
  const struct {
    const char* name;
    std::function<void(ScheduleEntry&)> set;
  } duties[] = {
      {"ordinary", [](ScheduleEntry&) {}},
      {"no flow", [](ScheduleEntry& e) { e.ACFM = 0.0; }},
      {"negative flow", [](ScheduleEntry& e) { e.ACFM = -5000.0; }},
      {"vanishing flow", [](ScheduleEntry& e) { e.ACFM = 1e-320; }},
      // At 1750 rpm the fraction is the least negative number with the narrowest wheel (50 %)
      // and rounds to -0 with the widest, which a range from 0 takes in.
      {"vanishing negative flow", [](ScheduleEntry& e) { e.ACFM = -2.6e-320; }},
      {"no driver speed", [](ScheduleEntry& e) { e.RPM = 0; }},
      {"negative driver speed", [](ScheduleEntry& e) { e.RPM = -1750; }},
      {"no width", [](ScheduleEntry& e) { e.WIDTH = 0.0; }},
      {"negative width", [](ScheduleEntry& e) { e.WIDTH = -50.0; }},
  };

  for (const auto& rc : records) {
    FanRecord r = MakeRecord("J", 10);
    rc.set(r);
    const TempDb files({r}, {MakeDerate("J")});
    FanDBF db(files.Folder());
    const FanData fan(r, false, true);
    for (const auto& duty : duties) {
      for (uint8_t direct : {0, 1}) {
        ScheduleEntry e = OrdinaryDuty(direct);
        e.OUTLETDAMPER = 1;
        duty.set(e);
        // The pressure the size gives at full width, so that a flow near nothing still matches.
        e.SP = fan.StaticPressure(e.ACFM, e.RPM, e.AirState.DENSITY, 100.0);
        auto both = SearchBothWays(db, e, 70);
        EXPECT_EQ(FirstStateDifference(both->checked, both->walked), "")
            << rc.name << ", " << duty.name << ", " << (direct ? "direct" : "belt");
      }
    }
  }
}

// A direct-drive fan made in one width only: a duty that width meets at the driver speed is
// searched and found at it, as the walk of the fan's curves finds it. The pressure is the
// base curve's at 5000 ACFM, 1750 rpm and the width: SP = 10 (1750/1000)^2 (1 - t^2) with
// t = 5000 / (10000 x 1.75 x w/100), taken from the curve so that it lies within reach.
TEST(SearchFlowRangeOdd, AFanOfOneWidthIsFoundAtThatWidth) {
  for (const uint16_t width : {100, 64}) {
    FanRecord r = MakeRecord("J", 10);
    r.MinWidth = r.MaxWidth = width;
    const TempDb files({r}, {MakeDerate("J")});
    FanDBF db(files.Folder());
    ScheduleEntry e = OrdinaryDuty(1);
    const double t = 5000.0 / (10000.0 * 1.75 * width / 100.0);
    const double handSP = 10.0 * 1.75 * 1.75 * (1.0 - t * t);
    e.SP = FanData(r, false, true).StaticPressure(e.ACFM, e.RPM, e.AirState.DENSITY, width);
    ASSERT_NEAR(e.SP, handSP, 0.05) << width;
    auto both = SearchBothWays(db, e, 70);
    EXPECT_EQ(FirstStateDifference(both->checked, both->walked), "") << width;
    ASSERT_EQ(both->checked.SolutionCount, 1) << width;
    const double found = both->checked.Solutions[0].Width;  // packed: read by value
    EXPECT_EQ(found, width);
  }
}

// The one-width size among sizes of other widths: each size's flow range is judged by its own
// widths, not by those of the size listed before or after it. At 1750 rpm the duty's flow
// fraction is 5000 / (17500 x w/100): 0.571 at 50 %, 0.446 at 64 %, 0.317 at 90 % and 0.286
// at 100 %, against a range from 35 %. A size of 50-100 % and the size of 64 % only meet the
// duty at 64 % (its pressure is taken there); a size of 90-100 % lies below the range (0.317 at
// its narrowest) and is passed over, before the one-width size or after it.
TEST(SearchFlowRangeOdd, AOneWidthSizeBetweenOthersIsJudgedByItsOwnWidths) {
  struct Widths {
    uint16_t narrowest, widest;
  };
  const struct {
    Widths size10, size14;
    std::vector<int> found;
  } cases[] = {
      {{50, 100}, {90, 100}, {10, 12}},
      {{90, 100}, {50, 100}, {12, 14}},
  };
  for (const auto& c : cases) {
    std::vector<FanRecord> records;
    for (const auto& [size, widths] :
         {std::pair{10, c.size10}, {12, Widths{64, 64}}, {14, c.size14}}) {
      FanRecord r = MakeRecord("J", size);
      r.MinCFM = 35;
      r.MinWidth = widths.narrowest;
      r.MaxWidth = widths.widest;
      records.push_back(r);
    }
    const TempDb files(records, {MakeDerate("J")});
    FanDBF db(files.Folder());
    ScheduleEntry e = OrdinaryDuty(1);
    e.SP = FanData(records[1], false, true).StaticPressure(e.ACFM, e.RPM, e.AirState.DENSITY, 64.0);
    auto both = SearchBothWays(db, e, 70);
    const std::string trace = "size 10 at " + std::to_string(c.size10.narrowest) + "-" +
                              std::to_string(c.size10.widest) + " %";
    EXPECT_EQ(FirstStateDifference(both->checked, both->walked), "") << trace;
    ASSERT_EQ(both->checked.SolutionCount, 2) << trace;
    for (int i = 0; i < 2; ++i) {
      const int size = both->checked.Solutions[i].FanSize;
      const double width = both->checked.Solutions[i].Width;  // packed: read by value
      EXPECT_EQ(size, c.found[i]) << trace;
      EXPECT_EQ(width, 64.0) << trace << ", size " << size;
    }
  }
}

}  // namespace flowrangeodd
