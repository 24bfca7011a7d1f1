/*
 * Turns tables of offsets into drawing calls at a view origin. Polyline and Segments first fill
 * the drawing's shared point buffers, overwriting what the previous call left there, while the
 * others pass coordinates directly. Only Quads leaves mirroring to the drawing; the rest place
 * points by origin and, where offered, by sx.
 */
#include "drawings/housing/OutlinePen.h"

#include <algorithm>

#include "drawings/sheet/PDFDrawings.h"

namespace outlinepen {

void Polyline(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx) {
  // Points beyond the buffer capacity are dropped, not wrapped into a second call.
  const int n = std::min<int>(int(p.size()), PDFDrawings::kPoints);
  if (n < 2) return;
  for (int i = 0; i < n; ++i) {
    d.pointX[i] = ox + sx * p[i].x;
    d.pointY[i] = oy + p[i].y;
  }
  // The argument is the last filled index: five points give 4.
  d.DrawPolyline(n - 1);
}

void Segments(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx) {
  const int n = std::min<int>(int(p.size()) / 2, PDFDrawings::kPoints);
  for (int i = 0; i < n; ++i) {
    d.pointX[i] = ox + sx * p[2 * i].x;
    d.pointY[i] = oy + p[2 * i].y;
    d.pointX2[i] = ox + sx * p[2 * i + 1].x;
    d.pointY2[i] = oy + p[2 * i + 1].y;
  }
  d.DrawSegments(n - 1);
}

void Lines(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx) {
  for (std::size_t i = 0; i + 1 < p.size(); i += 2)
    d.DrawLine(ox + sx * p[i].x, oy + p[i].y, ox + sx * p[i + 1].x, oy + p[i + 1].y);
}

void Quads(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p) {
  // Testing i + 3 ignores an incomplete last group and avoids unsigned underflow on an empty span.
  for (std::size_t i = 0; i + 3 < p.size(); i += 4)
    d.DrawQuad(ox, oy, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x,
               p[i + 3].y);
}

void Arcs(PDFDrawings& d, double ox, double oy, std::span<const OutlineArc> arcs) {
  for (const OutlineArc& a : arcs) d.DrawArc(ox + a.cx, oy + a.cy, a.r, a.a1, a.a2);
}

void AnchorLines(PDFDrawings& d, double ox, double oy, std::span<const double> xs, double y1,
                 double y2) {
  d.SetDash(2);
  d.SetStrokeColor(3);
  for (double x : xs) d.DrawLine(ox + x, oy + y1, ox + x, oy + y2);
  d.SetDash(1);
  d.SetStrokeColor(1);
}

}  // namespace outlinepen
