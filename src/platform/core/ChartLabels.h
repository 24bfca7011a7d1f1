#pragma once
// What a chart's curve labels are placed among, whatever draws the chart (a canvas in pixels
// with y down, a PDF page in points with y up): the plot, its rules, its curves and the labels
// placed before; a label's places and sizes; the measures a place is judged by (the distance
// from a curve to a box, whether a curve alike is the same line); and the pause of a dotted line
// at every number it would run through. The placement itself is PlaceLabel. Every figure is in
// the caller's unit; "low" and "high" are the smaller and greater y, whichever way y grows.
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace platform::chartlabels {

class Cells;

struct Box {
  double left = 0, low = 0, right = 0, high = 0;
  // Whether the two share more than an edge.
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && low < o.high && o.low < high;
  }
  Box Moved(double dx, double dy) const { return {left + dx, low + dy, right + dx, high + dy}; }
  bool operator==(const Box&) const = default;
};

// A straight rule of the chart: an upright at x = at from y = from to y = to, or a level line
// at y = at from x = from to x = to.
struct Rule {
  bool upright = false;
  double at = 0, from = 0, to = 0;
  // Whether the rule runs through the inside of the box.
  bool Crosses(const Box& b) const;
  bool operator==(const Rule&) const = default;
};

// A curve by its points from left to right, joined by straight segments.
using Curve = std::vector<std::pair<double, double>>;

// Whether the curve runs through the inside of the box.
bool CurveMeets(const Curve& curve, const Box& b);

// The room a curve's points take; an empty curve's is no room (its left past its right).
Box RoomOf(const Curve& curve);

struct Chart {
  Box plot;  // a label stays strictly inside
  std::vector<Rule> rules;
  std::vector<Curve> curves;
  std::vector<Box> placed;  // the labels placed so far, with their air
  // Where given, the rules and the labels placed (lines) and the curves (strokes) as cells,
  // which Clear asks instead of the lists: a canvas's chart tries many boxes.
  const Cells* lines = nullptr;
  const Cells* strokes = nullptr;
  // Whether a label's box may stand there: strictly inside the plot, meeting no rule, label or
  // curve.
  bool Clear(const Box& b) const;
};

struct Label {
  const Curve* along = nullptr;  // the points the label may stand at
  std::size_t at = 0;            // the point the chart names it at
  std::size_t step = 1;          // points between two tries
  // The text's place from a point, tried in order at each point: the anchor is the point
  // moved by one of these.
  std::vector<std::pair<double, double>> offsets;
  Box extent;  // the text's room with its air, about its anchor
  // Where positive, a box beside its curve stands no further than this from it.
  double farthest = 0;
  // Where given, the curves alike its own (the chart's other curves of its colour) that a reader
  // could take it for: a place is clear only where the text itself (`ink`, about the anchor)
  // stands nearer its own curve than any of them, by the margin at least, and within `reach` of it.
  const std::vector<const Curve*>* alike = nullptr;
  double reach = 0;
  Box ink;
  // Its curve as drawn, where the points it may stand at are not all of it: the text is
  // measured from this one.
  const Curve* own = nullptr;
  // The text's font height: the steps along the curve, the grid of free room and the margin by
  // which it stands nearer its own curve than any alike are measured in it.
  double font = 0;
};

// The distance between a curve (its points joined) and a box, 0 where it runs through it; where
// it is further than `within`, some figure above `within`.
double Distance(const Curve& curve, const Box& box, double within = HUGE_VAL);
// The same, counting into `measured` the segments it looked at.
double Distance(const Curve& curve, const Box& box, double within, std::size_t& measured);

// The nearest two places of a curve and a box apart from it: the box's first, then the curve's;
// `measured` counts the segments looked at. None for a curve of no point.
std::optional<std::pair<std::pair<double, double>, std::pair<double, double>>> NearestPoints(
    const Curve& curve, const Box& box, std::size_t& measured);

// The place of the segment from a to b nearest p.
std::pair<double, double> NearestOn(const std::pair<double, double>& p,
                                    const std::pair<double, double>& a,
                                    const std::pair<double, double>& b);

// The part of the segment from a to b in the box, its edges included, as the fractions of the
// segment where it comes in and goes out; none where it misses the box.
std::optional<std::pair<double, double>> SegmentPart(const std::pair<double, double>& a,
                                                     const std::pair<double, double>& b,
                                                     const Box& box);

// Whether the segment from a to b runs through the inside of the box.
bool SegmentMeets(const std::pair<double, double>& a, const std::pair<double, double>& b,
                  const Box& box);

// Whether two curves are the same line: wherever both run (across the x both span), one's
// height is within a unit of the other's (two closures of one per cent, a closure of none and
// the fan's curve it closes). Curves that share no x are not. A label is told of no curve that
// is the same line as its own: a reader sees one line there, not two to tell apart.
bool SameLine(const Curve& own, const Curve& other);

// The curves of `alike` a label on `own` is told of: all but those that are the same line.
std::vector<const Curve*> TellApart(const Curve& own, const std::vector<const Curve*>& alike);

// The runs of a line from x = from to x = to at y = at that are left when it pauses at every
// box it runs through; the boxes hold their air.
std::vector<std::pair<double, double>> PausedRuns(double from, double to, double at,
                                                  const std::vector<Box>& boxes);

}  // namespace platform::chartlabels
