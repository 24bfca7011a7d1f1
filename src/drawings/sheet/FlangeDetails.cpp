// The flange sheet: the outlet flange (angle iron with its bolt rows) in the upper half and the
// inlet flange rings in the lower half. The outlines keep their size on paper; the figures, hole
// counts and callouts come from the size's dimension record, the holes spread in proportion.
#include <cmath>
#include <string>

#include "drawings/sheet/DetailPoints.h"
#include "drawings/sheet/PDFDrawings.h"

using namespace detail;

namespace {

// Returns the angle iron's text and writes through d how far left of the leader's tip that text
// starts. d is written on every call and must point to a double. Both tables are indexed by the
// same step, so their entries have to stay in the same order.
const char* OutletAngleText(bool family2, int size, double* d) {
  // The two families number their sizes on different scales, hence two sets of bounds. A bound
  // belongs to the larger step: size 18 of family2 gives step 2, "2 x 2 x 3/16 ANGLE", and so does
  // size 330 otherwise.
  const int step = family2 ? (size < 10 ? 0 : size < 18 ? 1 : size < 30 ? 2 : 3)
                           : (size < 200 ? 0 : size < 330 ? 1 : size < 542 ? 2 : 3);
  static constexpr const char* kTexts[] = {"1 x 1 x 1/8 ANGLE", "1 1/2 x 1 1/2 x 3/16 ANGLE",
                                           "2 x 2 x 3/16 ANGLE", "3 x 3 x 1/4 ANGLE"};
  static constexpr double kShift[] = {118.45, 158.45, 123.45, 118.45};
  *d = kShift[step];
  return kTexts[step];
}

// The smallest result is 6, so the caller can divide the circle by it without a zero check. Bounds
// belong to the larger count: 16 holes from size 16 in family2, from 315 otherwise.
int InletFlangeHoles(bool family2, int size) {
  if (family2) return size < 10 ? 6 : size < 16 ? 8 : size < 35 ? 16 : size < 52 ? 24 : 32;
  return size < 315 ? 8 : size < 850 ? 16 : 24;
}

}  // namespace

