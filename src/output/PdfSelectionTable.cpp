// The ruled solution table of the Selections and Proposal pages, filled with the solution
// grid's cells as the screen shows them.
#include <algorithm>
#include <array>

#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PageContext.h"

namespace {

// Column edges as fractions of the content width, 16 edges for 15 columns.
constexpr std::array<double, 16> kSelectionsEdges = {
    0.0,   0.053, 0.116, 0.164, 0.234, 0.305, 0.382, 0.459,
    0.531, 0.593, 0.692, 0.752, 0.807, 0.871, 0.942, 1.0};
constexpr std::array<double, 16> kProposalEdges = {
    0.0,  0.055, 0.12, 0.165, 0.24, 0.3,  0.37, 0.435,
    0.495, 0.56, 0.67, 0.74,  0.79, 0.86, 0.94, 1.0};

// The cells of a displayed grid row (1 = first); empty cells for a row not shown.
const SolutionRow& CellsOf(const PageContext& window, int gridRow) {
  static const SolutionRow kEmpty{};
  if (gridRow < 1 || gridRow > static_cast<int>(window.solutionRows.size())) return kEmpty;
  return window.solutionRows[static_cast<std::size_t>(gridRow - 1)];
}

}  // namespace

void PDFFanCurves::WriteSelectionTable(int y, int rowStep, int x, bool proposal) {
  const int cw = contentWidth;
  const double y0 = y - 2 * rowStep;
  if (!proposal) Put(pageWidth / 2 - 34, y0 - 0.8 * rowStep, date_);

  const int top = static_cast<int>(y0 - 1.3 * rowStep);
  const int f = static_cast<int>(1.5 * rowStep);
  const int count = findSolution ? findSolution->SolutionCount : 0;
  const int rows = proposal ? 1 : std::min(count, 4);
  const std::array<double, 16>& edges = proposal ? kProposalEdges : kSelectionsEdges;
  const int headerSize = proposal ? fontSize - 5 : fontSize - 6;
  const int inset = proposal ? 2 : 4;

  for (int i = 0; i <= rows + 1; ++i) {
    const int width = (i == 0 || i == 1 || i == rows + 1) ? 2 : 1;
    DrawLine(0, 0, 0, width, x, top - f * i, x + cw, top - f * i);
  }
  for (double edge : edges) {
    const int ex = static_cast<int>(x + cw * edge);
    DrawLine(0, 0, 0, 2, ex, top, ex, top - f);
  }
  for (std::size_t j = 0; j < edges.size(); ++j) {
    const int ex = static_cast<int>(x + cw * edges[j]);
    const int width = (j == 0 || j + 1 == edges.size()) ? 2 : 1;
    DrawLine(0, 0, 0, width, ex, top - f, ex, top - f * (rows + 1));
  }

  const int headerY = static_cast<int>(top - 0.7 * f);
  const auto left = [&](std::size_t c) { return x + cw * edges[c] + inset; };
  const auto right = [&](std::size_t c) { return x + cw * edges[c + 1]; };
  for (std::size_t c = 0; c < 15; ++c) {
    PutInCell(fontNumber, headerSize, 2, left(c), headerY, right(c),
              window_->solutionHeaders[c]);
  }
  for (int r = 1; r <= rows; ++r) {
    // The Proposal row is the grid row of the selected solution, wherever the grid is
    // scrolled to; the Selections rows are those the grid shows.
    const SolutionRow& cells = CellsOf(*window_, proposal ? window_->gridRow : r);
    for (std::size_t c = 0; c < 15; ++c) {
      PutInCell(fontNumber, fontSize, 1, left(c), headerY - f * r, right(c), cells[c]);
    }
  }
}
