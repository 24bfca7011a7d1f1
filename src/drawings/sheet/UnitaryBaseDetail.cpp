// The unitary base of Arrangement 1 in plan: the channel frame, its anchor holes (4, 6 or 8),
// the rails of the drive on one side and the fan holes on the other, with length, width, hole
// spacing and edge distance from the dimension record.
#include <array>
#include <vector>

#include "drawings/sheet/DetailPoints.h"
#include "drawings/sheet/PDFDrawings.h"

using namespace detail;

namespace {

// A dimension drawn with one piece and one head: the figure stands as over the full piece.
DimPoints OnePiece(bool horizontal, double along, double a, double b) {
  // Both pieces get the same ends a and b, so they fall on one another; callers pair this with
  // kOneHead.
  return horizontal ? Horizontal(along, a, b, a, b) : Vertical(along, a, b, a, b);
}

constexpr DimFlags kOneHead{1, 0, 0, 0, 1, 0};

// The drive rails and the fan holes of each side (x offsets from the base's left edge).
struct SideLayout {
  // Two pairs of edges, in ascending x; each rail hole stands midway in its pair, as (9.36 +
  // 25.99) / 2 = 17.67.
  std::array<double, 4> rails;
  // Read as start and end pairs. The inner values repeat the rail edges, so the flange line breaks
  // where a rail crosses it; move a rail and these must move too.
  std::array<double, 6> flanges;  // three pieces of channel flange between the rails
  std::array<double, 2> railHoles;
  std::array<double, 3> fanLines;  // fan centre lines; the outer two carry the fan holes
};
constexpr SideLayout kSide1{{9.36, 25.99, 53.01, 69.65},
                            {7.28, 9.36, 25.99, 53.01, 69.65, 183.99},
                            {17.67, 61.33},
                            {103.95, 141.37, 178.79}};
// Each x is 191.27 less its side 1 partner, to rounding, and listed ascending again so the index
// pairs still hold: 191.27 - 69.65 = 121.62.
constexpr SideLayout kSide2{{121.62, 138.25, 165.28, 181.91},
                            {7.28, 121.62, 138.25, 165.28, 181.91, 183.99},
                            {129.94, 173.6},
                            {12.47, 49.9, 87.32}};

}  // namespace

