// Curve page: the fan curves of the selected solution with the system curve and the operating
// point, on screen with a one-line title, on printer and bitmap with logo, header lines, date,
// accessories and the application title.
#include <algorithm>
#include <cmath>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "output/PageFurniture.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "output/ResultPages.h"
#include "output/UnitText.h"
#include "platform/core/Clock.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"

using drawtext::Text;
using drawtext::Trunc;
using unittext::Factor;
using unittext::FormatValue;
using unittext::Label;

namespace {

std::string ReadBack(const std::string& number) {
  return platform::FloatToStr(platform::StrToFloat(number));
}

double Tenths(double v) { return std::trunc(v * 10.0 + 0.5) / 10.0; }

std::string WidthText(const SolutionRecord& s, bool whole) {
  return whole ? platform::IntToStr(unittext::RoundHalfUp(s.Width))
               : platform::FloatToStr(s.Width);
}

std::string PressureSuffix() {
  const std::string& label = Label(labelslot::kPressure);
  if (unittext::Choice(choiceslot::kPressure) == choiceslot::kCustomPressure) {
    return " " + label + " -- ";
  }
  return unittext::EnglishInForce() ? std::string(" SP -- ") : " " + label + " -- ";
}

std::string EntryTag() { return schedule ? FixedText(schedule->Current().TAG) : std::string(); }

}  // namespace

FanData* NewSolutionFanData(const SolutionRecord& s) {
  if (fanDBF == nullptr || findSolution == nullptr) return nullptr;
  const FanRecord* record = SolutionFanRecord(s);
  if (record == nullptr) return nullptr;
  auto* fan = new FanData(*record, false, true);
  const double pressureSpeed = s.SpeedNoAdded != 0.0 ? +s.SpeedNoAdded : +s.Speed;
  const double pressureWidth = s.WidthNoAdded != 0.0 ? +s.WidthNoAdded : +s.Width;
  fan->SetConditions(s.Speed, s.Width, findSolution->SearchedEntry.AirState.DENSITY,
                     pressureSpeed, pressureWidth);
  return fan;
}

std::string AppendCurveStaticPressure(const std::string& text, const CurvePageState& state) {
  const SolutionRecord* s = SelectedSolution();
  if (s == nullptr || findSolution == nullptr) return text;
  const double v = state.operatingPointMoved ? +s->StaticPressure
                                              : +findSolution->SearchedEntry.SP;
  const std::string t = FormatValue(v * Factor(factorslot::kPressure));
  if (unittext::Choice(choiceslot::kPressure) == choiceslot::kCustomPressure) {
    return text + ReadBack(t);
  }
  return text + unittext::FormatUnitValue(Tenths(s->StaticPressure),
                                          platform::StrToFloat(t), 0);
}

std::string BuildCurveTitle(CurvePageState& state, const PageContext& ctx) {
  const SolutionRecord* s = SelectedSolution();
  if (s == nullptr || state.fan == nullptr) return "";
  // A flow beside the fan's test points has no point on the curves: the title names none.
  const bool point = state.fan->HasCurvesAtFlow(state.operatingFlow);
  const double b = point ? state.fan->BrakeHorsepowerAtFlow(state.operatingFlow) : 0.0;
  state.operatingBHP = b;
  std::string title = "OKV TYPE " + FixedText(s->ModelCode) + " SIZE " +
                      platform::IntToStr(s->FanSize) + "-" + WidthText(*s, ctx.directDrive) +
                      "%   ";
  if (point) {
    title = AppendCurveStaticPressure(
                title + FormatValue(state.operatingFlow * Factor(factorslot::kVolume)) + " " +
                    Label(labelslot::kVolume) + " -- ",
                state) +
            PressureSuffix();
  }
  title += platform::FloatToStr(s->Speed) + " RPM -- ";
  if (point) {
    const std::string t = FormatValue(b * Factor(factorslot::kPower));
    const std::string power =
        unittext::Choice(choiceslot::kPower) == choiceslot::kCustomPower
            ? ReadBack(t)
            : unittext::FormatUnitValue(Tenths(b), platform::StrToFloat(t), 0);
    title += power + " " + Label(labelslot::kPower) + " -- ";
  }
  title += ctx.densityText + " " + Label(labelslot::kDensity) + " -- " + ctx.airTemperatureText +
           Label(labelslot::kTemperature);
  const std::string tag = EntryTag();
  if (!tag.empty()) title += " -- FAN TAG: " + tag;
  return title;
}

namespace {

using pagefurniture::HeaderLine;
using pagefurniture::ListedAccessory;

// The furniture of a printed or copied page, laid out before anything is drawn.
struct Furniture {
  QRect logo;
  QPoint dateAt;
  std::vector<ListedAccessory> accessories;
  std::vector<HeaderLine> lines;
  int bottom = 0;  // below the header lines and the accessory list
};

}  // namespace

