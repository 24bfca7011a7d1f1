// The results of the last search against the fan database that the database window edits: a
// size they list that is no longer in it clears them, and the status bar says why.
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/MainWindow.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Handler.h"
#include "platform/qt/PaintBox.h"

namespace {

const QString kResultsClearedText = QStringLiteral(
    "The results were cleared: a fan size they listed was deleted from the fan database. "
    "Please Make a Selection again.");

}  // namespace

bool TFormMainWindow::ResultsMatchDatabase() {
  if (!findSolution || !fanDBF || fanDBF->ListStamp() == ResultsListStamp) return true;
  ResultsListStamp = fanDBF->ListStamp();
  const int count = std::clamp(findSolution->SolutionCount, 0, FindSolution::kMaxSolutions);
  bool whole = true;
  for (int i = 0; i < count && whole; ++i) {
    whole = findSolution->SolutionFan(*fanDBF, findSolution->Solutions[i]) != nullptr;
  }
  if (whole) return true;

  // Nothing of the search is left to show, add, copy or put out.
  findSolution->SolutionCount = 0;
  findSolution->SelectedIndex = 0;
  findSolution->WidthRejected = 0;
  SolutionsAddable = false;
  ResultsCleared = true;
  CurrentSolution = nullptr;
  CurveState.fan = nullptr;
  CurveFanData.reset();
  GridMessagesOn = false;
  FillSolutionGrid();
  GridMessagesOn = true;
  const int page = TabControl->currentIndex();
  if (page >= PageSelections && page <= PageSound) EnablePageOutputs(ActivePageHasOutput());
  for (platform::qt::PaintBox* box :
       {PaintBoxSelections, PaintBoxCurves, PaintBoxProposal, PaintBoxSoundOutput}) {
    if (box) box->update();
  }
  // A normal status bar message: the status tips of the menus pass over it and leave it.
  if (!LabelResultsCleared) {
    LabelResultsCleared = new QLabel(kResultsClearedText, statusBar());
    LabelResultsCleared->setObjectName(QStringLiteral("LabelResultsCleared"));
    statusBar()->addWidget(LabelResultsCleared, 1);
  }
  LabelResultsCleared->show();
  statusBar()->show();  // made on first use, after the window was shown
  // Last: a type left without sizes stops the page's refill with the conversion error.
  if (page == PageDrawing) DrawingResultsCleared();
  return false;
}

void TFormMainWindow::ResultsSearched() {
  if (fanDBF) ResultsListStamp = fanDBF->ListStamp();
  ResultsCleared = false;
  if (LabelResultsCleared) LabelResultsCleared->hide();
}

void TFormMainWindow::CheckResultsAfterPaint() {
  if (!fanDBF || fanDBF->ListStamp() == ResultsListStamp) return;
  QTimer::singleShot(0, this, [this] { platform::qt::RunHandler([this] { ResultsMatchDatabase(); }); });
}

void TFormMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && FormMainWindow == this) {
    platform::qt::RunHandler([this] { ResultsMatchDatabase(); });
  }
}
