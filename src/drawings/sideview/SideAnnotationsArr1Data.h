/*
 * Holds the constant geometry that the two Arrangement 1 drawing members read, with no logic of
 * its own. A member picks a table by family and size, adds the lift for the discharge angle to its
 * offset, and the shared scheme walks the table, skipping rows whose placement or only9s does not
 * fit. Off levels follow the lifted offset while Fix levels stay put, so changing a lift moves
 * just the Off parts of a row and stretches an extension line that starts at a Fix level. Slot 0
 * heads each dimension table and has no placement, so it is the first row drawn in every layout.
 */
#pragma once
// Rows of the Arrangement 1 side annotations (also the large Arrangement 9s sizes), offsets from
// the side-view origin for mirror +1, in drawing order within each placement.
#include <array>

#include "drawings/sideview/SideAnnotationScheme.h"

namespace sideview::arr1 {

// A row that names none of these three keeps the default Any and is drawn in each layout, so a
// dimension that moves with the layout needs one row per placement, with the same slot.
constexpr Placement T = Placement::Top;
constexpr Placement B = Placement::Bottom;
// Only kFam13Large has rows for this, and its member selects it at 180 for large sizes alone.
constexpr Placement DB = Placement::DownBlast;

// Figure shifts: slot 6 beyond the shaft end, slot 5 beyond the inlet face, slot 7 below.
constexpr double kSlot6Dx = 30;
// The gap between points 1 and 2 of a slot 7 row is centred at or near y = 0, and its line ends
// between -17.37 and -19.34, so a drop of 25 puts the figure past the lower end. In kFam13Small
// the centre is (18.48 - 19.34) / 2 = -0.43, which gives -25.43.
constexpr double kSlot7Dy = -25;
// The family-1 and family-3 large sizes drawn for Arrangement 9s lift their bottom rows less than
// family 2, so the outlet-width figure stands clear below the end of the vertical centre line.
constexpr double kLift9sBottom = 14;

// ---- Families 1 and 3 -------------------------------------------------------------------------

inline constexpr std::array<DimensionRow, 9> kFam13Small{{
    {.slot = 0, .line = Off(103.95), .at = {-39.31, 31.51, 65.18, 128.38},
     .ext = {Ext(-39.31, Fix(45.33), Off(105.82)), Ext(128.38, Fix(7.24), Off(105.82))}},
    {.slot = 2, .placement = T, .line = Off(88.36), .at = {-31.7, -16.84, 16.84, 31.7},
     .ext = Ext2(-31.7, 31.7, Off(60.91), Off(90.23)),
     .alt = {{{315, SizeClass::Any, Off(50.75)}}}},
    {.slot = 1, .placement = T, .line = Off(72.77), .at = {-27.55, -16.84, 16.84, 27.55},
     .ext = Ext2(-27.55, 27.55, Off(60.91), Off(74.64))},
    {.slot = 2, .placement = B, .line = Fix(-144.29), .at = {-31.76, -16.87, 16.87, 31.76},
     .ext = Ext2(-31.76, 31.76, Fix(-65.97), Fix(-145.57)),
     .alt = {{{270, SizeClass::Any, Fix(-80.29)}}}},
    {.slot = 1, .placement = B, .line = Fix(-128.08), .at = {-27.59, -16.87, 16.87, 27.59},
     .ext = Ext2(-27.59, 27.59, Fix(-99.11), Fix(-129.96))},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(34.69),
     .at = {128.39, 143.35, 98.86, 113.83}, .ext = {Ext(113.83, Fix(7.24), Fix(36.56))},
     .textDxPlus = kSlot6Dx, .textDxMinus = -kSlot6Dx},
    {.slot = 5, .kind = Kind::Open, .line = Off(48.21), .at = {-39.31, -53.69, -53.69, 0},
     .textDxPlus = -12, .textDxMinus = 12},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-65.81), .at = {-35.34, -7.49, 7.49, 35.34},
     .ext = Ext2(-35.34, 35.34, Fix(-42.98), Fix(-67.68)), .inletLabel = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(148.63), .at = {3.51, 18.48, -19.34, -3.51},
     .ext = Ext2(3.51, -3.51, Fix(132.12), Fix(150.5)), .textDy = kSlot7Dy},
}};

