// Every drawing the Drawing tab offers, at both ends of the frame and class lists, written with
// every title text and read back; each drawing's recorded items pass through every check of
// kChecks. The walk is cut into slices that run as separate tests; a sanitized build takes a
// fixed share of each slice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drawings/OfferedSpace.h"
#include "drawings/SweepChecks.h"

namespace {

struct NamedCheck {
  const char* name;
  std::vector<std::string> (*check)(const sweep::Swept&);
};

std::vector<std::string> NestedFiguresInOrder(const sweep::Swept& s) {
  return figurechecks::NestedFigureInversions(s.recorded);
}

std::vector<std::string> NoLineThroughAFigure(const sweep::Swept& s) {
  return figurechecks::StrokesThroughFigures(s.recorded);
}

// Every check of the sweep, each given the drawing as read back; a new check is one more row.
const NamedCheck kChecks[] = {
    {"title texts clear", sweep::TitleTextsClear},
    {"texts inside the border", sweep::TextsInsideBorder},
    {"notes clear of leaders", sweep::NotesClearOfLeaders},
    {"nested figures in order", NestedFiguresInOrder},
    {"no line through a figure", NoLineThroughAFigure},
};

constexpr std::size_t kSlices = 12;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kShare = 8;  // every 8th drawing of a slice
#else
constexpr std::size_t kShare = 1;
#endif

class OfferedSweep : public testing::TestWithParam<std::size_t> {};

TEST_P(OfferedSweep, EveryCheckHolds) {
  int drawings = 0, failing = 0;
  offered::ForEachOfferedInSlice(GetParam(), kSlices * kShare, [&](const offered::Drawing& d) {
    const DrawingRequest request = sweep::Titled(d.request);
    figurechecks::RecordedDrawing recorded;
    ASSERT_TRUE(figurechecks::RecordDrawing(request, &recorded)) << d.what;
    ++drawings;
    const sweep::Swept swept = sweep::ReadSwept(d.what, request, std::move(recorded));
    bool failed = false;
    for (const NamedCheck& c : kChecks) {
      const std::vector<std::string> faults = c.check(swept);
      if (faults.empty()) continue;
      failed = true;
      if (failing < 25)
        ADD_FAILURE() << d.what << ": " << c.name << ": " << faults.front() << " ("
                      << faults.size() << " faults)";
    }
    failing += failed;
  });
  EXPECT_EQ(failing, 0) << "of " << drawings << " drawings";
  EXPECT_GT(drawings, 100);
}

INSTANTIATE_TEST_SUITE_P(Slices, OfferedSweep, testing::Range<std::size_t>(0, kSlices));

struct Named {
  int type;
  const char* size;
  const char* arrangement;
  const char* discharge;
  int rotation;
};

sweep::Swept Drawn(const Named& n) {
  const DrawingRequest r =
      sweep::Titled(SampleRequest(n.type, n.size, n.arrangement, n.discharge, n.rotation));
  figurechecks::RecordedDrawing recorded;
  EXPECT_TRUE(figurechecks::RecordDrawing(r, &recorded));
  return sweep::ReadSwept(n.size, r, std::move(recorded));
}

// Views whose dimensions reached under the date, the performance data or the flow text: the
// sheet moves clear, its two views still level with each other.
TEST(OfferedSweepCases, ViewsReachingIntoTheTitleTextsMoveClear) {
  const Named cases[] = {{0, "600", "Arrangement 1", "Top Angular Up", 1},
                         {1, "245", "Arrangement 3d", "Top Horizontal", 0},
                         {0, "122", "Arrangement 4", "Top Horizontal", 0},
                         {3, "402", "Arrangement 3d", "Top Angular Down", 0},
                         {5, "13", "Arrangement 4", "Top Horizontal", 0},
                         {9, "600", "Arrangement 1", "Top Angular Up", 1}};
  for (const Named& n : cases) {
    const sweep::Swept s = Drawn(n);
    const std::vector<std::string> faults = sweep::TitleTextsClear(s);
    EXPECT_TRUE(faults.empty()) << n.size << " " << n.arrangement << ": " << faults.front();
    EXPECT_TRUE(sweep::TextsInsideBorder(s).empty()) << n.size << " " << n.arrangement;
  }
}

// Family-2 notes moved in from the sheet's left edge: their leaders start beside them.
TEST(OfferedSweepCases, NotesMovedInsideTheBorderKeepClearOfTheirLeaders) {
  const Named cases[] = {{5, "11", "Arrangement 1", "Bottom Angular Up", 0},
                         {5, "5", "Arrangement 1", "Top Angular Down", 0}};
  for (const Named& n : cases) {
    const sweep::Swept s = Drawn(n);
    const std::vector<std::string> faults = sweep::NotesClearOfLeaders(s);
    EXPECT_TRUE(faults.empty()) << n.size << ": " << faults.front();
    EXPECT_TRUE(sweep::TextsInsideBorder(s).empty()) << n.size;
  }
}

}  // namespace
