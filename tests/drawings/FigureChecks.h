#pragma once
// Two checks of one drawing, read back from its content-stream lines, each returning one message
// per fault (empty when the drawing is sound):
// - NestedFigureInversions: of two parallel dimensions whose spans nest on their axis, the longer
//   prints the larger figure. Both views are drawn at one scale, so every pair of their lines
//   counts, wherever the two stand across the axis; the base and foundation details are drawn at
//   their own scales and are checked each alone.
// - StrokesThroughFigures: no stroked line or arrowhead runs through the ink of a figure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "drawings/DimensionParse.h"
#include "drawings/PaintOrder.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/DrawingRequest.h"
#include "drawings/sheet/PDFDrawings.h"

namespace figurechecks {

// A part of the sheet as its driver draws it: one view call (a view's outline, its dimensions, a
// side view's annotations, the detail), from its first content-stream line.
struct Part {
  std::string name;  // the view member drawn, e.g. "DrawHousingViewArr1Fam3"
  std::size_t start = 0;
};

// One drawing's content stream, with where its views end: the lines before viewsEnd are the
// housing and side views, the lines from there on the base or foundation detail and the title
// block (a sheet without views has them all before viewsEnd). parts are the view calls in
// drawing order; the first detail's part starts at viewsEnd.
struct RecordedDrawing {
  std::vector<std::string> lines;
  std::size_t viewsEnd = 0;
  std::vector<Part> parts;
  std::size_t written = 0;  // bytes composed, refused or not
};

inline bool RecordDrawing(const DrawingRequest& request, RecordedDrawing* out) {
  PDFDrawings d;
  std::vector<std::string> trace;
  std::vector<std::size_t> starts;
  d.viewTrace = &trace;
  d.viewStreamLines = &starts;
  std::string bytes;
  const bool composed = d.ComposeDrawing(request, &bytes);
  out->written = bytes.size();
  if (!composed) return false;
  out->lines = ContentLines(bytes);
  // ContentLines starts with the "stream" keyword's own line.
  const std::size_t first = !out->lines.empty() && out->lines.front() == "stream" ? 1 : 0;
  out->viewsEnd = out->lines.size();
  out->parts.clear();
  for (std::size_t i = 0; i < trace.size() && i < starts.size(); ++i) {
    out->parts.push_back({trace[i].substr(0, trace[i].find(' ')), first + starts[i]});
    if (trace[i].find("Detail") != std::string::npos)
      out->viewsEnd = std::min(out->viewsEnd, first + starts[i]);
  }
  return true;
}

// A dimension on its own axis: the axis direction in whole degrees (0 to 179), where its
// arrowhead tips lie along it, and its figure.
struct AxisSpan {
  int angle = 0;
  double lo = 0, hi = 0;
  double figure = 0;
  double x = 0, y = 0;  // the first tip, to name the dimension
};

inline AxisSpan SpanOf(const StreamDimension& d) {
  double ux = d.x3 - d.x0, uy = d.y3 - d.y0;
  const double length = std::hypot(ux, uy);
  ux /= length, uy /= length;
  if (uy < -1e-9 || (std::fabs(uy) < 1e-9 && ux < 0)) ux = -ux, uy = -uy;
  const double a = d.x0 * ux + d.y0 * uy, b = d.x3 * ux + d.y3 * uy;
  int angle = int(std::lround(std::atan2(uy, ux) * 180 / M_PI)) % 180;
  return {angle, std::min(a, b), std::max(a, b), d.figure, d.x0, d.y0};
}

inline std::string Describe(const AxisSpan& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g over %.1f pt at (%.1f, %.1f)", s.figure, s.hi - s.lo, s.x,
                s.y);
  return buf;
}

// Whether outer's span holds inner's on their common axis and is longer by a point.
inline bool Nests(const AxisSpan& outer, const AxisSpan& inner) {
  constexpr double kTol = 0.5;
  return outer.angle == inner.angle && outer.lo <= inner.lo + kTol &&
         outer.hi >= inner.hi - kTol && (outer.hi - outer.lo) - (inner.hi - inner.lo) >= 1.0;
}

