/*
 * Describes the Arrangement 9f views as constants, gathered per family in a Member that
 * DrawSideView receives with the position and sign. Family 1 is the measured reference: its Up
 * Blast flange yields a Housing, the Housing and an outlet rectangle yield a Layout per angle, and
 * the Layouts feed its draft cases. Family 2 gives only 180 in full and lists its other angles as
 * built cases; family 3 has built cases alone. Those borrow the line counts and the off-centre
 * line of family 1, so a change to family 1 reaches all three.
 */
#pragma once
// Arrangement 9f side-view sketches: the common groups of each family and its outlet cases.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/SideView9Data.h"

namespace sideview::nine {

// ---- Family 1 ---------------------------------------------------------------------------------
inline constexpr double k9fPlate = 28.56;
// Left edge, lower edge, width and height; the top is 54.43 + 5.35 = 59.78, from which
// k9fFam1Housing measures the face line.
inline constexpr Rect k9fFam1UpBlast{-33.91, 54.43, 67.82, 5.35};
// The face line must stay first, because k9fFam1Housing reads its height through index 0. The
// order also matches k9fUpBlast, with the inlet plate at -28.56 ahead of the drive plate.
inline constexpr Segment k9fFam1UpBlastSegments[] = {
    {{-33.91, 59.12}, {33.91, 59.12}},
    {{-28.56, -70.05}, {28.56, -70.05}},
    {{-28.56, -92.8}, {-28.56, 54.43}},
    {{28.56, -92.8}, {28.56, 54.43}},
};
// The fourth value is the depth of the face line below the flange top as a share of the flange
// height: (59.78 - 59.12) / 5.35, about 0.123. As a ratio it can be applied to a flange of another
// height.
inline constexpr Housing k9fFam1Housing{
    &Arr9fFam1OutletCorners, &scrollcases::Arr9fFam1Scroll, -92.8,
    (k9fFam1UpBlast.dy + k9fFam1UpBlast.height - k9fFam1UpBlastSegments[0].a.dy) /
        k9fFam1UpBlast.height,
    k9fFam1UpBlast.height};

// Only the upper end differs between the angles of family 1, and family 3 reuses the same extents
// with its own top for Up Blast.
constexpr Extents Ext9fFam1(double topEnd) { return {139.7, -44.3, topEnd, -96.4}; }

// The rectangle is the outlet as measured, here from 38.17 up to 99.06, and the last segment is
// the upright line inside it. OffCentre9f later reads that segment's dx, so its sign decides the
// side for the built families as well.
inline constexpr Layout k9fFam1Layout45 = Measured(k9fFam1Housing, 45, Ext9fFam1(104), k9fPlate,
    {-33.91, 38.17, 67.82, 60.89}, {{-1.79, 41.96}, {-1.79, 46.12}});
inline constexpr Layout k9fFam1Layout90 = Measured(k9fFam1Housing, 90, Ext9fFam1(85.3), k9fPlate,
    {-33.91, -5.8, 67.82, 86.11}, {{-1.79, -0.45}, {-1.79, 21.61}});
inline constexpr Layout k9fFam1Layout135 = Measured(k9fFam1Housing, 135, Ext9fFam1(78.5),
    k9fPlate, {-33.91, -60.4, 67.82, 61.36}, {{-1.79, -35.81}, {-1.79, -16.77}});
// This is the 90 layout turned by half a turn: the rectangle spans -80.31 to 5.8 against -5.8 to
// 80.31, and the upright line moves from -1.79 to 1.79 with its heights negated.
inline constexpr Layout k9fFam1Layout270 = Measured(k9fFam1Housing, 270, Ext9fFam1(65.2),
    k9fPlate, {-33.91, -80.31, 67.82, 86.11}, {{1.79, -21.61}, {1.79, 0.45}});
inline constexpr Layout k9fFam1Layout315 = Measured(k9fFam1Housing, 315, Ext9fFam1(60.3),
    k9fPlate, {-33.91, -14.99, 67.82, 61.36}, {{1.79, 16.77}, {1.79, 35.81}});

// The housing visible above the outlet. It starts at 0.96, the top of the 135 rectangle (-60.4 +
// 61.36), so the two outlines share an edge.
inline constexpr Q k9fFam1Housing135[] = {{{{-28.56, 0.96}, {-28.56, 73.52}, {28.56, 73.52}, {28.56, 0.96}}}};
inline constexpr Q k9fFam1Housing270[] = {{{{-28.56, 5.8}, {-28.56, 60.23}, {28.56, 60.23}, {28.56, 5.8}}}};
inline constexpr Q k9fFam1Housing315[] = {{{{-28.56, 46.38}, {-28.56, 55.32}, {28.56, 55.32}, {28.56, 46.38}}}};

// The lines of each angle's segment set, in drawing order; the counts are the measured ones.
inline constexpr L k9fUpBlast[] = {L::FaceTop, L::FarLine, L::PlateInlet, L::PlateDrive};
// The built cases of families 2 and 3 take the length of this list, 11, as their line count at 45.
// Adding or dropping an entry therefore changes those families too.
inline constexpr L k9f45[] = {L::FaceTop,   L::EdgeTop,   L::EdgeBottom, L::AcrossNear,
                              L::AcrossFar, L::FarLine,   L::SideInlet,  L::SideDrive,
                              L::OffCentre, L::PlateInlet, L::PlateDrive};
// Ten entries: unlike 45 there is no FaceTop, and the drive plate comes before the inlet plate.
inline constexpr L k9f90[] = {L::EdgeTop,  L::EdgeBottom, L::AcrossNear, L::AcrossFar,
                              L::FarLine,  L::SideInlet,  L::SideDrive,  L::OffCentre,
                              L::PlateDrive, L::PlateInlet};
// Family 1 at 135: the far side is hidden behind the flange; both rim lines show.
inline constexpr L k9f135[] = {L::FaceBottom, L::FaceTop,   L::EdgeTop,    L::EdgeBottom,
                               L::AcrossNear, L::AcrossFar, L::SideInlet,  L::SideDrive,
                               L::OffCentre,  L::PlateInlet, L::PlateDrive};
// Family 2 at 135: the far side shows below its lower flange, in place of the second rim line.
inline constexpr L k9fFam2At135[] = {L::FaceBottom, L::EdgeTop,   L::EdgeBottom, L::AcrossNear,
                                     L::AcrossFar,  L::FarLine,   L::SideInlet,  L::SideDrive,
                                     L::OffCentre,  L::PlateInlet, L::PlateDrive};
// Has the entries of the 90 list without FarLine, which leaves nine.
inline constexpr L k9f270[] = {L::EdgeTop,   L::EdgeBottom, L::AcrossNear, L::AcrossFar,
                               L::SideInlet, L::SideDrive,  L::OffCentre,  L::PlateDrive,
                               L::PlateInlet};
inline constexpr L k9f315[] = {L::FaceTop,    L::FaceBottom, L::EdgeTop,   L::EdgeBottom,
                               L::AcrossNear, L::AcrossFar,  L::FarLine,   L::SideInlet,
                               L::SideDrive,  L::OffCentre,  L::PlateInlet, L::PlateDrive};

// The Up Blast and 180 rows carry their coordinates as given, while the other rows combine a
// Layout with a line list. Housing quads are passed at 135, 270 and 315 only. At 180 the flange
// stands on the floor, from -92.8 to -87.45, which is the same 5.35 as the Up Blast flange, and
// the housing continues from there to 70.05.
inline constexpr Case k9fFam1Cases[] = {
    GivenCase(0, Ext9fFam1(64.7),
              {RectElement(k9fFam1UpBlast, Origin::Given), SegmentSetElement(Origin::Given)},
              k9fFam1UpBlastSegments),
    DraftCase(k9fFam1Layout45, k9f45),
    DraftCase(k9fFam1Layout90, k9f90),
    DraftCase(k9fFam1Layout135, k9f135, k9fFam1Housing135),
    GivenCase(180, Ext9fFam1(75),
              {QuadElement({{{-33.91, -92.8}, {-33.91, -87.45}, {33.91, -87.45}, {33.91, -92.8}}},
                           Origin::Given),
               QuadElement({{{-28.56, -87.45}, {-28.56, 70.05}, {28.56, 70.05}, {28.56, -87.45}}},
                           Origin::Given),
               LineElement({{-28.56, -92.8}, {28.56, -92.8}}, Origin::Given),
               LineElement({{-33.91, -92.13}, {33.91, -92.13}}, Origin::Given)}),
    DraftCase(k9fFam1Layout270, k9f270, k9fFam1Housing270),
    DraftCase(k9fFam1Layout315, k9f315, k9fFam1Housing315),
};

// ---- Families 2 and 3: built as family 1 lays out each angle -------------------------------
// The upright line in the opening keeps family 1's side and its place relative to the plates.
constexpr double OffCentre9f(const Layout& fam1, double plate) {
  // Reading one end is enough because the line is upright. For family 2 at 45 this gives -1.79 *
  // 21.9 / 28.56, about -1.37, and the sign of the family-1 line carries over.
  return fam1.offCentre.a.dx * plate / k9fPlate;
}

// The 180 row and k9fFam2 repeat this value as literals, so a new plate position has to be entered
// there as well.
inline constexpr double k9fFam2Plate = 21.9;
inline constexpr Case k9fFam2Cases[] = {
    GivenCase(180, {127.7, -40.5, 66.7, -96.4},
              {QuadElement({{{-27.74, -92.8}, {-27.74, -86.96}, {27.74, -86.96}, {27.74, -92.8}}},
                           Origin::Given),
               LineElement({{-27.74, -92.07}, {27.74, -92.07}}, Origin::Given),
               LineElement({{-21.9, -92.8}, {21.9, -92.8}}, Origin::Given),
               QuadElement({{{-21.9, -86.96}, {-21.9, 69.11}, {21.9, 69.11}, {21.9, -86.96}}},
                           Origin::Given)}),
};
// Each row holds the angle, the centre-line extents, the line count, the plate position and the
// off-centre line. Up Blast passes 0 for the last because its segments contain no such line. The
// count at 135 comes from k9f135, whose eleven entries match the length of k9fFam2At135, although
// the two lists differ in one line.
inline constexpr BuiltCase k9fFam2Built[] = {
    {0, {129.1, -40.86, 61.7, -96.4}, std::size(k9fFam1UpBlastSegments), k9fFam2Plate, 0},
    {45, {129.5, -40.2, 101.9, -92.8}, std::size(k9f45), k9fFam2Plate,
     OffCentre9f(k9fFam1Layout45, k9fFam2Plate)},
    {90, {129, -40.5, 82.5, -96.4}, std::size(k9f90), k9fFam2Plate,
     OffCentre9f(k9fFam1Layout90, k9fFam2Plate)},
    {135, {129, -39.2, 69.1, -96.4}, std::size(k9f135), k9fFam2Plate,
     OffCentre9f(k9fFam1Layout135, k9fFam2Plate)},
    {270, {129.5, -38.89, 60.6, -96.4}, std::size(k9f270), k9fFam2Plate,
     OffCentre9f(k9fFam1Layout270, k9fFam2Plate)},
    {315, {129.4, -40.2, 58.5, -96.4}, std::size(k9f315), k9fFam2Plate,
     OffCentre9f(k9fFam1Layout315, k9fFam2Plate)},
};

// Family 3: a taller housing; plates at ±28.55 in the outlet groups but Up Blast; no case at
// 135 and 180.
inline constexpr double k9fFam3OutletPlate = 28.55;
// Up Blast keeps k9fPlate while the other rows use 28.55, so their off-centre line shifts by less
// than a thousandth from family 1.
inline constexpr BuiltCase k9fFam3Built[] = {
    {0, Ext9fFam1(76.4), std::size(k9fFam1UpBlastSegments), k9fPlate, 0},
    {45, Ext9fFam1(104), std::size(k9f45), k9fFam3OutletPlate,
     OffCentre9f(k9fFam1Layout45, k9fFam3OutletPlate)},
    {90, Ext9fFam1(85.3), std::size(k9f90), k9fFam3OutletPlate,
     OffCentre9f(k9fFam1Layout90, k9fFam3OutletPlate)},
    {270, Ext9fFam1(65.2), std::size(k9f270), k9fFam3OutletPlate,
     OffCentre9f(k9fFam1Layout270, k9fFam3OutletPlate)},
    {315, Ext9fFam1(60.3), std::size(k9f315), k9fFam3OutletPlate,
     OffCentre9f(k9fFam1Layout315, k9fFam3OutletPlate)},
};

// ---- Common groups ----------------------------------------------------------------------------
inline constexpr Member k9fFam1{
    {39.26, -42.83, 0.55, 85.66},
    37.48, -38.59, -28.56, -33.91, -38.59,
    {{-38.59, -37.48}, {-35.69, -37.59}},
    35.69, 11.82, 28.56, -92.8,
    28.56, -76.65, -80.4, {180, 270, -1, -1, -1, -1, -1},
    17.18, 28.56, 30.34,
    {30.3392, 11.8234, 5.354, 0, 90},
    32.12, 11.82, 1.79,
    {90, 315, -1, -1, -1, -1, -1},
    {90, 315, -1, -1, -1, -1, -1},
    {-30.3392, 11.8234, 5.354, 131.8103, 180},
    {30.3392, 11.8234, 5.354, 0, 48.1897},
    false,
    k9fFam1Cases,
    {},
    &Arr9fFam1Outline,
    k9fFam1UpBlast};

// The angle lists have seven slots, and -1 fills the unused ones since no discharge angle has that
// value. The initializer is positional, so a value inserted in the middle shifts everything after
// it. Both case sources are set: the given 180 row and the built rows for the other angles. The
// closing rectangle is the Up Blast flange, with its top at 54.51 + 5.84 = 60.35.
inline constexpr Member k9fFam2{
    {38.45, -31.88, 0.97, 63.76},
    26.04, -37.48, -21.9, -27.74, -37.48,
    {{-37.48, -26.04}, {-29.04, -26.04}},
    29.04, 4.38, 21.9, -92.8,
    0, 0, 0, {-1, -1, -1, -1, -1, -1, -1},
    9.73, 21.9, 23.69,
    {23.6873, 4.3805, 5.354, 0, 90},
    0, 0, 0,
    {135, 315, -1, -1, -1, -1, -1},
    {90, 315, -1, -1, -1, -1, -1},
    {-23.6889, 4.3805, 5.354, 139.225, 180},
    {23.6873, 4.3805, 5.354, 0, 40.749},
    false,
    k9fFam2Cases,
    k9fFam2Built,
    &Arr9fFam2Outline,
    {-27.74, 54.51, 55.49, 5.84}};

// Starts from a copy of k9fFam1, so inlet parts and brackets follow any edit made there. The cases
// must be emptied, or family 1's measured outlets would come along with the copy.
inline constexpr Member k9fFam3 = [] {
  Member m = k9fFam1;
  m.noCrossAngles = {270, -1, -1, -1, -1, -1, -1};
  m.cases = {};
  m.built = k9fFam3Built;
  m.housing = &Arr9fFam3Outline;
  m.upBlast = {-33.91, 70, 67.82, 4.29};
  return m;
}();

}  // namespace sideview::nine