// (x, y) is the top left corner of the base, and offsets below it are negative. The outline has a
// fixed size on the page; only the figures come from the dimension record, so the picture is not
// to scale. A side other than 1 draws as side 2.
void PDFDrawings::DrawUnitaryBaseDetail(double x, double y, int side) {
  const int code = baseHoleCode;
  const auto& s = dimension;
  auto absolute = [&](double dx, double dy) { return std::array<double, 2>{x + dx, y + dy}; };
  auto segment = [&](double x1, double y1, double x2, double y2) {
    return std::array<double, 4>{x + x1, y + y1, x + x2, y + y2};
  };

  DrawRect(x, y - 144.49, 191.27, 144.49);
  // Stubs 12.63 long and 1.04 thick stick out at both ends of the base, near its top and bottom
  // edges.
  for (double top : {-6.24, -137.21}) {
    DrawQuad(x, y, 0, top, -12.63, top, -12.63, top - 1.04, 0, top - 1.04);
    DrawQuad(x, y, 191.27, top, 203.9, top, 203.9, top - 1.04, 191.27, top - 1.04);
  }
  // Inner flange lines, 7.28 inside the outline. The bottom one is left out here because the rails
  // interrupt it; it follows in pieces at -137.21.
  Segments<4>(*this, {{segment(7.28, -7.28, 7.28, -144.49), segment(183.99, -7.28, 183.99, -144.49),
                       segment(7.28, -7.28, 183.99, -7.28), segment(7.28, -64.45, 183.99, -64.45)}});

  // Corner holes sit 3.12 in from both edges: 191.27 - 3.12 = 188.15 and 144.49 - 3.12 = 141.37.
  std::vector<std::array<double, 2>> holes{absolute(3.12, -3.12), absolute(3.12, -141.37),
                                           absolute(188.15, -3.12), absolute(188.15, -141.37)};
  // The tests add up: code 8 passes both and gives 4 + 2 + 2 holes, code 6 only the first. The
  // added holes stand at half the length (95.63), then at half the width (72.25).
  if (code > 4) holes.insert(holes.end(), {absolute(95.63, -3.12), absolute(95.63, -141.37)});
  if (code > 6) holes.insert(holes.end(), {absolute(3.12, -72.25), absolute(188.15, -72.25)});
  for (const auto& h : holes) DrawCircle(h[0], h[1], 1.2);

  // Side 2 is side 1 mirrored about the middle of the base.
  const bool left = side == 1;
  const SideLayout& l = left ? kSide1 : kSide2;
  // Rails run from the cross member at -64.45 to the bottom edge. The flange pieces lie 7.28 below
  // that member and 7.28 above the edge.
  Segments<10>(*this, {{segment(l.rails[0], -64.45, l.rails[0], -144.49),
                        segment(l.rails[1], -64.45, l.rails[1], -144.49),
                        segment(l.rails[2], -64.45, l.rails[2], -144.49),
                        segment(l.rails[3], -64.45, l.rails[3], -144.49),
                        segment(l.flanges[0], -71.73, l.flanges[1], -71.73),
                        segment(l.flanges[2], -71.73, l.flanges[3], -71.73),
                        segment(l.flanges[4], -71.73, l.flanges[5], -71.73),
                        segment(l.flanges[0], -137.21, l.flanges[1], -137.21),
                        segment(l.flanges[2], -137.21, l.flanges[3], -137.21),
                        segment(l.flanges[4], -137.21, l.flanges[5], -137.21)}});
  for (double hx : l.railHoles)
    for (double hy : {-91.08, -136.81}) DrawCircle(x + hx, y + hy, 1.2);
  // The upper and lower rows share the anchor holes' heights; the middle row is 3.12 below the
  // cross member's line, at -67.57.
  for (double hx : {l.fanLines[0], l.fanLines[2]})
    for (double hy : {-3.12, -67.57, -141.37}) DrawCircle(x + hx, y + hy, 1.2);

  SetStrokeColor(3);
  SetDash(3);
  const double f1 = l.fanLines[0], f2 = l.fanLines[1], f3 = l.fanLines[2];
  // The line at -35.34 is halfway between the upper two rows of fan holes.
  Segments<5>(*this, {{segment(f1, 0, f1, -144.49), segment(f2, 0, f2, -144.49),
                       segment(f3, 0, f3, -144.49), segment(f1, -35.34, f3, -35.34),
                       segment(f1, -67.57, f3, -67.57)}});
  // The hole lines run on past the base to 217.26 and 20.79, just beyond the dimensions at 212.06
  // and 20.21. They serve as extension lines there, which is why those dimensions are drawn
  // without their own.
  std::vector<std::array<double, 4>> lines{segment(0, -3.12, 217.26, -3.12),
                                           segment(0, -141.37, 217.26, -141.37),
                                           segment(3.12, -144.49, 3.12, 20.79),
                                           segment(188.15, -144.49, 188.15, 20.79)};
  if (code > 4) lines.push_back(segment(95.63, -7.28, 95.63, 20.79));
  if (code > 6) lines.push_back(segment(183.99, -72.25, 217.26, -72.25));
  for (const auto& c : lines) DrawLine(c[0], c[1], c[2], c[3]);

  SetStrokeColor(2);
  SetDash(1);
  // Also clears the figure's offset, so a shift set before a dimension does not carry over to the
  // next one. Call it after every shifted dimension.
  auto typ = [&](double tx, double ty) {
    Text(*this, 10, x + tx, y + ty, "TYP");
    dimTextDx = 0;
    dimTextDy = 0;
  };
  Dimension(*this, x, y, Horizontal(37.09, 0, 81.02, 114.8, 191.27, 0, 191.27, 3.74, 38.97), kAll,
            0, 180, s[52]);
  // The edge distance is only 3.12 wide on the page, so its two pieces stand outside the gap,
  // pointing in from both sides.
  if (code == 4) {
    dimTextDx = 20;
    Dimension(*this, x, y, Horizontal(20.21, 191.27, 208.09, 171.18, 188), kNoExtensions, 0, 180,
              s[53]);
    typ(221.09, 16.71);
  } else if (code > 4) {
    Dimension(*this, x, y, Horizontal(20.21, 3.12, 33.9, 67.55, 95.63), kNoExtensions, 0, 180,
              s[55]);
    Dimension(*this, x, y, Horizontal(20.21, 95.63, 125.48, 159.16, 188.15), kNoExtensions, 0,
              180, s[55]);
    // The hole spacing already fills the room inside the last hole, so the edge distance keeps
    // only its outer piece.
    dimTextDx = 12;
    Dimension(*this, x, y, OnePiece(true, 20.21, 191.27, 208.09), kOneHead, 0, 180, s[53]);
    typ(221.09, 16.71);
  }
  Dimension(*this, x, y, Vertical(232.85, -144.49, -79.73, -64.76, 0, -144.49, 0, 195.01, 234.72),
            kAll, 90, 270, s[54]);
  if (code <= 6) {
    dimTextDx = -11;
    dimTextDy = -21.3;
    Dimension(*this, x, y, Vertical(212.06, -141.37, -128.01, -157.85, -144.49), kNoExtensions,
              90, 270, s[53]);
    typ(212.06, -167.81);
  } else {
    // With a hole at mid-width, the spacing is half the width less the edge distance: a width of
    // 40 and an edge of 2 give 18. The same figure is written for both halves.
    const double half = s[54] / 2 - s[53];
    Dimension(*this, x, y, Vertical(212.06, -72.25, -45.17, -30.2, -3.12), kNoExtensions, 90, 270,
              half);
    Dimension(*this, x, y, Vertical(212.06, -141.37, -114.29, -99.32, -72.25), kNoExtensions, 90,
              270, half);
    dimTextDx = -9;
    dimTextDy = -14;
    Dimension(*this, x, y, OnePiece(false, 212.06, -144.49, -157.85), kOneHead, 270, 270, s[53]);
    typ(213.56, -168.75);
  }

  // Points at the lower left anchor hole. The diameter mark has a fixed place and does not follow
  // the length of the hole text.
  Leader(*this, x, y, 19.53, -158.72, 12.04, -158.72, 3.12, -141.37, 297.22);
  Text(*this, 8, x + 23, y - 161.2, holeText[0]);
  DrawDiameterMark(x + 40, y - 158.6, 3);

  SetStrokeColor(3);
  // Starts the texts about 8.5 right of the first fan line on either side, so the rotated pair
  // straddles the middle one.
  const double c = left ? 112.5 : 21;
  Text(*this, 8, x + c, y - 34.5, "FAN HOUSING");
  Text(*this, 8, x + c, y - 42, "CENTERLINE");
  DrawRotatedText(5, 8, textScaleX, textScaleY, x + c + 28, y - 132, 90, "FAN SHAFT");
  DrawRotatedText(5, 8, textScaleX, textScaleY, x + c + 35.5, y - 132, 90, "CENTERLINE");

  SetStrokeColor(1);
  // The underlines have fixed lengths, so a changed heading needs new end points.
  Text(*this, 10, x + 42, y + 54, "UNITARY BASE DETAIL", 12);
  DrawLine(x + 42, y + 52, x + 152, y + 52);
  DrawLine(x + 41, y + 50, x + 153, y + 50);
  Text(*this, 10, x + 260, y - 8, "CHANNEL SIZE");
  DrawLine(x + 260, y - 10, x + 332.5, y - 10);
  Text(*this, 8, x + 260, y - 20, channelText);
}
