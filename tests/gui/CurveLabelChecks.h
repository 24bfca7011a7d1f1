#pragma once
// How a recorded fan-curve chart's curve labels are checked where a customer reads them: each
// written once, whole inside the curve area, near its own curve as drawn and read as its own
// among the curves of its colour, or off in clear room joined to it by a joining line that reads
// as one; the closures' per cents beside their own closure curves.
#include <gtest/gtest.h>

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ChartStrokes.h"
#include "JoiningLineChecks.h"
#include "PageSweep.h"
#include "output/GlobalObjects.h"
#include "output/PlotFanCurves.h"
#include "output/PlotLabels.h"
#include "platform/core/ChartLabels.h"
#include "platform/qt/Canvas.h"

namespace curvelabelchecks {

using platform::qt::RecordingCanvas;

// The distance from a point to a rectangle (0 inside it).
inline double Distance(QPointF p, const QRectF& r) {
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

// The distance from a drawn curve (its points joined) to a rectangle, walked a pixel at a time.
inline double Distance(const std::vector<QPoint>& curve, const QRectF& r) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
    const QPointF a = curve[i], b = curve[i + 1];
    const int steps = std::max(1, static_cast<int>(std::ceil(QLineF(a, b).length())));
    for (int k = 0; k <= steps; ++k)
      nearest = std::min(nearest, Distance(a + (b - a) * k / steps, r));
  }
  return nearest;
}

// A drawn curve as the chart's labels read it.
inline platform::chartlabels::Curve AsCurve(const std::vector<QPoint>& points) {
  platform::chartlabels::Curve curve;
  for (const QPoint& p : points) curve.emplace_back(p.x(), p.y());
  return curve;
}

// The distance from a text to the nearest curve of `others` but its own and those that are the
// same line as its own (a reader sees one line there): to be read as its own curve's, the text
// stands nearer its own.
inline double NearestOther(const std::vector<QPoint>& own,
                           const std::vector<const std::vector<QPoint>*>& others, const QRectF& r) {
  const platform::chartlabels::Curve mine = AsCurve(own);
  double nearest = std::numeric_limits<double>::infinity();
  for (const std::vector<QPoint>* other : others) {
    if (other->empty() || *other == own || platform::chartlabels::SameLine(mine, AsCurve(*other))) {
      continue;
    }
    nearest = std::min(nearest, Distance(*other, r));
  }
  return nearest;
}

// The line drawn right after a text in its colour lightened: the line that joins a label
// standing off its curve to it.
inline const RecordingCanvas::Op* JointOf(const RecordingCanvas& c,
                                          const RecordingCanvas::Op& text) {
  const auto k = static_cast<std::size_t>(&text - c.ops.data());
  if (k + 1 >= c.ops.size()) return nullptr;
  const RecordingCanvas::Op& op = c.ops[k + 1];
  return op.kind == RecordingCanvas::Kind::Line &&
                 op.pen.color == plotlabels::JoinColour(text.font.color)
             ? &op
             : nullptr;
}

// Whether the joint runs from the text's box (its air and a pen's ink off its letters) to its
// own curve as drawn; where it does, it reads as a joining line among every other line and
// text of the surface and the curves alike (those of its colour but its own and the same line
// as its own), or the fault is reported.
inline bool Joins(const RecordingCanvas& c, const RecordingCanvas::Op& text,
                  const RecordingCanvas::Op& joint, const QRectF& box,
                  const std::vector<QPoint>& own,
                  const std::vector<const std::vector<QPoint>*>& alike, const std::string& what) {
  if (Distance(QPointF(joint.points[0]), box) > 4 + plotFanCurves->ThickPen) return false;
  std::vector<joinchecks::Segment> lines;
  for (const RecordingCanvas::Op& op : c.ops) {
    if (op.kind == RecordingCanvas::Kind::Line && &op != &joint) {
      lines.push_back({{op.points[0].x(), op.points[0].y()}, {op.points[1].x(), op.points[1].y()}});
    }
  }
  std::vector<QRectF> texts;
  for (const pagesweep::Box& b : pagesweep::CanvasBoxes(c)) {
    if (b.rect != box) texts.push_back(b.rect);
  }
  const platform::chartlabels::Curve mine = AsCurve(own);
  std::vector<platform::chartlabels::Curve> others;
  for (const std::vector<QPoint>* other : alike) {
    if (other->empty() || *other == own) continue;
    platform::chartlabels::Curve curve = AsCurve(*other);
    if (!platform::chartlabels::SameLine(mine, curve)) others.push_back(std::move(curve));
  }
  std::vector<const platform::chartlabels::Curve*> told;
  for (const auto& curve : others) told.push_back(&curve);
  EXPECT_EQ(joinchecks::Fault(joint, text.font.color, text.font.height,
                              2.5 * plotFanCurves->FontHeight - 1, mine, lines, texts, told),
            "")
      << what << ": the joining line of \"" << text.text.toStdString() << "\"";
  return true;
}

