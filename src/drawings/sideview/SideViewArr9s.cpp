// Arrangement 9s side views of the small sizes, one sketch per fan family.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideViewArr9sData.h"

void PDFDrawings::DrawSideViewArr9sFam1(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9sFam1);
}
void PDFDrawings::DrawSideViewArr9sFam2(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9sFam2);
}
void PDFDrawings::DrawSideViewArr9sFam3(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9sFam3);
}
