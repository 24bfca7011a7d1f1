// Make Selection and its companions: the search for the page's duty, the rerun for a stored
// entry, the single-size curve, the driver speed and criteria dialogs, Reset, and the sound
// results that every search leaves on this window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "output/UnitText.h"
#include "mainwindow/PageText.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "platform/qt/StringGrid.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/ModalDialog.h"

using namespace pagetext;

namespace {

// Reports an empty search or dropped widths; true when there are solutions.
bool ReportSearch(const FindSolution& search) {
  if (search.SolutionCount > 0) {
    if (search.WidthRejected) {
      platform::ShowMessage(
          "Fan selections resulted in widths that are not allowed.  These selections omitted.",
          "Width Error");
    }
    return true;
  }
  platform::ShowMessage(
      "Operating Conditions do not meet the specifications for the selected fan type.",
      "Condition Error");
  return false;
}

// The highest of the entry's three temperatures in whole °F: what its selection was rated at.
int EntryMaxTemperatureF(const ScheduleEntry& entry) {
  const double highest = std::max({+entry.AirState.TEMP, +entry.STARTTEMP, +entry.MAXTEMP});
  if (!(highest > INT_MIN)) return std::isnan(highest) ? 0 : INT_MIN;
  if (!(highest < INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(highest));
}

}  // namespace

void TFormMainWindow::SoundPowerComputed(const double octaveBandLw[8], double lwa) {
  if (findSolution) CurrentInput = &findSolution->SearchedEntry;
  std::copy(octaveBandLw, octaveBandLw + 8, OctaveBandLw.begin());
  SoundPowerLwA = lwa;
  if (pdfFanCurves) {
    std::copy(octaveBandLw, octaveBandLw + 8, pdfFanCurves->octaveBandLw.begin());
    pdfFanCurves->soundPowerLwA = lwa;
  }
}

int TFormMainWindow::RunSearch(int maxTemperatureF) {
  if (!findSolution || !fanDBF || !schedule) return 0;
  SearchTemperatureF = maxTemperatureF;
  findSolution->Search(*fanDBF, *schedule, maxTemperatureF, this);
  ResultsSearched();
  SolutionsAddable = findSolution->SolutionCount > 0;
  // No row of an earlier search may stay in the grid for Add to read.
  if (!SolutionsAddable) {
    GridMessagesOn = false;
    FillSolutionGrid();
    GridMessagesOn = true;
  }
  return findSolution->SolutionCount;
}

int TFormMainWindow::WorkOnWorkingEntry() {
  const int working = schedule->EntryCount - 1;
  if (schedule->CurrentEntry != working) {
    schedule->Entries[working] = schedule->Current();
    schedule->CurrentEntry = working;
  }
  return working;
}

void TFormMainWindow::RerunSelection() {
  if (!schedule) return;
  // A stored fan is rated at its own temperatures, whatever the last selection or the units.
  const int temperatureF = EntryMaxTemperatureF(schedule->Current());
  MaxTemperature = static_cast<std::int32_t>(
      TFormUnits::ByUnitSystem(temperatureF, TFormUnits::FahrenheitToCelsius(temperatureF)));
  RunSearch(temperatureF);
  if (findSolution && ReportSearch(*findSolution)) findSolution->SelectedIndex = 0;
}

void TFormMainWindow::ButtonMakeASelectionClick() {
  MoreFansScrollBar->setValue(0);
  if (!schedule) return;
  // A stored line brought onto the page is searched in the working entry: the line keeps its
  // duty and its solution until Add stores the new pair.
  const int working = schedule->EntryCount - 1;
  const int current = schedule->CurrentEntry;
  if (current != working) {
    const ScheduleEntry previous = schedule->Entries[working];
    schedule->Entries[working] = schedule->Entries[current];
    bool stored = false;
    try {
      stored = StoreConditions(true, working);
    } catch (...) {
      schedule->Entries[working] = previous;
      throw;
    }
    if (!stored) {
      schedule->Entries[working] = previous;
      return;
    }
    schedule->CurrentEntry = working;
  } else if (!StoreConditions(true, working)) {
    return;
  }

  for (int page : {PageSelections, PageCurve, PageProposal, PageSound}) {
    TabControl->setTabVisible(page, true);
  }
  // Once a project has a file the caption names it, and every size is searched again.
  if (windowTitle().size() > 25) schedule->Current().SpecificSize = 0;
  const int item = ComboBoxFanName->currentIndex();
  TabControl->setTabVisible(PageDrawing, item >= 0 && item < kMaxFanTypes && TypeHasDrawings[item]);

  const int temperature = platform::StrToInt(FieldText(EditTempF));
  const int start = platform::StrToInt(FieldText(EditTemp));
  const int maxDesign = platform::StrToInt(FieldText(EditMaxDesignTemp));
  MaxTemperature = std::max({temperature, start, maxDesign});

  // The page as stored: the same figures in °F, exactly as a later re-run of the line reads them.
  RunSearch(EntryMaxTemperatureF(schedule->Current()));
  if (!findSolution || !ReportSearch(*findSolution)) return;
  findSolution->SelectedIndex = 0;
  TabControl->setCurrentIndex(PageSelections);
  StringGridSolution->SetRow(1);
}

void TFormMainWindow::ButtonGenerateRPMCurveClick() {
  if (!schedule || !findSolution) return;
  StoreConditions(false, WorkOnWorkingEntry());
  const ScheduleEntry& entry = schedule->Current();
  if (entry.SpecificSize == 0) {
    platform::ShowMessage("Specific Fan Size must be selected.", "Selection Criteria Error");
    return;
  }
  SolutionRecord& solution = findSolution->Solutions[0];
  solution = SolutionRecord{};
  solution.FanSize = entry.SpecificSize;
  std::memcpy(solution.ModelCode, entry.TYPE, sizeof solution.ModelCode);
  solution.Speed = entry.RPM;
  solution.Width = entry.WIDTH;
  findSolution->SearchedEntry = entry;
  findSolution->SolutionCount = 1;
  findSolution->SelectedIndex = 0;
  // One size at a speed is a curve to look at, not a selection for the schedule.
  SolutionsAddable = false;
  if (plotFanCurves) plotFanCurves->ShowGrid = 1;
  if (TFormGraphSelectedOutput* graph = FormGraphSelectedOutput) {
    graph->ShowClosures = 0;
    graph->CurveOnly = 1;
    graph->SystemCurveOnOutput = 1;
    graph->ShowSelected();
    graph->setWindowState(graph->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
}

void TFormMainWindow::ButtonDriverRPMClick() {
  if (!schedule) return;
  const int speed = platform::StrToInt(FieldText(EditRPM));
  schedule->Entries[WorkOnWorkingEntry()].RPM = speed;
  if (FormSelectDriverRPM) platform::qt::ShowModal(*FormSelectDriverRPM);
  SetFieldText(EditRPM, platform::IntToStr(schedule->Current().RPM));
}

void TFormMainWindow::ButtonAlterCriteriaClick() {
  if (!schedule) return;
  WorkOnWorkingEntry();
  if (FormSelCriteria) platform::qt::ShowModal(*FormSelCriteria);
  LabelSelection->setText(ScreenText(FixedText(schedule->Current().SELECTIONSTRING)));
}

void TFormMainWindow::ButtonResetClick() {
  // The list's change handler does not run: the metal list stays that of the previous type.
  ComboBoxFanName->setCurrentIndex(ComboBoxFanName->count() > 2 ? 2 : -1);
  EditCFM->setText(QStringLiteral("0"));
  EditSP->setText(QStringLiteral("0"));
  // Standard air in the units shown: 70 °F, start and maximum design temperature 0 °F and
  // 0.075 lb/ft³, the English texts as they always were.
  ShowFigure(EditTempF, 70.0);
  EditBarAlt->setText(QStringLiteral("0"));
  ComboBoxDrive->setCurrentIndex(0);
  EditFanWidth->setText(QStringLiteral("100%"));
  EditRPM->setText(QStringLiteral("1750"));
  ComboBoxMetalName->setCurrentIndex(ComboBoxMetalName->count() > 0 ? 0 : -1);
  EditInlet->setText(QStringLiteral("0"));
  EditASP->setText(QStringLiteral("0"));
  ShowFigure(EditTemp, 0.0);
  EditHumTemp->setText(QStringLiteral("0"));
  RadioButtonRelHum->setChecked(true);
  EditSpecGrav->setText(QStringLiteral("1"));
  ShowFigure(EditMaxDesignTemp, 0.0);
  ShowFigure(EditDensity, 0.075);
  if (unittext::EnglishInForce()) EditDensity->setText(QStringLiteral("0.075"));
  CheckBoxInletVanes->setChecked(false);
  CheckBoxArrangement3->setChecked(false);
  CheckBoxInletBox->setChecked(false);
  CheckBoxInletBoxDamper->setChecked(false);
  CheckBoxInletBoxDamper->setEnabled(false);
  CheckBoxInletBoxVanes->setChecked(false);
  CheckBoxOutletDamper->setChecked(false);
  CheckBoxEvase->setVisible(true);
  CheckBoxEvase->setChecked(false);
  if (FormSelCriteria && schedule) {
    WorkOnWorkingEntry();
    FormSelCriteria->ComboBoxFanSizeList->setCurrentIndex(0);
    FormSelCriteria->CheckBoxOV->setChecked(false);
    FormSelCriteria->CheckBoxBHP->setChecked(false);
    FormSelCriteria->CheckBoxRPM->setChecked(false);
    FormSelCriteria->ButtonOKClick();
  }
}
