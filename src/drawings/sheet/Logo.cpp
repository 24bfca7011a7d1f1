// The maker's logo in the title block: the short name with "INC.", the full name set letter by
// letter along an arc with four dots, and an emblem of our own (a fan wheel with its outlet and
// the short name's first and third letters in white).
#include <cmath>
#include <string>

#include "drawings/sheet/PDFDrawings.h"
#include "output/PdfText.h"

namespace {

constexpr char kFullName[] = "KORVELLANDERSTROMWORK";

struct ArcMark {
  double k;  // position on the circle: 180 + 10 k degrees
  double m;  // turn of the letter: 270 + 10 m degrees
  double r;  // distance from the centre
};

constexpr ArcMark kLetters[21] = {
    {0.3, 0, 27},       {1, 1.2, 27.375},   {2, 2.3, 27.75},    {3, 3.8, 27.75},
    {4, 4.6, 27.375},   {5, 5.9, 27},       {6, 6.7, 26.625},   {7.2, 7.8, 26.25},
    {7.9, 8.7, 26.25},  {9, 9.5, 26.25},    {11, 11.4, 26.5},   {12.2, 12.5, 26.75},
    {13, 13.5, 27},     {15, 15.5, 27.5},   {16, 16.5, 27.875}, {17, 17.6, 28.25},
    {18, 18.7, 27.875}, {19, 19.7, 27.5},   {20, 20.7, 27.125}, {21, 21.7, 27.125},
    {22, 22.5, 27.125},
};
constexpr double kDotRadius = 27.125;
constexpr ArcMark kDots[4] = {
    {-0.2, 0, 0.94 * kDotRadius},
    {10.4, 0, 0.88 * kDotRadius},
    {14.3, 14.4, 0.95 * kDotRadius},
    {22.8, 23, 0.95 * kDotRadius},
};

// Emblem shapes relative to the arc centre: a move, a line and two cubic curves, closed.
struct Shape {
  double m[2], l[2], c1[6], c2[6];
};
constexpr double kR = 19;         // wheel radius
constexpr double kK = 0.5523 * kR;  // control distance of a quarter circle
constexpr Shape kShapes[3] = {
    // Left and right halves of the wheel.
    {{0, -kR}, {0, kR}, {-kK, kR, -kR, kK, -kR, 0}, {-kR, -kK, -kK, -kR, 0, -kR}},
    {{0, kR}, {0, -kR}, {kK, -kR, kR, -kK, kR, 0}, {kR, kK, kK, kR, 0, kR}},
    // The outlet rising from the scroll at the upper left.
    {{-kR, 0}, {-kR, 27}, {-12, 27, -5, 27, 2, 27}, {2, 22, -2, 19.5, -4, 18.6}},
};

}  // namespace

void PDFDrawings::DrawLogo(int a, int b) {
  using pdftext::Format;
  DrawText(10, 20, 2, 2, static_cast<float>(a + 60), static_cast<float>(b - 50), "OKV");
  DrawText(10, 10, 1, 1, static_cast<float>(a + 125), static_cast<float>(b - 50), "INC.");
  // Kept outside the visible page.
  DrawText(10, 6, 1, 1, static_cast<float>(pageWidth), static_cast<float>(pageHeight * 1.1),
           "Tolan Vesk");

  // The arc texts show in the font and size of the last straight text (Times-Bold 6).
  const double cx = a + 29, cy = b - 30;
  auto onArc = [&](const ArcMark& mark, std::string_view text) {
    const double t = (180 + 10 * mark.k) * degToRad;
    DrawRotatedText(10, 4, 1, 1, cx + mark.r * std::cos(t), cy + mark.r * std::sin(t),
                    270 + 10 * mark.m, text);
  };
  for (int i = 0; i < 21; ++i) onArc(kLetters[i], std::string_view(&kFullName[i], 1));
  for (const ArcMark& dot : kDots) onArc(dot, ".");

  // The emblem: the outlet's outline, the wheel and outlet filled and stroked, the flange band
  // and the two white letters.
  const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
  DrawLineInt(ix - 19, iy, ix - 19, iy + 27);
  DrawLineInt(ix - 19, iy + 27, ix + 2, iy + 27);
  DrawLineInt(ix + 2, iy + 27, ix + 2, iy + 18);
  auto path = [&](const Shape& s) {
    Line(Format("%f %f m", cx + s.m[0], cy + s.m[1]));
    Line(Format("%f %f l", cx + s.l[0], cy + s.l[1]));
    Line(Format("%f %f %f %f %f %f c", cx + s.c1[0], cy + s.c1[1], cx + s.c1[2], cy + s.c1[3],
                cx + s.c1[4], cy + s.c1[5]));
    Line(Format("%f %f %f %f %f %f c", cx + s.c2[0], cy + s.c2[1], cx + s.c2[2], cy + s.c2[3],
                cx + s.c2[4], cy + s.c2[5]));
  };
  SetFillColor(1);
  for (const Shape& s : kShapes) {
    path(s);
    Line("h");
    Line("f");
    Line("");
  }
  for (const Shape& s : kShapes) {
    path(s);
    Line("S");
  }
  // Flange across the outlet mouth: a black band with a white core, and the damper lines.
  SetLineWidth(9);
  DrawLine(cx - 23, cy + 29.5, cx + 6, cy + 29.5);
  SetStrokeColor(0);
  SetLineWidth(8);
  DrawLine(cx - 22.5, cy + 29.5, cx + 5.5, cy + 29.5);
  SetStrokeColor(1);
  SetLineWidth(3);
  DrawLine(cx - 19, cy + 2, cx - 19, cy + 25);
  SetStrokeColor(0);
  SetLineWidth(2);
  DrawLine(cx - 16.5, cy + 21, cx - 0.5, cy + 21);
  SetLineWidth(1);
  DrawLine(cx - 16.5, cy + 24, cx - 0.5, cy + 24);
  // The first and third letters of the short name, white on the wheel.
  DrawText(10, 9, 2, 2, static_cast<float>(cx - 16), static_cast<float>(cy - 6), "O");
  DrawText(10, 8, 2, 2, static_cast<float>(cx + 1), static_cast<float>(cy - 5), "V");
  SetStrokeColor(1);
}
