// The Proposal page in PDF (portrait): the conditions box, the selected solution's table row,
// its sound power and a fan-curve chart at the foot.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/SolutionRecord.h"
#include "output/PDFFanCurves.h"
#include "output/PageContext.h"
#include "output/PdfText.h"
#include "output/UnitText.h"
#include "platform/core/Convert.h"

namespace {

// Label widths in points by unit choice.
constexpr std::array<int, 2> kWeightWidth = {121, 119};
constexpr std::array<int, 2> kWR2Width = {24, 30};

// Gives the second width for choice 1 and the first for any other number, so an unexpected choice
// cannot index past the table.
int ByChoiceOfTwo(const std::array<int, 2>& table, int choice) {
  return table[choice == 1 ? 1 : 0];
}

}  // namespace

// Works from the top edge downwards: a block lowers cursorY and the next one starts from it, so a
// changed step shifts what follows. The chart is the exception, as it is placed by page size
// alone. Columns count from margin; x serves only the design note.
void PDFFanCurves::WriteProposalPage(int x, int top, int width, int height, int margin) {
  const int a = x;
  const int b = top;
  const double c = width;
  const double d = height;
  const int e = margin;
  // Sets solution_, which the next line dereferences and CalculateSound reads later. Its result
  // can be ignored, because with nothing selected solution_ points to an empty record.
  TakeSelectedSolution();
  const SolutionRecord& solution = *solution_;
  lineWidth = 2;
  fontNumber = 5;
  WriteHeader("Proposal");
  WriteLogo(static_cast<int>(0.35 * c + e), static_cast<int>(0.01 * d + b));
  Put(e, b - 0.02 * d, date_);

  lineStep = 20;
  cursorY = b - 0.1 * d;
  // A text that is no whole number raises the conversion error here, before any file exists.
  const bool designNote = platform::StrToInt(window_->airTemperatureText) < window_->maxTemperature;
  // With the 489-point width and 60-point margin that WritePDF passes, the note starts at 61 +
  // 361.86 = 422.86 until it is wider than about 126 points; beyond that it starts further left
  // and ends at 549.
  const std::string note =
      "Fan Designed for " + platform::IntToStr(window_->maxTemperature) + " " + DegreeLabel();
  // The note ends at the box's right edge at the latest: a long temperature moves it left.
  const double noteX =
      std::min(0.74 * c + a, c + e - pdftext::TextWidth(5, fontSize, note));
  fontNumber = 10;
  // The job location shares its line with the design-temperature note and ends before it.
  WriteCustomerLines(0.37, 0.008, 16, 0.43, 0.006, 13, e, width, 0.8,
                     designNote ? noteX - 6 : 0);
  fontNumber = 5;

  if (designNote) Put(noteX, cursorY, note);

  cursorY -= 1.25 * lineStep;
  int y = static_cast<int>(cursorY);
  const double quotationEnd = WriteQuotationRow(
      static_cast<int>(0.12 * c + e), static_cast<int>(0.27 * c + e), y, 0.63 * c + e - 4);
  WriteFanTagRow(static_cast<int>(0.63 * c + e), static_cast<int>(0.78 * c + e), y, c + e,
                 quotationEnd + 6);

  cursorY -= lineStep;
  const int boxTop = static_cast<int>(cursorY + 0.4 * lineStep);
  // Counted from cursorY here, the first row stands 0.75 of a step down and six nextLine calls
  // follow, so the last one is 6.75 steps down and 0.75 above this edge. A further row needs a
  // larger factor.
  const int boxBottom = static_cast<int>(cursorY - 7.5 * lineStep);
  const int right = static_cast<int>(c + e);
  DrawLine(0, 0, 0, lineWidth, e, boxTop, right, boxTop);
  DrawLine(0, 0, 0, lineWidth, right, boxTop, right, boxBottom);
  DrawLine(0, 0, 0, lineWidth, right, boxBottom, e, boxBottom);
  DrawLine(0, 0, 0, lineWidth, e, boxBottom, e, boxTop);

  const int a1 = static_cast<int>(0.27 * c + e);
  const int v1 = static_cast<int>(0.3 * c + e);
  const int a2 = static_cast<int>(0.86 * c + e);
  const int v2 = static_cast<int>(0.89 * c + e);
  cursorY -= 0.75 * lineStep;
  y = static_cast<int>(cursorY);
  // cursorY keeps its fraction and only the returned height is truncated, so rounding does not add
  // up from row to row.
  const auto nextLine = [this] {
    cursorY -= lineStep;
    return static_cast<int>(cursorY);
  };
  WriteFlowRow(a1, v1, y);
  WriteAirTemperatureRow(a2, v2, y);
  y = nextLine();
  WriteStaticPressureRow(a1, v1, y, 1);
  WriteAltitudeRow(a2, v2, y);
  y = nextLine();
  WriteDriveRows(a1, v1, y, 1);
  WriteDensityRow(a2, v2, y);
  y = nextLine();
  WriteInletStaticRow(a2, v2, y);
  y = nextLine();
  WriteMaterialRow(a1, v1, y);
  WriteStartUpTemperatureRow(a2, v2, y);
  y = nextLine();
  const int weightWidth = ByChoiceOfTwo(kWeightWidth, unitChoice[choiceslot::kWeight]);
  Put(a1 - weightWidth, y, "Base Fan Weight (" + unitLabel[labelslot::kWeight] + "):");
  Put(v1, y,
      unittext::FormatUnitValue(solution.FanWeight,
                                solution.FanWeight * unitFactor[factorslot::kWeight], 1));
  const int wr2Width = ByChoiceOfTwo(kWR2Width, unitChoice[choiceslot::kWR2]);
  const std::string& wr2Label = unitLabel[labelslot::kWR2];
  Put(a2 - (wr2Width + 122), y,
      "Required Motor WR  (" + BlankChars(wr2Label, 1, static_cast<int>(wr2Label.size())) +
          "):");
  Put(a2 - 9, y + 6, "2", 6);
  // The raised 2 of "WR" moves with the label, which starts at a2 - wr2Width - 122: it is 106
  // points in for either width. The unit's own 2, put just before, keeps its distance from a2
  // instead.
  Put(a2 - wr2Width - 16, y + 6, "2", 6);
  Put(v2, y,
      unittext::FormatUnitValue(std::trunc(solution.MotorWR2),
                                solution.MotorWR2 * unitFactor[factorslot::kWR2], 1));
  y = nextLine();
  WriteAccessoriesRow(a1 - 2, v1, y, right - 2);

  cursorY += 0.5 * lineStep;
  // WriteSelectionTable takes its width from contentWidth and derives its text sizes from
  // fontSize, so both must be set before the call. The smaller size is for the table only and is
  // taken back right after it.
  contentWidth = width;
  lineStep = 12;
  fontSize -= 2;
  WriteSelectionTable(static_cast<int>(cursorY), 12, e, true);
  lineStep = 20;
  fontSize += 2;

  // Sound block: the bands of this solution.
  CalculateSound();
  // WriteSelectionTable does not move cursorY itself. At a row step of 12 its frame ends about 75
  // points below the height it was given, so the 105 points taken here clear it by about 30.
  cursorY -= 5.25 * lineStep;
  const double s0 = 0.1 * c + e;
  const double t = 0.9 * c + e;
  Put(s0, cursorY, "Sound Power");
  Put(0.5 * c + e - 36, cursorY, "Octave Bands");
  Put(t - 105, cursorY, "(dB Ref 10    watts)");
  Put(t - 47, cursorY + 6, "-12", 6);
  cursorY -= lineStep;
  const auto column = [&](int i) { return s0 + i * 0.083 * c; };
  Put(column(0), cursorY, "RPM");
  for (int i = 1; i <= 8; ++i) Put(column(i), cursorY, platform::IntToStr(i));
  Put(column(9), cursorY, "LwA");
  const int ruleY = static_cast<int>(cursorY - 0.2 * lineStep);
  DrawLine(0, 0, 0, lineWidth, static_cast<int>(s0), ruleY, static_cast<int>(t), ruleY);
  cursorY -= lineStep;
  Put(s0, cursorY, platform::FloatToStr(solution.Speed));
  for (int k = 1; k <= 8; ++k) {
    Put(column(k), cursorY, platform::WholeToStr(octaveBandLw[k - 1]));
  }
  Put(s0 + 0.747 * c, cursorY, platform::WholeToStr(soundPowerLwA + 0.5));

  WriteCurvePage(static_cast<int>(0.14 * pageWidth), static_cast<int>(0.4 * pageHeight),
                 static_cast<int>(0.74 * pageWidth), static_cast<int>(0.3 * pageHeight), e,
                 false);
}
