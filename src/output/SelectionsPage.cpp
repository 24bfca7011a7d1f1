// Selections page: customer, job, quotation and tag, the duty conditions, drive and accessories
// in a frame, and on printer and bitmap the displayed solutions as a ruled table.
#include <algorithm>
#include <cmath>

#include "engine/FanDBF.h"
#include "engine/CalcSoundPower.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/ResultPages.h"
#include "output/UnitText.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;
using unittext::Factor;
using unittext::FormatValue;
using unittext::Label;

namespace {

// In feet, and compared before any unit conversion; the test is strict, so exactly 3300 ft gives
// no warning.
constexpr double kHighElevationFt = 3300.0;

// Paired by position with the flags array in BuildAccessoriesText: a new accessory needs its text
// and its flag at the same index in both.
const char* const kAccessoryTexts[] = {"Inlet Vane", "Arrangement 3", "Evase",
                                       "Inlet Box Damper", "Inlet Box", "Inlet Box w/Vanes",
                                       "Outlet Damper"};

}  // namespace

// Joins the texts whose flags are set; IV and EVASE alone give "Inlet Vane, Evase", and no flag
// gives an empty string.
std::string BuildAccessoriesText(const ScheduleEntry& e) {
  const bool flags[] = {e.IV != 0,       e.ARNG3 != 0,       e.EVASE != 0,       e.IBDAMPER != 0,
                        e.INLETBOX != 0, e.IBWITHVANES != 0, e.OUTLETDAMPER != 0};
  std::string text;
  for (size_t i = 0; i < std::size(flags); ++i) {
    if (!flags[i]) continue;
    if (!text.empty()) text += ", ";
    text += kAccessoryTexts[i];
  }
  return text;
}

// The index is checked against the count and also against the array's capacity, so a count above
// kMaxSolutions cannot lead past the array. The pointer leads into findSolution's own array:
// writing through it changes the search result, and it must not be kept longer than that object.
SolutionRecord* SelectedSolution() {
  if (findSolution == nullptr) return nullptr;
  const int i = findSolution->SelectedIndex;
  if (i < 0 || i >= findSolution->SolutionCount || i >= FindSolution::kMaxSolutions) {
    return nullptr;
  }
  return &findSolution->Solutions[i];
}

// With a search present the lookup is left to it; without one the record is found by model code
// and size.
const FanRecord* SolutionFanRecord(const SolutionRecord& solution) {
  if (fanDBF == nullptr) return nullptr;
  if (findSolution != nullptr) return findSolution->SolutionFan(*fanDBF, solution);
  return fanDBF->FindFan(FixedText(solution.ModelCode).c_str(), solution.FanSize);
}

double SolutionSoundPower(const SolutionRecord& solution, SoundSink* sink, double* bands) {
  const FanRecord* record = SolutionFanRecord(solution);
  return record != nullptr ? CalcSoundPower(*record, solution.Speed, solution.Flow, sink, bands)
                           : 0.0;
}

// Looks at the entry the search was made with, not at the schedule's current entry.
bool HighElevationSearched() {
  return findSolution != nullptr &&
         findSolution->SearchedEntry.AirState.ALTITUDE > kHighElevationFt;
}

// Disarms before showing the message, so a redraw while it is up does not raise it again. Below
// the limit armed stays set, and a later search at a higher altitude can still warn.
void WarnHighElevation(bool& armed) {
  if (armed && HighElevationSearched()) {
    armed = false;
    platform::ShowMessage("Consult factory for motor selection due to high elevation.",
                          "Elevation");
  }
}

