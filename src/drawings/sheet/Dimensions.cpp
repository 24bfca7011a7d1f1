// Dimensions and leaders: dimension lines with arrowheads and the figure in inches and
// sixteenths between the two pieces, leaders with one arrowhead, and the diameter mark.
#include <algorithm>
#include <cmath>
#include <string>

#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sheet/SheetInk.h"
#include "drawings/sheet/TextExtent.h"
#include "output/PdfText.h"

namespace {

struct Fraction {
  double below;  // the row holds for a rest below this
  int numerator;
  int denominator;
};

// Sixteenths by the rest after the whole inches; the last row closes the gap up to the
// whole-inch threshold, so every rest gets a figure.
constexpr Fraction kFractions[] = {
    {0.05, 0, 0},   {0.08, 1, 16}, {0.14, 1, 8},   {0.2, 3, 16},  {0.27, 1, 4},  {0.33, 5, 16},
    {0.39, 3, 8},   {0.45, 7, 16}, {0.52, 1, 2},   {0.58, 9, 16}, {0.64, 5, 8},  {0.7, 11, 16},
    {0.77, 3, 4},   {0.83, 13, 16}, {0.89, 7, 8},  {0.96, 15, 16},
};
constexpr double kWholeThreshold = 0.97;

// Where a figure's ink reaches along the line from its anchor, as DrawDimension lays it out.
struct FigureReach {
  double left = 0, right = 0;
};

FigureReach ReachOf(const DimensionFigure& f, double dx, double scaleX, double scaleY) {
  auto width = [&](int size, const std::string& text) {
    return MeasureText(5, size, scaleX, scaleY, text).width;
  };
  FigureReach r{1e9, -1e9};
  auto cover = [&](double from, double to) {
    r.left = std::min(r.left, from);
    r.right = std::max(r.right, to);
  };
  if (f.whole > 0) {
    const std::string whole = pdftext::Format("%.0f", f.whole);
    cover(dx, dx + width(10, whole));
  }
  if (f.notAvailable) cover(-7, -7 + width(10, "N/A"));
  if (f.numerator > 0) {
    const double nx = f.numerator >= 10 ? 3.5 : 5.4;
    const double dxDen = f.denominator >= 10 ? 3.5 : 5.4;
    cover(nx, nx + width(5, std::to_string(f.numerator)));
    cover(dxDen, dxDen + width(5, std::to_string(f.denominator)));
    cover(4, 9);
  }
  return r;
}

}  // namespace

// A figure standing in the gap of a horizontal dimension line and wider than the gap opens the
// gap evenly (the figure stays centred) until its ink clears both pieces, never past the ends.
void PDFDrawings::OpenGapForFigure(int line01, int line23, const DimensionFigure& f, double dx) {
  if (line01 != 1 || line23 != 1 || dimTextDx != 0 || dimTextDy != 0) return;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(pointY[i] - pointY[0]) > 0.01) return;
  const double s = pointX[2] >= pointX[1] ? 1 : -1;
  // Points 0 to 3 run one way along the line.
  if (s * (pointX[1] - pointX[0]) < 0 || s * (pointX[3] - pointX[2]) < 0) return;
  constexpr double kClearance = 1;
  const double ax = (pointX[1] + pointX[2]) * 0.5;
  const FigureReach r = ReachOf(f, dx, textScaleX, textScaleY);
  if (r.right < r.left) return;
  const double lo = std::min(pointX[1], pointX[2]), hi = std::max(pointX[1], pointX[2]);
  const double open = std::max({0.0, lo - (ax + r.left - kClearance),
                                (ax + r.right + kClearance) - hi});
  if (open <= 0) return;
  pointX[1] = s > 0 ? std::max(pointX[1] - open, pointX[0]) : std::min(pointX[1] + open, pointX[0]);
  pointX[2] = s > 0 ? std::min(pointX[2] + open, pointX[3]) : std::max(pointX[2] - open, pointX[3]);
}

DimensionFigure SplitDimension(double value) {
  DimensionFigure f;
  if (!std::isfinite(value)) {
    f.notAvailable = true;
    return f;
  }
  // The whole inches are the number of times 1 can be taken from the value while the rest
  // stays above the threshold. Below 2^53 each value - n is exact, so this equals counting down.
  double whole = 0;
  if (value >= 0x1p52) {
    whole = std::ceil(value);  // every such double is whole already
  } else if (value > kWholeThreshold) {
    whole = std::ceil(value - kWholeThreshold);
    if (value - (whole - 1) <= kWholeThreshold) whole -= 1;
    if (value - whole > kWholeThreshold) whole += 1;
  }
  f.whole = whole;
  f.rest = value - whole;
  f.notAvailable = value < 0.01;
  if (f.rest > 0.05) {
    f.numerator = 15, f.denominator = 16;
    for (const Fraction& row : kFractions) {
      if (f.rest < row.below) {
        f.numerator = row.numerator;
        f.denominator = row.denominator;
        break;
      }
    }
  }
  return f;
}

