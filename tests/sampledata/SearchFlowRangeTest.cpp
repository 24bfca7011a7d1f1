// The search passes over the sizes whose rated flow range rules out the duty before it builds
// their curves. What it leaves must be what the walk of every size's curves leaves, byte for
// byte: at each end of every sample size's range, where one rounding step of the flow decides,
// and over random duties of every type with every gas state and fitting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/SearchStates.h"
#include "platform/core/MessageRecorder.h"

namespace flowrange {

using searchtest::FirstStateDifference;
using searchtest::SearchBothWays;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Gas states: as stored, hot, cold, high and humid, and a wet bulb with a barometer reading.
constexpr int kGasStates = 5;
const char* const kGasNames[kGasStates] = {"standard", "hot", "cold", "high", "wet bulb"};

void SetGas(Density& d, int state) {
  d = Density();
  switch (state) {
    case 1:
      d.TEMP = 650.0;
      break;
    case 2:
      d.TEMP = -40.0;
      break;
    case 3:
      d.ALTITUDE = 12000.0;
      d.BAROMETRICPRESSURE = Density::BarometerFromAltitude(d.ALTITUDE);
      d.TEMP = 100.0;
      d.RELATIVEHUMIDITY = 80.0;
      break;
    case 4:
      d.BBARALT = 0;
      d.BAROMETRICPRESSURE = 24.0;
      d.BHUMWB = 1;
      d.TEMP = 120.0;
      d.WETBULB = 95.0;
      break;
    default:
      return;
  }
  Density::Calculate(d);
}

struct Fittings {
  const char* name;
  uint8_t box, vanes, boxDamper, outletDamper, inletVane, arrangement3, evase;
  double additional;  // in wg
};
constexpr Fittings kFittings[] = {
    {"none", 0, 0, 0, 0, 0, 0, 0, 0.0},
    {"inlet side", 1, 0, 1, 0, 1, 1, 0, 0.3},
    {"outlet side", 0, 1, 0, 1, 0, 0, 1, 0.0},
    {"all seven", 1, 1, 1, 1, 1, 1, 1, 0.5},
};

void Fit(ScheduleEntry& e, const Fittings& f) {
  e.INLETBOX = f.box;
  e.IBWITHVANES = f.vanes;
  e.IBDAMPER = f.boxDamper;
  e.OUTLETDAMPER = f.outletDamper;
  e.IV = f.inletVane;
  e.ARNG3 = f.arrangement3;
  e.EVASE = f.evase;
  e.ADDITIONALLOSS = f.additional;
}

// Velocity pressure, in wg, of a velocity in ft/min.
double Vp(double rho, double v) { return rho * (v / 1096.0) * (v / 1096.0); }

double EvaseRatioOf(const std::string& type) {
  if (type == "W" || type == "KVL" || type == "XJ") return 2.13;
  if (type == "NVE" || type == "ZMN" || type == "ZMN2") return 1.46;
  if (type == "UC") return 2.06;
  return 1.75;
}

// The additional and fitting pressure of the entry on the size at a width (the sample sizes
// have inlet and inlet-box areas).
double AddedPressure(const FanRecord& r, const ScheduleEntry& e, double width) {
  const double rho = e.AirState.DENSITY;
  const double q = e.ACFM;
  const double area = (width / 100.0 * r.Multiplier + r.Offset) * r.OutletArea;
  const double vi = q / r.InletArea;
  const double vb = q / r.InletBoxArea;
  double loss = 0.0;
  if (e.EVASE != 0) {
    const double ratio = EvaseRatioOf(FixedText(r.TypeName));
    loss -= 0.7 * (Vp(rho, q / area) - Vp(rho, q / (ratio * area)));
  }
  if (e.INLETBOX != 0) {
    loss += Vp(rho, vb);
  } else if (e.IBWITHVANES != 0) {
    loss += 0.6 * Vp(rho, vb);
  }
  if (e.IBDAMPER != 0) loss += 0.25 * Vp(rho, vb);
  if (e.OUTLETDAMPER != 0) loss += 0.25 * Vp(rho, q / area);
  if (e.IV != 0) loss += 0.5 * Vp(rho, vi);
  if (e.ARNG3 != 0) loss += 0.25 * Vp(rho, vi);
  return e.ADDITIONALLOSS + loss;
}

double TopSpeedLimit(const FanRecord& r) {
  for (int c = 4; c >= 0; --c) {
    if (r.FanRPM[c] != 0) return r.FanRPM[c];
  }
  return 0.0;
}

// The driver speed of a direct drive nearest the size's rating.
int DriverNear(const FanRecord& r) {
  int best = 1770;
  for (int rpm : {3570, 1770, 1170, 870}) {
    if (std::abs(rpm - double(r.BaseRPM)) < std::abs(best - double(r.BaseRPM))) best = rpm;
  }
  return best;
}

// One end of a size's rated flow range: the flow at which one step of the walk (the speed or
// the width `at`) still passes within the range, and the next representable flow past it, at
// which no step does.
struct RangeEnd {
  std::string name;
  bool direct;
  double inside;
  double outside;
  double at;
};

// The last flow within limit: the largest whose fraction is at most limit (top), or the
// smallest whose fraction is at least limit, found a representable flow at a time.
double LastFlowInside(const std::function<double(double)>& fraction, double limit, double guess,
                      bool top) {
  double q = guess;
  if (top) {
    while (fraction(q) > limit) q = std::nextafter(q, 0.0);
    while (fraction(std::nextafter(q, kInf)) <= limit) q = std::nextafter(q, kInf);
  } else {
    while (fraction(q) < limit) q = std::nextafter(q, kInf);
    while (fraction(std::nextafter(q, 0.0)) >= limit) q = std::nextafter(q, 0.0);
  }
  return q;
}

// The four ends: belt drive at the slowest speed tried (0.02 of the top fan-speed limit) at
// the bottom of the range and at the fastest (whole steps up to 1.5 of it) at the top; direct
// drive at the entry's speed with the widest wheel at the top and the narrowest wheel tried
// (tenths down from the widest) at the bottom.
std::vector<RangeEnd> RangeEnds(const FanRecord& r, const ScheduleEntry& e) {
  const double wov = r.WOV;
  const double base = r.BaseRPM;
  const double minFlow = r.MinCFM * 0.01;
  const double maxFlow = r.MaxCFM * 0.01;

  const double v = TopSpeedLimit(r);
  const double start = 0.02 * v;
  double fastest = start;
  for (double k = 1.0; start + k <= 1.5 * v; k += 1.0) fastest = start + k;
  const double width = e.WIDTH;
  const auto belt = [&](double n) {
    return [=](double q) { return q / (n * wov / base * width * 0.01); };
  };

  const double rpm = e.RPM;
  const double widest = r.MaxWidth;
  const double lo = std::max<double>(r.MinWidth, 1.0);
  double narrowest = widest;
  for (int k = 0; widest - 0.1 * k >= lo; ++k) narrowest = widest - 0.1 * k;
  const auto direct = [&](double w) {
    return [=](double q) { return q / (rpm / base * wov * w * 0.01); };
  };

  const auto guess = [&](double limit, double perFraction) { return limit * perFraction; };
  std::vector<RangeEnd> ends;
  double q = LastFlowInside(belt(start), minFlow,
                            guess(minFlow, start * wov / base * width * 0.01), false);
  ends.push_back({"belt, slowest speed, bottom", false, q, std::nextafter(q, 0.0), start});
  q = LastFlowInside(belt(fastest), maxFlow, guess(maxFlow, fastest * wov / base * width * 0.01),
                     true);
  ends.push_back({"belt, fastest speed, top", false, q, std::nextafter(q, kInf), fastest});
  q = LastFlowInside(direct(widest), maxFlow, guess(maxFlow, rpm / base * wov * widest * 0.01),
                     true);
  ends.push_back({"direct, widest wheel, top", true, q, std::nextafter(q, kInf), widest});
  q = LastFlowInside(direct(narrowest), minFlow,
                     guess(minFlow, rpm / base * wov * narrowest * 0.01), false);
  ends.push_back({"direct, narrowest wheel, bottom", true, q, std::nextafter(q, 0.0), narrowest});
  return ends;
}

// A sign that rounding could tip either way leaves the case undecided.
constexpr double kUndecided = 1e-9;

class FlowRangeSearch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* dir = std::getenv("DROVAN_SAMPLE_DIR");
    if (dir == nullptr) return;
    platform::MessageRecorder quiet;
    db_ = std::make_unique<FanDBF>(std::filesystem::path(dir));
    for (FanRecord* r = db_->GetFan(nullptr, 0); r != nullptr; r = db_->NextFan())
      records_.push_back(*r);
  }
  static void TearDownTestSuite() {
    db_.reset();
    records_.clear();
  }
  void SetUp() override {
    ASSERT_NE(std::getenv("DROVAN_SAMPLE_DIR"), nullptr) << "DROVAN_SAMPLE_DIR is not set";
    ASSERT_FALSE(records_.empty());
  }

  static std::unique_ptr<FanDBF> db_;
  static std::vector<FanRecord> records_;
};
std::unique_ptr<FanDBF> FlowRangeSearch::db_;
std::vector<FanRecord> FlowRangeSearch::records_;

