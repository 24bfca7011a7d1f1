// Drawing primitives: each writes its operators at once to the content stream, so the order of
// calls is the painting order. Numbers go through the locale-free formatter and are never
// "nan" or "inf"; point indexes stay inside the point buffer and colours inside the palette.
#include <algorithm>
#include <cmath>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/SheetInk.h"
#include "drawings/sheet/TextExtent.h"
#include "output/PdfText.h"
#include "platform/core/Cp1252.h"

using pdftext::Finite;
using pdftext::Format;

namespace {

struct Rgb {
  int r, g, b;
};
// White, black, magenta, cyan, red.
constexpr Rgb kPalette[5] = {{1, 1, 1}, {0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 0, 0}};

// An index outside the table takes the nearest end, so -1 gives white and 9 gives red.
const Rgb& PaletteEntry(int index) { return kPalette[std::clamp(index, 0, 4)]; }

// The last usable index of the point buffer for a count taken from a caller.
int LastPoint(int n) { return std::min(n, PDFDrawings::kPoints - 1); }

}  // namespace

void PDFDrawings::DrawLine(double x1, double y1, double x2, double y2) {
  // The move is added before both the recording and the writing, so the ink holds the same page
  // coordinates as the stream.
  x1 += sheetShift_.dx, x2 += sheetShift_.dx, y1 += sheetShift_.dy, y2 += sheetShift_.dy;
  if (ink_) ink_->AddSegment(x1, y1, x2, y2);
  Line(Format("%.2f %.2f m %.2f %.2f l S", Finite(x1), Finite(y1), Finite(x2), Finite(y2)));
}

void PDFDrawings::DrawLineInt(int x1, int y1, int x2, int y2) {
  // Sheet moves are whole points.
  const int dx = static_cast<int>(sheetShift_.dx), dy = static_cast<int>(sheetShift_.dy);
  x1 += dx, x2 += dx, y1 += dy, y2 += dy;
  if (ink_) ink_->AddSegment(x1, y1, x2, y2);
  Line(Format("%d %d m %d %d l S", x1, y1, x2, y2));
}

// n is the last index, not a count: 3 draws the four segments 0 to 3, and a negative n draws none.
// DrawLine adds the sheet move, so the buffer must not contain it already.
void PDFDrawings::DrawSegments(int n) {
  for (int i = 0; i <= LastPoint(n); ++i) {
    const auto k = static_cast<std::size_t>(i);
    DrawLine(pointX[k], pointY[k], pointX2[k], pointY2[k]);
  }
}

// n is the last point's index. Below 1 it still draws the line from point 0 to point 1. The points
// form one path, stroked once at its end.
void PDFDrawings::DrawPolyline(int n) {
  const int last = n < 1 ? 1 : LastPoint(n);
  const double dx = sheetShift_.dx, dy = sheetShift_.dy;
  Line(Format("%.2f %.2f m", Finite(pointX[0] + dx), Finite(pointY[0] + dy)));
  for (int i = 1; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (ink_)
      ink_->AddSegment(pointX[k - 1] + dx, pointY[k - 1] + dy, pointX[k] + dx, pointY[k] + dy);
    // The last point is left to the line after the loop, which also carries the S that strokes the
    // path.
    if (i < last) Line(Format("%.2f %.2f l", Finite(pointX[k] + dx), Finite(pointY[k] + dy)));
  }
  const auto k = static_cast<std::size_t>(last);
  Line(Format("%.2f %.2f l S", Finite(pointX[k] + dx), Finite(pointY[k] + dy)));
}

