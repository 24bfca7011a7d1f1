// Housing view dimensions: empty until they are drawn.
#include "drawings/sheet/PDFDrawings.h"

// Gives the fifteen dimension overlays empty bodies, so that the arrangement drivers can call them
// in their usual order and nothing is drawn. The arguments are unread, and the mirror, colours and
// point buffer stay as the previous view left them. HousingDimensions.cpp defines the same
// members, so a program can link only one of the two.
void PDFDrawings::DrawHousingDimensionsArr1Fam1(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr1Fam2(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr1Fam3(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr3(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr4Fam1(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr4Fam2(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr8Fam1(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr8Fam2(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr8Fam3(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr9fFam1(double, double, int) {}
void PDFDrawings::DrawHousingDimensionsArr9fFam2(double, double, int) {}
void PDFDrawings::DrawHousingDimensionsArr9fFam3(double, double, int) {}
void PDFDrawings::DrawHousingDimensionsArr9sFam1(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr9sFam2(double, double) {}
void PDFDrawings::DrawHousingDimensionsArr9sFam3(double, double) {}
