// Unitary base, foundation details, flange and evase sheets: empty until they are drawn
// (the foundation details already leave the mirror factor at 1, as the drivers expect).
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::DrawUnitaryBaseDetail(double, double, int) {}
void PDFDrawings::DrawFoundationDetailArr3(double, double, double, double, int) {}
void PDFDrawings::DrawFoundationDetailArr4(double, double, int) {}
void PDFDrawings::DrawFoundationDetailArr8(double, double) { mirror = 1.0; }
void PDFDrawings::DrawFoundationDetailArr9f(double, double, int) { mirror = 1.0; }
void PDFDrawings::DrawFoundationDetailArr9s(double, double) { mirror = 1.0; }
void PDFDrawings::DrawOutletFlangeDetail(double, double, double, double) {}
void PDFDrawings::DrawInletFlangeDetail(double, double, double) {}
void PDFDrawings::DrawEvaseFlangeDetail() {}