// The curves of a recorded fan-curve chart as drawn: the longest stroke in the pressure's and
// in the power's colour, and of the long black ones the first (the efficiency, drawn with the
// fan's curves) and, with a system curve, the last. The chart draws the closure curves and
// writes their per cents before the fan's curves: a closure of none, as long as the fan's curve
// it runs on, is not taken for it.
struct DrawnCurves {
  std::vector<QPoint> pressure, power, efficiency, system;
};
inline DrawnCurves CurvesOf(const RecordingCanvas& c, bool system) {
  std::size_t fans = 0;
  for (std::size_t k = 0; k < c.ops.size(); ++k) {
    const RecordingCanvas::Op& op = c.ops[k];
    if (op.kind == RecordingCanvas::Kind::Text && op.text.endsWith(QLatin1Char('%')) &&
        (op.font.color == QColor(Qt::blue) || op.font.color == QColor(Qt::red))) {
      fans = k + 1;
    }
  }
  DrawnCurves d;
  std::vector<std::vector<QPoint>> black;
  for (const chartstrokes::Stroke& s : chartstrokes::CanvasStrokes(c, fans)) {
    if (s.points.size() < 10) continue;  // rules and ticks
    if (s.colour == QColor(Qt::blue) && s.points.size() > d.pressure.size()) d.pressure = s.points;
    if (s.colour == QColor(Qt::red) && s.points.size() > d.power.size()) d.power = s.points;
    if (s.colour == QColor(Qt::black)) black.push_back(s.points);
  }
  if (!black.empty()) d.efficiency = black.front();
  if (system && black.size() > 1) d.system = black.back();
  return d;
}

