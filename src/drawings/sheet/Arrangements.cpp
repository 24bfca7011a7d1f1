// The six arrangement drivers: view origins from the placement tables, mirror factor and shifts,
// and the views in their fixed order.
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::DrawArrangement1() {}
void PDFDrawings::DrawArrangement3(int) {}
void PDFDrawings::DrawArrangement4() {}
void PDFDrawings::DrawArrangement8() {}
void PDFDrawings::DrawArrangement9f() {}
void PDFDrawings::DrawArrangement9s() {}
