// The canvas placer on charts made up at random (a family of curves of one colour, some with
// figures endless, no number or out of all measure, a grid now and then, plots from the least
// to 1500 pixels each way, fonts at once and twice the size): every text written stands whole
// inside the plot, crossed by no rule, curve, other text or line joining an earlier text to its
// curve, and where a line of its colour follows it, that line runs from its box to its own
// curve; no label costs more than the bound.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "JoiningLineChart.h"
#include "JoiningLineChecks.h"
#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"
#include "platform/core/ChartPlacement.h"
#include "platform/qt/Canvas.h"

namespace {

namespace cl = platform::chartlabels;
using platform::qt::RecordingCanvas;

// The box of a text written on the canvas, at the font it was written in.
cl::Box WrittenBox(RecordingCanvas& canvas, const RecordingCanvas::Op& op) {
  const int font = canvas.font.height;
  canvas.font.height = op.font.height;
  const cl::Box box{op.points[0].x() + 0.0, op.points[0].y() + 0.0,
                    op.points[0].x() + canvas.TextWidth(op.text) + 0.0,
                    op.points[0].y() + canvas.TextHeight(op.text) + 0.0};
  canvas.font.height = font;
  return box;
}

// Whether a text written runs across a line drawn before it.
bool AcrossAnEarlierLine(RecordingCanvas& canvas) {
  for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
    if (canvas.ops[i].kind != RecordingCanvas::Kind::Text) continue;
    const cl::Box box = WrittenBox(canvas, canvas.ops[i]);
    for (std::size_t j = 0; j < i; ++j) {
      const RecordingCanvas::Op& line = canvas.ops[j];
      if (line.kind == RecordingCanvas::Kind::Line &&
          cl::SegmentMeets({line.points[0].x(), line.points[0].y()},
                           {line.points[1].x(), line.points[1].y()}, box)) {
        return true;
      }
    }
  }
  return false;
}

