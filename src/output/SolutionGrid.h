#pragma once
// The cell texts of the solution grid: for each displayed solution its size, type, class,
// speed or width, the powers with drive loss, outlet velocity, tip speed, derated speed limit,
// rounded efficiency and sound, torques and added pressure, in the unit settings in force.
#include <array>
#include <string>
#include <vector>

#include "output/PageContext.h"

class FanDBF;
class FindSolution;

struct SolutionGridFill {
  int count = 0;  // solutions found
  int shown = 0;  // rows displayed, at most four
  std::array<std::string, 3> powerHeaders{};  // columns 4 to 6
  std::vector<SolutionRow> rows;
  bool hasWheelSpeedClass = false;  // a row of class 6 ("SPC")
  bool hasSpeedLimitClass = false;  // a row of class 7 ("XXX")
  bool switchedToKilowatts = false;
};

inline constexpr int kGridRows = 4;
inline constexpr double kPi = 3.1415926577;

// Whether a fill writes the efficiency it shows back into the solutions: a search's solution
// takes its rounded figure at its showing; a point moved on the curves keeps its own, which the
// grid shows rounded.
enum class GridEfficiency { RoundedIntoSolutions, SolutionsKept };

// The rows from solution scrollPosition on. Writes the rounded static efficiency back into each
// displayed solution (unless kept) and, when watts are chosen and a displayed size needs more
// than 900 BHP, switches the power unit to kilowatts first. The derate is read for the searched
// entry's metal at maxTemperatureF.
SolutionGridFill FillSolutionCells(FindSolution& search, FanDBF& db, int scrollPosition,
                                   int maxTemperatureF,
                                   GridEfficiency efficiency = GridEfficiency::RoundedIntoSolutions);

// Column 10: static efficiency truncated to hundredths after adding 0.0005.
double RoundedEfficiency(double staticEfficiency);
// Column 11: LwA rounded half up to a whole dB.
long long RoundedLwA(double lwa);