// (x, y) is the centre of the flange. sx and sy stretch the outline, while the 10.8-point strip,
// the 4.5-point bolt inset and the hole radius keep their size. No pen is set before the outline,
// so it takes the stroke colour and dash in force on entry.
void PDFDrawings::DrawOutletFlangeDetail(double x, double y, double sx, double sy) {
  const auto& s = dimension;
  const double L = x - 90 * sx, R = x + 90 * sx, B = y - 69.23 * sy, T = y + 69.23 * sy;
  DrawRect(L, B, 180 * sx, 138.46 * sy);
  Segments<4>(*this, {{{L + 10.8, B, L + 10.8, T},
                       {R - 10.8, B, R - 10.8, T},
                       {L + 10.8, B + 10.8, R - 10.8, B + 10.8},
                       {L + 10.8, T - 10.8, R - 10.8, T - 10.8}}});

  // Top and bottom rows about the vertical centre line, side rows about the horizontal one.
  const double p = s[79] * 165 / s[4] * sx;
  for (int i = 0; i < HoleCount(s[78]) && i < s[78]; ++i) {
    const double xi = x + (i - (s[78] - 1) / 2) * p;
    DrawCircle(xi, T - 4.5, 2.25);
    DrawCircle(xi, B + 4.5, 2.25);
  }
  // n also goes into the side callout further down, where it is printed in full even if the loop
  // stops at 200 holes. The whole pitch is used here and in that callout, so picture and text
  // agree.
  const long long n = Whole(s[74]);
  const double q = static_cast<double>(Whole(s[76])) * 138.462 / s[2] * sy;
  for (long long i = 0; i < n && i < 200; ++i) {
    const double yi = y + (static_cast<double>(i) - static_cast<double>(n - 1) / 2) * q;
    DrawCircle(L + 4.5, yi, 2.25);
    DrawCircle(R - 4.5, yi, 2.25);
  }

  SetStrokeColor(3);
  SetDash(3);
  Segments<6>(*this, {{{x, y - 73.73 * sy, x, y + 73.73 * sy},
                       {x - 94.5 * sx, y, x + 94.5 * sx, y},
                       {L + 4.5, B, L + 4.5, T},
                       {R - 4.5, B, R - 4.5, T + 20.92},
                       {L, B + 4.5, R, B + 4.5},
                       {L, T - 4.5, R, T - 4.5}}});

  SetStrokeColor(2);
  SetDash(1);
  // Edges relative to the centre, because Dimension and Leader are given (x, y) separately. The
  // capital letters remain page coordinates for Text and DrawCircle.
  SetFillColor(2);
  // Offsets from (x, y).
  const double l = L - x, r = R - x, b = B - y, t = T - y;
  Dimension(*this, x, y, Horizontal(b - 56.7, l, -18.38, 18.38, r, l, r, b - 2.7, b - 58.5), kAll,
            0, 180, s[4]);
  Dimension(*this, x, y,
            Horizontal(b - 29.7, l + 10.8, -18.38, 18.38, r - 10.8, l + 10.8, r - 10.8, b - 2.7,
                       b - 31.5),
            kAll, 0, 180, s[12]);
  // Moves the slot-73 figure out to the right of its narrow span, further for values above 0.99.
  // "TYP" is placed from the same shift, at R + 34 or R + 29, so the reset to 0 has to wait until
  // that text is drawn.
  dimTextDx = s[73] > 0.99 ? 22 : 17;
  Dimension(*this, x, y, Horizontal(t + 19.12, r, r + 14, r - 18.5, r - 4.5, r, 0, t + 2.7, t + 20.92),
            {1, 1, 1, 0, 1, 1}, 0, 180, s[73]);
  Text(*this, 10, R + 12 + dimTextDx, T + 15.27, "TYP");
  dimTextDx = 0;
  // The overall height has its gap below the centre line and the inner height has its gap above
  // it, so the two figures do not stand side by side.
  Dimension(*this, x, y, Vertical(r + 72.9, b, -33.09, -8.59, t, b, t, r + 2.7, r + 74.7), kAll,
            90, 270, s[2]);
  Dimension(*this, x, y,
            Vertical(r + 36.9, b + 10.8, 8.58, 33.09, t - 10.8, b + 10.8, t - 10.8, r + 2.7,
                     r + 38.7),
            kAll, 90, 270, s[1]);

  // Callouts: the angle iron, the top row and a side row.
  const double a = -65.55 * sx;
  Leader(*this, x, y, a - 34.2, t + 25.94, a - 19.2, t + 25.94, a, t, 126.51);
  double shift = 0;
  const char* angleText = OutletAngleText(family2, fanSize, &shift);
  Text(*this, 10, x + a - shift, T + 21.77, angleText);
  Leader(*this, x, y, 50.39, t + 43.31, 35.39, t + 43.31, 1.34, t - 2.69, 53.49);
  Text(*this, 10, x + 52, T + 44.77, WholeText(s[78]) + " HOLES SPACED " + WholeText(s[79]) + "\"");
  Text(*this, 10, x + 52, T + 34.77, "ABOUT CENTERLINE");
  Leader(*this, x, y, l - 31.04, 27.75, l - 16.04, 27.75, l + 3.16, 1.81, 126.51);
  const long long sidePitch = Whole(s[76]);
  std::string side = std::to_string(n) + " HOLES SPACED ";
  // A whole pitch below 2 prints no figure: 5 holes at 4 read "5 HOLES SPACED 4"", at 1 the text
  // ends after "SPACED ".
  if (sidePitch >= 2) side += std::to_string(sidePitch) + "\"";
  const double sideX = NoteStartBeside(L - 135, NoteWidth(*this, 10, {side, "ABOUT CENTERLINE"}),
                                       L - 31.04, L - 16.04);
  Text(*this, 10, sideX, y + 29, side);
  Text(*this, 10, sideX, y + 19, "ABOUT CENTERLINE");

  SetStrokeColor(1);
  Text(*this, 11, x - 295, y - 39, "OUTLET FLANGE DETAIL");
  DrawLine(x - 295, y - 41, x - 164, y - 41);
  DrawLine(x - 297, y - 43, x - 162, y - 43);
  const long long holes = Whole(s[80]);
  Text(*this, 10, x - 295, y - 56, "- (" + std::to_string(holes) + ")       7/16 HOLES");
  // A count of one digit makes the text shorter, so the diameter mark sits 6 points further left
  // to stay in the blanks.
  DrawDiameterMark(holes < 10 ? x - 264 : x - 258, y - 52.5, 3.2);
  Text(*this, 10, x - 295, y - 68, "- HOLE DRILLING IS OPTIONAL");
}