RC_GTEST_PROP(CurveLabelPlacerCharts, EveryTextWrittenIsClearAndJoinedToItsCurve, ()) {
  const int w = *rc::gen::inRange(40, 1501), h = *rc::gen::inRange(40, 1501);
  const int font = *rc::gen::element(13, 26);
  cl::Chart marks;
  marks.plot = {10, 10, 10.0 + w, 10.0 + h};
  if (*rc::gen::arbitrary<bool>()) {
    for (int k = 1; k < 7; ++k) {
      marks.rules.push_back({true, 10 + k * w / 7.0, 10, 10.0 + h});
      marks.rules.push_back({false, 10 + k * h / 7.0, 10, 10.0 + w});
    }
  }
  const int count = *rc::gen::inRange(1, 6);
  const double odd[] = {1e25, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  std::vector<cl::Curve> curves;
  for (int k = 0; k < count; ++k) {
    const double rise = *rc::gen::inRange(-30, 31) / 10.0, gap = *rc::gen::inRange(0, 40);
    const int spoilt =
        *rc::gen::inRange(-20, 4);  // a point out of all measure, where not less than 0
    cl::Curve c;
    for (int x = 0; x <= w; x += 4) {
      c.emplace_back(10 + x, 10 + h / 2.0 + rise * (x - w / 2.0) + k * gap);
    }
    if (spoilt >= 0) c[c.size() / 2].second = odd[spoilt % 3];
    curves.push_back(std::move(c));
  }
  marks.curves = curves;
  RecordingCanvas canvas;
  canvas.font.height = font;
  canvas.font.color = Qt::blue;
  plotlabels::CurveLabelPlacer placer;
  std::vector<const cl::Curve*> all;
  for (const cl::Curve& c : curves) all.push_back(&c);
  for (std::size_t k = 0; k < curves.size(); ++k) {
    std::vector<const cl::Curve*> alike = all;
    alike.erase(alike.begin() + static_cast<long>(k));
    const std::size_t before = canvas.ops.size();
    placer.Place(
        canvas, marks, curves[k], *rc::gen::inRange<std::size_t>(0, curves[k].size()),
        QString::number(20 * k) + "%",
        [&](double, double th) {
          return plotlabels::Offsets{{0, -th - 2}, {0, 2}};
        },
        font / 2, 1, 1, &alike, 2.5 * font - 1);
    const cl::Work most = cl::MostWork(alike.size());
    RC_ASSERT(placer.MostWork().places <= most.places);
    RC_ASSERT(placer.MostWork().segments <= most.segments);
    for (std::size_t i = before; i < canvas.ops.size(); ++i) {
      const RecordingCanvas::Op& op = canvas.ops[i];
      if (op.kind != RecordingCanvas::Kind::Text) continue;
      const cl::Box box = WrittenBox(canvas, op);
      RC_ASSERT(op.font.height >= std::min(8, font));
      RC_ASSERT(box.left > marks.plot.left && box.right < marks.plot.right &&
                box.low > marks.plot.low && box.high < marks.plot.high);
      for (const cl::Rule& r : marks.rules) RC_ASSERT_FALSE(r.Crosses(box));
      for (const cl::Curve& c : curves) RC_ASSERT_FALSE(cl::CurveMeets(c, box));
      // Of the labels placed, its own box (with its air) alone meets its text.
      RC_ASSERT(std::count_if(placer.Placed().begin(), placer.Placed().end(),
                              [&](const cl::Box& b) { return b.Meets(box); }) == 1);
      if (i + 1 < canvas.ops.size() && canvas.ops[i + 1].kind == RecordingCanvas::Kind::Line) {
        // Joined: from the box (its air) to its own curve, as a joining line reads.
        const RecordingCanvas::Op& joint = canvas.ops[i + 1];
        const cl::Box start{joint.points[0].x() - 4.0, joint.points[0].y() - 4.0,
                            joint.points[0].x() + 4.0, joint.points[0].y() + 4.0};
        RC_ASSERT(start.Meets(box));
        std::vector<joinchecks::Segment> lines;
        for (const cl::Rule& r : marks.rules) {
          lines.push_back(r.upright ? joinchecks::Segment{{r.at, r.from}, {r.at, r.to}}
                                    : joinchecks::Segment{{r.from, r.at}, {r.to, r.at}});
        }
        for (const cl::Curve& c : curves) {
          for (std::size_t j = 0; j + 1 < c.size(); ++j) {
            if (std::isfinite(c[j].first + c[j].second + c[j + 1].first + c[j + 1].second)) {
              lines.emplace_back(c[j], c[j + 1]);
            }
          }
        }
        std::vector<QRectF> texts;
        for (std::size_t j = 0; j < canvas.ops.size(); ++j) {
          const RecordingCanvas::Op& other = canvas.ops[j];
          if (j != i + 1 && other.kind == RecordingCanvas::Kind::Line) {
            lines.push_back({{other.points[0].x(), other.points[0].y()},
                             {other.points[1].x(), other.points[1].y()}});
          }
          if (j != i && other.kind == RecordingCanvas::Kind::Text) {
            const cl::Box b = WrittenBox(canvas, other);
            texts.emplace_back(QPointF(b.left, b.low), QPointF(b.right, b.high));
          }
        }
        const std::string fault =
            joinchecks::Fault(joint, op.font.color, op.font.height, 2.5 * font - 1, curves[k],
                              lines, texts, cl::TellApart(curves[k], alike));
        RC_ASSERT(fault == std::string());
      }
    }
  }
  RC_ASSERT_FALSE(AcrossAnEarlierLine(canvas));
}

// A long label whose curve lies among rules too close for text stands in the room far right,
// joined to its curve by a line that runs through a window among the rules; a short label whose
// curve runs along the window's top, written later, keeps off that line: lower where the line
// leaves room under its curve only for a lower font. The same where the later label's marks
// differ from the first's (the placer marks its cells anew, the line among them).
TEST(CurveLabelPlacerCharts, ALaterLabelKeepsOffAnEarlierLabelsJoiningLine) {
  const cl::Curve first = joiningline::First(262);
  const cl::Curve& later = joiningline::kLater;
  const cl::Chart marks = joiningline::Chart(262);
  const auto below = [](double, double) { return plotlabels::Offsets{{0, 2}}; };
  for (const bool sameMarks : {true, false}) {
    SCOPED_TRACE(sameMarks ? "the same marks" : "other marks");
    RecordingCanvas canvas;
    canvas.font.height = 13;
    canvas.font.color = Qt::blue;
    plotlabels::CurveLabelPlacer placer;
    placer.Place(canvas, marks, first, 2, QStringLiteral("FIRST CURVE"), below, 6, 1, 1);
    const auto joint = std::find_if(canvas.ops.begin(), canvas.ops.end(), [](const auto& op) {
      return op.kind == RecordingCanvas::Kind::Line;
    });
    ASSERT_NE(joint, canvas.ops.end());
    // Through the window.
    EXPECT_EQ(joint->points[0].y(), 110);
    EXPECT_GT(joint->points[0].x(), 300);
    EXPECT_EQ(joint->points[1], QPoint(262, 110));
    cl::Chart laterMarks = marks;
    if (!sameMarks) laterMarks.rules.push_back({true, 405, 10, 20});
    placer.Place(canvas, laterMarks, later, 1, QStringLiteral("B"), below, 6, 1, 1);
    ASSERT_NE(canvas.FindText(QStringLiteral("B")), nullptr);
    EXPECT_FALSE(AcrossAnEarlierLine(canvas));
  }
}

}  // namespace