inline std::vector<std::string> NestedFigureInversions(std::span<const std::string> lines) {
  std::vector<AxisSpan> spans;
  for (const StreamDimension& d : Dimensions(lines))
    if (std::isfinite(d.figure) && std::hypot(d.x3 - d.x0, d.y3 - d.y0) > 0.01)
      spans.push_back(SpanOf(d));
  std::vector<std::string> out;
  for (const AxisSpan& outer : spans)
    for (const AxisSpan& inner : spans)
      if (&outer != &inner && Nests(outer, inner) && !(outer.figure > inner.figure))
        out.push_back(Describe(outer) + " holds " + Describe(inner));
  return out;
}

// A figure's text: whole inches (size 10), a numerator or denominator (size 5), or "N/A".
inline bool IsFigureText(const paint::Text& t) {
  if (t.rotated || t.text.empty()) return false;
  if (t.text == "N/A") return t.size == 10;
  if (t.size != 10 && t.size != 5) return false;
  return std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline std::vector<std::string> StrokesThroughFigures(const paint::Painted& p) {
  // A line grazing the ink's edge does not strike it; along the baseline the box spans the
  // glyphs' advances, whose side bearings (about half a point at size 10) hold no ink.
  constexpr double kInsetX = 0.5, kInsetY = 0.2;
  // Each stroke's bounds, so that only the strokes near a figure are followed segment by segment.
  std::vector<paint::Box> bounds;
  bounds.reserve(p.strokes.size());
  for (const paint::Stroke& s : p.strokes) {
    paint::Box b{1e9, 1e9, -1e9, -1e9};
    for (const paint::Pt& q : s.points)
      b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    bounds.push_back(b);
  }
  std::vector<std::string> out;
  for (const paint::Text& t : p.texts) {
    if (!IsFigureText(t)) continue;
    const paint::Box ink{t.box.x0 + kInsetX, t.box.y0 + kInsetY, t.box.x1 - kInsetX,
                         t.box.y1 - kInsetY};
    if (ink.x1 <= ink.x0 || ink.y1 <= ink.y0) continue;
    for (std::size_t i = 0; i < p.strokes.size(); ++i) {
      const paint::Box& b = bounds[i];
      if (b.x1 < ink.x0 || b.x0 > ink.x1 || b.y1 < ink.y0 || b.y0 > ink.y1) continue;
      const paint::Stroke& s = p.strokes[i];
      if (!paint::Crosses(s, ink)) continue;
      char buf[160];
      std::snprintf(buf, sizeof buf,
                    "figure \"%s\" at (%.2f, %.2f) struck by a line from (%.2f, %.2f) to (%.2f, %.2f)",
                    t.text.c_str(), t.x, t.y, s.points.front().x, s.points.front().y,
                    s.points.back().x, s.points.back().y);
      out.push_back(buf);
    }
  }
  return out;
}

inline std::vector<std::string> StrokesThroughFigures(const std::vector<std::string>& lines) {
  return StrokesThroughFigures(paint::Read(lines));
}

}  // namespace figurechecks

namespace figurechecks {

// The views' pairs together, the details' pairs alone.
inline std::vector<std::string> NestedFigureInversions(const RecordedDrawing& r) {
  const std::span<const std::string> all(r.lines);
  const std::size_t split = std::min(r.viewsEnd, r.lines.size());
  std::vector<std::string> out = NestedFigureInversions(all.first(split));
  for (std::string& m : NestedFigureInversions(all.subspan(split)))
    out.push_back("detail: " + m);
  return out;
}

inline std::vector<std::string> StrokesThroughFigures(const RecordedDrawing& r) {
  return StrokesThroughFigures(r.lines);
}

}  // namespace figurechecks
