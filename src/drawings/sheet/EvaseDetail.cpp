// The evase sheet: the outlet flange face with its bolt rows (lower left), the evase seen along
// its constant height (upper left) and along the side where it widens (upper right). Fixed
// pictures; figures, hole counts, pitches and the angle iron come from the dimension record.
#include "drawings/sheet/DetailPoints.h"
#include "drawings/sheet/PDFDrawings.h"

using namespace detail;

namespace {

// Page points to offsets from the origin (ox, oy), pairwise.
DimPoints Offsets(const DimPoints& page, double ox, double oy) {
  // Works on a copy, so the table row passed in stays unchanged. Even positions hold x and odd
  // ones y, hence the step of two: with the origin (280.25, 221.5), that same page point becomes
  // (0, 0).
  DimPoints p = page;
  for (std::size_t i = 0; i < p.size(); i += 2) {
    p[i] -= ox;
    p[i + 1] -= oy;
  }
  return p;
}

// One dimension as a table row. slot indexes the dimension record for the figure, and line is the
// y of a horizontal dimension line or the x of a vertical one. The pieces a-b and c-e leave a gap
// for the figure: slot 90 has 298.81 - 261.69 = 37.12 points.
struct EvaseDim {
  double ox, oy;
  int slot;
  bool horizontal;
  double line, a, b, c, e, ext1, ext2, from, to;
  DimFlags flags;
};

// The dimensions in page points, each with its origin.
constexpr EvaseDim kEvaseDims[] = {
    {280.25, 221.5, 90, true, 106.04, 165.72, 261.69, 298.81, 394.75, 165.72, 394.75, 145.75,
     104.04, kAll},
    {280.25, 221.5, 91, true, 129.17, 176.52, 261.69, 298.81, 383.95, 176.52, 383.95, 145.75,
     127.17, kAll},
    {280.25, 221.5, 93, true, 311.74, 394.75, 410.6, 374.25, 390.25, 394.75, 0, 297.26, 313.74,
     {1, 1, 1, 0, 1, 1}},
    {280.25, 221.5, 2, false, 461.58, 149.75, 230.4, 246.41, 293.25, 149.75, 293.25, 398.78,
     463.58, kAll},
    {280.25, 221.5, 1, false, 427.08, 160.55, 192.43, 208.43, 282.45, 160.55, 282.45, 398.78,
     429.08, kAll},
    {230, 360.5, 1, true, 561.47, 165.78, 211.44, 248.56, 294.22, 165.78, 294.22, 534.81, 563.48,
     kAll},
    {230, 360.5, 99, false, 117.8, 360.5, 437.35, 453.94, 530.81, 360.5, 530.81, 154.27, 115.81,
     kAll},
    {506, 360.5, 91, true, 561.37, 433.34, 521.81, 558.94, 647.41, 433.34, 647.41, 534.81, 563.38,
     kAll},
    {506, 360.5, 11, true, 494.48, 433.34, 509.05, 546.17, 619.56, 0, 0, 0, 0, kNoExtensions},
};

// leader holds three page points as x, y pairs: start, bend and tip. Start and bend share their y,
// so the first leg is level and the text can stand beside it.
struct EvaseCallout {
  std::array<double, 6> leader;
  double angle;
};
constexpr EvaseCallout kCallouts[] = {
    {{163.01, 322.85, 178.99, 322.85, 199.15, 293.25}, 124.27},
    {{333.08, 345.09, 317.1, 345.09, 281.48, 290.63}, 56.81},
    {{136.07, 252.59, 148.1, 252.59, 168.94, 223.33}, 125.47},
    {{542.45, 336.38, 526.49, 336.38, 506, 360.5}, 310.35},
    {{669.3, 432.98, 653.29, 432.98, 619.56, 398.74}, 45.43},
};

}  // namespace

