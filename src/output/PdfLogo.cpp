// The maker's logo at the head of every result page in PDF: the lettering, the full name set
// letter by letter along an arc, and the emblem, all written as PDF operators.
#include <array>
#include <cmath>
#include <string>

#include "output/Emblem.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"

namespace {

struct ArcLetter {
  float k;      // position along the arc, in 10-degree steps
  float turn;   // letter turn: 270 + 10 x turn degrees
  float delta;  // radius change after the letter
};

constexpr const char* kArcName = "KORVELLANDERSTROMWORK";
constexpr std::array<ArcLetter, 21> kArcLetters = {{
    {0.3f, 0.0f, 0.375f},   {1.0f, 1.2f, 0.375f},   {2.0f, 2.3f, 0.0f},
    {3.0f, 3.8f, -0.375f},  {4.0f, 4.6f, -0.375f},  {5.0f, 5.9f, -0.375f},
    {6.0f, 6.7f, -0.375f},  {7.2f, 7.8f, 0.0f},     {7.9f, 8.7f, 0.0f},
    {9.0f, 9.5f, 0.25f},    {11.0f, 11.4f, 0.25f},  {12.2f, 12.5f, 0.25f},
    {13.0f, 13.5f, 0.5f},   {15.0f, 15.5f, 0.375f}, {16.0f, 16.5f, 0.375f},
    {17.0f, 17.6f, -0.375f}, {18.0f, 18.7f, -0.375f}, {19.0f, 19.7f, -0.375f},
    {20.0f, 20.7f, 0.0f},   {21.0f, 21.7f, 0.0f},   {22.0f, 22.5f, 0.0f},
}};

struct ArcDot {
  float k;
  float radiusFactor;
  float turn;  // degrees
};
constexpr std::array<ArcDot, 4> kArcDots = {{
    {-0.2f, 0.94f, 270.0f},
    {10.4f, 0.88f, 270.0f},
    {14.3f, 0.95f, 270.0f + 10.0f * 14.4f},
    {22.8f, 0.95f, 270.0f + 10.0f * 23.0f},
}};

}  // namespace

using pdftext::kRadiansPerDegree;

void PDFFanCurves::WriteLogo(int x, int y) {
  DrawText(10, 20, 0, 0, 0, 2, 2, static_cast<float>(x + 60), static_cast<float>(y - 50), "OKV");
  DrawText(10, 10, 0, 0, 0, 1, 1, static_cast<float>(x + 125), static_cast<float>(y - 50),
           "INC.");
  DrawText(10, 6, 0, 0, 0, 1, 1, static_cast<float>(pageWidth),
           static_cast<float>(1.1 * pageHeight), "Tolan Vesk");

  // The name along the arc, in the text state just written (font 10, size 6, black).
  const int cx = x + 29;
  const int cy = y - 30;
  float r = 27.0f;
  const float b = static_cast<float>((270 - 90) * kRadiansPerDegree);
  const float s = static_cast<float>(10 * kRadiansPerDegree);
  const auto place = [&](float k, float radius, double turn, const std::string& text) {
    const float theta = b + k * s;
    DrawRotatedText(10, 6, 0, 0, 0, 1, 1, cx + radius * std::cos(theta),
                    cy + radius * std::sin(theta), turn, text);
  };
  for (std::size_t i = 0; i < kArcLetters.size(); ++i) {
    const ArcLetter& letter = kArcLetters[i];
    place(letter.k, r, 270.0 + 10.0 * letter.turn, std::string(1, kArcName[i]));
    r += letter.delta;
  }
  for (const ArcDot& dot : kArcDots) place(dot.k, dot.radiusFactor * r, dot.turn, ".");

  // The emblem; its paths take the stroke and fill of the last line and text (black, width 1).
  const auto px = [x](double dx) { return x + dx; };
  const auto py = [y](double dy) { return y - dy; };
  const auto point = [&](const emblem::Point& p) {
    return pdftext::Format("%f %f", px(p.dx), py(p.dy));
  };
  const auto curve = [&](const std::array<emblem::Point, 3>& c) {
    WriteLine(point(c[0]) + " " + point(c[1]) + " " + point(c[2]) + " c");
  };
  const auto stroke = [&](const emblem::Stroke& line) {
    const double level = line.white ? 1.0 : 0.0;
    DrawLine(level, level, level, line.width, x + line.x1, y - line.y1, x + line.x2,
             y - line.y2);
  };
  for (const emblem::Stroke& spoke : emblem::kSpokes) stroke(spoke);
  for (const emblem::Blade& blade : emblem::kBlades) {
    WriteLine(point(blade.start) + " m");
    WriteLine(point(blade.lineTo) + " l");
    curve(blade.curve1);
    curve(blade.curve2);
    WriteLine("h");
    WriteLine("f");
    WriteLine("");
  }
  for (const emblem::Ring& ring : emblem::kRings) {
    WriteLine(point(ring.start) + " m");
    curve(ring.curve1);
    curve(ring.curve2);
    WriteLine("S");
  }
  for (const emblem::Stroke& bar : emblem::kPlate) stroke(bar);
  for (const emblem::Stroke& detail : emblem::kDetails) stroke(detail);
  for (const emblem::Letter& letter : emblem::kLetters) {
    DrawText(10, letter.size, 1, 1, 1, 2, 2, static_cast<float>(cx + letter.dx),
             static_cast<float>(cy + letter.dy), letter.text);
  }
}
