#include "output/PlotFanCurves.h"

PlotFanCurves::PlotFanCurves() = default;
