// Side supports, side views and side annotations: empty until they are drawn.
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::DrawSideAnnotationsArr8Fam13(double, double, double) {}
void PDFDrawings::DrawSideAnnotationsArr8Fam2(double, double, double) {}
void PDFDrawings::DrawSideAnnotationsArr9fFam13(double, double, double) {}
void PDFDrawings::DrawSideAnnotationsArr9fFam2(double, double, double) {}
void PDFDrawings::DrawSideAnnotationsArr9sFam13(double, double, double) {}
void PDFDrawings::DrawSideAnnotationsArr9sFam2(double, double, double) {}
