#pragma once
// Small helpers for the fixed side-view sketches: every point is an offset from the view
// origin, +dx toward the drive end; the caller's own sign mirrors it, never the `mirror` field.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "drawings/sheet/PDFDrawings.h"

namespace sideview {

struct Offset {
  double dx = 0;
  double dy = 0;
};

struct Segment {
  Offset a;
  Offset b;
};

struct Rect {
  double dx = 0, dy = 0, width = 0, height = 0;
};

struct Extents {
  double driveEnd = 0, inletEnd = 0, topEnd = 0, bottomEnd = 0;
};

// A stored dx moved `shift` nearer the vertical centre line (drive side in, inlet side in).
constexpr double Shifted(double dx, double shift) { return dx >= 0 ? dx - shift : dx + shift; }

// Open outline of four points at x + sign·(dx ∓ shift). DrawQuad applies the `mirror` field,
// so it is held at +1 for the call and put back: the sign alone sets the direction.
inline void Quad(PDFDrawings& d, double x, double y, double sign, double shift,
                 const std::array<Offset, 4>& p) {
  const double kept = d.mirror;
  d.mirror = 1.0;
  d.DrawQuad(x, y, sign * Shifted(p[0].dx, shift), p[0].dy, sign * Shifted(p[1].dx, shift),
             p[1].dy, sign * Shifted(p[2].dx, shift), p[2].dy, sign * Shifted(p[3].dx, shift),
             p[3].dy);
  d.mirror = kept;
}

// A segment set drawn with DrawSegments(n - 1) from final page coordinates.
inline void Segments(PDFDrawings& d, double x, double y, double sign, double shift,
                     std::span<const Segment> segments) {
  std::size_t i = 0;
  for (const Segment& s : segments) {
    if (i >= static_cast<std::size_t>(PDFDrawings::kPoints)) break;
    d.pointX[i] = x + sign * Shifted(s.a.dx, shift);
    d.pointY[i] = y + s.a.dy;
    d.pointX2[i] = x + sign * Shifted(s.b.dx, shift);
    d.pointY2[i] = y + s.b.dy;
    ++i;
  }
  if (i > 0) d.DrawSegments(static_cast<int>(i) - 1);
}
inline void Segments(PDFDrawings& d, double x, double y, double sign, double shift,
                     std::initializer_list<Segment> segments) {
  Segments(d, x, y, sign, shift, std::span<const Segment>(segments.begin(), segments.size()));
}

inline void Stroke(PDFDrawings& d, double x, double y, double sign, Segment s,
                 double shift = 0) {
  d.DrawLine(x + sign * Shifted(s.a.dx, shift), y + s.a.dy, x + sign * Shifted(s.b.dx, shift),
             y + s.b.dy);
}

// An open or closed polyline through the points, DrawPolyline(n - 1).
inline void Polyline(PDFDrawings& d, double x, double y, double sign, double shift,
                     std::initializer_list<Offset> points) {
  std::size_t i = 0;
  for (const Offset& p : points) {
    if (i >= static_cast<std::size_t>(PDFDrawings::kPoints)) break;
    d.pointX[i] = x + sign * Shifted(p.dx, shift);
    d.pointY[i] = y + p.dy;
    ++i;
  }
  if (i > 1) d.DrawPolyline(static_cast<int>(i) - 1);
}

// An arc drawn for either sign at the shifted centre: the mirror image of a1..a2 is
// 180 - a2 .. 180 - a1, kept above zero.
inline void MirroredArc(PDFDrawings& d, double x, double y, double sign, double cx, double cy,
                        double r, double a1, double a2, double shift = 0) {
  const double c = Shifted(cx, shift);
  if (sign >= 0) {
    d.DrawArc(x + c, y + cy, r, a1, a2);
    return;
  }
  double m1 = 180 - a2, m2 = 180 - a1;
  if (m1 < 0) m1 += 360, m2 += 360;
  d.DrawArc(x - c, y + cy, r, m1, m2);
}

}  // namespace sideview
