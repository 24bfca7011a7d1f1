/*
 * Supplies the rows, leaders and lifts from which the Arrangement 9 side views are dimensioned and
 * labelled. Each of the four views has its own row array and a two-entry leader array; the
 * family-2 views add a separate size leader, and the family-1/3 views a lift table that acts for
 * family 3 alone. DrawArr9 in SideAnnotationsArr9.cpp adds that lift to the offset, picks the
 * placement from the discharge angle, draws the rows and then the leaders. The measured spans
 * serve the 9f family-1/3 rows directly and the other views through DraftedSpan, so an edit there
 * reaches all four.
 */
#pragma once
// Side annotations of the Arrangement 9f drawings and of the small Arrangement 9s drawings:
// overall length to the shaft end (0), length along the bottom (9), the outlet widths (2, 1)
// above or below, the inlet face to the centre line (5), the keyed shaft end (6), the inlet
// diameter (3) and the shaft diameter at the drive end (7). Offsets from the side-view
// origin, x for mirror +1; rows in drawing order, so the top placement draws 0, 2, 1, 9 and
// the bottom one 0, 9, 2, 1.
//
// The 9f family-1/3 view is measured in full. The other three views give their levels, spans
// and leaders; their rows marked drafted take the rest from it: figure gaps of the same width
// at the same place on the span, extension lines 3.57 off the outline (2.9 off the inlet flange
// face for the inlet diameter) and 1.79 past their line.
#include <array>

#include "drawings/sideview/SideAnnotationScheme.h"

namespace sideview {

// Lift of the offset-borne rows of the family-3 views, by discharge position
// (0, 45, 90, 135, 180, 270, 315).
inline constexpr Lifts kArr9fFam3Lift{17, 13, 2, 0, 0, -5, 0};
// DrawArr9 adds the entry for the discharge angle to offset, so it moves the levels given with Off
// and leaves those given with Fix. At 0 the slot-0 line goes from 125.42 to 140.42, before the
// caller's offset, while slot 9 stays at -137.21. At 270 the bottom rows are all Fix, so the -3
// reaches slot 5 alone, 61.47 becoming 58.47. Family 1 shares the view but skips the lift through
// the family3 test.
inline constexpr Lifts kArr9sFam3Lift{15, 5, -2, 0, 0, -3, -6};

// Spans of the measured 9f family-1/3 view that the other views' gaps follow.
inline constexpr std::array<double, 4> kArr9Slot0{-38.59, 29.05, 65.8, 134.74};
inline constexpr std::array<double, 4> kArr9Slot2{-33.91, -18.38, 18.38, 33.91};
// The gap is as wide as slot 2's on a shorter span, so less line is left: 10.17 at either end
// here, and only 3.52 with the 9f family-2 half-span of 21.9. A drafted half-span has to stay
// above 18.38, or the gap would be wider than its span.
inline constexpr std::array<double, 4> kArr9Slot1{-28.55, -18.38, 18.38, 28.55};
inline constexpr std::array<double, 4> kArr9Slot9Top{-35.69, 24.1, 60.85, 117.79};
// The ends match kArr9Slot9Top, but the gap lies 1.88 nearer the inlet, with its middle at 40.595,
// so the two arrays are not interchangeable.
inline constexpr std::array<double, 4> kArr9Slot9Bottom{-35.69, 22.22, 58.97, 117.79};

// ---- 9f, families 1 and 3 ----------------------------------------------------------------

inline constexpr DimensionRow kArr9fFam13Rows[] = {
    {.slot = 0, .placement = Placement::Top, .line = Off(104.4),
     .at = kArr9Slot0,
     .ext = {Ext(-38.59, Fix(46.4), Off(106.19)), Ext(134.74, Fix(7.03), Off(106.19))}},
    {.slot = 2, .placement = Placement::Top, .line = Off(89.53),
     .at = kArr9Slot2,
     .ext = Ext2(-33.91, 33.91, Off(63.36), Off(91.32)),
     .alt = {{{315, SizeClass::Any, Off(54)}}}},
    {.slot = 1, .placement = Placement::Top, .line = Off(74.66),
     .at = kArr9Slot1,
     .ext = Ext2(-28.55, 28.55, Off(63.36), Off(76.44))},
    {.slot = 9, .placement = Placement::Top, .line = Fix(-110.63),
     .at = kArr9Slot9Top,
     .ext = Ext2(-35.69, 117.79, Fix(-95.48), Fix(-112.41))},
    {.slot = 0, .placement = Placement::Bottom, .line = Fix(94.4),
     .at = kArr9Slot0,
     .ext = {Ext(-38.59, Fix(46.4), Fix(96.19)), Ext(134.74, Fix(7.03), Fix(96.19))}},
    {.slot = 9, .placement = Placement::Bottom, .line = Fix(-137.42),
     .at = kArr9Slot9Bottom,
     .ext = Ext2(-35.69, 117.79, Fix(-96.37), Fix(-139.2))},
    {.slot = 2, .placement = Placement::Bottom, .line = Fix(-122.55),
     .at = kArr9Slot2,
     .ext = Ext2(-33.91, 33.91, Fix(-96.37), Fix(-124.33)),
     .alt = {{{135, SizeClass::Any, Fix(-64.37)}}}},
    {.slot = 1, .placement = Placement::Bottom, .line = Fix(-107.67),
     .at = kArr9Slot1,
     .ext = Ext2(-28.55, 28.55, Fix(-96.37), Fix(-109.46))},
    {.slot = 5, .kind = Kind::Open, .line = Off(51.24), .at = {-38.59, -54.87, -38.59, 0},
     .textDxPlus = -20, .textDxMinus = 20},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(33.46),
     .at = {134.74, 149.02, 107.01, 120.46}, .ext = {Ext(120.46, Fix(7.03), Fix(35.25))},
     .textDxPlus = -32, .textDxMinus = 26},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-64.09), .at = {-37.48, -7.14, 7.14, 37.48},
     .ext = Ext2(-37.48, 37.48, Fix(-42.16), Fix(-65.88)), .inletLabel = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(154.57), .at = {3.46, 17.74, -17.74, -3.46},
     .ext = Ext2(3.46, -3.46, Fix(138.31), Fix(156.36)), .textDy = -25},
};

