#pragma once
// What the Drawing tab hands to the drawing writer: its selectors, the job and title texts, the
// unit settings the title block formats with and the date printed on the sheet. The drawings
// never reach into a window; the window fills this and calls PDFDrawings::MakeDrawing.
#include <chrono>
#include <string>

// The performance and motor texts the title block prints (all UTF-8).
struct DrawingTitleTexts {
  std::string motorText;
  bool customMotor = false;
  std::string flowText;
  std::string speedText;
  std::string staticPressureText;
  std::string brakeHorsepowerText;
  std::string densityText;
  std::string temperatureText;
  std::string standardStaticPressureText;
  std::string standardBrakeHorsepowerText;
  std::string standardDensityText;
  std::string standardTemperatureText;
};

struct DrawingRequest {
  // Selectors of the Drawing tab.
  int fanTypeIndex = 0;         // position in DrawingFanTypeTable
  std::string sizeText;         // text of the size box
  int rotationIndex = 0;        // 0 clockwise, above 0 counter-clockwise
  std::string dischargeText;    // text of the discharge box
  std::string frameText;        // text of the motor-frame box
  int classIndex = 0;           // position in the class list
  std::string arrangementText;  // text of the arrangement box
  bool flangeDrawingMode = false;
  bool evaseDrawingMode = false;

  // Job line of the title block.
  std::string customerText;
  std::string jobLocationText;
  std::string fanTagText;
  std::string quotationText;
  DrawingTitleTexts titles;

  // Unit settings the performance block is laid out for.
  bool englishUnits = true;
  int volumeChoice = 0;
  int pressureChoice = 0;

  std::string applicationTitle = "Drovan2K14-1";
  // The date printed on the sheet; a date that is not ok means today.
  std::chrono::year_month_day date{};
};

// The date as the sheet prints it, "mmmm dd, yyyy" with English month names ("December 04,
// 2026"); a date that is not ok gives today's.
std::string DrawingDate(std::chrono::year_month_day date);
