// Writes the sample fan database "fandbf.dat" to the path given on the command line, with the
// smoothing factors already computed so that the program's first start has nothing to maintain.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "SampleFans.h"
#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/FanData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output fandbf.dat>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];

  std::vector<FanRecord> records = sample::BuildFanRecords();
  const std::vector<DerateTable> tables = sample::BuildDerateTables();
  // The same factors the program's own maintenance would find.
  for (FanRecord& rec : records) {
    const FanData curves(rec, true, false);
    rec.SPSmoothing = curves.SPCurve.ChosenFactor;
    rec.BHPSmoothing = curves.BHPCurve.ChosenFactor;
  }

  // Written beside the target and renamed, so a failed build leaves no half file behind.
  if (!WriteFanDbfFile(out, records, tables, FanDBF::kSmoothingMarker)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
