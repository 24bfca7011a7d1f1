#pragma once
// Sketch data of the Arrangement 9f and 9s side views (one sketch for every size of a family).
// A case holds the outlet group and centre-line extents of one discharge angle as an ordered
// list of elements; each element and each segment says whether it is a measured outline
// (Given) or laid out from the housing's own outlet and scroll data (Drafted).
//
// Family 1 keeps its measured flanges and upright lines; the rest of its segment sets is laid
// out around them here. Families 2 and 3 store only their measured parts (Up Blast flange,
// Down Blast group, extents); their other outlet groups come from the outlet-group builder,
// placed as the family-1 group of the same angle.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include <optional>

#include "drawings/housing/OutletCorners.h"
#include "drawings/housing/ScrollData.h"
#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideSketch.h"
#include "drawings/sideview/SideViewArr1Data.h"

struct ScrollOutline;

namespace sideview::nine {

enum class Origin : std::uint8_t { Given, Drafted };
enum class Kind : std::uint8_t { Rect, SegmentSet, Quad, Line };

// Line: p[0]-p[1]; Rect: p[0] = (dx, dy), p[1] = (width, height); Quad: p[0..3]. Every element of
// an outlet group is drawn at x + dx, never mirrored.
struct Element {
  Kind kind = Kind::Line;
  Origin origin = Origin::Given;
  std::array<Offset, 4> p{};
};

struct OutletSegment {
  Segment s;
  Origin origin = Origin::Given;
};

inline constexpr int kMaxElements = 6;
inline constexpr int kMaxSegments = 14;

struct Case {
  int angle = -1;
  Extents extents{};
  std::array<Element, kMaxElements> elements{};
  int elementCount = 0;
  std::array<OutletSegment, kMaxSegments> segments{};
  int segmentCount = 0;

