/*
 * Defines the shared object pointers, null until other code sets them.
 */
#include "output/GlobalObjects.h"

FanDBF* fanDBF = nullptr;
PlotFanCurves* plotFanCurves = nullptr;
Schedule* schedule = nullptr;
PDFFanCurves* pdfFanCurves = nullptr;
PDFDrawings* pdfDrawings = nullptr;
FindSolution* findSolution = nullptr;
