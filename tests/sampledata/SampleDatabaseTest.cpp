// The shipped sample fan database: it loads quietly, its curves are those of real fans of each
// kind, and the search finds fans for an ordinary duty with either drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/CalcSoundPower.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "platform/core/MessageRecorder.h"

namespace {

// Returns an empty path when the variable is unset. The fixture relies on that: it loads nothing
// for an empty path, and every test then fails on the first check of its set-up.
std::filesystem::path SampleDir() {
  const char* dir = std::getenv("DROVAN_SAMPLE_DIR");
  return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path();
}

// The records are byte-packed: a unary plus hands the test macros a copy of a member instead of
// a misaligned reference.

std::string Name(const char (&field)[10]) { return std::string(field, strnlen(field, 10)); }

// Both bounds belong to the band. `StaticEfficiency` gives a fraction, so its result is multiplied
// by 100 before it is compared, while the search's `StaticEff` is compared as it stands.
struct EfficiencyBand {
  double lo, hi;  // percent
};
constexpr EfficiencyBand kAirfoil{80, 86}, kBackward{75, 80}, kRadial{60, 72};

// What each model code is meant to be.
const std::map<std::string, EfficiencyBand> kTypeBands = {
    {"H", kAirfoil},   {"HDW", kAirfoil},  {"J", kBackward},  {"JDW", kBackward},
    {"K", kBackward},  {"KDW", kBackward}, {"W", kRadial},    {"KVL", kRadial},
    {"XJ", kRadial},   {"NVE", kBackward}, {"ZMN", kAirfoil}, {"ZMN2", kAirfoil},
    {"UC", kBackward}, {"GOX", kRadial},
};

// Loads the database once and shares it among the tests of the suite. `NextFan` takes no argument,
// so the place in a walk is kept by the shared database: one walk has to finish before the next
// begins. `Records` sees to this by copying a whole walk into a vector before any test looks at
// it.
class SampleDatabase : public ::testing::Test {
 protected:
  // Without a sample folder `db_` stays null, which `SetUp` reports.
  static void SetUpTestSuite() {
    if (SampleDir().empty()) return;
    // The recorder has to stand before the database is constructed, or messages raised while
    // loading would be missed. Its texts are copied into `messages_` because the recorder ends
    // with this function.
    platform::MessageRecorder recorder;
    db_ = std::make_unique<FanDBF>(SampleDir());
    messages_ = recorder.Texts();
  }
  static void TearDownTestSuite() { db_.reset(); }
  // Checked per test: a failure in SetUpTestSuite would only show as skipped tests.
  void SetUp() override {
    ASSERT_FALSE(SampleDir().empty()) << "DROVAN_SAMPLE_DIR is not set";
    // These stop the test rather than only note the failure, since the next line and the test
    // bodies dereference `db_`.
    ASSERT_TRUE(db_ != nullptr);
    ASSERT_GT(db_->FanCount, 0) << "no sample database in " << SampleDir();
  }

  // Copies the records of one type, or all of them when `type` is null, in the order the database
  // lists them. A type that is not there gives an empty vector.
  static std::vector<FanRecord> Records(const char* type = nullptr) {
    std::vector<FanRecord> out;
    for (FanRecord* r = db_->GetFan(type, 0); r != nullptr; r = db_->NextFan()) {
      // `NextFan` is not told the type and can run on into the next one, so the walk ends at the
      // first other name. Whole names are compared: a walk over "H" stops at "HDW". This counts on
      // the records of a type standing together.
      if (type != nullptr && Name(r->TypeName) != type) break;
      out.push_back(*r);
    }
    return out;
  }

