#pragma once
// The one rule by which a chart's curve labels are kept readable, whatever draws the chart (a
// canvas in pixels with y down, a PDF page in points with y up): a label stands at the point
// of its curve the chart names it at, or at the nearest point where it stays inside the plot
// and crosses no rule, no curve and no label placed before it, or else beside its curve
// between or past its points; and a dotted line that would run through a number pauses
// there. Every figure is in the caller's unit; "low" and "high" are the smaller and greater
// y, whichever way y grows.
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

struct Chart {
  Box plot;  // a label stays strictly inside
  std::vector<Rule> rules;
  std::vector<Curve> curves;
  std::vector<Box> placed;  // the labels placed so far, with their air
  // Where given, the rules and the labels placed (lines) and the curves (strokes) as cells,
  // which Clear asks instead of the lists: a canvas's chart tries many boxes.
  const Cells* lines = nullptr;
  const Cells* strokes = nullptr;
  // Whether a label's box may stand there; with curvesToo false it may cross a curve.
  bool Clear(const Box& b, bool curvesToo = true) const;
};

struct Label {
  const Curve* along = nullptr;  // the points the label may stand at
  std::size_t at = 0;            // the point the chart names it at
  std::size_t step = 1;          // points between two tries
  // The text's place from a point, tried in order at each point: the anchor is the point
  // moved by one of these.
  std::vector<std::pair<double, double>> offsets;
  Box extent;  // the text's room with its air, about its anchor
  // Where positive, Beside stands the box no further than this from its curve.
  double farthest = 0;
  // Where given, the curves alike its own (the chart's other curves of its colour) that a reader
  // could take it for: a place is clear only where the text itself (`ink`, about the anchor)
  // stands nearer its own curve than any of them, by a unit at least, and within `reach` of it.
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

// Whether a label's box tried at `tried` (its extent moved) is read as its own curve's among the
// curves alike: always where the label names none.
bool ReadAsOwn(const Label& label, const Box& tried);

// The anchor of the label at the point nearest the named one (a step right before the step
// left, at each point the offsets in order) whose box is clear; where no point has one,
// beside its curve (Beside). With curvesToo false a box may cross a curve (a last resort):
// then the points alone are tried. None when no place is clear.
std::optional<std::pair<double, double>> Place(const Chart& chart, const Label& label,
                                               bool curvesToo = true);

// The anchor of the label's box beside its curve: the curve is walked from the named point
// both ways in steps of half the box's height, between its points too, and at each place the
// box is tried over, under, right and left of the curve and then at its four corners, first
// touching the curve and then a half height further off each time, up to three heights, where
// the way to it from the curve (across, then up or down) is clear too unless wayClear is
// false (then a label may stand beyond another curve, a rule or a label), and no further than
// the label's farthest. The smallest offset wins, then the place nearest the named point along
// the curve. None when no place is clear.
std::optional<std::pair<double, double>> Beside(const Chart& chart, const Label& label,
                                                bool wayClear = true);

// The points alone of Place: none where no point has a clear box.
std::optional<std::pair<double, double>> AtPoints(const Chart& chart, const Label& label,
                                                  bool curvesToo = true);

// Beside with the way clear and, where that finds none, without it: the one search for both.
std::optional<std::pair<double, double>> BesideEitherWay(const Chart& chart, const Label& label);

// The runs of a line from x = from to x = to at y = at that are left when it pauses at every
// box it runs through; the boxes hold their air.
std::vector<std::pair<double, double>> PausedRuns(double from, double to, double at,
                                                  const std::vector<Box>& boxes);

}  // namespace platform::chartlabels
