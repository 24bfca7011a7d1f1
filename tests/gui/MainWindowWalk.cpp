#include "MainWindowWalk.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "ProgramLoop.h"
#include "ScriptedDialogs.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/ProjectFile.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/GraphSelectedOutput.h"
#include "output/UnitFactorTables.h"
#include "platform/core/Convert.h"
#include "platform/qt/Handler.h"
#include "platform/qt/StringGrid.h"

namespace {

const char* const kWalkStepNames[WalkStep::kKinds] = {
    "TypeDuty", "TypeField", "HotHumid", "MakeSelection", "PickRow", "Add",     "LineClick",
    "ViewPrevious", "ViewNext", "Reset", "DriverRpm",     "Criteria", "Curve",  "Units",
    "Save",     "Open",      "New",      "Drawing",       "Copy",     "Paste",  "Delete",
    "Exit",     "Pdf",       "StoreFan", "OddDuty"};

// The Conditions page's fields with what a user may type into each, in the units shown:
// ordinary figures, the ends of each range and beyond, and figures too large for a unit with
// a small factor. "toggle", "wb" and "rh" click the field's mode buttons instead.
struct WalkField {
  QLineEdit* TFormMainWindow::*field;
  // The exit handler, or none. A plain function: the sanitizer misreads a call through a member
  // pointer of a class with several bases.
  void (*leave)(TFormMainWindow&);
  std::vector<const char*> texts;
};

const std::vector<WalkField>& WalkFields() {
  static const std::vector<WalkField> fields = {
      {&TFormMainWindow::EditCFM, nullptr, {"0", "-10", "1e308", "25000", "abc"}},
      {&TFormMainWindow::EditSP, nullptr, {"0", "1e308", "2.5", "-1"}},
      {&TFormMainWindow::EditASP, nullptr, {"0", "0.5", "-1", "1e308"}},
      {&TFormMainWindow::EditTempF, [](TFormMainWindow& m) { m.EditTempFExit(); },
       {"70", "300", "-500", "450", "150", "-40", "5000"}},
      {&TFormMainWindow::EditTemp, [](TFormMainWindow& m) { m.EditTempExit(); }, {"70", "-500", "200", "-40"}},
      {&TFormMainWindow::EditMaxDesignTemp, nullptr, {"0", "800", "-40"}},
      {&TFormMainWindow::EditBarAlt, [](TFormMainWindow& m) { m.EditBarAltExit(); },
       {"0", "1000", "5000", "16000", "-2000", "14999", "29.92", "760", "toggle"}},
      {&TFormMainWindow::EditHumTemp, [](TFormMainWindow& m) { m.EditHumTempExit(); },
       {"0", "50", "80", "100", "120", "-5", "60", "wb", "rh"}},
      {&TFormMainWindow::EditInlet, [](TFormMainWindow& m) { m.EditInletExit(); },
       {"0", "-5", "-500", "1e308", "10"}},
      {&TFormMainWindow::EditSpecGrav, [](TFormMainWindow& m) { m.EditSpecGravExit(); },
       {"1", "0", "1.5", "1e308"}},
      {&TFormMainWindow::EditDensity, nullptr, {"0.06", "0.09", "1.2"}},
      {&TFormMainWindow::EditRPM, nullptr, {"1750", "0", "3600", "1e308"}},
      {&TFormMainWindow::EditFanWidth, nullptr, {"100%", "90%", "abc"}},
      // A letter the project's texts cannot hold.
      {&TFormMainWindow::EditFanTag, nullptr, {"EF-301", "EF-\u03A9"}},
  };
  return fields;
}

// Figures beyond what each field takes, in the units shown: huge ones become infinite in the
// units with small factors.
const std::vector<std::pair<QLineEdit* TFormMainWindow::*, const char*>>& OddFigures() {
  static const std::vector<std::pair<QLineEdit* TFormMainWindow::*, const char*>> odd = {
      {&TFormMainWindow::EditCFM, "1e308"},       {&TFormMainWindow::EditSP, "1e308"},
      {&TFormMainWindow::EditASP, "1e308"},       {&TFormMainWindow::EditInlet, "1e308"},
      {&TFormMainWindow::EditTempF, "-500"},      {&TFormMainWindow::EditTemp, "-500"},
      {&TFormMainWindow::EditBarAlt, "16000"},    {&TFormMainWindow::EditHumTemp, "120"},
      {&TFormMainWindow::EditSpecGrav, "0"},      {&TFormMainWindow::EditRPM, "1e308"},
      {&TFormMainWindow::EditFanTag, "EF-\u03A9"}, {&TFormMainWindow::EditCFM, "-10"}};
  return odd;
}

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
      [this](const std::string& text, const std::string& caption, platform::Buttons buttons) {
        stepMessages_.push_back(text);
        const bool question =
            buttons == platform::Buttons::YesNo || buttons == platform::Buttons::YesNoCancel;
        const platform::Answer answer = question ? answer_ : platform::Answer::Ok;
        return realBoxes_ ? AnswerOnScreen(text, caption, buttons, answer) : answer;
      });
  platform::qt::DesktopHooks hooks = platform::qt::Desktop();
  hooks.openFileDialog = [this](const platform::qt::FileDialogRequest&) { return openName_; };
  hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) { return saveName_; };
  hooks.shellOpen = [this](const QString&) { return viewerOpens_; };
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
    linesBefore_ = std::string(reinterpret_cast<const char*>(schedule->Entries),
                               sizeof(ScheduleEntry) * static_cast<std::size_t>(schedule->EntryCount - 1));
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

