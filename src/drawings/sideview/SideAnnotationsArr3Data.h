#pragma once
// Rows of the Arrangement 3 side annotations (3d double-width, 3s single-width), offsets from
// the side-view origin for mirror +1, in drawing order within each placement.
#include <array>

#include "drawings/sideview/SideAnnotationScheme.h"

namespace sideview::arr3 {

constexpr Placement T = Placement::Top;
constexpr Placement B = Placement::Bottom;

// Where the keyway pair moves clear of the view's lines: at Top Angular Up down into the band
// between the outlet's lower edge and the bracket tops, at Bottom Angular Up (3d) up above the
// housing's top edge.
constexpr std::array<LevelShift, 2> kKeywayShifts3d{{{45, -17.4}, {315, 6}}};
constexpr std::array<LevelShift, 2> kKeywayShifts3s{{{45, -13.5}, {}}};

inline constexpr std::array<DimensionRow, 11> kArr3d{{
    {.slot = 66, .placement = T, .line = Off(142.45), .at = {-100.28, -24.99, 8.75, 84.03},
     .ext = {Ext(-100.28, Fix(7.1), Off(144.33)), Ext(84.03, Fix(7.1), Off(144.33))}},
    {.slot = 67, .placement = T, .line = Off(121.62), .at = {-76.54, -16.87, 16.87, 76.54},
     .ext = Ext2(-76.54, 76.54, Off(83.73), Off(123.51)),
     .alt = {{{315, SizeClass::Any, Off(69.6)}}}},
    {.slot = 68, .placement = T, .line = Off(100.8), .at = {-71.54, -16.87, 16.87, 71.54},
     .ext = Ext2(-71.54, 71.54, Off(83.73), Off(102.68))},
    {.slot = 70, .placement = T, .line = Vs(-133.29), .at = {-79.03, -14.96, 18.75, 79.03},
     .ext = Ext2(-79.03, 79.03, Vs(-115.76), Vs(-135.16))},
    {.slot = 66, .placement = B, .line = Fix(112.45), .at = {-100.28, -24.99, 8.75, 84.03},
     .ext = {Ext(-100.28, Fix(7.1), Fix(114.33)), Ext(84.03, Fix(7.1), Fix(114.33))}},
    {.slot = 70, .placement = B, .line = Vs(-174.94), .at = {-79.03, -16.87, 16.87, 79.03},
     .ext = Ext2(-79.03, 79.03, Vs(-116.21), Vs(-176.81))},
    {.slot = 67, .placement = B, .line = Vs(-154.11), .at = {-76.54, -16.87, 16.87, 76.54},
     .ext = Ext2(-76.54, 76.54, Vs(-116.21), Vs(-155.96)),
     .alt = {{{135, SizeClass::Small, Vs(-79.21)}, {135, SizeClass::Large, Vs(-104.21)}}}},
    {.slot = 68, .placement = B, .line = Vs(-133.29), .at = {-71.54, -16.87, 16.87, 71.54},
     .ext = Ext2(-71.54, 71.54, Vs(-116.21), Vs(-135.07))},
    // The keyway pair: slot 72 from the centre line out to the keyway's inner end, then the
    // keyway length as one arrow onto the shaft end, its figure beyond the shaft end.
    {.slot = 72, .kind = Kind::OneExtension, .line = Fix(61.87), .at = {-85.28, -54.47, -20.76, 0},
     .ext = {Ext(-85.28, Fix(7.1), Ln(1.88))}, .shifts = kKeywayShifts3d},
    {.slot = 6, .kind = Kind::SingleArrow, .line = Fix(61.87),
     .at = {-113.52, -113.52, -113.52, -100.28}, .textDxPlus = -12, .textDxMinus = 8,
     .shifts = kKeywayShifts3d},
    {.slot = 69, .kind = Kind::Diameter, .line = Fix(-115.21), .at = {3.36, 17.51, -18.36, -3.36},
     .ext = Ext2(3.36, -3.36, Fix(-103.99), Fix(-117.07)), .textDy = -25},
}};

// The 3d keyway leader runs out toward the drive end, on the left for mirror +1.
inline constexpr std::array<LeaderRow, 1> kArr3dLeaders{{
    {{-117.17, -54.06}, {-102.18, -54.06}, {-92.78, -0.78}, -10, -32, 4, KeywayNote(2)},
}};

inline constexpr std::array<DimensionRow, 11> kArr3s{{
    {.slot = 60, .placement = T, .line = Off(142.45), .at = {-54.98, -5.95, 28.89, 75.94},
     .ext = {Ext(-54.98, Fix(7.47), Off(144.6)), Ext(75.94, Fix(7.47), Off(144.6))}},
    {.slot = 2, .placement = T, .line = Off(121.62), .at = {-45.36, -16.87, 16.87, 45.36},
     .ext = Ext2(-45.36, 45.36, Off(84.09), Off(123.64)),
     .alt = {{{315, SizeClass::Any, Off(76.4)}}}},
    {.slot = 1, .placement = T, .line = Off(100.8), .at = {-39.86, -16.87, 16.87, 39.86},
     .ext = Ext2(-39.86, 39.86, Off(84.09), Off(102.9))},
    {.slot = 61, .placement = T, .line = Vs(-133.29), .at = {-48.11, -16.87, 16.87, 48.11},
     .ext = Ext2(-48.11, 48.11, Vs(-116.58), Vs(-135.42))},
    {.slot = 60, .placement = B, .line = Fix(112.45), .at = {-54.98, -5.95, 28.89, 75.94},
     .ext = {Ext(-54.98, Fix(7.47), Fix(114.6)), Ext(75.94, Fix(7.47), Fix(114.6))}},
    {.slot = 61, .placement = B, .line = Vs(-174.94), .at = {-48.11, -16.87, 16.87, 48.11},
     .ext = Ext2(-48.11, 48.11, Vs(-116.21), Vs(-176.81))},
    // The flange-width extension lines start at fixed levels, whatever viewShift.
    {.slot = 2, .placement = B, .line = Vs(-154.11), .at = {-45.36, -16.87, 16.87, 45.36},
     .ext = Ext2(-45.36, 45.36, Fix(-116.21), Vs(-155.96)),
     .alt = {{{135, SizeClass::Any, Fix(-79.21)}, {180, SizeClass::Large, Fix(-83.21)}}}},
    {.slot = 1, .placement = B, .line = Vs(-133.29), .at = {-39.86, -16.87, 16.87, 39.86},
     .ext = Ext2(-39.86, 39.86, Vs(-116.21), Vs(-135.07))},
    {.slot = 62, .kind = Kind::OneExtension, .line = Fix(57.67), .at = {0, 10.94, 45.78, 56.7},
     .ext = {Ext(56.7, Fix(7.47), Ln(2.1))}, .shifts = kKeywayShifts3s},
    {.slot = 6, .kind = Kind::Open, .line = Fix(57.67), .at = {56.7, 75.94, 90.6, 75.94},
     .textDxPlus = 14, .textDxMinus = -18.5, .shifts = kKeywayShifts3s},
    {.slot = 63, .kind = Kind::Diameter, .line = Fix(90.94), .at = {3.35, 21.16, -19.79, -3.35},
     .ext = Ext2(3.35, -3.35, Fix(80.07), Fix(93)), .textDy = -27},
}};

inline constexpr std::array<LeaderRow, 2> kArr3sLeaders{{
    DriveSideLeader({89.46, -45.58}, {72.43, -45.58}, {66.32, -0.86}, 7.78, KeywayNote(1)),
    InletSideLeader({-79.74, -72.29}, {-63.11, -72.29}, {-53.61, -56.36}, -30.81,
                    kInletFlangeNote),
}};

}  // namespace sideview::arr3
