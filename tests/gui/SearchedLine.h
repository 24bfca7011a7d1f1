#pragma once
// A stored line searched again for its own duty, outside the window: the engine's search of
// the line's size at the line's own temperatures.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"

// The highest of an entry's three temperatures in whole °F, as its search rates it.
inline int SearchedLineRatingTemperature(const ScheduleEntry& e) {
  const double highest = std::max({+e.AirState.TEMP, +e.STARTTEMP, +e.MAXTEMP});
  return static_cast<int>(std::clamp(std::trunc(highest), double{INT_MIN}, double{INT_MAX}));
}

// The solution of line `i`'s size for its duty; none when the search does not list it.
inline std::optional<SolutionRecord> SearchedLineSolution(const Schedule& s, int i) {
  auto scratch = std::make_unique<Schedule>(s);
  const ScheduleEntry& line = s.Entries[i];
  scratch->CurrentEntry = i;
  scratch->Entries[i].SpecificSize = static_cast<std::uint16_t>(line.SIZE);
  auto search = std::make_unique<FindSolution>();
  search->Search(*fanDBF, *scratch, SearchedLineRatingTemperature(line), nullptr);
  for (int k = 0; k < search->SolutionCount; ++k) {
    if (search->Solutions[k].FanSize == line.SIZE) return search->Solutions[k];
  }
  return std::nullopt;
}
