// Random walks of user commands through the main window, and the walks they once failed on.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MainWindowWalk.h"
#include "engine/FindSolution.h"

namespace rc {

template <>
struct Arbitrary<WalkStep> {
  static constexpr int kNominalSize = 100;
  static Gen<WalkStep> arbitrary() {
    // Every command and variant from the first walk on: only the walks' length grows.
    // Storing a fan takes a duty, a search and an Add in turn: those come more often.
    const Gen<int> kinds = gen::weightedElement<int>({
        {3, WalkStep::TypeDuty}, {5, WalkStep::MakeSelection}, {2, WalkStep::PickRow},
        {6, WalkStep::Add},      {2, WalkStep::LineClick},     {2, WalkStep::ViewPrevious},
        {2, WalkStep::ViewNext}, {1, WalkStep::Reset},         {1, WalkStep::DriverRpm},
        {1, WalkStep::Criteria}, {1, WalkStep::Curve},         {2, WalkStep::Units},
        {3, WalkStep::Save},     {3, WalkStep::Open},          {1, WalkStep::New},
        {2, WalkStep::Drawing}});
    return gen::resize(kNominalSize, gen::construct<WalkStep>(kinds, gen::inRange(0, 12),
                                                              gen::inRange(0, 12)));
  }
};

}  // namespace rc

namespace {

// A fixed seed and a few walks in the test command; DROVAN_WALKS asks for more (or RC_PARAMS
// for anything rapidcheck takes). The sanitized build walks less: it runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultWalks = 8;
#else
constexpr int kDefaultWalks = 30;
#endif

const bool kWalkParamsSet = [] {
  const char* walks = std::getenv("DROVAN_WALKS");
  const std::string count = walks && *walks ? walks : std::to_string(kDefaultWalks);
  const std::string params = "seed=2026121434 max_success=" + count + " max_size=60";
  setenv("RC_PARAMS", params.c_str(), 0);
  return true;
}();

}  // namespace

RC_GTEST_FIXTURE_PROP(MainWindowWalk, EveryStepKeepsTheStoredFansTheirFileAndTheirPages,
                      (const std::vector<WalkStep>& steps)) {
  const std::string broken = Walk(steps);
  if (!broken.empty()) RC_FAIL(broken);
  RC_CLASSIFY(mostStoredLines_ >= 2, "two or more fans stored");
  RC_CLASSIFY(opened_ > 0, "a project opened");
  RC_CLASSIFY(drawingChecks_ > 0, "the Drawing tab checked");
  RC_CLASSIFY(unitRoundTrips_ > 0, "a units round trip checked");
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
