// Where the fan-curve charts put their curve labels, read as a customer reads them at every
// window shape a user can make (wide, square and tall ones, a portrait monitor's): each curve's
// label (the pressure, power and efficiency curves', and the system curve's once a point is
// clicked) is written, whole inside the curve area (the frame from the pressure axis to the
// efficiency axis, never among the efficiency axis's numbers), near its own curve as drawn, and
// clear of every stroke and every number, on screen, copied and printed, with the operating
// point clicked across the chart's width. With DROVAN_SCREENSHOTS naming a folder, the tall
// window and its copy are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ChartStrokes.h"
#include "CurveDuty.h"
#include "FanCurveWindowSurfaces.h"
#include "PageSweep.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PlotFanCurves.h"
#include "output/PlotLabels.h"
#include "output/ResultPages.h"
#include "output/VIVForm.h"
#include "platform/core/ChartLabels.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

using platform::qt::RecordingCanvas;

namespace {

// The window's least width, which its figures set for each fan and units.
constexpr int kLeast = windowshape::kLeastWidth;

// The window shapes: the usual landscape ones and the tall ones of a portrait monitor or of a
// window pulled long.
const QSize kShapes[] = {QSize(742, 650),  QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080),
                         QSize(600, 1000), QSize(900, 1200), QSize(768, 1366),  QSize(1080, 1920)};

