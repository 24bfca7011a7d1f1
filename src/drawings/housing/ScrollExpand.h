#pragma once
// Turns a scroll outline into the drawing operations of one drawing, before anything is written:
// the outlet call, the scroll arcs and straight pieces in their strokes, and the centre lines,
// in view offsets (the caller adds the view origin).
#include <vector>

#include "drawings/housing/OutlinePen.h"
#include "drawings/housing/ScrollOutlines.h"

// What a scroll outline reads of the drawing.
struct ScrollState {
  int dischargeAngle = 0;
  int rotation = 1;  // 1 clockwise, anything else counter-clockwise
  bool smallSize = true;
  bool large9s = false;
  int fanSize = 0;
  int orientation = 0;
  double base = 0;  // the drawing's base level at this orientation
};

struct ScrollDrawOp {
  ScrollOpKind kind = ScrollOpKind::Outlet;
  ScrollStroke stroke = ScrollStroke::Solid;
  double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;  // arcs
  double factor = 0;                             // outlet
  int direction = 0;                             // outlet
  std::vector<OutlinePoint> points;              // outlet: P1 to P4; straight pieces
};

// The case the state selects and whether it is drawn mirrored; nullptr when there is none.
const ScrollCase* FindScrollCase(const ScrollOutline& outline, const ScrollState& state,
                                 bool* mirrored);

// Empty when the orientation indexes no table row: nothing is drawn then.
std::vector<ScrollDrawOp> ExpandScrollOutline(const ScrollOutline& outline,
                                              const ScrollState& state);

class PDFDrawings;

// Draws the outline for the drawing's state at the view origin and leaves mirror 1, solid dash
// and black stroke.
void DrawScrollOutline(PDFDrawings& d, const ScrollOutline& outline, double x, double y,
                       int orientation);
