/*
 * Binds each scroll's case data to its outlet corner rows and outlet factors, so that one drawing
 * routine serves the whole set. DrawScrollOutline takes one of these constants and passes it to
 * ExpandScrollOutline, which picks a scroll case by discharge angle, size and rotation and a
 * corner row by orientation index. The entries hold only pointers to tables with static storage,
 * so they can be constant expressions and need no set-up order. Where the large corner pointer is
 * null, the small rows and the small factor serve both sizes.
 */
#pragma once
// The scroll outline of every arrangement and fan family.
#include "drawings/housing/Arr1ScrollCases.h"
#include "drawings/housing/Arr3ScrollCases.h"
#include "drawings/housing/Arr4ScrollCases.h"
#include "drawings/housing/Arr8ScrollCases.h"
#include "drawings/housing/Arr9fScrollCases.h"
#include "drawings/housing/Arr9sScrollCases.h"
#include "drawings/housing/ScrollOutlines.h"

// The closing true lets fan size, not the size flag, pick the scroll case at discharge angle 315.
// With fanSize 490 and smallSize false, the small scroll case is drawn with the large outlet
// corners and the large factor.
inline constexpr ScrollOutline Arr1Fam1Outline{"Arr1Fam1",
                                               1,
                                               &scrollcases::Arr1Fam1Scroll,
                                               &Arr1Fam1SmallOutletCorners,
                                               &Arr1Fam1LargeOutletCorners,
                                               0.057,
                                               0.057,
                                               true};
// The factor follows the corner set in use: 0.12 with the small rows, 0.07 with the large ones.
inline constexpr ScrollOutline Arr1Fam2Outline{"Arr1Fam2",
                                               2,
                                               &scrollcases::Arr1Fam2Scroll,
                                               &Arr1Fam2SmallOutletCorners,
                                               &Arr1Fam2LargeOutletCorners,
                                               0.12,
                                               0.07};
inline constexpr ScrollOutline Arr1Fam3Outline{"Arr1Fam3",
                                               3,
                                               &scrollcases::Arr1Fam3Scroll,
                                               &Arr1Fam3SmallOutletCorners,
                                               &Arr1Fam3LargeOutletCorners,
                                               0.07,
                                               0.07};
// With nullptr for the large corners the second factor is not read, so a change to the first one
// affects both sizes.
inline constexpr ScrollOutline Arr3Outline{
    "Arr3", 1, &scrollcases::Arr3Scroll, &Arr3OutletCorners, nullptr, 0.049, 0.049};
inline constexpr ScrollOutline Arr4Fam1Outline{
    "Arr4Fam1", 1, &scrollcases::Arr4Fam1Scroll, &Arr4Fam1OutletCorners, nullptr, 0.071, 0.071};
inline constexpr ScrollOutline Arr4Fam2Outline{
    "Arr4Fam2", 2, &scrollcases::Arr4Fam2Scroll, &Arr4Fam2OutletCorners, nullptr, 0.105, 0.105};
inline constexpr ScrollOutline Arr8Fam1Outline{
    "Arr8Fam1", 1, &scrollcases::Arr8Fam1Scroll, &Arr8Fam1OutletCorners, nullptr, 0.049, 0.049};
inline constexpr ScrollOutline Arr8Fam2Outline{
    "Arr8Fam2", 2, &scrollcases::Arr8Fam2Scroll, &Arr8Fam2OutletCorners, nullptr, 0.08, 0.08};
// The factor does not rise with the family number: families 1 to 3 of this arrangement have 0.049,
// 0.08 and 0.07.
inline constexpr ScrollOutline Arr8Fam3Outline{
    "Arr8Fam3", 3, &scrollcases::Arr8Fam3Scroll, &Arr8Fam3OutletCorners, nullptr, 0.07, 0.07};
inline constexpr ScrollOutline Arr9fFam1Outline{
    "Arr9fFam1", 1, &scrollcases::Arr9fFam1Scroll, &Arr9fFam1OutletCorners, nullptr, 0.071, 0.071};
inline constexpr ScrollOutline Arr9fFam2Outline{
    "Arr9fFam2", 2, &scrollcases::Arr9fFam2Scroll, &Arr9fFam2OutletCorners, nullptr, 0.125, 0.125};
inline constexpr ScrollOutline Arr9fFam3Outline{
    "Arr9fFam3", 3, &scrollcases::Arr9fFam3Scroll, &Arr9fFam3OutletCorners, nullptr, 0.071, 0.071};
inline constexpr ScrollOutline Arr9sFam1Outline{
    "Arr9sFam1", 1, &scrollcases::Arr9sFam1Scroll, &Arr9sFam1OutletCorners, nullptr, 0.057, 0.057};
inline constexpr ScrollOutline Arr9sFam2Outline{
    "Arr9sFam2", 2, &scrollcases::Arr9sFam2Scroll, &Arr9sFam2OutletCorners, nullptr, 0.125, 0.125};
inline constexpr ScrollOutline Arr9sFam3Outline{
    "Arr9sFam3", 3, &scrollcases::Arr9sFam3Scroll, &Arr9sFam3OutletCorners, nullptr, 0.057, 0.057};