// Every curve's label written once, whole inside the curve area, within two of the chart's font
// heights of its own curve as drawn, clear of every line and of every other text (the axes'
// numbers among them); with everything, every text of the surface readable too.
inline void ExpectLabelsInPlace(const RecordingCanvas& c, bool system, const std::string& what,
                                bool everything = true) {
  const PlotFanCurves& plot = *plotFanCurves;
  const QRectF area(QPointF(plot.CurveArea.left, plot.CurveArea.top),
                    QPointF(plot.EfficiencyAxisArea.left, plot.CurveArea.bottom));
  const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
  const DrawnCurves drawn = CurvesOf(c, system);
  const std::vector<pagesweep::CurveLabel> labels = pagesweep::CurveLabels(system);
  const std::vector<const std::vector<QPoint>*> own = {&drawn.pressure, &drawn.power,
                                                       &drawn.efficiency, &drawn.system};
  // Every curve drawn, by colour: the fan's, the system curve, the closure curves.
  const std::vector<chartstrokes::Stroke> strokes = chartstrokes::CanvasStrokes(c);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string& text = labels[i].text;
    ASSERT_FALSE(own[i]->empty()) << what << ": the curve labelled \"" << text << "\" not drawn";
    std::vector<QRectF> found;
    for (const pagesweep::Box& b : boxes) {
      if (b.text == text) found.push_back(b.rect);
    }
    ASSERT_EQ(found.size(), 1U) << what << ": \"" << text << "\" written " << found.size()
                                << " times";
    const QRectF& r = found.front();
    // Where it stands off its curve, joined to it.
    const auto written = std::find_if(c.ops.begin(), c.ops.end(), [&](const auto& op) {
      return op.kind == RecordingCanvas::Kind::Text && op.text.toStdString() == text &&
             op.font.color == labels[i].colour;
    });
    const RecordingCanvas::Op* joint = written == c.ops.end() ? nullptr : JointOf(c, *written);
    EXPECT_TRUE(area.contains(r)) << what << ": \"" << text << "\" at " << r.left() << ","
                                  << r.top() << "-" << r.right() << "," << r.bottom()
                                  << " outside the curve area " << area.left() << "," << area.top()
                                  << "-" << area.right() << "," << area.bottom();
    const double off = Distance(*own[i], r);
    // Read as its own curve's where others share its colour: SE and SYS, the pressure and power
    // labels and their closure curves.
    std::vector<const std::vector<QPoint>*> alike;
    for (const chartstrokes::Stroke& s : strokes) {
      if (s.points.size() >= 10 && s.colour == labels[i].colour) alike.push_back(&s.points);
    }
    if (joint != nullptr && Joins(c, *written, *joint, r, *own[i], alike, what)) continue;
    EXPECT_LE(off, 2.0 * plot.FontHeight)
        << what << ": \"" << text << "\" stands " << off << " px from its curve";
    const double theirs = NearestOther(*own[i], alike, r);
    EXPECT_LT(off, theirs) << what << ": \"" << text << "\" stands " << off
                           << " px from its curve and " << theirs
                           << " px from another of its colour";
    for (const pagesweep::Box& b : boxes) {
      const QRectF shared = r.intersected(b.rect);
      EXPECT_FALSE(b.rect != r && shared.width() > 1 && shared.height() > 1)
          << what << ": \"" << text << "\" runs into \"" << b.text << "\"";
    }
  }
  pagesweep::ExpectCurveLabelsShown(c, system, what);
  pagesweep::ExpectLabelsClearOfLines(c, plot, what);
  if (!everything) return;
  pagesweep::ExpectReadable(boxes, QRectF(QPointF(0, 0), QSizeF(c.surface)), {}, {}, what);
  pagesweep::ExpectNoRuleThroughText(c, boxes, std::max(8, c.surface.height() / 20), what);
}