void PDFDrawings::DrawDimensionLines(int line01, int line23, int line45, int line67, int arrow0,
                                     int arrow3, double angle0, double angle3) {
  if (line01 == 1) DrawLine(pointX[0], pointY[0], pointX[1], pointY[1]);
  if (line23 == 1) DrawLine(pointX[2], pointY[2], pointX[3], pointY[3]);
  if (line45 == 1) DrawLine(pointX[4], pointY[4], pointX[5], pointY[5]);
  if (line67 == 1) DrawLine(pointX[6], pointY[6], pointX[7], pointY[7]);
  if (arrow0 == 1) DrawArrowhead(pointX[0], pointY[0], angle0);
  if (arrow3 == 1) DrawArrowhead(pointX[3], pointY[3], angle3);
}

void PDFDrawings::DrawDimension(int line01, int line23, int line45, int line67, int arrow0,
                                int arrow3, double angle0, double angle3, double value) {
  const DimensionFigure f = SplitDimension(value);
  double dx = -15;
  if (f.whole >= 1 && f.whole <= 9) dx = -4;
  if (f.whole >= 10 && f.whole <= 99) dx = -10;
  if (f.rest < 0.05) dx += 4.4;

  const double ax = (pointX[1] + pointX[2]) * 0.5 + dimTextDx;
  const double ay = (pointY[1] + pointY[2]) * 0.5 + dimTextDy;
  const double stored1 = pointX[1], stored2 = pointX[2];
  OpenGapForFigure(line01, line23, f, dx);
  DrawDimensionLines(line01, line23, line45, line67, arrow0, arrow3, angle0, angle3);
  pointX[1] = stored1, pointX[2] = stored2;

  if (f.whole > 0)
    DrawText(5, 10, textScaleX, textScaleY, static_cast<float>(ax + dx),
             static_cast<float>(ay - 3.5), pdftext::Format("%.0f", f.whole));
  if (f.notAvailable)
    DrawText(5, 10, textScaleX, textScaleY, static_cast<float>(ax - 7),
             static_cast<float>(ay - 3.5), "N/A");
  if (f.numerator > 0) {
    const double nx = f.numerator >= 10 ? ax + 3.5 : ax + 5.4;
    const double dxDen = f.denominator >= 10 ? ax + 3.5 : ax + 5.4;
    DrawText(5, 5, textScaleX, textScaleY, static_cast<float>(nx), static_cast<float>(ay + 0.6),
             std::to_string(f.numerator));
    DrawText(5, 5, textScaleX, textScaleY, static_cast<float>(dxDen),
             static_cast<float>(ay - 4.2), std::to_string(f.denominator));
    DrawLine(ax + 4, ay, ax + 9, ay);
  }
  if (diameterMarkMode) {
    DrawCircle(ax + dx - 6, ay, 3);
    DrawLine(ax + dx - 8.5, ay - 3.5, ax + dx - 3.5, ay + 3.5);
  }
}

void PDFDrawings::DrawLeader(double angle) {
  DrawPolyline(2);
  DrawArrowhead(pointX[2], pointY[2], angle);
}

void PDFDrawings::DrawDiameterMark(double x, double y, double radius) {
  DrawCircle(x, y, radius);
  DrawLine(x - 0.83 * radius, y - 1.17 * radius, x + 0.83 * radius, y + 1.17 * radius);
}

void PDFDrawings::DrawArrowhead(double x, double y, double angle) {
  using pdftext::Finite;
  const double length = pageWidth * 0.01;
  const double t = angle * degToRad;
  x += sheetShift_.dx, y += sheetShift_.dy;
  if (ink_) {
    const double xs[3] = {x, x + length * std::cos(t + 0.2), x + length * std::cos(t - 0.2)};
    const double ys[3] = {y, y + length * std::sin(t + 0.2), y + length * std::sin(t - 0.2)};
    ink_->AddPolygon(xs, ys, 3);
  }
  Line(pdftext::Format("%.2f %.2f m", Finite(x), Finite(y)));
  Line(pdftext::Format("%.2f %.2f l", Finite(x + length * std::cos(t + 0.2)),
                       Finite(y + length * std::sin(t + 0.2))));
  Line(pdftext::Format("%.2f %.2f l", Finite(x + length * std::cos(t - 0.2)),
                       Finite(y + length * std::sin(t - 0.2))));
  Line(pdftext::Format("%.2f %.2f l B", Finite(x), Finite(y)));
}
