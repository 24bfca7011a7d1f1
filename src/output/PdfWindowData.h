#pragma once
// What the result-page PDF reads from the windows, gathered by the command that writes it: the
// page texts as the screen shows them (Windows-1252 bytes), so the writer itself needs no
// window and no printer.
#include <array>
#include <string>
#include <vector>

struct PdfWindowData {
  std::string airTemperatureText;      // the Conditions page's air temperature as shown
  std::string startUpTemperatureText;  // its start-up temperature as shown
  int maxTemperature = 0;              // the main window's maximum temperature, display units

  // Solution table: the header cells and the cells of each solution, by solution index.
  std::array<std::string, 15> solutionHeader{};
  std::vector<std::array<std::string, 15>> solutionCells;
  int firstShownSolution = 0;  // the solution in the grid's first row (its scroll position)

  // Schedule grid: row 0 is the header, row r shows schedule entry r - 1.
  std::vector<std::array<std::string, 12>> scheduleCells;

  bool vivCurvesOn = false;  // the fan-curve window shows the inlet-vane closures
  std::string applicationTitle = "Drovan2K14-1";
  std::string date;  // "mmmm dd, yyyy"
};