bool MainWindowWalk::Expect(bool holds, const std::string& problem) {
  if (!holds && problem_.empty()) problem_ = problem;
  return holds;
}

bool MainWindowWalk::Said(const std::string& text) const {
  return std::find(stepMessages_.begin(), stepMessages_.end(), text) != stepMessages_.end();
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
  w->EditCFM->setText(QString::number(std::round(flow * Factor(unittables::kVolumeQuantity))));
  w->EditSP->setText(QString::number(
      std::floor(pressure * Factor(unittables::kPressureQuantity) * 10.0) / 10.0));
  w->ComboBoxDrive->setCurrentIndex(b % 6 == 5 ? 1 : 0);
  w->EditFanWidth->setText(b % 4 == 3 ? QStringLiteral("90%") : QStringLiteral("100%"));
  w->EditRPM->setText(QStringLiteral("1750"));
  pageTouched_ = true;
}

void MainWindowWalk::TypeOneField(int a, int b) {
  w->TabControl->setCurrentIndex(PageConditions);
  const WalkField& f = WalkFields()[static_cast<std::size_t>(a) % WalkFields().size()];
  const std::string text = f.texts[static_cast<std::size_t>(b) % f.texts.size()];
  QLineEdit* field = w->*f.field;
  if (text == "toggle") {
    w->ButtonAltBarPress->click();
  } else if (text == "wb" || text == "rh") {
    (text == "wb" ? w->RadioButtonWBTemp : w->RadioButtonRelHum)->setChecked(true);
  } else {
    field->setText(QString::fromStdString(text));
    if (field == w->EditDensity) {
      if (const auto typed = WalkNumber(field)) {
        typedDensities_.push_back(*typed / Factor(unittables::kDensityQuantity));
      }
    }
    // Leaving the field, as the user goes on to the next.
    if (f.leave) f.leave(*w);
  }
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
  units_ = system;
  FormUnits->close();
  QApplication::processEvents();
}

void MainWindowWalk::PickSolutionRow(int row) {
  w->StringGridSolution->SetRow(row);
  const int index = row - 1 + w->MoreFansScrollBar->value();
  if (index >= 0 && index < findSolution->SolutionCount) {
    pickedSize_ = +findSolution->Solutions[index].FanSize;
  }
}

// What a search leaves to Add and to the pages: its first solution picked.
void MainWindowWalk::NoteSearch() {
  addable_ = findSolution->SolutionCount > 0;
  workingSearched_ = findSolution->SolutionCount > 0;
  searchedDuty_ = findSolution->SearchedEntry;
  pickedSize_.reset();
  if (findSolution->SolutionCount > 0) pickedSize_ = +findSolution->Solutions[0].FanSize;
}

