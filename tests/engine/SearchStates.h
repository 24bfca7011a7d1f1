#pragma once
// Two searches compared byte for byte: every member a search leaves behind, the work record and
// the evase ratio of the last size included.
#include <cstring>
#include <memory>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"

namespace searchtest {

// The first member in which the two differ, "" when they are alike in every byte.
inline std::string FirstStateDifference(const FindSolution& a, const FindSolution& b) {
  const auto same = [](const void* x, const void* y, std::size_t n) {
    return std::memcmp(x, y, n) == 0;
  };
  if (a.WidthRejected != b.WidthRejected) return "WidthRejected";
  if (a.SolutionCount != b.SolutionCount) return "SolutionCount";
  for (int i = 0; i < FindSolution::kMaxSolutions; ++i) {
    if (!same(&a.Solutions[i], &b.Solutions[i], sizeof(SolutionRecord)))
      return "Solutions[" + std::to_string(i) + "]";
  }
  if (!same(&a.SearchedEntry, &b.SearchedEntry, sizeof(ScheduleEntry))) return "SearchedEntry";
  if (a.SelectedIndex != b.SelectedIndex) return "SelectedIndex";
  if (!same(&a.WorkSolution, &b.WorkSolution, sizeof(SolutionRecord))) return "WorkSolution";
  if (!same(&a.EvaseRatio, &b.EvaseRatio, sizeof(double))) return "EvaseRatio";
  return "";
}

// One entry searched as the program searches it and by walking every size's curves.
struct SearchPair {
  FindSolution checked;
  FindSolution walked;
};

inline std::unique_ptr<SearchPair> SearchBothWays(FanDBF& db, const ScheduleEntry& entry,
                                                  int maxTemperatureF) {
  auto pair = std::make_unique<SearchPair>();
  Schedule schedule;
  schedule.Current() = entry;
  pair->walked.SetFlowRangeCheck(false);
  pair->checked.Search(db, schedule, maxTemperatureF);
  pair->walked.Search(db, schedule, maxTemperatureF);
  return pair;
}

}  // namespace searchtest
