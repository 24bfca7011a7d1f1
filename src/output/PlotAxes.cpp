// The axes of the fan-curve chart: their scales, numbers and ticks, the grid, and the room of
// the efficiency axis's per-cent numbers, which the power operating-point line pauses at; the
// flow numbers keep apart where a narrow chart has a tall font.
#include <QPoint>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "output/DrawText.h"
#include "output/PlotFanCurves.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;

namespace {

struct LadderRow {
  double value;
  int minor;
};
constexpr LadderRow kLadder[] = {{3.5, 5},  {5.25, 3}, {7, 5},  {10.5, 3}, {14, 4},
                                 {17.5, 5}, {21, 3},   {28, 4}, {35, 5},   {42, 3},
                                 {52.5, 3}, {70, 5},   {105, 3}};

}  // namespace

// Picks a round axis end for a largest value x by scaling it down by tens until the ladder covers
// it. For x = 1234, c runs 1235, 124, 13 while the multiplier grows to 100; the row 14 gives an
// axis of 1400 with steps of 200 and 4 minor parts of 50.
void PlotFanCurves::NiceScale(double x, double& axisMax, int& majorCount, int& minorCount) {
  majorCount = 7;
  // Infinity and NaN count as zero, and the upper bound keeps the cast to long long in range.
  const double clamped = std::isfinite(x) ? std::clamp(x, -1.0, 1.0e15) : 0.0;
  // Adding one before truncating puts c above x, so the curve's peak stays below the end of the
  // axis.
  long long c = static_cast<long long>(clamped + 1.0);
  double multiplier = 1.0;
  while (c >= 105) {
    const long long rest = c % 10;
    // Rounds up, so that a dropped digit can't leave the axis shorter than the value.
    c = c / 10 + (rest != 0 ? 1 : 0);
    multiplier *= 10.0;
  }
  // After the loop c is at most 104, so from 2 up a row is always found. Only values below 1 go on
  // to the fractional ends.
  if (c >= 2) {
    for (const LadderRow& row : kLadder) {
      if (row.value >= static_cast<double>(c)) {
        axisMax = row.value * multiplier;
        minorCount = row.minor;
        return;
      }
    }
  }
  if (clamped <= 0.07) {
    axisMax = 0.07;
    minorCount = 5;
  } else if (clamped <= 0.14) {
    axisMax = 0.14;
    minorCount = 4;
  } else if (clamped <= 0.35) {
    axisMax = 0.35;
    minorCount = 5;
  } else if (clamped <= 0.7) {
    axisMax = 0.7;
    minorCount = 5;
  } else {
    axisMax = 1.4;
    minorCount = 4;
  }
  axisMax *= multiplier;
}

// Also refreshes FlowMinorTicks, which MinorTicks reads. The numbers may be drawn in a smaller
// font, so the canvas height is put back at the end for the axes that follow.
void PlotFanCurves::DrawFlowAxis(double value, const PlotRect& area) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  double a = 0.0;
  int n = 0;
  NiceScale(value, a, n, FlowMinorTicks);
  c.Line(area.left, area.top, area.right, area.top);
  const int height = c.font.height;
  FitFlowNumbers(a, area.Width() / 7);
  for (int j = 0; j <= 7; ++j) {
    // Multiplying before dividing keeps the rounding from adding up: at a width of 100 the last
    // tick falls on 100, not 98.
    const int x = area.left + (j * area.Width()) / 7;
    c.Line(x, area.top, x, area.top + HalfFont);
    const QString number = Text(platform::FloatToStr(j * a / 7));
    c.TextOut(x - c.TextWidth(number) / 2, Trunc(area.top + 1.5 * HalfFont), number);
  }
  c.font.height = height;
}

int PlotFanCurves::WidestAxisLabel(double axisMax) {
  int widest = 0;
  for (int j = 0; j <= 7 && Canvas != nullptr; ++j) {
    widest = std::max(widest, Canvas->TextWidth(Text(platform::FloatToStr(j * axisMax / 7))));
  }
  return widest;
}

// Draws a vertical axis on the side of the area that faces the curves, with numbers running away
// from it. The minor count goes to a scratch member, so the counts that SetCanvas stored for
// pressure and power stay as they are.
void PlotFanCurves::DrawValueAxis(double value, const PlotRect& area, bool leftSide, bool percent) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  double a = 0.0;
  int n = 0;
  NiceScale(value, a, n, ScratchMinorTicks);
  // Per cent replaces the computed scale with five steps of 20.
  if (percent) {
    a = 100.0;
    n = 5;
  }
  const int offset = std::abs(c.font.height) / 2 + 1;
  if (leftSide) {
    c.Line(area.right, area.top, area.right, area.bottom);
  } else {
    c.Line(area.left, area.top, area.left, area.bottom);
  }
  for (int j = 0; j <= n; ++j) {
    const double yj = area.bottom - static_cast<double>(j) * area.Height() / n;
    const int y = Trunc(yj);
    QString number = Text(platform::FloatToStr(j * a / n));
    if (leftSide) {
      c.Line(area.right, y, area.right - HalfFont, y);
      c.TextOut(Trunc(area.right - 1.5 * HalfFont - c.TextWidth(number)), Trunc(yj - offset),
                number);
    } else {
      c.Line(area.left, y, area.left + HalfFont, y);
      if (percent) {
        // The zero keeps its tick but gets no number; PercentNumbers starts at 1 to match.
        if (j == 0) continue;
        number += QLatin1Char('%');
      }
      c.TextOut(Trunc(area.left + 1.5 * HalfFont), Trunc(yj - offset), number);
    }
  }
}

