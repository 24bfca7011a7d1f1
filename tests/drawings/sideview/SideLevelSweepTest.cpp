// Every offered drawing: the side view stands level with the housing view, its highest black
// stroke at the height of the housing view's highest, at every discharge position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawings/OfferedDrawings.h"
#include "drawings/sideview/SideSweep.h"
#include "drawings/sideview/SideTestHelpers.h"

namespace {

// The highest point of the black strokes of lines.
double Top(const Lines& lines) {
  // Lies far below any point on a page, so a view without black strokes gives a height that cannot
  // pass as level with a drawn view.
  double top = -1e9;
  for (const Path& p : StrokedPaths(lines))
    if (p.black)
      for (const Pt& q : p.points) top = std::max(top, q.y);
  return top;
}

using HousingView = void (PDFDrawings::*)(double, double, int);

// Turns a member name from the view trace into a pointer that can be called. A name not in the
// table gives null, which the sweep takes as "not a housing view". A new housing view therefore
// needs a row here, or its drawings fail for want of a housing top.
HousingView HousingMember(const std::string& name) {
  static const std::pair<const char*, HousingView> kViews[] = {
      {"DrawHousingViewArr1Fam1", &PDFDrawings::DrawHousingViewArr1Fam1},
      {"DrawHousingViewArr1Fam2", &PDFDrawings::DrawHousingViewArr1Fam2},
      {"DrawHousingViewArr1Fam3", &PDFDrawings::DrawHousingViewArr1Fam3},
      {"DrawHousingViewArr3", &PDFDrawings::DrawHousingViewArr3},
      {"DrawHousingViewArr4Fam1", &PDFDrawings::DrawHousingViewArr4Fam1},
      {"DrawHousingViewArr4Fam2", &PDFDrawings::DrawHousingViewArr4Fam2},
      {"DrawHousingViewArr8Fam1", &PDFDrawings::DrawHousingViewArr8Fam1},
      {"DrawHousingViewArr8Fam2", &PDFDrawings::DrawHousingViewArr8Fam2},
      {"DrawHousingViewArr8Fam3", &PDFDrawings::DrawHousingViewArr8Fam3},
      {"DrawHousingViewArr9fFam1", &PDFDrawings::DrawHousingViewArr9fFam1},
      {"DrawHousingViewArr9fFam2", &PDFDrawings::DrawHousingViewArr9fFam2},
      {"DrawHousingViewArr9fFam3", &PDFDrawings::DrawHousingViewArr9fFam3},
      {"DrawHousingViewArr9sFam1", &PDFDrawings::DrawHousingViewArr9sFam1},
      {"DrawHousingViewArr9sFam2", &PDFDrawings::DrawHousingViewArr9sFam2},
      {"DrawHousingViewArr9sFam3", &PDFDrawings::DrawHousingViewArr9sFam3},
  };
  for (const auto& [n, m] : kViews)
    if (name == n) return m;
  return nullptr;
}

TEST(SideLevelSweep, SideViewTopIsLevelWithTheHousingView) {
  int compared = 0;
  // The fatal checks inside this lambda return from the lambda alone, so they end the work on one
  // drawing and not the test function.
  ForEachOfferedDrawing(kEveryViewFans, [&](const DrawingRequest& request, const std::string& what) {
    std::vector<std::string> trace;
    PDFDrawings whole;
    // Composing the whole sheet fills trace with a note for each view call, giving the real
    // arguments and state to replay.
    whole.viewTrace = &trace;
    std::string bytes;
    ASSERT_TRUE(whole.ComposeDrawing(request, &bytes)) << what;
    // A second object replays the views one at a time, so that each stream holds the strokes of a
    // single view and not those of the whole sheet.
    PDFDrawings d;
    ASSERT_TRUE(d.OpenInMemory(request));
    double housingTop = 0, sideTop = 0;
    bool housing = false, side = false;
    for (const std::string& note : trace) {
      const SideCall c = ParseViewCall(note);
      // The mirror, shifts and size flag can differ from call to call, so they are restored from
      // the note before each replay.
      d.mirror = c.mirror;
      d.viewShift = c.viewShift;
      d.driveShift = c.driveShift;
      d.large9s = c.large9s;
      // Empties the stream, so strokes of an earlier replay cannot count towards this view's top.
      d.TakeStreamLines();
      if (const HousingView h = HousingMember(c.member)) {
        (d.*h)(c.args.at(0), c.args.at(1), static_cast<int>(c.args.at(2)));
        // Taking off the y origin makes the views comparable wherever they stand: a top at 420 in
        // a view placed at 300 counts as 120. If a sheet notes several housing views, the last one
        // counts.
        housingTop = Top(d.TakeStreamLines()) - c.args.at(1);
        housing = true;
      } else if (c.member.starts_with("DrawSideView")) {
        ASSERT_TRUE(ReplaySide(d, c, 1)) << what;
        sideTop = Top(d.TakeStreamLines()) - c.args.at(1);
        side = true;
      }
    }
    // Catches a trace in which one of the two views was never found; its height would still be the
    // starting 0.
    ASSERT_TRUE(housing && side) << what;
    ++compared;
    EXPECT_NEAR(sideTop, housingTop, 1.0) << what;
  });
  // Guards against a sweep that passes because it visited few drawings or none.
  EXPECT_GT(compared, 350);
}

}  // namespace
