#pragma once
// Large fan databases for the benchmarks, made from the shipped sample records: copies of every
// sample type under new type names, or one type holding a copy of a sample record per size.
// The files are valid databases, smoothing factors and derate tables included.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BenchPaths.h"
#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/FanRecord.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "engine/ScheduleEntry.h"

namespace benchdb {

struct Contents {
  std::vector<FanRecord> fans;
  std::vector<DerateTable> tables;
};

// The sample database's records in list order, each type's derate table beside them.
inline Contents SampleContents() {
  Contents sample;
  FanDBF db(std::filesystem::path(bench::SampleDir()));
  for (FanRecord* r = db.GetFan(nullptr, 0); r != nullptr; r = db.NextFan())
    sample.fans.push_back(*r);
  std::string last;
  for (const FanRecord& r : sample.fans) {
    const std::string name = FixedText(r.TypeName);
    if (name == last) continue;
    last = name;
    if (const DerateTable* t = db.GetDerateTable(name.c_str())) sample.tables.push_back(*t);
  }
  return sample;
}

inline std::string CopyName(const std::string& type, int copy) {
  char name[64];
  std::snprintf(name, sizeof name, "%s.%d", type.c_str(), copy);
  return name;
}

// count records: the sample types copied again and again, copy k of type T named "T.k" with
// the sample sizes, each with a copy of T's derate table. The last copy may be partial.
inline Contents ManyTypes(const Contents& sample, std::size_t count) {
  Contents out;
  for (int copy = 0; out.fans.size() < count; ++copy) {
    for (const FanRecord& r : sample.fans) {
      if (out.fans.size() == count) break;
      FanRecord c = r;
      SetFixedText(c.TypeName, CopyName(FixedText(r.TypeName), copy));
      out.fans.push_back(c);
    }
  }
  std::string last;
  for (const FanRecord& r : out.fans) {
    const std::string name = FixedText(r.TypeName);
    if (name == last) continue;
    last = name;
    for (DerateTable t : sample.tables) {
      if (FixedText(t.Name) + name.substr(name.find('.')) != name) continue;
      SetFixedText(t.Name, name);
      out.tables.push_back(t);
    }
  }
  return out;
}

// count records of one type, sizes firstSize to firstSize + count - 1, each a copy of the next
// sample record.
inline Contents OneType(const Contents& sample, std::size_t count, const std::string& name,
                        std::size_t firstSize = 1) {
  Contents out;
  for (std::size_t i = 0; i < count; ++i) {
    FanRecord c = sample.fans[i % sample.fans.size()];
    SetFixedText(c.TypeName, name);
    c.Size = static_cast<uint16_t>(firstSize + i);
    out.fans.push_back(c);
  }
  DerateTable t = sample.tables.front();
  SetFixedText(t.Name, name);
  out.tables.push_back(t);
  return out;
}

// 65,535 records: the first sample records with their tables, then one type of count sizes
// (a copy of the next sample record each) whose last size is 65,535.
inline Contents WithLargeType(const Contents& sample, std::size_t count, const std::string& name) {
  Contents out;
  for (std::size_t i = 0; i + count < 65535 && i < sample.fans.size(); ++i)
    out.fans.push_back(sample.fans[i]);
  // Only the tables of the types kept: a table without records would be dropped at load.
  for (const DerateTable& t : sample.tables) {
    for (const FanRecord& r : out.fans) {
      if (std::strncmp(r.TypeName, t.Name, sizeof r.TypeName) != 0) continue;
      out.tables.push_back(t);
      break;
    }
  }
  const Contents large = OneType(sample, count, name, 65536 - count);
  out.fans.insert(out.fans.end(), large.fans.begin(), large.fans.end());
  out.tables.insert(out.tables.end(), large.tables.begin(), large.tables.end());
  return out;
}

// The middle size of the type at the typical driver speed nearest its rating, at 55 % width
// and 70 % of the wide-open volume: a duty that both drives can meet. Returns the number of
// sizes of the type.
inline std::size_t MiddleDuty(FanDBF& db, const std::string& type, ScheduleEntry& e) {
  std::vector<FanRecord> recs;
  for (FanRecord* r = db.GetFan(type.c_str(), 0); r != nullptr && FixedText(r->TypeName) == type;
       r = db.NextFan())
    recs.push_back(*r);
  if (recs.empty()) return 0;
  const FanRecord& r = recs[recs.size() / 2];
  int driver = 1750;
  for (int rpm : {3500, 1750, 1170, 870}) {
    if (std::abs(rpm - double(r.BaseRPM)) < std::abs(driver - double(r.BaseRPM))) driver = rpm;
  }
  const FanData fan(r, false, true);
  SetFixedText(e.TYPE, type);
  e.ACFM = 0.70 * r.WOV * driver / r.BaseRPM * 0.55;
  e.SP = fan.StaticPressure(e.ACFM, driver, 0.075, 55.0);
  e.RPM = driver;
  e.DRIVERRPM = driver;
  return recs.size();
}

// A database file in a folder of its own, removed afterwards.
class TempDatabase {
 public:
  TempDatabase(const Contents& contents, const std::string& tag)
      : dir_(std::filesystem::temp_directory_path() /
             ("drovan-bench-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    ok_ = WriteFanDbfFile(dir_ / FanDBF::kFileName, contents.fans, contents.tables,
                          FanDBF::kSmoothingMarker);
  }
  ~TempDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  bool Ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace benchdb