// The distance from a point to a rectangle (0 inside it).
double Distance(QPointF p, const QRectF& r) {
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

// The distance from a drawn curve (its points joined) to a rectangle, walked a pixel at a time.
double Distance(const std::vector<QPoint>& curve, const QRectF& r) {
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
platform::chartlabels::Curve AsCurve(const std::vector<QPoint>& points) {
  platform::chartlabels::Curve curve;
  for (const QPoint& p : points) curve.emplace_back(p.x(), p.y());
  return curve;
}

// The distance from a text to the nearest curve of `others` but its own and those that are the
// same line as its own (a reader sees one line there): to be read as its own curve's, the text
// stands nearer its own.
double NearestOther(const std::vector<QPoint>& own,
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

// The line drawn right after a text, solid, in its colour: where it runs from the text to the
// label's own curve (Joins), the line that joins a label standing off its curve to it.
const RecordingCanvas::Op* JointOf(const RecordingCanvas& c, const RecordingCanvas::Op& text) {
  const auto k = static_cast<std::size_t>(&text - c.ops.data());
  if (k + 1 >= c.ops.size()) return nullptr;
  const RecordingCanvas::Op& op = c.ops[k + 1];
  return op.kind == RecordingCanvas::Kind::Line && op.pen.color == text.font.color &&
                 op.pen.style == platform::qt::PenStyle::Solid
             ? &op
             : nullptr;
}

// Whether the joint runs from the text's box (its air and a pen's ink off its letters) to a
// point of its own curve as drawn.
bool Joins(const RecordingCanvas::Op& joint, const QRectF& text, const std::vector<QPoint>& own) {
  return Distance(QPointF(joint.points[0]), text) <= 4 + plotFanCurves->ThickPen &&
         Distance(own, QRectF(QPointF(joint.points[1]), QSizeF(0, 0))) <= 1.5;
}

// The curves of a recorded fan-curve chart as drawn: the longest stroke in the pressure's and
// in the power's colour, and of the long black ones the first (the efficiency, drawn with the
// fan's curves) and, with a system curve, the last. The chart draws the closure curves and
// writes their per cents before the fan's curves: a closure of none, as long as the fan's curve
// it runs on, is not taken for it.
struct DrawnCurves {
  std::vector<QPoint> pressure, power, efficiency, system;
};
DrawnCurves CurvesOf(const RecordingCanvas& c, bool system) {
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
void ExpectLabelsInPlace(const RecordingCanvas& c, bool system, const std::string& what,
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
    if (joint != nullptr && Joins(*joint, r, *own[i])) continue;
    EXPECT_LE(off, 2.0 * plot.FontHeight)
        << what << ": \"" << text << "\" stands " << off << " px from its curve";
    // Read as its own curve's where others share its colour: SE and SYS, the pressure and power
    // labels and their closure curves.
    std::vector<const std::vector<QPoint>*> alike;
    for (const chartstrokes::Stroke& s : strokes) {
      if (s.points.size() >= 10 && s.colour == labels[i].colour) alike.push_back(&s.points);
    }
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
int ExpectClosureLabelsInPlace(const RecordingCanvas& c, const std::string& what,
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
    const chartstrokes::Stroke* own = nullptr;
    std::vector<const chartstrokes::Stroke*> others;
    std::size_t k = 0;
    for (const chartstrokes::Stroke& s : closures) {
      if (s.colour != op.font.color) continue;
      if (k++ == order) {
        own = &s;
      } else {
        others.push_back(&s);
      }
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
    if (joint != nullptr && Joins(*joint, box->rect, own->points)) continue;
    const bool beside = mine < theirs && (!withinReach || mine <= 2.5 * plot.FontHeight);
    apart += beside ? 0 : 1;
    EXPECT_TRUE(beside) << at << " at " << box->rect.left() << "," << box->rect.top() << "-"
                        << box->rect.right() << "," << box->rect.bottom() << " stands " << mine
                        << " px from its own curve and " << theirs
                        << " px from another of its colour (font " << plot.FontHeight << " px)";
  }
  return apart;
}

class CurveLabelPlaces : public SampleProgram {
 protected:
  // The duty of the type selected in the units given, and the fan-curve window opened from
  // "VIV Curves" with all five closures or none, at the curves alone until a click.
  // The duty at `open` of the middle size's wide-open volume; the closures' per cents where
  // given instead of the dialog's own.
  void Open(const std::string& type, int accessories, bool metric, bool closures = false,
            double open = 0.7, const std::vector<const char*>& percents = {}) {
    SwitchUnits(false);
    curveduty::Select(*w, type.c_str(), accessories, curveduty::kShort, open);
    if (HasFatalFailure()) return;
    SwitchUnits(metric);
    w->VIVCurves1Click();
    ASSERT_NE(FormVIVClosures, nullptr);
    for (QCheckBox* box : FormVIVClosures->CheckBoxClosure) box->setChecked(closures);
    for (std::size_t k = 0; k < percents.size() && k < 5; ++k) {
      FormVIVClosures->EditClosure[k]->setText(QString::fromLatin1(percents[k]));
    }
    FormVIVClosures->ButtonAcceptVIVSettingsClick();
    graph = FormGraphSelectedOutput;
    ASSERT_TRUE(graph != nullptr && graph->isVisible());
    name_ = type + (metric ? " metric" : " english") + (closures ? " closures" : "");
  }

  // The window at the shape named (the least width where it names kLeast), or the test stops.
  void Resize(const QSize& size) {
    ASSERT_TRUE(windowshape::Resize(*graph, size)) << name_;
    shape_ = windowshape::Name(graph->size());
  }
  // The window pulled as narrow as it goes at the height given (as low as it goes at 1): the
  // shape it takes.
  void Shrink(int height) {
    graph->resize(1, height);
    QApplication::processEvents();
    shape_ = windowshape::Name(graph->size());
  }

  // A click at a fraction of the chart's width (beside the fan's data it leaves the point);
  // the x clicked.
  int Click(double fraction) {
    Screen();
    const PlotRect area = plotFanCurves->CurveArea;
    const int x = area.left + static_cast<int>(fraction * area.Width());
    graph->PaintBoxCurvesMouseDown(x, 10);
    return x;
  }

  RecordingCanvas Screen() const { return windowsurfaces::Screen(*graph); }
  RecordingCanvas Copied() const { return windowsurfaces::Copied(*graph, w->MakePageContext()); }
  RecordingCanvas Printed(bool landscape) const {
    return windowsurfaces::Printed(*graph, QPageSize::Letter, landscape, w->MakePageContext());
  }

  // The window's surfaces with the point clicked at each of the fractions: screen and copy,
  // printed both ways at the fractions listed in printedAt.
  void ExpectEverySurface(const std::vector<double>& clicks, const std::vector<double>& printedAt,
                          bool everything = true) {
    for (const double at : clicks) {
      Click(at);
      const bool system = graph->CurveOnly == 0;
      const std::string what = name_ + " " + shape_ + " clicked at " +
                               std::to_string(static_cast<int>(std::lround(100 * at))) + " %";
      ExpectLabelsInPlace(Screen(), system, what + " screen", everything);
      ExpectLabelsInPlace(Copied(), system, what + " copy", everything);
      if (std::find(printedAt.begin(), printedAt.end(), at) != printedAt.end()) {
        ExpectLabelsInPlace(Printed(false), system, what + " printed portrait", everything);
        ExpectLabelsInPlace(Printed(true), system, what + " printed landscape", everything);
      }
    }
  }

  // The window and its copy as PNGs, named by the shape.
  void Shots(const std::string& name) const {
    const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString base = QDir(folder).filePath(QString::fromStdString("curve-labels-" + name));
    // As a person sees it: the row laid out for the figures last shown.
    QApplication::processEvents();
    graph->grab().toImage().save(base + "-screen.png");
    const QSize box = graph->PaintBoxCurves->size();
    QImage copy = platform::qt::NewBitmap(box.width(), box.height() + box.height() / 10);
    {
      QPainter painter(&copy);
      platform::qt::PainterCanvas canvas(painter);
      graph->DrawClipboardBitmap(canvas, box.width(), box.height(), w->MakePageContext());
    }
    copy.save(base + "-copy.png");
  }

  // Every fan type the Conditions page lists.
  std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (int i = 0; i < w->ComboBoxFanName->count(); ++i) {
      types.push_back(w->ComboBoxFanName->itemText(i).left(5).trimmed().toStdString());
    }
    return types;
  }

  // The sweep over the types listed from `from` to before `to`.
  void SweepTypes(std::size_t from, std::size_t to);
  // The closures' per cents of the types listed from `from` to before `to`.
  void ClosurePercentsOfTypes(std::size_t from, std::size_t to);

  TFormGraphSelectedOutput* graph = nullptr;
  std::string name_, shape_;
};

}  // namespace

// Three types (a forward-curved, a radial and an airfoil fan), English and metric, at every
// window shape: before any click (the curves alone) and with the point clicked at seven places
// across the width, on screen and copied; printed both ways at one point of the tall shapes. At
// the tall shapes also without the grid, where nothing marks the frame's top.
TEST_F(CurveLabelPlaces, FanCurveWindowAtEveryShape) {
  const struct {
    const char* type;
    int accessories;
    bool metric;
  } kDuties[] = {{"J", 7, true}, {"W", 2, false}, {"H", 0, true}};
  for (const auto& duty : kDuties) {
    Open(duty.type, duty.accessories, duty.metric);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kShapes) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      const bool tall = shape.height() > shape.width();
      const std::string what = name_ + " " + shape_ + " curves alone";
      if (graph->CurveOnly != 0) {
        ExpectLabelsInPlace(Screen(), false, what + " screen");
        ExpectLabelsInPlace(Copied(), false, what + " copy");
      }
      ExpectEverySurface({0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95},
                         tall ? std::vector<double>{0.8} : std::vector<double>{});
      if (tall) {
        plotFanCurves->ShowGrid = 0;
        name_ += " no grid";
        ExpectEverySurface({0.1, 0.5, 0.9}, {});
        name_.resize(name_.size() - 8);
        plotFanCurves->ShowGrid = 1;
      }
      if (shape == QSize(1080, 1920) && std::string(duty.type) == "J") Shots("tall-1080x1920");
    }
    graph->close();
  }
}

// Every type the sample data hold, English and metric in turn, with 0 to 7 accessories: at the
// tall shapes with the point clicked every 4 % of the width from 1 % to 97 %, at the others
// every 12 %, on screen and copied, and printed both ways at three points of the tallest. In
// three parts of the types, which run side by side.
void CurveLabelPlaces::SweepTypes(std::size_t from, std::size_t to) {
  std::vector<double> fine, coarse;
  for (int at = 1; at <= 99; at += 4) fine.push_back(at / 100.0);
  for (int at = 1; at <= 99; at += 12) coarse.push_back(at / 100.0);
  const std::vector<std::string> types = Types();
  ASSERT_GE(types.size(), 10U);
  for (std::size_t k = from; k < std::min(to, types.size()); ++k) {
    Open(types[k], static_cast<int>(k % 8), k % 2 == 1);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kShapes) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      ExpectEverySurface(shape.height() > shape.width() ? fine : coarse,
                         shape == QSize(1080, 1920) ? std::vector<double>{0.21, 0.49, 0.81}
                                                    : std::vector<double>{},
                         false);
    }
    graph->close();
  }
}