// Order matters: the views bind entry 0 as the inlet flange leader and entry 1 as the keyway
// leader, and a swap would still compile. An entry added after them would not be drawn, because
// DrawArr9 takes the leaders one by one. The keyway leader is tied to slot 6: its third point, at
// 127.6, is the middle of the keyed length from 120.46 to 134.74, so a change to the shaft end has
// to be carried over here.
inline constexpr LeaderRow kArr9fFam13Leaders[] = {
    InletSideLeader({-60.83, -57.42}, {-46.57, -57.42}, {-39.26, -42.83}, -26.61,
                    kInletFlangeNote),
    DriveSideLeader({154.3, -45.24}, {139.93, -45.24}, {127.6, -0.89}, 15.53, KeywayNote(0)),
};

// ---- 9f, family 2 ------------------------------------------------------------------------

inline constexpr DimensionRow kArr9fFam2Rows[] = {
    {.slot = 0, .placement = Placement::Top, .line = Off(105.35),
     .at = DraftedSpan(-38.59, 128.09, kArr9Slot0),
     .ext = {Ext(-38.59, Fix(35.45), Ln(1.79)), Ext(128.09, Fix(7.03), Ln(1.79))},
     .drafted = true},
    {.slot = 2, .placement = Placement::Top, .line = Off(89.53),
     .at = DraftedSpan(-27.74, 27.74, kArr9Slot2),
     .ext = Ext2(-27.74, 27.74, Off(63.92), Ln(1.79)),
     .alt = {{{315, SizeClass::Any, Off(35.3)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Top, .line = Off(75.35),
     .at = DraftedSpan(-21.9, 21.9, kArr9Slot1),
     .ext = Ext2(-21.9, 21.9, Off(63.92), Ln(1.79)),
     .alt = {{{315, SizeClass::Any, Off(67.65)}}}, .drafted = true},
    {.slot = 9, .placement = Placement::Top, .line = Fix(-110.63),
     .at = DraftedSpan(-29.04, 111.14, kArr9Slot9Top),
     .ext = Ext2(-29.04, 111.14, Fix(-95.48), Ln(-1.79)), .drafted = true},
    {.slot = 0, .placement = Placement::Bottom, .line = Fix(94.03),
     .at = DraftedSpan(-38.45, 128.09, kArr9Slot0),
     .ext = {Ext(-38.45, Fix(35.45), Ln(1.79)), Ext(128.09, Fix(7.03), Ln(1.79))},
     .drafted = true},
    {.slot = 9, .placement = Placement::Bottom, .line = Fix(-152.8),
     .at = DraftedSpan(-29.04, 111.14, kArr9Slot9Bottom),
     .ext = Ext2(-29.04, 111.14, Fix(-95.8), Ln(-1.79)), .drafted = true},
    {.slot = 2, .placement = Placement::Bottom, .line = Fix(-132.8),
     .at = DraftedSpan(-27.74, 27.74, kArr9Slot2),
     .ext = Ext2(-27.74, 27.74, Fix(-83.8), Ln(-1.79)),
     .alt = {{{135, SizeClass::Any, Fix(-31.55)}, {180, SizeClass::Any, Fix(-95.8)}}},
     .drafted = true},
    {.slot = 1, .placement = Placement::Bottom, .line = Fix(-112.8),
     .at = DraftedSpan(-21.9, 21.9, kArr9Slot1),
     .ext = Ext2(-21.9, 21.9, Fix(-95.8), Ln(-1.79)), .drafted = true},
    {.slot = 5, .kind = Kind::Open, .line = Off(43.24), .at = {-38.45, -54.87, -38.45, 0},
     .textDxPlus = -20, .textDxMinus = 20},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(33.46),
     .at = {128.09, 142.37, 100.35, 113.81}, .ext = {Ext(113.81, Fix(7.03), Ln(1.79))},
     .textDxPlus = -32, .textDxMinus = 26, .drafted = true},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-64.09), .at = {-31.88, -7.14, 7.14, 31.88},
     .ext = Ext2(-31.88, 31.88, Fix(-41.35), Ln(-1.79)), .inletLabel = true, .drafted = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(147.92), .at = {3.46, 17.74, -17.74, -3.46},
     .ext = Ext2(3.46, -3.46, Fix(131.66), Ln(1.79)), .textDy = -25, .drafted = true},
};

