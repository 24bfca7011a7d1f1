/*
 * Holds the small-size Arrangement 9s measurements, ending in one Member per family for
 * DrawSideView. As with 9f, family 1 is measured and turned into Layouts at compile time, and
 * families 2 and 3 refer to those Layouts and to the lengths of the line lists. Not all of it is
 * typed in: the housing top at 270 is computed from the scroll itself, and family 3 is produced by
 * altering a copy of family 1. Constants therefore have to be defined in the order in which they
 * are used.
 */
#pragma once
// Arrangement 9s side-view sketches (small sizes): the common groups of each family and its
// outlet cases. Larger than the 9f ones, laid out the same way.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/SideView9Data.h"

namespace sideview::nine {

// ---- Family 1 ---------------------------------------------------------------------------------
inline constexpr double k9sPlate = 33.24;
// The flange top is 63.97 + 5.02 = 68.99, and 63.97 is also where the plate lines of the Up Blast
// segments end.
inline constexpr Rect k9sFam1UpBlast{-38.25, 63.97, 76.51, 5.02};
// Index 0 has to remain the face line, since k9sFam1Housing takes its height from there. The drive
// plate precedes the inlet plate, as in k9sUpBlast and the reverse of 9f.
inline constexpr Segment k9sFam1UpBlastSegments[] = {
    {{-38.25, 68.36}, {38.25, 68.36}},
    {{-33.24, -81.52}, {33.24, -81.52}},
    {{33.24, -115.39}, {33.24, 63.97}},
    {{-33.24, -115.39}, {-33.24, 63.97}},
};
// The face share comes out as (68.99 - 68.36) / 5.02, about 0.125. Because it is computed from the
// flange and its segments, it follows when either is edited.
inline constexpr Housing k9sFam1Housing{
    &Arr9sFam1OutletCorners, &scrollcases::Arr9sFam1Scroll, -115.39,
    (k9sFam1UpBlast.dy + k9sFam1UpBlast.height - k9sFam1UpBlastSegments[0].a.dy) /
        k9sFam1UpBlast.height,
    k9sFam1UpBlast.height};

// Shared by families 1 and 3, with only the upper end as a parameter. Rows whose other ends
// differ, such as both Up Blast rows, write out all four values instead.
constexpr Extents Ext9s(double topEnd) { return {160.6, -55.9, topEnd, -120.3}; }

// The upright line lies at +3.01 for 45, 90 and 135 and at -3 for 270 and 315, opposite to the
// sides used in 9f. The outlet rectangle reaches 47.21 + 73.37 = 120.58, below the centre line's
// upper end at 126.6.
inline constexpr Layout k9sFam1Layout45 = Measured(k9sFam1Housing, 45, Ext9s(126.6), k9sPlate,
    {-38.25, 47.21, 76.51, 73.37}, {{3.01, 51.04}, {3.01, 55.95}});
inline constexpr Layout k9sFam1Layout90 = Measured(k9sFam1Housing, 90, Ext9s(103.8), k9sPlate,
    {-38.25, -5.41, 76.5, 103.16}, {{3.01, -0.6}, {3.01, 26.23}});
inline constexpr Layout k9sFam1Layout135 = Measured(k9sFam1Housing, 135, Ext9s(97.2), k9sPlate,
    {-38.25, -72.31, 76.5, 72.95}, {{3.01, -44.69}, {3.01, -20.35}});
inline constexpr Layout k9sFam1Layout270 = Measured(k9sFam1Housing, 270, Ext9s(97.2), k9sPlate,
    {-38.25, -98.95, 76.5, 103.16}, {{-3, -27.43}, {-3, -0.6}});
// The outlet's top is -18.08 + 73.37 = 55.29, where k9sFam1Housing315 takes over. The upright line
// has the heights of the 135 one with the sign reversed: 20.35 to 44.69.
inline constexpr Layout k9sFam1Layout315 = Measured(k9sFam1Housing, 315, Ext9s(74.9), k9sPlate,
    {-38.25, -18.08, 76.5, 73.37}, {{-3, 20.35}, {-3, 44.69}});

// Starts at the top of the 135 outlet, -72.31 + 72.95 = 0.64; a changed rectangle needs the same
// change here.
inline constexpr Q k9sFam1Housing135[] = {{{{-33.24, 0.64}, {-33.24, 91.17}, {33.24, 91.17}, {33.24, 0.64}}}};
// The housing above the Bottom Horizontal outlet rises to the scroll's top, level with the
// housing view.
inline constexpr double k9sFam1Top270 = ScrollExtremes(scrollcases::Arr9sFam1Scroll, 270).high;
// Both upper corners use the computed top, so a new scroll outline moves them without an edit
// here, while the lower corners are typed in and have to follow the 270 rectangle by hand.
inline constexpr Q k9sFam1Housing270[] = {
    {{{-33.24, 4.32}, {-33.24, k9sFam1Top270}, {33.24, k9sFam1Top270}, {33.24, 4.21}}}};
inline constexpr Q k9sFam1Housing315[] = {{{{-33.24, 55.29}, {-33.24, 68.87}, {33.24, 68.87}, {33.24, 55.29}}}};

// The lines of each angle's segment set, in drawing order; the counts are the measured ones.
inline constexpr L k9sUpBlast[] = {L::FaceTop, L::FarLine, L::PlateDrive, L::PlateInlet};
// Twelve entries, one more than 9f at 45, because FaceBottom is drawn as well. The length is what
// the built families receive as their count.
inline constexpr L k9s45[] = {L::FaceTop,    L::FaceBottom, L::EdgeTop,   L::EdgeBottom,
                              L::AcrossNear, L::AcrossFar,  L::FarLine,   L::SideInlet,
                              L::SideDrive,  L::OffCentre,  L::PlateDrive, L::PlateInlet};
// The same ten lines in the same order as the 9f list for this angle.
inline constexpr L k9s90[] = {L::EdgeTop,   L::EdgeBottom, L::AcrossNear, L::AcrossFar,
                              L::FarLine,   L::SideInlet,  L::SideDrive,  L::OffCentre,
                              L::PlateDrive, L::PlateInlet};
// Family 1 at 135: the far side is hidden behind the flange.
inline constexpr L k9s135[] = {L::FaceBottom, L::EdgeTop,   L::EdgeBottom, L::AcrossNear,
                               L::AcrossFar,  L::SideInlet, L::SideDrive,  L::OffCentre,
                               L::PlateDrive, L::PlateInlet};
// Family 2 at 135: the far side shows below its flange, in place of the rim line.
inline constexpr L k9sFam2At135[] = {L::EdgeTop,   L::EdgeBottom, L::AcrossNear, L::AcrossFar,
                                     L::FarLine,   L::SideInlet,  L::SideDrive,  L::OffCentre,
                                     L::PlateDrive, L::PlateInlet};
// Nine lines: FarLine, present at 90, is left out.
inline constexpr L k9s270[] = {L::EdgeTop,   L::EdgeBottom, L::AcrossNear, L::AcrossFar,
                               L::SideInlet, L::SideDrive,  L::OffCentre,  L::PlateDrive,
                               L::PlateInlet};
// Eleven entries, with FaceTop but no FaceBottom, so the count differs from the twelve of 9f at
// 315.
inline constexpr L k9s315[] = {L::FaceTop,   L::EdgeTop,    L::EdgeBottom, L::AcrossNear,
                               L::AcrossFar, L::FarLine,    L::SideInlet,  L::SideDrive,
                               L::OffCentre, L::PlateDrive, L::PlateInlet};

// Housing quads accompany 135, 270 and 315, where housing rises above the outlet. The 180 row is
// given line by line: its flange runs from -115.39 to -115.39 + 4.81 = -110.58, the housing starts
// at that height, and the face line lies 0.6 above the floor.
inline constexpr Case k9sFam1Cases[] = {
    GivenCase(0, {161.2, -54.6, 64.7, -121.6},
              {RectElement(k9sFam1UpBlast, Origin::Given), SegmentSetElement(Origin::Given)},
              k9sFam1UpBlastSegments),
    DraftCase(k9sFam1Layout45, k9s45),
    DraftCase(k9sFam1Layout90, k9s90),
    DraftCase(k9sFam1Layout135, k9s135, k9sFam1Housing135),
    GivenCase(180, Ext9s(92.9),
              {RectElement({-38.25, -115.39, 76.5, 4.81}, Origin::Given),
               LineElement({{-38.25, -114.79}, {38.25, -114.79}}, Origin::Given),
               QuadElement({{{-33.24, -110.58}, {-33.24, 86.92}, {33.24, 86.92}, {33.24, -110.58}}},
                           Origin::Given)}),
    DraftCase(k9sFam1Layout270, k9s270, k9sFam1Housing270),
    DraftCase(k9sFam1Layout315, k9s315, k9sFam1Housing315),
};

// ---- Families 2 and 3: built as family 1 lays out each angle -------------------------------
// The upright line in the opening keeps family 1's side and its place relative to the plates.
constexpr double OffCentre9s(const Layout& fam1, double plate) {
  // Scales by the ratio of the plate positions: at 45 family 2 gets 3.01 * 25.47 / 33.24, about
  // 2.31. Family 3 passes k9sPlate itself, so its line stays where family 1 has it.
  return fam1.offCentre.a.dx * plate / k9sPlate;
}

inline constexpr double k9sFam2Plate = 25.47;
// Only 180 is given here. Its plate lines repeat k9sFam2Plate as the literal 25.47, so the two
// have to be changed together.
inline constexpr Case k9sFam2Cases[] = {
    GivenCase(180, {127.7, -40.5, 66.7, -115},
              {QuadElement({{{-30.28, -115.39}, {-30.28, -110.58}, {30.28, -110.58},
                             {30.28, -115.39}}},
                           Origin::Given),
               LineElement({{-25.47, -115.39}, {25.47, -115.39}}, Origin::Given),
               LineElement({{-30.28, -114.79}, {30.28, -114.79}}, Origin::Given),
               QuadElement({{{-25.47, -110.58}, {-25.47, 80.38}, {25.47, 80.38}, {25.47, -110.58}}},
                           Origin::Given)}),
};
// The counts come from the family-1 lists. At 135 that is k9s135 with ten entries, the same length
// as k9sFam2At135 even though FarLine replaces FaceBottom there. Only the 135 row sets a sixth
// value, 24.8, which is 0.67 inside the plate at 25.47.
inline constexpr BuiltCase k9sFam2Built[] = {
    {0, {148.7, -46.3, 68.2, -121.6}, std::size(k9sFam1UpBlastSegments), k9sFam2Plate, 0},
    {45, {145.03, -42.71, 115.06, -111.71}, std::size(k9s45), k9sFam2Plate,
     OffCentre9s(k9sFam1Layout45, k9sFam2Plate)},
    {90, {144.9, -41.5, 92.8, -111.9}, std::size(k9s90), k9sFam2Plate,
     OffCentre9s(k9sFam1Layout90, k9sFam2Plate)},
    // The housing above the 135 outlet stands a little inside the plates.
    {135, {143.6, -41.6, 81.8, -108.5}, std::size(k9s135), k9sFam2Plate,
     OffCentre9s(k9sFam1Layout135, k9sFam2Plate), 24.8},
    {270, {144.7, -41.3, 72, -107.8}, std::size(k9s270), k9sFam2Plate,
     OffCentre9s(k9sFam1Layout270, k9sFam2Plate)},
    {315, {160.6, -55.9, 66.5, -107.6}, std::size(k9s315), k9sFam2Plate,
     OffCentre9s(k9sFam1Layout315, k9sFam2Plate)},
};

// Family 3: a taller housing; no case at 135 and 180.
inline constexpr BuiltCase k9sFam3Built[] = {
    {0, {161.2, -54.6, 82.4, -121.7}, std::size(k9sFam1UpBlastSegments), k9sPlate, 0},
    {45, Ext9s(126.6), std::size(k9s45), k9sPlate, OffCentre9s(k9sFam1Layout45, k9sPlate)},
    {90, Ext9s(92.2), std::size(k9s90), k9sPlate, OffCentre9s(k9sFam1Layout90, k9sPlate)},
    {270, {160.6, -55.9, 68.3, -115.5}, std::size(k9s270), k9sPlate,
     OffCentre9s(k9sFam1Layout270, k9sPlate)},
    {315, Ext9s(65), std::size(k9s315), k9sPlate, OffCentre9s(k9sFam1Layout315, k9sPlate)},
};

// ---- Common groups ----------------------------------------------------------------------------
inline constexpr Member k9sFam1{
    {48.29, -50.17, 0.55, 100.34},
    42.64, -47.35, -33.24, -38.25, -47.35,
    {{-47.35, -42.64}, {-43.27, -42.64}},
    43.27, 17.14, 33.23, -115.39,
    33.24, -92.69, -97.95, {180, 270, -1, -1, -1, -1, -1},
    24.36, 33.24, 36.05,
    {36.0519, 17.14, 7.2181, 0, 90},
    38.05, 17.14, 2.51,
    {90, 315, -1, -1, -1, -1, -1},
    {90, 315, -1, -1, -1, -1, -1},
    {-35.646, 17.1431, 7.2181, 111.1463, 180},
    {35.646, 17.1431, 7.2181, 0, 68.8537},
    true,
    k9sFam1Cases,
    {},
    &Arr9sFam1Outline,
    k9sFam1UpBlast};

// Values are matched by position, with -1 in the unused slots of the angle lists. The last two
// arcs mirror each other: their centres lie at -27.9796 and 27.9796, and 180 - 113.5805 = 66.4195.
// An edit to one side needs its counterpart on the other. Angle 180 comes from k9sFam2Cases and
// the others from k9sFam2Built.
inline constexpr Member k9sFam2{
    {44.72, -39.34, 1.13, 78.68},
    30.28, -43.58, -25.47, -30.99, -43.59,
    {{-43.58, -30.28}, {-35.5, -30.28}},
    35.5, 5.09, 25.47, -115.39,
    0, 0, 0, {-1, -1, -1, -1, -1, -1, -1},
    12.62, 25.47, 27.98,
    {27.9796, 5.0942, 7.5253, 0, 90},
    0, 0, 0,
    {135, 315, -1, -1, -1, -1, -1},
    {90, 315, -1, -1, -1, -1, -1},
    {-27.9796, 5.0942, 7.5253, 113.5805, 180},
    {27.9796, 5.0942, 7.5253, 0, 66.4195},
    true,
    k9sFam2Cases,
    k9sFam2Built,
    &Arr9sFam2Outline,
    {-30.99, 63.39, 61.99, 6.79}};

// Whatever is not reassigned here stays as in k9sFam1, including the collar, bracket and arc
// values. Clearing the cases leaves k9sFam3Built as the only source of outlets, so 135 and 180
// have none. The Up Blast flange sits higher than in family 1, from 78.75 to 83.57.
inline constexpr Member k9sFam3 = [] {
  Member m = k9sFam1;
  m.noCrossAngles = {270, -1, -1, -1, -1, -1, -1};
  m.cases = {};
  m.built = k9sFam3Built;
  m.housing = &Arr9sFam3Outline;
  m.upBlast = {-38.25, 78.75, 76.51, 4.82};
  return m;
}();

}  // namespace sideview::nine
