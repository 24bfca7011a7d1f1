// Arrangement 9s side support (small sizes): the bearing pedestal with two pillow blocks, the
// shaft end with its keyway and the oval opening; anchor-bolt centre lines last. The driver sets
// the `mirror` field to the view's sign before the call.
//
// The pillow blocks are the Arrangement 9f ones at this pedestal's size: their tapered sides run
// from the caps through the shaft end's corner, and base and body heights keep the 9f shares of
// the height from the top plate to where those sides end.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using namespace sideview;

namespace {

using Outline = std::array<Offset, 4>;

constexpr double kPlateTop = -13.17;
constexpr double kCapBottom = 3, kCapTop = 9.6;
constexpr double kShaft9s = 4.23;  // shaft radius
constexpr double kCapInset = 0.64, kCapInsetRight = 0.63;
// The caps as trapezoids: inner cap given, outer one with the same insets.
constexpr double kCap1Left = 50.7, kCap1Right = 58.41, kCap2Left = 122.51, kCap2Right = 130.22;
constexpr double kBody1Left = 48.73, kBody1Right = 60.39, kBody2Left = 120.53, kBody2Right = 132.2;
constexpr Offset kShaftEndCorner{131.78, -kShaft9s};  // where the outer cap's taper meets the shaft

// Where the tapered bearing sides end on the bodies' edges.
constexpr double kTaperEnd = kCapBottom + (kShaftEndCorner.dy - kCapBottom) *
                                              (kBody2Right - kCap2Right) /
                                              (kShaftEndCorner.dx - kCap2Right);
// The 9f pillow block: top plate at -9.82, base to -8.03, body to -4.91, tapers end at -5.24.
constexpr double kScale = (kTaperEnd - kPlateTop) / (-5.24 - -9.82);
constexpr double kBaseTop = kPlateTop + (-8.03 - -9.82) * kScale;
constexpr double kBodyTop = kBaseTop + (-4.91 - -8.03) * kScale;

// x of a tapered side (cap corner to body edge) and of a cap's sloped side at height y.
constexpr double TaperAt(double cap, double body, double y) {
  return cap + (body - cap) * (kCapBottom - y) / (kCapBottom - kTaperEnd);
}
constexpr double CapSideAt(double bottom, double top, double y) {
  return bottom + (top - bottom) * (y - kCapBottom) / (kCapTop - kCapBottom);
}

constexpr std::array<Outline, 9> kPedestal9s{{
    {{{43.27, -14.42}, {134.83, -14.42}, {134.83, kPlateTop}, {43.27, kPlateTop}}},
    {{{48.29, kPlateTop}, {48.29, kBaseTop}, {60.83, kBaseTop}, {60.83, kPlateTop}}},
    {{{120.09, kPlateTop}, {120.09, kBaseTop}, {132.63, kBaseTop}, {132.63, kPlateTop}}},
    {{{kBody1Left, kBaseTop}, {kBody1Left, kBodyTop}, {kBody1Right, kBodyTop}, {kBody1Right, kBaseTop}}},
    {{{kBody2Left, kBaseTop}, {kBody2Left, kBodyTop}, {kBody2Right, kBodyTop}, {kBody2Right, kBaseTop}}},
    {{{kCap1Left, kCapBottom},
      {kCap1Left + kCapInset, kCapTop},
      {kCap1Right - kCapInsetRight, kCapTop},
      {kCap1Right, kCapBottom}}},
    {{{kCap2Left, kCapBottom},
      {kCap2Left + kCapInset, kCapTop},
      {kCap2Right - kCapInsetRight, kCapTop},
      {kCap2Right, kCapBottom}}},
    {{kShaftEndCorner, {154.9, -kShaft9s}, {154.9, kShaft9s}, {130.1, kShaft9s}}},
    {{{154.9, -0.94}, {137.34, -0.94}, {137.34, 0.94}, {154.9, 0.94}}},
}};

constexpr double kPedestalStart = 43.27;
constexpr std::array<Segment, 10> kPedestalLines9s{{
    {{TaperAt(kCap1Left, kBody1Left, -kShaft9s), -kShaft9s}, {kPedestalStart, -kShaft9s}},
    {{TaperAt(kCap2Left, kBody2Left, -kShaft9s), -kShaft9s},
     {TaperAt(kCap1Right, kBody1Right, -kShaft9s), -kShaft9s}},
    {{CapSideAt(kCap1Left, kCap1Left + kCapInset, kShaft9s), kShaft9s}, {kPedestalStart, kShaft9s}},
    {{CapSideAt(kCap2Left, kCap2Left + kCapInset, kShaft9s), kShaft9s},
     {CapSideAt(kCap1Right, kCap1Right - kCapInsetRight, kShaft9s), kShaft9s}},
    {{kCap1Left, kCapBottom}, {kBody1Left, kTaperEnd}},
    {{kCap1Right, kCapBottom}, {kBody1Right, kTaperEnd}},
    {{kCap2Right, kCapBottom}, {kBody2Right, kTaperEnd}},
    {{kCap2Left, kCapBottom}, {kBody2Left, kTaperEnd}},
    {{133.57, -115.39}, {133.57, -14.42}},
    {{133.57, -115.39}, {33.24, -115.39}},
}};

}  // namespace

void PDFDrawings::DrawSideSupportArr9s(double x, double y) {
  const double s = mirror >= 0 ? 1.0 : -1.0;
  const double d = driveShift;
  for (const Outline& o : kPedestal9s) Quad(*this, x, y, s, d, o);
  Segments(*this, x, y, s, d, kPedestalLines9s);
  // The oval opening; the left-hand view keeps its own stored centres.
  if (s > 0) {
    DrawArc(x + 90.4604 - d, y - 21.3973, 22.5445, 236.653, 303.347);
    DrawArc(x + 90.4604 - d, y - 47.5846, 22.5445, 56.6529, 123.347);
    DrawArc(x + 82.9351 - d, y - 34.491, 7.5253, 130.303, 229.697);
    DrawArc(x + 97.9857 - d, y - 34.491, 7.5253, 310.303, 409.697);
  } else {
    DrawArc(x - 90.4596 + d, y - 21.3973, 22.5445, 236.653, 303.347);
    DrawArc(x - 90.4596 + d, y - 47.5846, 22.5445, 56.6529, 123.347);
    DrawArc(x - 97.9849 + d, y - 34.491, 7.5253, 130.303, 229.697);
    DrawArc(x - 82.9343 + d, y - 34.491, 7.5253, 310.303, 409.697);
  }
  SetDash(3);
  SetStrokeColor(3);
  Segments(*this, x, y, s, d,
           {{{-38.88, -109.12}, {-38.88, -121.66}},
            {{38.88, -109.12}, {38.88, -121.66}},
            {{127.93, -109.12}, {127.93, -121.66}}});
  SetDash(1);
  SetStrokeColor(1);
}