  static std::unique_ptr<FanDBF> db_;
  static std::vector<std::string> messages_;
};
std::unique_ptr<FanDBF> SampleDatabase::db_;
std::vector<std::string> SampleDatabase::messages_;

TEST_F(SampleDatabase, LoadsWithoutMessageOrMaintenance) {
  // The condition guards `front()`, which must not be called on an empty vector.
  EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_.front());
  EXPECT_TRUE(db_->IsOpen());
  EXPECT_FALSE(db_->IsAltered);
  EXPECT_FALSE(db_->HasError);
  // One derate table for each of the 14 model codes in `kTypeBands`; a code added there changes
  // this number too.
  EXPECT_EQ(db_->DerateCount, 14);

  // Every model code has sizes and a derate table; the series of the drawings are complete.
  for (const auto& [type, band] : kTypeBands) {
    EXPECT_FALSE(Records(type.c_str()).empty()) << type;
    EXPECT_NE(db_->GetDerateTable(type.c_str()), nullptr) << type;
  }
  EXPECT_EQ(Records("H").size(), 22u);
  EXPECT_EQ(+Records("H").front().Size, 122);
  EXPECT_EQ(+Records("H").back().Size, 982);
  EXPECT_EQ(Records("ZMN").size(), 11u);
  EXPECT_EQ(+Records("ZMN").front().Size, 270);
  EXPECT_EQ(+Records("ZMN").back().Size, 730);
  for (const char* type : {"KVL", "W", "XJ"}) {
    const auto recs = Records(type);
    // Stops here on a wrong count, so that `front()` and `back()` below have records to read.
    ASSERT_EQ(recs.size(), 20u) << type;
    EXPECT_EQ(+recs.front().Size, 5) << type;
    EXPECT_EQ(+recs.back().Size, 66) << type;
  }
}

TEST_F(SampleDatabase, FileIsInListOrderWithItsMarkerAndTheProgramsOwnFactors) {
  std::ifstream in(SampleDir() / "fandbf.dat", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), sizeof(FanDbfHeader));
  FanDbfHeader header;
  std::memcpy(&header, bytes.data(), sizeof header);
  EXPECT_STREQ(+header.Signature, "Drovan DBF 3.0");
  EXPECT_EQ(+header.SmoothingMarker, 97531u);
  ASSERT_EQ(+header.FanCount, db_->FanCount);
  // The size must match exactly, with no bytes left over. It also keeps the copies in the loop
  // below within the buffer, record i starting at the header's size plus i records.
  ASSERT_EQ(bytes.size(), sizeof header + header.FanCount * sizeof(FanRecord) +
                              header.DerateCount * sizeof(DerateTable));

  // The records stand in the file as the database lists them, so loading moves nothing.
  const std::vector<FanRecord> listed = Records();
  ASSERT_EQ(listed.size(), +header.FanCount);
  for (size_t i = 0; i < listed.size(); ++i) {
    FanRecord stored;
    // Copied out because a record in the buffer may start at an address not aligned for its
    // members.
    std::memcpy(&stored, bytes.data() + sizeof header + i * sizeof(FanRecord), sizeof stored);
    ASSERT_EQ(Name(stored.TypeName), Name(listed[i].TypeName)) << i;
    ASSERT_EQ(+stored.Size, +listed[i].Size) << i;

    // Computed from the record as it stands in the file, not from the loaded copy, so a factor
    // replaced while loading could not hide a stale one on disk.
    const FanData computed(stored, true, false);
    EXPECT_EQ(+stored.SPSmoothing, computed.SPCurve.ChosenFactor)
        << Name(stored.TypeName) << stored.Size;
    EXPECT_EQ(+stored.BHPSmoothing, computed.BHPCurve.ChosenFactor)
        << Name(stored.TypeName) << stored.Size;
  }
}

