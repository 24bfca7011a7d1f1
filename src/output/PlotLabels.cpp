// Curve labels and axis numbers of the fan-curve chart kept readable: a label stands near the
// column its curve names it at, but off every rule of the chart (frame, grid and the operating
// point's lines), and the flow numbers keep apart where a narrow chart has a tall font.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/UnitText.h"
#include "platform/qt/Canvas.h"

using drawtext::Trunc;

bool PlotFanCurves::LabelOnRule(const QRect& box) const {
  const auto crossesVertical = [&](int x, int top, int bottom) {
    return x > box.left() && x < box.right() && top < box.bottom() && bottom > box.top();
  };
  const auto crossesHorizontal = [&](int y, int left, int right) {
    return y > box.top() && y < box.bottom() && left < box.right() && right > box.left();
  };
  const int top = CurveArea.top, bottom = CurveArea.bottom, left = CurveArea.left;
  const int efficiency = EfficiencyAxisArea.left, power = PowerAxisArea.left;
  if (crossesVertical(left, top, bottom) || crossesVertical(efficiency, top, bottom) ||
      crossesVertical(power, top, bottom) || crossesHorizontal(bottom, left, power)) {
    return true;
  }
  if (ShowGrid) {
    if (crossesHorizontal(top, left, efficiency)) return true;
    for (int k = 1; k <= 6; ++k) {
      if (crossesHorizontal(Trunc(PressureAxisArea.bottom - k * PressureAxisArea.Height() / 7.0),
                            left, efficiency) ||
          crossesVertical(Trunc(FlowLabelArea.left + k * FlowLabelArea.Width() / 7.0), top,
                          bottom)) {
        return true;
      }
    }
  }
  if (MarkedFlow >= 0.0 && FlowAxisMax > 0.0) {
    const double H = CurveArea.Height();
    const int x = Trunc(left + MarkedFlow * unittext::Factor(factorslot::kVolume) *
                                   (efficiency - left) / FlowAxisMax);
    const int sp = Trunc(bottom - H * SP(MarkedFlow) * unittext::Factor(factorslot::kPressure) /
                                      PressureAxisMax);
    const int bhp = Trunc(bottom - H * BHP(MarkedFlow) * unittext::Factor(factorslot::kPower) /
                                       PowerAxisMax);
    const int se = Trunc(bottom - H * SE(MarkedFlow));
    if (crossesVertical(x, top, bottom) || crossesHorizontal(sp, left, x) ||
        crossesHorizontal(bhp, x, power) || crossesHorizontal(se, x, efficiency)) {
      return true;
    }
  }
  return false;
}

// Whether a curve runs through the box: the label's own, or one of the chart's three curves
// (columns holds their heights, column by column).
bool PlotFanCurves::CrossesCurves(const QRect& box, const std::function<int(int)>& curveY,
                                  const std::vector<std::array<int, 3>>& columns) const {
  for (int x = box.left(); x <= box.right() + 1; ++x) {
    const int i = x - CurveArea.left;
    if (i < 0 || i > CurveArea.Width()) continue;
    const auto inside = [&](int y) { return y >= box.top() && y <= box.bottom(); };
    if (inside(CurveArea.top + curveY(i))) return true;
    for (const int y : columns[static_cast<std::size_t>(i)]) {
      if (inside(CurveArea.top + y)) return true;
    }
  }
  return false;
}

void PlotFanCurves::DrawLabel(int column, const QString& text, double rise, int shift,
                              const std::function<int(int)>& curveY) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  const int height = c.font.height;
  const int W = CurveArea.Width();
  const int ceiling = ShowGrid ? CurveArea.top : Bounds.top;
  const int step = std::max(1, HalfFont / 2);
  // The efficiency, power and pressure curves' heights by column, which a label keeps off.
  std::vector<std::array<int, 3>> columns(static_cast<std::size_t>(std::max(0, W) + 1));
  const double H = CurveArea.Height();
  for (int i = 0; i <= W; ++i) {
    const double q = ColumnFlow(i);
    columns[static_cast<std::size_t>(i)] = {
        Trunc(H - H * SE(q)),
        Trunc(H - H * BHP(q) * unittext::Factor(factorslot::kPower) / PowerAxisMax),
        Trunc(H - H * SP(q) * unittext::Factor(factorslot::kPressure) / PressureAxisMax)};
  }
  // Nearest columns first, above the curve and then below it; where a tall narrow chart's
  // grid leaves no room for the label at its height, in a lower font.
  for (int h = height; h >= std::max(1, height / 3); h = h > 1 ? h - std::max(1, height / 10) : 0) {
    c.font.height = h;
    const int w = c.TextWidth(text);
    const int th = c.TextHeight(text);
    for (int d = 0; d <= W; d += step) {
      for (int sign : {1, -1}) {
        const int i = column + sign * d;
        if (i < 0 || i > W || (d == 0 && sign < 0)) continue;
        const int y = CurveArea.top + curveY(i);
        for (const int top : {Trunc(y - rise * FontHeight), y + HalfFont / 2}) {
          const QRect box(CurveArea.left + i + shift, top, w, th);
          // A pixel of air about the box: the ink of a glyph may pass its advance.
          const QRect air = box.adjusted(-2, -1, 2, 1);
          if (air.left() <= CurveArea.left || air.right() >= PowerAxisArea.left ||
              air.top() <= ceiling || air.bottom() >= CurveArea.bottom || LabelOnRule(air) ||
              CrossesCurves(air, curveY, columns) ||
              std::any_of(placedLabels_.begin(), placedLabels_.end(),
                          [&](const QRect& r) { return r.intersects(air); })) {
            continue;
          }
          c.TextOut(box.left(), box.top(), text);
          placedLabels_.push_back(box);
          c.font.height = height;
          return;
        }
      }
    }
  }
  c.font.height = height;
  c.TextOut(CurveArea.left + column + shift, Trunc(CurveArea.top + curveY(column) - rise * FontHeight),
            text);
}

void PlotFanCurves::FitFlowNumbers(double axisMax, int spacing) {
  if (Canvas == nullptr) return;
  // Tall narrow charts have a font taller than the ticks' spacing allows for their numbers.
  while (Canvas->font.height > 1 && WidestAxisLabel(axisMax) + HalfFont > spacing) {
    --Canvas->font.height;
  }
}
