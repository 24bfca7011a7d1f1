// The Schedule page: the grid of stored fans and its refill, Add Current Fan to Schedule, the
// click on a line, View Previous and Next Fan, and cut, copy and paste of lines.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/PageText.h"
#include "mainwindow/Units.h"
#include "output/UnitText.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/SolutionGrid.h"
#include "platform/core/Convert.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"

using namespace pagetext;
using platform::qt::Guarded;

namespace {

template <size_t N>
QString ScreenField(const char (&field)[N]) {
  return ScreenText(FixedText(field));
}

QString Text(const std::string& ascii) { return QString::fromStdString(ascii); }

// The size's whole number; a value no size can have (a damaged project) gives 0.
std::uint16_t WholeSize(double size) {
  if (!(size > -1.0 && size < std::numeric_limits<std::uint16_t>::max() + 1.0)) return 0;
  return static_cast<std::uint16_t>(size);
}

// A number truncated toward zero into a 32-bit field; beyond its range it stops at the limit.
std::int32_t Truncated(double value) {
  if (!(value > std::numeric_limits<std::int32_t>::min() - 1.0)) {
    return std::isnan(value) ? 0 : std::numeric_limits<std::int32_t>::min();
  }
  if (!(value < std::numeric_limits<std::int32_t>::max() + 1.0)) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

void TFormMainWindow::ConnectScheduleHandlers() {
  StringGrid* grid = StringGridScheduleList;
  connect(grid, &StringGrid::Click, this,
          Guarded(this, &TFormMainWindow::StringGridScheduleListClick));
  connect(grid, &StringGrid::Entered, this, Guarded(this, &TFormMainWindow::ScheduleSheetEnter));
  connect(AddFanButton, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::AddFanButtonClick));
  connect(ButtonPreviousFan, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::ButtonPreviousFanClick));
  connect(ButtonNextFan, &QPushButton::clicked, this,
          Guarded(this, &TFormMainWindow::ButtonNextFanClick));
  connect(Delete, &QPushButton::clicked, this, Guarded(this, &TFormMainWindow::DeleteClick));
  connect(Cut1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::DeleteClick));
  connect(Copy1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::Copy1Click));
  connect(Paste1, &QAction::triggered, this, Guarded(this, &TFormMainWindow::Paste1Click));
  connect(PopupMenu1, &QMenu::aboutToShow, this,
          Guarded(this, &TFormMainWindow::PopupMenu1Popup));
}

void TFormMainWindow::RefreshSchedule() {
  if (schedule) RefreshScheduleAt(schedule->CurrentEntry + 1);
}

void TFormMainWindow::RefreshScheduleAt(int shownRow) {
  if (!schedule || !pdfFanCurves) return;
  const int count = schedule->EntryCount;
  for (int page : {PageSelections, PageCurve, PageProposal, PageSound}) {
    TabControl->setTabVisible(page, count > 1);
  }

  const QString customer = ScreenField(schedule->Customer);
  const QString jobLocation = ScreenField(schedule->JobLocation);
  ShowWholeText(EditCustomerID, customer, kCustomerTyped);
  ShowWholeText(EditJobLocation, jobLocation, kJobLocationTyped);
  Label16->setGeometry(ScheduleTitleRect(PageWidth, PageHeight, 0, Label16->sizeHint().height()));
  Label17->setGeometry(ScheduleTitleRect(PageWidth, PageHeight, 1, Label17->sizeHint().height()));
  Label16->setText(customer);
  Label17->setText(jobLocation);

  StringGrid* grid = StringGridScheduleList;
  grid->SetRowCount(count + 1);
  for (int row = 1; row <= count; ++row) {
    for (int c = 0; c < grid->columnCount(); ++c) grid->SetCell(c, row, QString());
  }
  PDFFanCurves& units = *pdfFanCurves;
  const auto& factor = units.unitFactor;
  for (int i = 0; i + 1 < count; ++i) {
    ScheduleEntry& e = schedule->Entries[i];
    const int row = i + 1;
    grid->SetCell(0, row, ScreenField(e.TAG));
    grid->SetCell(1, row, Text(platform::FloatToStr(e.SIZE)));
    grid->SetCell(2, row, ScreenField(e.TYPE));
    grid->SetCell(3, row, ScreenField(e.CL));
    grid->SetCell(4, row, Text(platform::FloatToStr(e.WIDTH) + " %"));
    grid->SetCell(5, row, Text(units.FormatValue(e.ACFM * factor[factorslot::kVolume])));
    grid->SetCell(6, row, Text(units.FormatValue(e.SP * factor[factorslot::kPressure])));
    grid->SetCell(7, row, Text(platform::IntToStr(e.RPM)));
    grid->SetCell(8, row, Text(units.FormatValue(e.BHP * factor[factorslot::kPower])));
    grid->SetCell(9, row, Text("   " + TFormUnits::FormatFixed4(e.AirState.DENSITY *
                                                                factor[factorslot::kDensity])));
    grid->SetCell(10, row, Text(platform::FloatToStr(e.SE)));
    grid->SetCell(11, row, Text(platform::FloatToStr(e.LWA)));
    e.SpecificSize = WholeSize(e.SIZE);
  }
  grid->SetRow(shownRow);

  ShowConditions();

  const int row = grid->Row();
  if (count > 1) ButtonNextFan->setEnabled(row < count - 1);
  if (count > 2) ButtonPreviousFan->setEnabled(row != 1);
  Label4->setText(QStringLiteral("Accessories"));
}

