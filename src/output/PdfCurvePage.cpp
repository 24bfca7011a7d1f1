// The Curve page in PDF (landscape), also the chart at the foot of the Proposal page: the
// title block with the duty and the accessories, then the fan-curve chart of the shown solution.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/SolutionRecord.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/ResultPages.h"
#include "output/PdfText.h"
#include "output/PageContext.h"
#include "output/PlotFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/core/TextFit.h"

namespace {

struct AccessoryItem {
  const char* text;
  int offset;  // the text's width, so the column is right-aligned
};
constexpr std::array<AccessoryItem, 7> kAccessories = {{
    {"Inlet Vane", 53},
    {"Arrangement 3", 79},
    {"Inlet Box", 46},
    {"Inlet Box Damper", 93},
    {"Inlet Box w/Vanes", 95},
    {"Outlet Damper", 78},
    {"Evase", 33},
}};
constexpr int kLinesInFirstColumn = 5;

// The x shift of a superscript behind a number of this size.
double ShiftBySize(double value) {
  if (value < 1) return 6;
  if (value < 10) return 0;
  if (value < 100) return 7;
  if (value < 1000) return 4;
  if (value < 10000) return 10;
  if (value < 100000) return 17;
  return 23;
}

}  // namespace

void PDFFanCurves::WriteFlowSuperscript(double flowValue, double powerValue) {
  const double w = pageWidth;
  labelShift = ShiftBySize(powerValue);
  if (noOperatingPoint) {
    Put(0.526 * w, cursorY + 6, "3", 6);
  } else {
    switch (unitChoice[choiceslot::kPower]) {
      case 0: Put(0.602 * w + labelShift, cursorY + 6, "3", 6); break;
      case 1: Put(0.6 * w + labelShift, cursorY + 6, "3", 6); break;
      case 2: Put(0.593 * w + labelShift, cursorY + 6, "3", 6); break;
      default: break;  // the custom power unit
    }
  }
  // The flow's unit is written only beside its figure: without a point there is neither.
  const int volume = unitChoice[choiceslot::kVolume];
  if (!noOperatingPoint && volume >= 1 && volume <= 3) {
    labelShift = ShiftBySize(flowValue);
    Put(0.488 * w + labelShift, cursorY + lineStep + 6, "3", 6);
  }
}

void PDFFanCurves::WriteCurveTitle(int margin) {
  const double w = pageWidth;
  const double h = pageHeight;
  const SolutionRecord& solution = *solution_;
  WriteHeader("Curve");
  WriteLogo(static_cast<int>(0.1 * w), static_cast<int>(0.9 * h));
  fontNumber = 5;
  Put(0.18 * w, 0.78 * h, date_);

  lineStep = 15;
  cursorY = 0.9 * h;
  const double x = 0.45 * w;
  const auto line = [&](const std::string& text) {
    Put(x, cursorY, text);
    cursorY -= lineStep;
  };
  // The customer's texts end before the accessory listed on their line, or the page's edge,
  // in a smaller size down to 60 % of the page's; a text with less room than that moves down
  // a line, and one too long for the line's whole width even then goes on, from a blank where
  // it has one, on the next line.
  const int cw = contentWidth;
  const int legible = platform::LegibleTextSize(fontSize);
  const auto fittedSize = [&](const std::string& text, double right) {
    return platform::FittedTextSize(fontSize, right - x - 1.0, [&](int size) {
      return pdftext::TextWidth(fontNumber, size, text);
    });
  };
  const auto customerLine = [&](std::string text) {
    // Every round places a part of the text or moves down a line; the bound is never reached.
    for (int round = 0; !text.empty() && round < 100; ++round, cursorY -= lineStep) {
      double right = w - margin;
      int row = 0;
      for (std::size_t i = 0; i < kAccessories.size(); ++i) {
        if (!accessoryFlags[i]) continue;
        const int column = row / kLinesInFirstColumn;
        const double at = 0.9 * h - (row % kLinesInFirstColumn) * lineStep;
        const double rightEdge = column == 0 ? 0.95 * cw + margin : margin + 0.75 * cw;
        if (std::abs(at - cursorY) < lineStep) {
          right = std::min(right, rightEdge - kAccessories[i].offset - 6);
        }
        ++row;
      }
      if (fittedSize(text, right) >= legible) {
        PutInCell(fontNumber, fontSize, 1, x, cursorY, right, text);
        text.clear();
        continue;
      }
      if (right < w - margin) continue;
      std::size_t n = text.size();
      while (n > 1 && fittedSize(text.substr(0, n), right) < legible) --n;
      const std::size_t blank = text.rfind(' ', n);
      if (n < text.size() && blank != std::string::npos && blank > 0) n = blank;
      PutInCell(fontNumber, fontSize, 1, x, cursorY, right, text.substr(0, n));
      const std::size_t next = text.find_first_not_of(' ', n);
      text = next == std::string::npos ? std::string() : text.substr(next);
    }
  };
  const std::string customer = FixedText(schedule->Customer);
  if (!customer.empty()) customerLine(customer);
  const std::string job = FixedText(schedule->JobLocation);
  if (!job.empty()) customerLine(job);
  line("OKV MODEL " + FixedText(searchedEntry->TYPE) + " SIZE " +
       platform::IntToStr(solution.FanSize) + " - " +
       platform::WholeToStr(pdftext::Finite(solution.Width) + 0.5) + "%");

  const double flowValue = solution.Flow * unitFactor[factorslot::kVolume];
  const double powerValue = operatingBhp * unitFactor[factorslot::kPower];
  std::string text;
  if (!noOperatingPoint) {
    text = FormatValue(flowValue) + " " + PrintableFlowLabel() + " -- " +
           FormatValue(solution.StaticPressure * unitFactor[factorslot::kPressure]) + " " +
           unitLabel[labelslot::kPressure] + " -- ";
  }
  line(text + platform::FloatToStr(pdftext::Finite(solution.Speed)) + " RPM");

  text.clear();
  if (!noOperatingPoint) {
    text = FormatValue(powerValue) + " " + unitLabel[labelslot::kPower] + " -- ";
  }
  const std::string& density = unitLabel[labelslot::kDensity];
  text += pdftext::Format("%5.4f", pdftext::Finite(searchedEntry->AirState.DENSITY *
                                                   unitFactor[factorslot::kDensity]));
  text += ' ';
  text += BlankChars(density, 1, static_cast<int>(density.size()));
  text += " -- " + window_->airTemperatureText + " " + DegreeLabel();
  Put(x, cursorY, text);
  WriteFlowSuperscript(flowValue, powerValue);
  cursorY -= lineStep;

  const std::string tag = FixedText(schedule->Current().TAG);
  if (!tag.empty()) customerLine("Fan Tag: " + tag);

  accessoryY = static_cast<int>(0.9 * h);
  accessoryLines = 0;
  cursorX = 0.95 * cw + margin;
  for (std::size_t i = 0; i < kAccessories.size(); ++i) {
    if (!accessoryFlags[i]) continue;
    Put(cursorX - kAccessories[i].offset, accessoryY, kAccessories[i].text);
    accessoryY -= lineStep;
    ++accessoryLines;
    if (accessoryLines == kLinesInFirstColumn) {
      cursorX = margin + 0.75 * cw;
      accessoryY = static_cast<int>(0.9 * h);
    }
  }
}

