#pragma once
// What the result pages read from the main window besides the program-wide objects: the
// Conditions page's fields as shown, the solution and schedule grids' cells, the logo and the
// page switches. The main window fills one before each drawing; tests fill their own.
#include <QImage>
#include <array>
#include <functional>
#include <string>
#include <vector>

class SoundSink;

// The seven accessory boxes of the Conditions page, in this order.
enum Accessory : int {
  AccInletVanes = 0,
  AccArrangement3,
  AccInletBox,
  AccInletBoxDamper,
  AccInletBoxVanes,
  AccOutletDamper,
  AccEvase,
  AccCount
};

using SolutionRow = std::array<std::string, 15>;
using ScheduleRow = std::array<std::string, 12>;

struct PageContext {
  // The searched duty as the Conditions page shows it (Windows-1252 / ASCII): the pages never
  // mix in what was typed after the search. flowText is the field as typed.
  std::string airTemperatureText;    // EditTempF
  std::string startTemperatureText;  // EditTemp
  std::string densityText;           // EditDensity
  std::string flowText;              // EditCFM
  std::array<bool, AccCount> accessories{};
  bool directDrive = false;  // the drive searched
  bool altitudeMode = true;
  int maxTemperature = 0;  // display units (whole °C in metric)

  // Solution grid as shown: header texts and the displayed rows 1..n; gridRow is the current
  // grid row (1 = first displayed row).
  std::array<std::string, 15> solutionHeaders{};
  std::vector<SolutionRow> solutionRows;
  int gridRow = 1;

  // Schedule grid: header texts and the rows under them (row 1 first).
  std::array<std::string, 12> scheduleHeaders{};
  std::vector<ScheduleRow> scheduleRows;
  std::string projectFileName;

  bool printedLandscape = false;  // the printer's orientation after the print dialog
  QImage logo;
  std::string applicationTitle = "Drovan2K14-1";

  // Receives the sound power the Proposal and Sound pages compute (the main window).
  SoundSink* soundSink = nullptr;

  // Once-per-visit switch of the high-elevation warning (screen); prints and copies warn
  // through a switch of their own that is armed for each of them.
  bool* elevationWarningArmed = nullptr;
};

// The main window's state as the fan-curve window and the pages need it; set by the main
// window (an empty context until then).
extern std::function<PageContext()> CurrentPageContext;
// The main window's check of its results against the fan database (false: cleared just now).
extern std::function<bool()> CurrentResultsCheck;

