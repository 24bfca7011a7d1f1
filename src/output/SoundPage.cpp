// Sound page: the octave-band sound power of the selected solution with the explanatory
// paragraphs and the sound-pressure table.
#include <algorithm>
#include <cmath>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;

namespace {

const char* const kParagraphs[3][7] = {
    {"OKV provides sound data in the form of total sound power level",
     "across each of the eight octave bands. Sound power levels have",
     "been calculated in accordance with AMCA publications 300 and 301."},
    {"Sound power levels provided are base values internal to the inlet",
     "or outlet of the fan. Rating does not include the effects of", "end reflection correction."},
    {"Sound power levels are the only accurate way to provide the",
     "customer with sound ratings for OKV fans. Sound power then must",
     "be converted to sound pressure, the actual noise the listener",
     "hears. Sound is too dependent on the location of the fan and",
     "surrounding equipment to guarantee an exact value. A good",
     "estimate of sound pressure which assumes a free semi-",
     "hemispherical environment is calculated as follows."}};
// The first paragraph is justified on all three lines.
constexpr int kParagraphLines[3] = {3, 3, 7};
constexpr bool kLastLineJustified[3] = {true, false, false};

const char* const kNote[3] = {"Please note: Above LwA is an unducted, free air level. When the",
                              "fan is ducted, average LwA deductions are 15-18 LwA in addition",
                              "to distance deductions."};

// The height the fonts follow: the drawing area's height where the page fits its width at
// the sizes that height gives, otherwise the largest lower height at which it does (a square
// or portrait window, a long paper), so that the page keeps its shape at the top. The
// divisors give the type line's and the text's fonts and the least gap between columns of a
// height.
struct LayoutDivisors {
  int type, text, gap;
};
int LayoutHeight(platform::qt::Canvas& c, int W, int H, const QString& typeLine,
                 LayoutDivisors divisors) {
  const auto [typeDivisor, textDivisor, gapDivisor] = divisors;
  const auto fits = [&](int h) {
    const int gap = std::max(1, h / gapDivisor);
    c.SetFont("Times New Roman", h / typeDivisor);
    if (Trunc(0.1 * W + 10) + c.TextWidth(typeLine) + gap > W / 2 - 10) return false;
    c.SetFont("MS Sans Serif", h / textDivisor);
    int widest = 0;
    for (int p = 0; p < 3; ++p) {
      for (int line = 0; line < kParagraphLines[p]; ++line) {
        widest = std::max(widest, c.TextWidth(QString::fromLatin1(kParagraphs[p][line])));
      }
    }
    for (const char* line : kNote) widest = std::max(widest, c.TextWidth(QString::fromLatin1(line)));
    if (widest > W - 20) return false;
    // The band heads and values, the rule under them, and the deduction table's columns.
    if (Trunc(0.22 * W + 10) + 8 * 5 * c.TextWidth("8") + c.TextWidth("LwA") > W) return false;
    if (Trunc(0.12 * W) + 39 * c.TextWidth("R") > 6 * W / 5) return false;
    return c.TextWidth("LwA -") + gap <= Trunc(0.67 * W) - Trunc(0.59 * W) &&
           c.TextWidth("15.5") + gap <= Trunc(0.735 * W) - Trunc(0.67 * W);
  };
  int h = H;
  while (h > 20 && !fits(h)) h -= std::max(1, h / 50);
  return h;
}

}  // namespace

void DrawSoundPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer,
                   const PageContext& ctx) {
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  c.font.bold = false;
  c.font.angle = 0;
  c.pen.color = Qt::black;
  const int e0 = !output ? 10 : (printer ? Trunc(0.03 * H) : 0);
  const int X0 = Trunc(0.1 * W + 10);
  const SolutionRecord* s = SelectedSolution();
  const QString typeLine =
      s ? Text("Type " + FixedText(s->ModelCode) + " Size " + platform::IntToStr(s->FanSize))
        : QString();
  // The fonts follow the drawing area's height where the page fits its width at them: on
  // screen the paint box's, on outputs the page's (a long paper would set the distance table's
  // columns into each other); on paper a ninth of the text's height keeps columns apart.
  const int Hs = !output ? LayoutHeight(c, W, H, typeLine, {28, 50, 100}) : H;
  const int Hf = !output ? Hs : LayoutHeight(c, W, H, typeLine, {35, 45, 400});
  if (output) {
    c.StretchDraw(QRect(QPoint(Trunc(0.35 * W), Trunc(0.05 * H + e0)),
                        QPoint(Trunc(0.75 * W) - 1, Trunc(0.15 * H + e0) - 1)),
                  ctx.logo);
    c.SetFont("MS Sans Serif", Hf / 45);
    // Clear of the logo, smaller where it would run into it.
    c.TextOutFitted(Trunc(0.1 * W), Trunc(0.35 * W) - c.font.height / 2, Trunc(0.05 * H + e0),
                    Text(platform::TodayText()), platform::qt::Canvas::Fit::FromLeft);
  }
  c.SetFont("Times New Roman", Hf / 25);
  int y = e0 + c.TextHeight("");
  if (output) y = Trunc(0.16 * H + y);
  if (!output) c.font.height = Hs / 20;
  if (y > H) return;
  c.TextOut(Trunc(W / 2.0 - c.TextWidth("Sound Power") / 2.0 + 0.08 * W), y, "Sound Power");

  c.font.face = "Arial";
  const int h1 = c.TextHeight("Sound Power");
  c.font.height = !output ? Hs / 40 : Hf / 60;
  const QString reference = QStringLiteral("(dB Ref 10     watts)");
  const int y1 = y + h1;
  const double referenceLeft = Trunc(0.08 * W + W / 2.0 - c.TextWidth(reference) / 2.0);
  c.TextOut(Trunc(referenceLeft), y1, reference);
  // The exponent stands in the blanks kept for it, clear of "10" and "watts", and in their
  // line: raised above it, it would reach up into the title's line and touch its letters.
  const int prefix = c.TextWidth("(dB Ref 10");
  const int runEnd = c.TextWidth("(dB Ref 10     ");
  c.font.height = !output ? Hs / 65 : Hf / 100;
  c.TextOut(Trunc(drawtext::SuperscriptInBlanks(referenceLeft, prefix, runEnd, c.TextWidth("-12"))),
            y1, "-12");
  if (y1 > H) return;

  c.SetFont("Times New Roman", !output ? Hs / 28 : Hf / 35);
  const int yt = y + 2 * h1;
  c.TextOut(X0, yt, typeLine);
  c.SetFont("MS Sans Serif", !output ? Hs / 50 : Hf / 45);
  const int h2 = c.TextHeight(typeLine);
  const int yo = Trunc(yt + 1.2 * h2);
  c.TextOut(W / 2 - 10, yo, "Octave Bands");
  if (yo > H) return;

  const int yh = Trunc(yo + 1.3 * c.TextHeight("Octave Bands"));
  c.TextOut(X0, yh, "RPM");
  int x = Trunc(0.22 * W + 10);
  for (int band = 1; band <= 8; ++band) {
    const QString digit = QString::number(band);
    c.TextOut(x, yh, digit);
    x += 5 * c.TextWidth(digit);
  }
  c.TextOut(x, yh, "LwA");
  const int step = 5 * c.TextWidth("8");
  const int yr = yh + Trunc(1.3 * c.TextHeight("8"));
  c.pen.width = printer ? 8 : 2;
  const int ruleLeft = printer ? Trunc(0.105 * W) : Trunc(0.12 * W);
  c.Line(ruleLeft, yr, ruleLeft + (!output ? 39 : 38) * c.TextWidth("R"), yr);
  if (yr > H) return;

  const int yv = Trunc(yr + 0.2 * c.TextHeight("8"));
  if (s != nullptr && fanDBF != nullptr) {
    double bands[8] = {};
    const double lwa = SolutionSoundPower(*s, ctx.soundSink, bands);
    if (pdfFanCurves != nullptr) {
      std::copy(bands, bands + 8, pdfFanCurves->octaveBandLw.begin());
      pdfFanCurves->soundPowerLwA = lwa;
    }
    int bx = Trunc(0.22 * W + 10);
    for (double band : bands) {
      c.TextOut(bx, yv, QString::fromStdString(platform::WholeToStr(band)));
      bx += step;
    }
    c.TextOut(bx, yv, QString::number(RoundedLwA(lwa)));
    c.TextOut(X0, yv, Text(platform::FloatToStr(s->Speed)));
  }

  const int lineHeight = c.TextHeight("Tolan");
  const int width = W - 20;
  const int screenTops[3] = {Trunc(0.275 * Hs), Trunc(0.38 * Hs), Trunc(0.485 * Hs)};
  int py = yv + lineHeight;  // end of the previous block
  for (int p = 0; p < 3; ++p) {
    py = !output ? screenTops[p] : py + 2 * lineHeight;
    if (py > H) return;
    for (int line = 0; line < kParagraphLines[p]; ++line) {
      const bool last = line == kParagraphLines[p] - 1;
      if (last && !kLastLineJustified[p]) {
        c.TextOut(X0, py, kParagraphs[p][line]);
      } else {
        c.JustifiedTextOut(X0, py, width, kParagraphs[p][line]);
      }
      py += lineHeight;
    }
  }

  int ty = !output ? Trunc(0.69 * Hs) : py + lineHeight;
  if (ty > H) return;
  ty += lineHeight;
  c.TextOutCentred(Trunc(0.57 * W), ty, "Distance (Feet)    Sound Pressure");
  struct PressureRow {
    const char* distance;
    double distanceX;
    const char* deduction;
    double deductionX;
  } const rows[3] = {{"3", 0.465, "9", 0.685}, {"5", 0.465, "11.5", 0.67}, {"10", 0.45, "15.5", 0.67}};
  for (const PressureRow& r : rows) {
    ty += lineHeight;
    c.TextOut(Trunc(r.distanceX * W), ty, r.distance);
    c.TextOut(Trunc(0.59 * W), ty, "LwA -");
    c.TextOut(Trunc(r.deductionX * W), ty, r.deduction);
    c.TextOut(Trunc(0.735 * W), ty, "= dBA");
  }

  int ny = !output ? Trunc(0.86 * Hs) : ty + 2 * lineHeight;
  if (ny > H) return;
  for (int line = 0; line < 3; ++line) {
    if (line < 2) {
      c.JustifiedTextOut(X0, ny, width, kNote[line]);
    } else {
      c.TextOut(X0, ny, kNote[line]);
    }
    ny += lineHeight;
  }
  if (!output) return;
  int titleY = ny - lineHeight + 4 * lineHeight;
  if (printer) c.font.height = Hf / 100;
  // Below a long page the title would fall off the surface's foot: it stays on it, at the
  // highest beside the note's short last line.
  const QSize surface = c.SurfaceSize();
  if (!surface.isEmpty()) {
    titleY = std::max(ny - lineHeight, std::min(titleY, surface.height() - c.TextHeight("Tolan") -
                                                            c.font.height / 2));
  }
  if (printer) {
    c.TextOutRight(X0 + W, titleY, Text(ctx.applicationTitle));
  } else {
    c.TextOutRight(Trunc(1.08 * W), titleY, Text(ctx.applicationTitle));
  }
}