void PDFDrawings::DrawQuad(double ox, double oy, double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4) {
  // The sheet move goes on the origin and not on the corner offsets, so a mirror of -1 does not
  // reverse it. The path stays open: no side is drawn from corner 4 back to corner 1.
  ox += sheetShift_.dx, oy += sheetShift_.dy;
  if (ink_) {
    ink_->AddSegment(ox + mirror * x1, oy + y1, ox + mirror * x2, oy + y2);
    ink_->AddSegment(ox + mirror * x2, oy + y2, ox + mirror * x3, oy + y3);
    ink_->AddSegment(ox + mirror * x3, oy + y3, ox + mirror * x4, oy + y4);
  }
  Line(Format("%.2f %.2f m", Finite(ox + mirror * x1), Finite(oy + y1)));
  Line(Format("%.2f %.2f l", Finite(ox + mirror * x2), Finite(oy + y2)));
  Line(Format("%.2f %.2f l", Finite(ox + mirror * x3), Finite(oy + y3)));
  Line(Format("%.2f %.2f l S", Finite(ox + mirror * x4), Finite(oy + y4)));
}

void PDFDrawings::DrawRect(double x, double y, double width, double height) {
  x += sheetShift_.dx, y += sheetShift_.dy;
  if (ink_) InkBoxOutline(x, y, width, height);
  Line(Format("%.2f %.2f %.2f %.2f re S", Finite(x), Finite(y), Finite(width), Finite(height)));
}

void PDFDrawings::FillBox(double x, double y, double width, double height, int color) {
  x += sheetShift_.dx, y += sheetShift_.dy;
  if (ink_) InkBoxOutline(x, y, width, height);
  // The colour must be set before the rectangle, since PDF allows no colour operator between
  // building a path and painting it.
  SetFillColor(color);
  Line(Format("%.2f %.2f %.2f %.2f re f", Finite(x), Finite(y), Finite(width), Finite(height)));
}

// Approximates the arc by one cubic curve, whose control points lie where the end tangents cut the
// chord moved outwards. For radius 100 about 0,0 from 0 to 90 degrees, the moved chord is y = -x +
// 155.23 and the tangent at the start (0, 100) is level, so the first control point is (55.23,
// 100). degToRad must be set first: at its initial 0 both ends fall on (cx + r, cy).
void PDFDrawings::DrawArc(double cx, double cy, double r, double angle1, double angle2) {
  const double t1 = angle1 * degToRad;
  const double t2 = angle2 * degToRad;
  // Start at the angle2 end, end at the angle1 end.
  const double sx = cx + r * std::cos(t2), sy = cy + r * std::sin(t2);
  const double ex = cx + r * std::cos(t1), ey = cy + r * std::sin(t1);
  const double mx = (sx + ex) * 0.5, my = (sy + ey) * 0.5;
  // The middle is the plain average of the angles, which decides the side the arc bulges to: 315
  // and 45 pass through 180, while 315 and 405 pass through 360.
  const double tm = t1 + (t2 - t1) * 0.5;
  const double ax = cx + r * std::cos(tm), ay = cy + r * std::sin(tm);
  // The chord moved outwards by 4/3 of its distance to the arc.
  const double dx = (ax - mx) * 4 * (1.0 / 3), dy = (ay - my) * 4 * (1.0 / 3);
  const double s2x = sx + dx, s2y = sy + dy;
  const double e2x = ex + dx, e2y = ey + dy;
  // Slopes below one point of run fall back to the raw difference.
  const double k = std::trunc(s2x - e2x) != 0 ? (s2y - e2y) / (s2x - e2x) : s2y - e2y;
  const double b = s2y - k * s2x;
  // A tangent is perpendicular to its radius, hence the negated run over rise. At an end level
  // with the centre the fallback gives a steep slope instead of a vertical: -100 for a radius of
  // 100.
  const double ks = std::trunc(sy - cy) != 0 ? -(sx - cx) / (sy - cy) : -(sx - cx);
  const double bs = sy - ks * sx;
  const double ke = std::trunc(ey - cy) != 0 ? -(ex - cx) / (ey - cy) : -(ex - cx);
  const double be = ey - ke * ex;
  double c1x = (bs - b) / (k - ks), c1y = k * c1x + b;
  double c2x = (be - b) / (k - ke), c2y = k * c2x + b;
  if (!std::isfinite(c1x) || !std::isfinite(c1y) || !std::isfinite(c2x) || !std::isfinite(c2y)) {
    // Parallel tangent and chord: a straight curve from the start to the end.
    c1x = sx, c1y = sy;
    c2x = ex, c2y = ey;
  }
  // Overwrites points 1 to 8 of the shared buffer, so points a caller has prepared there must be
  // drawn before an arc or filled in again after it. They are stored without the sheet move, which
  // WriteCurve adds.
  pointX[1] = sx, pointY[1] = sy;
  pointX[2] = c1x, pointY[2] = c1y;
  pointX[3] = c2x, pointY[3] = c2y;
  pointX[4] = ex, pointY[4] = ey;
  pointX[5] = mx, pointY[5] = my;
  pointX[6] = ax, pointY[6] = ay;
  pointX[7] = s2x, pointY[7] = s2y;
  pointX[8] = e2x, pointY[8] = e2y;
  WriteCurve(sx, sy, c1x, c1y, c2x, c2y, ex, ey);
  Line("S");
}

