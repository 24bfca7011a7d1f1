// Random walks of user commands through the main window, how far they go, and the walks they
// once failed on.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowWalk.h"
#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "engine/FindSolution.h"

namespace {

// Every command and variant from the first walk on. Storing a fan takes a duty, a search and
// an Add in turn: those come more often, and a walk is long enough for a user's session.
rc::Gen<std::vector<WalkStep>> WalkSteps() {
  const rc::Gen<int> kinds = rc::gen::weightedElement<int>({
      {3, WalkStep::TypeDuty}, {2, WalkStep::TypeField},    {1, WalkStep::HotHumid},
      {7, WalkStep::MakeSelection}, {3, WalkStep::PickRow}, {7, WalkStep::Add},
      {2, WalkStep::LineClick}, {2, WalkStep::ViewPrevious}, {1, WalkStep::ViewNext},
      {2, WalkStep::Reset},     {2, WalkStep::DriverRpm},    {2, WalkStep::Criteria},
      {3, WalkStep::Curve},     {3, WalkStep::Units},        {8, WalkStep::Save},
      {10, WalkStep::Open},      {1, WalkStep::New},          {5, WalkStep::Drawing},
      {2, WalkStep::Copy},      {2, WalkStep::Paste},        {1, WalkStep::Delete},
      {2, WalkStep::Exit},      {1, WalkStep::Pdf},          {3, WalkStep::StoreFan},
      {2, WalkStep::OddDuty}});
  const rc::Gen<WalkStep> step = rc::gen::construct<WalkStep>(kinds, rc::gen::inRange(0, 12), rc::gen::inRange(0, 12));
  // Every walk at full size from the first: the test command's few walks are all long ones.
  return rc::gen::resize(100, rc::gen::mapcat(rc::gen::inRange(25, 50), [step](int n) {
    return rc::gen::container<std::vector<WalkStep>>(static_cast<std::size_t>(n), step);
  }));
}

// A fixed seed and a few walks in the test command, the same in both builds, enough to tell
// how far walks go; DROVAN_WALKS asks for more (or RC_PARAMS for anything rapidcheck takes).
constexpr int kDefaultWalks = 30;
constexpr std::uint64_t kWalkSeed = 2026121434;

int WalkCount() {
  const char* walks = std::getenv("DROVAN_WALKS");
  return walks && *walks ? std::atoi(walks) : kDefaultWalks;
}

const bool kWalkParamsSet = [] {
  const std::string params =
      "seed=" + std::to_string(kWalkSeed) + " max_success=" + std::to_string(WalkCount()) + " max_size=60";
  setenv("RC_PARAMS", params.c_str(), 0);
  return true;
}();

// The sample fan data with sizes at the edges of 15 and 16 bits: type K (no drawings) in sizes
// 32764 and up, so that its fourth size, the walk's duty, is 32767 and the next 32768; type KDW
// in sizes up to 65535 and NVE up to 65534. Each type keeps its sizes in ascending order.
void WriteEdgeSizeSample(const std::filesystem::path& folder) {
  FanDBF sample(std::getenv("DROVAN_SAMPLE_DIR"));
  std::vector<FanRecord> fans;
  for (FanRecord* r = sample.GetFan(nullptr, 0); r; r = sample.NextFan()) fans.push_back(*r);
  std::vector<DerateTable> tables;
  std::string previous;
  for (FanRecord& r : fans) {
    const std::string type = FixedText(r.TypeName);
    if (type != previous && sample.GetDerateTable(type.c_str())) tables.push_back(sample.WorkDerate);
    previous = type;
  }
  const struct {
    const char* type;
    int last;  // the largest size; 0: the first size instead
    int first;
  } edges[] = {{"K", 0, 32764}, {"KDW", 65535, 0}, {"NVE", 65534, 0}};
  for (const auto& e : edges) {
    std::vector<FanRecord*> sizes;
    for (FanRecord& r : fans) {
      if (FixedText(r.TypeName) == e.type) sizes.push_back(&r);
    }
    ASSERT_GT(sizes.size(), 4u) << e.type;
    const int first = e.last != 0 ? e.last - static_cast<int>(sizes.size()) + 1 : e.first;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      sizes[i]->Size = static_cast<std::uint16_t>(first + static_cast<int>(i));
    }
  }
  ASSERT_TRUE(WriteFanDbfFile(folder / FanDBF::kFileName, fans, tables, FanDBF::kSmoothingMarker));
}

