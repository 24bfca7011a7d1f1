// Housing view outlines (supports and scroll outlines): empty until they are drawn.
#include "drawings/sheet/PDFDrawings.h"

// An empty body lets callers link and draws nothing. A body written in another source file must
// replace its definition here, since two definitions of one member break the link.
void PDFDrawings::DrawHousingSupportArr1(double, double, int) {}
void PDFDrawings::DrawHousingSupportArr3(double, double, int) {}
// The Arr4, Arr8 and Arr9s supports take no int, while those of Arr1, Arr3 and Arr9f do.
void PDFDrawings::DrawHousingSupportArr4(double, double) {}
void PDFDrawings::DrawHousingSupportArr8(double, double) {}
void PDFDrawings::DrawHousingSupportArr9f(double, double, int) {}
void PDFDrawings::DrawHousingSupportArr9s(double, double) {}
// Every view takes the int, also where the matching support does without it.
void PDFDrawings::DrawHousingViewArr1Fam1(double, double, int) {}
void PDFDrawings::DrawHousingViewArr1Fam2(double, double, int) {}
void PDFDrawings::DrawHousingViewArr1Fam3(double, double, int) {}
// Arr3 has a single view for all families; Arr4 has two, the others three.
void PDFDrawings::DrawHousingViewArr3(double, double, int) {}
void PDFDrawings::DrawHousingViewArr4Fam1(double, double, int) {}
void PDFDrawings::DrawHousingViewArr4Fam2(double, double, int) {}
void PDFDrawings::DrawHousingViewArr8Fam1(double, double, int) {}
void PDFDrawings::DrawHousingViewArr8Fam2(double, double, int) {}
void PDFDrawings::DrawHousingViewArr8Fam3(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9fFam1(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9fFam2(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9fFam3(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9sFam1(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9sFam2(double, double, int) {}
void PDFDrawings::DrawHousingViewArr9sFam3(double, double, int) {}
