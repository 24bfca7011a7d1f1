// Foundation details: the anchor-bolt pattern each arrangement asks of the customer's
// foundation, a fixed picture with the spacings from the dimension record, the air-flow arrow,
// the anchor-hole callout and the centre-line names.
#include "drawings/sheet/FoundationFrame.h"
#include "drawings/sheet/PDFDrawings.h"

using namespace detail;

namespace {
// The dischargeAngle value at which arrangements 3, 4 and 9s leave out the two housing holes on
// the lower side.
constexpr int kDownBlast = 180;
}

// (x, y) is the lower left hole position, and w and h are the spacings on paper. type selects the
// figures and arrows: 1 takes slot 71 for the width and the others slot 65; 2 drops the left arrow
// and 3 the right one.
void PDFDrawings::DrawFoundationDetailArr3(double x, double y, double w, double h, int type) {
  FoundationFrame o(*this, x, y, 1);
  const bool downBlast = dischargeAngle == kDownBlast;
  o.Holes({{0, h}, {w, h}});
  if (!downBlast) o.Holes({{0, 0}, {w, 0}});
  o.CentreLines({{0, -5.2, 0, h + 26},
                 {w / 2, -5.2, w / 2, h + 26},
                 {w, -5.2, w, h + 26},
                 {-5.2, 0, w + 26, 0},
                 {-5.2, h / 2, w + 26, h / 2},
                 {-5.2, h, w + 26, h}});
  // Dimensions the two halves of the width in turn. With w = 200, mid is 50 and then 150, and
  // start is 0 and then 100. Type 1 leaves a gap of 33.76 points for the figure; otherwise the
  // line is unbroken and the figure is raised by 6 to stand above it.
  for (double mid : {w / 4, 3 * w / 4}) {
    const double start = mid < w / 2 ? 0 : w / 2;
    if (type == 1) {
      o.HDim(dimension[71], h + 21, start, mid - 16.88, mid + 16.88, start + w / 2);
    } else {
      o.HDim(dimension[65], h + 21, start, mid, mid, start + w / 2, 0, 6);
    }
  }
  o.VDim(dimension[64], w + 21, 0, h / 4 - 5.63, h / 4 + 5.63, h / 2);
  o.VDim(dimension[64], w + 21, h / 2, 3 * h / 4 - 5.63, 3 * h / 4 + 5.63, h);

  // Air flow from either side of the double-width housing, from the inlet side otherwise.
  const double a = h / 2;
  // The first two points form the right arrow and the next two the left one, as offsets.
  // PlacePoints has to run before DrawDimensionLines to bring them to the page position; the flags
  // then pick which arrows appear.
  SetPoints(*this, {w + 35, a, w + 82, a, -61.2, a, -14.2, a, 0, 0, 0, 0, 0, 0, 0, 0});
  PlacePoints(x, y);
  const bool right = type != 3, leftArrow = type != 2;
  DrawDimensionLines(right, leftArrow, 0, 0, right, leftArrow, 0, 180);
  if (right) {
    Text(*this, 8, x + w + 45, y + a + 1, "AIR FLOW");
    Text(*this, 8, x + w + 45, y + a - 7.5, "TO INLET");
  }
  if (leftArrow) {
    Text(*this, 8, x - 62, y + a + 1, "AIR FLOW");
    Text(*this, 8, x - 62, y + a - 7.5, "TO INLET");
  }

  // The leader needs a hole that is drawn. For down blast the lower left one is missing, so the
  // whole leader moves up by h to the upper left hole.
  const double e = downBlast ? h : 0;
  o.Callout({-36.52, e + 19.84, -23.56, e + 19.84, 0, e}, 139.9, holeText[1], -72, 16);
  o.Names("FAN SHAFT", x + (type == 1 ? 55 : 25), y + h / 2, x + w / 2, y + 0.5);
  o.Title(x - 120, y + h - 6);
}

