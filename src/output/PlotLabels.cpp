#include "output/PlotLabels.h"

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "output/DrawText.h"
#include "platform/core/ChartCells.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

namespace chartlabels = platform::chartlabels;

namespace plotlabels {

namespace {

// The smallest font a label is read in: a label is not written lower.
constexpr int kSmallestFont = 8;

// The same curve, point by point: a point that is no number the same as one that is none, so
// that a curve holding one is still found among the marks and their cells kept.
bool SameCurve(const chartlabels::Curve& a, const chartlabels::Curve& b) {
  const auto same = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& p, const auto& q) {
    return same(p.first, q.first) && same(p.second, q.second);
  });
}

}  // namespace

QColor JoinColour(const QColor& label) {
  const auto tint = [](int channel) {
    return static_cast<int>(std::lround(255 * chartlabels::JoinTint(channel / 255.0)));
  };
  return QColor(tint(label.red()), tint(label.green()), tint(label.blue()));
}

std::vector<int> LabelHeights(int font) {
  const int third = std::max(1, font / 3);
  const int lowest = std::max(third, std::min(kSmallestFont, font));
  // A tenth rounded, not cut: cut, a font of 19 would step by one and try twelve heights.
  const int step = std::max(1, (font + 5) / 10);
  std::vector<int> heights;
  for (int h = font; h >= lowest; h = h > lowest ? std::max(lowest, h - step) : 0) {
    heights.push_back(h);
  }
  return heights;
}

CurveLabelPlacer::Kept& CurveLabelPlacer::CellsOf(const chartlabels::Chart& marks) {
  const bool grown =
      kept_ && kept_->plot == marks.plot && kept_->rules == marks.rules &&
      kept_->curves.size() <= marks.curves.size() &&
      std::equal(kept_->curves.begin(), kept_->curves.end(), marks.curves.begin(), SameCurve);
  if (!grown) {
    kept_.emplace(Kept{marks.plot,
                       marks.rules,
                       {},
                       chartlabels::Cells(marks.plot),
                       chartlabels::Cells(marks.plot)});
    for (const chartlabels::Rule& r : marks.rules) kept_->lines.Mark(r);
    // The labels placed so far and the lines joining them, which later labels keep off.
    for (const chartlabels::Box& b : placed_) kept_->lines.Mark(b);
    for (const chartlabels::Curve& j : joints_) kept_->lines.Mark(j);
  }
  for (std::size_t k = kept_->curves.size(); k < marks.curves.size(); ++k) {
    kept_->strokes.Mark(marks.curves[k]);
    kept_->curves.push_back(marks.curves[k]);
  }
  return *kept_;
}

