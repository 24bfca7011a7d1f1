// The solution grid and the result pages follow the solutions they show: a point moved on
// its curves, or a solution changed in any other way, is shown at once.
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "engine/FindSolution.h"
#include "engine/SolutionRecord.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "output/ResultPages.h"
#include "output/SolutionGrid.h"
#include "platform/qt/PaintBox.h"

std::string TFormMainWindow::GridSolutionsTaken() const {
  if (!findSolution) return {};
  const int count = std::clamp(findSolution->SolutionCount, 0, FindSolution::kMaxSolutions);
  const int first = MoreFansScrollBar->value();
  std::string taken = std::to_string(count) + " " + std::to_string(first) + " ";
  for (int i = std::max(first, 0); i < std::min(count, first + kGridRows); ++i) {
    taken.append(reinterpret_cast<const char*>(&findSolution->Solutions[i]),
                 sizeof(SolutionRecord));
  }
  return taken;
}

void TFormMainWindow::FollowSolutions() {
  if (!findSolution || !fanDBF || GridSolutionsTaken() == GridFilledFrom) return;
  FillSolutionRows(GridEfficiency::SolutionsKept);
}

void TFormMainWindow::ShowMovedPoint(const SolutionRecord& s) {
  FollowSolutions();
  if (&s == SelectedSolution() && findSolution) {
    CurveState.operatingFlow = s.Flow;
    CurveState.operatingPointMoved = s.Flow != findSolution->SearchedEntry.ACFM;
  }
  PaintBoxCurves->update();
  PaintBoxProposal->update();
  PaintBoxSoundOutput->update();
}