TEST_F(SampleDatabase, EveryRecordHasTheCurvesAndLimitsOfARealFan) {
  for (const FanRecord& r : Records()) {
    SCOPED_TRACE(Name(r.TypeName) + " " + std::to_string(r.Size));
    // The fifteen test points are all taken at the base speed, with the flow strictly rising up to
    // the wide-open volume at the last one.
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(+r.TestRPM[i], +r.BaseRPM);
      EXPECT_GT(+r.TestBHP[i], 0.0f);
      if (i > 0) {
        EXPECT_GT(+r.FlowRate[i], +r.FlowRate[i - 1]);
      }
    }
    EXPECT_EQ(+r.FlowRate[14], +r.WOV);

    const FanData fan(r, false, true);
    ASSERT_TRUE(fan.SPCurve.IsValid);
    ASSERT_TRUE(fan.BHPCurve.IsValid);
    const double base = r.BaseRPM;
    const double wov = r.WOV;
    auto sp = [&](double fraction) { return fan.StaticPressure(fraction * wov, base, 0.075, 100); };

    // Wide open means no static pressure left.
    const double peak = sp(r.MinCFM * 0.01);
    EXPECT_NEAR(sp(1.0), 0.0, 0.02 * peak);
    // The pressure peak lies left of the allowed range, and the pressure falls across it.
    for (double x = 0.03; x < r.MinCFM * 0.01; x += 0.01) EXPECT_LE(sp(x), peak * 1.08);
    EXPECT_LT(+r.MinCFM, +r.MaxCFM);
    EXPECT_LT(+r.MaxCFM, 100);
    double previous = sp(r.MinCFM * 0.01);
    for (int pct = r.MinCFM + 1; pct <= r.MaxCFM; ++pct) {
      const double now = sp(pct * 0.01);
      EXPECT_LT(now, previous) << pct << " %";
      EXPECT_GT(fan.BrakeHorsepower(pct * 0.01 * wov, base, 0.075, 100), 0.0);
      previous = now;
    }

    // Construction classes: faster and heavier class by class; the rating fits the first. The
    // radial types name three classes and the heavy-duty airfoil two, as their drawings do;
    // unnamed classes repeat the last named one.
    EXPECT_LE(base, +r.FanRPM[0]);
    const std::string type = r.TypeName;
    // Whole names are compared, so "ZMN2" is not taken for "ZMN" and has five named classes.
    const int named = type == "W" || type == "KVL" || type == "XJ" ? 3 : type == "ZMN" ? 2 : 5;
    EXPECT_STREQ(+r.Identifiers[0], named == 5 ? "I" : "20");
    for (int c = 0; c < 5; ++c) {
      EXPECT_GE(+r.WheelRPM[c], +r.FanRPM[c]);
      // For "W" three classes are named, so classes 3 and 4 must be blank and repeat `FanRPM[2]`.
      // The `continue` passes over the strict increases below, which a repeated speed would fail.
      if (c >= named) {
        EXPECT_STREQ(+r.Identifiers[c], "");
        EXPECT_EQ(+r.FanRPM[c], +r.FanRPM[named - 1]);
        continue;
      }
      EXPECT_STRNE(+r.Identifiers[c], "");
      if (c > 0) {
        EXPECT_GT(+r.FanRPM[c], +r.FanRPM[c - 1]);
        EXPECT_GT(+r.WR2[c], +r.WR2[c - 1]);
        EXPECT_GT(+r.Weight[c], +r.Weight[c - 1]);
      }
    }
    EXPECT_GT(+r.WR2[0], 0.0f);
    EXPECT_GT(+r.OutletArea, 0.0f);
    EXPECT_GT(+r.InletArea, 0.0f);
    EXPECT_GT(+r.InletBoxArea, +r.InletArea);
    EXPECT_GT(+r.VIVTorque, 0.0f);
    EXPECT_FLOAT_EQ(r.Multiplier + r.Offset, 1.0f);  // full outlet at full width
    EXPECT_LT(+r.MinWidth, +r.MaxWidth);
    EXPECT_LE(+r.MaxWidth, 100);
    EXPECT_FLOAT_EQ(+r.SoundBaseDia, +r.FanDiameter);
  }
}