// Repeats the number placement of DrawValueAxis for DrawOperatingPoint, so a change to offsets,
// steps or font there must be made here too. The canvas font is changed only for measuring and
// then restored.
std::vector<platform::chartlabels::Box> PlotFanCurves::PercentNumbers() const {
  std::vector<platform::chartlabels::Box> boxes;
  if (Canvas == nullptr) return boxes;
  platform::qt::Canvas& c = *Canvas;
  const int before = c.font.height;
  // As the axis writes them: in the chart's font, half a font above their ticks.
  c.font.height = FontHeight;
  const PlotRect& area = EfficiencyAxisArea;
  const int offset = FontHeight / 2 + 1;
  const int x = Trunc(area.left + 1.5 * HalfFont);
  for (int j = 1; j <= 5; ++j) {
    const int y = Trunc(area.bottom - static_cast<double>(j) * area.Height() / 5 - offset);
    const QString number = QString::number(20 * j) + QLatin1Char('%');
    // With the air a label or a line keeps from them.
    boxes.push_back(
        {x - 2.0, y - 1.0, x + c.TextWidth(number) + 2.0, y + c.TextHeight(number) + 1.0});
  }
  c.font.height = before;
  return boxes;
}

void PlotFanCurves::DrawGrid(const PlotRect& area) {
  if (Canvas == nullptr) return;
  platform::qt::Canvas& c = *Canvas;
  GridDivisions = 7;
  c.pen.width = 1;
  c.pen.color = QColor(192, 192, 192);
  for (int k = 1; k <= 6; ++k) {
    // The horizontals run on to the efficiency axis because CurveArea.right is pulled in to the
    // fan's last flow.
    const int y = Trunc(PressureAxisArea.bottom - k * PressureAxisArea.Height() / 7.0);
    c.Line(area.left, y, EfficiencyAxisArea.left, y);
  }
  for (int k = 1; k <= 6; ++k) {
    const int x = Trunc(FlowLabelArea.left + k * FlowLabelArea.Width() / 7.0);
    c.Line(x, area.bottom, x, area.top);
  }
  c.pen.color = Qt::black;
  c.pen.width = ThinPen;
  for (const auto& [from, to] : MinorTicks()) c.Line(from.x(), from.y(), to.x(), to.y());
}

// Yields count minus one ticks inside each of the seven major divisions, since the major positions
// are left out: a count of 4 gives ticks at a quarter, a half and three quarters. A count of zero
// gives none.
std::vector<std::array<QPoint, 2>> PlotFanCurves::MinorTicks() const {
  const PlotRect& area = CurveArea;
  std::vector<std::array<QPoint, 2>> ticks;
  const double flowWidth = FlowLabelArea.Width();
  for (int d = 0; d <= 6 && FlowMinorTicks > 0; ++d) {
    const double x0 = FlowLabelArea.left + flowWidth * d / 7;
    for (int j = 1; j < FlowMinorTicks; ++j) {
      const int x = Trunc(x0 + j * flowWidth / (7.0 * FlowMinorTicks));
      ticks.push_back({QPoint(x, area.bottom), QPoint(x, Trunc(area.bottom - 0.6 * HalfFont))});
    }
  }
  const double g = PressureAxisArea.Height() / 7.0;
  for (int d = 0; d <= 6 && PressureMinorTicks > 0; ++d) {
    const double y0 = PressureAxisArea.bottom - d * g;
    for (int j = 1; j < PressureMinorTicks; ++j) {
      const int y = Trunc(y0 - j * g / PressureMinorTicks);
      ticks.push_back({QPoint(area.left, y), QPoint(Trunc(area.left + 0.6 * HalfFont), y)});
    }
  }
  for (int d = 0; d <= 6 && PowerMinorTicks > 0; ++d) {
    // The pressure area's heights serve here too, as SetCanvas gives both areas the same top and
    // bottom.
    const double y0 = PressureAxisArea.bottom - d * g;
    for (int j = 1; j < PowerMinorTicks; ++j) {
      const int y = Trunc(y0 - j * g / PowerMinorTicks);
      ticks.push_back(
          {QPoint(PowerAxisArea.left, y), QPoint(Trunc(PowerAxisArea.left - 0.6 * HalfFont), y)});
    }
  }
  return ticks;
}

// Lowers the canvas font one unit at a time, measuring again each pass, until the widest number
// plus half a chart font fits between two ticks. It stops at height 1 even if the numbers still
// don't fit, and leaves restoring the font to the caller.
void PlotFanCurves::FitFlowNumbers(double axisMax, int spacing) {
  if (Canvas == nullptr) return;
  // Tall narrow charts have a font taller than the ticks' spacing allows for their numbers.
  while (Canvas->font.height > 1 && WidestAxisLabel(axisMax) + HalfFont > spacing) {
    --Canvas->font.height;
  }
}