// Each size searched alone at each end of its range, the duty's pressure the size's own there:
// inside, the one step that passes the flow meets it exactly and the size is kept when its
// efficiency is positive; one rounding step of the flow further, nothing passes.
TEST_F(FlowRangeSearch, EachEndOfEverySizesRangeGivesTheWalksResult) {
  std::map<std::string, int> kept;
  int undecided = 0;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const FanRecord& r = records_[index];
    const std::string type = FixedText(r.TypeName);
    ScheduleEntry e = Schedule().Current();
    SetFixedText(e.TYPE, type);
    e.SpecificSize = r.Size;
    const int gas = static_cast<int>(index % kGasStates);
    const Fittings& fittings = kFittings[(index / kGasStates) % std::size(kFittings)];
    SetGas(e.AirState, gas);
    Fit(e, fittings);
    e.WIDTH = index % 3 == 0 ? 70.0 : 100.0;
    e.RPM = DriverNear(r);
    e.DRIVERRPM = e.RPM;
    const int maxTemperatureF = index % 2 == 0 ? 600 : 70;
    const double rho = e.AirState.DENSITY;
    const FanData fan(r, false, true);

    for (const RangeEnd& end : RangeEnds(r, e)) {
      const std::string label = type + " " + std::to_string(r.Size) + ", " + end.name + ", " +
                                kGasNames[gas] + " gas, fittings " + fittings.name;
      e.DIRECTDRIVE = end.direct ? 1 : 0;
      e.ACFM = end.inside;
      const double speed = end.direct ? e.RPM : end.at;
      const double width = end.direct ? end.at : +e.WIDTH;
      e.SP = fan.StaticPressure(e.ACFM, speed, rho, width) - AddedPressure(r, e, width);

      // What the size should give, from the figures above: a belt drive keeps the speed
      // rounded to whole rpm (unless even 1.5 times the top limit at full width passes too
      // little flow); a direct drive first tries the widths against the fittings' pressure at
      // full width, then settles at the width found.
      bool found = true;
      double keptSpeed = speed;
      double margin = 0.0;
      if (end.direct) {
        const double first = std::abs(AddedPressure(r, e, 100.0) - AddedPressure(r, e, width));
        found = first <= FindSolution::kPressureTolerance;
        if (std::abs(first - FindSolution::kPressureTolerance) < kUndecided) ++undecided;
        margin = e.SP;
      } else {
        found = !(e.ACFM / (r.WOV * (1.5 * TopSpeedLimit(r)) / r.BaseRPM) > r.MaxCFM * 0.01);
        keptSpeed = std::trunc(speed + 0.5);
        margin = fan.StaticPressure(e.ACFM, keptSpeed, rho, width) - AddedPressure(r, e, width);
      }
      if (std::abs(margin) < kUndecided) ++undecided;
      const bool expectKept =
          found && margin > 0.0 && fan.BrakeHorsepower(e.ACFM, keptSpeed, rho, width) > 0.0;

      auto inside = SearchBothWays(*db_, e, maxTemperatureF);
      EXPECT_EQ(FirstStateDifference(inside->checked, inside->walked), "") << label;
      ASSERT_EQ(inside->checked.SolutionCount, expectKept ? 1 : 0) << label;
      EXPECT_EQ(inside->checked.WidthRejected, 0) << label;
      if (expectKept) {
        ++kept[end.name];
        const SolutionRecord& s = inside->checked.Solutions[0];
        EXPECT_EQ(+s.FanSize, +r.Size) << label;
        EXPECT_EQ(+s.Speed, keptSpeed) << label;
        EXPECT_EQ(+s.Width, width) << label;
      }

      e.ACFM = end.outside;
      auto outside = SearchBothWays(*db_, e, maxTemperatureF);
      EXPECT_EQ(FirstStateDifference(outside->checked, outside->walked), "") << label << " past";
      EXPECT_EQ(outside->checked.SolutionCount, 0) << label << " past";
      EXPECT_EQ(outside->checked.WidthRejected, 0) << label << " past";
    }
  }
  EXPECT_EQ(undecided, 0);
  // Every kind of end keeps sizes, so each compares a kept size with one passed over.
  EXPECT_EQ(kept.size(), 4u);
}

