#pragma once
// Parts of the housing supports drawn at origins of their own: moved, never mirrored.
class PDFDrawings;

namespace housingsupport {

// Arrangement 1 unitary base, origin at the middle of its bottom edge.
void DrawHousingSupportArr1PartA(PDFDrawings& d, double a, double b);
// Arrangement 1 motor base, origin at the middle of its bottom.
void DrawHousingSupportArr1PartB(PDFDrawings& d, double a, double b);
// Arrangement 1 motor seen from its shaft end, origin at the middle of the bottom of its feet.
void DrawHousingSupportArr1PartC(PDFDrawings& d, double a, double b);
// Arrangement 9f motor, origin at its shaft.
void DrawHousingSupportArr9fPartA(PDFDrawings& d, double x, double y);

}  // namespace housingsupport