namespace {

// The walk works a range's figures out from the texts shown, the page from the figures it keeps
// behind them (an altitude converted from metres keeps its digits): the two agree to 1e-4.
bool SameRefusal(const std::string& said, const std::string& expected) {
  if (said == expected) return true;
  const std::size_t open = expected.find('(');
  if (open == std::string::npos || said.compare(0, open + 1, expected, 0, open + 1) != 0) {
    return false;
  }
  double saidLow = 0, saidHigh = 0, low = 0, high = 0;
  if (std::sscanf(said.c_str() + open, "(%lf to %lf)", &saidLow, &saidHigh) != 2 ||
      std::sscanf(expected.c_str() + open, "(%lf to %lf)", &low, &high) != 2) {
    return false;
  }
  const auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-4 * std::max(std::abs(a), std::abs(b));
  };
  return near(saidLow, low) && near(saidHigh, high);
}

}  // namespace

void MainWindowWalk::StepMakeSelection() {
  // An untouched page searches the figures of the entry it shows, whatever the units.
  const bool untouched = !pageTouched_;
  const ScheduleEntry shown = schedule->Current();
  w->TabControl->setCurrentIndex(PageConditions);
  const std::string refusal = ExpectedRefusal();
  const std::size_t first = stepMessages_.size();  // what the step said before the click
  workingSearched_.reset();
  w->ButtonMakeASelection->click();
  if (!refusal.empty()) {
    Expect(stepMessages_.size() > first && SameRefusal(stepMessages_[first], refusal),
           "Make Selection was not refused with \"" + refusal + "\"");
    return;
  }
  const bool searched = findSolution->SolutionCount > 0 ||
                        Said("Operating Conditions do not meet the specifications for the selected fan type.");
  if (!Expect(searched, "Make Selection on a page that passes its checks did not search")) return;
  NoteSearch();
  if (untouched && findSolution->SolutionCount > 0) {
    const ScheduleEntry& s = findSolution->SearchedEntry;
    Expect(s.ACFM == shown.ACFM && s.SP == shown.SP && s.AirState.TEMP == shown.AirState.TEMP &&
               s.AirState.ALTITUDE == shown.AirState.ALTITUDE &&
               s.AirState.DENSITY == shown.AirState.DENSITY,
           "an untouched page searched other figures than its entry's");
  }
  if (findSolution->SolutionCount > 0) {
    // The flow searched is the one the page shows, through the unit table.
    const double flow = WalkNumber(w->EditCFM).value_or(0.0) / Factor(unittables::kVolumeQuantity);
    Expect(std::abs(findSolution->SearchedEntry.ACFM - flow) <= 1e-5 * flow,
           "the search's flow " + platform::FloatToStr(findSolution->SearchedEntry.ACFM) +
               " is not the page's " + platform::FloatToStr(flow));
  }
}

void MainWindowWalk::StepAdd() {
  // A stored fan leaves a new working row from the page.
  workingSearched_.reset();
  w->TabControl->setCurrentIndex(PageSelections);
  const int count = schedule->EntryCount;
  const int row = w->StringGridScheduleList->Row();
  const bool storedRow = row >= 1 && row < count;
  const std::string refusal = ExpectedRefusal();
  w->AddFanButton->click();
  // A stored fan leaves the page showing the working entry; a refused Add leaves it as typed.
  const std::string lines(reinterpret_cast<const char*>(schedule->Entries),
                          sizeof(ScheduleEntry) * static_cast<std::size_t>(schedule->EntryCount - 1));
  if (lines != linesBefore_) pageTouched_ = false;
  if (count >= Schedule::kMaxEntries) {
    Expect(Said("Can not add a new Solution.  Project is full."), "Add to a full project said nothing");
    return;
  }
  if (!addable_) {
    addable_.reset();
    return;
  }
  if (!*addable_) {
    Expect(Said("There is no selected fan to add.  Please Make a Selection first."),
           "Add without a search was not refused");
    return;
  }
  Expect(storedRow == Said("Overwrite current fan in the schedule?"),
         "Add asked about overwriting otherwise than its row calls for");
  const bool overwrite = storedRow && answer_ == platform::Answer::Yes;
  if (!overwrite && !refusal.empty()) {
    Expect(Said(refusal), "Add from a page refused by its checks did not say \"" + refusal + "\"");
    Expect(schedule->EntryCount == count, "a refused Add changed the number of lines");
    return;
  }
  Expect(schedule->EntryCount == count + (overwrite ? 0 : 1),
         "Add of a searched fan did not store it");
  // Storing over a line goes through the schedule clipboard, which keeps the new line.
  if (overwrite && schedule->EntryCount == count) {
    clip_.assign(1, schedule->Entries[row - 1]);
    clipHasWorkingRow_ = false;
  }
}

