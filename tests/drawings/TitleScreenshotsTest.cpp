// Every offered drawing, with every title text filled in, read back from the written file: the
// texts of the title block (performance lines and date among them) stand on a white box of
// their own extent painted after every line that crosses them, and no text leaves the border.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "drawings/OfferedDrawings.h"
#include "drawings/PaintOrder.h"
#include "drawings/housing/SheetCheck.h"
#include "drawings/sheet/PDFDrawings.h"
#include "platform/core/Cp1252.h"

namespace {

constexpr const char* kCustomer = "Sample Customer";

DrawingRequest Titled(DrawingRequest r) {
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

// The logo's own lettering: part of the emblem, not a title text.
bool LogoText(const paint::Text& t) {
  return t.rotated || t.text == "OKV" || t.text == "INC." || t.text == "Tolan Vesk" ||
         t.text == "O" || t.text == "V";
}

// The sheet border's inside edge (drawn 2 wide about 30, 30 to 762, 581.4).
constexpr paint::Box kInsideBorder{31, 31, 761, 580.4};
constexpr paint::Box kPage{0, 0, 792, 612};

bool Overlaps(const paint::Box& a, const paint::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The faults of one written drawing, one line each.
std::vector<std::string> Faults(const std::string& bytes, const std::string& what) {
  std::vector<std::string> faults;
  const paint::Painted p = paint::Read(ContentLines(bytes));
  const std::string job = kCustomer + std::string(" - Plant 2");
  std::size_t titleStart = 0;
  for (const paint::Text& t : p.texts)
    if (t.text == job) titleStart = t.order;
  if (titleStart == 0) return {what + ": no job line"};
  for (const paint::Text& t : p.texts) {
    const std::string shown = what + " \"" + platform::Cp1252ToUtf8(t.text) + "\"";
    const bool ink = t.box.y1 > t.box.y0;
    // The job line stands above the border; a text off the page is not seen.
    const bool jobLine = t.order >= titleStart && t.y == 585;
    if (ink && !jobLine && Overlaps(t.box, kPage) && !kInsideBorder.Contains(t.box))
      faults.push_back(shown + " leaves the border");
    if (t.order < titleStart || LogoText(t) || !ink) continue;
    const paint::Fill* under = nullptr;
    for (const paint::Fill& f : p.fills)
      if (f.white && f.order < t.order && f.box.Contains(t.box)) under = &f;
    if (under == nullptr) faults.push_back(shown + " has no white box under it");
    for (const paint::Stroke& s : p.strokes) {
      if (!paint::Crosses(s, t.box)) continue;
      if (s.order > t.order && !paint::Tiny(s))
        faults.push_back(shown + " is struck through by a later line");
      else if (s.order < t.order && under != nullptr && s.order > under->order)
        faults.push_back(shown + " is crossed by a line painted over its box");
      else if (s.order < t.order && under == nullptr)
        faults.push_back(shown + " is crossed by a line");
    }
  }
  return faults;
}

TEST(TitleTextsSweep, TitleTextsStandClearAndEveryTextStaysInsideTheBorder) {
  std::vector<std::string> faults;
  int drawings = 0;
  auto check = [&](const DrawingRequest& request, const std::string& what) {
    PDFDrawings d;
    std::string bytes;
    ASSERT_TRUE(d.ComposeDrawing(Titled(request), &bytes)) << what;
    ++drawings;
    for (std::string& f : Faults(bytes, what)) faults.push_back(std::move(f));
  };
  ForEachOfferedDrawing(kEveryViewFans, check);
  // The detail sheets of each fan.
  for (const SweepFan& fan : kEveryViewFans) {
    DrawingRequest flange = SampleRequest(fan.type, std::to_string(fan.size), "Arrangement 1");
    flange.flangeDrawingMode = true;
    check(flange, "flange " + std::to_string(fan.type) + " " + std::to_string(fan.size));
    if (drawing::FanFamily(fan.type) != 3) continue;
    DrawingRequest evase = flange;
    evase.flangeDrawingMode = false;
    evase.evaseDrawingMode = true;
    check(evase, "evase " + std::to_string(fan.size));
  }
  EXPECT_GT(drawings, 350);
  for (std::size_t i = 0; i < faults.size() && i < 30; ++i) ADD_FAILURE() << faults[i];
  EXPECT_EQ(faults.size(), 0u);
}

// Drawings for a person to look at, titled as the sweep titles them: a large and a double-width
// sheet, the small Arrangement 9s at Bottom Horizontal, performance blocks and dates with views
// running under them, and the family-2 note at the sheet's edge.
TEST(TitleTextsScreenshots, WrittenWhenAsked) {
  const char* folder = std::getenv("DROVAN_SCREENSHOTS");
  if (!folder || !*folder) GTEST_SKIP() << "DROVAN_SCREENSHOTS is not set";
  const std::filesystem::path dir = std::filesystem::path(folder) / "titles";
  std::filesystem::create_directories(dir);
  struct Sheet {
    int type;
    const char* size;
    const char* arrangement;
    const char* discharge;
    int rotation;
    const char* file;
  };
  const Sheet sheets[] = {
      {0, "542", "Arrangement 9s", "Up Blast", 0, "01-H542-9s-UB"},
      {1, "245", "Arrangement 3d", "Up Blast", 0, "02-HDW245-3d-UB"},
      {0, "245", "Arrangement 9s", "Bottom Horizontal", 0, "03-H245-9s-BH"},
      {1, "245", "Arrangement 3d", "Top Horizontal", 0, "04-HDW245-3d-TH"},
      {0, "245", "Arrangement 3s", "Top Horizontal", 0, "05-H245-3s-TH"},
      {0, "245", "Arrangement 4", "Top Horizontal", 0, "06-H245-4-TH"},
      {0, "245", "Arrangement 8", "Top Angular Up", 0, "07-H245-8-TAU"},
      {0, "245", "Arrangement 9s", "Top Angular Up", 1, "08-H245-9s-TAU-CCW"},
      {0, "600", "Arrangement 1", "Top Angular Up", 0, "09-H600-1-TAU"},
      {5, "11", "Arrangement 1", "Bottom Angular Up", 0, "10-KVL11-1-BAU"},
  };
  for (const Sheet& s : sheets) {
    PDFDrawings d;
    const std::string file = (dir / (std::string(s.file) + ".PDF")).string();
    EXPECT_TRUE(d.MakeDrawing(
        file, Titled(SampleRequest(s.type, s.size, s.arrangement, s.discharge, s.rotation))))
        << file;
  }
}

}  // namespace
