#pragma once
// Side annotations of the Arrangement 8 drawings: overall length (87) above the view, base
// length (88) below it, the outlet widths (2, 1) above or below, the inlet face to the centre
// line (5), the inlet diameter (3) and the shaft diameter between housing and bearing (86).
// Offsets from the side-view origin, x for mirror +1; rows in drawing order, so the top
// placement draws 87, 2, 1, 88 and the bottom one 87, 88, 2, 1.
#include <array>

#include "drawings/sideview/SideAnnotationScheme.h"

namespace sideview {

// Lift of the offset-borne rows of the family-3 views, by discharge position
// (0, 45, 90, 135, 180, 270, 315).
inline constexpr Lifts kArr8Fam3Lift{17, 13, 2, 0, 0, -5, -3};

// Spans of the family-1/3 view that the family-2 gaps follow.
inline constexpr std::array<double, 4> kArr8Slot87{-45.97, 58.69, 95.44, 200.74};
inline constexpr std::array<double, 4> kArr8Slot2Top{-39.64, -18.21, 18.54, 39.64};
inline constexpr std::array<double, 4> kArr8Slot1Top{-35.14, -18.21, 18.54, 35.14};
inline constexpr std::array<double, 4> kArr8Slot88Top{-41.89, 60.38, 97.13, 199.62};
inline constexpr std::array<double, 4> kArr8Slot88Bottom{-41.89, 60.5, 97.25, 199.62};
inline constexpr std::array<double, 4> kArr8Slot2Bottom{-39.64, -18.38, 18.38, 39.64};
inline constexpr std::array<double, 4> kArr8Slot1Bottom{-35.14, -18.38, 18.38, 35.14};

inline constexpr DimensionRow kArr8Fam13Rows[] = {
    {.slot = 87, .placement = Placement::Top, .line = Off(111.9),
     .at = kArr8Slot87,
     .ext = {Ext(-45.97, Fix(54.25), Off(113.17)), Ext(200.74, Fix(-23.35), Off(113.17))}},
    {.slot = 2, .placement = Placement::Top, .line = Off(98.4),
     .at = kArr8Slot2Top,
     .ext = Ext2(-39.64, 39.64, Off(73.93), Off(99.67)),
     .alt = {{{315, SizeClass::Any, Off(57)}}}},
    {.slot = 1, .placement = Placement::Top, .line = Off(84.91),
     .at = kArr8Slot1Top,
     .ext = Ext2(-35.14, 35.14, Off(73.93), Off(86.17))},
    {.slot = 88, .placement = Placement::Top, .line = Vs(-118.56),
     .at = kArr8Slot88Top,
     .ext = Ext2(-41.89, 199.62, Vs(-102.89), Vs(-119.82))},
    {.slot = 87, .placement = Placement::Bottom, .line = Fix(116.9),
     .at = kArr8Slot87,
     .ext = {Ext(-45.97, Fix(54.25), Fix(118.17)), Ext(200.74, Fix(-23.35), Fix(118.17))}},
    {.slot = 88, .placement = Placement::Bottom, .line = Vs(-141.7),
     .at = kArr8Slot88Bottom,
     .ext = Ext2(-41.89, 199.62, Vs(-103.72), Vs(-142.96))},
    {.slot = 2, .placement = Placement::Bottom, .line = Vs(-128.21),
     .at = kArr8Slot2Bottom,
     .ext = Ext2(-39.64, 39.64, Fix(-103.72), Vs(-129.47)),
     .alt = {{{135, SizeClass::Any, Fix(-73.72)}, {180, SizeClass::Large, Fix(-81.42)}}}},
    {.slot = 1, .placement = Placement::Bottom, .line = Vs(-114.71),
     .at = kArr8Slot1Bottom,
     .ext = Ext2(-35.14, 35.14, Vs(-103.72), Vs(-115.97))},
    {.slot = 5, .kind = Kind::Open, .line = Off(61.66), .at = {-45.97, -70.57, -45.97, 0},
     .textDxPlus = -28, .textDxMinus = 23},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-69.52), .at = {-47.23, -6.13, 6.13, 47.23},
     .ext = Ext2(-47.23, 47.23, Fix(-48.48), Fix(-70.79)), .inletLabel = true},
    {.slot = 86, .kind = Kind::DiameterOpen, .line = Fix(70.63),
     .at = {3.87, 15.16, -15.16, -3.87}, .textDy = 25},
};