// Both are the family-1/3 leaders moved whole. The inlet one goes 0.81 toward the drive end and
// 10.95 up, so its third point meets the slot-5 face at -38.45, one slot-3 radius (31.88) below
// the centre line. The keyway one goes about 6.65 toward the inlet, as the shaft end does, and
// still ends at mid-keyway: (113.81 + 128.09) / 2 = 120.95.
inline constexpr LeaderRow kArr9fFam2Leaders[] = {
    InletSideLeader({-60.02, -46.47}, {-45.76, -46.47}, {-38.45, -31.88}, -26.61,
                    kInletFlangeNote),
    DriveSideLeader({147.65, -45.24}, {133.27, -45.24}, {120.95, -0.89}, 15.53, KeywayNote(0)),
};
// Stands outside the leader array since it is drawn on a condition: the view holds a pointer to
// it, null for families 1 and 3, and fanSize must be below 12. Its third point shares the x of
// slot 9's start, -29.04, so the two have to move together.
inline constexpr LeaderRow kArr9fFam2SizeLeader =
    InletSideLeader({-60.07, -85}, {-44.13, -85}, {-29.04, -64.28}, -36.07, kSizeNote, -67);

// ---- 9s small sizes, families 1 and 3 ----------------------------------------------------

inline constexpr DimensionRow kArr9sFam13Rows[] = {
    {.slot = 0, .placement = Placement::Top, .line = Off(125.42),
     .at = DraftedSpan(-47.35, 154.9, kArr9Slot0),
     .ext = {Ext(-47.35, Fix(53.74), Ln(1.79)), Ext(154.9, Fix(7.8), Ln(1.79))},
     .drafted = true},
    {.slot = 2, .placement = Placement::Top, .line = Off(106.61),
     .at = DraftedSpan(-38.25, 38.25, kArr9Slot2),
     .ext = Ext2(-38.25, 38.25, Off(72.56), Ln(1.79)),
     .alt = {{{315, SizeClass::Any, Off(59.5)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Top, .line = Off(87.79),
     .at = DraftedSpan(-33.24, 33.24, kArr9Slot1),
     .ext = Ext2(-33.24, 33.24, Off(72.56), Ln(1.79)), .drafted = true},
    {.slot = 9, .placement = Placement::Top, .line = Fix(-137.21),
     .at = DraftedSpan(-43.27, 133.57, kArr9Slot9Top),
     .ext = Ext2(-43.27, 133.57, Fix(-118.07), Ln(-1.79)), .drafted = true},
    {.slot = 0, .placement = Placement::Bottom, .line = Fix(110.42),
     .at = DraftedSpan(-47.35, 154.9, kArr9Slot0),
     .ext = {Ext(-47.35, Fix(53.74), Ln(1.79)), Ext(154.9, Fix(7.8), Ln(1.79))},
     .drafted = true},
    {.slot = 9, .placement = Placement::Bottom, .line = Fix(-169.53),
     .at = DraftedSpan(-43.27, 133.57, kArr9Slot9Bottom),
     .ext = Ext2(-43.27, 133.57, Fix(-119.72), Ln(-1.79)), .drafted = true},
    {.slot = 2, .placement = Placement::Bottom, .line = Fix(-151.48),
     .at = DraftedSpan(-38.25, 38.25, kArr9Slot2),
     .ext = Ext2(-38.25, 38.25, Fix(-119.72), Ln(-1.79)),
     .alt = {{{135, SizeClass::Any, Fix(-76.72)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Bottom, .line = Fix(-133.44),
     .at = DraftedSpan(-33.24, 33.24, kArr9Slot1),
     .ext = Ext2(-33.24, 33.24, Fix(-119.72), Ln(-1.79)), .drafted = true},
    {.slot = 5, .kind = Kind::Open, .line = Off(61.47), .at = {-47.35, -69.4, -47.35, 0},
     .textDxPlus = -22, .textDxMinus = 22},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(41.86),
     .at = {154.9, 172.96, 119.29, 137.34}, .ext = {Ext(137.34, Fix(7.8), Ln(1.79))},
     .textDxPlus = -38, .textDxMinus = 34, .drafted = true},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-73.37), .at = {-42.64, -7.14, 7.14, 42.64},
     .ext = Ext2(-42.64, 42.64, Fix(-51.19), Ln(-1.79)), .inletLabel = true, .drafted = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(179.33), .at = {4.23, 17.74, -17.74, -4.23},
     .ext = Ext2(4.23, -4.23, Fix(158.47), Ln(1.79)), .textDy = -28, .drafted = true},
};

// Bound by index like the 9f leaders, so flange stays before keyway. The keyway leader again ends
// halfway along the keyed length: (137.34 + 154.9) / 2 = 146.12. The family-3 lift does not move
// these leaders, because DrawLeaderRow is passed no offset.
inline constexpr LeaderRow kArr9sFam13Leaders[] = {
    InletSideLeader({-79.21, -66.01}, {-61.19, -66.01}, {-48.29, -50.17}, -39.17,
                    kInletFlangeNote),
    DriveSideLeader({180.61, -51.89}, {167.66, -51.89}, {146.12, -0.94}, 22.93, KeywayNote(0)),
};

// ---- 9s small sizes, family 2 ------------------------------------------------------------

inline constexpr DimensionRow kArr9sFam2Rows[] = {
    {.slot = 0, .placement = Placement::Top, .line = Off(130.19),
     .at = DraftedSpan(-44.72, 147.13, kArr9Slot0),
     .ext = {Ext(-44.72, Fix(42.91), Ln(1.79)), Ext(147.13, Fix(7.8), Ln(1.79))},
     .drafted = true},
    {.slot = 2, .placement = Placement::Top, .line = Off(110.19),
     .at = DraftedSpan(-30.99, 30.99, kArr9Slot2),
     .ext = Ext2(-30.99, 30.99, Off(73.75), Ln(1.79)),
     .alt = {{{315, SizeClass::Any, Off(35.13)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Top, .line = Off(90.19),
     .at = DraftedSpan(-25.47, 25.47, kArr9Slot1),
     .ext = Ext2(-25.47, 25.47, Off(73.75), Ln(1.79)), .drafted = true},
    {.slot = 9, .placement = Placement::Top, .line = Fix(-137.21),
     .at = DraftedSpan(-35.5, 125.81, kArr9Slot9Top),
     .ext = Ext2(-35.5, 125.81, Fix(-118.07), Ln(-1.79)), .drafted = true},
    {.slot = 0, .placement = Placement::Bottom, .line = Fix(94.97),
     .at = DraftedSpan(-44.72, 147.13, kArr9Slot0),
     .ext = {Ext(-44.72, Fix(42.91), Ln(1.79)), Ext(147.13, Fix(7.8), Ln(1.79))},
     .drafted = true},
    {.slot = 9, .placement = Placement::Bottom, .line = Fix(-170.68),
     .at = DraftedSpan(-35.5, 125.81, kArr9Slot9Bottom),
     .ext = Ext2(-35.5, 125.81, Fix(-118.39), Ln(-1.79)), .drafted = true},
    {.slot = 2, .placement = Placement::Bottom, .line = Fix(-150.68),
     .at = DraftedSpan(-30.99, 30.99, kArr9Slot2),
     .ext = Ext2(-30.99, 30.99, Fix(-97.4), Ln(-1.79)),
     .alt = {{{135, SizeClass::Any, Fix(-34.49)}, {180, SizeClass::Any, Fix(-118.39)}}},
     .drafted = true},
    {.slot = 1, .placement = Placement::Bottom, .line = Fix(-130.68),
     .at = DraftedSpan(-24.8, 24.8, kArr9Slot1),
     .ext = Ext2(-24.8, 24.8, Fix(-118.39), Ln(-1.79)), .drafted = true},
    {.slot = 5, .kind = Kind::Open, .line = Off(52.47), .at = {-44.72, -66.94, -44.72, 0},
     .textDxPlus = -22, .textDxMinus = 22},
    {.slot = 6, .kind = Kind::OneExtension, .line = Fix(41.86),
     .at = {147.13, 165.19, 111.52, 129.57}, .ext = {Ext(129.57, Fix(7.8), Ln(1.79))},
     .textDxPlus = -38, .textDxMinus = 34, .drafted = true},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-79.11), .at = {-39.34, -7.14, 7.14, 39.34},
     .ext = Ext2(-39.34, 39.34, Fix(-47.62), Ln(-1.79)), .inletLabel = true, .drafted = true},
    {.slot = 7, .kind = Kind::Diameter, .line = Fix(171.56), .at = {4.23, 17.74, -17.74, -4.23},
     .ext = Ext2(4.23, -4.23, Fix(150.7), Ln(1.79)), .textDy = -28, .drafted = true},
};

// The 9s family-1/3 leaders moved whole: the flange one 3.57 toward the drive end and 10.83 up,
// the keyway one about 7.77 toward the inlet, matching the shaft end's move from 154.9 to 147.13.
inline constexpr LeaderRow kArr9sFam2Leaders[] = {
    InletSideLeader({-75.64, -55.18}, {-57.62, -55.18}, {-44.72, -39.34}, -39.17,
                    kInletFlangeNote),
    DriveSideLeader({172.84, -51.89}, {159.9, -51.89}, {138.35, -0.94}, 22.93, KeywayNote(0)),
};
// The 9f size leader moved about 6.46 toward the inlet at the same levels, which keeps its third
// point on slot 9's start, here -35.5.
inline constexpr LeaderRow kArr9sFam2SizeLeader =
    InletSideLeader({-66.53, -85}, {-50.6, -85}, {-35.5, -64.28}, -36.07, kSizeNote, -67);

}  // namespace sideview