// Two half curves, upper then lower. Control points 1.33 r away bring the curve to about 0.75 x
// 1.33 = 0.9975 r at its top. Each half starts 0.05 across the centre line, so the halves overlap
// slightly where they meet. Unlike DrawArc, this leaves the point buffer alone.
void PDFDrawings::DrawCircle(double cx, double cy, double r) {
  WriteCurve(cx - r, cy - 0.05, cx - r, cy + 1.33 * r, cx + r, cy + 1.33 * r, cx + r, cy);
  Line("S");
  WriteCurve(cx + r, cy + 0.05, cx + r, cy - 1.33 * r, cx - r, cy - 1.33 * r, cx - r, cy);
  Line("S");
}

void PDFDrawings::DrawText(int font, int size, int scaleX, int scaleY, float x, float y,
                           std::string_view text) {
  x = static_cast<float>(x + sheetShift_.dx), y = static_cast<float>(y + sheetShift_.dy);
  // Kept even when no ink is recorded, because DrawRotatedText measures with them.
  inkFont_ = font, inkSize_ = size;
  if (ink_) {
    const TextExtent e = MeasureText(font, size, scaleX, scaleY, platform::Utf8ToCp1252(text));
    if (e.high > e.low) ink_->AddText({x, y + e.low, x + e.width, y + e.high});
  }
  // Glyphs are painted with the fill colour, so the stroke colour is written as rg here. This
  // replaces whatever SetFillColor had set.
  const Rgb& c = PaletteEntry(strokeColor);
  Line(Format("BT 0 TL /F%d %d Tf %d %d %d rg", std::clamp(font, 1, 14), size, c.r, c.g, c.b));
  Line(Format("%d 0 0 %d %6.2f %6.2f Tm (", scaleX, scaleY, Finite(x), Finite(y)) +
       pdftext::FromUtf8(text) + ") Tj");
  Line("ET %%</Element>");
}

void PDFDrawings::DrawRotatedText(int, int, int, int, double x, double y, double angle,
                                  std::string_view text) {
  // No font of its own: the text shows in the font and size of the last straight text.
  const double t = angle * degToRad;
  const double c = Finite(std::cos(t)), s = Finite(std::sin(t));
  x = Finite(x + sheetShift_.dx);
  y = Finite(y + sheetShift_.dy);
  if (ink_) {
    // The corners of the straight box turned about the start point.
    const TextExtent e = MeasureText(inkFont_, inkSize_, 1, 1, platform::Utf8ToCp1252(text));
    const double u[4] = {0, e.width, e.width, 0}, v[4] = {e.low, e.low, e.high, e.high};
    InkBox b{x, y, x, y};
    for (int i = 0; i < 4; ++i) {
      const double px = x + c * u[i] - s * v[i], py = y + s * u[i] + c * v[i];
      // Grows the box to cover each turned corner. At 90 degrees, a text 40 wide reaching from -3
      // to 9 covers x - 9 to x + 3 and y to y + 40.
      b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
    }
    if (e.high > e.low) ink_->AddText(b);
  }
  // This cm changes the coordinates of everything after it, and no q/Q pair encloses it. The two
  // cm lines at the end undo it, and their order matters: first the turn back, then the move back.
  Line(Format("%f %f %f %f %f %f cm", c, s, -s, c, x, y));
  Line("BT");
  Line("1 0 0 1 0 0 Tm");
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
  std::string shown = "(";
  shown += pdftext::FromUtf8(text);
  shown += ")Tj";
  Line(shown);
  Line("ET");
  Line(Format("%f %f %f %f 0 0 cm", c, -s, s, c));
  Line(Format("1 0 0 1 %f %f cm", -x, -y));
  Line("");
}