inline constexpr std::array<LeaderRow, 2> kFam13SmallLeaders{{
    InletSideLeader({-62.8, -60.15}, {-49.49, -60.15}, {-40.02, -41.58}, -27.02,
                    kInletFlangeNote),
    DriveSideLeader({152.63, -50.04}, {138.42, -50.04}, {121.31, -0.78}, 19.15, KeywayNote(0)),
}};

inline constexpr std::array<DimensionRow, 14> kFam13Large{{
    {.slot = 0, .line = Off(115.62), .at = {-46.04, 14.73, 51.48, 112.73},
     .ext = {Ext(-46.04, Fix(53.66), Off(117.47)), Ext(112.73, Fix(7.37), Off(117.47))}},
    {.slot = 2, .placement = T, .line = Off(100.75), .at = {-40.47, -18.38, 18.38, 40.47},
     .ext = Ext2(-40.47, 40.47, Off(74.72), Off(102.61)),
     .alt = {{{315, SizeClass::Any, Off(57.25)}}}},
    {.slot = 1, .placement = T, .line = Off(85.89), .at = {-35.51, -18.38, 18.38, 35.51},
     .ext = Ext2(-35.51, 35.51, Off(74.72), Off(87.74))},
    {.slot = 9, .placement = T, .line = Fix(-117.21), .at = {-42.12, 6.75, 43.5, 94.97},
     .ext = Ext2(-42.12, 94.97, Fix(-98.65), Fix(-119.47)), .only9s = true},
    {.slot = 2, .placement = B, .line = Fix(-142.83), .at = {-40.47, -18.38, 18.38, 40.47},
     .ext = Ext2(-40.47, 40.47, Fix(-75.34), Ln(-1.85)),
     .alt = {{{270, SizeClass::Any, Fix(-97)}}}, .lift9s = kLift9sBottom},
    {.slot = 1, .placement = B, .line = Fix(-127.97), .at = {-35.51, -18.38, 18.38, 35.51},
     .ext = Ext2(-35.51, 35.51, Fix(-98.87), Ln(-1.85)), .lift9s = kLift9sBottom},
    {.slot = 9, .placement = B, .line = Fix(-137.21 + kLift9sBottom - 20), .at = {-42.12, 6.75, 43.5, 94.97},
     .ext = Ext2(-42.12, 94.97, Fix(-98.65), Fix(-139.47)), .only9s = true},
    {.slot = 9, .placement = DB, .line = Fix(-115.61), .at = {-42.12, 7.84, 44.59, 94.97},
     .ext = Ext2(-42.12, 94.97, Fix(-74.71), Fix(-117.46))},
    {.slot = 2, .placement = DB, .line = Fix(-100.75), .at = {-40.46, -18.38, 18.38, 40.46},
     .ext = Ext2(-40.46, 40.46, Fix(-74.71), Fix(-102.6))},
    {.slot = 1, .placement = DB, .line = Fix(-85.88), .at = {-35.51, -18.38, 18.38, 35.51},
     .ext = Ext2(-35.51, 35.51, Fix(-74.71), Fix(-87.74))},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(52.55),
     .at = {113.51, 128.16, 81.4, 96.21}, .ext = {Ext(96.21, Fix(7.37), Fix(54.41))},
     .textDxPlus = kSlot6Dx, .textDxMinus = -kSlot6Dx},
    {.slot = 5, .kind = Kind::Open, .line = Off(57.51), .at = {-46.04, -56, -46.04, 0},
     .textDxPlus = -16, .textDxMinus = 16},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-66.27), .at = {-46.66, -7.4, 7.4, 46.66},
     .ext = Ext2(-46.66, 46.66, Fix(-49.71), Fix(-68.13)), .inletLabel = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(126.73), .at = {3.66, 17.37, -17.37, -3.66},
     .ext = Ext2(3.66, -3.66, Fix(116.4), Fix(128.61)), .textDy = kSlot7Dy},
}};

// The note's wanted start is the outer end plus a shift that depends on the mirror: -52 or 4 on
// the inlet side, 4 or -32 on the drive side. At mirror +1 the inlet note thus aims for -66.12 -
// 52 = -118.12 from the view origin, before the leader drawing adjusts it to the note's width and
// the border.
inline constexpr std::array<LeaderRow, 2> kFam13LargeLeaders{{
    InletSideLeader({-66.12, -66.59}, {-57.32, -66.59}, {-46.45, -49.96}, -33.18,
                    kInletFlangeNote),
    DriveSideLeader({127.25, -48.77}, {113.01, -48.77}, {104.47, -0.83}, 10.1, KeywayNote(0)),
}};

