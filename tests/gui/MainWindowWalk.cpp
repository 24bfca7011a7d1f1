#include "MainWindowWalk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "ScriptedDialogs.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "engine/ScheduleColumns.h"
#include "mainwindow/ProjectFile.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"

namespace {

const char* const kWalkStepNames[WalkStep::kKinds] = {
    "TypeDuty", "MakeSelection", "PickRow", "Add",      "LineClick", "ViewPrevious",
    "ViewNext", "Reset",         "DriverRpm", "Criteria", "Curve",     "Units",
    "Save",     "Open",          "New",     "Drawing"};

// The stored fans as their file holds them: every column's bytes, the customer, the job
// location and the count.
std::string WalkFileImage(const Schedule& s) {
  std::string image = std::to_string(s.EntryCount) + "|" + FixedText(s.Customer) + "|" +
                      FixedText(s.JobLocation) + "|";
  for (int i = 0; i + 1 < s.EntryCount; ++i) {
    const auto* entry = reinterpret_cast<const char*>(&s.Entries[i]);
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      image.append(entry + column.offset, column.size);
    }
  }
  return image;
}

// The highest of an entry's three temperatures in whole °F, as its search rates it.
int WalkRatingTemperature(const ScheduleEntry& e) {
  const double highest = std::max({+e.AirState.TEMP, +e.STARTTEMP, +e.MAXTEMP});
  return static_cast<int>(std::clamp(std::trunc(highest), double{INT_MIN}, double{INT_MAX}));
}

double WalkRoundHalfUp(double value) { return std::floor(value + 0.5); }

}  // namespace

std::ostream& operator<<(std::ostream& os, const WalkStep& step) {
  const bool known = step.kind >= 0 && step.kind < WalkStep::kKinds;
  return os << "{WalkStep::" << (known ? kWalkStepNames[step.kind] : "?") << ", " << step.a
            << ", " << step.b << "}";
}

void MainWindowWalk::SetUp() {
  SampleProgram::SetUp();
  if (HasFatalFailure()) return;
  previousHandler_ = platform::SetMessageHandler(
      [this](const std::string& text, const std::string&, platform::Buttons buttons) {
        stepMessages_.push_back(text);
        if (buttons == platform::Buttons::YesNo || buttons == platform::Buttons::YesNoCancel) {
          return answer_;
        }
        return platform::Answer::Ok;
      });
  platform::qt::DesktopHooks hooks = platform::qt::Desktop();
  hooks.openFileDialog = [this](const platform::qt::FileDialogRequest&) { return openName_; };
  hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) { return saveName_; };
  hooks.shellOpen = [](const QString&) { return true; };
  hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
}

void MainWindowWalk::TearDown() {
  hooks_.reset();
  if (schedule) schedule->IsModified = 0;
  platform::SetMessageHandler(previousHandler_);
  SampleProgram::TearDown();
}

std::string MainWindowWalk::Walk(const std::vector<WalkStep>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    stepMessages_.clear();
    problem_.clear();
    platform::qt::RunHandler([&] { Run(steps[i]); });
    QApplication::processEvents();
    mostStoredLines_ = std::max(mostStoredLines_, schedule->EntryCount - 1);
    const std::string broken = problem_.empty() ? Broken(steps[i]) : problem_;
    if (!broken.empty()) {
      std::ostringstream os;
      os << "after step " << i << " " << steps[i] << ": " << broken;
      for (const std::string& m : stepMessages_) os << "\n  message: " << m;
      return os.str();
    }
  }
  return {};
}

