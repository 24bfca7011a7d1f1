#pragma once
// The main window driven by a walk of user commands on the sample data, with what must hold
// after every step: each stored line is the solution of a search of its own duty, a saved
// project reads back bit for bit, no stored number is infinite, the modified flag tells
// whether the schedule differs from its file, an untouched page shows the same texts after a
// units round trip, and the Drawing tab shows the selected fan.
#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"

// The checks that hold only with the mends of the converted fields' rounding and of the
// Drawing tab; switched off, the walks check the rest on a branch without those mends.
inline constexpr bool kWalkChecksUnitRoundTrip = true;
inline constexpr bool kWalkChecksDrawingTab = true;

// One user command; `a` and `b` pick among its variants.
struct WalkStep {
  enum Kind {
    TypeDuty,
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
  void SwitchUnitsTo(int system);
  std::string StoredLinesProblem() const;
  std::string ModifiedFlagProblem() const;
  std::string DrawingTabProblem() const;

  platform::MessageHandler previousHandler_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
  platform::Answer answer_ = platform::Answer::No;
  std::optional<QString> saveName_;
  std::optional<QString> openName_;
  std::vector<std::string> savedFiles_;
  std::vector<std::string> stepMessages_;
  std::string problem_;     // found while a step ran
  bool pageTouched_ = false;  // typed since the page last showed an entry
  int saves_ = 0;
};