inline constexpr LeaderRow kArr8Fam13Leaders[] = {
    InletSideLeader({-69.91, -65.62}, {-59.86, -65.62}, {-46.53, -51.73}, -43.84,
                    kInletFlangeNote),
};

// Family 2. Drafted: the figure gaps (same width as family 1/3, at the same place on the
// span), the ends of the extension lines past their lines, the bottom starts of 88 and 1
// (the 270 outline point of slot 2), the top start of 88 and the inlet-diameter extensions
// (family 1/3 clearances from the outline).
inline constexpr DimensionRow kArr8Fam2Rows[] = {
    {.slot = 87, .placement = Placement::Top, .line = Off(119.17),
     .at = DraftedSpan(-40.95, 192.49, kArr8Slot87),
     .ext = {Ext(-40.95, Fix(41.88), Ln(1.27)), Ext(192.49, Fix(-23.35), Ln(1.27))},
     .drafted = true},
    {.slot = 2, .placement = Placement::Top, .line = Off(104.17),
     .at = DraftedSpan(-31.83, 31.83, kArr8Slot2Top),
     .ext = Ext2(-31.83, 31.83, Off(78.17), Ln(1.27)),
     .alt = {{{315, SizeClass::Any, Off(34.58)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Top, .line = Off(89.17),
     .at = DraftedSpan(-26.89, 26.89, kArr8Slot1Top),
     .ext = Ext2(-26.89, 26.89, Off(78.17), Ln(1.26)), .drafted = true},
    {.slot = 88, .placement = Placement::Top, .line = Vs(-118.56),
     .at = DraftedSpan(-33.64, 191.36, kArr8Slot88Top),
     .ext = Ext2(-33.64, 191.36, Vs(-102.89), Ln(-1.26)), .drafted = true},
    {.slot = 87, .placement = Placement::Bottom, .line = Fix(113.01),
     .at = DraftedSpan(-40.95, 192.49, kArr8Slot87),
     .ext = {Ext(-40.95, Fix(41.88), Ln(1.27)), Ext(192.49, Fix(-23.35), Ln(1.27))},
     .drafted = true},
    {.slot = 88, .placement = Placement::Bottom, .line = Vs(-146.21),
     .at = DraftedSpan(-33.64, 191.36, kArr8Slot88Bottom),
     .ext = Ext2(-33.64, 191.36, Vs(-104.21), Ln(-1.26)), .drafted = true},
    {.slot = 2, .placement = Placement::Bottom, .line = Vs(-131.21),
     .at = DraftedSpan(-31.83, 31.83, kArr8Slot2Bottom),
     .ext = Ext2(-31.83, 31.83, Fix(-104.21), Ln(-1.26)),
     .alt = {{{135, SizeClass::Any, Fix(-36.12)}}}, .drafted = true},
    {.slot = 1, .placement = Placement::Bottom, .line = Vs(-116.21),
     .at = DraftedSpan(-26.89, 26.89, kArr8Slot1Bottom),
     .ext = Ext2(-26.89, 26.89, Vs(-104.21), Ln(-1.26)), .drafted = true},
    {.slot = 5, .kind = Kind::Open, .line = Off(61.66), .at = {-40.95, -63.06, -40.95, 0},
     .textDxPlus = -28, .textDxMinus = 23},
    {.slot = 3, .kind = Kind::Diameter, .line = Fix(-64.52), .at = {-37.55, -6.13, 6.13, 37.55},
     .ext = Ext2(-37.55, 37.55, Fix(-43.46), Ln(-1.27)), .inletLabel = true, .drafted = true},
    {.slot = 86, .kind = Kind::DiameterOpen, .line = Fix(62.38),
     .at = {3.87, 15.16, -15.16, -3.87}, .textDy = 25},
};

inline constexpr LeaderRow kArr8Fam2Leaders[] = {
    InletSideLeader({-64.33, -51.43}, {-54.28, -51.43}, {-40.95, -37.55}, -43.84,
                    kInletFlangeNote),
};

}  // namespace sideview
