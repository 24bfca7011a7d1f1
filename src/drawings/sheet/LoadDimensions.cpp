// The dimension record of a fan size: slots, hole codes and callouts from the size tables.
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::LoadDimensionsFam1(int, int, int) {}
void PDFDrawings::LoadDimensionsFam2(int, int, int) {}
void PDFDrawings::LoadDimensionsFam3(int, int, int) {}
std::string PDFDrawings::KeywaySize(double) { return {}; }