void PDFFanCurves::WriteCurvePage(int x, int top, int width, int height, int margin,
                                  bool withTitle) {
  chartBottom = top - height;
  contentWidth = pageWidth - 2 * margin;
  TakeSelectedSolution();
  // The fan's curves as the search built them; without its record there is no chart.
  const FanRecord* record = SolutionFanRecord(*solution_);
  const SolutionRecord solution = *solution_;
  solution_ = &solution;
  std::unique_ptr<FanData> fan;
  if (record != nullptr) {
    fan = std::make_unique<FanData>(*record, false, true);
    const double density = searchedEntry->AirState.DENSITY;
    const double spSpeed = solution.SpeedNoAdded != 0 ? solution.SpeedNoAdded : solution.Speed;
    const double spWidth = solution.WidthNoAdded != 0 ? solution.WidthNoAdded : solution.Width;
    fan->SetConditions(solution.Speed, solution.Width, density, spSpeed, spWidth);
    // Maximum flow and the largest pressure and power, in display units, as the plotter
    // measures them for its own charts.
    PlotFanCurves measure;
    measure.SetFan(fan.get());
    maxFlow = measure.MaxFlow;
    firstFlow_ = measure.FirstFlow();
    maxSp = static_cast<float>(measure.MaxStaticPressure);
    maxBhp = static_cast<float>(measure.MaxBrakeHorsepower);
    // A flow beside the fan's test points has no point on the curves: the page shows the
    // curves alone.
    const bool point = fan->HasCurvesAtFlow(solution.Flow);
    if (!point) noOperatingPoint = 1;
    operatingSp = point ? fan->StaticPressureAtFlow(solution.Flow) : 0.0;
    operatingBhp = point ? fan->BrakeHorsepowerAtFlow(solution.Flow) : 0.0;
  } else {
    maxFlow = 0.0;
    maxSp = maxBhp = 0.0f;
    operatingSp = operatingBhp = 0.0;
  }

  if (withTitle) {
    WriteCurveTitle(margin);
    // A header moved down or broken for the accessories leaves its last line a line above
    // the chart: the chart starts lower.
    if (cursorY < top) {
      top = static_cast<int>(std::floor(cursorY));
      height = top - chartBottom;
    }
  } else {
    fontSize = 9;
    titleFontSize = 12;
  }

  if (fan != nullptr && maxFlow > 0.0) {
    const double flowFactor = unitFactor[factorslot::kVolume];
    maxFlow *= flowFactor;
    WriteChartFrame(x, top, width, height);
    maxFlow /= flowFactor;
    const std::vector<ClosureCurve> closures = ClosureCurves(*fan, height);
    WriteChartCurves(*fan, solution, height, closures);
    if (!noOperatingPoint) WriteOperatingPoint(*fan, solution, width, top, height);
    WriteVIVCurves(closures);
  }
  solution_ = nullptr;
  noOperatingPoint = 0;
  fontSize = 12;
  titleFontSize = 18;
}
