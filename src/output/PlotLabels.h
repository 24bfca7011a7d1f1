#pragma once
// The curve labels of a chart drawn on a canvas, placed by the chart labels' one placement:
// given what a drawing's labels keep off (its curve area, the rules, the strokes of its curves
// and the numbers inside it) and the labels placed before, a label is written near the point
// of its own curve the chart names it at, inside the curve area, clear of all of them; in a
// lower font where a tall narrow chart leaves no room at its height. The placer knows nothing
// of the curves' figures: the chart hands it the strokes as it draws them.
#include <QColor>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"

namespace platform::qt {
class Canvas;
}

namespace plotlabels {

// The colour a joining line is drawn in for a label of this colour.
QColor JoinColour(const QColor& label);

// The font heights a label on a chart of this font tries, its own first: a tenth of it lower
// each time (to the nearest unit), down to a third of it but never below the smallest a label is
// read in, so that it stays readable beside the axes' numbers. However large the font, a label
// tries no more than nine of them.
std::vector<int> LabelHeights(int font);

// The places a label tries first from each point of its curve, for the text's width and height.
using Offsets = std::vector<std::pair<double, double>>;

class CurveLabelPlacer {
 public:
  // A new drawing: no label placed yet.
  void Clear() {
    placed_.clear();
    joints_.clear();
    kept_.reset();
    clips_.Clear();
    mostWork_ = {};
  }

  // Writes text on the canvas (in its font, or a lower one down to the least legible) by the
  // chart labels' one placement: beside own, nearest its point at, clear of everything in marks
  // and of the labels placed before and read as own's among alike (nearer own than any of them
  // and within reach of it); where no such place is left, in the nearest clear room joined to own
  // by a short joining line (JoinColour, dashed, thin) that crosses nothing; where the curve area
  // has no such room, not at all.
  // preferred are tried first at each point (the common places above, below and beside the
  // curve follow). halfFont sets the steps and gaps, thickPen the ink of the strokes, thinPen the
  // joining line's.
  void Place(platform::qt::Canvas& c, const platform::chartlabels::Chart& marks,
             const platform::chartlabels::Curve& own, std::size_t at, const QString& text,
             const std::function<Offsets(double, double)>& preferred, int halfFont, int thickPen,
             int thinPen, const std::vector<const platform::chartlabels::Curve*>* alike = nullptr,
             double reach = 0);

  // The most any label of the drawing cost to place.
  platform::chartlabels::Work MostWork() const { return mostWork_; }

  const std::vector<platform::chartlabels::Box>& Placed() const { return placed_; }

 private:
  // The cells of a drawing's marks, kept while its labels see the same plot, rules and curves
  // (the curves may grow by more drawn since).
  struct Kept {
    platform::chartlabels::Box plot;
    std::vector<platform::chartlabels::Rule> rules;
    std::vector<platform::chartlabels::Curve> curves;
    platform::chartlabels::Cells lines, strokes;
  };
  // The kept cells brought up to the marks.
  Kept& CellsOf(const platform::chartlabels::Chart& marks);

  std::vector<platform::chartlabels::Box> placed_;
  // The lines that join labels standing off their curves to them: later labels keep off them.
  std::vector<platform::chartlabels::Curve> joints_;
  std::optional<Kept> kept_;
  // The curves as the drawing's labels measured them.
  platform::chartlabels::Clips clips_;
  platform::chartlabels::Work mostWork_;
};

}  // namespace plotlabels
