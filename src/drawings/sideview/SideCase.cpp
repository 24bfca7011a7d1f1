/*
 * Turns one row of the side-view case tables into strokes: heights tied to the floor or side level
 * are resolved through At, then the elements go to the page in table order. A drafted element
 * first passes through DraftedLines, which gathers the case's Rect, Quad and housing data into a
 * DraftCase for DraftHousingLines. Elements are drawn without a mirror sign, so only the bracket
 * circle and the centre-line cross follow m.
 */
#include "drawings/sideview/SideCase.h"

namespace sideview {

std::vector<Segment> DraftedLines(const ViewCase& c, const Element& e, const Levels& l,
                                  const HousingFrame& frame, bool small) {
  DraftCase dc;
  dc.angle = c.angle;
  if (const Element* rect = c.Find(ElementKind::Rect)) {
    dc.rectBottom = At(rect->p[0].y, l);
    // p[1].y.dy is a height, not a level, so it is added to the resolved bottom: a bottom of 10 on
    // a floor at -100 with height 40 gives -90 and -50.
    dc.rectTop = dc.rectBottom + rect->p[1].y.dy;
  }
  dc.foot = At(e.p[0].y, l);
  if (frame.housing) dc.housing = ScrollSpan(*frame.housing, small, c.angle);
  dc.topByQuad = c.Find(ElementKind::Quad) != nullptr;
  dc.count = e.count;
  return DraftHousingLines(frame, dc);
}

void DrawCaseElements(PDFDrawings& d, double x, double y, const ViewCase& c, const Levels& l,
                      const HousingFrame& frame) {
  for (const Element& e : c.Elements()) {
    switch (e.kind) {
      case ElementKind::Rect:
        d.DrawRect(x + e.p[0].dx, y + At(e.p[0].y, l), e.p[1].dx, e.p[1].y.dy);
        break;
      case ElementKind::Line:
        d.DrawLine(x + e.p[0].dx, y + At(e.p[0].y, l), x + e.p[1].dx, y + At(e.p[1].y, l));
        break;
      case ElementKind::Quad:
        Quad(d, x, y, 1, 0,
             {{{e.p[0].dx, At(e.p[0].y, l)},
               {e.p[1].dx, At(e.p[1].y, l)},
               {e.p[2].dx, At(e.p[2].y, l)},
               {e.p[3].dx, At(e.p[3].y, l)}}});
        break;
      case ElementKind::Segments: {
        std::vector<Segment> s;
        for (int i = 0; i < e.count; ++i)
          s.push_back({{e.segments[i].a.dx, At(e.segments[i].a.y, l)},
                       {e.segments[i].b.dx, At(e.segments[i].b.y, l)}});
        Segments(d, x, y, 1, 0, s);
        break;
      }
      case ElementKind::Drafted:
        Segments(d, x, y, 1, 0, DraftedLines(c, e, l, frame, d.smallSize));
        break;
    }
  }
}

void DrawBracketTops(PDFDrawings& d, double x, double y, double m, const BracketTops& b, bool cut) {
  if (cut) {
    d.DrawArc(x + b.cutC, y + b.cutCy, b.cutR, 0, b.cutEnd);
    // Mirror image of the arc above: with cutEnd 60 it runs from 120 to 180.
    d.DrawArc(x - b.cutC, y + b.cutCy, b.cutR, 180 - b.cutEnd, 180);
    return;
  }
  d.DrawLine(x + b.plate, y + b.tabDy, x + b.tabEnd, y + b.tabDy);
  d.DrawLine(x - b.plate, y + b.tabDy, x - b.tabEnd, y + b.tabDy);
  d.DrawArc(x - b.c, y + b.cy, b.r, 90, 180);
  d.DrawArc(x + b.c, y + b.cy, b.r, 0, 90);
  if (b.circleR > 0) d.DrawCircle(x + b.circleCx * m, y + b.circleCy, b.circleR);
}

void CentreLines(PDFDrawings& d, double x, double y, double m, const ViewCase& c, const Levels& l,
                 bool small) {
  // smallBottom is a plain offset from y, while bottom still has to be resolved against the
  // levels.
  d.DrawCenterlineCross(x, y, c.driveEnd, c.inletEnd, c.top,
                        small ? c.smallBottom : At(c.bottom, l), m);
}

}  // namespace sideview