// y runs down the page and L, the height of a text line, is its step. Without a search only the
// heading and an empty frame are drawn. The solution table comes last, since it starts from the
// position of the accessories row and reads the header this method stores in ctx.
void DrawSelectionsPage(platform::qt::Canvas& c, int W, int H, bool output, bool printer, int x0,
                        PageContext& ctx) {
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  c.font.bold = false;
  c.font.angle = 0;
  if (output) {
    // The logo is 0.12 H tall on both outputs and ends 0.03 H above the customer line, which
    // starts at 0.2 H on the printer and 0.16 H on a bitmap. One is taken off the right and bottom
    // because a QRect built from two points includes both corners.
    const double top = printer ? 0.05 : 0.01;
    const double bottom = printer ? 0.17 : 0.13;
    c.StretchDraw(QRect(QPoint(x0 + Trunc(0.4 * W), Trunc(top * H)),
                        QPoint(x0 + Trunc(0.6 * W) - 1, Trunc(bottom * H) - 1)),
                  ctx.logo);
  }
  c.SetFont("Times New Roman", H / 15);
  const int l1 = c.TextHeight("Tolan");
  // The screen shows no logo, so its text starts 10 pixels from the top. The return below is
  // therefore for a paint box under 10 pixels high; it also skips the column header and the
  // elevation warning.
  int y = !output ? 10 : (printer ? Trunc(0.2 * H) : Trunc(0.16 * H));
  if (y > H) return;
  const std::string customer = schedule ? FixedText(schedule->Customer) : std::string();
  const std::string job = schedule ? FixedText(schedule->JobLocation) : std::string();
  // Long customer texts in capitals are drawn smaller rather than past the page's edges.
  c.TextOutFitted(x0, x0 + W, y, Text(customer));
  y += l1;

  c.SetFont("MS Sans Serif", H / 30);
  // Measured at H / 30 before the font is lowered, so the line spacing stays the same where the
  // conditions are printed smaller, such as H / 50 on a portrait page.
  int L = c.TextHeight("Tolan");
  const int conditionsHeight =
      !output ? H / 30 : (!printer ? H / 25 : (ctx.printedLandscape ? H / 30 : H / 50));
  c.font.height = conditionsHeight;

  c.TextOutFitted(x0, x0 + W, y, Text(job));
  y += 2 * L;
  // Quotation and tag come from the schedule's current entry, while the conditions further down
  // come from the searched entry.
  const ScheduleEntry* current = schedule ? &schedule->Current() : nullptr;
  // Smaller where a narrow, tall page's font would push it off the page's left edge.
  c.TextOutFitted(x0, x0 + Trunc(0.22 * W), y, "Quotation:", platform::qt::Canvas::Fit::ToRight);
  // The quotation ends before the tag's label, smaller where a narrow page has no room.
  const QString quotation = Text(current ? FixedText(current->QUOTATION) : "");
  const QString tag = Text(current ? FixedText(current->TAG) : "");
  const int quotationLeft = x0 + Trunc(0.32 * W);
  // Leaves room for the tag's label, which ends at 0.65 W, and a gap of half a line. With W 1000,
  // x0 0, a label 80 wide and L 30 the quotation must end at 555.
  const int quotationRight = x0 + Trunc(0.65 * W) - c.TextWidth("Fan Tag:") - std::max(1, L / 2);
  c.TextOutFitted(quotationLeft, quotationRight, y, quotation, platform::qt::Canvas::Fit::FromLeft);
  // A long tag is drawn smaller rather than off the page's right edge; below the legible floor
  // it moves left with its label instead, and goes on over a second line where that is not
  // enough.
  const int shift = drawtext::TagShift(c, tag, x0 + Trunc(0.75 * W), x0 + W, quotation,
                                       quotationLeft, quotationRight);
  // Label and tag move left by the same shift, which keeps the distance between them.
  c.TextOutRight(x0 + Trunc(0.65 * W) - shift, y, "Fan Tag:");
  drawtext::FittedTag(c, x0 + Trunc(0.75 * W) - shift, x0 + W, y,
                      current ? FixedText(current->TAG) : "");
  y += 3 * L;

  c.pen.width = printer ? 8 : 2;
  c.pen.color = Qt::black;
  const int frameLeft = x0 + Trunc(0.005 * W);
  const int frameRight = x0 + Trunc(0.9999 * W);
  c.Line(x0 + Trunc(0.0035 * W), y, frameRight, y);
  // On outputs the frame's height follows from the rows: the first is one line below the top and
  // six steps of two lines follow, so accessories stand at 13 L and the frame closes at 15 L. An
  // added row needs a taller frame here.
  const int frameBottom = output ? y + 15 * L : Trunc(0.9999 * H);
  c.MoveTo(frameRight, y);
  c.LineTo(frameRight, frameBottom);
  c.LineTo(frameLeft, frameBottom);
  c.LineTo(frameLeft, y);
  // Changed only after the heading and frame are placed: on screen the rows spread with the paint
  // box. At H 660 the step is 30 and the accessories row stands 390 below the frame's top.
  if (!output) L = H / 22;

  if (findSolution == nullptr) return;
  // The conditions shown are those the solutions were found for, so they belong to the solutions
  // in the table.
  const ScheduleEntry& in = findSolution->SearchedEntry;
  const int x1 = Trunc(0.22 * W) + x0 / 2 + x0;
  const int x2 = Trunc(0.30 * W) + x0 / 2 + x0;
  const int x3 = Trunc(0.77 * W) + x0 / 2 + x0;
  const int x4 = Trunc(0.85 * W) + x0 / 2 + x0;
  // Each text keeps inside the frame and off its neighbour, in a lower font where it is too
  // wide for its room (a long label in large units, a tall paint box's large font).
  const int air = std::max(2, c.pen.width + c.font.height / 6);
  const drawtext::ConditionsColumns columns{frameLeft + air, x1, x2, x0 + Trunc(0.5 * W), x3,
                                            x4, frameRight - air, air};
  auto row = [&](int ry, const std::string& l1t, const std::string& v1, const std::string& l2t,
                 const std::string& v2) {
    drawtext::ConditionsRow(c, columns, ry, l1t, v1, l2t, v2);
  };
  const std::string& pressure = Label(labelslot::kPressure);
  const std::string& temperature = Label(labelslot::kTemperature);
  const double density = in.AirState.DENSITY;
  const double df = Factor(factorslot::kDensity);
  const double pf = Factor(factorslot::kPressure);

  int ry = y + L;
  // The entry's values are multiplied by the factor of the chosen unit just before formatting; the
  // temperatures arrive in ctx as finished texts.
  row(ry, Label(labelslot::kVolume) + ":", FormatValue(in.ACFM * Factor(factorslot::kVolume)),
      "Air Temperature (" + temperature + "):", ctx.airTemperatureText);

  std::string sp1 = FormatValue(in.SP * pf);
  std::string sp2;
  // An exact comparison: a density only close to 0.075 also gets both pressures. At standard
  // density sp2 stays empty and its row shows the density alone.
  if (density != kStandardDensity) {
    sp1 += " @ " + unittext::FormatFixed4(density * df);
    // Pressure is scaled in proportion to density: 4 at 0.06 becomes 4 / 0.06 * 0.075 = 5. A
    // density of 0 gives 0 instead of a division by zero.
    const double standard = density != 0.0 ? in.SP / density * kStandardDensity : 0.0;
    sp2 = FormatValue(standard * pf) + " @ " + unittext::FormatFixed4(kStandardDensity * df);
  }
  ry += 2 * L;
  if (ctx.altitudeMode) {
    row(ry, "Static Pressure (" + pressure + "):", sp1,
        "Altitude (" + Label(labelslot::kElevation) + "):",
        FormatValue(in.AirState.ALTITUDE * Factor(factorslot::kElevation)));
  } else {
    const double barometer = in.AirState.BAROMETRICPRESSURE * Factor(factorslot::kBarometer);
    row(ry, "Static Pressure (" + pressure + "):", sp1,
        "Barometer (" + Label(labelslot::kBarometer) + "):",
        platform::FloatToStr(std::trunc(barometer * 100.0 + 0.5) / 100.0));
  }
  ry += 2 * L;
  c.font.height = conditionsHeight;
  row(ry, "", sp2, "Density (" + Label(labelslot::kDensity) + "):",
      unittext::FormatFixed4(density * df));
  ry += 2 * L;
  const bool direct = in.DIRECTDRIVE != 0;
  row(ry, "Drive Arrangement:", direct ? "Direct Drive" : "V-Belt",
      "Inlet Static (" + pressure + "):",
      unittext::FormatUnitValue(in.AirState.INLETSP, in.AirState.INLETSP * pf, 0));
  ry += 2 * L;
  std::string speedOrWidth;
  // A direct drive shows its driver's speed, a belt drive the width of the selected solution, so
  // the belt text changes with the selection.
  if (direct) {
    speedOrWidth = platform::WholeToStr(in.DRIVERRPM);
  } else {
    // With nothing found, the entry's own width.
    const SolutionRecord* s = SelectedSolution();
    speedOrWidth = platform::FloatToStr(s ? +s->Width : +in.WIDTH) + "%";
  }
  row(ry, direct ? "RPM:" : "Width:", speedOrWidth,
      "Start Up Temperature (" + temperature + "):", ctx.startTemperatureText);
  ry += 2 * L;
  std::string metal;
  // METALTYPE indexes the table's Metal array, so it is checked against kMetals first. With no
  // database, schedule or table for the type the material stays blank.
  if (fanDBF != nullptr && current != nullptr && in.METALTYPE < DerateTable::kMetals) {
    if (const DerateTable* t = fanDBF->GetDerateTable(in.TYPE)) {
      metal = FixedText(t->Metal[in.METALTYPE]);
    }
  }
  row(ry, "Material:", metal, "Additional Static Pressure (" + pressure + "):",
      unittext::FormatUnitValue(in.ADDITIONALLOSS, in.ADDITIONALLOSS * pf, 0));
  ry += 2 * L;
  // A long list is drawn smaller rather than past the frame.
  row(ry, "Accessories:", "", "", "");
  // Drawn apart from the row so that the list can run from the first value column to the frame's
  // right side.
  c.TextOutFitted(x2, frameRight, ry, Text(BuildAccessoriesText(in)),
                  platform::qt::Canvas::Fit::FromLeft);
  // Column 3 of the solutions shows the width of a direct drive, the speed of a belt drive.
  ctx.solutionHeaders[3] = direct ? "WIDTH" : "RPM";

  // Column 3's header must be set before this point, as DrawSolutionTable reads it from ctx.
  if (output) {
    bool armed = true;  // once per print or copy
    WarnHighElevation(armed);
    DrawSolutionTable(c, W, H, ry, L, printer, x0, ctx);
  } else if (ctx.elevationWarningArmed != nullptr) {
    // The screen's flag lives outside this call, so repaints do not repeat the message; a null
    // pointer means no warning.
    WarnHighElevation(*ctx.elevationWarningArmed);
  }
}

