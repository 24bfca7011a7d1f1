#pragma once
// One swept drawing as its checks see it, and the checks of the title texts, the border and the
// notes. A check takes the drawing and returns its faults, one line each.
#include <cstddef>
#include <string>
#include <vector>

#include "drawings/FigureChecks.h"
#include "drawings/PaintOrder.h"
#include "drawings/sheet/DrawingRequest.h"

namespace sweep {

constexpr const char* kCustomer = "Sample Customer";
constexpr const char* kJobLine = "Sample Customer - Plant 2";

// Every title text filled in, as long as the program makes them.
inline DrawingRequest Titled(DrawingRequest r) {
  r.customerText = kCustomer;
  r.jobLocationText = "Plant 2";
  r.fanTagText = "EF-1";
  r.quotationText = "Q-1742";
  DrawingTitleTexts& t = r.titles;
  t.motorText = "213T FRAME, 1800 RPM, 7.5 HP";
  t.customMotor = true;
  if (r.flangeDrawingMode || r.evaseDrawingMode) return r;  // no performance block on these
  t.flowText = "12000 ACFM ";
  t.speedText = "1450 RPM";
  t.staticPressureText = "4 SP ";
  t.brakeHorsepowerText = ", 10.5 BHP ";
  t.densityText = "0.07 lb/ft , ";
  t.temperatureText = "100  F";
  t.standardStaticPressureText = "4.29 SP ";
  t.standardBrakeHorsepowerText = ", 11.25 BHP ";
  t.standardDensityText = "0.0750 lb/ft , ";
  t.standardTemperatureText = "70  F";
  return r;
}

// A written drawing read back: what it paints in order, and where the title block begins
// (everything painted before it belongs to the sheet's views and details).
struct Swept {
  std::string what;
  DrawingRequest request;
  figurechecks::RecordedDrawing recorded;  // content stream, and where the views end
  paint::Painted painted;
  std::size_t titleStart = 0;  // order of the job line; 0 when it is missing

  bool Sheet(std::size_t order) const { return order < titleStart; }
};

inline Swept ReadSwept(const std::string& what, const DrawingRequest& request,
                       figurechecks::RecordedDrawing recorded) {
  Swept s{what, request, std::move(recorded), {}, 0};
  s.painted = paint::Read(s.recorded.lines);
  for (const paint::Text& t : s.painted.texts)
    if (t.text == kJobLine) s.titleStart = t.order;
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
