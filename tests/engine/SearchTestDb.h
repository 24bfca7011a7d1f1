#pragma once
// A small fan database written to a temporary folder for the search and sound tests.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "engine/FanRecord.h"

namespace searchtest {

// One size of a fan whose base curve (1000 rpm, full width, 0.075 lb/ft³) is
// SP = 10·(1 − (x/10000)²) and BHP = bhpScale·(6 + 4t + 3t³) with t = x/10000, so a duty of
// 5000 ACFM at 7.5 in wg needs 1000 rpm.
inline FanRecord MakeRecord(const char* type, int size, double bhpScale = 1.0) {
  FanRecord r{};
  SetFixedText(r.TypeName, type);
  r.Size = static_cast<uint16_t>(size);
  r.BaseRPM = 1000;
  r.WOV = 10000;
  for (int i = 0; i < 15; ++i) {
    const double x = 10000.0 * (i + 1) / 16.0;
    const double t = x / 10000.0;
    r.FlowRate[i] = static_cast<uint32_t>(x);
    r.TestRPM[i] = 1000;
    r.TestSP[i] = static_cast<float>(10.0 * (1.0 - t * t));
    r.TestBHP[i] = static_cast<float>(bhpScale * (6.0 + 4.0 * t + 3.0 * t * t * t));
  }
  r.MinCFM = 10;
  r.MaxCFM = 90;
  r.MinWidth = 50;
  r.MaxWidth = 100;
  r.VIVTorque = 2.0f;
  r.OutletArea = 2.0f;
  r.InletArea = 3.0f;
  r.InletBoxArea = 4.0f;
  r.FanDiameter = 30.0f;
  r.Multiplier = 1.0f;
  r.Offset = 0.0f;
  const uint16_t limits[5] = {1200, 1400, 1600, 1800, 2000};
  for (int c = 0; c < 5; ++c) {
    r.FanRPM[c] = limits[c];
    r.WheelRPM[c] = limits[c];
    r.WR2[c] = static_cast<float>(10 * (c + 1));
    r.Weight[c] = static_cast<float>(100 * (c + 1));
    r.PercentWOV[c] = static_cast<int16_t>(20 * (c + 1));
    r.CorrectionFactor[c] = static_cast<int16_t>(5 - c);
  }
  const uint16_t lw[8] = {90, 88, 86, 84, 82, 80, 78, 74};
  for (int i = 0; i < 8; ++i) r.BaseLW[i] = lw[i];
  r.SoundBaseDia = 30.0f;
  r.SoundBaseRPM = 1000;
  r.Reserved406 = 100.0;
  return r;
}

// Derate table of a type: metal 0 has factor 1.0 at 70 °F and 0.4 above.
inline DerateTable MakeDerate(const char* type) {
  DerateTable t{};
  SetFixedText(t.Name, type);
  for (int m = 0; m < DerateTable::kMetals; ++m) {
    for (int row = 0; row < DerateTable::kRows; ++row) t.Factor[m][row] = row == 0 ? 1.0f : 0.4f;
    SetFixedText(t.Metal[m], "STEEL");
  }
  return t;
}

// Writes "fandbf.dat" (with smoothing factors present) into a fresh folder, removed on exit.
class TempDb {
 public:
  TempDb(const std::vector<FanRecord>& fans, const std::vector<DerateTable>& derates) {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("drovan-search-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
    WriteFanDbfFile(folder_ / FanDBF::kFileName, fans, derates, FanDBF::kSmoothingMarker);
  }
  ~TempDb() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TempDb(const TempDb&) = delete;
  TempDb& operator=(const TempDb&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace searchtest