void PDFDrawings::DrawFoundationDetailArr4(double x, double y, int side) {
  const double f = side == 2 ? -1 : 1;
  FoundationFrame o(*this, side == 2 ? x + 50 : x, y, f);
  const double ox = o.ox(), oy = o.oy();
  if (dischargeAngle != kDownBlast) o.Holes({{-41.81, -45.82}, {41.81, -45.82}});
  o.Holes({{105.95, -45.82}, {-41.81, 45.82}, {41.81, 45.82}, {105.95, 45.82}});
  o.CentreLines({{-41.81, -68.73, -41.81, 51.55},
                 {0, -85.91, 0, 51.55},
                 {41.81, -85.91, 41.81, 51.55},
                 {105.95, -85.91, 105.95, 51.55},
                 {-76.17, -45.82, 111.68, -45.82},
                 {-76.17, 0, 111.68, 0},
                 {-76.17, 45.82, 111.68, 45.82}});
  o.HDim(dimension[85], -80.32, 41.81, 55.5, 92.26, 105.95);
  // The halves are too narrow for a figure between the pieces, so the line runs on past one end
  // and the figure moves there. HDim passes the shift on as given, so f supplies its sign. The
  // second half gets its own height, as the tails would otherwise overlap.
  o.HDim(dimension[65], -80.32, 0, -13.94, 0, 41.81, -18 * f);
  o.HDim(dimension[65], -63.07, -41.81, -55.61, -41.81, 0, -18 * f);
  o.VDim(dimension[64], -70.41, -45.82, -35.16, -10.66, 0);
  o.VDim(dimension[64], -70.41, 0, 10.66, 35.16, 45.82);
  if (f > 0) {
    o.AirFlow(-131.81, -81.81, ox - 129.81, ox - 129.81);
  } else {
    // Text runs to the right on either side. The mirrored arrow covers ox + 81.81 to ox + 131.81,
    // so its text starts at ox + 91.81 to stay with it.
    o.AirFlow(-131.81, -81.81, ox + 91.81, ox + 91.81);
  }
  // The mirrored leader needs the supplementary head angle, 180 - 66.35 = 113.65, and its text
  // goes to the left of the start instead of the right.
  o.Callout({131.95, -5.37, 123.65, -5.37, 106.48, -44.64}, f > 0 ? 66.35 : 113.65, holeText[2],
            f > 0 ? 4 : -70, 17);
  o.Names("MOTOR SHAFT", f > 0 ? ox + 43.81 : ox - 100.95, oy, ox, oy - 44.82);
  o.Title(f > 0 ? ox - 25 : ox - 80, oy + 60.82);
}