// The narrow tall windows a person makes by pulling the window long and thin, metric with the
// five closure curves and English without: the curves alone and with the point clicked across
// the width, on screen and copied, every label (the closures' per cents too) once, inside the
// curve area, near its curve, clear of every line and text, at a readable size.
TEST_F(CurveLabelPlaces, NarrowTallWindowsKeepEveryLabelLegible) {
  const QSize kNarrow[] = {QSize(700, 1900), QSize(640, 1900), QSize(kLeast, 1400),
                           QSize(kLeast, 1100), QSize(kLeast, 1900)};
  const struct {
    const char* type;
    int accessories;
    bool metric, closures;
  } kDuties[] = {{"J", 7, true, true}, {"W", 2, false, false}};
  for (const auto& duty : kDuties) {
    Open(duty.type, duty.accessories, duty.metric, duty.closures);
    if (HasFatalFailure()) return;
    for (const QSize& shape : kNarrow) {
      ASSERT_NO_FATAL_FAILURE(Resize(shape));
      const auto check = [&](const RecordingCanvas& c, bool system, const std::string& what) {
        ExpectLabelsInPlace(c, system, what);
        ExpectClosureLabelsInPlace(c, what);
        pagesweep::ExpectLabelsReadableSize(c, *plotFanCurves, what);
      };
      const std::string what = name_ + " " + shape_;
      check(Screen(), false, what + " curves alone screen");
      check(Copied(), false, what + " curves alone copy");
      for (const double at : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        const int x = Click(at);
        const std::string clicked =
            what + " clicked at " + std::to_string(static_cast<int>(std::lround(100 * at))) + " %";
        const RecordingCanvas screen = Screen();
        // The click is read on the chart as it is drawn: the operating point's line stands
        // where the click was.
        EXPECT_TRUE(chartstrokes::HasPointLineAt(screen, x))
            << clicked << ": no operating point's line at the click's x " << x;
        check(screen, graph->CurveOnly == 0, clicked + " screen");
        check(Copied(), graph->CurveOnly == 0, clicked + " copy");
      }
      if (duty.closures) Shots("narrow-" + shape_);
    }
    graph->close();
  }
}

