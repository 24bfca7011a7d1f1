#pragma once
// Rows of the Arrangement 4 side annotations, offsets from the side-view origin for mirror +1,
// in drawing order within each placement.
#include <array>

#include "drawings/sideview/SideAnnotationScheme.h"

namespace sideview::arr4 {

constexpr Placement T = Placement::Top;
constexpr Placement B = Placement::Bottom;

// Slot 5, inlet face to the centre line, its figure beside the inlet face.
constexpr DimensionRow Slot5(Coord line, double face, double beyond) {
  return {.slot = 5, .kind = Kind::Open, .line = line, .at = {face, beyond, face, 0},
          .textDxPlus = -22, .textDxMinus = 20};
}

// ---- Family 1 ---------------------------------------------------------------------------------

inline constexpr std::array<double, 4> kFam1Length{-49.54, 14.64, 49.51, 114.54};
inline constexpr std::array<double, 4> kFam1BottomTop{-45.82, 18.22, 53.07, 114.54};
inline constexpr std::array<double, 4> kFam1BottomBottom{-45.82, 15.87, 52.62, 114.54};

inline constexpr std::array<DimensionRow, 8> kFam1{{
    {.slot = 57, .placement = T, .line = Off(139.22), .at = kFam1Length,
     .ext = {Ext(-49.54, Fix(59.09), Off(141.29)), Ext(114.54, Fix(-21.94), Off(141.29))}},
    {.slot = 2, .placement = T, .line = Off(118.4), .at = {-43.53, -16.87, 16.87, 43.53},
     .ext = Ext2(-43.53, 43.53, Off(80.87), Off(120.46)),
     .alt = {{{315, SizeClass::Any, Off(69.4)}}}},
    {.slot = 1, .placement = T, .line = Off(97.57), .at = {-36.65, -16.87, 16.87, 36.65},
     .ext = Ext2(-36.65, 36.65, Off(80.87), Off(99.67))},
    {.slot = 58, .placement = T, .line = Fix(-139.95), .at = kFam1BottomTop,
     .ext = Ext2(-45.82, 114.54, Fix(-123.27), Fix(-142.03))},
    {.slot = 57, .placement = B, .line = Fix(119.22), .at = kFam1Length,
     .ext = {Ext(-49.54, Fix(59.09), Fix(121.29)), Ext(114.54, Fix(-21.94), Fix(121.29))}},
    {.slot = 58, .placement = B, .line = Fix(-170.67), .at = kFam1BottomBottom,
     .ext = Ext2(-45.82, 114.54, Fix(-123.25), Fix(-172.73))},
    {.slot = 2, .placement = B, .line = Fix(-153.49), .at = {-43.53, -18.38, 18.38, 43.53},
     .ext = Ext2(-43.53, 43.53, Fix(-123.25), Fix(-155.55)),
     .alt = {{{135, SizeClass::Any, Fix(-86.25)}}}},
    {.slot = 1, .placement = B, .line = Fix(-136.31), .at = {-36.65, -18.38, 18.38, 36.65},
     .ext = Ext2(-36.65, 36.65, Fix(-123.25), Fix(-138.37))},
}};

inline constexpr DimensionRow kFam1Slot5 = Slot5(Off(63.89), -49.54, -67.71);
// At Down Blast and Bottom Horizontal the slot-5 line stands 40 higher.
inline constexpr DimensionRow kFam1Slot5High = Slot5(Off(103.89), -49.54, -67.71);
inline constexpr DimensionRow kFam1Slot3{
    .slot = 3, .kind = Kind::Diameter, .line = Fix(-79.04), .at = {-48.11, -8.23, 8.26, 48.11},
    .ext = Ext2(-48.11, 48.11, Fix(-53.66), Fix(-81.1)), .inletLabel = true};

inline constexpr LeaderRow kFam1InletLeader = InletSideLeader(
    {-76.35, -73.76}, {-59.85, -73.76}, {-50.4, -54.98}, -26.72, kInletFlangeNote);

// ---- Family 2 ---------------------------------------------------------------------------------
// Levels, spans, starts and leaders measured; figure gaps and the unlisted extension ends are
// fitted like family 1's (drafted).

inline constexpr std::array<DimensionRow, 7> kFam2{{
    // The overall length keeps its top level in the bottom placement too.
    {.slot = 57, .line = Off(120.68), .at = DraftedSpan(-41.19, 104.92, kFam1Length),
     .ext = {Ext(-41.19, Fix(41.73), Ln(2.07)), Ext(104.92, Fix(-21.94), Ln(2.07))},
     .drafted = true},
    {.slot = 2, .placement = T, .line = Off(105.68), .at = {-33.51, -16.87, 16.87, 33.51},
     .ext = Ext2(-33.51, 33.51, Off(78.68), Ln(2.06)),
     .alt = {{{315, SizeClass::Any, Off(38.16)}}}, .drafted = true},
    {.slot = 1, .placement = T, .line = Off(90.68), .at = {-27.03, -16.87, 16.87, 27.03},
     .ext = Ext2(-27.03, 27.03, Off(78.68), Ln(2.1)), .drafted = true},
    {.slot = 58, .placement = T, .line = Fix(-139.95),
     .at = DraftedSpan(-36.19, 104.92, kFam1BottomTop),
     .ext = Ext2(-36.19, 104.92, Fix(-123.27), Ln(-2.08)), .drafted = true},
    {.slot = 58, .placement = B, .line = Fix(-179.13),
     .at = DraftedSpan(-36.19, 104.92, kFam1BottomBottom),
     .ext = Ext2(-36.19, 104.92, Fix(-123.25), Ln(-2.06)), .drafted = true},
    {.slot = 2, .placement = B, .line = Fix(-159.13), .at = {-33.51, -18.38, 18.38, 33.51},
     .ext = Ext2(-33.51, 33.51, Fix(-105.7), Ln(-2.06)),
     .alt = {{{135, SizeClass::Any, Fix(-39.16)}}}, .drafted = true},
    {.slot = 1, .placement = B, .line = Fix(-139.13), .at = {-27.03, -18.38, 18.38, 27.03},
     .ext = Ext2(-27.03, 27.03, Fix(-123.25), Ln(-2.06)), .drafted = true},
}};

inline constexpr DimensionRow kFam2Slot5 = Slot5(Off(59.89), -41.19, -58.08);
// At Bottom Horizontal the slot-5 line stands 14 higher.
inline constexpr DimensionRow kFam2Slot5High = Slot5(Off(73.89), -41.19, -58.08);
// The extension lines keep family 1's clearance from the inlet flange face.
inline constexpr DimensionRow kFam2Slot3{
    .slot = 3, .kind = Kind::Diameter, .line = Fix(-69.41), .at = {-39.73, -8.23, 8.26, 39.73},
    .ext = Ext2(-39.73, 39.73, Fix(-44.45), Ln(-2.06)), .inletLabel = true, .drafted = true};

inline constexpr LeaderRow kFam2InletLeader = InletSideLeader(
    {-67.14, -58.51}, {-50.64, -58.51}, {-41.19, -39.73}, -26.72, kInletFlangeNote);
inline constexpr LeaderRow kFam2SizeLeader =
    InletSideLeader({-67.22, -97.41}, {-51.28, -97.41}, {-36.19, -76.69}, -36.07, kSizeNote, -67);

}  // namespace sideview::arr4
