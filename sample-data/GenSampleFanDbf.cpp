// Writes the sample fan database "fandbf.dat" to the path given on the command line, with the
// smoothing factors already computed so that the program's first start has nothing to maintain.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "SampleFans.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"

namespace {

bool WriteDatabase(const std::filesystem::path& path, const std::vector<FanRecord>& records,
                   const std::vector<DerateTable>& tables) {
  FanDbfHeader header{};
  std::memcpy(header.Signature, FanDBF::kSignature, std::strlen(FanDBF::kSignature) + 1);
  header.FanCount = static_cast<uint16_t>(records.size());
  header.DerateCount = static_cast<uint16_t>(tables.size());
  header.SmoothingMarker = FanDBF::kSmoothingMarker;

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(&header, sizeof header, 1, f) == 1;
  if (ok && !records.empty())
    ok = std::fwrite(records.data(), sizeof(FanRecord), records.size(), f) == records.size();
  if (ok && !tables.empty())
    ok = std::fwrite(tables.data(), sizeof(DerateTable), tables.size(), f) == tables.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output fandbf.dat>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];

  std::vector<FanRecord> records = sample::BuildFanRecords();
  const std::vector<DerateTable> tables = sample::BuildDerateTables();
  if (records.size() > 0xFFFF || tables.size() > 0xFFFF) {
    std::fprintf(stderr, "too many records for one database\n");
    return 1;
  }
  // The same factors the program's own maintenance would find.
  for (FanRecord& rec : records) {
    const FanData curves(rec, true, false);
    rec.SPSmoothing = curves.SPCurve.ChosenFactor;
    rec.BHPSmoothing = curves.BHPCurve.ChosenFactor;
  }

  // Written beside the target and renamed, so a failed build leaves no half file behind.
  std::filesystem::path temp = out;
  temp += ".tmp";
  std::error_code ec;
  if (!WriteDatabase(temp, records, tables)) {
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "cannot write %s\n", temp.c_str());
    return 1;
  }
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
