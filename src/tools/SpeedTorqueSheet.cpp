// The speed-torque chart on screen and the sheet for printer and clipboard.
#include "tools/SpeedTorqueCurveGraph.h"

void TFormSpeedTorqueCurveGraph::PaintBoxSpeedGraphPaint(platform::qt::Canvas&) {}

void TFormSpeedTorqueCurveGraph::DrawSheet(platform::qt::Canvas&, int, int, int, int) {}