void MainWindowWalk::StepUnits(const WalkStep& step) {
  const int target = step.a % 3;
  const ScheduleEntry shown = schedule->Current();
  const bool untouched = !pageTouched_;
  // A typed flow goes along converted; an untouched page shows its entry's figures.
  const std::optional<double> flow = WalkNumber(w->EditCFM);
  const double flowFigure = flow ? *flow / Factor(unittables::kVolumeQuantity) : 0.0;
  const auto shownProblem = [&]() -> std::string {
    if (untouched) return ShownFiguresProblem(shown);
    if (!flow || !std::isfinite(flowFigure) || !(flowFigure > 0.0)) return {};
    // A figure beyond what the unit holds has nothing to show there; it is checked again when
    // the units switch back.
    const double expected = flowFigure * Factor(unittables::kVolumeQuantity);
    if (!std::isfinite(expected)) return {};
    const std::optional<double> now = WalkNumber(w->EditCFM);
    if (now && std::abs(*now - expected) <= 1e-5 * expected) return {};
    return "a typed flow did not survive the units switch: " + w->EditCFM->text().toStdString() +
           " shown, " + platform::FloatToStr(expected) + " typed";
  };
  // The line the page works on stays: its row in the schedule grid, for Add to store over it.
  const int row = w->StringGridScheduleList->Row();
  const int current = schedule->CurrentEntry;
  const auto lineProblem = [&]() -> std::string {
    if (w->StringGridScheduleList->Row() == row && schedule->CurrentEntry == current) return {};
    return "a units switch moved the schedule grid from row " + std::to_string(row) + " to " +
           std::to_string(w->StringGridScheduleList->Row());
  };
  SwitchUnitsTo(target);
  const std::string before = ConditionsPageTexts();
  if (!Expect(shownProblem().empty(), shownProblem()) || !Expect(lineProblem().empty(), lineProblem())) return;
  SwitchUnitsTo((target + 1 + step.b % 2) % 3);
  if (!Expect(shownProblem().empty(), shownProblem())) return;
  SwitchUnitsTo(target);
  ++unitRoundTrips_;
  if (!Expect(shownProblem().empty(), shownProblem()) || !Expect(lineProblem().empty(), lineProblem())) return;
  const std::string after = ConditionsPageTexts();
  if (untouched) Expect(after == before, "a units round trip changed the page:\n  " + before + "\n  " + after);
}

void MainWindowWalk::StepSave() {
  const bool stored = schedule->EntryCount > 1;
  w->Save1->trigger();
  if (!stored) {
    Expect(Said("Schedule is empty! Add Fan data before saving!") || Said("There is no stored fan to save."),
           "Save of no line said nothing");
    return;
  }
  if (schedule->IsModified != 0 || schedule->IsUntitled) return;
  const std::string file = ProjectFileName;
  if (std::find(savedFiles_.begin(), savedFiles_.end(), file) == savedFiles_.end()) {
    savedFiles_.push_back(file);
  }
  auto back = std::make_unique<Schedule>();
  projectfile::Read(file, *back);
  Expect(FileImage(*back) == FileImage(*schedule), "the saved project reads back otherwise");
}

