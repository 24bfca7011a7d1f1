#pragma once
// The figures' row of the fan-curve window: the texts of its fields for a solution, every text a
// field can show for the fan at any click across its chart, and how many fields stand in a row
// on a screen of a given width.
#include <QString>
#include <array>
#include <vector>

class FanData;
struct SolutionRecord;

namespace fancurvefigures {

// The fields in the row's order: fan, speed, width, density, flow, static pressure, power and
// static efficiency.
constexpr int kFigures = 8;
using Texts = std::array<QString, kFigures>;

// The fields' texts for the solution, in the unit system in force.
Texts FigureTexts(const SolutionRecord& solution, const FanData& fan);

// For each field, texts among which is the widest it shows for the fan: the solution's own and,
// for the flow, pressure, power and efficiency, the widest any click from no flow to maxFlow
// (the chart's right edge) on the fan's test data can give, on a chart of up to that many
// columns (the screen's width; no fewer than 1024 are taken).
std::array<std::vector<QString>, kFigures> WidestTexts(const SolutionRecord& solution,
                                                       const FanData& fan, double maxFlow,
                                                       int columns);

// How many fields stand in each row of a grid whose columns are each the widest of their fields
// (widths in the row's order), spacing apart, within room: all of them in one row where they
// fit, else spread evenly over the fewest rows that fit; one where none does.
int FiguresPerRow(const std::vector<int>& widths, int spacing, int room);

}  // namespace fancurvefigures
