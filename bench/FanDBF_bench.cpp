// Loading large fan databases in the order that costs most: every record sorts just before the
// last one, and the derate tables come in ascending order with every other one an orphan. The
// target: the 65,535-record file loads in well under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "platform/core/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;

std::string TypeName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "T%06d", i);
  return name;
}

FanRecord Record(const std::string& name, uint16_t size) {
  FanRecord r{};
  std::strncpy(r.TypeName, name.c_str(), sizeof r.TypeName - 1);
  r.Size = size;
  return r;
}

// A database file in a folder of its own, removed afterwards.
class TempDatabase {
 public:
  TempDatabase(const std::vector<FanRecord>& fans, const std::vector<DerateTable>& tables)
      : dir_(fs::temp_directory_path() / ("drovan-bench-load-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    WriteFanDbfFile(dir_ / FanDBF::kFileName, fans, tables, FanDBF::kSmoothingMarker);
  }
  ~TempDatabase() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

void Load(benchmark::State& state, const TempDatabase& file, int fans) {
  platform::MessageRecorder quiet;  // the orphan messages
  for (auto _ : state) {
    FanDBF db(file.Dir());
    if (db.FanCount != fans) state.SkipWithError("the file did not load whole");
    benchmark::DoNotOptimize(db.DerateCount);
  }
}

void BM_LoadRecordsInWorstOrder(benchmark::State& state) {
  // The largest first, then the rest ascending: each one belongs just before the last.
  const int count = 65535;
  std::vector<FanRecord> fans;
  fans.push_back(Record(TypeName(count - 1), 1));
  for (int i = 0; i < count - 1; ++i) fans.push_back(Record(TypeName(i / 8), uint16_t(i % 8)));
  const TempDatabase file(fans, {});
  Load(state, file, count);
}
BENCHMARK(BM_LoadRecordsInWorstOrder)->Unit(benchmark::kMillisecond);

void BM_LoadDerateTablesWithOrphans(benchmark::State& state) {
  const int count = 30000;
  std::vector<FanRecord> fans;
  std::vector<DerateTable> tables;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) fans.push_back(Record(TypeName(i), 10));
    DerateTable t{};
    std::strncpy(t.Name, TypeName(i).c_str(), sizeof t.Name - 1);
    tables.push_back(t);
  }
  const TempDatabase file(fans, tables);
  Load(state, file, count / 2);
}
BENCHMARK(BM_LoadDerateTablesWithOrphans)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
