// The drawing operators of the result-page PDF: each call writes one operator group into the
// open content stream, in painting order. Numbers are formatted without the locale and are
// never "nan" or "inf".
#include <cmath>

#include "output/PDFFanCurves.h"
#include "output/PdfText.h"

using pdftext::Finite;
using pdftext::Format;
using pdftext::kRadiansPerDegree;

void PDFFanCurves::DrawLine(double red, double green, double blue, int width, int x1, int y1,
                            int x2, int y2) {
  WriteLine(Format("%2.1f %2.1f %2.1f RG [] 0 d 0 J %d w %d %d m %d %d l S", Finite(red),
                   Finite(green), Finite(blue), width, x1, y1, x2, y2));
}

void PDFFanCurves::DrawDashedLine(int red, int green, int blue, int width, int x1, int y1,
                                  int x2, int y2, int dash, int gap) {
  WriteLine(Format("%d %d %d RG [] 0 d 0 J %d w [ %d %d ] 0 d %d %d m %d %d l S", red, green,
                   blue, width, dash, gap, x1, y1, x2, y2));
}

void PDFFanCurves::DrawText(int font, int size, int red, int green, int blue, int scaleX,
                            int scaleY, float x, float y, const std::string& text) {
  WriteLine(Format("BT 0 TL /F%d %d Tf %d %d %d rg", font, size, red, green, blue));
  WriteLine(Format("%d 0 0 %d %6.2f %6.2f Tm (", scaleX, scaleY, Finite(x), Finite(y)) +
            pdftext::Escape(text) + ") Tj");
  WriteLine("ET %%</Element>");
}

void PDFFanCurves::DrawRotatedText(int /*font*/, int /*size*/, int /*red*/, int /*green*/,
                                   int /*blue*/, int /*scaleX*/, int /*scaleY*/, double x,
                                   double y, double angle, const std::string& text) {
  const double a = Finite(angle) * kRadiansPerDegree;
  const double c = std::cos(a);
  const double s = std::sin(a);
  x = Finite(x);
  y = Finite(y);
  WriteLine(Format("%f %f %f %f %f %f cm", c, s, -s, c, x, y));
  WriteLine("BT");
  WriteLine("1 0 0 1 0 0 Tm");
  std::string show(1, '(');
  show += pdftext::Escape(text);
  show += ")Tj";
  WriteLine(show);
  WriteLine("ET");
  // Undo the turn, then the shift: the graphics state is again the one before the text.
  WriteLine(Format("%f %f %f %f 0 0 cm", c, -s, s, c));
  WriteLine(Format("1 0 0 1 %f %f cm", -x, -y));
  WriteLine("");
}