// y is the accessories row. Three lines on, the date stands at 16 L from the frame's top, one line
// below its foot, and the table follows 1.3 lines later.
void DrawSolutionTable(platform::qt::Canvas& c, int W, int H, int y, int L, bool printer, int x0,
                       const PageContext& ctx) {
  // Sixteen edges for fifteen columns, as fractions of W; the outer two match the sides of the
  // conditions frame.
  static constexpr double kBounds[16] = {0.005, 0.056, 0.117, 0.167, 0.241, 0.312,
                                         0.383, 0.454, 0.525, 0.59,  0.686, 0.746,
                                         0.805, 0.87,  0.94,  0.9999};
  y += 3 * L;
  c.TextOutCentred(x0 + W / 2, y, Text(platform::TodayText()));
  const int top = Trunc(y + 1.3 * L);
  const int rowHeight = Trunc(1.5 * L);
  const int n = std::min<int>(static_cast<int>(ctx.solutionRows.size()), 4);
  const int heavy = printer ? 8 : 2;
  const int light = printer ? 4 : 1;
  c.pen.color = Qt::black;
  // One rule above the header, one below it and one under each row. For four rows i runs from 0 to
  // 5, with 0, 1 and 5 heavy; for none only the header's two remain.
  for (int i = 0; i <= n + 1; ++i) {
    c.pen.width = (i <= 1 || i == n + 1) ? heavy : light;
    c.Line(x0 + Trunc(0.005 * W), top + rowHeight * i, x0 + Trunc(0.9999 * W),
           top + rowHeight * i);
  }
  int x[16];
  for (int k = 0; k < 16; ++k) x[k] = x0 + Trunc(W * kBounds[k]);
  const int bottom = top + rowHeight * (n + 1);
  for (int k = 0; k < 16; ++k) {
    // Each vertical is drawn in two parts, heavy through the header and light below it except at
    // the outer sides.
    c.pen.width = heavy;
    c.Line(x[k], top, x[k], top + rowHeight);
    c.pen.width = (k == 0 || k == 15) ? heavy : light;
    if (n > 0) c.Line(x[k], top + rowHeight, x[k], bottom);
  }
  const int textY = Trunc(top + 0.1 * rowHeight);
  c.font.bold = true;
  for (int k = 0; k < 15; ++k) c.TextOutFitted(x[k], x[k + 1], textY, Text(ctx.solutionHeaders[k]));
  c.font.bold = false;
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k < 15; ++k) {
      c.TextOutFitted(x[k], x[k + 1], textY + rowHeight * (r + 1), Text(ctx.solutionRows[r][k]));
    }
  }
  c.font.height = H / 40;
  // Under a full table the title would fall off a bitmap's foot: it stays on the surface.
  int titleY = bottom + 2 * rowHeight;
  const QSize surface = c.SurfaceSize();
  // An empty size sets no limit, and the title stays two rows below the table. Otherwise, on a
  // surface 1000 high with a text height of 28 and font height 25, it starts at 960 at the lowest.
  if (!surface.isEmpty()) {
    titleY = std::min(titleY, surface.height() - c.TextHeight("Tolan") - c.font.height / 2);
  }
  c.TextOutRight(x0 + W, titleY, Text(ctx.applicationTitle));
}