void DrawCurvePage(platform::qt::Canvas& c, CurveTarget target, int pageWidth, int pageHeight,
                   CurvePageState& state, const PageContext& ctx) {
  PlotFanCurves* plot = plotFanCurves;
  const SolutionRecord* s = SelectedSolution();
  c.font.angle = 0;
  c.font.bold = false;
  if (target == CurveTarget::Screen) {
    c.pen.color = Qt::white;
    c.brush.color = Qt::white;
    c.brush.style = platform::qt::BrushStyle::Solid;
    c.FillRect(QRect(0, 0, pageWidth, pageHeight));
  }
  // With nothing found there is no fan to draw.
  if (plot == nullptr || s == nullptr || state.fan == nullptr) return;

  PlotRect chart{0, 0, pageWidth, pageHeight};
  const int m = std::min(pageWidth, pageHeight);
  const bool printer = target == CurveTarget::Printer;
  if (printer) {
    chart = ctx.printedLandscape
                ? PlotRect{pageWidth / 25, Trunc(0.17 * pageHeight), pageWidth - pageWidth / 25,
                           pageHeight - pageHeight / 25}
                : PlotRect{m / 10, m / 5, m - m / 10, m - m / 10};
  } else if (target == CurveTarget::Bitmap) {
    chart = PlotRect{0, Trunc(0.12 * pageHeight), pageWidth, Trunc(1.1 * pageHeight)};
  }
  if (target == CurveTarget::Screen) plot->ShowGrid = 1;
  // The screen and the copy have the window's shape, the printed page a page's.
  const PlotFanCurves::Fit fit = printer ? PlotFanCurves::Fit::Page : PlotFanCurves::Fit::Window;
  plot->SetFan(state.fan);
  plot->SetCanvas(&c, chart, fit);

  // A flow beside the fan's test points has no point on the curves: neither its marks and
  // system curve nor its figures.
  const bool point = state.fan->HasCurvesAtFlow(state.operatingFlow);
  // The printed power belongs to the printed operating point, also when the screen has not
  // drawn the page since the point moved.
  std::vector<std::string> lines;
  if (target != CurveTarget::Screen) {
    state.operatingBHP = point ? state.fan->BrakeHorsepowerAtFlow(state.operatingFlow) : 0.0;
    const std::string width = WidthText(*s, true);
    const std::string duty =
        point ? AppendCurveStaticPressure(
                    FormatValue(state.operatingFlow * Factor(factorslot::kVolume)) + " " +
                        Label(labelslot::kVolume) + " -- ",
                    state) +
                    PressureSuffix()
              : "";
    const std::string power = point ? FormatValue(state.operatingBHP * Factor(factorslot::kPower)) +
                                          " " + Label(labelslot::kPower) + " -- "
                                    : "";
    lines = {schedule ? FixedText(schedule->Customer) : "",
             schedule ? FixedText(schedule->JobLocation) : "",
             "OKV TYPE " + FixedText(s->ModelCode) + " SIZE " + platform::IntToStr(s->FanSize) +
                 " - " + width + "%",
             duty + platform::FloatToStr(s->Speed) + " RPM",
             power + ctx.densityText + " " + Label(labelslot::kDensity) + " -- " +
                 ctx.airTemperatureText + Label(labelslot::kTemperature)};
    const std::string tag = EntryTag();
    if (!tag.empty()) lines.push_back("Fan Tag: " + tag);
  }
  const char* const firstAccessory = printer ? "Variable Inlet Vanes" : "Inlet Vane";
  const QString date = Text(platform::TodayText());
  const int top = printer ? m / 14 : 0;
  Furniture f;
  int need = 0;  // how much more room the header needs above the chart
  // The furniture is laid out in the chart's text font; where the header needs more room than
  // the chart leaves above it, the chart starts lower. True where it has the room, or where
  // the chart may shrink no further.
  const auto layOut = [&] {
    const int fh = plot->FurnitureFontHeight();
    plot->SetFont(0, fh);
    if (printer) {
      f.logo = QRect(QPoint(Trunc(0.1 * pageWidth), m / 14),
                     QPoint(Trunc(0.28 * pageWidth) - 1, Trunc(0.064 * pageWidth + m / 14.0) - 1));
    } else {
      // A wide bitmap's logo would reach down over the chart's top pressure number: it keeps
      // its shape and ends a font height above the chart.
      const int left = Trunc(2.5 * plot->FontHeight);
      const int logoTop = plot->FontHeight / 2;
      int width = Trunc(0.195 * pageWidth);
      int height = Trunc(0.0695 * pageWidth);
      const int room = plot->CurveArea.top - plot->FontHeight - logoTop;
      if (height > room && room > 0) {
        width = Trunc(static_cast<double>(width) * room / height);
        height = room;
      }
      f.logo = QRect(QPoint(left, logoTop), QPoint(left + width - 1, logoTop + height - 1));
    }
    f.dateAt = QPoint(f.logo.left(), Trunc(1.15 * (f.logo.bottom() + 1)));
    if (!printer) {
      // On a wide, short bitmap the logo reaches down past the date's line: the date then
      // stands right of the logo instead of in it.
      const int dateY = chart.top + Trunc(0.01 * (chart.bottom - chart.top));
      int dateX = Trunc(0.12 * pageWidth);
      if (dateY < f.logo.bottom() + 1 && dateY + c.TextHeight(date) > f.logo.top()) {
        dateX = std::max(dateX, f.logo.right() + 1 + fh / 2);
      }
      f.dateAt = QPoint(dateX, dateY);
    }
    f.accessories =
        pagefurniture::LayOutAccessoryList(c, ctx, pageWidth, top, fh, firstAccessory, f.logo);
    std::vector<QRect> beside = {f.logo,
                                 QRect(f.dateAt, QSize(c.TextWidth(date), c.TextHeight(date)))};
    f.bottom = top;
    // The printed date stands under the logo, whose height follows the page's width: on a
    // long paper it comes down to the chart's top.
    if (printer) f.bottom = beside[1].bottom() + 1;
    for (const ListedAccessory& a : f.accessories) {
      beside.push_back(a.box);
      f.bottom = std::max(f.bottom, a.box.bottom() + 1);
    }
    int linesBottom = top;
    f.lines = pagefurniture::LayOutHeader(c, lines, pageWidth, top, fh, beside, linesBottom);
    f.bottom = std::max(f.bottom, linesBottom);
    // A font height above the chart's frame keeps clear of its top numbers.
    const int room = plot->CurveArea.top - plot->FontHeight;
    need = f.bottom - room;
    return need <= 0 || chart.bottom - chart.top < pageHeight / 4;
  };
  if (target != CurveTarget::Screen) {
    chart.top = pagefurniture::LowerChartUntilFurnitureFits(chart.top, [&](int chartTop) {
      chart.top = chartTop;
      plot->SetCanvas(&c, chart, fit);
      return layOut() ? 0 : std::max(1, need);
    });
  }

  if (target == CurveTarget::Bitmap) {
    c.pen.color = Qt::black;
    c.pen.width = plot->ThickPen;
    c.brush.color = Qt::white;
  }
  c.font.color = Qt::black;
  plot->SetFont(0, plot->FontHeight);
  const std::string title = target == CurveTarget::Screen ? BuildCurveTitle(state, ctx) : "";
  if (!title.empty()) {
    // The title is centred over the flow axis in the chart's font; a long one (a fan tag, a
    // narrow or square window) is drawn smaller rather than cut at the paint box's edges.
    const PlotRect& band = plot->FlowLabelArea;
    const int centre = band.left + band.Width() / 2;
    const int room = 2 * std::min(centre, pageWidth - centre) - 2 * plot->HalfFont;
    const QString text = Text(title);
    while (c.font.height > 1 && c.TextWidth(text) > room) --c.font.height;
  }
  // No test points: they stand at base speed and standard density, the curves at the
  // solution's speed and density.
  // The curve labels keep off the operating point's lines and the system curve.
  const double systemFlow = point ? +s->Flow : -1.0;
  const PlotFanCurves::DutyMarks marks(*plot, point ? state.operatingFlow : -1.0, systemFlow,
                                       s->StaticPressure);
  plot->DrawCurves(true, Qt::blue, true, Qt::red, true, Qt::black, true, false, title);
  if (target == CurveTarget::Screen) {
    plot->DrawSystemCurve(systemFlow, s->StaticPressure);
    if (point) plot->DrawOperatingPoint(state.operatingFlow, true, true, true);
    return;
  }
  if (point) plot->DrawOperatingPoint(state.operatingFlow, true, true, true);
  plot->DrawSystemCurve(systemFlow, s->StaticPressure);

  // Page furniture of printer and bitmap.
  c.brush.style = platform::qt::BrushStyle::Clear;
  c.font.color = Qt::black;
  plot->SetFont(0, plot->FurnitureFontHeight());
  const int fh = c.font.height;
  c.StretchDraw(f.logo, ctx.logo);
  pagefurniture::DrawHeader(c, f.lines, pageWidth, fh);
  c.TextOut(f.dateAt.x(), f.dateAt.y(), date);
  for (const ListedAccessory& a : f.accessories) c.TextOut(a.box.left(), a.box.top(), a.name);

  const QString appTitle = Text(ctx.applicationTitle);
  if (printer) {
    c.font.height = pageHeight / 60;
    c.TextOut(Trunc(0.9 * pageWidth) - c.TextWidth(appTitle), Trunc(0.95 * pageHeight),
              appTitle);
  } else {
    c.font.height = plot->CurveArea.Height() / 35;
    const int bitmapHeight = Trunc(1.1 * pageHeight);
    // A little in from the bitmap's edges, so that its last letter's ink stays on it.
    c.TextOut(pageWidth - c.TextWidth(appTitle) - std::max(1, c.font.height / 4),
              bitmapHeight - c.TextHeight(appTitle), appTitle);
  }
}
