#pragma once
// Housing lines of a side view that the sketch only counts: laid out from the member's own side
// plates and outlet flange, the outlet rectangle of the case and the housing scroll's heights,
// the way the drawn cases lay them out. Lines are symmetric about the vertical centre line but
// for the short upright lines in the outlet opening; nothing is mirrored.
#include <span>
#include <vector>

#include "drawings/sideview/OutletDraft.h"
#include "drawings/sideview/SideSketch.h"

struct ScrollOutline;

namespace sideview {

// What a member's housing lines are drafted from.
struct HousingFrame {
  double plate = 0;                  // side plates at ±plate
  double edge = 0;                   // outlet flange edges at ±edge
  double upHeight = 0;               // the member's Up Blast flange height
  double lip = 0;                    // Up Blast: flange face below the flange top
  std::span<const double> uprights;  // short upright lines in the opening (dx at 45 to 135)
  bool openingLines = false;         // lines across the opening, seen through it
  const ScrollOutline* housing = nullptr;
};

struct DraftCase {
  int angle = 0;
  double rectBottom = 0, rectTop = 0;  // the outlet flange rectangle
  double foot = 0;                     // where the side plates stand
  Span housing;            // the housing scroll's lowest and highest point at this discharge
  bool topByQuad = false;  // the housing above the flange is drawn as an open outline
  int count = 0;
};

// Exactly `count` lines, or fewer when the layout has no more to show.
std::vector<Segment> DraftHousingLines(const HousingFrame& f, const DraftCase& c);

}  // namespace sideview