void MainWindowWalk::StepExit(const WalkStep& step) {
  // Yes with a name, Yes with the save dialog cancelled, or No.
  const int variant = step.a % 3;
  answer_ = variant == 2 ? platform::Answer::No : platform::Answer::Yes;
  if (variant == 1) saveName_.reset();
  const bool modified = schedule->IsModified != 0;
  const std::string lines = linesBefore_;
  // In the program's own loop, each question a real box in a loop of its own. The loop has
  // two seconds to end once the window closed: ample for the one event it takes, and short
  // enough for the shrinking of a walk that hangs.
  realBoxes_ = true;
  const LoopEnd end = RunInProgramLoop(
      [this] { platform::qt::RunHandler([this] { w->Exit->trigger(); }); }, 2000);
  realBoxes_ = false;
  Expect(end != LoopEnd::Hung, "the program went on running after its main window closed");
  const bool open = w->isVisible();
  const bool saved = modified && answer_ == platform::Answer::Yes && schedule->IsModified == 0;
  Expect(open == (modified && answer_ == platform::Answer::Yes && !saved),
         open ? "Exit kept the program open without a cancelled save"
              : "Exit closed the program though the save it asked for was not made");
  Expect(linesBefore_ == lines, "Exit changed the stored lines");
  // The user starts the program again on the same work.
  if (!open) {
    w->show();
    QApplication::processEvents();
  }
}

void MainWindowWalk::SelectScheduleRow(int row, bool click) {
  StringGrid* grid = w->StringGridScheduleList;
  const bool moved = grid->Row() != row;
  if (moved) {
    grid->SetRow(row);
  } else if (click) {
    w->StringGridScheduleListClick();
  }
  // A stored line reached is searched again with its own size picked.
  if ((moved || click) && row < schedule->EntryCount) {
    workingSearched_.reset();
    addable_ = findSolution->SolutionCount > 0;
    pickedSize_ = static_cast<int>(schedule->Entries[row - 1].SIZE);
    pageTouched_ = false;
  }
}

StringGrid::Range MainWindowWalk::TakenRows(int a, int b) const {
  const int count = schedule->EntryCount;
  if (b % 6 == 5) return {1, std::max(count - 1 + a % 2, 1)};
  const int top = 1 + a % count;
  return {top, std::min(top + b % 4, count)};
}

namespace {

// The stored lines, top to bottom, byte for byte.
std::string LinesImage(const ScheduleEntry* lines, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(lines), sizeof(ScheduleEntry) * n);
}

// The duty of a line: what the page stores and the search reads.
bool SameDuty(const ScheduleEntry& a, const ScheduleEntry& b) {
  return a.ACFM == b.ACFM && a.SP == b.SP && a.ADDITIONALLOSS == b.ADDITIONALLOSS &&
         std::memcmp(a.TYPE, b.TYPE, sizeof a.TYPE) == 0 && a.DIRECTDRIVE == b.DIRECTDRIVE &&
         a.DRIVERRPM == b.DRIVERRPM && std::memcmp(&a.AirState, &b.AirState, sizeof a.AirState) == 0;
}

}  // namespace

void MainWindowWalk::StepCopy(int a, int b) {
  w->TabControl->setCurrentIndex(PageSchedule);
  const int count = schedule->EntryCount;
  const StringGrid::Range rows = TakenRows(a, b);
  SelectScheduleRow(rows.top, false);
  w->StringGridScheduleList->SetSelection(rows.top, rows.bottom);
  w->PopupMenu1Popup();
  w->Copy1->trigger();
  clipHasWorkingRow_ = rows.bottom == count;
  clip_.assign(schedule->Entries + rows.top - 1, schedule->Entries + std::min(rows.bottom, count - 1));
  clipWorkingSearched_ = workingSearched_;
  clipWorkingDuty_ = searchedDuty_;
}

