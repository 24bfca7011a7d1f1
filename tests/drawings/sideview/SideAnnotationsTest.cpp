// Side annotations of Arrangements 1, 3d, 3s and 4 through the in-memory seam: levels, drawing
// order, mirror, notes and the state they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawings/sheet/TextExtent.h"
#include "drawings/sideview/AnnotationTrace.h"
#include "platform/core/Cp1252.h"

namespace {

using Member = void (PDFDrawings::*)(double, double, double);

// The inputs an annotation member reads from PDFDrawings. The defaults describe a small family 1
// fan at angle 0, unmirrored, so a case names only the fields in which it differs. Annotate turns
// family into the three family flags.
struct State {
  int family = 1;
  bool small = true;
  bool large9s = false;
  int angle = 0;
  double mirror = 1;
  double viewShift = 0;
  int fanSize = 245;
};

// Draws one member into an in-memory PDFDrawings and reads its stream back as a Trace. The member
// gets originX, 0 and offset as its arguments. With keep null the object is a local one and ends
// with the call; a caller that wants to look at the object afterwards passes its own.
Trace Annotate(Member member, const State& s, double offset = 0, PDFDrawings* keep = nullptr,
               double originX = 0) {
  PDFDrawings local;
  PDFDrawings& d = keep ? *keep : local;
  d.OpenInMemory();
  LoadSlotMap(d);
  d.family1 = s.family == 1;
  d.family2 = s.family == 2;
  d.family3 = s.family == 3;
  d.smallSize = s.small;
  d.large9s = s.large9s;
  d.dischargeAngle = s.angle;
  d.mirror = s.mirror;
  d.viewShift = s.viewShift;
  d.fanSize = s.fanSize;
  // Drops what has been written up to here, so the trace read below holds the output of the member
  // alone.
  d.TakeStreamLines();
  (d.*member)(originX, 0, offset);
  return ReadTrace(d.TakeStreamLines());
}

// Notes keep inside the sheet border, so a note's place from its leader is read from a view drawn
// at this x, where the note has room.
constexpr double kOnSheet = 400;

// Gives NaN for a slot that was not drawn. EXPECT_NEAR fails on NaN, so a missing figure shows up
// as a failed level and not as a null pointer crash.
double Level(const Trace& t, int slot) {
  const Figure* f = FindFigure(t, slot);
  return f ? f->Level() : NAN;
}

constexpr Member kArr1Fam13 = &PDFDrawings::DrawSideAnnotationsArr1Fam13;
constexpr Member kArr1Fam2 = &PDFDrawings::DrawSideAnnotationsArr1Fam2;
constexpr Member kArr3d = &PDFDrawings::DrawSideAnnotationsArr3d;
constexpr Member kArr3s = &PDFDrawings::DrawSideAnnotationsArr3s;
constexpr Member kArr4Fam1 = &PDFDrawings::DrawSideAnnotationsArr4Fam1;
constexpr Member kArr4Fam2 = &PDFDrawings::DrawSideAnnotationsArr4Fam2;

TEST(SideAnnotationLevels, LiftsPlacementsAndViewShift) {
  // One call and the levels expected from it. Slots left out of levels are not checked here; the
  // order test covers which slots are drawn.
  struct Case {
    const char* what;
    Member member;
    State setup;
    double offset;
    std::vector<std::pair<int, double>> levels;
  };
  // The pairs of cases show the rules. Small family 3 stands 12 above small family 1 in slots 0
  // and 2: 115.95 against 103.95, and 100.36 against 88.36. Sums such as 61.87 - 17.4 keep the
  // base level and its correction for the angle apart.
  const Case cases[] = {
      {"arr1 fam3 small", kArr1Fam13, {.family = 3}, 0, {{0, 115.95}, {2, 100.36}}},
      {"arr1 fam1 small", kArr1Fam13, {.family = 1}, 0, {{0, 103.95}, {2, 88.36}}},
      {"arr1 fam1 9s 45", kArr1Fam13, {.small = false, .large9s = true, .angle = 45}, 51.41,
       {{0, 165.03}, {9, -117.21}}},
      {"arr1 fam1 large 180", kArr1Fam13, {.small = false, .angle = 180}, 0,
       {{0, 115.62}, {9, -115.61}, {2, -100.75}, {1, -85.88}}},
      {"arr1 fam1 9s 180", kArr1Fam13, {.small = false, .large9s = true, .angle = 180}, 0,
       {{9, -115.61}, {2, -100.75}, {1, -85.88}}},
      {"arr1 fam1 9s 270", kArr1Fam13, {.small = false, .large9s = true, .angle = 270}, 0,
       {{2, -128.83}, {1, -113.97}, {9, -143.21}}},
      {"arr1 fam2 9s 0", kArr1Fam2, {.family = 2, .small = false, .large9s = true}, 0,
       {{0, 124.38}, {2, 101.38}, {1, 86.38}, {9, -121.12}, {5, 56.51}}},
      {"arr1 fam2 small 270", kArr1Fam2, {.family = 2, .angle = 270}, -15,
       {{0, 97.03}, {2, -144.73}, {1, -128.08}, {5, 45}}},
      {"arr1 fam2 large 180", kArr1Fam2, {.family = 2, .small = false, .angle = 180}, 0,
       {{2, 102.38}, {1, 87.38}}},
      {"3d large 180", kArr3d, {.small = false, .angle = 180, .viewShift = 33}, 0,
       {{66, 112.45}, {70, -141.94}, {67, -121.11}, {68, -100.29}}},
      // At Top Angular Up the keyway pair runs below the outlet, clear of its lines.
      {"3d 45", kArr3d, {.angle = 45}, 54.43,
       {{66, 196.88}, {67, 176.05}, {68, 155.23}, {70, -133.29}, {72, 61.87 - 17.4}}},
      {"3s 0", kArr3s, {}, 0, {{60, 142.45}, {2, 121.62}, {1, 100.8}, {61, -133.29}, {62, 57.67}}},
      {"3s 45", kArr3s, {.angle = 45}, 0, {{62, 57.67 - 13.5}}},
      {"3d 315", kArr3d, {.angle = 315}, 0, {{72, 61.87 + 6}}},
      {"arr4 fam1 180", kArr4Fam1, {.angle = 180}, 0, {{57, 119.22}, {5, 103.89}}},
      {"arr4 fam1 45", kArr4Fam1, {.angle = 45}, 50,
       {{57, 189.22}, {2, 168.4}, {1, 147.57}, {5, 113.89}, {58, -139.95}, {3, -79.04}}},
      {"arr4 fam2 270", kArr4Fam2, {.family = 2, .angle = 270}, -15,
       {{57, 105.68}, {58, -179.13}, {2, -159.13}, {1, -139.13}, {5, 58.89}}},
  };
  for (const Case& c : cases) {
    const Trace t = Annotate(c.member, c.setup, c.offset);
    for (const auto& [slot, level] : c.levels)
      EXPECT_NEAR(Level(t, slot), level, 0.005) << c.what << " slot " << slot;
  }
}

TEST(SideAnnotationLevels, ExtensionStartsThatDependOnAngleAndSize) {
  // 3s Down Blast: the flange-width lines start at fixed levels, whatever viewShift.
  for (const bool small : {true, false}) {
    // A viewShift of 40 is set so that a start which followed it would miss the expected level by
    // far more than the tolerance.
    const Trace t = Annotate(kArr3s, {.small = small, .angle = 180, .viewShift = 40});
    const Figure* f = FindFigure(t, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->segments[2].y1, small ? -116.21 : -83.21, 0.005);
  }
  // 3d Top Angular Down: 25 lower for large sizes, relative to viewShift.
  const Trace s = Annotate(kArr3d, {.small = true, .angle = 135});
  // Differs from the small trace in the size flag alone, so the gap between the two starts is the
  // size rule itself: -79.21 - 25 = -104.21.
  const Trace l = Annotate(kArr3d, {.small = false, .angle = 135});
  EXPECT_NEAR(FindFigure(s, 67)->segments[2].y1, -79.21, 0.005);
  EXPECT_NEAR(FindFigure(l, 67)->segments[2].y1, -104.21, 0.005);
  // Large Arrangement 1 bottom placement: extension lines end 1.85 below their line.
  const Trace b = Annotate(kArr1Fam13, {.small = false, .large9s = true, .angle = 270});
  EXPECT_NEAR(FindFigure(b, 2)->segments[2].y1, -97, 0.005);
  // The level table above puts slot 2 of this same setup at -128.83, and -128.83 - 1.85 = -130.68.
  EXPECT_NEAR(FindFigure(b, 2)->segments[2].y2, -130.68, 0.005);
}

TEST(SideAnnotationOrder, EachMemberPrintsItsSlotsInOrder) {
  using V = std::vector<int>;
  struct Case {
    const char* what;
    Member member;
    State setup;
    V slots;
  };
  // Bottom placements draw the lowest line first: 9 comes before 2 and 1 in large Arrangement 1 at
  // 180, and 70, 61 or 58 moves forward likewise in the others. Large 9s at 270 in family 2 keeps
  // the top order. Angle 17 matches no placement in 3d, which leaves the three slots drawn
  // whatever the angle.
  const Case cases[] = {
      {"arr1 small top", kArr1Fam13, {}, V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 small 180", kArr1Fam13, {.angle = 180}, V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 small 270", kArr1Fam13, {.family = 3, .angle = 270}, V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 large top", kArr1Fam13, {.small = false}, V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 9s top", kArr1Fam13, {.small = false, .large9s = true}, V{0, 2, 1, 9, 6, 5, 3, 7}},
      {"arr1 9s 135", kArr1Fam13, {.small = false, .large9s = true, .angle = 135},
       V{0, 2, 1, 9, 6, 5, 3, 7}},
      {"arr1 large 180", kArr1Fam13, {.small = false, .angle = 180}, V{0, 9, 2, 1, 6, 5, 3, 7}},
      {"arr1 fam2 small", kArr1Fam2, {.family = 2}, V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 fam2 large", kArr1Fam2, {.family = 2, .small = false, .angle = 180},
       V{0, 2, 1, 6, 5, 3, 7}},
      {"arr1 fam2 9s 270", kArr1Fam2, {.family = 2, .small = false, .large9s = true, .angle = 270},
       V{0, 2, 1, 9, 6, 5, 3, 7}},
      {"3d top", kArr3d, {.angle = 315}, V{66, 67, 68, 70, 72, 6, 69}},
      {"3d bottom", kArr3d, {.angle = 180}, V{66, 70, 67, 68, 72, 6, 69}},
      {"3d no placement", kArr3d, {.angle = 17}, V{72, 6, 69}},
      {"3s top", kArr3s, {.angle = 90}, V{60, 2, 1, 61, 62, 6, 63}},
      {"3s bottom", kArr3s, {.angle = 270}, V{60, 61, 2, 1, 62, 6, 63}},
      {"arr4 fam1 top", kArr4Fam1, {.angle = 315}, V{57, 2, 1, 58, 5, 3}},
      {"arr4 fam1 bottom", kArr4Fam1, {.angle = 180}, V{57, 58, 2, 1, 5, 3}},
      {"arr4 fam2 top", kArr4Fam2, {.family = 2, .angle = 180}, V{57, 2, 1, 58, 5, 3}},
      {"arr4 fam2 bottom", kArr4Fam2, {.family = 2, .angle = 135}, V{57, 58, 2, 1, 5, 3}},
  };
  // The whole lists are compared, so a missing, extra or repeated figure fails as well as a
  // swapped one.
  for (const Case& c : cases) EXPECT_EQ(Slots(Annotate(c.member, c.setup)), c.slots) << c.what;
}

// Runs the members with mirror -1. Arrows, leaders and the shifts of figures must turn with the
// view, while the text offsets of the inlet label must stay as they are.
TEST(SideAnnotationMirror, CounterClockwiseTurnsArrowsFiguresAndNotes) {
  const State ccw{.mirror = -1};
  const Trace t = Annotate(kArr1Fam13, ccw);
  const Figure* length = FindFigure(t, 0);
  ASSERT_NE(length, nullptr);
  EXPECT_LT(AngleGap(length->arrowAngles[0], 180), 0.5);
  EXPECT_LT(AngleGap(length->arrowAngles[1], 360), 0.5);
  EXPECT_NEAR(FindFigure(t, 6)->TextDx(), -30, 0.01);
  // In these expectations a shift to the right carries kThreeDigitShift on top of its base value,
  // while a shift to the left, such as the -30 of slot 6, is the plain number.
  EXPECT_NEAR(FindFigure(t, 5)->TextDx(), 12 + kThreeDigitShift, 0.01);
  EXPECT_NEAR(FindFigure(t, 7)->TextDy(), -25, 0.01);
  // Fatal, because the indexing below would read past the end of a shorter list. The other size
  // checks before indexed reads serve the same purpose.
  ASSERT_EQ(t.leaderAngles.size(), 2u);
  EXPECT_NEAR(t.leaderAngles[0], 297.02, 0.5);
  EXPECT_NEAR(t.leaderAngles[1], 250.85, 0.5);
  // notes: inlet flange 4 right of the leader's outer end, the keyway 32 left of its own
  ASSERT_EQ(t.texts.size(), 5u);
  EXPECT_EQ(t.texts[1].text, "INLET FLANGE");
  EXPECT_NEAR(t.texts[1].x, 62.8 + 4, 0.01);
  EXPECT_EQ(t.texts[3].text, "KW-7");
  // Drawn at kOnSheet because of the border rule: from origin 0 the note would start at -152.63 -
  // 32 = -184.63, left of the sheet, and be moved. From 400 it starts at 215.37 and keeps its
  // place.
  EXPECT_NEAR(Annotate(kArr1Fam13, ccw, 0, nullptr, kOnSheet).texts[3].x - kOnSheet, -152.63 - 32,
              0.01);
  EXPECT_EQ(t.texts[4].text, "KEYWAY");
  // inlet label offsets unchanged
  EXPECT_EQ(t.texts[0].text, ".");
  EXPECT_NEAR(t.texts[0].x, 65.81 + 4.9, 0.01);
  EXPECT_NEAR(t.texts[0].y, 7.49 + 11.2, 0.01);
  // Rotated text is collected in a list of its own, so these two words take no index in texts.
  EXPECT_EQ(t.rotated, (std::vector<std::string>{"INLET", "O.D."}));

  const Trace d3 = Annotate(kArr3d, ccw);
  ASSERT_EQ(d3.leaderAngles.size(), 1u);
  EXPECT_NEAR(d3.leaderAngles[0], 280, 0.5);
  const Figure* key = FindFigure(d3, 6);
  // points 1 and 2 at 113.52 once mirrored; the figure stands beyond the line's right end
  EXPECT_NEAR(key->x + 15 - 113.52, 8 + kThreeDigitShift, 0.01);
  EXPECT_NEAR(d3.texts[0].x, 117.17 + 4, 0.01);
  EXPECT_EQ(d3.texts[0].text, "KW-69");

  const Trace s3 = Annotate(kArr3s, ccw);
  ASSERT_EQ(s3.leaderAngles.size(), 2u);
  EXPECT_NEAR(s3.leaderAngles[0], 262.22, 0.5);
  EXPECT_NEAR(s3.leaderAngles[1], 300.81, 0.5);
  EXPECT_NEAR(FindFigure(s3, 6)->TextDx(), -18.5, 0.01);
  EXPECT_EQ(s3.texts[0].text, "KW-63");
  // Same reason for kOnSheet as with the Arrangement 1 keyway note: -89.46 - 32 = -121.46 lies off
  // the sheet when the origin is 0.
  EXPECT_NEAR(Annotate(kArr3s, ccw, 0, nullptr, kOnSheet).texts[0].x - kOnSheet, -89.46 - 32,
              0.01);
  EXPECT_NEAR(s3.texts[2].x, 79.74 + 4, 0.01);

  const Trace a4 = Annotate(kArr4Fam1, ccw);
  ASSERT_EQ(a4.leaderAngles.size(), 1u);
  EXPECT_NEAR(a4.leaderAngles[0], 296.72, 0.5);
  EXPECT_NEAR(FindFigure(a4, 5)->TextDx(), 20 + kThreeDigitShift, 0.01);
  // The unmirrored run is needed as well, because the two shifts are not the same number with the
  // sign turned: 20 plus the digit shift against -22.
  const Trace a4cw = Annotate(kArr4Fam1, {});
  EXPECT_NEAR(FindFigure(a4cw, 5)->TextDx(), -22, 0.01);
}

// Members are drawn one after another on a sheet and share the fields of PDFDrawings, so what one
// leaves behind reaches the next. Each run starts from stale values and checks both that the first
// figure ignores them and that they are cleared at the end.
TEST(SideAnnotationExit, EveryMemberLeavesTheSameStateOnEveryPath) {
  struct Case {
    Member member;
    int family;
    // True for the members that set mirror back to 1 before they return. The Arrangement 1 members
    // leave it as it was given, so code drawing after them still sees the mirrored state.
    bool resetsMirror;
  };
  const Case cases[] = {{kArr1Fam13, 1, false}, {kArr1Fam13, 3, false}, {kArr1Fam2, 2, false},
                        {kArr3d, 1, true},      {kArr3s, 1, true},      {kArr4Fam1, 1, true},
                        {kArr4Fam2, 2, true}};
  for (const Case& c : cases) {
    for (const double mirror : {1.0, -1.0}) {
      // 999 is no discharge position and stands for the path on which no angle case matches.
      // Figures must be drawn and the state cleaned up on that path too.
      for (const int angle : {0, 135, 180, 270, 999}) {
        for (const bool small : {true, false}) {
          // Set up by hand and not through Annotate, which has no way to plant the stale values. A
          // new object for each combination keeps one run from hiding the leftovers of another.
          PDFDrawings d;
          d.OpenInMemory();
          LoadSlotMap(d);
          d.family1 = c.family == 1;
          d.family2 = c.family == 2;
          d.family3 = c.family == 3;
          d.smallSize = small;
          d.dischargeAngle = angle;
          d.mirror = mirror;
          d.dimTextDx = 40;  // a stale shift must not move the first figure
          d.dimTextDy = 40;
          d.diameterMarkMode = true;
          d.TakeStreamLines();
          (d.*c.member)(0, 0, 0);
          // The raw lines are kept beside the trace because the very last operator is checked
          // below.
          const auto lines = d.TakeStreamLines();
          const Trace t = ReadTrace(lines);
          ASSERT_FALSE(t.figures.empty());
          EXPECT_NEAR(t.figures[0].TextDx(), 0, 0.01);
          EXPECT_NEAR(t.figures[0].TextDy(), 0, 0.01);
          // The mark mode was switched on before the call, so the member has to clear it before
          // its first figure and not merely on the way out.
          EXPECT_FALSE(t.figures[0].diameterMark);
          EXPECT_EQ(d.dimTextDx, 0);
          EXPECT_EQ(d.dimTextDy, 0);
          EXPECT_FALSE(d.diameterMarkMode);
          EXPECT_EQ(d.strokeColor, 1);
          // RG sets the stroke colour in PDF, and 0 0 0 is black. The strokeColor field and the
          // stream must end in agreement, or later code relying on the field would draw in the
          // wrong colour.
          EXPECT_EQ(lines.back(), "0 0 0 RG");
          EXPECT_EQ(d.mirror, c.resetsMirror ? 1.0 : mirror);
        }
      }
    }
  }
}

TEST(SideAnnotationNotes, SizeNoteBelowSizeTwelveOnly) {
  // Matches a whole text line exactly, so each line of a note has to be asked for separately.
  auto has = [](const Trace& t, const std::string& text) {
    for (const Text& x : t.texts)
      if (x.text == text) return true;
    return false;
  };
  for (const Member m : {kArr1Fam2, kArr4Fam2}) {
    // Sizes 11 and 12 lie on either side of the limit, so an off-by-one in the size test fails one
    // of the two runs.
    const Trace with = Annotate(m, {.family = 2, .fanSize = 11});
    EXPECT_TRUE(has(with, "SIZE 5 - 11 DO NOT"));
    EXPECT_TRUE(has(with, "HAVE AN INLET."));
    EXPECT_TRUE(has(with, "SIDE STIFFENER."));
    const Trace without = Annotate(m, {.family = 2, .fanSize = 12});
    EXPECT_FALSE(has(without, "SIZE 5 - 11 DO NOT"));
    // The size note brings a leader of its own; dropping the text but leaving the leader would
    // fail here.
    EXPECT_EQ(with.leaderAngles.size(), without.leaderAngles.size() + 1);
  }
  // Large Arrangement 1 sizes never carry it.
  EXPECT_FALSE(has(Annotate(kArr1Fam2, {.family = 2, .small = false, .fanSize = 11}),
                   "SIZE 5 - 11 DO NOT"));
  // The size note stands 67 left of its leader's outer end, between the two other notes.
  const Trace t = Annotate(kArr1Fam2, {.family = 2, .fanSize = 5}, 0, nullptr, kOnSheet);
  // With the size note there are eight texts. Its three lines take indexes 3 to 5, after the inlet
  // flange lines and before the two keyway lines at 6 and 7.
  ASSERT_EQ(t.texts.size(), 8u);
  EXPECT_EQ(t.texts[3].text, "SIZE 5 - 11 DO NOT");
  EXPECT_NEAR(t.texts[3].x - kOnSheet, -61.27 - 67, 0.01);
  EXPECT_NEAR(t.texts[5].y, -85 - 13, 0.01);
  EXPECT_EQ(t.texts[7].text, "KEYWAY");
}

// A note that would run over the sheet border moves inside it by its overrun, all its lines
// together, 2 clear of the border's inner edge (31 and 761); a note with room keeps its place.
TEST(SideAnnotationNotes, NotesMoveInsideTheBorderByTheirOverrun) {
  // Measures a line at its own text size. The text goes from UTF-8 to code page 1252 first, so
  // that an accented letter or sign counts as one character and not as several bytes.
  auto lineWidth = [](const Text& t) {
    return MeasureText(5, t.size, 1, 1, platform::Utf8ToCp1252(t.text)).width;
  };
  struct Case {
    double originX;
    double sizeNoteX;  // where the three lines of the size note start
  };
  // Without the border the note starts 128.27 left of the origin. From 300 that is 171.73, which
  // has room. From 161.27 it is exactly 33, the limit of 31 + 2, so nothing moves. From 0 it is
  // -128.27, and the note moves right by 161.27 to 33.
  for (const Case c : {Case{300, 300 - 128.27}, Case{161.27, 33}, Case{0, 33}}) {
    const Trace t = Annotate(kArr1Fam2, {.family = 2, .fanSize = 5}, 0, nullptr, c.originX);
    ASSERT_EQ(t.texts.size(), 8u);
    for (std::size_t i = 3; i < 6; ++i) EXPECT_NEAR(t.texts[i].x, c.sizeNoteX, 0.01) << c.originX;
  }
  // The keyway note beside the drive end, near the right edge: its widest line ends at 759.
  const Trace right = Annotate(kArr1Fam2, {.family = 2, .fanSize = 5}, 0, nullptr, 740);
  ASSERT_EQ(right.texts.size(), 8u);
  const Text& callout = right.texts[6];
  const Text& keyway = right.texts[7];
  // Both lines must shift by the same amount, set by the wider one; moving each by its own overrun
  // would break their common left edge.
  EXPECT_EQ(callout.x, keyway.x);
  EXPECT_NEAR(callout.x + std::max(lineWidth(callout), lineWidth(keyway)), 759, 0.01);
}

}  // namespace