// Each closure's per cent stands beside its own closure curve, not beside a neighbour of its
// colour, with the five closures, for every type in metric or in English units: at the least
// width pulled tall and at a portrait monitor's shape for every type, at each of the other
// narrow tall shapes and the usual window shapes for every third type in turn; the curves alone
// and with the point clicked at three places, on screen and copied; and printed both ways. In
// parts of the types, which run side by side.
void CurveLabelPlaces::ClosurePercentsOfTypes(std::size_t from, std::size_t to) {
  std::vector<QSize> shapes = {QSize(kLeast, 1900), QSize(1080, 1920),   QSize(700, 1900),
                               QSize(640, 1900),    QSize(kLeast, 1400), QSize(kLeast, 1100)};
  for (const QSize& shape : kShapes) {
    if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
  }
  const std::vector<std::string> types = Types();
  ASSERT_GE(types.size(), 10U);
  int apart = 0, shown = 0;
  for (std::size_t k = from; k < std::min(to, types.size()); ++k) {
    for (const bool other : {false, true}) {
      // In the other units at the two tallest shapes only.
      Open(types[k], static_cast<int>(k % 8), (k % 2 == 0) != other, true);
      if (HasFatalFailure()) return;
      for (std::size_t s = 0; s < shapes.size(); ++s) {
        if ((s >= 2 && (s + k) % 3 != 0) || (other && s >= 2)) continue;
        const QSize& shape = shapes[s];
        ASSERT_NO_FATAL_FAILURE(Resize(shape));
        for (const double at : {-1.0, 0.3, 0.6, 0.9}) {
          if (at >= 0) Click(at);
          const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
          for (const bool copy : {false, true}) {
            const RecordingCanvas drawn = copy ? Copied() : Screen();
            const std::string surface = what + (copy ? " copy" : " screen");
            apart += ExpectClosureLabelsInPlace(drawn, surface);
            // The curves' labels too, and no line through any label or per cent.
            ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, surface, false);
            shown += 10;
          }
        }
      }
      if (other) {
        graph->close();
        continue;
      }
      // Printed both ways, with the point last clicked: the page's chart whatever the window.
      for (const bool landscape : {false, true}) {
        apart += ExpectClosureLabelsInPlace(
            Printed(landscape), name_ + (landscape ? " printed landscape" : " printed portrait"));
        shown += 10;
      }
      graph->close();
    }
  }
  RecordProperty("apart", std::to_string(apart) + " of " + std::to_string(shown));
}

