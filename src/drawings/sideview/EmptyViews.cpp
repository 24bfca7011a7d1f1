// Side supports, side views and side annotations: empty until they are drawn.
#include "drawings/sheet/PDFDrawings.h"

// Gives these side-support and side-view methods of PDFDrawings empty bodies, so a call draws
// nothing, reads none of its unnamed arguments and returns at once. Callers can link against them
// as they stand. To draw one, replace its body here, since a second definition elsewhere would
// clash when linking.
void PDFDrawings::DrawSideSupportArr9s(double, double) {}
void PDFDrawings::DrawSideViewArr3d(double, double, double) {}
void PDFDrawings::DrawSideViewArr3s(double, double, double) {}
void PDFDrawings::DrawSideViewArr4Fam1(double, double, double) {}
void PDFDrawings::DrawSideViewArr4Fam2(double, double, double) {}
void PDFDrawings::DrawSideViewArr8Fam1(double, double, double) {}
void PDFDrawings::DrawSideViewArr8Fam2(double, double, double) {}
void PDFDrawings::DrawSideViewArr8Fam3(double, double, double) {}
void PDFDrawings::DrawSideViewArr9fFam1(double, double, double) {}
void PDFDrawings::DrawSideViewArr9fFam2(double, double, double) {}
void PDFDrawings::DrawSideViewArr9fFam3(double, double, double) {}
void PDFDrawings::DrawSideViewArr9sFam1(double, double, double) {}
void PDFDrawings::DrawSideViewArr9sFam2(double, double, double) {}
void PDFDrawings::DrawSideViewArr9sFam3(double, double, double) {}
