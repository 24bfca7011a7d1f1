// Every drawing the Drawing tab offers, at both ends of the frame and class lists, written with
// each set of title texts and read back; each drawing's recorded items pass through every check of
// kChecks. The walk is cut into slices that run as separate tests; a sanitized build takes a
// fixed share of each slice, and the drawings whose detail is placed apart from the views. The
// last title set reaches so far over the sheet that some drawings are refused: those must be
// refused whole and as many as pinned, the others written clear.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "drawings/OfferedSpace.h"
#include "drawings/SweepChecks.h"
#include "drawings/sheet/PDFDrawings.h"
#include "platform/core/MessageBox.h"

namespace {

struct NamedCheck {
  const char* name;
  std::vector<std::string> (*check)(const sweep::Swept&);
};

std::vector<std::string> NestedFiguresInOrder(const sweep::Swept& s) {
  return figurechecks::NestedFigureInversions(s.recorded);
}

std::vector<std::string> NoLineThroughAFigure(const sweep::Swept& s) {
  return figurechecks::StrokesThroughFigures(s.painted);
}

// Every check of the sweep, each given the drawing as read back; a new check is one more row.
// The degree marks of the temperatures keep the title's margin under "title frame and rules
// clear", and the detail stays inside the border under the two border rows, which take every
// line and text of the sheet.
const NamedCheck kChecks[] = {
    {"title texts clear", sweep::TitleTextsClear},
    {"texts inside the border", sweep::TextsInsideBorder},
    {"notes clear of leaders", sweep::NotesClearOfLeaders},
    {"nested figures in order", NestedFiguresInOrder},
    {"no line through a figure", NoLineThroughAFigure},
    {"lines inside the border", sweep::LinesInsideBorder},
    {"title frame and rules clear", sweep::TitleFrameAndRulesClear},
    {"detail clear of the views", sweep::DetailClearOfViews},
};

constexpr std::size_t kSlices = 12;
#if defined(__SANITIZE_ADDRESS__)
// Every 24th drawing of a slice, each title set another share: the three sets together cost
// what every 8th drawing with one set did.
constexpr std::size_t kShare = 24;
#else
constexpr std::size_t kShare = 1;
#endif

// The sheets of each slice that cannot clear the custom-units titles, pinned so that a fault
// refusing more (or fewer) of them shows: changed only when the sheets or the title block are
// changed on purpose. All are top angular up sheets; 125 of the set's 6,872 drawings.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kRefusedPerSlice[kSlices] = {0, 2, 0, 0, 0, 2, 1, 1, 0, 0, 0, 2};
#else
constexpr std::size_t kRefusedPerSlice[kSlices] = {6, 18, 2, 18, 3, 18, 3, 18, 2, 16, 2, 19};
#endif

// Type-9 sizes whose whole sheet cannot clear the long metric titles: the views and the detail
// are placed apart. The sanitized build sweeps them besides its share.
bool PlacedApart(const DrawingRequest& r) {
  const bool size = r.sizeText == "542" || r.sizeText == "600" || r.sizeText == "660" ||
                    r.sizeText == "730";
  return size && r.fanTypeIndex == 9 && !r.flangeDrawingMode && !r.evaseDrawingMode &&
         r.arrangementText == "Arrangement 1" && r.dischargeText == "Top Angular Up" &&
         r.rotationIndex == 1;
}

// A slice of the walk, drawn with one set of title texts.
class OfferedSweep : public testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(OfferedSweep, EveryCheckHolds) {
  // Each drawing takes and frees some megabytes; handing them back to the system after every
  // drawing (a heap trim, or an unmapped block) cost more than all the checks together.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  const auto [set, slice] = GetParam();
  const sweep::TitleSet& titles = sweep::kTitleSets[set];
  // A drawing is either refused, with one message and nothing written, or written and clear.
  std::vector<std::string> captions;
  const platform::MessageHandler previous = platform::SetMessageHandler(
      [&](const std::string&, const std::string& caption, platform::Buttons) {
        captions.push_back(caption);
        return platform::Answer::Ok;
      });
  std::size_t drawings = 0, refused = 0;
  int failing = 0;
  const std::size_t share = (slice + kSlices * set) % (kSlices * kShare);
  std::size_t taken = 0;  // a set that takes some drawings slices them by their count
  offered::ForEachOffered([&](const offered::Drawing& d) {
    if (titles.takes && !titles.takes(d.request)) return;
    const std::size_t position = titles.takes ? taken++ : d.ordinal;
    const bool apart = kShare > 1 && position % kSlices == slice && PlacedApart(d.request);
    if (position % (kSlices * kShare) != share && !apart) return;
    const DrawingRequest request = titles.apply(d.request);
    figurechecks::RecordedDrawing recorded;
    captions.clear();
    ++drawings;
    if (!figurechecks::RecordDrawing(request, &recorded)) {
      ++refused;
      EXPECT_TRUE(titles.refuses) << d.what << ", " << titles.name << " titles: refused";
      EXPECT_EQ(recorded.written, 0u) << d.what;
      EXPECT_EQ(captions, std::vector<std::string>{"Drawing Error"}) << d.what;
      return;
    }
    EXPECT_TRUE(captions.empty()) << d.what;
    const sweep::Swept swept = sweep::ReadSwept(d.what, request, std::move(recorded));
    bool failed = false;
    for (const NamedCheck& c : kChecks) {
      const std::vector<std::string> faults = c.check(swept);
      if (faults.empty()) continue;
      failed = true;
      if (failing < 25)
        ADD_FAILURE() << d.what << ", " << titles.name << " titles: " << c.name << ": "
                      << faults.front() << " (" << faults.size() << " faults)";
    }
    failing += failed;
  });
  platform::SetMessageHandler(previous);
  EXPECT_EQ(failing, 0) << "of " << drawings - refused << " drawings written";
  if (!titles.takes) {
    EXPECT_GT(drawings * kShare, 1000u);  // the slice is a twelfth of the walk
  } else {
    EXPECT_EQ(refused, kRefusedPerSlice[slice]) << "of " << drawings << " drawings";
    EXPECT_GT(drawings - refused, 0u) << "of " << drawings << " drawings";
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, OfferedSweep,
                         testing::Combine(testing::Range<std::size_t>(0,
                                                                      std::size(sweep::kTitleSets)),
                                          testing::Range<std::size_t>(0, kSlices)));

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

// Where the detail's first line starts, seen from the first line of the views.
paint::Pt DetailOffset(const sweep::Swept& s) {
  const paint::Stroke* view = nullptr;
  const paint::Stroke* detail = nullptr;
  for (const paint::Stroke& k : s.painted.strokes) {
    if (!view && s.View(k.order) >= 0) view = &k;
    if (!detail && s.Detail(k.order)) detail = &k;
  }
  if (!view || !detail) return {};
  return {detail->points.front().x - view->points.front().x,
          detail->points.front().y - view->points.front().y};
}

// A metric duty hot enough that its standard-density pressure passes 1,000 mm wg: no move of
// the whole sheet clears the pressure texts, so the views and the base detail move each clear
// of them (the detail no longer stands where it does under short titles), and the detail clear
// of the views.
TEST(OfferedSweepCases, DetailMovesOnItsOwnWhenTheWholeSheetCannotClear) {
  for (const char* size : {"542", "600", "660", "730"})
    for (int end : {0, 1}) {
      const Named n{9, size, "Arrangement 1", "Top Angular Up", 1};
      const DrawingRequest plain = SampleRequest(n.type, n.size, n.arrangement, n.discharge, 1);
      ASSERT_TRUE(PlacedApart(plain));
      const DrawingRequest r = offered::AtEnd(sweep::TitledMetricHot(plain), end);
      const DrawingRequest shortTitles = offered::AtEnd(sweep::Titled(plain), end);
      figurechecks::RecordedDrawing recorded, laidOut;
      ASSERT_TRUE(figurechecks::RecordDrawing(r, &recorded)) << size;
      ASSERT_TRUE(figurechecks::RecordDrawing(shortTitles, &laidOut)) << size;
      const sweep::Swept s = sweep::ReadSwept(size, r, std::move(recorded));
      const paint::Pt apart = DetailOffset(s);
      const paint::Pt together = DetailOffset(sweep::ReadSwept(size, shortTitles, std::move(laidOut)));
      EXPECT_GT(std::hypot(apart.x - together.x, apart.y - together.y), 1) << size << " end " << end;
      const std::vector<std::string> faults = sweep::TitleTextsClear(s);
      EXPECT_TRUE(faults.empty()) << size << " end " << end << ": " << faults.front();
      EXPECT_TRUE(sweep::TextsInsideBorder(s).empty()) << size << " end " << end;
      EXPECT_TRUE(sweep::LinesInsideBorder(s).empty()) << size << " end " << end;
      EXPECT_TRUE(sweep::DetailClearOfViews(s).empty()) << size << " end " << end;
      EXPECT_TRUE(figurechecks::StrokesThroughFigures(s.painted).empty()) << size;
    }
}

// A side-view dimension line ended just short of the performance heading's double underline,
// reading as if it ran on under it: the underlines are kept free like the texts.
TEST(OfferedSweepCases, LinesKeepClearOfTheHeadingsUnderlines) {
  for (int type : {0, 2})
    for (const char* size : {"182", "330"}) {
      const sweep::Swept s = Drawn({type, size, "Arrangement 4", "Top Angular Up", 0});
      const std::vector<std::string> faults = sweep::TitleFrameAndRulesClear(s);
      EXPECT_TRUE(faults.empty()) << type << " " << size << ": " << faults.front();
    }
}

// Title texts so long that no placement clears them: the drawing is refused with a message that
// names the long figures and nothing is written, rather than printed with its lines on the texts.
// Views that cannot clear on their own end the search: the detail's placement is not sought.
TEST(OfferedSweepCases, ASheetThatCannotClearTheTitleIsRefused) {
  std::vector<std::string> texts, captions;
  const platform::MessageHandler previous = platform::SetMessageHandler(
      [&](const std::string& text, const std::string& caption, platform::Buttons) {
        texts.push_back(text);
        captions.push_back(caption);
        return platform::Answer::Ok;
      });
  const DrawingRequest plain = SampleRequest(9, "600", "Arrangement 1", "Top Angular Up", 1);
  DrawingRequest wide = sweep::Titled(plain);
  const std::string longUnit = " " + std::string(40, 'W');
  wide.titles.staticPressureText = "1161" + longUnit;
  wide.titles.standardStaticPressureText = "2322" + longUnit;
  const struct {
    const char* name;
    DrawingRequest request;
    bool written;
    int searches;  // the whole sheet; the views; the detail beside the moved views
  } cases[] = {
      {"English titles", sweep::Titled(plain), true, 1},
      {"metric hot titles", sweep::TitledMetricHot(plain), true, 3},
      {"a 40-letter pressure unit", wide, false, 3},
      {"14-digit figures", offered::AtEnd(sweep::TitledCustomUnits(plain), 1), false, 3},
      {"14-digit figures over a small fan's views",
       offered::AtEnd(sweep::TitledCustomUnits(
                          SampleRequest(0, "122", "Arrangement 4", "Top Angular Up", 1)),
                      1),
       false, 2},
  };
  for (const auto& c : cases) {
    texts.clear();
    captions.clear();
    std::string bytes;
    PDFDrawings d;
    PDFDrawings::FittedInk fitted;
    d.fittedInk = &fitted;
    EXPECT_EQ(d.ComposeDrawing(c.request, &bytes), c.written) << c.name;
    EXPECT_EQ(fitted.searches, c.searches) << c.name;
    if (c.written) {
      EXPECT_TRUE(texts.empty()) << c.name;
      continue;
    }
    EXPECT_TRUE(bytes.empty()) << c.name;
    EXPECT_EQ(texts, std::vector<std::string>{
                         "The performance data of the title block (figures and unit names) are "
                         "too long to leave room for the drawing's views. Please choose units "
                         "that give figures with fewer digits, or units with shorter names."})
        << c.name;
    EXPECT_EQ(captions, std::vector<std::string>{"Drawing Error"}) << c.name;
  }
  platform::SetMessageHandler(previous);
}

}  // namespace