// One walk in a program of its own: what broke and what it reached.
class WalkInItsOwnProgram : public MainWindowWalk {
 public:
  void TestBody() override {}
  struct Result {
    std::string broken;
    bool twoFans, reopened, unitsRoundTrip, drawingTab;
  };
  // On the sample fan data, or on the one with sizes at the edges of 15 and 16 bits.
  Result RunWalk(const std::vector<WalkStep>& steps, bool edgeSizes) {
    if (edgeSizes) prepareDataFolder_ = WriteEdgeSizeSample;
    SetUp();
    Result r{Walk(steps), false, false, false, false};
    r.twoFans = mostStoredLines_ >= 2;
    r.reopened = opened_ > 0;
    r.unitsRoundTrip = unitRoundTrips_ > 0;
    r.drawingTab = drawingChecks_ > 0;
    TearDown();
    return r;
  }
};

}  // namespace

// Each walk runs in a program of its own, the only one running.
TEST(MainWindowWalk_RapidCheck, EveryStepKeepsTheStoredFansTheirFileAndTheirPages) {
  EXPECT_TRUE(rc::check([] {
    WalkInItsOwnProgram walk;
    const std::vector<WalkStep> steps = *WalkSteps();
    const bool edgeSizes = *rc::gen::arbitrary<bool>();
    const WalkInItsOwnProgram::Result r = walk.RunWalk(steps, edgeSizes);
    if (!r.broken.empty()) RC_FAIL(r.broken + (edgeSizes ? " (sizes at 16-bit edges)" : ""));
    RC_CLASSIFY(edgeSizes, "sizes at the edges of 15 and 16 bits");
    RC_CLASSIFY(r.twoFans, "two or more fans stored");
    RC_CLASSIFY(r.reopened, "a project opened");
    RC_CLASSIFY(r.drawingTab, "the Drawing tab checked");
    RC_CLASSIFY(r.unitsRoundTrip, "a units round trip checked");
  }));
}

// The walks of the test command, the same as the property's, go far: most store two fans,
// reopen a project, switch the units there and back and enter the Drawing tab.
TEST(MainWindowWalkReach, MostWalksReachEveryMilestone) {
  int walks = 0, twoFans = 0, reopened = 0, unitsRoundTrip = 0, drawingTab = 0;
  rc::check([&] {
    WalkInItsOwnProgram walk;
    const std::vector<WalkStep> steps = *WalkSteps();
    const WalkInItsOwnProgram::Result r = walk.RunWalk(steps, *rc::gen::arbitrary<bool>());
    ++walks;
    twoFans += r.twoFans;
    reopened += r.reopened;
    unitsRoundTrip += r.unitsRoundTrip;
    drawingTab += r.drawingTab;
  });
  ASSERT_EQ(walks, WalkCount());
  EXPECT_GT(2 * twoFans, walks) << "two fans stored";
  EXPECT_GT(2 * reopened, walks) << "a project reopened";
  EXPECT_GT(2 * unitsRoundTrip, walks) << "a units round trip";
  EXPECT_GT(2 * drawingTab, walks) << "the Drawing tab";
}

// Walks the property once failed on, shrunk.
TEST_F(MainWindowWalk, ACurveOfAViewedLineLeavesTheLineItsSpeed) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0},
                  {WalkStep::Add, 0, 0},
                  {WalkStep::Add, 0, 0},
                  {WalkStep::ViewPrevious, 0, 0},
                  {WalkStep::Curve, 0, 0}}),
            "");
}

TEST_F(MainWindowWalk, AFanTypePickedAfterTheSearchIsNotStoredWithItsSolution) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0}, {WalkStep::TypeDuty, 1, 0}, {WalkStep::Add, 0, 0}}),
            "");
}

TEST_F(MainWindowWalk, AWidthTypedAfterTheSearchIsNotStoredWithItsSolution) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0}, {WalkStep::TypeDuty, 0, 7}, {WalkStep::Add, 0, 0}}),
            "");
}

// A huge inlet static typed and left gives a density no search takes; the page's fields typed
// back and left give the density of the duty Add then stores.
TEST_F(MainWindowWalk, AnInletStaticTooLargeIsLeftAsAUserLeavesIt) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0}, {WalkStep::OddDuty, 3, 0}, {WalkStep::Add, 0, 0}}), "");
}

// A flow typed beyond what the metric units hold has nothing to show there, and is shown again
// when the units switch back.
TEST_F(MainWindowWalk, AFlowBeyondTheMetricUnitsComesBackInEnglishUnits) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0},
                  {WalkStep::TypeField, 0, 7},
                  {WalkStep::Curve, 3, 0},
                  {WalkStep::Units, 0, 0}}),
            "");
}

