/*
 * Compile-time geometry tables for one view routine, plus the lookup that picks a row from them. A
 * family joins one set of small parts, one set of large parts, the angle lists that switch drawing
 * variants, and a case table per size class. DrawSideViewArr1 chooses the size class, finds the
 * row for the discharge angle with FindCase, draws the common parts, then the outlet group and
 * centre lines. The tables are filled by position, so reordering the fields of a struct silently
 * shifts the values in its initialisers.
 */
#pragma once
// Sketch data of the Arrangement 1 side views, page points from the view origin (+dx toward
// the drive end). An outlet case holds the outlet group and centre-line extents of one
// discharge angle; an angle without a case draws the common groups only.
#include <array>
#include <cstddef>
#include <span>

#include "drawings/sideview/SideSketch.h"

namespace sideview {

struct OutletCase {
  int angle = 0;
  Rect rect;  // centred on the vertical centre line, never mirrored; width 0 for none
  Extents extents;
  // The pointer and its count travel together: null with 0 gives an empty list, while a count
  // above the array's length would read past its end.
  const Segment* segments = nullptr;
  std::size_t segmentCount = 0;
  const std::array<Offset, 4>* quads = nullptr;
  std::size_t quadCount = 0;
};

// The signs are mixed. Half-widths such as plate and plateInlet are positive and negated by the
// drawing code, while flangeInner, flangeOuter and collarLowerEnd already carry the minus of the
// inlet side.
struct Arr1Small {
  double plate;         // side plates (cross lines, bracket tabs)
  double plateInlet;    // where the upper collar line meets the inlet-side plate
  double flangeInner, flangeOuter, flangeHalf;
  double collarDy, collarLowerEnd;
  double tabDy, tabEnd;
  // The arcs must top out at the tab line: in family 1, 5.4574 + 6.237 = 11.69, which is tabDy,
  // and arcCx matches tabEnd, so tab and arc join.
  double arcCx, arcCy, arcR, arcDriveStart;
  double circleCx, circleCy, circleR;
  // The arc's end angle is acos((cutEdge - cutCx) / cutR). Family 1 gives (31.76 - 29.6122) /
  // 6.2478 = 0.344, about 69.9 degrees, so the right arc runs from 0 to 69.9 and the left from
  // 110.1 to 180.
  double cutCx, cutCy, cutR, cutEdge;  // cut form: arcs end on the outlet flange edge
  double halfCircleCx, halfCircleR;    // 0 radius: no half circle
};

struct Arr1Large {
  double flangeDx, flangeDy, flangeHeight;
  // The collar starts at the flange's far face, so collarStart is flangeDx less the 0.55 flange
  // thickness: 46.46 - 0.55 = 45.91.
  double collarDy, collarStart;
  double plateInner, plateOuter;
  double pedestalFace;
};

struct Arr1Family {
  Arr1Small small;
  Arr1Large large;
  // Unused entries need the explicit -1, because omitted ones would become 0 and match Up Blast. A
  // listed angle ends the upper collar line at -cutEdge instead of -plateInlet.
  std::array<int, 7> collarCutAngles;   // -1 pads
  std::array<int, 7> bracketCutAngles;
  // Matters only while crossLines is true; false drops both lines at all angles.
  std::array<int, 7> noCrossLineAngles;
  bool crossLines;
  std::span<const OutletCase> smallCases;
  std::span<const OutletCase> largeCases;
};

// Matches the angle exactly, so row order is free and the first of two equal angles wins. The
// result points into the table itself and is null when no row matches, which callers must test.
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
// The first quad is the flange and the second the housing standing on it at -66.07. The flange is
// given here because the 180 row leaves its rectangle empty.
inline constexpr std::array<Offset, 4> kArr1Fam1Large180[] = {
    {{{-40.47, -71.02}, {-40.47, -66.07}, {40.47, -66.07}, {40.47, -71.02}}},
    {{{-35.51, -66.07}, {-35.51, 88.36}, {35.51, 88.36}, {35.51, -66.07}}},
};
// The quad starts where the flange rectangle ends: -94.1 + 99.47 = 5.37. Move both together.
inline constexpr std::array<Offset, 4> kArr1Fam1Large270[] = {
    {{{-35.51, 5.37}, {-35.51, 81.81}, {35.51, 81.81}, {35.51, 5.37}}},
};
inline constexpr std::array<Offset, 4> kArr1Fam1Large315[] = {
    {{{-35.51, 54.31}, {-35.51, 71.02}, {35.51, 71.02}, {35.51, 54.31}}},
};

inline constexpr OutletCase kArr1Fam1SmallCases[] = {
    {0, {-31.71, 53.02, 63.42, 4.15}, {133.8, -45.2, 62.4, -100.8}, kArr1Fam1Small0, 4},
    {45, {-31.76, 36.82, 63.42, 57.8}, {133.81, -45.3, 99.82, -101}},
    {90, {-31.76, -4.69, 63.42, 81.23}, {133.81, -45.3, 81.74, -101}, kArr1Fam1Small90, 10},
    {135, {-31.76, -62.22, 63.52, 57.8}, {133.81, -45.3, 76.21, -101}},
    {270, {-31.76, -76.54, 63.52, 81.22}, {133.81, -45.3, 63.5, -101}},
    {315, {-31.76, -13.99, 63.52, 57.8}, {133.81, -45.3, 58.8, -101}},
};
inline constexpr OutletCase kArr1Fam1LargeCases[] = {
    {0, {-40.47, 66.07, 80.93, 4.96}, {117.7, -51.41, 75.2, -102.1}, kArr1Fam1Large0, 10},
    {45, {-40.47, 45.67, 80.93, 74.17}, {117.7, -51.41, 125.2, -102.1}},
    {90, {-40.47, -5.37, 80.93, 104.47}, {117.7, -51.41, 104.1, -92.18}},
    {135, {-40.47, -71.65, 80.93, 74.17}, {117.7, -51.41, 98.5, -100.3}},
    {180, {}, {116, -49.8, 93.3, -71.3}, nullptr, 0, kArr1Fam1Large180, 2},
    {270, {-40.47, -94.1, 80.93, 99.47}, {117.7, -51.41, 81.8, -108.7}, nullptr, 0,
     kArr1Fam1Large270, 1},
    {315, {-40.47, -19.86, 80.93, 74.17}, {117.7, -51.41, 76, -108.7}, nullptr, 0,
     kArr1Fam1Large315, 1},
};

// ---- Families 2 and 3: Up Blast outlet flanges and extents ------------------------------------
inline constexpr OutletCase kArr1Fam2SmallCases[] = {
    {0, {-26.08, 54.55, 52.16, 5.84}, {133.8, -38, 64.8, -100}},
};
inline constexpr OutletCase kArr1Fam2LargeCases[] = {
    {0, {-31.26, 67.99, 62.51, 4.39}, {106.1, -37.5, 70, -102.1}},
};
inline constexpr OutletCase kArr1Fam3SmallCases[] = {
    {0, {-31.76, 65.33, 63.52, 4.31}, {133.8, -45.2, 74, -100.8}},
};
inline constexpr OutletCase kArr1Fam3LargeCases[] = {
    {0, {-40.47, 83.13, 80.93, 5.09}, {117.7, -51.41, 87.1, -102.1}},
};

// Families 1 and 3 share these parts, so a change here alters both.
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
                                      kArr1Fam1LargeCases};
// The closing zero radius leaves out the half circle in the cut bracket form.
inline constexpr Arr1Family kArr1Fam2{
    {21.91, 21.91, -33.63, -34.41, 33.95, 27.55, -30.25, 11.71, 23.93, 23.9322, 5.4668, 6.2478,
     0, 26.0798, 5.46, 2.08, 23.9322, 5.4668, 6.2478, 26.075, 0, 0},
    {39.48, -36.6, 73.2, 32.22, 38.93, 27.39, 34.00, 86.85},
    {90, 315, -1, -1, -1, -1, -1},
    {135, 315, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1},
    false,
    kArr1Fam2SmallCases,
    kArr1Fam2LargeCases};
inline constexpr Arr1Family kArr1Fam3{kArr1Fam1SmallParts,
                                      kArr1Fam1LargeParts,
                                      {90, 315, -1, -1, -1, -1, -1},
                                      {315, -1, -1, -1, -1, -1, -1},
                                      {270, -1, -1, -1, -1, -1, -1},
                                      true,
                                      kArr1Fam3SmallCases,
                                      kArr1Fam3LargeCases};

}  // namespace sideview