// Offset lifts by discharge angle.
inline constexpr Lifts kLiftSmallFam1{0, 0, 0, 0, 0, 0, 0};
// Entries stand for 0, 45, 90, 135, 180, 270 and 315 degrees in that order. At 0 the slot 0 line
// rises from 103.95 to 115.95 above the member's offset. At 270 the bottom rows are Fix, so the 5
// moves just slots 0 and 5.
inline constexpr Lifts kLiftSmallFam3{12, 10.5, 2, 0, 0, 5, 0};
inline constexpr Lifts kLiftLargeFam1{0, 11, 9, 0, 0, 5, 3};
// At Top Angular Up the large family-1 Arrangement 9s rows stand high enough for the outlet-width
// figure to clear the outlet flange's top corner and the vertical centre line.
inline constexpr Lifts kLiftLargeFam1Arr9s{0, -2, -2, 0, 0, 5, 3};
inline constexpr Lifts kLiftLargeFam3{16, 23, 10, 0, 0, 5, 0};
// Replaces kLiftLargeFam3 rather than adding to it, so a zero here also cancels the plain lift: 90
// degrees goes from 10 to 0.
inline constexpr Lifts kLiftLargeFam3Arr9s{16, 10, 0, 0, 0, 0, 0};
inline constexpr Lifts kLiftLargeFam2{0, 8.61, 5.57, 6.78, 0, 11.27, 2.45};
// Differs from kLiftLargeFam2 only at 0 and 315. In Top the step of -8 then applies to the Off
// rows after the first: at 315 slot 0 stands at 117.38 + 12.45 = 129.83, but slot 2 at 102.38 +
// 4.45 = 106.83.
inline constexpr Lifts kLiftLargeFam2Arr9s{7, 8.61, 5.57, 6.78, 0, 11.27, 12.45};
// The large family-2 top placement drawn for Arrangement 9s drops after the overall length.
inline constexpr double kFam2Arr9sStep = -8;

// ---- Family 2 ---------------------------------------------------------------------------------

inline constexpr std::array<DimensionRow, 9> kFam2Small{{
    {.slot = 0, .line = Off(112.03), .at = {-34.41, 31.22, 62.66, 122.92},
     .ext = {Ext(-34.41, Fix(37.29), Off(114)), Ext(122.92, Fix(7.4), Off(114))}},
    {.slot = 2, .placement = T, .line = Off(94.02), .at = {-26.08, -12.88, 12.88, 26.08},
     .ext = Ext2(-26.08, 26.08, Off(64.4), Off(95.96)),
     .alt = {{{315, SizeClass::Any, Off(31.56)}}}},
    {.slot = 1, .placement = T, .line = Off(77.83), .at = {-21.91, -12.88, 12.88, 21.91},
     .ext = Ext2(-21.91, 21.91, Off(64.4), Off(79.77))},
    {.slot = 2, .placement = B, .line = Fix(-144.73), .at = {-26.08, -13.91, 13.91, 26.08},
     .ext = Ext2(-26.08, 26.08, Fix(-31.55), Fix(-146.73)),
     .alt = {{{270, SizeClass::Any, Fix(-84.84)}}}},
    {.slot = 1, .placement = B, .line = Fix(-128.08), .at = {-21.91, -11.19, 11.19, 21.91},
     .ext = Ext2(-21.91, 21.91, Fix(-99.11), Fix(-129.96))},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(34.75),
     .at = {122.92, 137.86, 93.36, 108.34}, .ext = {Ext(108.34, Fix(7.4), Fix(36.63))},
     .textDxPlus = kSlot6Dx, .textDxMinus = -kSlot6Dx},
    {.slot = 5, .kind = Kind::Open, .line = Fix(45), .at = {-34.41, -40.98, -34.41, 0},
     .textDxPlus = -16, .textDxMinus = 16},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-60.24), .at = {-27.55, -7.5, 7.5, 27.55},
     .ext = Ext2(-27.55, 27.55, Fix(-38.38), Fix(-62.11)), .inletLabel = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(143.21), .at = {3.51, 18.51, -18.51, -3.51},
     .ext = Ext2(3.51, -3.51, Fix(126.67), Fix(145.07)), .textDy = kSlot7Dy},
}};