TEST_F(SampleDatabase, SizesGrowLikeRealWheelsAndHousings) {
  for (const auto& [type, band] : kTypeBands) {
    const auto recs = Records(type.c_str());
    for (size_t i = 1; i < recs.size(); ++i) {
      SCOPED_TRACE(type + " " + std::to_string(recs[i].Size));
      EXPECT_GT(+recs[i].FanDiameter, +recs[i - 1].FanDiameter);
      EXPECT_GT(+recs[i].WOV, +recs[i - 1].WOV);
      EXPECT_LT(+recs[i].FanRPM[4], +recs[i - 1].FanRPM[4]);
      EXPECT_GT(+recs[i].WR2[0], +recs[i - 1].WR2[0]);
      EXPECT_GT(+recs[i].Weight[0], +recs[i - 1].Weight[0]);
      EXPECT_GT(+recs[i].OutletArea, +recs[i - 1].OutletArea);
      // Constant tip-speed limits: the limit times the diameter stays put (within rounding).
      EXPECT_NEAR(recs[i].FanRPM[0] * recs[i].FanDiameter, recs[0].FanRPM[0] * recs[0].FanDiameter,
                  0.01 * recs[0].FanRPM[0] * recs[0].FanDiameter);
    }
  }
}

TEST_F(SampleDatabase, PeakStaticEfficiencyLiesInTheBandOfTheKind) {
  for (const auto& [type, band] : kTypeBands) {
    for (const FanRecord& r : Records(type.c_str())) {
      const FanData fan(r, false, true);
      double best = 0;
      // Samples 401 flows from 3 % to 100 % of the wide-open volume, beyond the allowed range on
      // both sides. The product is formed in floating point before the division, so `i / 400` is
      // never an integer division.
      for (int i = 0; i <= 400; ++i)
        best = std::max(best, fan.StaticEfficiency(r.WOV * (0.03 + 0.97 * i / 400)));
      EXPECT_GE(best * 100, band.lo) << type << " " << r.Size;
      EXPECT_LE(best * 100, band.hi) << type << " " << r.Size;
    }
  }
}

TEST_F(SampleDatabase, SoundPowerAtTheRatingIsThatOfRealFans) {
  for (const FanRecord& r : Records()) {
    const std::string type = Name(r.TypeName);
    const FanData fan(r, false, true);
    double bestFlow = 0, best = 0;
    // Here only the allowed range is searched, in steps of one percent, for the flow of best
    // efficiency at which the sound is then judged.
    for (int pct = r.MinCFM; pct <= r.MaxCFM; ++pct) {
      const double eff = fan.StaticEfficiency(pct * 0.01 * r.WOV);
      if (eff > best) best = eff, bestFlow = pct * 0.01 * r.WOV;
    }
    const double lwa = CalcSoundPower(*db_, r.BaseRPM, bestFlow, type.c_str(), r.Size);
    EXPECT_GE(lwa, 75.0) << type << " " << r.Size;
    EXPECT_LE(lwa, 115.0) << type << " " << r.Size;
  }
}

TEST_F(SampleDatabase, DerateFactorsFallWithTemperatureForEightMetals) {
  for (const auto& [type, band] : kTypeBands) {
    const DerateTable* t = db_->GetDerateTable(type.c_str());
    ASSERT_NE(t, nullptr) << type;
    EXPECT_STREQ(+t->Metal[0], "Steel");
    for (int m = 0; m < 8; ++m) {
      EXPECT_GT(strnlen(+t->Metal[m], 8), 0u) << type << " " << m;
      // The first row is the reference with factor 1; each of the twelve rows after it must be
      // lower than the one before, yet above zero.
      EXPECT_EQ(+t->Factor[m][0], 1.0f) << type << " " << m;
      for (int row = 1; row < 13; ++row) {
        EXPECT_LT(+t->Factor[m][row], +t->Factor[m][row - 1]) << type << " " << m << " " << row;
        EXPECT_GT(+t->Factor[m][row], 0.0f);
      }
    }
  }
  EXPECT_FLOAT_EQ(static_cast<float>(db_->DerateFactor("H", 0, 70)), 1.0f);
  EXPECT_LT(db_->DerateFactor("H", 3, 500), db_->DerateFactor("H", 0, 500));  // aluminium
}

