// Showing solution rows of the last type of a 65,535-record database: the record lookups that
// the solution grid, the Curve page and the Sound page make for each row (FindSolution::
// SolutionFan, as they call it), against the search that found the rows.
// Target: ten rows (three lookups each) cost under 1 % of the search, and step over no record
// of the list (percent_of_search < 1, records_per_row 0).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstring>
#include <memory>

#include "LargeDatabase.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "platform/core/MessageRecorder.h"

namespace {

double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The grid, the Curve page and the Sound page each look a shown row's record up.
constexpr int kLookupsPerRow = 3;

// Sizes of the searched type: every one meets the duty, so ten rows are shown.
constexpr int kTypeSizes = 20;

struct LastTypeSearch {
  std::unique_ptr<benchdb::TempDatabase> file;
  std::unique_ptr<FanDBF> db;
  Schedule schedule;
  FindSolution search;
  bool ok = false;
};

// 65,535 records: the sample types copied again and again, then the searched type, last in the
// list, whose sizes are copies of one sample record.
LastTypeSearch& Searched() {
  static LastTypeSearch* run = [] {
    auto* r = new LastTypeSearch;
    const benchdb::Contents sample = benchdb::SampleContents();
    benchdb::Contents contents = benchdb::ManyTypes(sample, 65535 - kTypeSizes);
    const benchdb::Contents rows = benchdb::OneType(sample, 1, "ZZROWS");
    for (int size = 1; size <= kTypeSizes; ++size) {
      FanRecord c = rows.fans.front();
      c.Size = static_cast<uint16_t>(size);
      contents.fans.push_back(c);
    }
    contents.tables.push_back(rows.tables.front());
    r->file = std::make_unique<benchdb::TempDatabase>(contents, "rows");
    platform::MessageRecorder quiet;
    r->db = std::make_unique<FanDBF>(r->file->Dir());
    const FanRecord* first = r->db->GetFan(nullptr, 65535 - kTypeSizes);
    r->ok = r->db->FanCount == 65535 && first != nullptr &&
            std::strncmp(first->TypeName, "ZZROWS", sizeof first->TypeName) == 0 &&
            benchdb::MiddleDuty(*r->db, "ZZROWS", r->schedule.Current()) == kTypeSizes;
    r->search.Search(*r->db, r->schedule, 70);
    return r;
  }();
  return *run;
}

void BM_SearchLastType(benchmark::State& state) {
  LastTypeSearch& run = Searched();
  if (!run.ok) {
    state.SkipWithError("the database is not whole");
    return;
  }
  for (auto _ : state) {
    run.search.Search(*run.db, run.schedule, 70);
    benchmark::DoNotOptimize(run.search.SolutionCount);
  }
  state.counters["solutions"] = run.search.SolutionCount;
  state.SetLabel("the search the rows come from");
}
BENCHMARK(BM_SearchLastType)->Unit(benchmark::kMicrosecond);

void BM_ShowTenRows(benchmark::State& state) {
  LastTypeSearch& run = Searched();
  FindSolution& search = run.search;
  FanDBF& db = *run.db;
  search.Search(db, run.schedule, 70);
  if (!run.ok) {
    state.SkipWithError("the database is not whole");
    return;
  }
  if (search.SolutionCount != FindSolution::kMaxSolutions) {
    state.SkipWithError("the search did not find ten sizes");
    return;
  }
  // The search's own processor time, measured here so that the ratio is of one run.
  constexpr int kSearches = 20;
  const double searchStart = CpuSeconds();
  for (int i = 0; i < kSearches; ++i) search.Search(db, run.schedule, 70);
  const double searchSeconds = (CpuSeconds() - searchStart) / kSearches;

  const uint64_t visitedBefore = db.RecordsVisited();
  const double start = CpuSeconds();
  for (auto _ : state) {
    for (const SolutionRecord& s : search.Solutions) {
      for (int page = 0; page < kLookupsPerRow; ++page) {
        const FanRecord* record = search.SolutionFan(db, s);
        benchmark::DoNotOptimize(record);
      }
    }
  }
  const double rowsSeconds = (CpuSeconds() - start) / double(state.iterations());
  const double rows = double(state.iterations()) * FindSolution::kMaxSolutions;
  state.counters["records_per_row"] = double(db.RecordsVisited() - visitedBefore) / rows;
  state.counters["search_us"] = 1e6 * searchSeconds;
  state.counters["percent_of_search"] = 100.0 * rowsSeconds / searchSeconds;
  state.SetLabel("target: percent_of_search < 1, records_per_row 0");
}
BENCHMARK(BM_ShowTenRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