const SolutionRecord* TFormMainWindow::ChosenSolution() const {
  if (!findSolution || !SolutionsAddable) return nullptr;
  const int row = StringGridSolution->Row();
  if (RecordText(StringGridSolution->Cell(0, row)).empty()) return nullptr;
  const int index = row + MoreFansScrollBar->value() - 1;
  if (index < 0 || index >= findSolution->SolutionCount) return nullptr;
  return &findSolution->Solutions[index];
}

void TFormMainWindow::StoreChosenSolution(ScheduleEntry& entry) {
  const SolutionRecord* chosen = ChosenSolution();
  if (chosen == nullptr) return;
  const StringGrid* grid = StringGridSolution;
  const int row = grid->Row();
  const auto cell = [&](int column) { return RecordText(grid->Cell(column, row)); };

  // The figures of the solution itself: the grid shows them rounded to its units.
  entry.SIZE = chosen->FanSize;
  // The width (belt drive) or the speed (direct drive) is the one searched, which the entry
  // holds: the page may show another since.
  if (entry.DIRECTDRIVE == 0) {
    entry.RPM = Truncated(chosen->Speed);
  } else {
    entry.WIDTH = unittext::RoundHalfUp(chosen->Width);
  }
  SetFixedText(entry.CL, cell(2));
  // Power, efficiency and sound of the one point the solution holds, the last two rounded as
  // the grid shows them: the grid's text may not have been refilled since the point moved.
  entry.BHP = chosen->BrakeHP;
  entry.SE = RoundedEfficiency(chosen->StaticEff);
  entry.LWA = static_cast<double>(RoundedLwA(chosen->LwA));
}

bool TFormMainWindow::WorkingRowSearched() const {
  if (!schedule || ChosenSolution() == nullptr) return false;
  // The working entry still holds the duty of the search, apart from what the search and
  // the page's enter step add to it.
  const ScheduleEntry& searched = findSolution->SearchedEntry;
  ScheduleEntry working = schedule->Entries[schedule->EntryCount - 1];
  working.ADDONLOSS = searched.ADDONLOSS;
  working.SpecificSize = searched.SpecificSize;
  std::memcpy(working.SELECTIONSTRING, searched.SELECTIONSTRING, sizeof working.SELECTIONSTRING);
  return std::memcmp(&working, &searched, sizeof working) == 0;
}

bool TFormMainWindow::OverwriteScheduleLine(int row) {
  // The duty searched with its solution replaces the line.
  schedule->Entries[schedule->EntryCount - 1] = findSolution->SearchedEntry;
  StoreChosenSolution(schedule->Entries[schedule->EntryCount - 1]);
  schedule->DeleteEntries(row, row);
  const int working = schedule->EntryCount - 1;
  schedule->CopyEntries(working, working);
  schedule->PasteEntries(row - 1);
  // The schedule clipboard now holds the line just stored.
  ClipboardStorable = true;
  return true;
}