// A duty in the middle of each type's range: the middle size at the typical driver speed
// nearest its rating, at 55 % width and 70 % of the wide-open volume.
struct Duty {
  double acfm, sp;
  int driverRpm;
};

// `recs` must not be empty, since the middle record is read unchecked; of 22 sizes it is the one
// at index 11.
Duty MiddleDuty(const std::vector<FanRecord>& recs) {
  const FanRecord& r = recs[recs.size() / 2];
  int driver = 1750;
  for (int rpm : {3500, 1750, 1170, 870}) {
    // For a base speed of 1000 the choice moves from 1750 to 1170 (170 away) and then to 870 (130
    // away). On a tie the earlier choice stays.
    if (std::abs(rpm - double(r.BaseRPM)) < std::abs(driver - double(r.BaseRPM))) driver = rpm;
  }
  const FanData fan(r, false, true);
  const double width = 55.0;
  // Flow is scaled by speed and by width: 10000 wide open at 1000 rpm, driven at 870, gives 7000 x
  // 0.87 x 0.55 = 3349.5. The pressure is then read from the same fan at that flow, speed and
  // width, so the duty lies on a curve of the sample itself.
  const double acfm = 0.70 * r.WOV * driver / r.BaseRPM * width * 0.01;
  return {acfm, fan.StaticPressure(acfm, driver, 0.075, width), driver};
}

TEST_F(SampleDatabase, MiddleDutyGivesSolutionsForBeltAndDirectDrive) {
  for (const auto& [type, band] : kTypeBands) {
    const Duty duty = MiddleDuty(Records(type.c_str()));
    for (int direct : {0, 1}) {
      SCOPED_TRACE(type + (direct ? " direct" : " belt") + " " + std::to_string(duty.acfm) +
                   " ACFM " + std::to_string(duty.sp) + " in wg at " +
                   std::to_string(duty.driverRpm));
      // A fresh schedule for each drive, so nothing from the belt search carries over into the
      // direct one.
      Schedule schedule;
      ScheduleEntry& e = schedule.Current();
      std::strncpy(e.TYPE, type.c_str(), sizeof e.TYPE - 1);
      e.ACFM = duty.acfm;
      e.SP = duty.sp;
      e.DIRECTDRIVE = static_cast<uint8_t>(direct);
      e.RPM = duty.driverRpm;
      e.DRIVERRPM = duty.driverRpm;

      FindSolution search;
      search.Search(*db_, schedule, 70);
      EXPECT_GE(search.SolutionCount, 3);
      for (int i = 0; i < search.SolutionCount; ++i) {
        const SolutionRecord& s = search.Solutions[i];
        EXPECT_NEAR(+s.StaticPressure, duty.sp, 0.05) << s.FanSize;
        EXPECT_GT(+s.StaticEff, 0.0) << s.FanSize;
        // Only the upper end of the band applies: a size that meets the duty may run far from its
        // best point.
        EXPECT_LE(+s.StaticEff, band.hi) << s.FanSize;
        EXPECT_GE(+s.LwA, 75.0) << s.FanSize;
        EXPECT_LE(+s.LwA, 115.0) << s.FanSize;
        // With direct drive the speed is held at the driver's and the width is what varies; with a
        // belt the width stays full and the speed is free.
        if (direct) {
          EXPECT_EQ(+s.Speed, duty.driverRpm);
          EXPECT_GE(+s.Width, 30.0);
          EXPECT_LE(+s.Width, 100.0);
        } else {
          EXPECT_EQ(+s.Width, 100.0);
        }
      }
    }
  }
}

}  // namespace