// Whole types and chosen sizes, both drives, random flows around a random size's range (its
// neighbours in and out of theirs) or anywhere, the pressure often that size's own, random
// widths, driver speeds, gas states, fittings and temperatures.
TEST_F(FlowRangeSearch, RandomDutiesOfEveryTypeGiveTheWalksResult) {
  std::map<std::string, std::vector<const FanRecord*>> types;
  for (const FanRecord& r : records_) types[FixedText(r.TypeName)].push_back(&r);
  ASSERT_EQ(types.size(), 14u);

  std::mt19937 random(52);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const double widths[] = {100.0, 90.0, 70.0, 50.0, 30.0, 25.0};
  const int drivers[] = {870, 1170, 1450, 1770, 2900, 3570};
  const int temperatures[] = {70, 300, 600, 900};
  int withSolutions[2] = {0, 0};
  int withNone[2] = {0, 0};

  for (const auto& [type, sizes] : types) {
    for (int i = 0; i < 80; ++i) {
      ScheduleEntry e = Schedule().Current();
      SetFixedText(e.TYPE, type);
      const bool direct = i % 2 == 1;
      e.DIRECTDRIVE = direct ? 1 : 0;
      const int gas = pick(kGasStates);
      SetGas(e.AirState, gas);
      e.INLETBOX = pick(2);
      e.IBWITHVANES = pick(2);
      e.IBDAMPER = pick(2);
      e.OUTLETDAMPER = pick(2);
      e.IV = pick(2);
      e.ARNG3 = pick(2);
      e.EVASE = pick(2);
      e.ADDITIONALLOSS = pick(2) == 0 ? 0.0 : uniform(0.0, 2.0);
      e.WIDTH = widths[pick(std::size(widths))];
      e.RPM = pick(4) == 0 ? 600 + pick(3000) : drivers[pick(std::size(drivers))];
      e.DRIVERRPM = e.RPM;
      const FanRecord& r = *sizes[pick(static_cast<int>(sizes.size()))];
      if (pick(8) == 0) e.SpecificSize = pick(3) == 0 ? 1 : r.Size;

      const double base = r.BaseRPM;
      const double speed = direct ? e.RPM : uniform(0.02, 1.5) * TopSpeedLimit(r);
      const double width = direct ? uniform(r.MinWidth, r.MaxWidth) : e.WIDTH;
      const double fraction =
          std::exp(uniform(std::log(0.5 * r.MinCFM), std::log(1.2 * r.MaxCFM))) * 0.01;
      e.ACFM = pick(6) == 0 ? std::exp(uniform(std::log(10.0), std::log(500000.0)))
                            : fraction * speed / base * r.WOV * width * 0.01;
      const FanData fan(r, false, true);
      e.SP = fan.StaticPressure(e.ACFM, speed, e.AirState.DENSITY, width) -
             AddedPressure(r, e, width);
      if (pick(4) == 0) e.SP *= uniform(0.5, 1.5);
      const int maxTemperatureF = temperatures[pick(std::size(temperatures))];

      auto both = SearchBothWays(*db_, e, maxTemperatureF);
      EXPECT_EQ(FirstStateDifference(both->checked, both->walked), "")
          << type << " duty " << i << ": " << e.ACFM << " ACFM at " << e.SP << " in wg, "
          << (direct ? "direct at " + std::to_string(e.RPM) : "belt at width " +
                                                                  std::to_string(e.WIDTH))
          << ", " << kGasNames[gas] << " gas";
      ++(both->checked.SolutionCount > 0 ? withSolutions : withNone)[direct ? 1 : 0];
    }
  }
  // The table reaches both outcomes with either drive.
  for (int drive = 0; drive < 2; ++drive) {
    EXPECT_GT(withSolutions[drive], 0) << drive;
    EXPECT_GT(withNone[drive], 0) << drive;
  }
}

}  // namespace flowrange
