#pragma once
// The scroll outline of each arrangement and fan family: its cases, outlet rows and flange
// factors.
#include "drawings/housing/OutletCornerTables.h"
#include "drawings/housing/ScrollData.h"

struct ScrollOutline {
  const char* name;
  int family;
  const ScrollMember* scroll;
  const OutletCornerTable* smallCorners;  // the only set where the outline has one variant
  const OutletCornerTable* largeCorners;
  double smallFactor;  // outlet flange factors
  double largeFactor;
  // The Bottom Angular Up scroll is picked by fan size (large from 500), the outlet by variant.
  bool bottomAngularUpByFanSize = false;
};