void MainWindowWalk::StepPaste(int a) {
  w->TabControl->setCurrentIndex(PageSchedule);
  const int count = schedule->EntryCount;
  const int row = 1 + a % count;
  SelectScheduleRow(row, false);
  // Paste is offered only while the schedule clipboard holds lines.
  w->PopupMenu1Popup();
  if (!w->Paste1->isEnabled()) return;
  std::vector<ScheduleEntry> lines(schedule->Entries, schedule->Entries + count - 1);
  const std::string before = LinesImage(lines.data(), lines.size());
  w->Paste1->trigger();
  const std::string now = LinesImage(schedule->Entries, static_cast<std::size_t>(schedule->EntryCount - 1));
  if (!clipHasWorkingRow_ && clip_.empty()) return;  // nothing copied by this walk
  const int k = static_cast<int>(clip_.size()) + (clipHasWorkingRow_ ? 1 : 0);
  // Every line goes back, or none when they do not all fit.
  if (count + k > Schedule::kMaxEntries) {
    Expect(Said("Can not add a new Solution.  Project is full."), "Paste of lines that do not fit said nothing");
    Expect(now == before, "Paste of lines that do not fit changed the lines");
    return;
  }
  if (clipHasWorkingRow_ && !clipWorkingSearched_) {
    // Nothing tells whether the working row held its search: refused with the message, or
    // pasted whole.
    if (schedule->EntryCount == count) {
      Expect(Said("There is no selected fan to add.  Please Make a Selection first."),
             "Paste of the working row was refused without a word");
      return;
    }
  } else if (clipHasWorkingRow_ && !*clipWorkingSearched_) {
    Expect(Said("There is no selected fan to add.  Please Make a Selection first."),
           "Paste of a working row never searched was not refused");
    Expect(now == before, "Paste of a working row never searched changed the lines");
    return;
  }
  if (!Expect(schedule->EntryCount == count + k,
              "Paste of " + std::to_string(k) + " lines into " + std::to_string(count - 1) + " gave " +
                  std::to_string(schedule->EntryCount - 1))) {
    return;
  }
  // The working row comes back as the duty searched, with the solution picked for it; the
  // stored-line checks rate that solution.
  if (clipHasWorkingRow_) {
    const ScheduleEntry& pasted = schedule->Entries[row - 1 + k - 1];
    if (clipWorkingSearched_) {
      Expect(SameDuty(pasted, clipWorkingDuty_), "the pasted working row is not the duty searched");
    }
    clip_.push_back(pasted);
  }
  lines.insert(lines.begin() + (row - 1), clip_.begin(), clip_.end());
  Expect(now == LinesImage(lines.data(), lines.size()),
         "Paste did not insert the " + std::to_string(k) + " copied lines at row " + std::to_string(row));
  // The schedule clipboard holds what was pasted.
  clipHasWorkingRow_ = false;
}

void MainWindowWalk::StepDelete(int a, int b) {
  w->TabControl->setCurrentIndex(PageSchedule);
  const int count = schedule->EntryCount;
  const StringGrid::Range rows = TakenRows(a, b);
  SelectScheduleRow(rows.top, false);
  w->StringGridScheduleList->SetSelection(rows.top, rows.bottom);
  std::vector<ScheduleEntry> lines(schedule->Entries, schedule->Entries + count - 1);
  w->Delete->click();
  // A range that reaches the working row deletes nothing.
  if (rows.bottom < count) {
    clip_.assign(lines.begin() + (rows.top - 1), lines.begin() + rows.bottom);
    clipHasWorkingRow_ = false;
    lines.erase(lines.begin() + (rows.top - 1), lines.begin() + rows.bottom);
  }
  Expect(LinesImage(schedule->Entries, static_cast<std::size_t>(schedule->EntryCount - 1)) ==
             LinesImage(lines.data(), lines.size()),
         "Delete of rows " + std::to_string(rows.top) + "-" + std::to_string(rows.bottom) + " left other lines");
}

