#pragma once
// The one placement of a curve label, the same for every surface (a canvas in pixels, a PDF
// page in points): the places a label tries are fixed in its own font's units, beside its own
// curve as it runs inside the plot, and one test decides each of them. A place passes where the
// label's box stands inside the plot, clear of every line, curve and label, its text within reach
// of its own curve and nearer it than any curve alike by a clear margin. The first place that
// passes wins, tried at the label's sizes from its own down to the least legible. Where none
// passes, the label stands in the nearest clear room at the least size and a thin line joins it
// to its own curve; where the plot has no clear room for it, it is left out. However many points
// the curves hold and however far off the plot they run, a label tries a bounded number of
// places and measures a bounded number of segments.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ChartLabels.h"

namespace platform::chartlabels {

using Point = std::pair<double, double>;

// What a label's placement cost.
struct Work {
  std::size_t places = 0;    // boxes tried
  std::size_t segments = 0;  // curves' segments measured against a box or a line
  std::size_t asked = 0;     // boxes asked of the chart's lines and curves
};

// The bounds on that work, whatever the chart.
inline constexpr std::size_t kMostSizes = 12;
inline constexpr std::size_t kMostOffsets = 16;     // a label's own places at a point
inline constexpr std::size_t kMostPoints = 256;     // points tried with them, at a size
inline constexpr std::size_t kMostSpots = 192;      // places along the curve, at a size
inline constexpr std::size_t kMostRooms = 4096;     // places of the free room's grid
inline constexpr std::size_t kMostSegments = 1024;  // of a curve inside the plot
inline constexpr std::size_t kMostJoinTries = 64;   // clear rooms measured for a joined label

// A joining line reads as one, never as a curve: it runs from its label's box to its own curve
// no longer than this many times the label's reach (four of the chart's font heights where the
// reach is two and a half), crossing no rule, curve, label or other joining line on its way, and
// ends where its own curve stands clear of every curve alike by the margin a label keeps.
inline constexpr double kJoinReach = 1.6;
// It is drawn on every surface in its label's colour taken this far towards white, in short
// dashes, with the thinnest pen: lighter than any curve and unlike one.
inline constexpr double kJoinTint = 0.5;
// A channel of a joining line's colour (0 to 1) from its label's.
inline constexpr double JoinTint(double channel) { return channel + (1 - channel) * kJoinTint; }

// The most places and segments a label with `alike` curves alike may cost.
Work MostWork(std::size_t alike);

struct Placement {
  bool shown = false;    // false: no clear room for it in the plot
  std::size_t size = 0;  // which of the sizes is written
  Point anchor{};
  // Where the label stands off its curve: the line from its box's nearest edge to its curve's
  // nearest point that joins them, as a joining line is.
  std::optional<std::pair<Point, Point>> joint;
  Work work;
};

// The curves as a label measures them (their parts inside the plot, each running left to
// right, thinned to `most` segments), kept across the labels of a drawing: mostly each label
// measures the same curves as the one before. A curve is taken anew where its points changed.
class Clips {
 public:
  const std::vector<Curve>& Of(const Curve& curve, const Box& plot, std::size_t most);
  // The room each of the parts that Of handed out takes, part by part.
  const std::vector<Box>& BoundsOf(const std::vector<Curve>& parts) const;
  // Every curve let go; also where more are kept than a drawing holds.
  void Clear() { kept_.clear(); }
  std::size_t Size() const { return kept_.size(); }

 private:
  struct Kept {
    const Curve* curve;
    Curve points;
    Box plot;
    std::size_t most;
    std::vector<Curve> parts;
    std::vector<Box> bounds;
  };
  static std::unique_ptr<Kept> Keep(const Curve& curve, const Box& plot, std::size_t most);
  std::vector<std::unique_ptr<Kept>> kept_;
};

// The label at `sizes` sizes (sizeAt(0) its own, the last the least legible), each with its
// points, offsets, extent, ink, reach, font and curves alike. The chart's cells are made here
// where it has none; its curves are clipped into `clips` where given. The joining line of a label
// placed before is among the chart's lines as its caller hands them.
// Where `spare` is false, every place is tried as asked, none passed over for what its curves
// alike or the curves' rooms rule out: the search finds the same place either way.
Placement PlaceLabel(const Chart& chart, std::size_t sizes,
                     const std::function<Label(std::size_t)>& sizeAt, Clips* clips = nullptr,
                     bool spare = true);

// The margin by which a label's text stands nearer its own curve than any alike: a unit (the
// place is rounded where it is written) and an eighth of its font height.
double Margin(const Label& label);

// The one test of a place for a label whose box is `tried`, its curves given as measured.
bool Passes(const Chart& chart, const Label& label, const Box& tried);

}  // namespace platform::chartlabels
