/*
 * Selects one stored scroll case for a drawing's state and expands it into a flat, ordered list of
 * operations without touching the drawing. FindScrollCase settles which case applies and whether
 * it is mirrored; ExpandScrollOutline then puts the outlet first and resolves circles, points and
 * strokes after it.
 */
#include "drawings/housing/ScrollExpand.h"

#include <tuple>
#include <utility>

namespace {

bool VariantMatches(ScrollVariant v, bool small) {
  return v == ScrollVariant::Both || (v == ScrollVariant::Small) == small;
}

// The first matching case wins, so table order decides between a Both case and a sized one for the
// same angle.
const ScrollCase* Lookup(const ScrollMember& m, int angle, bool small, bool counter) {
  for (const ScrollCase& c : m.cases) {
    if (c.angle != angle || !VariantMatches(c.variant, small)) continue;
    if ((c.turn != ScrollTurn::Clockwise) == counter) return &c;
  }
  return nullptr;
}

// Mirrored arc angles keep a start in [0, 360).
std::pair<double, double> MirroredAngles(double a1, double a2) {
  // Mirroring swaps the arc's ends so that it still runs counter-clockwise. An arc from 10 to 200
  // becomes -20 to 170, then 340 to 530.
  double m1 = 180 - a2;
  double m2 = 180 - a1;
  while (m1 < 0) {
    m1 += 360;
    m2 += 360;
  }
  return {m1, m2};
}

}  // namespace

const ScrollCase* FindScrollCase(const ScrollOutline& outline, const ScrollState& state,
                                 bool* mirrored) {
  bool small = state.smallSize;
  if (outline.bottomAngularUpByFanSize && state.dischargeAngle == 315) small = state.fanSize < 500;
  const bool counter = state.rotation != 1;
  const ScrollMember& m = *outline.scroll;
  *mirrored = false;
  // A stored counter-clockwise case takes precedence; otherwise the clockwise one is used
  // mirrored.
  if (counter) {
    if (const ScrollCase* own = Lookup(m, state.dischargeAngle, small, true)) {
      *mirrored = own->turn == ScrollTurn::CounterMirrored;
      return own;
    }
  }
  const ScrollCase* cw = Lookup(m, state.dischargeAngle, small, false);
  *mirrored = cw && counter;
  return cw;
}

std::vector<ScrollDrawOp> ExpandScrollOutline(const ScrollOutline& outline,
                                              const ScrollState& state) {
  std::vector<ScrollDrawOp> ops;
  if (state.orientation < 0 || state.orientation >= kOrientationCount) return ops;
  bool mirrored = false;
  const ScrollCase* c = FindScrollCase(outline, state, &mirrored);
  // Without a matching case the outlet is still drawn, alone.
  if (!c || !c->ownOutlet) {
    const bool smallRows = state.smallSize || !outline.largeCorners;
    const OutletCorners& k =
        (*(smallRows ? outline.smallCorners : outline.largeCorners))[state.orientation];
    ScrollDrawOp o;
    o.kind = ScrollOpKind::Outlet;
    o.stroke = ScrollStroke::Solid;
    o.factor = smallRows ? outline.smallFactor : outline.largeFactor;
    o.direction = OutletDirectionTable[state.orientation];
    // The corners are not multiplied by sx, since the table already has separate rows for each
    // rotation.
    o.points = {{k.x1, k.y1}, {k.x2, k.y2}, {k.x3, k.y3}, {k.x4, k.y4}};
    ops.push_back(std::move(o));
  }
  if (!c) return ops;
  const ScrollMember& m = *outline.scroll;
  const double sx = mirrored ? -1 : 1;
  for (int i = c->firstOp; i < c->firstOp + c->opCount; ++i) {
    const ScrollOp& op = m.ops[i];
    // Single operations are filtered by smallSize even where fan size chose the case.
    if (!VariantMatches(op.only, state.smallSize)) continue;
    ScrollDrawOp d;
    d.kind = op.kind;
    d.stroke = op.stroke;
    if (op.kind == ScrollOpKind::Arc) {
      // Circle numbers count from the case's first circle, but point numbers count from the start
      // of the member's table.
      const ScrollCircle& circle = m.circles[c->firstCircle + op.first];
      d.cx = sx * circle.cx;
      d.cy = circle.cy;
      d.r = circle.r;
      std::tie(d.a1, d.a2) = mirrored ? MirroredAngles(op.a1, op.a2) : std::pair{op.a1, op.a2};
    } else {
      for (int p = 0; p < op.count; ++p) {
        const ScrollPoint& q = m.points[op.first + p];
        // The replacement x is in the stored frame too, so it is mirrored like the others. The
        // default index -1 matches no point.
        double x = (state.large9s && p == op.large9sPoint) ? op.large9sX : q.x;
        d.points.emplace_back(sx * x, q.y + (q.yPlusBase ? state.base : 0));
      }
    }
    ops.push_back(std::move(d));
  }
  return ops;
}
