/*
 * Draws the emblem from tables of strokes, blades, rings and letters, mapping their offsets to
 * canvas pixels through one Placement. The drawing order is the stacking order: spokes, blades,
 * rings, plate, details, then letters, so later parts cover earlier ones. Curves are flattened
 * into points because the outlines go to the canvas as polygons.
 */
#include "output/EmblemCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "output/Emblem.h"
#include "platform/qt/Canvas.h"

namespace emblem {

namespace {

// The outer ring's box in emblem offsets: the picture's extent.
constexpr double kLeft = 7.0;
constexpr double kTop = 8.0;
constexpr double kSize = 44.0;
constexpr int kCurveSteps = 12;

struct Placement {
  double left;
  double top;
  double scale;
  QPoint At(const Point& p) const {
    return {static_cast<int>(std::lround(left + p.dx * scale)),
            static_cast<int>(std::lround(top + p.dy * scale))};
  }
};

// A cubic curve from `from` as points, its start left out.
void AddCurve(std::vector<QPoint>& points, const Placement& at, const Point& from,
              const std::array<Point, 3>& c) {
  // Starts at 1 because the curve's start is already in the list. At the last step t is exactly 1,
  // so the curve ends on c[2], from which the callers begin the next curve.
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps;
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    points.push_back(at.At({a * from.dx + b * c[0].dx + d * c[1].dx + e * c[2].dx,
                            a * from.dy + b * c[0].dy + d * c[1].dy + e * c[2].dy}));
  }
}

void StrokeLine(platform::qt::Canvas& canvas, const Placement& at, const Stroke& s) {
  canvas.pen.color = s.white ? Qt::white : Qt::black;
  canvas.pen.width = std::max(1, static_cast<int>(std::lround(s.width * at.scale)));
  canvas.pen.style = platform::qt::PenStyle::Solid;
  const QPoint a = at.At({static_cast<double>(s.x1), static_cast<double>(s.y1)});
  const QPoint b = at.At({static_cast<double>(s.x2), static_cast<double>(s.y2)});
  canvas.Line(a.x(), a.y(), b.x(), b.y());
}

}  // namespace

void DrawOnCanvas(platform::qt::Canvas& canvas, const QRect& box) {
  const double scale = std::min(box.width(), box.height()) / kSize;
  // A box without width or height gives a scale of zero or less, and nothing is drawn.
  if (scale <= 0.0) return;
  // For a box 88 wide and 100 high at 0, 0 the scale is 2, left is -14 and top is -10, so the
  // offset (7, 8) lands on pixel (0, 6).
  const Placement at{box.left() + (box.width() - kSize * scale) / 2 - kLeft * scale,
                     box.top() + (box.height() - kSize * scale) / 2 - kTop * scale, scale};

  for (const Stroke& spoke : kSpokes) StrokeLine(canvas, at, spoke);
  // StrokeLine leaves the pen as the last spoke needed it, so colour and width are set again.
  canvas.pen.color = Qt::black;
  canvas.pen.width = 1;
  canvas.brush.color = Qt::black;
  canvas.brush.style = platform::qt::BrushStyle::Solid;
  for (const Blade& blade : kBlades) {
    std::vector<QPoint> outline{at.At(blade.start), at.At(blade.lineTo)};
    AddCurve(outline, at, blade.lineTo, blade.curve1);
    AddCurve(outline, at, blade.curve1[2], blade.curve2);
    canvas.Polygon(outline);
  }
  // The rings are outlines alone; a solid brush would cover the spokes and blades inside them.
  canvas.brush.style = platform::qt::BrushStyle::Clear;
  canvas.pen.width = std::max(1, static_cast<int>(std::lround(scale)));
  for (const Ring& ring : kRings) {
    std::vector<QPoint> outline{at.At(ring.start)};
    AddCurve(outline, at, ring.start, ring.curve1);
    AddCurve(outline, at, ring.curve1[2], ring.curve2);
    canvas.Polygon(outline);
  }
  for (const Stroke& bar : kPlate) StrokeLine(canvas, at, bar);
  for (const Stroke& detail : kDetails) StrokeLine(canvas, at, detail);

  // The letters stand on their base lines; the canvas places a text by its cell's top.
  for (const Letter& letter : kLetters) {
    // A letter of size 10 at scale 1 has a cell of 20, and its text starts 16 pixels above the
    // base line.
    const int cell = std::max(1, static_cast<int>(std::lround(2 * letter.size * scale)));
    canvas.font.face = QStringLiteral("Times New Roman");
    canvas.font.height = cell;
    canvas.font.bold = true;
    canvas.font.angle = 0;
    canvas.font.color = Qt::white;
    const QPoint base = at.At({kCentre.dx + letter.dx, kCentre.dy - letter.dy});
    const QString text = QString::fromLatin1(letter.text);
    canvas.TextOut(base.x(), base.y() - static_cast<int>(std::lround(0.8 * cell)), text);
  }
}

}  // namespace emblem
