// The maker's logo in the title block.
#include "drawings/sheet/PDFDrawings.h"

void PDFDrawings::DrawLogo(int, int) {}
