// The sheet border and title block of every drawing.
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::DrawTitleBlock() {}