  constexpr void Add(const Element& e) { elements[elementCount++] = e; }
  constexpr void AddSegment(Segment s, Origin o) { segments[segmentCount++] = {s, o}; }
};

// A case laid out by the outlet-group builder from the housing view's flange, corners and
// scroll: as many segments as the family-1 case of the angle, the upright line in the opening at
// dx `offCentre`, the housing above a lower outlet at ±housingHalf (0: at the plates).
struct BuiltCase {
  int angle = -1;
  Extents extents{};
  int count = 0;
  double plate = 0;
  double offCentre = 0;
  double housingHalf = 0;
};

// An arc given by centre offset, radius and angles (degrees).
struct ArcPart {
  double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
};

// The groups every angle of a member draws (inlet parts, bracket outlines, cross lines, bracket
// tops) and its cases.
struct Member {
  Rect inletFlange;                // x - m·dx, y + dy, m·width, height
  double collarDy, collarStart, collarEnd;
  double collarCutFrom, collarCutTo;  // the upper line where the outlet flange covers its end
  Segment collarLower;
  double bracketEdge, bracketTop, footStart, floor;
  double crossHalf, crossDy1, crossDy2;  // 0 crossHalf: no cross lines
  std::array<int, 7> noCrossAngles;       // -1 pads
  double tabDy, tabPlate, tabEnd;
  ArcPart arc;                            // drive side, 0-90; the inlet side is its mirror
  double circleCx, circleCy, circleR;     // 0 radius: no circle
  std::array<int, 7> cutAngles;           // bracket tops in the cut form
  std::array<int, 7> collarCutAngles;
  ArcPart cutInlet, cutDrive;
  bool cutDriveFirst;
  std::span<const Case> cases;      // stored cases
  std::span<const BuiltCase> built; // cases the outlet-group builder lays out
  const ScrollOutline* housing = nullptr;
  Rect upBlast;                     // the measured Up Blast flange: x and width at every angle
};

constexpr bool HasAngle(const std::array<int, 7>& angles, int angle) {
  for (int a : angles)
    if (a == angle) return true;
  return false;
}

constexpr const Case* FindCase(std::span<const Case> cases, int angle) {
  for (const Case& c : cases)
    if (c.angle == angle) return &c;
  return nullptr;
}

// ---- Housing data the drafting reads --------------------------------------------------------

constexpr int PositionOf(int angle) {
  switch (angle) {
    case 0: return 0;
    case 45: return 1;
    case 90: return 2;
    case 135: return 3;
    case 180: return 4;
    case 270: return 5;
    case 315: return 6;
    default: return -1;
  }
}

// The clockwise outlet corners of the discharge angle: the side view is the same for both
// rotations, and the flange heights are too.
constexpr const OutletCorners& CornersOf(const OutletCornerTable& t, int angle) {
  return t[static_cast<std::size_t>(2 * PositionOf(angle))];
}

// The flange's inner edges: the outlet corners' heights.
constexpr Span InnerEdges(const OutletCornerTable& t, int angle) {
  const OutletCorners& c = CornersOf(t, angle);
  return {std::min(c.y1, c.y2), std::max(c.y1, c.y2)};
}

constexpr bool Covers(double a1, double a2, double a) {
  for (double k = -720; k <= 720; k += 360)
    if (a1 <= a + k && a + k <= a2) return true;
  return false;
}

// The lowest and highest points of the clockwise scroll of the angle that lie on an arc's
// bottom or top: where the far side of the housing shows across the side view.
constexpr Span ScrollExtremes(const ScrollMember& m, int angle) {
  Span s{0, 0};
  for (const ScrollCase& c : m.cases) {
    if (c.angle != angle || c.turn != ScrollTurn::Clockwise) continue;
    for (int i = c.firstOp; i < c.firstOp + c.opCount; ++i) {
      const ScrollOp& op = m.ops[static_cast<std::size_t>(i)];
      if (op.kind != ScrollOpKind::Arc) continue;
      const ScrollCircle& ci = m.circles[static_cast<std::size_t>(c.firstCircle + op.first)];
      if (Covers(op.a1, op.a2, 270)) s.low = std::min(s.low, ci.cy - ci.r);
      if (Covers(op.a1, op.a2, 90)) s.high = std::max(s.high, ci.cy + ci.r);
    }
    break;
  }
  return s;
}

// ---- Family-1 segment sets, laid out around the measured lines -------------------------------

// The lines an outlet group's segment set may hold.
enum class Draft : std::uint8_t {
  FaceTop,     // the flange's rim lines inside the rectangle
  FaceBottom,
  EdgeTop,     // the flange's inner edges
  EdgeBottom,
  AcrossNear,  // lines seen through the opening, nearer and farther from the shaft
  AcrossFar,
  FarLine,     // the far side of the housing at the scroll's lowest point
  SideInlet,   // the opening's sides
  SideDrive,
  OffCentre,   // the short upright line in the opening
  PlateInlet,  // the side plates from the floor up to the flange
  PlateDrive,
};

using L = Draft;
using Q = std::array<Offset, 4>;

// How far apart the two lines seen through a face-on opening stand, as a share of the opening,
// from the measured Arrangement 1 family-1 sketch.
inline constexpr double kAcrossGap =
    (kArr1Fam1Small90[2].a.dy - kArr1Fam1Small90[3].a.dy) /
    (kArr1Fam1Small90[0].a.dy - kArr1Fam1Small90[1].a.dy);

// Everything a drafted outlet group is laid out from.
struct Layout {
  int angle = 0;
  Extents extents;
  Rect rect;              // width 0: none
  Origin rectOrigin = Origin::Drafted;
  double plate = 0;       // side plates in the outlet group
  double floor = 0;
  double faceShare = 0;   // rim line below the flange's top, as a share of its height
  double h0 = 0;          // the Up Blast flange height
  Span edges;             // inner edges
  Span scroll;            // scroll extremes
  Segment offCentre{};    // the upright line in the opening
  Origin offCentreOrigin = Origin::Drafted;
};

constexpr double Abs(double v) { return v < 0 ? -v : v; }

// The inner edge nearer the shaft and the one farther from it.
constexpr double NearEdge(Span e) { return -e.low < e.high ? e.low : e.high; }
constexpr double FarEdge(Span e) { return -e.low < e.high ? e.high : e.low; }

// The heights of the two lines seen through the opening: where the upright line ends inside
// the opening, or one opening gap beyond its end where it stands on an inner edge.
constexpr Span AcrossHeights(const Layout& l) {
  const double near = NearEdge(l.edges), far = FarEdge(l.edges);
  double a = l.offCentre.a.dy, b = l.offCentre.b.dy;
  if (Abs(a - near) > Abs(b - near)) std::swap(a, b);  // a: the end nearer the edge
  const double dir = far > near ? 1.0 : -1.0;
  if (Abs(a - near) <= 0.1) return {b, b + dir * kAcrossGap * Abs(far - near)};
  return {a, b};
}

constexpr Segment Across(double half, double dy) { return {{-half, dy}, {half, dy}}; }
constexpr Segment Upright(double dx, double y1, double y2) { return {{dx, y1}, {dx, y2}}; }

constexpr Segment DraftLine(const Layout& l, Draft line) {
  const double fw = -l.rect.dx;
  const double top = l.rect.dy + l.rect.height, bottom = l.rect.dy;
  const double k = l.angle == 0 ? 1.0 : 0.707;
  const double rim = k * l.faceShare * l.h0;
  const Span across = AcrossHeights(l);
  switch (line) {
    case Draft::FaceTop: return Across(fw, top - rim);
    case Draft::FaceBottom: return Across(fw, bottom + rim);
    case Draft::EdgeTop: return Across(fw, l.edges.high);
    case Draft::EdgeBottom: return Across(fw, l.edges.low);
    case Draft::AcrossNear: return Across(l.plate, across.low);
    case Draft::AcrossFar: return Across(l.plate, across.high);
    case Draft::FarLine: return Across(l.plate, l.scroll.low);
    case Draft::SideInlet: return Upright(-l.plate, l.edges.low, l.edges.high);
    case Draft::SideDrive: return Upright(l.plate, l.edges.low, l.edges.high);
    case Draft::OffCentre: return l.offCentre;
    case Draft::PlateInlet: return Upright(-l.plate, l.floor, bottom);
    case Draft::PlateDrive: return Upright(l.plate, l.floor, bottom);
  }
  return {};
}

constexpr Element RectElement(const Rect& r, Origin o) {
  return {Kind::Rect, o, {{{r.dx, r.dy}, {r.width, r.height}, {}, {}}}};
}
constexpr Element QuadElement(const std::array<Offset, 4>& q, Origin o) {
  return {Kind::Quad, o, q};
}
constexpr Element LineElement(Segment s, Origin o) { return {Kind::Line, o, {{s.a, s.b, {}, {}}}}; }
constexpr Element SegmentSetElement(Origin o) { return {Kind::SegmentSet, o, {}}; }

// A family-1 case: its measured rectangle, then the segment set in the order of `lines`, then
// its measured open outlines.
constexpr Case DraftCase(const Layout& l, std::span<const Draft> lines,
                         std::span<const std::array<Offset, 4>> quads = {}) {
  Case c;
  c.angle = l.angle;
  c.extents = l.extents;
  c.Add(RectElement(l.rect, l.rectOrigin));
  for (Draft line : lines)
    c.AddSegment(DraftLine(l, line), line == Draft::OffCentre ? l.offCentreOrigin
                                                              : Origin::Drafted);
  c.Add(SegmentSetElement(Origin::Drafted));
  for (const auto& q : quads) c.Add(QuadElement(q, Origin::Given));
  return c;
}

// The housing data of one member that its drafted cases are laid out from.
struct Housing {
  const OutletCornerTable* corners;
  const ScrollMember* scroll;
  double floor;
  double faceShare;  // rim line below the Up Blast flange's top, as a share of its height
  double h0;         // the Up Blast flange's height
};

// A family-1 layout around its measured flange rectangle and upright line.
constexpr Layout Measured(const Housing& h, int angle, Extents e, double plate, Rect rect,
                          Segment offCentre) {
  Layout l;
  l.angle = angle;
  l.extents = e;
  l.rect = rect;
  l.rectOrigin = Origin::Given;
  l.plate = plate;
  l.floor = h.floor;
  l.faceShare = h.faceShare;
  l.h0 = h.h0;
  l.edges = InnerEdges(*h.corners, angle);
  l.scroll = ScrollExtremes(*h.scroll, angle);
  l.offCentre = offCentre;
  l.offCentreOrigin = Origin::Given;
  return l;
}

// A case written out in full from the measured sketch; a segment-set element marks where its
// segments are drawn.
constexpr Case GivenCase(int angle, Extents e, std::initializer_list<Element> elements,
                         std::span<const Segment> segments = {}) {
  Case c;
  c.angle = angle;
  c.extents = e;
  for (const Element& el : elements) c.Add(el);
  for (const Segment& s : segments) c.AddSegment(s, Origin::Given);
  return c;
}

// The case of an angle, stored or built; none where the member has no case for it.
std::optional<Case> ResolveCase(const Member& member, int angle);

// Draws a member's sketch at the view origin: the common groups mirrored by `sign`, the outlet
// group of the discharge angle at x + dx, and the centre lines. An angle without a case draws
// the common groups only.
void DrawSideView(PDFDrawings& d, double x, double y, double sign, const Member& member);

}  // namespace sideview::nine