// A narrow tall window crowded with closure curves, where a per cent finds free room near its
// curve only far along it from its end, or none within reach of it: every per cent and label
// stands clear of every line, each per cent nearer its own closure curve than any other of its
// colour (further off where it must).
TEST_F(CurveLabelPlaces, CrowdedClosurePercentsKeepClearOfEveryLine) {
  const std::vector<std::string> types = Types();
  const auto type = std::find(types.begin(), types.end(), "HDW");
  ASSERT_NE(type, types.end());
  Open(*type, static_cast<int>((type - types.begin()) % 8), true, true);
  if (HasFatalFailure()) return;
  // Its least width (wider than 500) pulled tall.
  const std::pair<QSize, std::vector<double>> kClicks[] = {
      {QSize(kLeast, 1900), {0.25, 0.41, 0.65}}};
  for (const auto& [shape, clicks] : kClicks) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : clicks) {
      Click(at);
      const std::string what = name_ + " " + shape_ + " clicked at " + std::to_string(at);
      for (const bool copy : {false, true}) {
        const RecordingCanvas drawn = copy ? Copied() : Screen();
        ExpectClosureLabelsInPlace(drawn, what + (copy ? " copy" : " screen"), false);
        ExpectLabelsInPlace(drawn, true, what + (copy ? " copy" : " screen"), false);
      }
    }
  }
}

// A closure of 0 % is the open fan: its power curve is the fan's power curve and its pressure
// curve runs on the fan's until it parts from it near its end. Each per cent stands near its own
// curve, read as its own among the others of its colour, and so does every curve's label (the
// pressure label beside the closure of none as beside any other), on screen and copied.
TEST_F(CurveLabelPlaces, AClosureOfNoneIsTheFansCurve) {
  SwitchUnits(false);
  curveduty::Select(*w, "J", 3, curveduty::kShort);
  if (HasFatalFailure()) return;
  SwitchUnits(true);
  w->VIVCurves1Click();
  ASSERT_NE(FormVIVClosures, nullptr);
  const char* const kPercents[] = {"0", "30", "50", "70", "100"};
  for (int k = 0; k < 5; ++k) {
    FormVIVClosures->CheckBoxClosure[k]->setChecked(true);
    FormVIVClosures->EditClosure[k]->setText(QString::fromLatin1(kPercents[k]));
  }
  FormVIVClosures->ButtonAcceptVIVSettingsClick();
  graph = FormGraphSelectedOutput;
  ASSERT_TRUE(graph != nullptr && graph->isVisible());
  name_ = "J metric closures from 0 %";
  for (const QSize& shape : {QSize(1024, 768), QSize(700, 1900)}) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : {-1.0, 0.5}) {
      if (at >= 0) Click(at);
      const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
      for (const bool copy : {false, true}) {
        const RecordingCanvas drawn = copy ? Copied() : Screen();
        ExpectClosureLabelsInPlace(drawn, what + (copy ? " copy" : " screen"));
        ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, what + (copy ? " copy" : " screen"));
      }
    }
  }
}

TEST_F(CurveLabelPlaces, ClosurePercentsBesideTheirOwnCurvesFirstHalf) {
  ClosurePercentsOfTypes(0, 7);
}

TEST_F(CurveLabelPlaces, ClosurePercentsBesideTheirOwnCurvesSecondHalf) {
  ClosurePercentsOfTypes(7, 100);
}

// The smallest window a person can make (its least size, as narrow as the figures' row under
// the chart lets it and as low as it goes), and that least width pulled tall: metric with the
// five closures, the curves are drawn and every label is legible on screen and copied.
TEST_F(CurveLabelPlaces, TheSmallestWindowKeepsItsCurvesAndLabels) {
  Open("J", 7, true, true);
  if (HasFatalFailure()) return;
  Shrink(1);
  const QSize least = graph->size();
  for (const QSize& shape : {least, QSize(least.width(), 1900)}) {
    ASSERT_NO_FATAL_FAILURE(Resize(shape));
    for (const double at : {-1.0, 0.2, 0.5, 0.8}) {
      if (at >= 0) Click(at);
      const std::string what = name_ + " " + shape_ + (at < 0 ? " curves alone" : " clicked");
      // Each surface checked right after it is drawn: the plotter then holds its layout.
      const auto check = [&](const RecordingCanvas& c, const std::string& surface) {
        EXPECT_GT(plotFanCurves->CurveArea.Width(), c.surface.width() / 4) << surface;
        ExpectLabelsInPlace(c, graph->CurveOnly == 0, surface);
        ExpectClosureLabelsInPlace(c, surface);
        pagesweep::ExpectLabelsReadableSize(c, *plotFanCurves, surface);
      };
      check(Screen(), what + " screen");
      check(Copied(), what + " copy");
    }
    Shots("smallest-" + shape_);
  }
  RecordProperty("least", std::to_string(least.width()) + "x" + std::to_string(least.height()));
}