void PDFDrawings::DrawInletFlangeDetail(double x, double y, double s) {
  SetStrokeColor(1);
  DrawCircle(x, y, 90 * s);
  DrawCircle(x, y, 78 * s);
  const int holes = InletFlangeHoles(family2, fanSize);
  for (int i = 0; i < holes; ++i) {
    // 360.0 makes the division floating-point. The first hole lies on the horizontal centre line
    // at the right, and 8 holes follow at steps of 45 degrees on the bolt circle, midway between
    // the radii 78 * s and 90 * s.
    const double a = 360.0 * i / holes * degToRad;
    DrawCircle(x + 84 * s * std::cos(a), y + 84 * s * std::sin(a), 2.25);
  }

  SetStrokeColor(3);
  SetDash(3);
  DrawCircle(x, y, 84 * s);
  DrawLine(x - 90 * s - 10, y, x + 90 * s + 10, y);
  DrawLine(x, y - 90 * s - 10, x, y + 90 * s + 10);

  SetStrokeColor(2);
  SetDash(1);
  SetFillColor(2);
  // This member flag keeps its value after the call, so it is cleared once the three ring
  // dimensions are drawn.
  diameterMarkMode = true;
  struct Ring {
    int slot;
    double line, low, gapLow, gapHigh, high;
    const char* first;
    const char* second;
  };
  // The dimension lines stand 36 points apart, and their gaps climb from below the centre to above
  // it, so neighbouring figures are staggered. The two label lines start at gapHigh, just past the
  // figure.
  const Ring rings[] = {
      {3, 90 * s + 37, -78 * s, -37.25, -12.75, 78 * s, "FLANGE", "I.D."},
      {83, 90 * s + 73, -84 * s, -12.25, 12.25, 84 * s, "BOLT", "CENTERS"},
      {84, 90 * s + 109, -90 * s, 12.75, 37.25, 90 * s, "INLET", "O.D."},
  };
  for (const Ring& r : rings) {
    Dimension(*this, x, y,
              Vertical(r.line, r.low, r.gapLow, r.gapHigh, r.high, r.low, r.high, 11.42,
                       r.line + 2),
              kAll, 90, 270, dimension[std::size_t(r.slot)]);
    const double u = x + r.line;
    Text(*this, 6, u, y + r.low + 6, ".");
    DrawRotatedText(5, 6, textScaleX, textScaleY, u - 2, y + r.gapHigh, 90, r.first);
    DrawRotatedText(5, 6, textScaleX, textScaleY, u + 6, y + r.gapHigh, 90, r.second);
  }
  diameterMarkMode = false;

  SetStrokeColor(1);
  Text(*this, 11, x - 295, y + 70, "INLET FLANGE DETAIL");
  DrawLine(x - 295, y + 68, x - 174, y + 68);
  DrawLine(x - 297, y + 66, x - 172, y + 66);
  Text(*this, 10, x - 295, y + 54,
       "- (" + std::to_string(holes) + ")       7/16 HOLES SPACED ");
  DrawDiameterMark(holes < 10 ? x - 264 : x - 258, y + 57.5, 3.2);
  // An infinite or NaN chord is printed as 0 instead of being passed to the number formatting.
  const double chord = std::isfinite(dimension[82]) ? dimension[82] : 0;
  Text(*this, 10, x - 290, y + 42,
       platform::FloatToStr(chord) + "\" ON BOLT CENTERS (CHORD)");
  const char* thickness = "- INLET FLANGE THICKNESS = 1/4";
  if (family2 && fanSize < 10) {
    thickness = "- INLET FLANGE THICKNESS = 1/8";
  } else if (fanSize < (family2 ? 27 : 390)) {
    thickness = "- INLET FLANGE THICKNESS = 3/16";
  }
  Text(*this, 10, x - 295, y + 30, thickness);
  Text(*this, 10, x - 295, y + 18, "- INLET FLANGE IS OPTIONAL");
  Text(*this, 10, x - 295, y + 6, "- HOLE PUNCHING IS OPTIONAL");
}