void MainWindowWalk::StepPdf() {
  if (schedule->EntryCount < 2) return;
  w->TabControl->setCurrentIndex(PageSchedule);
  w->ToolButton6->click();
  const std::string file = saveName_->toStdString() + ".PDF";
  if (std::filesystem::exists(file)) {
    Expect(w->statusBar()->currentMessage().contains(QString::fromStdString(file)),
           "the status bar does not say where the PDF went");
  }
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
  viewerOpens_ = step.b % 2 == 0;
  const int count = schedule->EntryCount;
  // Only these commands leave the working row and the solution picked for it as they were
  // (a stored line they reach is searched again, which SelectScheduleRow tells); a search
  // decides anew; every other command may change either.
  const int keeping[] = {WalkStep::TypeField, WalkStep::HotHumid, WalkStep::PickRow, WalkStep::LineClick,
                         WalkStep::Units,     WalkStep::Save,     WalkStep::Drawing, WalkStep::Copy,
                         WalkStep::Paste,     WalkStep::Delete,   WalkStep::Pdf};
  if (std::find(std::begin(keeping), std::end(keeping), step.kind) == std::end(keeping)) {
    workingSearched_.reset();
  }
  switch (step.kind) {
    case WalkStep::TypeDuty:
      // Picking the fan type writes it into the working entry.
      EnterDuty(step.a, step.b);
      break;
    case WalkStep::TypeField:
      TypeOneField(step.a, step.b);
      break;
    case WalkStep::HotHumid:
      // Hot and humid: more vapour than the barometer can carry.
      w->TabControl->setCurrentIndex(PageConditions);
      w->RadioButtonRelHum->setChecked(true);
      w->EditTempF->setText(units_ == 0 ? QStringLiteral("300") : QStringLiteral("150"));
      w->EditTempFExit();
      w->EditHumTemp->setText(QStringLiteral("80"));
      w->EditHumTempExit();
      pageTouched_ = true;
      // Where the rest of the page passes, leaving the fields says so.
      if (ExpectedRefusal() == "Vapor pressure can not be greater than Barometer.") {
        Expect(Said("Vapor pressure can not be greater than Barometer."),
               "a hot humid duty was taken without a word");
      }
      break;
    case WalkStep::MakeSelection:
      // Mostly on a duty typed just before, as a user does.
      if (step.b % 3 != 2) EnterDuty(step.a, step.b / 3);
      StepMakeSelection();
      break;
    case WalkStep::PickRow:
      w->TabControl->setCurrentIndex(PageSelections);
      if (findSolution->SolutionCount > 0) {
        PickSolutionRow(1 + step.a % std::min(findSolution->SolutionCount, 4));
      }
      break;
    case WalkStep::Add:
      StepAdd();
      break;
    case WalkStep::LineClick:
      w->TabControl->setCurrentIndex(PageSchedule);
      SelectScheduleRow(1 + step.a % count, true);
      pageTouched_ = false;
      break;
    case WalkStep::ViewPrevious:
    case WalkStep::ViewNext: {
      w->TabControl->setCurrentIndex(PageConditions);
      const int row = w->StringGridScheduleList->Row();
      (step.kind == WalkStep::ViewPrevious ? w->ButtonPreviousFan : w->ButtonNextFan)->click();
      // A move shows the line reached, searched again.
      if (w->StringGridScheduleList->Row() != row) {
        workingSearched_.reset();
        addable_.reset();
        pickedSize_.reset();
        pageTouched_ = false;
      }
      break;
    }
    case WalkStep::Reset:
      w->TabControl->setCurrentIndex(PageConditions);
      w->ButtonReset->click();
      Expect(ResetPageProblem().empty(), ResetPageProblem());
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
      // Often for a flow just edited, as a user looks before searching, at times of the line
      // before, brought onto the page.
      if (step.a % 4 == 1) {
        w->ButtonPreviousFan->click();
        addable_.reset();
        pickedSize_.reset();
      }
      if (step.a % 2) {
        if (const auto flow = WalkNumber(w->EditCFM)) w->EditCFM->setText(QString::number(std::round(*flow * 1.1)));
      }
      w->ButtonGenerateRPMCurve->click();
      if (FormGraphSelectedOutput) FormGraphSelectedOutput->hide();
      // One size at a speed is nothing to add; the pages show that size. The page is stored
      // unchecked first: its range messages do not stop the curve, no size chosen or a text
      // that is no number does.
      if (std::any_of(stepMessages_.begin(), stepMessages_.end(), [](const std::string& m) {
            return m == "Specific Fan Size must be selected." || m.find(" is not a valid ") != std::string::npos;
          })) {
        break;
      }
      workingSearched_ = false;
      addable_ = false;
      pickedSize_.reset();
      pageTouched_ = true;
      break;
    case WalkStep::Units:
      // What was typed stays typed, converted.
      StepUnits(step);
      break;
    case WalkStep::Save:
      StepSave();
      break;
    case WalkStep::Open:
      if (!openName_) break;
      w->Open1->trigger();
      ++opened_;
      addable_.reset();
      pickedSize_.reset();
      // Unless a save it asked for was not made.
      if (!schedule->IsModified) pageTouched_ = false;
      break;
    case WalkStep::New:
      w->New1->trigger();
      addable_.reset();
      if (!schedule->IsModified) pageTouched_ = false;
      break;
    case WalkStep::Drawing:
      if (w->TabControl->isTabVisible(PageDrawing)) {
        w->TabControl->setCurrentIndex(PageDrawing);
        ++drawingChecks_;
        Expect(DrawingTabProblem().empty(), DrawingTabProblem());
      }
      break;
    case WalkStep::Copy:
      StepCopy(step.a, step.b);
      break;
    case WalkStep::Paste:
      StepPaste(step.a);
      pastedOrDeleted_ = true;
      break;
    case WalkStep::Delete:
      StepDelete(step.a, step.b);
      pastedOrDeleted_ = true;
      break;
    case WalkStep::Exit:
      StepExit(step);
      break;
    case WalkStep::Pdf:
      StepPdf();
      break;
    case WalkStep::OddDuty: {
      // In the units with small factors half the time, where huge figures overflow.
      if (step.b % 2) SwitchUnitsTo(2);
      const auto& [member, text] = OddFigures()[static_cast<std::size_t>(step.a) % OddFigures().size()];
      QLineEdit* field = w->*member;
      const QString previous = field->text();
      // The figure is typed and the field left for the button, as a user does; the field's
      // exit handler runs (the density follows the air-state fields).
      const auto leave = std::find_if(WalkFields().begin(), WalkFields().end(),
                                      [member = member](const WalkField& f) { return f.field == member; });
      w->TabControl->setCurrentIndex(PageConditions);
      field->setText(QString::fromUtf8(text));
      if (leave != WalkFields().end() && leave->leave) leave->leave(*w);
      pageTouched_ = true;
      StepMakeSelection();
      w->TabControl->setCurrentIndex(PageConditions);
      field->setText(previous);
      if (leave != WalkFields().end() && leave->leave) leave->leave(*w);
      pageTouched_ = true;
      break;
    }
    case WalkStep::StoreFan:
      w->TabControl->setCurrentIndex(PageConditions);
      w->ButtonReset->click();
      EnterDuty(step.a, step.b % 4);
      // At a site of its own: the altitude in the units shown.
      w->EditBarAlt->setText(QString::number(std::array{0, 1000, 2500, 4000}[step.b % 4]));
      w->EditBarAltExit();
      StepMakeSelection();
      if (problem_.empty() && findSolution->SolutionCount > 0) {
        w->TabControl->setCurrentIndex(PageSelections);
        PickSolutionRow(1 + step.a % std::min(findSolution->SolutionCount, 4));
        StepAdd();
      }
      break;
    default:
      break;
  }
  if (schedule->IsModified == 0) pastedOrDeleted_ = false;
  // A save inside New, Open or Exit (answered Yes) adds a file to open later.
  if (!saveName_) return;
  const std::string saved = saveName_->toStdString() + ".MDB";
  if (std::filesystem::exists(saved) &&
      std::find(savedFiles_.begin(), savedFiles_.end(), saved) == savedFiles_.end()) {
    savedFiles_.push_back(saved);
  }
}

std::string MainWindowWalk::Broken(const WalkStep& step) {
  // Lines change only by the commands that store, paste, delete or open them.
  const int k = step.kind;
  const bool changesLines = k == WalkStep::Add || k == WalkStep::StoreFan || k == WalkStep::Paste ||
                            k == WalkStep::Delete || k == WalkStep::Open || k == WalkStep::New;
  const std::string lines(reinterpret_cast<const char*>(schedule->Entries),
                          sizeof(ScheduleEntry) * static_cast<std::size_t>(schedule->EntryCount - 1));
  if (!changesLines && lines != linesBefore_) return "a stored line changed";
  std::string problem = StoredLinesProblem();
  if (problem.empty()) problem = ModifiedFlagProblem();
  return problem;
}