// The side comes from the mirror member, which the caller sets beforehand. The frame puts it back
// to 1 when it goes out of scope, so a mirrored detail needs it set again before the next call.
void PDFDrawings::DrawFoundationDetailArr8(double x, double y) {
  const double f = mirror < 0 ? -1 : 1;
  FoundationFrame o(*this, f > 0 ? x : x + 145, y, f);
  const double ox = o.ox(), oy = o.oy();
  const bool three = holeCountCode == 3;
  o.Holes({{-38.8, -49.48}, {38.8, -49.48}, {-38.8, 49.48}, {38.8, 49.48}});
  std::vector<std::array<double, 4>> lines{{-38.8, -67.48, -38.8, 49.48},
                                           {0, -67.48, 0, 49.48},
                                           {38.8, -67.48, 38.8, 49.48},
                                           {195.67, -67.48, 195.67, 49.48}};
  // The columns divide the span from 38.8 to 195.67 evenly: 156.87 / 3 = 52.29 gives 91.09 and
  // 143.38, and half of it gives 117.235. These lines end at -53.98, short of the dimension line
  // at -62.98, as the inner columns are not dimensioned one by one.
  for (double column : three ? std::vector<double>{91.09, 143.38} : std::vector<double>{117.235})
    lines.push_back({column, -53.98, column, 49.48});
  for (double column : three ? std::vector<double>{91.09, 143.38, 195.67}
                             : std::vector<double>{117.235, 195.67})
    o.Holes({{column, 49.48}, {column, -49.48}});
  for (double row : {49.48, 0.0, -49.48}) lines.push_back({-56.8, row, 195.67, row});
  o.CentreLines(lines);

  o.HDim(dimension[65], -62.98, -38.8, -31.4, -7.4, 0);
  o.HDim(dimension[65], -62.98, 0, 7.4, 31.4, 38.8);
  o.HDim(dimension[89], -62.98, 38.8, 79.09, 155.38, 195.67, 5, -10);
  // The spacing figure: one space of the slot-89 span, over "n spa @"; the span below "=".
  const int spaces = three ? 3 : 2;
  // With slot 89 at 60 and three spaces this adds the figure 20, so the note reads "3 spa @ 20"
  // over "= 60". The span's line already comes from the call before, hence the zero flags.
  o.HDim(dimension[89] / spaces, -62.98, 38.8, 79.09, 155.38, 195.67, 22, 2, {0, 0, 0, 0, 0, 0});
  // Middle of the figure gap in page coordinates. Text is not mirrored by the frame, so f is
  // applied here: the offset is 117.235 or -117.235.
  const double m = ox + f * (79.09 + 155.38) / 2;
  Text(*this, 10, m - 28, oy - 63.98, three ? "3 spa @" : "2 spa @");
  Text(*this, 10, m - 14, oy - 75.98, "=");
  o.VDim(dimension[64], -52.3, -49.48, -36.74, -12.74, 0);
  o.VDim(dimension[64], -52.3, 0, 12.74, 36.74, 49.48);
  if (f > 0) {
    o.AirFlow(-128.8, -78.8, ox - 128.8, ox - 125.8);
  } else {
    o.AirFlow(-128.8, -78.8, ox + 88.8, ox + 88.8);
  }
  o.Callout({216.9, -32.8, 211.85, -32.8, 196.31, -48.83}, f > 0 ? 45.85 : 134.15, holeText[3],
            f > 0 ? 4 : -75, three ? 22 : 17);
  o.Names("FAN SHAFT", f > 0 ? ox + 40.8 : ox - 83.8, oy, ox, oy - 48.48);
  o.Title(f > 0 ? ox + 25 : ox - 125, oy + 64.48);
}

// mirror picks the side as in arrangement 8, and variant 2 turns the pattern upside down about an
// origin 50 points higher. The two choices are independent, so all four combinations have to stay
// readable when a position is changed.
void PDFDrawings::DrawFoundationDetailArr9f(double x, double y, int variant) {
  const double f = mirror < 0 ? -1 : 1;
  const bool flipped = variant == 2;
  FoundationFrame o(*this, f > 0 ? x : x + 145, flipped ? y + 50 : y, f, flipped ? -1 : 1);
  const double ox = o.ox(), oy = o.oy();
  o.Holes({{-32.57, -35.69}, {32.57, -35.69}, {-32.57, 35.69}, {32.57, 35.69},
           {113.77, -35.69}, {113.77, 35.69}, {81.2, 124.93}});
  o.CentreLines({{-32.57, -55.52, -32.57, 35.69},
                 {0, -70.39, 0, 90.22},
                 {32.57, -70.39, 32.57, 35.69},
                 {113.77, -70.39, 113.77, 35.69},
                 {81.2, 80.31, 81.2, 134.84},
                 {-52.4, -35.69, 116.89, -35.69},
                 {-52.4, 35.69, 116.89, 35.69},
                 {-52.4, 0, 133.6, 0},
                 {71.29, 124.93, 133.6, 124.93}});
  o.HDim(dimension[65], -50.39, -32.57, -44.77, -32.57, 0, -18 * f);
  o.HDim(dimension[65], -65.32, 0, -12.2, 0, 32.57, -18 * f);
  // The two families keep these spacings in different slots of the record, here and in the two
  // dimensions that use slots 45 to 48.
  o.HDim(dimension[family2 ? 30 : 42], -65.32, 32.57, 61.17, 85.17, 113.77);
  o.HDim(dimension[family2 ? 45 : 48], 85.26, 0, 28.6, 52.6, 81.2);
  o.VDim(dimension[64], -47.44, -35.69, -29.845, -5.845, 0);
  o.VDim(dimension[64], -47.44, 0, 5.845, 29.845, 35.69);
  o.VDim(dimension[family2 ? 46 : 47], 128.64, 0, 50.47, 74.47, 124.93);
  if (f > 0) {
    o.AirFlow(-112.57, -62.57, ox - 112.57, ox - 109.57);
  } else {
    o.AirFlow(-112.57, -62.57, ox + 72.57, ox + 72.57);
  }
  // Callout does not apply the vertical flip, so the flipped leader has its own points. The hole
  // at -35.69 moves to 35.69, and the tip goes from -34.89 to 36.5 with it.
  const std::array<double, 6> leader =
      flipped ? std::array<double, 6>{130.61, 48.31, 123.47, 48.31, 114.39, 36.5}
              : std::array<double, 6>{130.61, -23.08, 123.47, -23.08, 114.39, -34.89};
  o.Callout(leader, f > 0 ? 52.4 : 127.6, holeText[4], f > 0 ? 4 : -70,
            holeCountCode == 3 ? 22 : 17);
  o.Names("FAN SHAFT", f > 0 ? ox + 34.57 : ox - 77.57, oy, ox, oy - 34.69);
  // The vertical centre line through the origin reaches 90.22 above it, or 70.39 when flipped, so
  // the title can sit lower in the flipped pattern and still clear it.
  if (flipped) {
    o.Title(f > 0 ? ox - 10 : ox - 90, oy + 80.69);
  } else {
    o.Title(f > 0 ? ox - 45 : ox - 60, oy + 110.69);
  }
}

