// Parts the side views share: the centre-line cross, the Arrangement 1 base block and drive
// end, and the Arrangement 8 pillow-block bearing.
#include "drawings/sheet/PDFDrawings.h"
#include "drawings/sideview/SideSketch.h"

using sideview::Offset;
using sideview::Quad;
using sideview::Segments;

// The closing calls set colour 1 and dash 1 outright instead of restoring what the caller had, so
// any other pen must be set again afterwards. sign turns only the horizontal line.
void PDFDrawings::DrawCenterlineCross(double x, double y, double driveEnd, double inletEnd,
                                      double topEnd, double bottomEnd, double sign) {
  SetStrokeColor(3);
  SetDash(3);
  DrawLine(x, y + topEnd, x, y + bottomEnd);
  DrawLine(x + sign * driveEnd, y, x + sign * inletEnd, y);
  SetStrokeColor(1);
  SetDash(1);
}

namespace {

struct BaseBlock {
  double inletEnd, driveEnd, top, bottom, lowerFlange, upperFlange, edgeInlet, edgeDrive;
};
constexpr BaseBlock kBaseSmall{-35.34, 109.16, -95.67, -112.3, -109.78, -98.19, -35.86, 110.71};
constexpr BaseBlock kBaseLarge{-40.05, 93.74, -96.12, -112.96, -110.44, -98.64, -42.12, 94.97};

}  // namespace

void PDFDrawings::DrawSideBaseBlock(double x, double y, double sign) {
  const BaseBlock& b = smallSize ? kBaseSmall : kBaseLarge;
  const double s = driveShift;
  // The outline is open along its top; the edge line at b.top in the set below closes it and runs
  // slightly past both ends.
  Quad(*this, x, y, sign, s,
       {{{b.inletEnd, b.top}, {b.inletEnd, b.bottom}, {b.driveEnd, b.bottom}, {b.driveEnd, b.top}}});
  Segments(*this, x, y, sign, s,
           {{{b.inletEnd, b.lowerFlange}, {b.driveEnd, b.lowerFlange}},
            {{b.inletEnd, b.upperFlange}, {b.driveEnd, b.upperFlange}},
            {{b.edgeInlet, b.top}, {b.edgeDrive, b.top}}});
}

namespace {

using Outline = std::array<Offset, 4>;

// Each outline stays open between its fourth and first point, so the order of points decides which
// side has no line. The second one starts at 109.09 and ends at 107.83 because those points lie on
// the sloping side of the right-hand bearing at heights -3.51 and 3.51. The two bearings are the
// same shape 59.51 apart, so a change to one needs the same change to the other.
constexpr std::array<Outline, 9> kDriveSmall{{
    {{{35.86, -11.95}, {111.75, -11.95}, {111.75, -10.92}, {35.86, -10.92}}},
    {{{109.09, -3.51}, {128.38, -3.51}, {128.38, 3.51}, {107.83, 3.51}}},
    {{{128.38, -0.78}, {113.83, -0.78}, {113.83, 0.78}, {128.38, 0.78}}},
    {{{40.02, -10.92}, {40.02, -8.84}, {50.42, -8.84}, {50.42, -10.92}}},
    {{{99.53, -10.92}, {99.53, -8.84}, {109.93, -8.84}, {109.93, -10.92}}},
    {{{40.39, -8.84}, {40.39, -5.94}, {42.02, 2.49}, {42.37, 6.2}}},
    {{{99.9, -8.84}, {99.9, -5.94}, {101.53, 2.49}, {101.89, 6.2}}},
    {{{50.05, -8.84}, {50.05, -5.94}, {48.41, 2.49}, {48.06, 6.2}}},
    {{{109.56, -8.84}, {109.56, -5.94}, {107.93, 2.49}, {107.58, 6.2}}},
}};

// Here the bearings repeat at a distance of 41.29, for example 42.74 and 84.03.
constexpr std::array<Outline, 14> kDriveLarge{{
    {{{94.97, -3.67}, {112.73, -3.67}, {112.73, 3.67}, {94.97, 3.67}}},
    {{{112.73, -0.83}, {96.21, -0.83}, {96.21, 0.83}, {112.73, 0.83}}},
    {{{42.74, -10.74}, {42.74, -9.91}, {51.82, -9.91}, {51.82, -10.74}}},
    {{{84.03, -10.74}, {84.03, -9.91}, {93.12, -9.91}, {93.12, -10.74}}},
    {{{43.05, -9.91}, {43.05, -6.98}, {51.51, -6.98}, {51.51, -9.91}}},
    {{{84.34, -9.91}, {84.34, -6.98}, {92.81, -6.98}, {92.81, -9.91}}},
    {{{43.05, -6.98}, {44.16, 3.47}, {50.41, 3.47}, {51.51, -6.98}}},
    {{{84.34, -6.98}, {85.45, 3.47}, {91.7, 3.47}, {92.81, -6.98}}},
    {{{44.16, 3.47}, {44.16, 9.29}, {50.41, 9.29}, {50.41, 3.47}}},
    {{{85.45, 3.47}, {85.45, 9.29}, {91.7, 9.29}, {91.7, 3.47}}},
    {{{50.39, 9.13}, {53.68, 8.33}, {53.68, -9.5}, {51.51, -9.5}}},
    {{{85.46, 9.13}, {82.17, 8.33}, {82.17, -9.5}, {84.34, -9.5}}},
    {{{91.68, 9.13}, {94.97, 8.33}, {94.97, -9.5}, {92.81, -9.5}}},
    {{{42.12, -11.77}, {95.59, -11.77}, {95.59, -10.74}, {42.12, -10.74}}},
}};

// Rounded corners of the small bearing caps: centre x and the arc for the drive-end sign.
struct CapArc {
  double cx, a1, a2;
};
// With the centre height 6.0811 and radius 1.8711 used in the drawing loop, each arc peaks at
// 7.95, level with the short cap lines, and its other end meets the bearing side at height 6.2:
// 44.2474 - 1.867 gives about 42.38.
constexpr std::array<CapArc, 4> kCapArcs{{{46.1891, 3.5763, 90},
                                          {44.2474, 90, 176.4237},
                                          {105.7005, 3.5763, 90},
                                          {103.7587, 90, 176.4237}}};

}  // namespace

