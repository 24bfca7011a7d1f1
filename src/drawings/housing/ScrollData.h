#pragma once
// Building blocks of the fixed scroll outlines of the housing view. Every outline is stored as
// cases: one per discharge angle, size variant and rotation, each an ordered list of drawing
// operations in view offsets (points from the shaft centre, x right, y up, angles in degrees
// counter-clockwise from +x). Counter-clockwise drawings are usually the clockwise case mirrored
// in the vertical axis; the cases that are not are stored on their own.
#include <cstdint>
#include <span>

enum class ScrollStroke : std::uint8_t { Solid, Dashed, Centre };
enum class ScrollOpKind : std::uint8_t { Outlet, Arc, Line, Polyline, Segments };
enum class ScrollVariant : std::uint8_t { Both, Small, Large };
// Clockwise: drawn as stored, and mirrored for counter-clockwise unless a counter case exists.
// CounterMirrored: a counter-clockwise case stored in the clockwise frame, drawn mirrored.
// CounterOwn: a counter-clockwise case stored as drawn.
enum class ScrollTurn : std::uint8_t { Clockwise, CounterMirrored, CounterOwn };

// yPlusBase: the base level of the drawing is added to y when the outline is drawn.
struct ScrollPoint {
  double x;
  double y;
  bool yPlusBase = false;
};

struct ScrollCircle {
  double cx;
  double cy;
  double r;
};

struct ScrollOp {
  ScrollOpKind kind;
  ScrollStroke stroke;
  int first;  // arcs: circle of the case (0 = R1, 4 = a second R3 circle); straight pieces: first
              // point
  int count;  // straight pieces: number of points
  double a1;
  double a2;
  // With large9s set, point large9sPoint of this piece (if any) has x = large9sX instead.
  int large9sPoint = -1;
  double large9sX = 0;
  ScrollVariant only = ScrollVariant::Both;  // drawn for this size variant only
};

struct ScrollCase {
  int angle;
  ScrollVariant variant;
  ScrollTurn turn;
  bool ownOutlet;  // draws its outlet itself: no outlet-sides call
  int firstCircle;
  int circleCount;
  int firstOp;
  int opCount;
};

struct ScrollMember {
  std::span<const ScrollCase> cases;
  std::span<const ScrollOp> ops;
  std::span<const ScrollPoint> points;
  std::span<const ScrollCircle> circles;
};

// Short stroke names for the case tables.
inline constexpr ScrollStroke kS = ScrollStroke::Solid;
inline constexpr ScrollStroke kD = ScrollStroke::Dashed;
inline constexpr ScrollStroke kC = ScrollStroke::Centre;

constexpr ScrollOp Arc(ScrollStroke stroke, int circle, double a1, double a2) {
  return {ScrollOpKind::Arc, stroke, circle, 0, a1, a2};
}
constexpr ScrollOp Line(ScrollStroke stroke, int first) {
  return {ScrollOpKind::Line, stroke, first, 2, 0, 0};
}
constexpr ScrollOp Line9s(ScrollStroke stroke, int first, int point, double x) {
  return {ScrollOpKind::Line, stroke, first, 2, 0, 0, point, x};
}
constexpr ScrollOp Polyline(ScrollStroke stroke, int first, int count) {
  return {ScrollOpKind::Polyline, stroke, first, count, 0, 0};
}
constexpr ScrollOp Segments(ScrollStroke stroke, int first, int count) {
  return {ScrollOpKind::Segments, stroke, first, count, 0, 0};
}
constexpr ScrollOp Only(ScrollVariant variant, ScrollOp op) {
  op.only = variant;
  return op;
}

// The drawing writer keeps 40 points per polyline or segment call.
inline constexpr int kScrollPointCapacity = 40;

// Every piece refers to data of its member, fits the point buffer and runs counter-clockwise.
constexpr bool ScrollDataIsSound(const ScrollMember& m) {
  for (const ScrollCase& c : m.cases) {
    if (c.firstOp < 0 || c.opCount < 0 || c.firstOp + c.opCount > int(m.ops.size())) return false;
    if (c.firstCircle < 0 || c.circleCount < 0 || c.circleCount > 5 ||
        c.firstCircle + c.circleCount > int(m.circles.size()))
      return false;
    for (int i = c.firstOp; i < c.firstOp + c.opCount; ++i) {
      const ScrollOp& op = m.ops[i];
      switch (op.kind) {
        case ScrollOpKind::Arc:
          if (op.first < 0 || op.first >= c.circleCount || !(op.a1 < op.a2)) return false;
          break;
        case ScrollOpKind::Line:
        case ScrollOpKind::Polyline:
        case ScrollOpKind::Segments:
          if (op.first < 0 || op.count < 2 || op.first + op.count > int(m.points.size()))
            return false;
          if (op.kind == ScrollOpKind::Segments ? op.count / 2 > kScrollPointCapacity
                                                : op.count > kScrollPointCapacity)
            return false;
          if (op.kind == ScrollOpKind::Line && op.count != 2) return false;
          if (op.kind == ScrollOpKind::Segments && op.count % 2 != 0) return false;
          if (op.large9sPoint >= op.count) return false;
          break;
        case ScrollOpKind::Outlet:
          return false;  // the outlet call is added when a case is drawn
      }
    }
  }
  return true;
}