// Takes its side from mirror like arrangements 8 and 9f, and leaves mirror at 1 on return.
void PDFDrawings::DrawFoundationDetailArr9s(double x, double y) {
  const double f = mirror < 0 ? -1 : 1;
  FoundationFrame o(*this, f > 0 ? x : x + 145, y, f);
  const double ox = o.ox(), oy = o.oy();
  if (dischargeAngle != kDownBlast) o.Holes({{-38.88, -45.15}, {38.88, -45.15}});
  o.Holes({{-38.88, 45.15}, {38.88, 45.15}, {127.93, -45.15}, {127.93, 45.15}});
  o.CentreLines({{-38.88, -70.23, -38.88, 45.15},
                 {0, -86.38, 0, 45.15},
                 {38.88, -86.38, 38.88, 45.15},
                 {127.93, -86.38, 127.93, 45.15},
                 {-63.96, -45.15, 127.93, -45.15},
                 {-63.96, 0, 127.93, 0},
                 {-63.96, 45.15, 127.93, 45.15}});
  o.HDim(dimension[65], -63.62, -38.88, -51.08, -38.88, 0, -18 * f);
  o.HDim(dimension[65], -82.09, 0, -12.2, 0, 38.88, -18 * f);
  o.HDim(dimension[family2 ? 30 : 42], -82.09, 38.88, 71.405, 95.405, 127.93);
  o.VDim(dimension[64], -63.96, -45.15, -34.575, -10.575, 0);
  o.VDim(dimension[64], -63.96, 0, 10.575, 34.575, 45.15);
  if (f > 0) {
    o.AirFlow(-128.88, -78.88, ox - 128.88, ox - 125.88);
  } else {
    o.AirFlow(-128.88, -78.88, ox + 88.88, ox + 88.88);
  }
  // The leader ends at the lower hole of the column at 127.93, which is drawn for down blast too,
  // so this callout needs no second position.
  o.Callout({155.97, -30.05, 137.89, -30.05, 128.86, -44.09}, f > 0 ? 52.4 : 127.6, holeText[5],
            f > 0 ? 4 : -70, holeCountCode == 3 ? 16 : 17);
  o.Names("FAN SHAFT", f > 0 ? ox + 40.88 : ox - 83.88, oy, ox, oy - 44.15);
  o.Title(f > 0 ? ox - 10 : ox - 90, oy + 65.15);
}