void CurveLabelPlacer::Place(platform::qt::Canvas& c, const chartlabels::Chart& marks,
                             const chartlabels::Curve& own, std::size_t at, const QString& text,
                             const std::function<Offsets(double, double)>& preferred, int halfFont,
                             int thickPen, int thinPen,
                             const std::vector<const chartlabels::Curve*>* alike, double reach) {
  if (own.empty()) return;
  const int height = c.font.height;
  // Everything drawn as cells, for all the places and fonts tried: the drawing's marks, the
  // labels placed and the lines joining them as kept, and the label's own curve (where the marks
  // lack it: the label keeps off its own curve's strokes too) added to a copy.
  Kept& kept = CellsOf(marks);
  for (const chartlabels::Box& b : marks.placed) kept.lines.Mark(b);
  std::optional<chartlabels::Cells> withOwn;
  if (std::none_of(marks.curves.begin(), marks.curves.end(),
                   [&](const chartlabels::Curve& drawn) { return SameCurve(drawn, own); })) {
    withOwn.emplace(kept.strokes);
    withOwn->Mark(own);
  }
  chartlabels::Chart chart;
  chart.plot = marks.plot;
  chart.placed = marks.placed;
  chart.placed.insert(chart.placed.end(), placed_.begin(), placed_.end());
  chart.lines = &kept.lines;
  chart.strokes = withOwn ? &*withOwn : &kept.strokes;
  const std::size_t named = std::min(at, own.size() - 1);
  // A curve that is the same line as its own is none to tell it from.
  std::vector<const chartlabels::Curve*> told;
  if (alike != nullptr) told = chartlabels::TellApart(own, *alike);
  const std::vector<int> heights = LabelHeights(height);
  // Each size measured once: the placement asks for it, then the text is written at it.
  std::vector<std::optional<chartlabels::Label>> measured(heights.size());
  const auto sized = [&](std::size_t s) {
    const int h = heights[s];
    c.font.height = h;
    if (measured[s]) return *measured[s];
    const double w = c.TextWidth(text);
    const double th = c.TextHeight(text);
    chartlabels::Label label;
    label.along = &own;
    label.at = named;
    label.step = static_cast<std::size_t>(std::max(1, halfFont / 2));
    label.offsets = preferred(w, th);
    for (int away = 0; away < 4; ++away) {
      label.offsets.emplace_back(halfFont / 2 + away * halfFont, -th / 2);
      label.offsets.emplace_back(-w - halfFont / 2 - away * halfFont, -th / 2);
    }
    // A pixel of air about the box: the ink of a glyph may pass its advance; and half the
    // thickest pen, whose strokes' ink reaches that far either side of them (on a printed
    // page a curve is some pixels wide). A place off the point keeps its gap beyond that ink.
    const double pen = thickPen / 2;
    label.extent = {-2 - pen, -1 - pen, w + 2 + pen, th + 1 + pen};
    // Near enough to be read as its curve's: within one and a half of the chart's font heights.
    label.farthest = 1.5 * height;
    // The text's ink, as a reader sees it against the curves.
    const QFontMetrics fm(platform::qt::CellHeightFont(c.font.face, h, c.font.bold));
    const QRect ink = fm.tightBoundingRect(text);
    label.alike = &told;
    label.reach = reach > 0 ? reach : 2.5 * height - 1;
    label.font = h;
    label.ink = {std::min(0, ink.left()) + 0.0, fm.ascent() + ink.top() + 0.0,
                 std::max(ink.right() + 1, fm.horizontalAdvance(text)) + 0.0,
                 fm.ascent() + ink.bottom() + 1.0};
    for (auto& [dx, dy] : label.offsets) {
      dx += dx > 0 ? pen : dx + w < 0 ? -pen : 0;
      dy += dy > 0 ? pen : dy + th < 0 ? -pen : 0;
    }
    measured[s] = label;
    return label;
  };
  const chartlabels::Placement placement =
      chartlabels::PlaceLabel(chart, heights.size(), sized, &clips_);
  mostWork_ = {std::max(mostWork_.places, placement.work.places),
               std::max(mostWork_.segments, placement.work.segments)};
  if (placement.shown) {
    const chartlabels::Label label = sized(placement.size);
    const int x = Trunc(std::round(placement.anchor.first));
    const int y = Trunc(std::round(placement.anchor.second));
    c.TextOut(x, y, text);
    placed_.push_back(label.extent.Moved(x, y));
    kept.lines.Mark(placed_.back());
    if (placement.joint) {
      // After its text: from the box's edge where the text is written, to its curve.
      const auto& [from, to] = *placement.joint;
      const double fx = from.first + x - placement.anchor.first;
      const double fy = from.second + y - placement.anchor.second;
      // As every surface draws a joining line: its colour lightened, in short dashes, with the
      // thinnest pen the surface draws (half the curves' where theirs is thicker than one).
      const platform::qt::CanvasPen pen = c.pen;
      c.pen = {JoinColour(c.font.color), std::max(1, thinPen / 2), platform::qt::PenStyle::Dash};
      c.MoveTo(Trunc(std::round(fx)), Trunc(std::round(fy)));
      c.LineTo(Trunc(std::round(to.first)), Trunc(std::round(to.second)));
      c.pen = pen;
      joints_.push_back({{fx, fy}, to});
      kept.lines.Mark(joints_.back());
    }
  }
  c.font.height = height;
}

}  // namespace plotlabels
