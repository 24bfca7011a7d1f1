#pragma once
// The chart plotter shared by every window that draws fan curves. Its drawing operations come
// with the charts; for now it holds the grid switch that the main window sets.
#include <cstdint>

class PlotFanCurves {
 public:
  PlotFanCurves();
  PlotFanCurves(const PlotFanCurves&) = delete;
  PlotFanCurves& operator=(const PlotFanCurves&) = delete;

  uint8_t ShowGrid = 0;  // 1 = draw the grid and minor ticks
};