void PDFDrawings::DrawSideDrivePartsArr1(double x, double y, double sign) {
  // Every stored dx here is positive, so the shift moves the parts as one body and keeps their
  // widths.
  const double s = driveShift;
  if (smallSize) {
    for (const Outline& o : kDriveSmall) Quad(*this, x, y, sign, s, o);
    // The lines at 3.51 and -3.51 are broken where the bearings cover them; the gaps end on the
    // bearing sides, such as 42.12 and 48.32.
    Segments(*this, x, y, sign, s,
             {{{35.86, 3.51}, {42.12, 3.51}},
              {{48.32, 3.51}, {101.63, 3.51}},
              {{35.86, -3.51}, {40.86, -3.51}},
              {{49.58, -3.51}, {100.37, -3.51}},
              {{44.25, 7.95}, {46.19, 7.95}},
              {{103.76, 7.95}, {105.70, 7.95}}});
    for (const CapArc& a : kCapArcs)
      sideview::MirroredArc(*this, x, y, sign, a.cx, 6.0811, 1.8711, a.a1, a.a2, s);
    return;
  }
  for (const Outline& o : kDriveLarge) Quad(*this, x, y, sign, s, o);
  Segments(*this, x, y, sign, s,
           {{{53.68, -3.67}, {82.17, -3.67}},
            {{53.68, 3.67}, {82.17, 3.67}},
            {{42.12, 8.71}, {44.17, 9.13}},
            {{42.12, -9.5}, {43.05, -9.5}}});
}

void PDFDrawings::DrawSideBearingArr8(double cx, double y) {
  constexpr std::array<Offset, 8> kBody{{{-5.62, -12.65},
                                         {-5.62, -6.47},
                                         {-4.07, 0},
                                         {-4.07, 11.11},
                                         {4.07, 11.11},
                                         {4.07, 0},
                                         {5.62, -6.47},
                                         {5.62, -12.65}}};
  for (std::size_t i = 0; i < kBody.size(); ++i) {
    pointX[i] = cx + kBody[i].dx;
    pointY[i] = y + kBody[i].dy;
  }
  // The argument is the last point index, so eight points need 7. The path leaves the bottom open
  // and overwrites the shared pointX and pointY.
  DrawPolyline(7);
  DrawLine(cx - 5.62, y - 6.47, cx + 5.62, y - 6.47);
  DrawLine(cx - 4.07, y + 11.11, cx + 4.07, y + 11.11);
}