bool TFormMainWindow::AppendWorkingEntry() {
  // The duty searched (also when a stored line is on the page) with its solution becomes the
  // last line, and the page fills a new working entry.
  schedule->Entries[schedule->EntryCount - 1] = findSolution->SearchedEntry;
  StoreChosenSolution(schedule->Entries[schedule->EntryCount - 1]);
  const int added = schedule->EntryCount;
  std::memset(static_cast<void*>(&schedule->Entries[added]), 0, sizeof(ScheduleEntry));
  schedule->EntryCount = static_cast<std::uint16_t>(added + 1);
  schedule->CurrentEntry = added;
  if (!StoreConditions(true, added)) return false;
  SetFixedText(schedule->Entries[added].SELECTIONSTRING, "Computer Select");
  return true;
}

void TFormMainWindow::AddFanButtonClick() {
  if (!schedule) return;
  const int count = schedule->EntryCount;
  if (count >= Schedule::kMaxEntries) {
    platform::ShowMessage("Can not add a new Solution.  Project is full.", "Schedule Full");
    return;
  }
  // Only a row of a search can be stored, with the duty it was searched for, while the fan
  // database still holds its sizes.
  ResultsMatchDatabase();
  if (ChosenSolution() == nullptr) {
    platform::ShowMessage("There is no selected fan to add.  Please Make a Selection first.",
                          "Add Fan Error");
    return;
  }
  const int row = StringGridScheduleList->Row();
  const bool storedLine = row >= 1 && row < count;
  const bool overwrite =
      storedLine && platform::ShowMessage("Overwrite current fan in the schedule?",
                                          "Overwrite or Add",
                                          platform::Buttons::YesNo) == platform::Answer::Yes;
  // An Add refused by a page check or ended by a conversion error changes nothing: the
  // schedule, the grid and the modified flag stay, and so does the page the user typed.
  const auto before = std::make_unique<Schedule>(*schedule);
  bool added = false;
  try {
    added = overwrite ? OverwriteScheduleLine(row) : AppendWorkingEntry();
  } catch (...) {
    *schedule = *before;
    throw;
  }
  if (!added) {
    *schedule = *before;
    return;
  }
  RefreshSchedule();
  const ScheduleEntry& current = schedule->Current();
  if (current.WIDTH == 100.0 || current.DIRECTDRIVE != 0) {
    schedule->Entries[schedule->EntryCount - 1].WIDTH = 100.0;
  }
  // A line stored over by the same fan leaves the project as it was.
  const std::size_t stored = sizeof(ScheduleEntry) * static_cast<std::size_t>(count - 1);
  schedule->IsModified = before->IsModified || schedule->EntryCount != count ||
                         std::memcmp(before->Entries, schedule->Entries, stored) != 0;
  StringGridScheduleList->SetRow(schedule->EntryCount);
}

void TFormMainWindow::StringGridScheduleListClick() {
  if (!schedule) return;
  const int row = StringGridScheduleList->Row();
  const int count = schedule->EntryCount;
  if (row < 1 || row > count) return;
  schedule->CurrentEntry = row - 1;
  if (row - 1 < count - 1) {
    const ScheduleEntry& clicked = schedule->Entries[row - 1];
    schedule->Entries[count - 1] = clicked;
    RerunSelection();
    if (findSolution) {
      const int listed = std::min(findSolution->SolutionCount, 10);
      StringGridSolution->SetRowCount(std::max(findSolution->SolutionCount, 4) + 1);
      // The solution of the line's size; without one the first solution stays selected.
      for (int i = 0; i < listed; ++i) {
        if (findSolution->Solutions[i].FanSize == clicked.SIZE) {
          findSolution->SelectedIndex = i;
          StringGridSolution->SetRow(i + 1);
          break;
        }
      }
    }
    if (RowClickPageFlip) {
      TabControl->setCurrentIndex(PageSelections);
      TabControl->setCurrentIndex(PageSchedule);
      RowClickPageFlip = 0;
    }
  } else {
    SetFixedText(schedule->Entries[count - 1].SELECTIONSTRING, "Computer Select");
  }
  RefreshSchedule();
}

