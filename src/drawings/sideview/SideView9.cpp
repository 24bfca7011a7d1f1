// Arrangement 9f and 9s side views: inlet parts and bracket outlines mirrored with the view,
// cross lines, bracket tops and the outlet group centred on the wheel's plane and drawn as
// stored, then the centre lines.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/housing/ScrollOutlines.h"
#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideView9Data.h"

namespace sideview::nine {

namespace {

void DrawArcPart(PDFDrawings& d, double x, double y, const ArcPart& a) {
  d.DrawArc(x + a.cx, y + a.cy, a.r, a.a1, a.a2);
}

// The cut form draws both stored arcs whatever `cutDriveFirst` says; the flag only sets their
// order. In the full form the tabs and arcs are symmetrical about x and need no sign, so `m`
// places just the circle.
void DrawBracketTops(PDFDrawings& d, double x, double y, double m, const Member& f, bool cut) {
  if (cut) {
    // The arcs stop on the outlet flange's edges; no tabs or circle show.
    if (f.cutDriveFirst) DrawArcPart(d, x, y, f.cutDrive);
    DrawArcPart(d, x, y, f.cutInlet);
    if (!f.cutDriveFirst) DrawArcPart(d, x, y, f.cutDrive);
    return;
  }
  Stroke(d, x, y, 1, {{f.tabPlate, f.tabDy}, {f.tabEnd, f.tabDy}});
  Stroke(d, x, y, 1, {{-f.tabPlate, f.tabDy}, {-f.tabEnd, f.tabDy}});
  d.DrawArc(x + f.arc.cx, y + f.arc.cy, f.arc.r, f.arc.a1, f.arc.a2);
  // Reflecting an arc turns a1..a2 into 180 - a2..180 - a1. Swapping the ends keeps the start
  // below the end: 0..90 becomes 90..180.
  d.DrawArc(x - f.arc.cx, y + f.arc.cy, f.arc.r, 180 - f.arc.a2, 180 - f.arc.a1);
  if (f.circleR > 0) d.DrawCircle(x + m * f.circleCx, y + f.circleCy, f.circleR);
}

void DrawOutletGroup(PDFDrawings& d, double x, double y, const Case& c) {
  for (int i = 0; i < c.elementCount; ++i) {
    const Element& e = c.elements[static_cast<std::size_t>(i)];
    switch (e.kind) {
      case Kind::Rect:
        d.DrawRect(x + e.p[0].dx, y + e.p[0].dy, e.p[1].dx, e.p[1].dy);
        break;
      // This element carries no points of its own. It marks the moment in the drawing order at
      // which the case's shared segment list is drawn.
      case Kind::SegmentSet: {
        // Strips the origin tags into a plain array, of which only the first segmentCount entries
        // are passed on; the rest are zero-length segments at the origin.
        std::array<Segment, kMaxSegments> set{};
        for (int k = 0; k < c.segmentCount; ++k)
          set[static_cast<std::size_t>(k)] = c.segments[static_cast<std::size_t>(k)].s;
        Segments(d, x, y, 1, 0,
                 std::span<const Segment>(set.data(), static_cast<std::size_t>(c.segmentCount)));
        break;
      }
      case Kind::Quad:
        Quad(d, x, y, 1, 0, e.p);
        break;
      case Kind::Line:
        Stroke(d, x, y, 1, {e.p[0], e.p[1]});
        break;
    }
  }
}

}  // namespace

// A stored case wins over a built one for the same angle. The result is returned by value because
// a built case exists only in this call.
std::optional<Case> ResolveCase(const Member& f, int angle) {
  if (const Case* c = FindCase(f.cases, angle)) return *c;
  const BuiltCase* b = nullptr;
  for (const BuiltCase& k : f.built)
    if (k.angle == angle) b = &k;
  if (b == nullptr || f.housing == nullptr) return std::nullopt;
  OutletDraft p = FromHousing(*f.housing, true, angle, f.upBlast.height, f.floor);
  p.count = b->count;
  p.plate = b->plate;
  // The flange is centred on x, so its left offset negated is its half width.
  p.flange = -f.upBlast.dx;
  p.offCentre = b->offCentre;
  const DraftedGroup g = DraftOutletGroup(p);
  Case c;
  c.angle = angle;
  c.extents = b->extents;
  // The flange keeps the measured Up Blast flange's x and width at every angle.
  if (angle == 0)
    c.Add(RectElement(f.upBlast, Origin::Given));
  else
    c.Add(RectElement({f.upBlast.dx, g.rect.dy, f.upBlast.width, g.rect.height},
                      Origin::Drafted));
  // AddSegment does no bounds check, so the limit is kept here and segments beyond kMaxSegments
  // are left out.
  for (const Segment& s : g.segments)
    if (c.segmentCount < kMaxSegments) c.AddSegment(s, Origin::Drafted);
  if (c.segmentCount > 0) c.Add(SegmentSetElement(Origin::Drafted));
  for (std::array<Offset, 4> q : g.quads) {
    // Moves each point sideways onto the housing's edge on its own side and keeps its height: with
    // housingHalf 30, dx -25 becomes -30 and dx 25 becomes 30. `q` is a copy, so the drafted group
    // stays as it was.
    if (b->housingHalf > 0)
      for (Offset& o : q) o.dx = o.dx < 0 ? -b->housingHalf : b->housingHalf;
    // The rectangle and the segment set take two of the kMaxElements places, which leaves four for
    // quads.
    c.Add(QuadElement(q, Origin::Drafted));
  }
  return c;
}

void DrawSideView(PDFDrawings& d, double x, double y, double m, const Member& f) {
  const int angle = d.dischargeAngle;
  const Rect& r = f.inletFlange;
  // The offset is subtracted, unlike in the strokes below, and the width carries the sign too: dx
  // 40 and width 5 span x - 40 to x - 35 for m = 1, and x + 40 to x + 35 for m = -1.
  d.DrawRect(x - m * r.dx, y + r.dy, m * r.width, r.height);
  if (HasAngle(f.collarCutAngles, angle))
    Stroke(d, x, y, m, {{f.collarCutFrom, f.collarDy}, {f.collarCutTo, f.collarDy}});
  else
    Stroke(d, x, y, m, {{f.collarStart, f.collarDy}, {f.collarEnd, f.collarDy}});
  Stroke(d, x, y, m, f.collarLower);
  Stroke(d, x, y, m, {{f.bracketEdge, f.floor}, {f.bracketEdge, f.bracketTop}});
  Polyline(d, x, y, m, 0,
           {{-f.footStart, f.floor}, {-f.bracketEdge, f.floor}, {-f.bracketEdge, f.bracketTop}});
  if (f.crossHalf > 0 && !HasAngle(f.noCrossAngles, angle)) {
    Stroke(d, x, y, 1, {{-f.crossHalf, f.crossDy1}, {f.crossHalf, f.crossDy1}});
    Stroke(d, x, y, 1, {{-f.crossHalf, f.crossDy2}, {f.crossHalf, f.crossDy2}});
  }
  DrawBracketTops(d, x, y, m, f, HasAngle(f.cutAngles, angle));
  const std::optional<Case> c = ResolveCase(f, angle);
  if (!c) return;  // no outlet group and no centre lines for this angle
  DrawOutletGroup(d, x, y, *c);
  const Extents& e = c->extents;
  d.DrawCenterlineCross(x, y, e.driveEnd, e.inletEnd, e.topEnd, e.bottomEnd, m);
}

}  // namespace sideview::nine