void MainWindowWalk::EnterDuty(int a, int b) {
  w->TabControl->setCurrentIndex(PageConditions);
  QComboBox* types = w->ComboBoxFanName;
  types->setCurrentIndex(a % types->count());
  w->ComboBoxFanNameChange();
  const FanRecord* record = fanDBF->GetFan(w->FanTypeCode.c_str(), 3);
  if (record == nullptr) record = fanDBF->GetFan(w->FanTypeCode.c_str(), 0);
  if (record == nullptr) return;
  // From a duty well inside the size's curve to one no fan meets.
  const double scales[] = {1.0, 0.6, 1.2, 0.9, 40.0};
  const FanData fan(*record, false, true);
  const double flow = std::round(0.6 * record->WOV);
  const double pressure = scales[b % 5] * fan.StaticPressure(flow, record->BaseRPM, 0.075, 100.0);
  const auto& factor = pdfFanCurves->unitFactor;
  w->EditCFM->setText(QString::number(std::round(flow * factor[factorslot::kVolume])));
  w->EditSP->setText(
      QString::number(std::floor(pressure * factor[factorslot::kPressure] * 10.0) / 10.0));
  w->ComboBoxDrive->setCurrentIndex(b % 6 == 5 ? 1 : 0);
  w->EditFanWidth->setText(b % 4 == 3 ? QStringLiteral("90%") : QStringLiteral("100%"));
  w->EditRPM->setText(QStringLiteral("1750"));
  pageTouched_ = true;
}

void MainWindowWalk::SwitchUnitsTo(int system) {
  FormUnits->show();
  if (system == 0) {
    FormUnits->ButtonEnglishClick();
  } else {
    FormUnits->ButtonMetricClick();
    (system == 1 ? FormUnits->RadioButtonmhr : FormUnits->RadioButtonmsec)->setChecked(true);
    (system == 1 ? FormUnits->RadioButtonPa : FormUnits->RadioButtonkPa)->setChecked(true);
  }
  FormUnits->close();
  QApplication::processEvents();
}

