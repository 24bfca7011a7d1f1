// The Sound page in PDF (portrait): the octave-band sound power of the shown solution, the
// explanatory paragraphs and the distance table.
#include <array>

#include "engine/SolutionRecord.h"
#include "engine/FixedText.h"
#include "output/DrawText.h"
#include "output/PDFFanCurves.h"
#include "output/PdfText.h"
#include "output/PageContext.h"
#include "platform/core/Convert.h"

namespace {

// Paragraphs of the page; the runs of blanks spread the words of each line. An empty entry
// starts a new paragraph.
constexpr std::array<const char*, 16> kExplanation = {
    "OKV  provides  sound  data  in  the  form  of  total  sound  power  level",
    "across  each  of  the  eight  octave  bands.  Sound power levels have",
    "been  calculated in accordance with AMCA publications 300 and 301.",
    "",
    "Sound  power levels  provided  are  base  values  internal  to the inlet",
    "or   outlet   of   the   fan.   Rating   does   not   include  the  effects  of",
    "end reflection correction.",
    "",
    "Sound    power   levels   are  the  only  accurate  way  to  provide  the",
    "customer  with  sound  ratings  for  OKV fans. Sound power then must",
    "be   converted   to   sound   pressure,  the  actual  noise  the  listener",
    "hears.   Sound   is  too  dependent  on  the  location  of  the  fan  and",
    "surrounding   equipment   to   guarantee   an   exact   value.  A  good",
    "estimate    of    sound    pressure    which    assumes   a   free   semi-",
    "hemispherical environment is calculated as follows.",
    "",
};

constexpr std::array<const char*, 3> kNote = {
    "Please note:  Above  LwA  is  an  unducted,  free  air  level. When the",
    "fan  is  ducted,  average  LwA  deductions  are  15-18 LwA in addition",
    "to distance deductions.",
};

}  // namespace

// Sets its own font and sizes, then works downwards, with cursorY carrying the height from block
// to block. The paragraphs, distance table and closing note are fixed text; the solution supplies
// the type, size, speed and sound levels.
void PDFFanCurves::WriteSoundPage(int /*x*/, int top, int width, int height, int left) {
  const int a = top;
  const double b = width;
  const double c = height;
  const int d = left;
  lineWidth = 2;
  fontNumber = 5;
  fontSize = 14;
  titleFontSize = 18;
  WriteHeader("Sound");
  TakeSelectedSolution();
  const SolutionRecord& solution = *solution_;
  // Reads solution_, so it has to follow TakeSelectedSolution; it fills octaveBandLw and
  // soundPowerLwA for the table below.
  CalculateSound();
  WriteLogo(static_cast<int>(0.32 * b + d), static_cast<int>(a - 0.05 * c));
  Put(d, a - 0.08 * c, date_);

  lineStep = 15;
  cursorY = a - 0.17 * c;
  // The middle of the page: with the left edge at 92 and a width of 428 this is 306, half of 612.
  // The 55 and 43 subtracted below are fixed shifts that roughly centre the two title lines on it.
  cursorX = d + width / 2;
  Put(cursorX - 55, cursorY, "Sound Power", titleFontSize);
  cursorY -= lineStep;
  Put(cursorX - 43, cursorY, "(dB Ref 10    watts)", fontSize - 4);
  // The exponent stands in the blanks kept for it, clear of "10" and "watts".
  Put(drawtext::SuperscriptInBlanks(cursorX - 43,
                                    pdftext::TextWidth(fontNumber, fontSize - 4, "(dB Ref 10"),
                                    pdftext::TextWidth(fontNumber, fontSize - 4, "(dB Ref 10    "),
                                    pdftext::TextWidth(fontNumber, fontSize - 7, "-12")),
      cursorY + 6, "-12", fontSize - 7);
  cursorY -= 1.5 * lineStep;
  Put(d, cursorY,
      "Type " + FixedText(solution.ModelCode) + " Size " + platform::IntToStr(solution.FanSize),
      (fontSize + titleFontSize) / 2);
  cursorY -= 1.5 * lineStep;
  Put(d + 0.4 * b - 40, cursorY, "Octave Bands");

  cursorY -= 1.3 * lineStep;
  // Column 0 starts 0.13 of the width in, which leaves room for the speed at the left, and each
  // column is 0.08 wide, about 34 points at a width of 428. Index 8 is LwA, and index 9 only marks
  // where the rule ends.
  const auto bandX = [&](int k) { return d + 0.13 * b + k * 0.08 * b; };
  Put(d, cursorY, "RPM");
  for (int k = 0; k < 8; ++k) Put(bandX(k), cursorY, platform::IntToStr(k + 1));
  Put(bandX(8), cursorY, "LwA");
  const int ruleY = static_cast<int>(cursorY - 0.3 * lineStep);
  DrawLine(0, 0, 0, lineWidth, d, ruleY, static_cast<int>(bandX(9)), ruleY);

  cursorY -= 1.3 * lineStep;
  for (int k = 0; k < 8; ++k) {
    Put(bandX(k), cursorY, platform::WholeToStr(octaveBandLw[k]));
  }
  Put(bandX(8), cursorY, platform::WholeToStr(soundPowerLwA + 0.5));
  Put(d, cursorY, platform::FloatToStr(solution.Speed));

  lineStep = 17;
  cursorY -= 34;
  // The step is taken before each line but the first, so the text starts exactly at cursorY. An
  // empty entry adds one step more, making a paragraph gap of 34 points instead of 17; the closing
  // empty entry does the same ahead of the distance heading.
  bool first = true;
  for (const char* line : kExplanation) {
    if (*line == '\0') {
      cursorY -= lineStep;  // the extra step of a new paragraph
      continue;
    }
    if (!first) cursorY -= lineStep;
    first = false;
    Put(d, cursorY, line);
  }

  cursorY -= lineStep;
  Put(d + 0.26 * b - 50, cursorY, "Distance (Feet)    Sound Pressure");
  const int x1 = static_cast<int>(d + 0.29 * b);
  const int x2 = static_cast<int>(d + 0.405 * b);
  const int x3 = static_cast<int>(d + 0.5 * b);
  const int x4 = static_cast<int>(d + 0.58 * b);
  const std::array<std::array<const char*, 2>, 3> distances = {
      {{"3", "9"}, {"5", "11.5"}, {"10", "15.5"}}};
  for (const auto& [feet, deduction] : distances) {
    cursorY -= lineStep;
    // A digit at size 14 is about 7.8 points wide, so starting "10" 8 points further left than "3"
    // lines up the units digits.
    Put(std::string(feet).size() == 1 ? x1 - 6 : x1 - 14, cursorY, feet);
    Put(x2, cursorY, "LwA -");
    // The 9 extra points bring a lone "9" roughly over the units digit of "11.5" and "15.5". The
    // position depends on text length, which is why the table holds strings.
    Put(std::string(deduction).size() == 1 ? x3 + 9 : x3, cursorY, deduction);
    Put(x4, cursorY, "= dBA");
  }

  cursorY -= 2 * lineStep;
  for (std::size_t i = 0; i < kNote.size(); ++i) {
    if (i > 0) cursorY -= lineStep;
    Put(d, cursorY, kNote[i]);
  }
}