inline constexpr LeaderRow kFam2SmallInletLeader =
    InletSideLeader({-57.59, -52.55}, {-43.89, -52.55}, {-34.41, -33.95}, -27.02,
                    kInletFlangeNote);
// Kept apart from the other two leaders because it is drawn only for fan sizes below 12. Its note
// starts farther out than the default, by 67 instead of 52.
inline constexpr LeaderRow kFam2SmallSizeLeader =
    InletSideLeader({-61.27, -85}, {-45.34, -85}, {-30.25, -64.28}, -36.07, kSizeNote, -67);
inline constexpr LeaderRow kFam2SmallKeywayLeader =
    DriveSideLeader({146.65, -48}, {132.03, -48}, {115.63, -0.78}, 19.15, KeywayNote(0));

// Slot 0 must stay first, because the Arrangement 9s step applies after the first row drawn and
// would otherwise lower the wrong rows. With large9s the lift of 20 brings the bottom lines of
// slots 2 and 1 to -122.83 and -107.97, leaving slot 9 outermost at -137.21.
inline constexpr std::array<DimensionRow, 11> kFam2Large{{
    {.slot = 0, .line = Off(117.38), .at = {-39.48, 15.9, 44.65, 104.61},
     .ext = {Ext(-39.48, Fix(40.6), Off(119.38)), Ext(104.61, Fix(7.37), Off(119.38))}},
    {.slot = 2, .placement = T, .line = Off(102.38), .at = {-31.26, -12.38, 12.38, 31.26},
     .ext = Ext2(-31.26, 31.26, Off(75.38), Off(104.38)),
     .alt = {{{315, SizeClass::Any, Off(30.06)}}}},
    {.slot = 1, .placement = T, .line = Off(87.38), .at = {-27.39, -12.38, 12.38, 27.39},
     .ext = Ext2(-27.39, 27.39, Off(75.38), Off(89.38))},
    {.slot = 9, .placement = T, .line = Fix(-121.12), .at = {-34, 8.93, 40.86, 86.85},
     .ext = Ext2(-34, 86.85, Fix(-100.12), Fix(-123.14)), .only9s = true},
    {.slot = 2, .placement = B, .line = Fix(-142.83), .at = {-31.26, -18.38, 18.38, 31.26},
     .ext = Ext2(-31.26, 31.26, Fix(-31.76), Ln(-1.85)),
     .alt = {{{270, SizeClass::Any, Fix(-101.39)}}}, .lift9s = 20},
    {.slot = 1, .placement = B, .line = Fix(-127.97), .at = {-27.39, -18.38, 18.38, 27.39},
     .ext = Ext2(-27.39, 27.39, Fix(-98.87), Ln(-1.85)), .lift9s = 20},
    {.slot = 9, .placement = B, .line = Fix(-137.21), .at = {-33.85, 6.75, 43.5, 86.7},
     .ext = Ext2(-33.85, 86.7, Fix(-98.65), Fix(-139.47)), .only9s = true},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(52.55),
     .at = {105.39, 120.04, 73.28, 88.09}, .ext = {Ext(88.09, Fix(7.37), Fix(54.41))},
     .textDxPlus = kSlot6Dx, .textDxMinus = -kSlot6Dx},
    {.slot = 5, .kind = Kind::Open, .line = Off(57.51), .at = {-39.48, -49.44, -39.48, 0},
     .textDxPlus = -16, .textDxMinus = 16},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-66.27), .at = {-36.6, -7.4, 7.4, 36.6},
     .ext = Ext2(-36.6, 36.6, Fix(-43.46), Fix(-68.26)), .inletLabel = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(118.61), .at = {3.66, 17.37, -17.37, -3.66},
     .ext = Ext2(3.66, -3.66, Fix(108.28), Fix(120.49)), .textDy = kSlot7Dy},
}};

// These are the kFam13LargeLeaders shapes moved as a whole, the inlet one by (6.97, 13.36) and the
// drive one by -8.12 in x, so the legs keep their slopes and the arrowhead numbers stay the same.
inline constexpr std::array<LeaderRow, 2> kFam2LargeLeaders{{
    InletSideLeader({-59.15, -53.23}, {-50.35, -53.23}, {-39.48, -36.6}, -33.18,
                    kInletFlangeNote),
    DriveSideLeader({119.13, -48.77}, {104.89, -48.77}, {96.35, -0.83}, 10.1, KeywayNote(0)),
}};

}  // namespace sideview::arr1