void MainWindowWalk::Run(const WalkStep& step) {
  using platform::Answer;
  answer_ = step.a % 2 ? Answer::Yes : Answer::No;
  // A save dialog always gets a new name; the open dialog one of the saved files.
  saveName_ = QString::fromStdString((w->ScheduleFolder / ("walk" + std::to_string(saves_++))).string());
  openName_.reset();
  if (!savedFiles_.empty()) {
    openName_ = QString::fromStdString(savedFiles_[static_cast<std::size_t>(step.b) % savedFiles_.size()]);
  }
  const int count = schedule->EntryCount;
  switch (step.kind) {
    case WalkStep::TypeDuty:
      EnterDuty(step.a, step.b);
      break;
    case WalkStep::MakeSelection:
      // Mostly on a duty typed just before, as a user does.
      if (step.b % 3 != 2) EnterDuty(step.a, step.b / 3);
      w->TabControl->setCurrentIndex(PageConditions);
      w->ButtonMakeASelection->click();
      break;
    case WalkStep::PickRow:
      w->TabControl->setCurrentIndex(PageSelections);
      if (findSolution->SolutionCount > 0) {
        w->StringGridSolution->SetRow(1 + step.a % std::min(findSolution->SolutionCount, 4));
      }
      break;
    case WalkStep::Add:
      w->TabControl->setCurrentIndex(PageSelections);
      w->AddFanButton->click();
      pageTouched_ = false;
      break;
    case WalkStep::LineClick: {
      w->TabControl->setCurrentIndex(PageSchedule);
      const int row = 1 + step.a % count;
      if (w->StringGridScheduleList->Row() == row) {
        w->StringGridScheduleListClick();
      } else {
        w->StringGridScheduleList->SetRow(row);
      }
      pageTouched_ = false;
      break;
    }
    case WalkStep::ViewPrevious:
    case WalkStep::ViewNext:
      w->TabControl->setCurrentIndex(PageConditions);
      (step.kind == WalkStep::ViewPrevious ? w->ButtonPreviousFan : w->ButtonNextFan)->click();
      pageTouched_ = false;
      break;
    case WalkStep::Reset:
      w->TabControl->setCurrentIndex(PageConditions);
      w->ButtonReset->click();
      pageTouched_ = true;
      break;
    case WalkStep::DriverRpm: {
      ScriptedDialogs dialogs([&](QDialog&) {
        if (step.a % 3 == 2) return;  // cancelled
        (step.a % 3 ? FormSelectDriverRPM->RadioButton50 : FormSelectDriverRPM->RadioButton60)
            ->setChecked(true);
        FormSelectDriverRPM->ComboBoxRPM->setCurrentIndex(step.b % 6);
        FormSelectDriverRPM->ButtonOKClick();
      });
      w->ButtonDriverRPM->click();
      pageTouched_ = true;
      break;
    }
    case WalkStep::Criteria: {
      ScriptedDialogs dialogs([&](QDialog&) {
        if (step.a % 3 == 2) return;  // cancelled
        FormSelCriteria->CheckBoxRPM->setChecked(step.a % 3 == 1);
        FormSelCriteria->EditRPM->setText(QString::number(1200 + 100 * (step.b % 8)));
        QComboBox* sizes = FormSelCriteria->ComboBoxFanSizeList;
        if (sizes->count() > 0) sizes->setCurrentIndex(step.b % 3 == 2 ? step.b % sizes->count() : 0);
        FormSelCriteria->ButtonOKClick();
      });
      w->ButtonAlterCriteria->click();
      break;
    }
    case WalkStep::Curve:
      w->ButtonGenerateRPMCurve->click();
      if (FormGraphSelectedOutput) FormGraphSelectedOutput->hide();
      pageTouched_ = true;
      break;
    case WalkStep::Units: {
      const int target = step.a % 3;
      SwitchUnitsTo(target);
      if (kWalkChecksUnitRoundTrip && !pageTouched_) {
        const std::string before = ConditionsPageTexts();
        SwitchUnitsTo((target + 1 + step.b % 2) % 3);
        SwitchUnitsTo(target);
        ++unitRoundTrips_;
        const std::string after = ConditionsPageTexts();
        if (after != before) problem_ = "a units round trip changed the page:\n  " + before + "\n  " + after;
      }
      pageTouched_ = false;
      break;
    }
    case WalkStep::Save: {
      w->Save1->trigger();
      if (schedule->IsModified == 0 && !schedule->IsUntitled && schedule->EntryCount > 1) {
        const std::string file = ProjectFileName;
        if (std::find(savedFiles_.begin(), savedFiles_.end(), file) == savedFiles_.end()) {
          savedFiles_.push_back(file);
        }
        auto back = std::make_unique<Schedule>();
        projectfile::Read(file, *back);
        if (WalkFileImage(*back) != WalkFileImage(*schedule)) {
          problem_ = "the saved project reads back otherwise";
        }
      }
      break;
    }
    case WalkStep::Open:
      if (!openName_) break;
      w->Open1->trigger();
      ++opened_;
      pageTouched_ = false;
      break;
    case WalkStep::New:
      w->New1->trigger();
      pageTouched_ = false;
      break;
    case WalkStep::Drawing:
      if (w->TabControl->isTabVisible(PageDrawing)) {
        w->TabControl->setCurrentIndex(PageDrawing);
        ++drawingChecks_;
        if (kWalkChecksDrawingTab) problem_ = DrawingTabProblem();
      }
      break;
    default:
      break;
  }
  // A save inside New or Open (answered Yes) adds a file to open later.
  const std::string saved = saveName_->toStdString() + ".MDB";
  if (std::filesystem::exists(saved) &&
      std::find(savedFiles_.begin(), savedFiles_.end(), saved) == savedFiles_.end()) {
    savedFiles_.push_back(saved);
  }
}

std::string MainWindowWalk::Broken(const WalkStep&) {
  std::string problem = StoredLinesProblem();
  if (problem.empty()) problem = ModifiedFlagProblem();
  return problem;
}