// Also sets the colour of later straight texts, which DrawText takes from strokeColor.
void PDFDrawings::SetStrokeColor(int index) {
  strokeColor = std::clamp(index, 0, 4);
  const Rgb& c = PaletteEntry(strokeColor);
  Line(Format("%d %d %d RG", c.r, c.g, c.b));
}

void PDFDrawings::SetFillColor(int index) {
  const Rgb& c = PaletteEntry(index);
  Line(Format("%d %d %d rg", c.r, c.g, c.b));
}

void PDFDrawings::SetLineWidth(int width) { Line(Format("%d w", width)); }

// Any other style writes nothing, so the dash in force stays.
void PDFDrawings::SetDash(int style) {
  switch (style) {
    case 1: Line("[] 0 d"); break;
    case 2: Line("[3] 0 d"); break;
    // The pattern repeats after 2 + 3 + 10 + 3 = 18, so a phase of 18 starts each line at the
    // beginning of the short dash.
    case 3: Line("[2 3 10 3] 18 d"); break;
    default: break;
  }
}

// Turns view offsets into sheet positions in place, for points 0 to 7 only. With mirror -1 and ox
// 200, an x of 10 becomes 190. A second call would place the points again, so they must be
// refilled between views.
void PDFDrawings::PlacePoints(double ox, double oy) {
  for (std::size_t i = 0; i < 8; ++i) {
    pointX[i] = mirror * pointX[i] + ox;
    pointY[i] = pointY[i] + oy;
  }
}

// Does the same for both ends of segments 0 to n, n being the last index.
void PDFDrawings::PlaceSegments(double ox, double oy, int n) {
  for (int i = 0; i <= LastPoint(n); ++i) {
    const auto k = static_cast<std::size_t>(i);
    pointX[k] = mirror * pointX[k] + ox;
    pointX2[k] = mirror * pointX2[k] + ox;
    pointY[k] += oy;
    pointY2[k] += oy;
  }
}

// Adds the sheet move itself, so callers pass unmoved points. It only builds the path: the caller
// must write the S.
void PDFDrawings::WriteCurve(double x0, double y0, double c1x, double c1y, double c2x,
                             double c2y, double x1, double y1) {
  const double dx = sheetShift_.dx, dy = sheetShift_.dy;
  x0 += dx, c1x += dx, c2x += dx, x1 += dx;
  y0 += dy, c1y += dy, c2y += dy, y1 += dy;
  if (ink_) {
    // The curve as eight chords.
    double px = x0, py = y0;
    for (int k = 1; k <= 8; ++k) {
      const double t = k / 8.0, u = 1 - t;
      // The cubic's weights, which add up to 1; halfway they are 1/8, 3/8, 3/8 and 1/8.
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      const double qx = a * x0 + b * c1x + c * c2x + d * x1;
      const double qy = a * y0 + b * c1y + c * c2y + d * y1;
      ink_->AddSegment(px, py, qx, qy);
      px = qx, py = qy;
    }
  }
  Line(Format("%.2f %.2f m", Finite(x0), Finite(y0)));
  Line(Format("%.2f %.2f %.2f %.2f %.2f %.2f c", Finite(c1x), Finite(c1y), Finite(c2x),
              Finite(c2y), Finite(x1), Finite(y1)));
}

// Needs ink_ set, which callers check, and a corner that already includes the sheet move.
void PDFDrawings::InkBoxOutline(double x, double y, double width, double height) {
  const double xs[4] = {x, x + width, x + width, x}, ys[4] = {y, y, y + height, y + height};
  ink_->AddPolygon(xs, ys, 4);
}