void PDFDrawings::DrawEvaseFlangeDetail() {
  const auto& s = dimension;
  SetStrokeColor(1);
  SetDash(1);
  DrawRect(165.75, 149.75, 229, 143.5);
  DrawRect(158.28, 360.5, 143.44, 7.5);
  DrawRect(158.28, 523.31, 143.44, 7.5);
  Segments<9>(*this, {{{176.55, 149.75, 176.55, 293.25},
                       {383.95, 149.75, 383.95, 293.25},
                       {176.55, 160.55, 383.95, 160.55},
                       {176.55, 282.45, 383.95, 282.45},
                       {165.78, 368, 165.78, 523.31},
                       {294.22, 368, 294.22, 523.31},
                       {158.28, 361.3, 301.72, 361.3},
                       {158.28, 529.9, 301.72, 529.9},
                       {578.66, 368, 647.41, 523.31}}});
  DrawOutletSides(433.34, 360.5, 578.66, 360.5, 433.34, 368, 578.66, 368, 0.05, 180);
  DrawOutletSides(433.34, 530.81, 647.41, 530.81, 433.34, 368, 647.41, 523.31, 0.035, 0);

  // The face is 229 points wide on paper whatever s[90] holds, so the pitch is scaled: 4 on a
  // width of 45.8 gives 4 * 229 / 45.8 = 20 points. Five holes then lie at -40, -20, 0, 20 and 40
  // from x = 280.25.
  const double p = s[97] * 229 / s[90];
  for (int i = 0; i < HoleCount(s[96]) && i < s[96]; ++i) {
    const double x = 280.25 + (i - (s[96] - 1) / 2) * p;
    DrawCircle(x, 288.75, 2.25);
    DrawCircle(x, 154.25, 2.25);
  }
  // The side rows take count and pitch as whole numbers, with 143.5 points standing for s[2].
  // Halving n - 1 as a double centres even counts too: four holes 20 points apart lie at -30, -10,
  // 10 and 30 about y = 221.5. The limit of 200 bounds the loop for a huge count.
  const long long n = Whole(s[94]);
  const double q = static_cast<double>(Whole(s[95])) * 143.5 / s[2];
  for (long long i = 0; i < n && i < 200; ++i) {
    const double y = 221.5 + (static_cast<double>(i) - static_cast<double>(n - 1) / 2) * q;
    DrawCircle(170.25, y, 2.25);
    DrawCircle(390.25, y, 2.25);
  }

  // The bolt-row lines lie 4.5 points inside the face edges. The right-hand one runs on up to y =
  // 314.13 because the slot-93 dimension at 311.74 measures from it to the edge.
  SetStrokeColor(3);
  SetDash(3);
  Segments<8>(*this, {{{170.25, 149.78, 170.25, 293.22},
                       {280.25, 144.78, 280.25, 298.22},
                       {390.25, 149.78, 390.25, 314.13},
                       {173.22, 154.25, 387.28, 154.25},
                       {160.72, 221.5, 399.78, 221.5},
                       {173.22, 288.75, 387.28, 288.75},
                       {230, 353.6, 230, 534.9},
                       {619.6, 350.8, 619.6, 500.6}}});

  SetStrokeColor(2);
  SetFillColor(2);
  SetDash(1);
  for (const EvaseDim& d : kEvaseDims) {
    const DimPoints page =
        d.horizontal ? Horizontal(d.line, d.a, d.b, d.c, d.e, d.ext1, d.ext2, d.from, d.to)
                     : Vertical(d.line, d.a, d.b, d.c, d.e, d.ext1, d.ext2, d.from, d.to);
    // Slot 93 spans 4.5 points on paper, too little for a figure, so the figure moves right and
    // "TYP" follows it. dimTextDx is a member and keeps its value, so it must return to 0 before
    // the next row is drawn.
    if (d.slot == 93) dimTextDx = 22;
    Dimension(*this, d.ox, d.oy, Offsets(page, d.ox, d.oy), d.flags, d.horizontal ? 0 : 90,
              d.horizontal ? 180 : 270, s[std::size_t(d.slot)]);
    if (d.slot == 93) {
      Text(*this, 10, 426.25, 308.5, "TYP");
      dimTextDx = 0;
    }
  }

  auto leader = [&](std::size_t i) {
    const auto& l = kCallouts[i].leader;
    Leader(*this, 0, 0, l[0], l[1], l[2], l[3], l[4], l[5], kCallouts[i].angle);
  };
  // A callout's text keeps off its leader's leg, however wide its figures make it.
  auto beside = [&](std::size_t i, double x, std::initializer_list<std::string_view> lines) {
    const auto& l = kCallouts[i].leader;
    return NoteStartBeside(x, NoteWidth(*this, 10, lines), l[0], l[2]);
  };
  leader(0);
  const char* angle = fanSize < 330 ? "1 1/2 x 1 1/2 x 3/16 ANGLE"
                      : fanSize < 542 ? "2 x 2 x 3/16 ANGLE"
                                      : "3 x 3 x 1/4 ANGLE";
  // The preferred start lies further right for the shorter texts, which keeps their ends near the
  // leader's start at x = 163.01.
  Text(*this, 10, beside(0, fanSize < 330 ? 40.25 : fanSize < 542 ? 73.25 : 78.25, {angle}),
       319.2, angle);
  leader(1);
  const std::string top = WholeText(s[96]) + " HOLES SPACED " + WholeText(s[97]) + "\"";
  const double topX = beside(1, 335.08, {top, "ABOUT CENTERLINE"});
  Text(*this, 10, topX, 346.5, top);
  Text(*this, 10, topX, 336.5, "ABOUT CENTERLINE");
  leader(2);
  const std::string side = WholeText(s[94]) + " HOLES SPACED " + WholeText(s[95]) + "\"";
  const double sideX = beside(2, 35.25, {side, "ABOUT CENTERLINE"});
  Text(*this, 10, sideX, 253.2, side);
  Text(*this, 10, sideX, 243.2, "ABOUT CENTERLINE");
  leader(3);
  Text(*this, 10, 544.45, 337.5, "SAME BOLT PATTERN");
  Text(*this, 10, 544.45, 327.5, "AS FAN DISCHARGE");
  leader(4);
  Text(*this, 10, 671.3, 429.5, "FAN CENTERLINE");

  SetStrokeColor(1);
  Text(*this, 11, 217.25, 81.5, "EVASE FLANGE DETAIL");
  DrawLine(217.25, 79.5, 343.25, 79.5);
  DrawLine(216.25, 78.5, 344.25, 78.5);
  // The run of blanks leaves room for the diameter mark drawn next at a fixed x, so text and mark
  // have to be moved together.
  Text(*this, 10, 217.25, 68.5, "- (" + WholeText(s[98]) + ")       7/16 HOLES");
  DrawDiameterMark(254.25, 72, 3.2);
  Text(*this, 10, 217.25, 56.5, "- HOLE DRILLING IS OPTIONAL");
}
