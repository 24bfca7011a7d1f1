#pragma once
// Sketch data of the Arrangement 1 side views, page points from the view origin (+dx toward
// the drive end). An outlet case holds the outlet group and centre-line extents of one
// discharge angle; an angle without a case draws the common groups only. Each part of a case is
// stored as drawn (Given) or laid out when drawn from the housing tables and the member's own
// plates and flange (Drafted, see OutletDraft.h).
#include <array>
#include <cstddef>
#include <span>

#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/housing/SupportHeights.h"
#include "drawings/sideview/SideSketch.h"

namespace sideview {

enum class From : unsigned char { Given, Drafted };

struct OutletCase {
  int angle = 0;
  From rectFrom = From::Given;
  Rect rect;  // centred on the vertical centre line, never mirrored; width 0 for none
  From extentsFrom = From::Given;
  Extents extents;
  From groupFrom = From::Given;  // the segment set
  int count = 0;                 // segments of a drafted set
  const Segment* segments = nullptr;
  std::size_t segmentCount = 0;
  const std::array<Offset, 4>* quads = nullptr;  // stored open outlines
  std::size_t quadCount = 0;
};

using Quads = std::span<const std::array<Offset, 4>>;

// Stored in full.
constexpr OutletCase GivenCase(int angle, Rect r, Extents e, std::span<const Segment> s,
                               Quads q = {}) {
  return {angle, From::Given, r,        From::Given, e, From::Given, static_cast<int>(s.size()),
          s.data(), s.size(), q.data(), q.size()};
}
// Rectangle and extents stored, segment set drafted (open outlines stored where given).
constexpr OutletCase FramedCase(int angle, Rect r, Extents e, int count, Quads q = {}) {
  return {angle, From::Given, r, From::Given, e, From::Drafted, count, nullptr, 0, q.data(),
          q.size()};
}
// Everything drafted.
constexpr OutletCase DraftedCase(int angle, int count) {
  return {angle, From::Drafted, {}, From::Drafted, {}, From::Drafted, count};
}

// What the drafting of a member's outlet groups reads, per size class.
struct Arr1Draft {
  const ScrollOutline* outline;
  double h0;                              // height of the Up Blast flange rectangle
  double plate, flange, floor;            // side plates, flange edges and floor of the groups
  double upPlate, upFlange, upFloor;      // the same in the Up Blast group
  double offCentre;                       // short upright line in the opening
  double outer1 = 0, outer2 = 0;          // large: outer plate lines
  double faceFraction = 0.875;            // Up Blast flange face line within the rectangle
  const SupportSideHeights* uprights = nullptr;  // large: outer plates reach the upright tops
  double upOuterTop = 0;                  // ... but at Up Blast where the model case puts them
  double inletOuterTop = 0;               // a fixed lower top of the inlet-side pair; 0: none
};

struct Arr1Small {
  double plate;         // side plates (cross lines, bracket tabs)
  double plateInlet;    // where the upper collar line meets the inlet-side plate
  double flangeInner, flangeOuter, flangeHalf;
  double collarDy, collarLowerEnd;
  double tabDy, tabEnd;
  double arcCx, arcCy, arcR, arcDriveStart;
  double circleCx, circleCy, circleR;
  double cutCx, cutCy, cutR, cutEdge;  // cut form: arcs end on the outlet flange edge
  double halfCircleCx, halfCircleR;    // 0 radius: no half circle
};

struct Arr1Large {
  double flangeDx, flangeDy, flangeHeight;
  double collarDy, collarStart;
  double plateInner, plateOuter;
  double pedestalFace;
};

struct Arr1Family {
  Arr1Small small;
  Arr1Large large;
  std::array<int, 7> collarCutAngles;   // -1 pads
  std::array<int, 7> bracketCutAngles;
  std::array<int, 7> noCrossLineAngles;
  bool crossLines;
  std::span<const OutletCase> smallCases;
  std::span<const OutletCase> largeCases;
  Arr1Draft smallDraft;
  Arr1Draft largeDraft;
};

inline const OutletCase* FindCase(std::span<const OutletCase> cases, int angle) {
  for (const OutletCase& c : cases)
    if (c.angle == angle) return &c;
  return nullptr;
}

// ---- Family 1 --------------------------------------------------------------------------------
inline constexpr Segment kArr1Fam1Small0[] = {
    {{-27.55, -67.57}, {27.55, -67.57}},
    {{-27.55, 53.02}, {-27.55, -95.63}},
    {{27.55, 53.02}, {27.55, -95.63}},
    {{-31.71, 56.65}, {31.71, 56.65}},
};
inline constexpr Segment kArr1Fam1Small90[] = {
    {{-31.76, 72.37}, {31.76, 72.37}},   {{-31.76, -0.52}, {31.76, -0.52}},
    {{-27.60, 24.47}, {27.60, 24.47}},   {{-27.60, 20.10}, {27.60, 20.10}},
    {{-27.60, -58.31}, {27.60, -58.31}}, {{-27.60, -0.52}, {-27.60, 72.37}},
    {{27.60, -0.52}, {27.60, 72.37}},    {{2.34, -0.52}, {2.34, 20.10}},
    {{27.60, -95.80}, {27.60, -4.69}},   {{-27.60, -95.80}, {-27.60, -4.69}},
};
inline constexpr Segment kArr1Fam1Large0[] = {
    {{-40.47, 70.61}, {40.47, 70.61}},   {{-35.51, -88.37}, {35.51, -88.37}},
    {{-35.51, -96.12}, {-35.51, 66.07}}, {{35.51, -96.12}, {35.51, 66.07}},
    {{-41.71, -96.12}, {-41.71, 65.04}}, {{41.71, -96.12}, {41.71, 65.04}},
    {{-42.12, -96.12}, {-42.12, 65.04}}, {{42.12, -96.12}, {42.12, 65.04}},
    {{35.51, 65.04}, {42.12, 65.04}},    {{-35.51, 65.04}, {-42.12, 65.04}},
};
inline constexpr std::array<Offset, 4> kArr1Fam1Large180[] = {
    {{{-40.47, -71.02}, {-40.47, -66.07}, {40.47, -66.07}, {40.47, -71.02}}},
    {{{-35.51, -66.07}, {-35.51, 88.36}, {35.51, 88.36}, {35.51, -66.07}}},
};
inline constexpr std::array<Offset, 4> kArr1Fam1Large270[] = {
    {{{-35.51, 5.37}, {-35.51, 81.81}, {35.51, 81.81}, {35.51, 5.37}}},
};
inline constexpr std::array<Offset, 4> kArr1Fam1Large315[] = {
    {{{-35.51, 54.31}, {-35.51, 71.02}, {35.51, 71.02}, {35.51, 54.31}}},
};

// Counts of the drafted sets: those of the 9f family-1 groups at the same angle (equal to the
// stored Arrangement 1 sets at 0 and 90), six more for the outer plates of large sizes; the large
// Down Blast set holds the drive pedestal and the outer plates.
inline constexpr OutletCase kArr1Fam1SmallCases[] = {
    GivenCase(0, {-31.71, 53.02, 63.42, 4.15}, {133.8, -45.2, 62.4, -100.8}, kArr1Fam1Small0),
    FramedCase(45, {-31.76, 36.82, 63.42, 57.8}, {133.81, -45.3, 99.82, -101}, 11),
    GivenCase(90, {-31.76, -4.69, 63.42, 81.23}, {133.81, -45.3, 81.74, -101}, kArr1Fam1Small90),
    FramedCase(135, {-31.76, -62.22, 63.52, 57.8}, {133.81, -45.3, 76.21, -101}, 11),
    FramedCase(270, {-31.76, -76.54, 63.52, 81.22}, {133.81, -45.3, 63.5, -101}, 9),
    FramedCase(315, {-31.76, -13.99, 63.52, 57.8}, {133.81, -45.3, 58.8, -101}, 12),
};
inline constexpr OutletCase kArr1Fam1LargeCases[] = {
    GivenCase(0, {-40.47, 66.07, 80.93, 4.96}, {117.7, -51.41, 75.2, -102.1}, kArr1Fam1Large0),
    FramedCase(45, {-40.47, 45.67, 80.93, 74.17}, {117.7, -51.41, 125.2, -102.1}, 17),
    FramedCase(90, {-40.47, -5.37, 80.93, 104.47}, {117.7, -51.41, 104.1, -92.18}, 16),
    FramedCase(135, {-40.47, -71.65, 80.93, 74.17}, {117.7, -51.41, 98.5, -100.3}, 17),
    FramedCase(180, {}, {116, -49.8, 93.3, -71.3}, 8, kArr1Fam1Large180),
    FramedCase(270, {-40.47, -94.1, 80.93, 99.47}, {117.7, -51.41, 81.8, -108.7}, 15,
               kArr1Fam1Large270),
    FramedCase(315, {-40.47, -19.86, 80.93, 74.17}, {117.7, -51.41, 76, -108.7}, 18,
               kArr1Fam1Large315),
};

// ---- Families 2 and 3: the Up Blast flange and extents are stored, the rest is drafted -------
inline constexpr OutletCase kArr1Fam2SmallCases[] = {
    FramedCase(0, {-26.08, 54.55, 52.16, 5.84}, {133.8, -38, 64.8, -100}, 4),
    DraftedCase(45, 11), DraftedCase(90, 10), DraftedCase(135, 11), DraftedCase(270, 9),
    DraftedCase(315, 12),
};
inline constexpr OutletCase kArr1Fam2LargeCases[] = {
    FramedCase(0, {-31.26, 67.99, 62.51, 4.39}, {106.1, -37.5, 70, -102.1}, 10),
    DraftedCase(45, 17), DraftedCase(90, 16), DraftedCase(135, 17), DraftedCase(270, 15),
    DraftedCase(315, 18),
};
inline constexpr OutletCase kArr1Fam3SmallCases[] = {
    FramedCase(0, {-31.76, 65.33, 63.52, 4.31}, {133.8, -45.2, 74, -100.8}, 4),
    DraftedCase(45, 11), DraftedCase(90, 10), DraftedCase(270, 9), DraftedCase(315, 12),
};
inline constexpr OutletCase kArr1Fam3LargeCases[] = {
    FramedCase(0, {-40.47, 83.13, 80.93, 5.09}, {117.7, -51.41, 87.1, -102.1}, 10),
    DraftedCase(45, 17), DraftedCase(90, 16), DraftedCase(270, 15), DraftedCase(315, 18),
};

// Drafting parameters. The short upright line stands where the stored family-1 case has it,
// scaled with the side plates.
inline constexpr double kOffCentre = 2.34;
inline constexpr double kSmallPlate = 27.60;
inline constexpr Arr1Draft kArr1Fam1SmallDraft{
    &Arr1Fam1Outline, 4.15, 27.60, 31.76, -95.80, 27.55, 31.71, -95.63, kOffCentre};
// The family-1 and family-3 large sketches share their plates, flange and floor.
constexpr Arr1Draft LargeDraft(const ScrollOutline* outline, double h0,
                               const SupportSideHeights* uprights, double upOuterTop) {
  return {outline,  h0,    35.51, 40.47, -96.12, 35.51, 40.47, -96.12, kOffCentre * 35.51 / kSmallPlate,
          41.71,    42.12, (70.61 - 66.07) / 4.96, uprights, upOuterTop};
}
inline constexpr Arr1Draft kArr1Fam1LargeDraft =
    LargeDraft(&Arr1Fam1Outline, 4.96, &supportdata::kArr1UprightsFam1, 65.04);
inline constexpr Arr1Draft kArr1Fam2SmallDraft{&Arr1Fam2Outline, 5.84,   21.91, 26.08, -95.80,
                                               21.91,            26.08,  -95.63,
                                               kOffCentre * 21.91 / kSmallPlate};
inline constexpr Arr1Draft kArr1Fam2LargeDraft{&Arr1Fam2Outline,
                                               4.39,
                                               27.39,
                                               31.26,
                                               -96.12,
                                               27.39,
                                               31.26,
                                               -96.12,
                                               kOffCentre * 27.39 / kSmallPlate,
                                               33.59,
                                               34.00,
                                               (70.61 - 66.07) / 4.96,
                                               &supportdata::kArr1UprightsFam2,
                                               67.72,
                                               39.48};
inline constexpr Arr1Draft kArr1Fam3SmallDraft{
    &Arr1Fam3Outline, 4.31, 27.60, 31.76, -95.80, 27.59, 31.76, -95.63, kOffCentre};
inline constexpr Arr1Draft kArr1Fam3LargeDraft =
    LargeDraft(&Arr1Fam3Outline, 5.09, &supportdata::kArr1UprightsFam3, 82.10);

inline constexpr Arr1Small kArr1Fam1SmallParts{
    27.55,   27.60,  -39.24, -40.02, 41.58,   35.34, -35.86, 11.69, 29.63, 29.6258, 5.4574,
    6.237,   0.01,   31.71,  5.46,   2.08,    29.6122, 5.4668, 6.2478, 31.76, 31.7598, 2.0826};
inline constexpr Arr1Large kArr1Fam1LargeParts{46.46, -49.97, 99.93, 46.66,
                                               45.91, 35.51,  42.12, 94.97};

inline constexpr Arr1Family kArr1Fam1{kArr1Fam1SmallParts,
                                      kArr1Fam1LargeParts,
                                      {90, 315, -1, -1, -1, -1, -1},
                                      {90, 315, -1, -1, -1, -1, -1},
                                      {-1, -1, -1, -1, -1, -1, -1},
                                      true,
                                      kArr1Fam1SmallCases,
                                      kArr1Fam1LargeCases,
                                      kArr1Fam1SmallDraft,
                                      kArr1Fam1LargeDraft};
inline constexpr Arr1Family kArr1Fam2{
    {21.91, 21.91, -33.63, -34.41, 33.95, 27.55, -30.25, 11.71, 23.93, 23.9322, 5.4668, 6.2478,
     0, 26.0798, 5.46, 2.08, 23.9322, 5.4668, 6.2478, 26.075, 0, 0},
    {39.48, -36.6, 73.2, 32.22, 38.93, 27.39, 34.00, 86.85},
    {90, 315, -1, -1, -1, -1, -1},
    {135, 315, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1},
    false,
    kArr1Fam2SmallCases,
    kArr1Fam2LargeCases,
    kArr1Fam2SmallDraft,
    kArr1Fam2LargeDraft};
inline constexpr Arr1Family kArr1Fam3{kArr1Fam1SmallParts,
                                      kArr1Fam1LargeParts,
                                      {90, 315, -1, -1, -1, -1, -1},
                                      {315, -1, -1, -1, -1, -1, -1},
                                      {270, -1, -1, -1, -1, -1, -1},
                                      true,
                                      kArr1Fam3SmallCases,
                                      kArr1Fam3LargeCases,
                                      kArr1Fam3SmallDraft,
                                      kArr1Fam3LargeDraft};

}  // namespace sideview
