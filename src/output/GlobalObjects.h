#pragma once
// The six program-wide objects, built before the first window in this order and released after
// the last one in reverse (src/app builds them; tests may point these at their own instances).
class FanDBF;
class PlotFanCurves;
class Schedule;
class PDFFanCurves;
class PDFDrawings;
class FindSolution;

extern FanDBF* fanDBF;
extern PlotFanCurves* plotFanCurves;
extern Schedule* schedule;
extern PDFFanCurves* pdfFanCurves;
extern PDFDrawings* pdfDrawings;
extern FindSolution* findSolution;
