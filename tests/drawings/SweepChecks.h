#pragma once
// One swept drawing as its checks see it, and the checks of the title texts, the border and the
// notes. A check takes the drawing and returns its faults, one line each.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "drawings/FigureChecks.h"
#include "drawings/PaintOrder.h"
#include "drawings/sheet/DrawingRequest.h"

namespace sweep {

// The performance texts of a duty, in the order the block prints them: flow and speed, then the
// row of pressure, power, density and temperature as run and at standard density.
struct DutyTexts {
  const char *flow, *speed, *pressure, *power, *density, *temperature;
  const char *standardPressure, *standardPower, *standardDensity, *standardTemperature;
};

inline void SetDuty(DrawingTitleTexts& t, const DutyTexts& d) {
  t.flowText = d.flow;
  t.speedText = d.speed;
  t.staticPressureText = d.pressure;
  t.brakeHorsepowerText = d.power;
  t.densityText = d.density;
  t.temperatureText = d.temperature;
  t.standardStaticPressureText = d.standardPressure;
  t.standardBrakeHorsepowerText = d.standardPower;
  t.standardDensityText = d.standardDensity;
  t.standardTemperatureText = d.standardTemperature;
}

// Every title text filled in, as long as the program makes them for an English duty.
inline DrawingRequest Titled(DrawingRequest r) {
  r.customerText = "Sample Customer";
  r.jobLocationText = "Plant 2";
  r.fanTagText = "EF-1";
  r.quotationText = "Q-1742";
  DrawingTitleTexts& t = r.titles;
  t.motorText = "213T FRAME, 1800 RPM, 7.5 HP";
  t.customMotor = true;
  if (r.flangeDrawingMode || r.evaseDrawingMode) return r;  // no performance block on these
  SetDuty(t, {"12000 ACFM ", "1450 RPM", "4 SP ", ", 10.5 BHP ", "0.07 lb/ft , ", "100  F",
              "4.29 SP ", ", 11.25 BHP ", "0.0750 lb/ft , ", "70  F"});
  return r;
}

// The widest date the sheet can print ("September 30, 2026"), by the fonts' metrics: every
// month with the widest day.
inline std::chrono::year_month_day WidestDate() {
  using namespace std::chrono;
  static const char* const months[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
  unsigned widest = 1;
  double width = 0;
  for (unsigned m = 1; m <= 12; ++m) {
    const double w = afm::Measure(5, 12, 1, 1, months[m - 1]).width;
    if (w > width) width = w, widest = m;
  }
  const year_month_day_last last{year{2026}, month_day_last{month{widest}}};
  return year_month_day{last.year(), last.month(), last.day()};
}

// A metric duty in mm wg hot enough that the standard-density pressure passes 1,000 mm wg, with
// the widest date.
inline DrawingRequest TitledMetricHot(DrawingRequest r) {
  r = Titled(r);
  r.date = WidestDate();
  if (r.flangeDrawingMode || r.evaseDrawingMode) return r;
  r.englishUnits = false;
  r.volumeChoice = 3;    // m³/hr
  r.pressureChoice = 4;  // mm wg
  DrawingTitleTexts& t = r.titles;
  SetDuty(t, {"20388 m /hr ", "1450 RPM", "635 mm wg", ", 7.8 kW ", "0.6600 kg/m , ", "315  C",
              "1161 mm wg", ", 14.2 kW ", "1.2014 kg/m , ", "21  C"});
  return r;
}

// Every text as long as its field or the duty's figures make it, with the widest date: job
// fields at their typing limits, and the metric units with the longest texts (flow in l/hr,
// pressures of four whole mm wg, power in W, a hot gas in °C). The block places these texts by
// counting characters, and these still stand apart there.
inline DrawingRequest TitledFieldMaxima(DrawingRequest r) {
  r.customerText = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  r.jobLocationText = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM";
  r.fanTagText = "ABCDEFGHIJKLMNOPQRST";
  r.quotationText = "ABCDEFGHIJ";
  r.date = WidestDate();
  DrawingTitleTexts& t = r.titles;
  t.motorText = "445TS FRAME, 1800 RPM, 0.75 HP";
  t.customMotor = true;
  if (r.flangeDrawingMode || r.evaseDrawingMode) return r;
  r.englishUnits = false;
  r.volumeChoice = 6;    // l/hr
  r.pressureChoice = 4;  // mm wg
  SetDuty(t, {"849510000 l/hr ", "3600 RPM", "2540 mm wg", ", 745700 W ", "0.3300 kg/m , ",
              "999  C", "9999 mm wg", ", 999999 W ", "1.2014 kg/m , ", "21  C"});
  return r;
}

// Pressure and power in custom units with six-character names, the longest the units window
// takes, and factors large enough that both figures print 14 digits: the pressure and power
// texts then start some 180 pt left of the performance heading, over the sheet. Some sheets
// cannot clear them and are refused (125; 89 with two-letter names, and with these names 89 at
// 12 digits, 68 at 8); a detail beside them moves apart on its own.
inline DrawingRequest TitledCustomUnits(DrawingRequest r) {
  r = TitledFieldMaxima(r);
  if (r.flangeDrawingMode || r.evaseDrawingMode) return r;
  r.pressureChoice = 6;  // custom
  DrawingTitleTexts& t = r.titles;
  t.staticPressureText = t.standardStaticPressureText = "99999999999999 kgf/m2";
  t.brakeHorsepowerText = t.standardBrakeHorsepowerText = ", 99999999999999 kcal/h ";
  return r;
}

// The drawings whose views and detail stand where those texts reach: every discharge at the
// largest frame and last class (of them only top angular up sheets are refused).
inline bool AtTheLargestFrame(const DrawingRequest& r) {
  return !r.flangeDrawingMode && !r.evaseDrawingMode && r.classIndex > 0;
}

struct TitleSet {
  const char* name;
  DrawingRequest (*apply)(DrawingRequest);
  bool (*takes)(const DrawingRequest&) = nullptr;  // the drawings it is swept with; all if null
  bool refuses = false;  // some sheets cannot clear these titles
};

inline constexpr TitleSet kTitleSets[] = {
    {"English", Titled},
    {"metric hot", TitledMetricHot},
    {"field maxima", TitledFieldMaxima},
    {"custom units", TitledCustomUnits, AtTheLargestFrame, true}};

// A written drawing read back: what it paints in order, where the title block begins
// (everything painted before it belongs to the sheet's views and details), and which view call
// painted each item: the recorded part whose first content-stream line comes at or before the
// item's line. Parts from the first one named a detail on are the detail; those before it the
// views.
struct Swept {
  std::string what;
  DrawingRequest request;
  figurechecks::RecordedDrawing recorded;  // content stream, and where the views end
  paint::Painted painted;
  std::size_t titleStart = 0;  // order of the job line; 0 when it is missing
  std::vector<int> partOf;     // by order: the index of its part in recorded.parts, or -1
  int detailPart = -1;         // the first part of the detail, or -1 when there is none

  bool Sheet(std::size_t order) const { return order < titleStart; }
  bool Detail(std::size_t order) const {
    return Sheet(order) && detailPart >= 0 && partOf[order] >= detailPart;
  }
  // The view part that painted the item, or -1 for the detail and anything outside a view.
  int View(std::size_t order) const {
    const int p = partOf[order];
    return Sheet(order) && p >= 0 && (detailPart < 0 || p < detailPart) ? p : -1;
  }
};

inline Swept ReadSwept(const std::string& what, const DrawingRequest& request,
                       figurechecks::RecordedDrawing recorded) {
  Swept s{what, request, std::move(recorded), {}, 0, {}, -1};
  s.painted = paint::Read(s.recorded.lines);
  const std::string jobLine = request.customerText + " - " + request.jobLocationText;
  for (const paint::Text& t : s.painted.texts)
    if (t.text == jobLine) s.titleStart = t.order;
  const std::vector<figurechecks::Part>& parts = s.recorded.parts;
  for (std::size_t i = 0; i < parts.size() && s.detailPart < 0; ++i)
    if (parts[i].name.find("Detail") != std::string::npos) s.detailPart = int(i);
  s.partOf.reserve(s.painted.lineOf.size());
  std::size_t next = 0;  // parts and orders both run in stream order
  for (const std::size_t line : s.painted.lineOf) {
    while (next < parts.size() && parts[next].start <= line) ++next;
    s.partOf.push_back(int(next) - 1);
  }
  return s;
}

// The logo's own lettering: part of the emblem, not a title text.
inline bool LogoText(const paint::Text& t) {
  return t.rotated || t.text == "OKV" || t.text == "INC." || t.text == "Tolan Vesk" ||
         t.text == "O" || t.text == "V";
}

inline bool Inked(const paint::Text& t) { return t.box.y1 > t.box.y0; }

inline bool Overlaps(const paint::Box& a, const paint::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A filled arrowhead: a closed path of three sides.
inline bool Arrowhead(const paint::Stroke& s) {
  return s.points.size() == 4 && s.points.front().x == s.points.back().x &&
         s.points.front().y == s.points.back().y;
}

inline std::string Quoted(const paint::Text& t) { return "\"" + t.text + "\""; }

// The title block's texts stand clear: no white box hides anything, and no line, arrowhead or
// figure of the sheet lies under or across a title text.
inline std::vector<std::string> TitleTextsClear(const Swept& s) {
  std::vector<std::string> faults;
  if (s.titleStart == 0) return {"no job line"};
  for (const paint::Fill& f : s.painted.fills)
    if (f.white) faults.push_back("a white box hides what lies under it");
  for (const paint::Text& t : s.painted.texts) {
    if (s.Sheet(t.order) || LogoText(t) || !Inked(t)) continue;
    for (const paint::Stroke& k : s.painted.strokes)
      if (s.Sheet(k.order) && paint::Crosses(k, t.box))
        faults.push_back(std::string(Arrowhead(k) ? "an arrowhead" : "a line") + " at " +
                         std::to_string(k.points.front().x) + " " +
                         std::to_string(k.points.front().y) + " lies on " + Quoted(t));
    for (const paint::Text& v : s.painted.texts)
      if (s.Sheet(v.order) && Inked(v) && Overlaps(v.box, t.box))
        faults.push_back(Quoted(v) + " lies on " + Quoted(t));
  }
  return faults;
}

// The sheet border's inside edge (drawn 2 wide about 30, 30 to 762, 581.4), and the page.
constexpr paint::Box kInsideBorder{31, 31, 761, 580.4};
constexpr paint::Box kPage{0, 0, 792, 612};

// Every text on the page stands inside the border, but the job line above it.
inline std::vector<std::string> TextsInsideBorder(const Swept& s) {
  std::vector<std::string> faults;
  for (const paint::Text& t : s.painted.texts) {
    const bool jobLine = !s.Sheet(t.order) && t.y == 585;
    if (Inked(t) && !jobLine && Overlaps(t.box, kPage) && !kInsideBorder.Contains(t.box))
      faults.push_back(Quoted(t) + " at " + std::to_string(t.x) + " " + std::to_string(t.y) +
                       " leaves the border");
  }
  return faults;
}

// Every line and mark of the sheet stays inside the border's inside edge.
inline std::vector<std::string> LinesInsideBorder(const Swept& s) {
  std::vector<std::string> faults;
  for (const paint::Stroke& k : s.painted.strokes) {
    if (!s.Sheet(k.order)) continue;
    for (const paint::Pt& p : k.points)
      if (!kInsideBorder.Contains({p.x, p.y, p.x, p.y})) {
        faults.push_back("a line at " + std::to_string(p.x) + " " + std::to_string(p.y) +
                         " runs onto or over the border");
        break;
      }
  }
  return faults;
}

// The title block's frame (drawn 2 wide about x 594 and y 140.76).
constexpr paint::Box kTitleFrame{593, 30, 762, 141.76};

inline paint::Box BoundsOf(const paint::Stroke& k) {
  paint::Box b{1e9, 1e9, -1e9, -1e9};
  for (const paint::Pt& p : k.points)
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// Nothing of the sheet inside the title frame, and no line or text of the sheet within the
// keep-clear distance of a rule of the title block: the frame's lines, the headings' double
// underlines and the marks of the texts, the temperatures' degree marks among them (a line ending
// there reads as running on under them). The distance is the margin the title keeps clear.
inline std::vector<std::string> TitleFrameAndRulesClear(const Swept& s) {
  constexpr double kClear = 2;
  std::vector<paint::Box> keepOut{kTitleFrame};
  for (const paint::Stroke& k : s.painted.strokes) {
    if (s.Sheet(k.order)) continue;
    const paint::Box b = BoundsOf(k);
    if (kTitleFrame.Contains(b) || b.x1 - b.x0 > 600) continue;  // the logo, the border
    keepOut.push_back({b.x0 - kClear, b.y0 - kClear, b.x1 + kClear, b.y1 + kClear});
  }
  std::vector<std::string> faults;
  auto name = [](const paint::Box& b) {
    return "the title's rule or frame about " + std::to_string(b.x0) + " " + std::to_string(b.y0) +
           " to " + std::to_string(b.x1) + " " + std::to_string(b.y1);
  };
  for (const paint::Box& box : keepOut) {
    for (const paint::Stroke& k : s.painted.strokes)
      if (s.Sheet(k.order) && paint::Crosses(k, box))
        faults.push_back("a line at " + std::to_string(k.points.front().x) + " " +
                         std::to_string(k.points.front().y) + " runs into " + name(box));
    for (const paint::Text& t : s.painted.texts)
      if (s.Sheet(t.order) && Inked(t) && Overlaps(t.box, box))
        faults.push_back(Quoted(t) + " lies on " + name(box));
  }
  return faults;
}

// Leaders: an open polyline of three points whose last point carries the next arrowhead's tip.
inline std::vector<const paint::Stroke*> Leaders(const Swept& s) {
  std::vector<const paint::Stroke*> out;
  const std::vector<paint::Stroke>& k = s.painted.strokes;
  for (std::size_t i = 0; i + 1 < k.size(); ++i)
    if (s.Sheet(k[i].order) && k[i].points.size() == 3 && Arrowhead(k[i + 1]) &&
        k[i + 1].order == k[i].order + 1 && k[i + 1].points[0].x == k[i].points[2].x &&
        k[i + 1].points[0].y == k[i].points[2].y)
      out.push_back(&k[i]);
  return out;
}

// A text's box with the band just above and below its ink, where a line reads as underlining.
inline paint::Box Banded(const paint::Box& b, double by) {
  return {b.x0, b.y0 - by, b.x1, b.y1 + by};
}

// No leader runs through, or just under, a note or any other text of the sheet.
inline std::vector<std::string> NotesClearOfLeaders(const Swept& s) {
  constexpr double kClear = 1.5;
  std::vector<std::string> faults;
  for (const paint::Stroke* leader : Leaders(s))
    for (const paint::Text& t : s.painted.texts)
      if (s.Sheet(t.order) && Inked(t) && paint::Crosses(*leader, Banded(t.box, kClear)))
        faults.push_back("the leader from " + std::to_string(leader->points[0].x) + " " +
                         std::to_string(leader->points[0].y) + " runs through " + Quoted(t));
  return faults;
}

}  // namespace sweep

namespace sweep {

inline void Widen(paint::Box& b, const paint::Box& by) {
  b = {std::min(b.x0, by.x0), std::min(b.y0, by.y0), std::max(b.x1, by.x1),
       std::max(b.y1, by.y1)};
}

// Each view part's area on the page: the bounds of everything it paints, strokes, filled marks
// and texts alike; an empty part's area is inverted (x0 > x1) and holds nothing.
inline std::vector<paint::Box> ViewAreas(const Swept& s) {
  const std::size_t views = s.detailPart < 0 ? s.recorded.parts.size() : std::size_t(s.detailPart);
  std::vector<paint::Box> areas(views, paint::Box{1e9, 1e9, -1e9, -1e9});
  for (const paint::Stroke& k : s.painted.strokes)
    if (const int v = s.View(k.order); v >= 0) Widen(areas[std::size_t(v)], BoundsOf(k));
  for (const paint::Fill& f : s.painted.fills)
    if (const int v = s.View(f.order); v >= 0) Widen(areas[std::size_t(v)], f.box);
  for (const paint::Text& t : s.painted.texts)
    if (const int v = s.View(t.order); v >= 0 && Inked(t)) Widen(areas[std::size_t(v)], t.box);
  return areas;
}

// The base or foundation detail stands apart from the views: no line, mark or text of it on or
// through the area of any view.
inline std::vector<std::string> DetailClearOfViews(const Swept& s) {
  if (s.detailPart < 0) return {};
  const std::vector<paint::Box> areas = ViewAreas(s);
  std::vector<std::string> faults;
  auto onto = [&](std::size_t v) { return " lies on the area of " + s.recorded.parts[v].name; };
  for (std::size_t v = 0; v < areas.size(); ++v) {
    const paint::Box& a = areas[v];
    if (a.x0 > a.x1) continue;
    for (const paint::Stroke& k : s.painted.strokes)
      if (s.Detail(k.order) && paint::Crosses(k, a))
        faults.push_back("the detail's line at " + std::to_string(k.points.front().x) + " " +
                         std::to_string(k.points.front().y) + onto(v));
    for (const paint::Fill& f : s.painted.fills)
      if (s.Detail(f.order) && Overlaps(f.box, a))
        faults.push_back("a filled mark of the detail at " + std::to_string(f.box.x0) + " " +
                         std::to_string(f.box.y0) + onto(v));
    for (const paint::Text& t : s.painted.texts)
      if (s.Detail(t.order) && Inked(t) && Overlaps(t.box, a))
        faults.push_back("the detail's " + Quoted(t) + onto(v));
  }
  return faults;
}

}  // namespace sweep
