// The engine on the shipped sample database: loading it, the selection search of every fan type
// with either drive, the regeneration of every smoothing factor, and one sound calculation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPaths.h"
#include "LargeDatabase.h"
#include "engine/CalcSoundPower.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "platform/core/MessageRecorder.h"

namespace {

const std::filesystem::path kSampleDir = bench::SampleDir();

std::string Name(const char (&field)[10]) { return std::string(field, strnlen(field, 10)); }

void BM_LoadSampleDatabase(benchmark::State& state) {
  platform::MessageRecorder quiet;
  for (auto _ : state) {
    FanDBF db(kSampleDir);
    benchmark::DoNotOptimize(db.FanCount);
  }
  if (!quiet.Messages().empty()) state.SkipWithError(quiet.Messages().front().text.c_str());
}
BENCHMARK(BM_LoadSampleDatabase)->Unit(benchmark::kMillisecond);

// A copy of the database whose marker is missing, so that every load regenerates all factors.
class UnmarkedCopy {
 public:
  UnmarkedCopy()
      : dir_(std::filesystem::temp_directory_path() /
             ("drovan-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(kSampleDir / FanDBF::kFileName, dir_ / FanDBF::kFileName,
                               std::filesystem::copy_options::overwrite_existing);
    std::fstream f(dir_ / FanDBF::kFileName, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offsetof(FanDbfHeader, SmoothingMarker));
    const uint32_t none = 0;
    f.write(reinterpret_cast<const char*>(&none), sizeof none);
  }
  ~UnmarkedCopy() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

void BM_RegenerateSmoothingFactors(benchmark::State& state) {
  UnmarkedCopy copy;
  platform::MessageRecorder quiet;  // confirms the maintenance notice
  for (auto _ : state) {
    FanDBF db(copy.Dir());
    if (!db.IsAltered) state.SkipWithError("the factors were not regenerated");
    benchmark::DoNotOptimize(db.FanCount);
  }
}
BENCHMARK(BM_RegenerateSmoothingFactors)->Unit(benchmark::kMillisecond);

FanDBF& SampleDatabase() {
  // Loads quietly (the tests make sure); a message would go to stderr.
  static FanDBF db(kSampleDir);
  return db;
}

void BM_Search(benchmark::State& state, std::string type, bool direct) {
  FanDBF& db = SampleDatabase();
  Schedule schedule;
  benchdb::MiddleDuty(db, type, schedule.Current());
  schedule.Current().DIRECTDRIVE = direct ? 1 : 0;
  FindSolution search;
  for (auto _ : state) {
    search.Search(db, schedule, 70);
    benchmark::DoNotOptimize(search.SolutionCount);
  }
  state.counters["solutions"] = search.SolutionCount;
}

void BM_CalcSoundPower(benchmark::State& state) {
  FanDBF& db = SampleDatabase();
  const FanRecord* r = db.FindFan("H", 365);
  if (r == nullptr) {
    state.SkipWithError("no H 365 in the sample database");
    return;
  }
  const double speed = r->BaseRPM;
  const double flow = 0.6 * r->WOV;
  for (auto _ : state) benchmark::DoNotOptimize(CalcSoundPower(db, speed, flow, "H", 365));
}
BENCHMARK(BM_CalcSoundPower);

// One search benchmark per fan type and drive, registered from the database itself.
const bool kSearchesRegistered = [] {
  std::vector<std::string> types;
  FanDBF& db = SampleDatabase();
  for (FanRecord* r = db.GetFan(nullptr, 0); r != nullptr; r = db.NextFan()) {
    const std::string type = Name(r->TypeName);
    if (types.empty() || types.back() != type) types.push_back(type);
  }
  for (const std::string& type : types) {
    for (bool direct : {false, true}) {
      benchmark::RegisterBenchmark(("BM_Search/" + type + (direct ? "/direct" : "/belt")).c_str(),
                                   BM_Search, type, direct)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
