// A label with no place beside its curve at any font stands in clear room joined to its own
// curve by a joining line: whole inside the plot, the line light, dashed and thin, from its box's
// edge to its curve, short and crossing nothing. Where the only clear room is further off than a
// joining line runs, where the plot has none, or where every line would end beside a curve of
// its colour as near as the label's margin, the label is left out: never across a line, never
// outside the frame, never joined from afar or to a place a reader cannot tell from another curve.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"
#include "platform/qt/Canvas.h"

namespace {

namespace cl = platform::chartlabels;
using platform::qt::RecordingCanvas;

TEST(CurveLabelPlacer, ALabelWithNoPlaceBesideItsCurveIsJoinedToItOrLeftOut) {
  const cl::Curve own = {{20, 100}, {110, 40}, {200, 22}};
  // A curve of its colour along the end of its own, a pixel off it.
  const cl::Curve beside = {{150, 23}, {200, 23}};
  const struct {
    const char* what;
    double rules;  // the rules run from the left to here
    bool taken;    // the room right of them taken by a label placed before
    bool alike;
    bool joined;
  } cases[] = {{"room near", 230, false, false, true},
               {"room further than a joining line runs", 330, false, false, false},
               {"no room", 230, true, false, false},
               {"room near, its curve's end beside one alike", 230, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cl::Chart chart;
    chart.plot = {10, 10, 410, 110};
    // Level rules too close for any text over the curve, and right of them room or a label.
    for (double y = 12; y < 110; y += 4) chart.rules.push_back({false, y, 10, c.rules});
    if (c.taken) chart.placed.push_back({c.rules, 10, 410, 110});
    if (c.alike) chart.curves.push_back(beside);
    const std::vector<const cl::Curve*> alike = {&beside};
    RecordingCanvas canvas;
    canvas.font.color = Qt::red;
    plotlabels::CurveLabelPlacer placer;
    placer.Place(
        canvas, chart, own, 1, QStringLiteral("SYS"),
        [](double, double) {
          return plotlabels::Offsets{{0, 0}};
        },
        6, 1, 1, c.alike ? &alike : nullptr);
    const RecordingCanvas::Op* text = canvas.FindText(QStringLiteral("SYS"));
    const auto joint = std::find_if(canvas.ops.begin(), canvas.ops.end(), [](const auto& op) {
      return op.kind == RecordingCanvas::Kind::Line;
    });
    if (!c.joined) {
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(joint, canvas.ops.end());
      continue;
    }
    ASSERT_NE(text, nullptr);
    const QPoint at = text->points.front();
    const QRectF box(at, QSizeF(canvas.TextWidth(QStringLiteral("SYS")),
                                canvas.TextHeight(QStringLiteral("SYS"))));
    EXPECT_GT(box.left(), 230);
    EXPECT_LT(box.right(), chart.plot.right);
    EXPECT_GT(box.top(), chart.plot.low);
    EXPECT_LT(box.bottom(), chart.plot.high);
    ASSERT_NE(joint, canvas.ops.end());
    EXPECT_EQ(joint->pen.color, plotlabels::JoinColour(Qt::red));
    EXPECT_EQ(joint->pen.style, platform::qt::PenStyle::Dash);
    EXPECT_EQ(joint->pen.width, 1);
    // From the box's edge (with its air) to the curve's end, the point of it nearest the box,
    // level between the rules.
    EXPECT_LE(std::abs(joint->points[0].x() - box.left()), 4);
    EXPECT_GT(joint->points[0].y(), 20);
    EXPECT_LT(joint->points[0].y(), 24);
    EXPECT_EQ(joint->points[1], QPoint(200, 22));
  }
}

}  // namespace