std::string MainWindowWalk::StoredLinesProblem() const {
  auto scratch = std::make_unique<Schedule>(*schedule);
  for (int i = 0; i + 1 < schedule->EntryCount; ++i) {
    const ScheduleEntry& line = schedule->Entries[i];
    const std::string name = "line " + std::to_string(i) + " (size " +
                             platform::FloatToStr(line.SIZE) + ")";
    for (const ScheduleColumn& column : kScheduleEntryColumns) {
      if (column.kind == ColumnKind::Double && !std::isfinite(GetColumnDouble(line, column))) {
        return name + ": " + column.name + " is not finite";
      }
    }
    // The line's size searched again for its own duty.
    scratch->CurrentEntry = i;
    scratch->Entries[i].SpecificSize = static_cast<std::uint16_t>(line.SIZE);
    FindSolution search;
    search.Search(*fanDBF, *scratch, WalkRatingTemperature(line), nullptr);
    const SolutionRecord* found = nullptr;
    for (int s = 0; s < search.SolutionCount; ++s) {
      if (search.Solutions[s].FanSize == line.SIZE) found = &search.Solutions[s];
    }
    if (found == nullptr) return name + ": a search of its duty does not list its size";
    if (line.DIRECTDRIVE == 0 ? line.RPM != static_cast<std::int32_t>(std::trunc(found->Speed))
                              : line.WIDTH != WalkRoundHalfUp(found->Width)) {
      return name + ": its speed or width is not the one searched for its duty (RPM " +
             std::to_string(line.RPM) + ", width " + platform::FloatToStr(line.WIDTH) +
             "; searched " + platform::FloatToStr(found->Speed) + " rpm, " +
             platform::FloatToStr(found->Width) + " %)";
    }
    if (std::abs(line.BHP - found->BrakeHP) > 0.051 * found->BrakeHP + 0.01) {
      return name + ": its power " + platform::FloatToStr(line.BHP) + " is not the " +
             platform::FloatToStr(found->BrakeHP) + " searched for its duty";
    }
  }
  return {};
}

std::string MainWindowWalk::ModifiedFlagProblem() const {
  auto file = std::make_unique<Schedule>();
  if (schedule->IsUntitled) {
    file->Reset();
  } else {
    projectfile::Read(ProjectFileName, *file);
  }
  const bool differs = WalkFileImage(*schedule) != WalkFileImage(*file);
  if (differs == (schedule->IsModified != 0)) return {};
  return differs ? "the schedule differs from its file but is not marked modified"
                 : "the project is marked modified but equals its file";
}

std::string MainWindowWalk::DrawingTabProblem() const {
  if (findSolution->SelectedIndex < 0 ||
      findSolution->SelectedIndex >= findSolution->SolutionCount) {
    return {};
  }
  const SolutionRecord& s = findSolution->Solutions[findSolution->SelectedIndex];
  // A type without drawings shows another.
  if (w->ComboBoxFanName2->currentText().left(5).trimmed().toStdString() != FixedText(s.ModelCode)) {
    return {};
  }
  const std::string size = w->ComboBoxSize->currentText().toStdString();
  if (size != std::to_string(s.FanSize)) {
    return "the Drawing tab shows size " + size + ", the selected fan is " + std::to_string(s.FanSize);
  }
  const bool direct = findSolution->SearchedEntry.DIRECTDRIVE != 0;
  if (!direct && w->EditSpeed->text().toStdString() != platform::FloatToStr(s.Speed)) {
    return "the Drawing tab shows speed " + w->EditSpeed->text().toStdString() +
           ", the selected fan runs at " + platform::FloatToStr(s.Speed);
  }
  const double factor = pdfFanCurves->unitFactor[factorslot::kPower];
  const double motor = s.BrakeHP * (direct ? 1.0 : 1.03) * factor;
  if (w->EditPower->text().toStdString() != pdfFanCurves->FormatValue(motor)) {
    return "the Drawing tab shows power " + w->EditPower->text().toStdString() +
           ", the selected fan needs " + platform::FloatToStr(motor);
  }
  return {};
}
