#pragma once
// Case tables of the side views that stand on a base (Arrangements 3, 4 and 8): per discharge
// angle and size class, the ordered outlet and housing elements and the centre-line extents.
// Heights may hang off the drawing's floor (B for large sizes, the member's fixed floor for
// small ones) or off the Arrangement 8 side height S. Each element says whether its points
// are given by the sketch or drafted from the member's plates, flange and housing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drawings/sideview/HousingDraft.h"
#include "drawings/sideview/SideSketch.h"

namespace sideview {

enum class Ref : std::uint8_t { Axis, Floor, Side };

struct Y {
  double dy = 0;
  Ref ref = Ref::Axis;
};
constexpr Y OnFloor(double dy) { return {dy, Ref::Floor}; }
constexpr Y OnSide(double dy) { return {dy, Ref::Side}; }

struct Pt {
  double dx = 0;
  Y y;
};

struct LevelSegment {
  Pt a;
  Pt b;
};

enum class ElementKind : std::uint8_t { Rect, Line, Quad, Segments, Drafted };
enum class Source : std::uint8_t { Given, Drafted };
enum class Sizes : std::uint8_t { Both, Small, Large };

struct Element {
  ElementKind kind = ElementKind::Segments;
  // Rect: p[0] = (left edge, bottom), p[1].dx = width, p[1].y.dy = height (never mirrored).
  // Line: p[0]-p[1]. Quad: p[0..3], symmetric about the vertical centre line.
  std::array<Pt, 4> p{};
  const LevelSegment* segments = nullptr;  // given segment set
  int count = 0;                           // segments of a given or drafted set

  constexpr Source source() const {
    return kind == ElementKind::Drafted ? Source::Drafted : Source::Given;
  }
};

constexpr Element OutletRect(double left, Y bottom, double width, double height) {
  return {ElementKind::Rect, {{{left, bottom}, {width, {height}}, {}, {}}}};
}
constexpr Element CrossLine(Pt a, Pt b) { return {ElementKind::Line, {{a, b, {}, {}}}}; }
constexpr Element OpenQuad(Pt a, Pt b, Pt c, Pt d) { return {ElementKind::Quad, {{a, b, c, d}}}; }
template <std::size_t N>
constexpr Element GivenSegments(const LevelSegment (&s)[N]) {
  return {ElementKind::Segments, {}, s, static_cast<int>(N)};
}
// A drafted set of `count` housing lines whose side plates stand on `foot`.
constexpr Element DraftedSegments(int count, Y foot = {}) {
  return {ElementKind::Drafted, {{{0, foot}, {}, {}, {}}}, nullptr, count};
}
// The housing between the side plates at ±half from `low` up to `high`, open at the bottom.
constexpr Element PlateQuad(double half, Y low, Y high) {
  return OpenQuad({-half, low}, {-half, high}, {half, high}, {half, low});
}

struct ViewCase {
  int angle = 0;
  Sizes sizes = Sizes::Both;
  std::array<Element, 4> elements{};
  int elementCount = 0;
  double top = 0;          // vertical centre line from y + top ...
  Y bottom;                // ... down to y + bottom (large sizes)
  double smallBottom = 0;  // ... or to y + smallBottom (small sizes)
  double driveEnd = 0;     // horizontal centre line from x + m·driveEnd to x + m·inletEnd
  double inletEnd = 0;
  // Arrangement 3 outer plates of the large sizes: top, and where their top runs back to.
  double plateTop = 0;
  double plateBack = 0;

  constexpr std::span<const Element> Elements() const {
    return {elements.data(), static_cast<std::size_t>(elementCount)};
  }
  constexpr const Element* Find(ElementKind kind) const {
    for (const Element& e : Elements())
      if (e.kind == kind) return &e;
    return nullptr;
  }
};

constexpr bool Fits(Sizes sizes, bool small) {
  return sizes == Sizes::Both || (sizes == Sizes::Small) == small;
}

constexpr const ViewCase* FindViewCase(std::span<const ViewCase> cases, int angle, bool small) {
  for (const ViewCase& c : cases)
    if (c.angle == angle && Fits(c.sizes, small)) return &c;
  return nullptr;
}

// The heights the Y values hang off while one view is drawn.
struct Levels {
  double floor = 0;
  double side = 0;
};
constexpr double At(Y v, const Levels& l) {
  return v.dy + (v.ref == Ref::Floor ? l.floor : v.ref == Ref::Side ? l.side : 0);
}

// The floor of a view: B from this drawing's own view-shift row for large sizes, else the
// member's fixed floor (also when the orientation indexes no row).
inline double ViewFloor(const PDFDrawings& d, double fixedFloor) {
  if (d.smallSize || d.orientation < 0 || d.orientation >= PDFDrawings::kOrientations)
    return fixedFloor;
  return d.viewShiftBase[static_cast<std::size_t>(d.orientation)];
}

// The outlet and housing elements of a case, in the table's order; drafted sets are laid out
// from the member's frame.
void DrawCaseElements(PDFDrawings& d, double x, double y, const ViewCase& c, const Levels& l,
                      const HousingFrame& frame);

// The drafted housing lines of a case, offsets from the view origin.
std::vector<Segment> DraftedLines(const ViewCase& c, const Element& e, const Levels& l,
                                  const HousingFrame& frame, bool small);

// The rounded tops of two support brackets: full (tab lines, quarter arcs, and a circle on the
// drive side when it has a radius) or cut where the outlet flange stands in front of them.
struct BracketTops {
  double cutC, cutCy, cutR, cutEnd;  // cut form: arcs from 0 to cutEnd and mirrored
  double c, cy, r;                   // full form: quarter arcs
  double plate, tabDy, tabEnd;       // full form: tab lines from the plate out to tabEnd
  double circleCx, circleCy, circleR;
};
void DrawBracketTops(PDFDrawings& d, double x, double y, double m, const BracketTops& b, bool cut);

// Vertical then horizontal centre line in cyan centre dash, then black solid again.
void CentreLines(PDFDrawings& d, double x, double y, double m, const ViewCase& c, const Levels& l,
                 bool small);

}  // namespace sideview