// The figures' row under the chart shows each field's whole text, as drawn, at the least
// window and at a few widths above it: metric and English, the curves alone and with the point
// clicked, and a large fan's large figures (its largest size near wide open).
TEST_F(CurveLabelPlaces, TheFiguresRowShowsEveryFigureWhole) {
  const auto expectWhole = [&](const std::string& what) {
    EXPECT_EQ(windowsurfaces::CutField(*graph), "") << what;
  };
  for (const bool metric : {true, false}) {
    Open("J", 3, metric, true);
    if (HasFatalFailure()) return;
    for (const int large : {0, 1}) {
      if (large == 1) {
        // The largest size's figures near wide open: the flow and the power take most digits.
        graph->PaintBoxCurvesMouseDown(plotFanCurves->CurveArea.right - 2, 10);
      }
      Shrink(416);
      const int least = graph->width();
      for (const int width : {least, least + 40, 600, 742}) {
        ASSERT_NO_FATAL_FAILURE(Resize(QSize(width, 700)));
        for (const double at : {-1.0, 0.15, 0.5, 0.85}) {
          if (at >= 0) Click(at);
          Screen();
          QApplication::processEvents();
          graph->grab();
          expectWhole(name_ + " " + std::to_string(graph->width()) + " wide" +
                      (at < 0 ? "" : " clicked at " + std::to_string(at)));
        }
      }
      RecordProperty(metric ? "least metric" : "least english", least);
    }
    graph->close();
  }
}

// The charts where a label once stood nearer another curve of its colour than its own, level
// with one, past its reach or across two curves: a closure of 0 % among the five at a wide
// window and a duty near wide open; the dialog's closures at a duty of 40 % in narrow tall
// windows; clicks at a quarter to a third of the width at the least width pulled tall; the
// landscape print. Every label, the per cents too, stands beside its own curve or off in clear
// room joined to it, on screen, copied and printed.
TEST_F(CurveLabelPlaces, LabelsOnceReadAsAnotherCurvesStandBesideTheirOwn) {
  const struct {
    const char* type;
    bool metric;
    double open;
    QSize shape;
    std::vector<const char*> percents;
    std::vector<double> clicks;
    bool printed;
  } cases[] = {
      {"H", false, 0.9, QSize(2400, 1200), {"0", "80", "60", "40", "100"}, {0.09}, false},
      {"NVE", false, 0.4, QSize(600, 1900), {}, {-1, 0.16, 0.5}, false},
      {"UC", true, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"XJ", true, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"HDW", false, 0.4, QSize(600, 1900), {}, {-1, 0.5}, false},
      {"J", false, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.31, 0.37}, false},
      {"K", false, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.37}, false},
      {"W", true, 0.7, QSize(kLeast, 1900), {}, {0.25, 0.37}, false},
      {"J", true, 0.4, QSize(1024, 768), {}, {0.4}, true},
      {"JDW", true, 0.4, QSize(1024, 768), {}, {0.4}, true},
  };
  for (const auto& c : cases) {
    // The dialog's own per cents where the case names none.
    Open(c.type, 3, c.metric, true, c.open,
         c.percents.empty() ? std::vector<const char*>{"100", "80", "60", "40", "20"} : c.percents);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Resize(c.shape));
    for (const double at : c.clicks) {
      if (at >= 0) Click(at);
      const std::string what =
          name_ + " at " + std::to_string(c.open) + " " + shape_ +
          (at < 0 ? " curves alone" : " clicked at " + std::to_string(at));
      // Each surface checked right after it is drawn: the plotter then holds its layout.
      const auto check = [&](const RecordingCanvas& drawn, const std::string& surface) {
        ExpectClosureLabelsInPlace(drawn, what + " " + surface);
        ExpectLabelsInPlace(drawn, graph->CurveOnly == 0, what + " " + surface, false);
      };
      check(Screen(), "screen");
      check(Copied(), "copy");
      if (c.printed) check(Printed(true), "printed landscape");
    }
    graph->close();
  }
}

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepFirstThird) { SweepTypes(0, 5); }

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepSecondThird) { SweepTypes(5, 9); }

