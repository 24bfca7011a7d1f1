#pragma once
// The magenta dimensions, leaders and notes over a side view, drawn from constexpr rows.
//
// Every member of the side annotations builds the same way: a table of dimension rows and a
// table of leaders, offsets from the side-view origin with x given for mirror +1, filtered by
// placement (top or bottom of the view, the Down Blast layout) and drawn in table order with
// PlacePoints and DrawDimension. Levels are either fixed, or ride on the member's offset, on
// viewShift, or (for extension-line ends) on the row's own line.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "drawings/sheet/PDFDrawings.h"

namespace sideview {

// What a level is measured from.
enum class Base : unsigned char {
  Fixed,      // the view origin
  Offset,     // the member's offset after its lift
  ViewShift,  // viewShift (the dimensions below a large Arrangement 3 or 8 view)
  Line,       // the row's own line level (extension lines ending "past the line")
};

struct Coord {
  Base base = Base::Fixed;
  double c = 0;
};
constexpr Coord Fix(double c) { return {Base::Fixed, c}; }
constexpr Coord Off(double c) { return {Base::Offset, c}; }
constexpr Coord Vs(double c) { return {Base::ViewShift, c}; }
constexpr Coord Ln(double c) { return {Base::Line, c}; }

// The dimension kinds and the segment and arrowhead flags they pass to DrawDimension.
enum class Kind : unsigned char {
  Standard,      // 1 1 1 1 1 1, horizontal
  OneExtension,  // 1 1 1 0 1 1, horizontal
  Open,          // 1 1 0 0 1 1, horizontal
  SingleArrow,   // 0 1 0 0 0 1, horizontal
  Diameter,      // 1 1 1 1 1 1, vertical, with the diameter mark
  DiameterOpen,  // 1 1 0 0 1 1, vertical, with the diameter mark, no extension lines
};
constexpr bool IsVertical(Kind k) { return k == Kind::Diameter || k == Kind::DiameterOpen; }

// Which layout of the member draws a row. A call at an angle with no layout passes None and
// draws the rows of every layout (Any) only.
enum class Placement : unsigned char { Any, Top, Bottom, DownBlast, None };
enum class SizeClass : unsigned char { Any, Small, Large };

// An extension line. For a horizontal dimension it is vertical at x = at from y `from` to y
// `to`; for a vertical one it is horizontal at y = at from x `from` to x `to`.
struct Extension {
  bool drawn = false;
  double at = 0;
  Coord from;
  Coord to;
};
constexpr Extension Ext(double at, Coord from, Coord to) { return {true, at, from, to}; }
// Extension lines 4-5 at a and 6-7 at b with the same ends.
constexpr std::array<Extension, 2> Ext2(double a, double b, Coord from, Coord to) {
  return {Ext(a, from, to), Ext(b, from, to)};
}

// Points 0-3 of a span from p0 to p3 whose figure gap has the width of a measured row's gap
// (r1 to r2 in its span r0 to r3) and stands at the same place relative to the span.
constexpr std::array<double, 4> DraftedSpan(double p0, double p3, std::array<double, 4> r) {
  const double width = r[2] - r[1];
  const double place = ((r[1] + r[2]) / 2 - r[0]) / (r[3] - r[0]);
  const double centre = p0 + (p3 - p0) * place;
  return {p0, centre - width / 2, centre + width / 2, p3};
}

// Another start of both extension lines at one discharge angle (and size class).
struct AltStart {
  int angle = -1;  // -1: unused
  SizeClass size = SizeClass::Any;
  Coord from;
};

// A move of a row's line level at one discharge angle.
struct LevelShift {
  int angle = -1;  // -1: unused
  double by = 0;
};

struct DimensionRow {
  int slot = 0;
  Kind kind = Kind::Standard;
  Placement placement = Placement::Any;
  Coord line;                     // y of a horizontal line, x of a vertical one
  std::array<double, 4> at{};     // x (horizontal) or y (vertical) of points 0-3
  std::array<Extension, 2> ext{};  // 4-5 and 6-7
  std::array<AltStart, 2> alt{};
  // The figure's shift from the centre of its gap for mirror >= 0 and < 0, and its drop.
  double textDxPlus = 0;
  double textDxMinus = 0;
  double textDy = 0;
  bool only9s = false;       // drawn only while large9s is set
  double lift9s = 0;         // added to the line level while large9s is set
  // Added to the line level at up to two discharge angles, where the view's own lines would
  // run through the figure.
  std::array<LevelShift, 2> shifts{};
  bool inletLabel = false;   // followed by the "INLET" / "O.D." label
  bool drafted = false;      // figure gaps or extension ends fitted to the view, not measured
};

// A note of one to three lines; with keyway >= 0 it is keywayText[keyway] over "KEYWAY".
struct Note {
  std::array<std::string_view, 3> lines{};
  int keyway = -1;
};
inline constexpr Note kInletFlangeNote{{"INLET FLANGE", "IS OPTIONAL", {}}};
inline constexpr Note kSizeNote{{"SIZE 5 - 11 DO NOT", "HAVE AN INLET.", "SIDE STIFFENER."}};
constexpr Note KeywayNote(int index) { return {{}, index}; }

struct At {
  double x = 0;
  double y = 0;
};

// Points 0 (outer end, where the note starts), 1 (knee) and 2 (tip); arrowhead 270 + k·mirror.
struct LeaderRow {
  At outer;
  At knee;
  At tip;
  double k = 0;
  double dxPlus = 0;   // note start from the outer end for mirror >= 0
  double dxMinus = 0;  // and for mirror < 0
  Note note;
  bool drafted = false;
};
// The two note sides of the common leaders: running out toward the inlet or toward the drive.
constexpr LeaderRow InletSideLeader(At outer, At knee, At tip, double k, Note note,
                                    double dxPlus = -52) {
  return {outer, knee, tip, k, dxPlus, 4, note};
}
constexpr LeaderRow DriveSideLeader(At outer, At knee, At tip, double k, Note note) {
  return {outer, knee, tip, k, 4, -32, note};
}

// Offset lifts by discharge angle 0, 45, 90, 135, 180, 270, 315; an angle outside them lifts 0.
using Lifts = std::array<double, 7>;
constexpr double LiftAt(const Lifts& lifts, int angle) {
  constexpr std::array<int, 7> kAngles{0, 45, 90, 135, 180, 270, 315};
  for (std::size_t i = 0; i < kAngles.size(); ++i)
    if (kAngles[i] == angle) return lifts[i];
  return 0;
}

// What selects and lifts the rows of one call.
struct Layout {
  Placement placement = Placement::Top;
  double offset = 0;  // after the member's lift
  // Added to the offset after the first row drawn (the large family-2 Arrangement 1 top
  // placement drawn for Arrangement 9s).
  double offsetStepAfterFirst = 0;
};

// Entry and exit of a member: magenta on entry with the text shifts and the diameter mark
// cleared; on leaving (every path) the shifts and the mark cleared, the stroke black (the fill
// stays magenta) and, for the members that own it, mirror back to +1.
class AnnotationScope {
 public:
  enum class Mirror { Keep, Reset };
  AnnotationScope(PDFDrawings& d, Mirror onExit);
  ~AnnotationScope();
  AnnotationScope(const AnnotationScope&) = delete;
  AnnotationScope& operator=(const AnnotationScope&) = delete;

 private:
  PDFDrawings& d_;
  Mirror onExit_;
};

// Arrowhead angle a of point 0 of a horizontal dimension (point 3 takes a + 180).
inline double HorizontalArrowAngle(const PDFDrawings& d) { return d.mirror > 0 ? 0.0 : 180.0; }

// The rows of the layout's placement (and Any), in table order.
void DrawDimensionRows(PDFDrawings& d, double x, double y, std::span<const DimensionRow> rows,
                       const Layout& layout);
// One row, whatever its placement.
void DrawDimensionRow(PDFDrawings& d, double x, double y, const DimensionRow& row,
                      double offset);
void DrawLeaderRows(PDFDrawings& d, double x, double y, std::span<const LeaderRow> leaders);
void DrawLeaderRow(PDFDrawings& d, double x, double y, const LeaderRow& leader);
// The "INLET" / "O.D." label beside the inlet diameter just drawn, never mirrored.
void DrawInletLabel(PDFDrawings& d);

// Which rows a call would draw, in order (tests and the drafted-row list).
bool RowDrawn(const PDFDrawings& d, const DimensionRow& row, Placement placement);

}  // namespace sideview
