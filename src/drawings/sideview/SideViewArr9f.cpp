// Arrangement 9f side views, one sketch per fan family for every size.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideViewArr9fData.h"

void PDFDrawings::DrawSideViewArr9fFam1(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9fFam1);
}
void PDFDrawings::DrawSideViewArr9fFam2(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9fFam2);
}
void PDFDrawings::DrawSideViewArr9fFam3(double x, double y, double sign) {
  sideview::nine::DrawSideView(*this, x, y, sign, sideview::nine::k9fFam3);
}