void TFormMainWindow::ScheduleSheetEnter() {
  CB->setEnabled(false);
  const bool stored = schedule && schedule->EntryCount >= 2;
  Print->setEnabled(stored);
  ToolButton5->setEnabled(stored);
  ToolButton6->setEnabled(stored);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputSchedule;
}

void TFormMainWindow::ScheduleSheetExit() {
  CB->setEnabled(true);
  if (pdfFanCurves) pdfFanCurves->outputKind = OutputNone;
}

void TFormMainWindow::ButtonPreviousFanClick() {
  if (!schedule) return;
  StringGrid* grid = StringGridScheduleList;
  const int count = schedule->EntryCount;
  int row = grid->Row();
  if (row == count) row = count - 1;
  // Never above the first stored line.
  if (row - 1 < 1) return;
  grid->SetRow(row);
  grid->SetRow(row - 1);
  schedule->CurrentEntry = grid->Row() - 1;
  RefreshSchedule();
}

void TFormMainWindow::ButtonNextFanClick() {
  if (!schedule) return;
  StringGrid* grid = StringGridScheduleList;
  const int row = grid->Row();
  // Never past the last stored line.
  if (row < 1 || row + 1 > schedule->EntryCount - 1) return;
  grid->SetRow(row + 1);
  schedule->CurrentEntry = grid->Row() - 1;
  RefreshSchedule();
}

void TFormMainWindow::DeleteClick() {
  if (!schedule) return;
  const StringGrid::Range rows = StringGridScheduleList->Selection();
  const int count = schedule->EntryCount;
  schedule->DeleteEntries(std::max(rows.top, 0), std::max(rows.bottom, 0));
  // Cut lines are stored lines: they can be pasted.
  if (schedule->EntryCount != count) ClipboardStorable = true;
  RefreshSchedule();
}

void TFormMainWindow::Copy1Click() {
  if (!schedule) return;
  ResultsMatchDatabase();
  const StringGrid::Range rows = StringGridScheduleList->Selection();
  const int first = std::max(rows.top - 1, 0);
  const int last = std::min(std::max(rows.bottom - 1, 0), schedule->EntryCount - 1);
  schedule->CopyEntries(first, last);
  ClipboardStorable = true;
  // The working row is copied as Add would store it, the duty just searched with its chosen
  // solution; without a search of its duty it holds no fan to paste.
  const int working = schedule->EntryCount - 1;
  if (first <= working && working <= last) {
    ScheduleEntry& copied = schedule->Clipboard[working - first];
    if (WorkingRowSearched()) {
      copied = findSolution->SearchedEntry;
      StoreChosenSolution(copied);
    } else {
      ClipboardStorable = false;
    }
  }
}

void TFormMainWindow::Paste1Click() {
  if (!schedule || schedule->ClipboardCount <= 0) return;
  if (schedule->EntryCount + schedule->ClipboardCount > Schedule::kMaxEntries) {
    platform::ShowMessage("Can not add a new Solution.  Project is full.", "Schedule Full");
    return;
  }
  if (!ClipboardStorable) {
    platform::ShowMessage("There is no selected fan to add.  Please Make a Selection first.",
                          "Paste Error");
    return;
  }
  const int top = std::max(StringGridScheduleList->Selection().top, 1);
  const int position = std::min(top - 1, schedule->EntryCount - 1);
  schedule->PasteEntries(position);
  RefreshSchedule();
  StringGridScheduleList->SetSelection(position + 1, position + schedule->ClipboardCount);
}

void TFormMainWindow::PopupMenu1Popup() {
  if (!schedule) return;
  Paste1->setEnabled(schedule->ClipboardCount > 0);
  Cut1->setEnabled(schedule->EntryCount != 0);
  Copy1->setEnabled(schedule->EntryCount != 0);
}
