#pragma once
// Strokes fixed outline pieces, given as offsets, at a view origin through the drawing writer.
#include <span>

class PDFDrawings;

struct OutlinePoint {
  double x;
  double y;
};

struct OutlineArc {
  double cx, cy, r, a1, a2;
};

namespace outlinepen {

// One open polyline through the points; sx multiplies the x offsets.
void Polyline(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx = 1);
// One segments call, a segment per pair of points.
void Segments(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx = 1);
// A line per pair of points.
void Lines(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p, double sx = 1);
// A four-point outline per four points, placed through the drawing's mirror.
void Quads(PDFDrawings& d, double ox, double oy, std::span<const OutlinePoint> p);
void Arcs(PDFDrawings& d, double ox, double oy, std::span<const OutlineArc> arcs);
// Vertical anchor lines at the x offsets, dashed cyan, then solid black again.
void AnchorLines(PDFDrawings& d, double ox, double oy, std::span<const double> xs, double y1,
                 double y2);

}  // namespace outlinepen
