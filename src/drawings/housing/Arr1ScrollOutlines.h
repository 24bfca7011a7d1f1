/*
 * Ties each Arr1 family number to its scroll case and its small and large outlet corners, as
 * compile-time constants. They hold addresses, so the data pointed to must have static storage.
 */
#pragma once
#include "drawings/housing/Arr1ScrollCases.h"
#include "drawings/housing/ScrollOutlines.h"

/* Only this family sets the trailing flag; the other two leave it at its default. */
inline constexpr ScrollOutline Arr1Fam1Outline{"Arr1Fam1", 1, &scrollcases::Arr1Fam1Scroll,
                                               &Arr1Fam1SmallOutletCorners, &Arr1Fam1LargeOutletCorners,
                                               0.057, 0.057, true};
/* The two fractions differ only here, so their order matters. */
inline constexpr ScrollOutline Arr1Fam2Outline{"Arr1Fam2", 2, &scrollcases::Arr1Fam2Scroll,
                                               &Arr1Fam2SmallOutletCorners, &Arr1Fam2LargeOutletCorners,
                                               0.12, 0.07};
inline constexpr ScrollOutline Arr1Fam3Outline{"Arr1Fam3", 3, &scrollcases::Arr1Fam3Scroll,
                                               &Arr1Fam3SmallOutletCorners, &Arr1Fam3LargeOutletCorners,
                                               0.07, 0.07};
