#pragma once
// The curve labels of a chart drawn on a canvas, placed by the one rule of the chart labels:
// given what a drawing's labels keep off (its curve area, the rules, the strokes of its curves
// and the numbers inside it) and the labels placed before, a label is written near the point
// of its own curve the chart names it at, inside the curve area, clear of all of them; in a
// lower font where a tall narrow chart leaves no room at its height. The placer knows nothing
// of the curves' figures: the chart hands it the strokes as it draws them.
#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ChartCells.h"
#include "platform/core/ChartLabels.h"

namespace platform::qt {
class Canvas;
}

namespace plotlabels {

// The places a label tries first from each point of its curve, for the text's width and height.
using Offsets = std::vector<std::pair<double, double>>;

class CurveLabelPlacer {
 public:
  // A new drawing: no label placed yet.
  void Clear() {
    placed_.clear();
    kept_.reset();
  }

  // Writes text on the canvas (in its font, or a lower one) along own, nearest its point at,
  // clear of everything in marks and of the labels placed before; where no place is clear, at
  // lastResort moved inside the curve area. preferred are tried first at each point (the
  // common places above, below and beside the curve follow). halfFont sets the steps and gaps,
  // thickPen the ink of the strokes. Where alike is given, the text is read as own's among
  // those curves: it stands nearer own than any of them and within reach of it.
  void Place(platform::qt::Canvas& c, const platform::chartlabels::Chart& marks,
             const platform::chartlabels::Curve& own, std::size_t at, const QString& text,
             const std::function<Offsets(double, double)>& preferred, QPoint lastResort,
             int halfFont, int thickPen,
             const std::vector<const platform::chartlabels::Curve*>* alike = nullptr,
             double reach = 0);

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
  std::optional<Kept> kept_;
};

}  // namespace plotlabels