TEST_F(CurveLabelPlaces, EveryTypeShapeAndClickSweepLastThird) { SweepTypes(9, 100); }

// A label with no place beside its curve at any font stands in the clear room left, whole
// inside the curve area, and a thin line of its colour joins its box's edge to its own curve;
// where the curve area has no clear room at all, it is left out: never across a line, never
// outside the frame.
TEST(CurveLabelPlacer, ALabelWithNoPlaceBesideItsCurveIsJoinedToItOrLeftOut) {
  const platform::chartlabels::Curve own = {{20, 100}, {110, 40}, {200, 20}};
  for (const bool room : {true, false}) {
    SCOPED_TRACE(room ? "room far off" : "no room");
    platform::chartlabels::Chart chart;
    chart.plot = {10, 10, 410, 110};
    // Level rules too close for any text over the curve, and right of it room or a label.
    for (double y = 12; y < 110; y += 4) chart.rules.push_back({false, y, 10, 230});
    chart.placed.push_back({230, 10, room ? 230.0 : 410.0, 110});
    RecordingCanvas canvas;
    canvas.font.color = Qt::red;
    plotlabels::CurveLabelPlacer placer;
    placer.Place(
        canvas, chart, own, 1, QStringLiteral("SYS"),
        [](double, double) {
          return plotlabels::Offsets{{0, 0}};
        },
        6, 1, 1);
    const RecordingCanvas::Op* text = canvas.FindText(QStringLiteral("SYS"));
    const auto joint = std::find_if(canvas.ops.begin(), canvas.ops.end(), [](const auto& op) {
      return op.kind == RecordingCanvas::Kind::Line;
    });
    if (!room) {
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
    EXPECT_EQ(joint->pen.color, QColor(Qt::red));
    // From the box's edge (with its air) to the curve's end, the point of it nearest the box.
    EXPECT_LE(Distance(QPointF(joint->points[0]), box), 4);
    EXPECT_EQ(joint->points[1], QPoint(200, 20));
  }
}

// A chart of a large font (a big window's, above three times the smallest a label is read in)
// crowded with level rules a band apart, the label's curve along one of them: where the bands
// leave room for half the chart's font, the label is written lower than the chart's font, never
// lower than a third of the chart's, and never across a rule: where only a lower font would
// fit, it is left out.
TEST(CurveLabelPlacer, ALabelShrinksToNoLessThanAThirdOfTheChartsFont) {
  const QString text = QStringLiteral("SYSTEM");
  for (const int font : {30, 36, 45}) {
    for (const int fits : {font / 2, 9}) {
      SCOPED_TRACE(std::to_string(font) + " px, bands for " + std::to_string(fits) + " px");
      RecordingCanvas canvas;
      canvas.font.height = fits;
      // The rules' cells and a pixel of air either side of the text's cell.
      const int band = canvas.TextHeight(text) + 4;
      canvas.font.height = font;
      platform::chartlabels::Chart chart;
      chart.plot = {10, 10, 610, 10.0 + 24 * band};
      for (int k = 1; k < 24; ++k) chart.rules.push_back({false, 10.0 + k * band, 10, 610});
      platform::chartlabels::Curve own;
      for (int x = 20; x <= 600; x += 20) own.emplace_back(x, 10.0 + 12 * band);
      plotlabels::CurveLabelPlacer placer;
      placer.Place(
          canvas, chart, own, 15, text,
          [](double, double th) {
            return plotlabels::Offsets{{0, -th - 2}, {0, 2}};
          },
          font / 2, 1, 1);
      const RecordingCanvas::Op* written = canvas.FindText(text);
      // Where only a font below a third of the chart's fits, left out rather than written
      // across the rules.
      if (fits > font / 3) {
        ASSERT_NE(written, nullptr);
      }
      if (written == nullptr) continue;
      EXPECT_GE(written->font.height, font / 3);
      EXPECT_LT(written->font.height, font);
      canvas.font.height = written->font.height;
      const double top = written->points.front().y();
      const double bottom = top + canvas.TextHeight(text);
      for (const platform::chartlabels::Rule& r : chart.rules) {
        EXPECT_FALSE(r.at > top && r.at < bottom) << "a rule at " << r.at << " through the text";
      }
    }
  }
}
