#pragma once
// The program-wide objects the result pages read, set up for one test: English unit settings,
// a small fan database, a schedule with a belt-drive duty and a search run on it.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "engine/SearchTestDb.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PlotFanCurves.h"

namespace outputtest {

// English unit settings in pdfFanCurves for the scope.
class ScopedUnits {
 public:
  ScopedUnits() : saved_(pdfFanCurves) {
    pdfFanCurves = &pdf;
    TFormUnits::InitUnitSettings();
  }
  ~ScopedUnits() { pdfFanCurves = saved_; }
  ScopedUnits(const ScopedUnits&) = delete;
  ScopedUnits& operator=(const ScopedUnits&) = delete;
  PDFFanCurves pdf;

 private:
  PDFFanCurves* saved_;
};

// Belt drive, 5000 ACFM at 7.5 in wg, standard air, motor at 1750 rpm.
inline void DefaultDuty(ScheduleEntry& e) {
  std::strcpy(e.TYPE, "J");
  e.ACFM = 5000.0;
  e.SP = 7.5;
  e.RPM = 1750;
  e.WIDTH = 100.0;
}

class OutputWorld : public ScopedUnits {
 public:
  explicit OutputWorld(std::vector<FanRecord> fans = DefaultFans(),
                       const std::function<void(ScheduleEntry&)>& setup = {})
      : saved_{fanDBF, plotFanCurves, schedule, findSolution} {
    files = std::make_unique<searchtest::TempDb>(
        fans, std::vector<DerateTable>{searchtest::MakeDerate("J")});
    db = std::make_unique<FanDBF>(files->Folder());
    fanDBF = db.get();
    plotFanCurves = &plot;
    schedule = &sched;
    findSolution = &search;
    std::strcpy(sched.Customer, "Acme Mills");
    std::strcpy(sched.JobLocation, "Springfield");
    ScheduleEntry& e = sched.Current();
    DefaultDuty(e);
    std::strcpy(e.TAG, "EF-1");
    std::strcpy(e.QUOTATION, "Q-77");
    if (setup) setup(e);
    Search();
  }
  ~OutputWorld() {
    fanDBF = saved_.db;
    plotFanCurves = saved_.plot;
    schedule = saved_.schedule;
    findSolution = saved_.search;
  }

  void Search(int maxTemperatureF = 70) {
    search.Search(*db, sched, maxTemperatureF);
    search.SelectedIndex = search.SolutionCount > 0 ? 0 : -1;
  }

  static std::vector<FanRecord> DefaultFans() {
    return {searchtest::MakeRecord("J", 365), searchtest::MakeRecord("J", 402, 1.1),
            searchtest::MakeRecord("J", 445, 1.3)};
  }

  std::unique_ptr<searchtest::TempDb> files;
  std::unique_ptr<FanDBF> db;
  PlotFanCurves plot;
  Schedule sched;
  FindSolution search;

 private:
  struct {
    FanDBF* db;
    PlotFanCurves* plot;
    Schedule* schedule;
    FindSolution* search;
  } saved_;
};

}  // namespace outputtest