// The curve of one size is drawn although the page, stored unchecked for it, gave a range
// message: Add then has no search to store.
TEST_F(MainWindowWalk, ACurveAfterARangeMessageLeavesNothingToAdd) {
  EXPECT_EQ(Walk({{WalkStep::Delete, 0, 0}, {WalkStep::MakeSelection, 0, 0}, {WalkStep::Reset, 0, 0},
                  {WalkStep::Open, 0, 0},   {WalkStep::Delete, 0, 0},        {WalkStep::Paste, 0, 0},
                  {WalkStep::New, 0, 0},    {WalkStep::Curve, 0, 0},         {WalkStep::Save, 0, 0},
                  {WalkStep::Curve, 0, 0},  {WalkStep::Add, 0, 0},           {WalkStep::Open, 0, 0},
                  {WalkStep::New, 0, 0},    {WalkStep::StoreFan, 0, 0},      {WalkStep::ViewNext, 0, 0},
                  {WalkStep::Paste, 0, 0},  {WalkStep::Save, 0, 0},          {WalkStep::TypeField, 6, 3},
                  {WalkStep::Curve, 0, 0},  {WalkStep::Add, 0, 0}}),
            "");
}

TEST_F(MainWindowWalk, TheDrawingTabShowsThePowerInTheUnitsInForce) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0},
                  {WalkStep::Drawing, 0, 0},
                  {WalkStep::Units, 1, 0},
                  {WalkStep::Drawing, 0, 0}}),
            "");
  EXPECT_EQ(Walk({{WalkStep::Units, 1, 0},
                  {WalkStep::MakeSelection, 0, 0},
                  {WalkStep::TypeDuty, 0, 0},
                  {WalkStep::Units, 0, 0},
                  {WalkStep::Drawing, 0, 0}}),
            "");
}

TEST_F(MainWindowWalk, TheDrawingTabShowsTheSelectedFanOfAnOpenedProject) {
  EXPECT_EQ(Walk({{WalkStep::MakeSelection, 0, 0},
                  {WalkStep::Add, 0, 0},
                  {WalkStep::MakeSelection, 0, 3},
                  {WalkStep::Save, 0, 0},
                  {WalkStep::Open, 0, 0},
                  {WalkStep::Drawing, 0, 0}}),
            "");
}


// Lines copied and cut by the handful and pasted back up to the 50-line limit: every line
// comes back, or none with the "Schedule Full" message; the working row copied after its
// search is pasted as that search stored it, and refused after a search that found nothing.
TEST_F(MainWindowWalk, CopyCutAndPasteOfSeveralLinesUpToTheLimit) {
  EXPECT_EQ(Walk({{WalkStep::StoreFan, 0, 0},  {WalkStep::StoreFan, 1, 1},
                  {WalkStep::MakeSelection, 0, 0},
                  {WalkStep::Copy, 2, 0},  // the working row of 3, just searched
                  {WalkStep::Paste, 0, 0},
                  {WalkStep::Copy, 0, 5},  {WalkStep::Paste, 0, 0},  // every line: 6
                  {WalkStep::Copy, 0, 5},  {WalkStep::Paste, 0, 0},  // 12
                  {WalkStep::Copy, 0, 5},  {WalkStep::Paste, 0, 0},  // 24
                  {WalkStep::Copy, 0, 5},  {WalkStep::Paste, 0, 0},  // 48
                  {WalkStep::Copy, 0, 0},  {WalkStep::Paste, 0, 0},  // 49, the project full
                  {WalkStep::Copy, 0, 5},  {WalkStep::Paste, 0, 0},  // 49 more do not fit
                  {WalkStep::Delete, 1, 2},                          // rows 2-4 cut: 46
                  {WalkStep::Paste, 46, 0},                          // at the working row: 49
                  {WalkStep::Copy, 0, 2},  {WalkStep::Paste, 0, 0},  // 3 more do not fit
                  {WalkStep::Delete, 0, 0},                          // row 1 cut: 48
                  {WalkStep::MakeSelection, 0, 12},                  // a duty no fan meets
                  {WalkStep::Copy, 48, 0},                           // the working row of 49
                  {WalkStep::Paste, 0, 0}}),
            "");
  EXPECT_EQ(mostStoredLines_, 49);
  EXPECT_EQ(schedule->EntryCount, 49);
}
