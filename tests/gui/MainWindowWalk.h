#pragma once
// The main window driven by a walk of user commands on the sample data, checked after every
// step against what is computed outside the window: each stored line is the engine's solution
// of a search of its own duty, at the density of its own conditions or the one typed; a step
// that must succeed did, and a refused one gave the message the page's checks call for; lines
// change only by Add, Paste and Delete, as those commands say; a saved project reads back bit
// for bit; the modified flag tells whether the schedule differs from its file; the page shows
// its figures through the unit tables after a units switch and after Reset; the Drawing tab
// shows the fan picked on the solution grid; Exit keeps the program open while a save it asked
// for was not made, and otherwise ends the program's event loop.
#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/Schedule.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

class QLineEdit;

// One user command; `a` and `b` pick among its variants.
struct WalkStep {
  enum Kind {
    TypeDuty,
    TypeField,
    HotHumid,
    MakeSelection,
    PickRow,
    Add,
    LineClick,
    ViewPrevious,
    ViewNext,
    Reset,
    DriverRpm,
    Criteria,
    Curve,
    Units,
    Save,
    Open,
    New,
    Drawing,
    Copy,
    Paste,
    Delete,
    Exit,
    Pdf,
    StoreFan,  // Reset, a duty, Make Selection, a row and Add: a fan stored as users do
    OddDuty,   // one figure beyond its field's range searched, then typed back as it was
    kKinds
  };
  WalkStep() = default;
  WalkStep(int kind, int a, int b) : kind(kind), a(a), b(b) {}
  int kind = TypeDuty;
  int a = 0;
  int b = 0;
};

std::ostream& operator<<(std::ostream& os, const WalkStep& step);

class MainWindowWalk : public SampleProgram {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the steps; the first broken rule as text, empty when every step kept them all.
  std::string Walk(const std::vector<WalkStep>& steps);

  // What the walk reached, to show how far the walks go.
  int mostStoredLines_ = 0;
  int opened_ = 0;
  int drawingChecks_ = 0;
  int unitRoundTrips_ = 0;

 private:
  void Run(const WalkStep& step);
  std::string Broken(const WalkStep& step);
  void EnterDuty(int a, int b);
  void TypeOneField(int a, int b);
  void SwitchUnitsTo(int system);
  void PickSolutionRow(int row);
  // Moves the schedule grid's row (a click on it when `click`), as the row click does.
  void SelectScheduleRow(int row, bool click);
  void StepAdd();
  void StepUnits(const WalkStep& step);
  void StepSave();
  void StepExit(const WalkStep& step);
  // The grid rows a Copy or Cut takes: from row 1 + a % count, 1 to 4 rows, or every line
  // (with the working row for an odd a) when b % 6 is 5.
  StringGrid::Range TakenRows(int a, int b) const;
  void StepCopy(int a, int b);
  void StepPaste(int a);
  void StepDelete(int a, int b);
  void StepMakeSelection();
  void StepPdf();
  void NoteSearch();

  // The stored fans as their file holds them: every column's bytes, the customer, the job
  // location and the count.
  static std::string FileImage(const Schedule& s);
  // The checks, outside the window (MainWindowWalkChecks.cpp).
  std::string StoredLinesProblem() const;
  std::string ModifiedFlagProblem() const;
  std::string DrawingTabProblem() const;
  std::string ResetPageProblem() const;
  std::string ShownFiguresProblem(const ScheduleEntry& entry) const;
  // The message the page's checks give Make Selection and Add, empty when the page passes.
  std::string ExpectedRefusal() const;
  // A field's number in the units of the walk's unit system; none for a text that is none.
  std::optional<double> WalkNumber(const QLineEdit* field) const;
  double Factor(int quantity) const;
  bool Expect(bool holds, const std::string& problem);
  bool Said(const std::string& text) const;

  platform::MessageHandler previousHandler_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
  platform::Answer answer_ = platform::Answer::No;
  std::optional<QString> saveName_;
  std::optional<QString> openName_;
  std::vector<std::string> savedFiles_;
  std::vector<std::string> stepMessages_;
  std::vector<double> typedDensities_;  // lb/ft³
  std::string problem_;       // found while a step ran
  std::string linesBefore_;   // the stored lines before the step
  bool pageTouched_ = false;  // typed since the page last showed an entry
  bool viewerOpens_ = true;
  bool realBoxes_ = false;    // messages as real boxes answered on screen (the Exit steps)
  int units_ = 0;             // 0 English, 1 metric m³/hr and Pa, 2 metric m³/sec and kPa
  int saves_ = 0;
  // Whether Add has a search to store: unknown after commands that may leave one or not.
  std::optional<bool> addable_;
  // The size picked on the solution grid, from the engine's solution record.
  std::optional<int> pickedSize_;
  // What Copy put on the schedule clipboard: stored lines, then the working row when it was
  // copied too.
  std::vector<ScheduleEntry> clip_;
  bool clipHasWorkingRow_ = false;
  // Whether the working row holds the duty of the last search with a solution picked, so that
  // Copy takes it as Add would store it: known after the commands that decide it, unknown
  // after those that may leave it either way. The duty searched, as the search took it.
  std::optional<bool> workingSearched_ = false;
  ScheduleEntry searchedDuty_{};
  // The same for the working row on the clipboard.
  std::optional<bool> clipWorkingSearched_;
  ScheduleEntry clipWorkingDuty_{};
  // Paste and Delete mark the project modified even where they give back the lines of its
  // file; only a save, New or Open clears that.
  bool pastedOrDeleted_ = false;
};