// The closure curves' per cents (in the curve area, in a curve's colour, ending in "%"): each
// written once in its colour, whole inside the curve area, and read as its own closure curve's:
// nearer it than any other closure curve of its colour and than the fan's curve drawn in it (a
// curve that is the same line as its own is none to tell it from), and within two and a half
// of the chart's font heights of it. The chart draws every closure curve (solid strokes in the
// curves' colours, after the operating point's dotted lines) before any per cent and writes the per
// cents in the curves' order: the n-th per cent of a colour belongs to the n-th closure curve of
// it. Returns how many per cents stand apart from their own curve.
inline int ExpectClosureLabelsInPlace(const RecordingCanvas& c, const std::string& what,
                                      bool withinReach = true) {
  const PlotFanCurves& plot = *plotFanCurves;
  const QRectF area(QPointF(plot.CurveArea.left, plot.CurveArea.top),
                    QPointF(plot.EfficiencyAxisArea.left, plot.CurveArea.bottom));
  const std::vector<pagesweep::Box> boxes = pagesweep::CanvasBoxes(c);
  const auto isPercent = [&](const RecordingCanvas::Op& op) {
    return op.kind == RecordingCanvas::Kind::Text && op.text.endsWith(QLatin1Char('%')) &&
           op.font.color != QColor(Qt::black) && op.points[0].x() < plot.EfficiencyAxisArea.left;
  };
  // The closure curves: the solid strokes in colour before the first per cent.
  std::vector<chartstrokes::Stroke> closures;
  for (const auto& op : c.ops) {
    if (isPercent(op)) break;
    if (op.kind != RecordingCanvas::Kind::Line || op.pen.style != platform::qt::PenStyle::Solid ||
        (op.pen.color != QColor(Qt::blue) && op.pen.color != QColor(Qt::red))) {
      continue;
    }
    if (!closures.empty() && closures.back().colour == op.pen.color &&
        closures.back().points.back() == op.points[0]) {
      closures.back().points.push_back(op.points[1]);
    } else {
      closures.push_back({op.pen.color, {op.points[0], op.points[1]}});
    }
  }
  const DrawnCurves fan = CurvesOf(c, false);
  std::vector<std::pair<std::string, QRgb>> seen;
  // Per colour: the per cents written, and the first curve the next one may belong to.
  std::map<QRgb, std::size_t> written, next;
  for (const auto& op : c.ops) written[op.font.color.rgb()] += isPercent(op) ? 1 : 0;
  int apart = 0;
  for (const auto& op : c.ops) {
    if (!isPercent(op)) continue;
    const std::string text = op.text.toStdString();
    const std::string at = what + ": the closure's \"" + text + "\"";
    // Its own curve: of the closure curves of its colour the one as far on as the per cent.
    std::size_t order = 0;
    for (const auto& [t, colour] : seen) order += colour == op.font.color.rgb() ? 1 : 0;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::pair{text, op.font.color.rgb()}), 0)
        << at << " written twice in one colour";
    seen.emplace_back(text, op.font.color.rgb());
    std::vector<const chartstrokes::Stroke*> ofColour;
    for (const chartstrokes::Stroke& s : closures) {
      if (s.colour == op.font.color) ofColour.push_back(&s);
    }
    // Where a per cent of the colour is left out (no clear room near its curve), each written
    // one belongs to the curve, of those after the last one's, its joining line ends on or it
    // stands nearest.
    std::size_t& first = next[op.font.color.rgb()];
    if (written[op.font.color.rgb()] < ofColour.size()) {
      const RecordingCanvas::Op* joint = JointOf(c, op);
      const QRectF from = joint != nullptr ? QRectF(QPointF(joint->points[1]), QSizeF(0, 0))
                                           : QRectF(QPointF(op.points[0]), QSizeF(1, 1));
      double best = std::numeric_limits<double>::infinity();
      for (std::size_t j = first; j < ofColour.size(); ++j) {
        const double off = Distance(ofColour[j]->points, from);
        if (off < best) best = off, order = j;
      }
    }
    first = order + 1;
    const chartstrokes::Stroke* own = order < ofColour.size() ? ofColour[order] : nullptr;
    std::vector<const chartstrokes::Stroke*> others;
    for (const chartstrokes::Stroke* s : ofColour) {
      if (s != own) others.push_back(s);
    }
    EXPECT_NE(own, nullptr) << at << ": no closure curve of its own";
    // Its ink: of the boxes of its text the one nearest its anchor.
    const auto box = std::min_element(
        boxes.begin(), boxes.end(), [&](const pagesweep::Box& a, const pagesweep::Box& b) {
          const auto off = [&](const pagesweep::Box& x) {
            return x.text != text ? std::numeric_limits<double>::infinity()
                                  : Distance(QPointF(op.points[0]), x.rect);
          };
          return off(a) < off(b);
        });
    if (own == nullptr || box == boxes.end() || box->text != text) {
      ADD_FAILURE() << at << " not found";
      continue;
    }
    EXPECT_TRUE(area.contains(box->rect)) << at << " outside the curve area";
    const double mine = Distance(own->points, box->rect);
    // The other closures of its colour and the fan's curve drawn in it.
    std::vector<const std::vector<QPoint>*> alike = {
        op.font.color == QColor(Qt::blue) ? &fan.pressure : &fan.power};
    for (const chartstrokes::Stroke* s : others) alike.push_back(&s->points);
    const double theirs = NearestOther(own->points, alike, box->rect);
    // Off in clear room, joined to its curve by a line, where no place beside it is clear.
    const RecordingCanvas::Op* joint = JointOf(c, op);
    if (joint != nullptr && Joins(c, op, *joint, box->rect, own->points, alike, at)) continue;
    const bool beside = mine < theirs && (!withinReach || mine <= 2.5 * plot.FontHeight);
    apart += beside ? 0 : 1;
    EXPECT_TRUE(beside) << at << " at " << box->rect.left() << "," << box->rect.top() << "-"
                        << box->rect.right() << "," << box->rect.bottom() << " stands " << mine
                        << " px from its own curve and " << theirs
                        << " px from another of its colour (font " << plot.FontHeight << " px)";
  }
  return apart;
}

}  // namespace curvelabelchecks
