#pragma once
// The strokes of a fan-curve chart read back from a drawing: on a recorded canvas the lines
// joined end to start in one colour, in a PDF its curve segments; every stroke that reaches
// into the chart's frame stays inside it, and the system curve ends where it meets the frame.
#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "PageSweep.h"
#include "output/PlotFanCurves.h"
#include "platform/qt/Canvas.h"

namespace chartstrokes {

struct Stroke {
  QColor colour;
  std::vector<QPoint> points;
};

// The canvas's lines from its op `from` on (white ones, which clear, left out), each joined to
// the stroke before it where it starts at that stroke's end in its colour.
inline std::vector<Stroke> CanvasStrokes(const platform::qt::RecordingCanvas& c,
                                         std::size_t from = 0) {
  std::vector<Stroke> strokes;
  for (std::size_t k = from; k < c.ops.size(); ++k) {
    const auto& op = c.ops[k];
    if (op.kind != platform::qt::RecordingCanvas::Kind::Line || op.pen.color == QColor(Qt::white)) {
      continue;
    }
    if (!strokes.empty() && strokes.back().colour == op.pen.color &&
        strokes.back().points.back() == op.points[0]) {
      strokes.back().points.push_back(op.points[1]);
    } else {
      strokes.push_back({op.pen.color, {op.points[0], op.points[1]}});
    }
  }
  return strokes;
}

// Where a click at a fraction of the chart's width lands inside the fan's data (they start at
// about 3 % of its last flow): the x of the first column at or past it that has them, which
// lies within two columns of it.
inline int ClickInData(const PlotFanCurves& plot, double fraction) {
  const int width = plot.CurveArea.Width();
  int column = static_cast<int>(std::ceil(fraction * width));
  while (column * plot.MaxFlow / width < plot.FirstFlow()) ++column;
  EXPECT_LE(column, fraction * width + 2) << fraction << " of the width has no data";
  return plot.CurveArea.left + column;
}

// Whether the operating point's upright (dark green) stands within a pixel of x.
inline bool HasPointLineAt(const platform::qt::RecordingCanvas& c, int x) {
  return std::any_of(c.ops.begin(), c.ops.end(), [&](const auto& op) {
    return op.kind == platform::qt::RecordingCanvas::Kind::Line &&
           op.pen.color == QColor(Qt::darkGreen) && op.points[0].x() == op.points[1].x() &&
           std::abs(op.points[0].x() - x) <= 1;
  });
}

// The chart's frame as drawn: from the pressure axis to the power axis, from the top of the
// curve area to the flow axis.
inline QRect Frame(const PlotFanCurves& plot) {
  return QRect(QPoint(plot.CurveArea.left, plot.CurveArea.top),
               QPoint(plot.PowerAxisArea.left, plot.CurveArea.bottom));
}

// Every stroke with a point inside the frame (the curves, the system curve, the grid, the
// operating point's lines; not the axes' ticks, which start on it) keeps every point within it.
inline void ExpectStrokesInsideFrame(const platform::qt::RecordingCanvas& c,
                                     const PlotFanCurves& plot, const std::string& what) {
  const QRect frame = Frame(plot);
  const QRect inside = frame.adjusted(1, 1, -1, -1);
  int reported = 0;
  for (const Stroke& s : CanvasStrokes(c)) {
    bool in = false;
    for (const QPoint& p : s.points) in = in || inside.contains(p);
    if (!in) continue;
    for (const QPoint& p : s.points) {
      if (!frame.contains(p) && ++reported <= 3) {
        ADD_FAILURE() << what << ": a " << s.colour.name().toStdString() << " stroke reaches "
                      << p.x() << "," << p.y() << " outside the frame " << frame.left() << ","
                      << frame.top() << "-" << frame.right() << "," << frame.bottom();
      }
    }
  }
}

// The system curve (a black stroke from the foot of the pressure axis) runs up to the frame's
// top and ends there.
inline void ExpectSystemCurveEndsAtTheTop(const platform::qt::RecordingCanvas& c,
                                          const PlotFanCurves& plot, const std::string& what) {
  const QRect frame = Frame(plot);
  int found = 0;
  for (const Stroke& s : CanvasStrokes(c)) {
    if (s.colour == QColor(Qt::black) && s.points.front() == frame.bottomLeft() &&
        s.points.size() > 2) {
      ++found;
      EXPECT_EQ(s.points.back().y(), frame.top()) << what << ": the system curve ends at "
                                                  << s.points.back().x() << ","
                                                  << s.points.back().y();
    }
  }
  EXPECT_EQ(found, 1) << what << ": the system curve";
}

// A PDF chart's curve segments (drawn between the frame and the operating point's line) lie
// within its frame; with endsAtTop, one black segment (the system curve's last) ends on the
// frame's top.
inline void ExpectPdfCurvesInsideFrame(const std::vector<pagesweep::PdfLine>& lines,
                                       bool endsAtTop, const std::string& what) {
  const pagesweep::PdfChart chart = pagesweep::FindPdfChart(lines);
  ASSERT_TRUE(chart.found) << what << ": no chart";
  ASSERT_LT(chart.curvesFrom, chart.curvesTo) << what << ": no curves";
  int atTop = 0, reported = 0;
  for (std::size_t i = chart.curvesFrom; i < chart.curvesTo; ++i) {
    const pagesweep::PdfLine& l = lines[i];
    for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
      if ((x < chart.left || x > chart.right || y < chart.bottom || y > chart.top) &&
          ++reported <= 3) {
        ADD_FAILURE() << what << ": a line " << l.x1 << "," << l.y1 << "-" << l.x2 << ","
                      << l.y2 << " (" << l.r << " " << l.g << " " << l.b
                      << ") leaves the chart " << chart.left << "," << chart.bottom << "-"
                      << chart.right << "," << chart.top;
      }
    }
    if (l.r == 0 && l.g == 0 && l.b == 0 && l.y2 == chart.top) ++atTop;
  }
  if (endsAtTop) {
    EXPECT_EQ(atTop, 1) << what << ": the system curve ends at the frame's top";
  }
}

}  // namespace chartstrokes
