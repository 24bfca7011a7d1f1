// The engine on large databases of 253, 4,096 and 65,535 records made from the sample records:
// loading the file, in this process and in a fresh one, and the selection search of the first
// and of the last fan type, and of a type of up to 65,304 sizes whose sizes reach 65,535.
// Targets: 65,535 records load in under 40 ms, in a fresh process in under 300 ms; the search
// costs the same per size at any database size (a type of 65,304 sizes as much per size as a
// small one, in one walk of the list), and the last type of 65,535 records searches in under
// 2 ms. A direct-drive search of the type of 65,304 sizes, which passes over the sizes whose
// rated flow range rules them out before building their curves, takes under 50 % of the walk of
// every size's curves.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LargeDatabase.h"
#include "engine/FanDBF.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "platform/core/MessageRecorder.h"

namespace {

// One file per record count, written once for the whole run.
const benchdb::TempDatabase& ManyTypesFile(std::size_t count) {
  static const benchdb::Contents sample = benchdb::SampleContents();
  static std::map<std::size_t, std::unique_ptr<benchdb::TempDatabase>> files;
  auto& file = files[count];
  if (!file) {
    file = std::make_unique<benchdb::TempDatabase>(benchdb::ManyTypes(sample, count),
                                                    "many" + std::to_string(count));
  }
  return *file;
}

void BM_Load(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const benchdb::TempDatabase& file = ManyTypesFile(count);
  platform::MessageRecorder quiet;
  for (auto _ : state) {
    FanDBF db(file.Dir());
    if (db.FanCount != static_cast<int32_t>(count)) state.SkipWithError("not loaded whole");
    benchmark::DoNotOptimize(db.FanCount);
  }
  state.SetLabel("target: 65,535 records under 40 ms");
}
BENCHMARK(BM_Load)->Arg(253)->Arg(4096)->Arg(65535)->Unit(benchmark::kMillisecond);

// The first load of a program: a new process with nothing allocated yet.
void BM_LoadFreshProcess(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const benchdb::TempDatabase& file = ManyTypesFile(count);
  rusage before{};
  ::getrusage(RUSAGE_CHILDREN, &before);
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::MessageRecorder quiet;
      FanDBF db(file.Dir());
      ::_exit(db.FanCount == static_cast<int32_t>(count) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
      state.SkipWithError("the child did not load the file");
  }
  // The children's processor time, steadier than the wall clock on a busy machine.
  rusage after{};
  ::getrusage(RUSAGE_CHILDREN, &after);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
  const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_utime) - seconds(before.ru_stime);
  state.counters["child_cpu_ms"] = 1000.0 * cpu / double(state.iterations());
  state.SetLabel("target: 65,535 records under 300 ms");
}
BENCHMARK(BM_LoadFreshProcess)
    ->Arg(253)->Arg(4096)->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Search(benchmark::State& state, bool lastType) {
  const auto count = static_cast<std::size_t>(state.range(0));
  platform::MessageRecorder quiet;
  FanDBF db(ManyTypesFile(count).Dir());
  FanRecord* pick = db.GetFan(nullptr, lastType ? db.FanCount - 1 : 0);
  if (pick == nullptr) {
    state.SkipWithError("empty database");
    return;
  }
  const std::string type = FixedText(pick->TypeName);
  Schedule schedule;
  const std::size_t sizes = benchdb::MiddleDuty(db, type, schedule.Current());
  FindSolution search;
  for (auto _ : state) {
    search.Search(db, schedule, 70);
    benchmark::DoNotOptimize(search.SolutionCount);
  }
  state.counters["solutions"] = search.SolutionCount;
  // The time of one size of the type.
  state.counters["per_size"] = benchmark::Counter(
      static_cast<double>(sizes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("target: the same per size at any count; under 2 ms at 65,535");
}

// A database of 65,535 records whose last type holds sizes up to 65,535: the sample records
// before it, then one type of count sizes ending at 65,535.
const benchdb::TempDatabase& LargeTypeFile(std::size_t count) {
  static const benchdb::Contents sample = benchdb::SampleContents();
  static std::map<std::size_t, std::unique_ptr<benchdb::TempDatabase>> files;
  auto& file = files[count];
  if (!file) {
    file = std::make_unique<benchdb::TempDatabase>(benchdb::WithLargeType(sample, count, "ZZBIG"),
                                                    "large" + std::to_string(count));
  }
  return *file;
}

// The type of count sizes, the largest 65,535: the cost per size is that of a small type.
void BM_SearchLargeType(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  platform::MessageRecorder quiet;
  FanDBF db(LargeTypeFile(count).Dir());
  Schedule schedule;
  const std::size_t sizes = benchdb::MiddleDuty(db, "ZZBIG", schedule.Current());
  if (sizes != count) {
    state.SkipWithError("the type is not whole");
    return;
  }
  FindSolution search;
  const uint64_t visitedBefore = db.RecordsVisited();
  for (auto _ : state) {
    search.Search(db, schedule, 70);
    benchmark::DoNotOptimize(search.SolutionCount);
  }
  state.counters["solutions"] = search.SolutionCount;
  // Records stepped over per search: one walk of the list.
  state.counters["records_visited"] = benchmark::Counter(
      static_cast<double>(db.RecordsVisited() - visitedBefore), benchmark::Counter::kAvgIterations);
  state.counters["per_size"] = benchmark::Counter(
      static_cast<double>(sizes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("target: per size as in BM_SearchFirstType; one walk of 65,535 records");
}
BENCHMARK(BM_SearchLargeType)->Arg(4096)->Arg(65304)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The type of 65,304 sizes at its middle duty, belt drive (0) or direct drive (1), against the
// same search walking every size's curves; both in this thread's processor time.
void BM_SearchFlowRange(benchmark::State& state) {
  const bool direct = state.range(0) != 0;
  constexpr std::size_t kSizes = 65304;
  platform::MessageRecorder quiet;
  FanDBF db(LargeTypeFile(kSizes).Dir());
  Schedule schedule;
  ScheduleEntry& e = schedule.Current();
  if (benchdb::MiddleDuty(db, "ZZBIG", e) != kSizes) {
    state.SkipWithError("the type is not whole");
    return;
  }
  e.DIRECTDRIVE = direct ? 1 : 0;
  std::vector<const FanRecord*> records;
  for (FanRecord* r = db.GetFan("ZZBIG", 0); r != nullptr && FixedText(r->TypeName) == "ZZBIG";
       r = db.NextFan())
    records.push_back(r);
  // The check alone, every size of the type.
  std::size_t outside = 0;
  const double c0 = ThreadCpuSeconds();
  for (const FanRecord* r : records) outside += FindSolution::OutsideFlowRange(*r, e) ? 1 : 0;
  const double checkCpu = ThreadCpuSeconds() - c0;

  FindSolution search;
  FindSolution walk;
  walk.SetFlowRangeCheck(false);
  double searchCpu = 0.0;
  double walkCpu = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadCpuSeconds();
    search.Search(db, schedule, 70);
    const double t1 = ThreadCpuSeconds();
    state.PauseTiming();
    walk.Search(db, schedule, 70);
    const double t2 = ThreadCpuSeconds();
    state.ResumeTiming();
    searchCpu += t1 - t0;
    walkCpu += t2 - t1;
  }
  if (search.SolutionCount != walk.SolutionCount ||
      std::memcmp(search.Solutions, walk.Solutions, sizeof search.Solutions) != 0) {
    state.SkipWithError("the two searches differ");
    return;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["solutions"] = search.SolutionCount;
  state.counters["rejected_early"] = static_cast<double>(outside);
  state.counters["check_per_size_us"] = 1e6 * checkCpu / static_cast<double>(records.size());
  state.counters["search_cpu_ms"] = 1000.0 * searchCpu / n;
  state.counters["full_walk_cpu_ms"] = 1000.0 * walkCpu / n;
  state.counters["of_full_walk"] = searchCpu / walkCpu;
  state.SetLabel(direct ? "target: of_full_walk under 0.5" : "target: of_full_walk at most 1");
}
BENCHMARK(BM_SearchFlowRange)->ArgName("direct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchFirstType(benchmark::State& state) { Search(state, false); }
void BM_SearchLastType(benchmark::State& state) { Search(state, true); }
BENCHMARK(BM_SearchFirstType)->Arg(253)->Arg(4096)->Arg(65535)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchLastType)->Arg(253)->Arg(4096)->Arg(65535)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
