// Proposal page: a portrait one-page proposal for the selected solution with its conditions,
// the chosen row of the solution grid, the octave-band sound power and a fan-curve chart.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"
#include "output/UnitText.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;
using unittext::Factor;
using unittext::FormatUnitValue;
using unittext::FormatValue;
using unittext::Label;

namespace {

// A figure the page shows as a whole number, in English units as in metric: an altitude typed
// in metres is no whole number of feet.
std::string WholeUnitValue(double englishValue, double metricValue) {
  return FormatUnitValue(unittext::RoundHalfUp(englishValue), metricValue, 1);
}

// The air-temperature field as a whole number; false when it holds none.
bool WholeNumber(const std::string& text, long long& value) {
  try {
    const auto whole = platform::WholeNumber(platform::StrToFloat(text));
    if (whole) value = *whole;
    return whole.has_value();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void DrawProposalPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer, int x0,
                      PageContext& ctx) {
  if (pdfFanCurves != nullptr) pdfFanCurves->outputKind = OutputProposal;
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  c.font.bold = false;
  c.font.angle = 0;
  c.pen.color = Qt::black;
  c.pen.style = platform::qt::PenStyle::Solid;
  const bool landscapePrint = printer && ctx.printedLandscape;
  const double k = !output ? 1.0 : (landscapePrint ? 1.2 : 1.3);
  if (output) {
    const int shift = printer && !ctx.printedLandscape ? Trunc(0.07 * H) : 0;
    c.StretchDraw(QRect(QPoint(x0 + Trunc(0.35 * W), Trunc(0.01 * W) + shift),
                        QPoint(x0 + Trunc(0.65 * W) - 1, Trunc(0.117 * W) + shift - 1)),
                  ctx.logo);
  }
  // On screen the fonts follow the paint box's height; a box taller than about a portrait page
  // for its width takes them from that page's height instead, so the lines keep to its width.
  const int Hs = std::min(H, Trunc(1.2 * W));
  const int titleHeight = !output ? Hs / 20 : (printer ? H / 35 : H / 40);
  c.SetFont("Times New Roman", titleHeight);
  const int L0 = Trunc(c.TextHeight("Tolan") * k);
  int y = !output ? 0 : (printer ? Trunc(0.16 * H) : Trunc(0.15 * W));
  if (y > H) return;

  c.font.face = "Arial";
  c.font.height = !output ? Hs / 35 : (!printer ? H / 60 : (landscapePrint ? H / 45 : H / 70));
  const int L = Trunc(c.TextHeight("Tolan") * k);
  // The customer line shares its line with the design-temperature note at the right and, on
  // screen and bitmap, with the date at the left: it is drawn in a lower font where it would
  // run into them, centred as ever.
  int roomLeft = x0;
  int roomRight = x0 + W;
  const QString date = Text(platform::TodayText());
  const int dateY = printer ? Trunc(0.07 * H) : 0;
  const int gap = std::max(1, L / 2);
  if (dateY + L0 > y && y + L0 > dateY) roomLeft = x0 + c.TextWidth(date) + gap;
  long long airTemperature = 0;
  if (WholeNumber(ctx.airTemperatureText, airTemperature) &&
      airTemperature < ctx.maxTemperature) {
    const QString note = Text("Fan Designed for " + platform::IntToStr(ctx.maxTemperature) +
                              " " + Label(labelslot::kTemperature));
    c.TextOutRight(x0 + W, y, note);
    roomRight = x0 + W - c.TextWidth(note) - gap;
  }
  {
    const int centre = x0 + W / 2;
    const int half = std::max(0, std::min(centre - roomLeft, roomRight - centre));
    const int noteHeight = c.font.height;
    const QString face = c.font.face;
    c.SetFont("Times New Roman", titleHeight);
    c.TextOutFitted(centre - half, centre + half, y,
                    Text(schedule ? FixedText(schedule->Customer) : ""));
    c.SetFont(face, noteHeight);
  }
  // A long job location in wide letters is drawn smaller rather than past the page's edges.
  c.TextOutFitted(x0, x0 + W, y + L0, Text(schedule ? FixedText(schedule->JobLocation) : ""));
  y += L0 + L;
  const ScheduleEntry* current = schedule ? &schedule->Current() : nullptr;
  // A long quotation or tag is drawn smaller rather than into the next label or off the page;
  // a tag that would drop below the legible floor so moves left with its label instead, just
  // so far that it keeps its size, and not into the quotation, and goes on over a second line
  // where that is not enough.
  const QString quotation = Text(current ? FixedText(current->QUOTATION) : "");
  const QString tag = Text(current ? FixedText(current->TAG) : "");
  const int quotationLeft = x0 + Trunc(0.32 * W);
  const int quotationRight = x0 + Trunc(0.68 * W) - c.TextWidth("Fan Tag:") - gap;
  const int shift = drawtext::TagShift(c, tag, x0 + Trunc(0.75 * W), x0 + W, quotation,
                                       quotationLeft, quotationRight);
  c.TextOutRight(x0 + Trunc(0.25 * W), y, "Quotation:");
  c.TextOutRight(x0 + Trunc(0.68 * W) - shift, y, "Fan Tag:");
  c.TextOutFitted(quotationLeft, quotationRight, y, quotation, platform::qt::Canvas::Fit::FromLeft);
  drawtext::FittedTag(c, x0 + Trunc(0.75 * W) - shift, x0 + W, y,
                      current ? FixedText(current->TAG) : "");

  c.pen.width = printer ? 5 : 1;
  const int boxTop = Trunc(y + 0.75 * L);
  c.Rectangle(x0, Trunc(boxTop + 0.5 * L), x0 + W, Trunc(boxTop + 8.25 * L));
  c.TextOut(x0, dateY, date);
  if (findSolution == nullptr) return;

  const ScheduleEntry& in = findSolution->SearchedEntry;
  const SolutionRecord* s = SelectedSolution();
  const int X1 = x0 + Trunc(0.32 * W), X2 = x0 + Trunc(0.35 * W);
  const int X3 = x0 + Trunc(0.88 * W), X4 = x0 + Trunc(0.91 * W);
  int ry = Trunc(boxTop + 0.75 * L);
  // Each text keeps to its own room inside the box, in a lower font where it is too wide for
  // it (a tall paint box has large fonts for its width; a long value runs towards the right
  // column's label).
  const int air = std::max(2, L / 3);
  const drawtext::ConditionsColumns columns{x0 + air, X1, X2, x0 + Trunc(0.5 * W), X3,
                                            X4, x0 + W - air, air};
  auto row = [&](const std::string& l1, const std::string& v1, const std::string& l2,
                 const std::string& v2) {
    drawtext::ConditionsRow(c, columns, ry, l1, v1, l2, v2);
  };
  auto next = [&] { ry = Trunc(ry + 1.1 * L); };
  const std::string& pressure = Label(labelslot::kPressure);
  const std::string& temperature = Label(labelslot::kTemperature);
  const double pf = Factor(factorslot::kPressure);
  const double df = Factor(factorslot::kDensity);
  const double density = in.AirState.DENSITY;

  row(Label(labelslot::kVolume) + ":", FormatValue(in.ACFM * Factor(factorslot::kVolume)),
      "Air Temperature (" + temperature + "):",
      WholeUnitValue(in.AirState.TEMP, unittext::FahrenheitToCelsius(in.AirState.TEMP)));
  next();
  std::string sp = FormatValue(in.SP * pf);
  if (density != kStandardDensity) {
    const double standard = density != 0.0 ? in.SP / density * kStandardDensity : 0.0;
    sp += " @ " + unittext::FormatFixed4(density * df) + ",   " + FormatValue(standard * pf) +
          " @ " + unittext::FormatFixed4(kStandardDensity * df);
  }
  if (ctx.altitudeMode) {
    const double altitude = in.AirState.ALTITUDE;
    row("Static Pressure (" + pressure + "):", sp,
        "Altitude (" + Label(labelslot::kElevation) + "):",
        WholeUnitValue(altitude, altitude * Factor(factorslot::kElevation)));
  } else {
    const double barometer = in.AirState.BAROMETRICPRESSURE * Factor(factorslot::kBarometer);
    row("Static Pressure (" + pressure + "):", sp,
        "Barometer (" + Label(labelslot::kBarometer) + "):",
        platform::FloatToStr(std::trunc(barometer * 100.0 + 0.5) / 100.0));
  }
  next();
  row("Drive Arrangement:", in.DIRECTDRIVE ? "Direct Drive" : "V-Belt",
      "Density (" + Label(labelslot::kDensity) + "):", unittext::FormatFixed4(density * df));
  next();
  std::string speedOrWidth;
  if (s != nullptr) {
    speedOrWidth = ctx.directDrive ? platform::FloatToStr(s->Speed)
                                   : platform::FloatToStr(s->Width) + "%";
  }
  row(ctx.directDrive ? "RPM:" : "Width:", speedOrWidth, "Inlet Static (" + pressure + "):",
      FormatValue(in.AirState.INLETSP * pf));
  next();
  std::string metal;
  if (fanDBF != nullptr && in.METALTYPE < DerateTable::kMetals) {
    if (const DerateTable* t = fanDBF->GetDerateTable(in.TYPE)) {
      metal = FixedText(t->Metal[in.METALTYPE]);
    }
  }
  row("Material:", metal, "Start Up Temperature (" + temperature + "):",
      WholeUnitValue(in.STARTTEMP, unittext::FahrenheitToCelsius(in.STARTTEMP)));
  next();
  if (s != nullptr) {
    row("Base Fan Weight (" + Label(labelslot::kWeight) + "):",
        WholeUnitValue(s->FanWeight, s->FanWeight * Factor(factorslot::kWeight)),
        "Required Motor WR\xB2 (" + Label(labelslot::kWR2) + "):",
        FormatUnitValue(std::trunc(s->MotorWR2), s->MotorWR2 * Factor(factorslot::kWR2), 1));
  }
  next();
  const int y7 = ry;
  // A long list is drawn smaller rather than past the box.
  row("Accessories:", "", "", "");
  {
    // Nor below it: the list's cell ends above the box's foot.
    const int rowHeight = c.font.height;
    c.font.height = std::max(1, std::min(rowHeight, Trunc(boxTop + 8.25 * L) - ry - c.pen.width));
    c.TextOutFitted(X2, x0 + W - air, ry, Text(BuildAccessoriesText(in)),
                    platform::qt::Canvas::Fit::FromLeft);
    c.font.height = rowHeight;
  }
  if (s == nullptr) return;

  DrawProposalSolutionRow(c, W, y7, L, output, printer, x0, ctx);

  // Sound block.
  const int u = Trunc(y7 + 5.5 * L);
  const int V = x0 + Trunc(0.1 * W);
  const int X = x0 + Trunc(0.9 * W);
  c.TextOut(V, u, "Sound Power");
  c.TextOutCentred(x0 + Trunc(0.5 * W), u, "Octave Bands");
  const QString reference = QStringLiteral("(dB Ref 10    watts)");
  c.TextOutRight(X, u, reference);
  const int referenceWidth = c.TextWidth(reference);
  const int height = c.font.height;
  // The exponent stands in the blanks kept for it, clear of "10" and "watts".
  const int prefix = c.TextWidth("(dB Ref 10");
  const int runEnd = c.TextWidth("(dB Ref 10    ");
  c.font.height = !output ? Hs / 65 : (printer ? H / 120 : H / 90);
  c.TextOut(Trunc(drawtext::SuperscriptInBlanks(X - referenceWidth, prefix, runEnd,
                                                c.TextWidth("-12"))),
            Trunc(u - 0.15 * L), "-12");
  c.font.height = height;
  const int headY = u + L;
  const char* const heads[10] = {"RPM", "1", "2", "3", "4", "5", "6", "7", "8", "LwA"};
  for (int i = 0; i < 10; ++i) c.TextOut(Trunc(V + 0.083 * W * i), headY, heads[i]);
  c.pen.width = printer ? 5 : 1;
  c.Line(V, Trunc(headY + 0.95 * L), X, Trunc(headY + 0.95 * L));
  const int t = headY + L;
  double bands[8] = {};
  double lwa = 0.0;
  if (fanDBF != nullptr) {
    lwa = SolutionSoundPower(*s, ctx.soundSink, bands);
    if (pdfFanCurves != nullptr) {
      std::copy(bands, bands + 8, pdfFanCurves->octaveBandLw.begin());
      pdfFanCurves->soundPowerLwA = lwa;
    }
  }
  c.TextOut(V, t, Text(platform::FloatToStr(s->Speed)));
  for (int i = 0; i < 8; ++i) {
    c.TextOut(Trunc(V + 0.083 * W * (i + 1)), t,
              QString::fromStdString(platform::WholeToStr(bands[i])));
  }
  c.TextOut(Trunc(V + 0.747 * W), t, QString::number(RoundedLwA(lwa)));

  PlotRect chart{V, t + L, X, Hs};  // a tall box keeps the chart in a portrait page's shape
  if (printer) {
    chart = ctx.printedLandscape
                ? PlotRect{x0 + Trunc(0.2 * W), t + L, x0 + Trunc(0.8 * W), H}
                : PlotRect{x0, t + 3 * L, x0 + W, Trunc(0.95 * H)};
  } else if (output) {
    chart = PlotRect{x0, t + 3 * L, x0 + W, Trunc(0.9 * H)};
  }
  std::unique_ptr<FanData> fan(NewSolutionFanData(*s));
  if (fan != nullptr && chart.Height() > 0) {
    PlotFanCurves plot;
    plot.ShowGrid = 0;
    plot.SetFan(fan.get());
    plot.SetCanvas(&c, chart);
    // A flow beside the fan's test points has no point on the curves to mark.
    const bool point = fan->HasCurvesAtFlow(s->Flow);
    // Without the test points, which stand at base speed and standard density.
    if (point) plot.MarkedFlow = s->Flow;  // its labels keep off the operating point's lines
    plot.DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false, "");
    if (point) plot.DrawOperatingPoint(s->Flow, true, true, true);
    plot.SetFont(0, c.font.height);
    c.font.color = Qt::black;
  }
  if (output) {
    c.font.height = H / 100;
    c.TextOutRight(x0 + W, printer ? Trunc(0.98 * H) : Trunc(0.9 * H),
                   Text(ctx.applicationTitle));
  }
}

void DrawProposalSolutionRow(platform::qt::Canvas& c, int W, int y, int L, bool output,
                             bool printer, int x0, const PageContext& ctx) {
  double bounds[16] = {0.0,   0.053, 0.118, 0.17,  0.228, 0.298, 0.368, 0.438,
                       0.508, 0.575, 0.67,  0.736, 0.787, 0.861, 0.935, 0.9999};
  if (ctx.directDrive) {
    for (int k = 4; k <= 14; ++k) bounds[k] += 0.015;
  }
  const int T = Trunc(y + 1.75 * L);
  const int R = Trunc(1.15 * L);
  const int before = c.font.height;
  if (!printer) {
    const QString sample = QStringLiteral(
        "SIZE/TYPE/CL/RPM/MBHP/CBHP/ OV / TS /MAX RPM/%SE/LWA/T-VIV/T-DMP/EXTRA");
    // Lowered until the sample fits, never below a height of 1.
    while (c.font.height > 1 && c.TextWidth(sample) > 0.9 * W) --c.font.height;
    c.font.height = std::max(1, c.font.height - (output ? 2 : 1));
  }
  c.pen.width = printer ? 5 : 1;
  c.pen.color = Qt::black;
  for (int i = 0; i < 3; ++i) c.Line(x0, T + i * R, x0 + W, T + i * R);
  int x[16];
  for (int k = 0; k < 16; ++k) {
    x[k] = x0 + Trunc(W * bounds[k]);
    c.Line(x[k], T, x[k], T + 2 * R);
  }
  const int ty = Trunc(T + 0.1 * R);
  const int row = ctx.gridRow - 1;
  const bool haveRow = row >= 0 && row < static_cast<int>(ctx.solutionRows.size());
  for (int k = 0; k < 15; ++k) {
    c.TextOutFitted(x[k], x[k + 1], ty, Text(ctx.solutionHeaders[k]));
    if (haveRow) c.TextOutFitted(x[k], x[k + 1], ty + R, Text(ctx.solutionRows[row][k]));
  }
  if (!output) c.font.height = before;
}
