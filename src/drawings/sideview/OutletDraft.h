#pragma once
// Outlet groups of the side views that the sketches do not store, laid out like the stored
// cases of the same discharge angle: the flange rectangle at the housing view's flange span,
// the flange's inner edges at the outlet-corner heights, the opening sides on the side plates,
// the lines seen through the opening at the same fractions of the opening as in the stored
// case, the side plates from the floor up to the flange, the far-side housing line at the
// scroll's extreme y, and the housing beyond a lower outlet as an open outline. Everything is
// an offset from the view origin, symmetric about x = 0 but for the short upright line in the
// opening; a hidden part is cut at the outline in front of it.
#include <array>
#include <vector>

#include "drawings/housing/OutletCorners.h"
#include "drawings/sideview/SideSketch.h"

struct ScrollOutline;

namespace sideview {

// cos 45: an inclined outlet and its flange thickness are seen foreshortened by this.
inline constexpr double kInclined = 0.707;

struct Span {
  double low = 0;
  double high = 0;
};

// The y span of the outlet flange as the housing view draws it, from the clockwise outlet-corner
// row of the angle: Up Blast [P1y - h0, P1y], Down Blast [floor, floor + h0], otherwise
// [min(P1y, P2y) - k h0, max + k h0] with k = 1 face-on (90, 270) and 0.707 inclined.
// h0 is the height of the member's Up Blast rectangle.
Span OutletRectSpan(const OutletCorners& clockwiseRow, int angle, double h0, double floor);

// The outlet-corner row of the clockwise orientation of a discharge angle.
int ClockwiseOrientation(int angle);

// The lowest and highest y of the solid scroll strokes of the clockwise case at the angle
// ({0, 0} when the outline has no case for it).
Span ScrollSpan(const ScrollOutline& outline, bool smallSize, int angle);

// Per-case parameters of a drafted outlet group.
struct OutletDraft {
  int angle = 0;
  int count = 0;          // segments in the set
  double plate = 0;       // side plates and opening sides at ±plate
  double flange = 0;      // flange edges at ±flange
  Span rect;              // flange rectangle
  Span opening;           // opening sides: min and max of P1y, P2y
  Span walls;             // inner ends of the outlet walls: P3y, P4y (either order)
  double floor = 0;       // the side plates stand on it
  Span scroll;            // far-side line below, and top of the housing beyond a lower outlet
  double offCentre = 0;   // short upright line in the opening at x + offCentre; 0 for none
  bool offCentrePair = false;  // a second one at x - offCentre
  double faceFraction = 0.875;  // Up Blast: the flange face line, as a fraction of the rectangle
  // Large sketches: outer plate lines at ±outer1 and ±outer2 from the floor up to outerTop,
  // joined to the side plate at the top; 0 for none. The drive-side pair may stop higher where
  // something stands in front of it.
  double outer1 = 0;
  double outer2 = 0;
  double outerTop = 0;
  double inletOuterTop = 0;   // 0: outerTop; a lower top of the inlet-side pair
  double driveOuterLow1 = 0;  // 0: the floor
  double driveOuterLow2 = 0;
};

// Fills rect, opening, walls and scroll from the housing tables of the outline for the case.
OutletDraft FromHousing(const ScrollOutline& outline, bool smallSize, int angle, double h0,
                        double floor);

struct DraftedGroup {
  Rect rect;  // width 0: none
  std::vector<Segment> segments;
  std::vector<std::array<Offset, 4>> quads;  // housing beyond the outlet
};

// The outlet group of the case: rectangle, segment set of exactly `count` segments, and the
// open outline of the housing beyond a lower outlet (135, 270, 315) where it shows above the
// flange.
DraftedGroup DraftOutletGroup(const OutletDraft& p);

// Top of the strokes of a group, for a drafted centre-line top (highest stroke + 5.2).
double HighestY(const DraftedGroup& g);

}  // namespace sideview
