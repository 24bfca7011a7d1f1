#include "engine/FanDBF.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "engine/FanData.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DataFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOrder.h"

// The file is the in-memory bytes of the records, which are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

template <size_t N>
int CompareField(const char (&field)[N], const char* name) {
  return platform::CompareFanNames(FixedText(field).c_str(), name);
}

// (name, size) order of the fan list: < 0 when a sorts before b.
int CompareFans(const FanRecord& a, const FanRecord& b) {
  int c = platform::CompareFanNames(FixedText(a.TypeName).c_str(), FixedText(b.TypeName).c_str());
  if (c != 0) return c;
  uint16_t sa = a.Size, sb = b.Size;
  return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

}  // namespace

FanDBF::FanDBF() {
  SetPaths();
  Load();
}

FanDBF::FanDBF(const std::filesystem::path& dataFolder) {
  DataFolder = dataFolder;
  FilePath = DataFolder / kFileName;
  Load();
}

void FanDBF::SetPaths() {
  DataFolder = platform::DataFolder();
  FilePath = DataFolder / kFileName;
}

void FanDBF::Load() {
  std::error_code ec;
  const bool exists = std::filesystem::exists(FilePath, ec);
  if (!exists && !ec) {
    CreateEmptyFile();
    return;
  }

  std::ifstream in(FilePath, std::ios::binary);
  if (!in) {
    // The file is there but unreadable: leave it alone rather than replace it.
    platform::ShowMessage("Couldn't create the Drovan database.", "Error");
    return;
  }
  std::vector<char> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  in.close();

  FanDbfHeader header{};
  const size_t signatureSize = std::strlen(kSignature) + 1;
  if (bytes.size() < sizeof header ||
      std::memcmp(bytes.data(), kSignature, signatureSize) != 0) {
    platform::ShowMessage("Database is not Version 3.0", "");
    HasError = true;
    IsLoaded = false;
    return;
  }
  std::memcpy(&header, bytes.data(), sizeof header);

  const size_t fanCount = header.FanCount;
  const size_t derateCount = header.DerateCount;
  const size_t needed =
      sizeof header + fanCount * sizeof(FanRecord) + derateCount * sizeof(DerateTable);
  if (bytes.size() < needed) {
    // Loading part of it and saving at exit would lose the rest for good.
    platform::ShowMessage(
        "fandbf.dat is damaged: it holds fewer records than its header says.", "Error");
    HasError = true;
    IsLoaded = false;
    return;
  }

  const char* p = bytes.data() + sizeof header;
  for (size_t i = 0; i < fanCount; ++i, p += sizeof(FanRecord)) {
    std::memcpy(&WorkRecord, p, sizeof(FanRecord));
    AddFan(WorkRecord, false);
  }
  for (size_t i = 0; i < derateCount; ++i, p += sizeof(DerateTable)) {
    std::memcpy(&WorkDerate, p, sizeof(DerateTable));
    AddDerateTable(WorkDerate);
  }

  // Drop derate tables of types that have no fan record.
  for (auto it = derates_.begin(); it != derates_.end();) {
    const std::string name = FixedText(it->Name);
    if (GetFan(name.c_str(), 0) != nullptr) {
      ++it;
      continue;
    }
    platform::ShowMessage(platform::Cp1252ToUtf8(name.c_str()), "Cleaning Derate tables");
    derateCursor_ = it;
    DeleteDerateTable();
    IsAltered = true;
    it = derates_.begin();
  }

  IsOpened = true;
  IsLoaded = true;

  for (auto& rec : fans_) rec.Reserved406 = 100.0;

  if (header.SmoothingMarker != kSmoothingMarker) {
    platform::ShowMessage("Generating Fan Curve Smoothing Factors -- please wait.",
                          "DBF Maintenance");
    GenerateSmoothingFactors();
    IsLoaded = true;
    IsAltered = true;
  }

  fanCursor_ = fans_.begin();
}

void FanDBF::CreateEmptyFile() {
  // A new file gets a valid empty header, so the next start reads it as an empty database
  // instead of rejecting it as a wrong version.
  bool ok = false;
  if (std::FILE* f = std::fopen(FilePath.c_str(), "wbx")) {
    const FanDbfHeader header = MakeFanDbfHeader(0, 0, kSmoothingMarker);
    ok = std::fwrite(&header, sizeof header, 1, f) == 1;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
      std::error_code ec;
      std::filesystem::remove(FilePath, ec);
    }
  }
  if (!ok) {
    platform::ShowMessage("Couldn't create the Drovan database.", "Error");
    return;
  }
  IsOpened = true;
  IsLoaded = true;
}

void FanDBF::GenerateSmoothingFactors() {
  for (auto& rec : fans_) {
    FanData data(rec, true, false);
    rec.SPSmoothing = data.SPCurve.ChosenFactor;
    rec.BHPSmoothing = data.BHPCurve.ChosenFactor;
  }
}

FanRecord* FanDBF::GetFan(const char* typeName, int index) {
  fanCursor_ = fans_.end();
  if (index < 0) return nullptr;
  auto it = fans_.begin();
  if (typeName == nullptr) {
    for (int i = 0; i < index && it != fans_.end(); ++i) ++it;
  } else {
    while (it != fans_.end() && CompareField(it->TypeName, typeName) != 0) ++it;
    for (int i = 0; i < index && it != fans_.end(); ++i) {
      ++it;
      if (it != fans_.end() && CompareField(it->TypeName, typeName) != 0) it = fans_.end();
    }
  }
  if (it == fans_.end()) return nullptr;
  fanCursor_ = it;
  return &*it;
}

FanRecord* FanDBF::NextFan() {
  if (fanCursor_ == fans_.end()) return nullptr;
  ++fanCursor_;
  return fanCursor_ == fans_.end() ? nullptr : &*fanCursor_;
}

FanRecord* FanDBF::FindFan(const char* typeName, int size) {
  if (typeName == nullptr) return nullptr;
  for (auto& rec : fans_) {
    if (rec.Size == size && FixedText(rec.TypeName) == typeName)
      return &rec;
  }
  return nullptr;
}

void FanDBF::AddFan(FanRecord& rec, bool computeFactors) {
  if (computeFactors) {
    FanData data(rec, true, false);
    rec.SPSmoothing = data.SPCurve.ChosenFactor;
    rec.BHPSmoothing = data.BHPCurve.ChosenFactor;
  }
  // Before the first record that sorts at or after the new one, so the newest of equal sizes
  // comes first. A file already in order appends, hence the look at the tail first.
  auto pos = fans_.end();
  if (!fans_.empty() && CompareFans(fans_.back(), rec) >= 0) {
    pos = fans_.begin();
    while (pos != fans_.end() && CompareFans(*pos, rec) < 0) ++pos;
  }
  try {
    fanCursor_ = fans_.insert(pos, rec);
  } catch (const std::bad_alloc&) {
    HasError = true;
    return;
  }
  ++FanCount;
}

void FanDBF::DeleteFan() {
  if (fanCursor_ == fans_.end()) return;
  fanCursor_ = fans_.erase(fanCursor_);
  --FanCount;
}

void FanDBF::AddDerateTable(const DerateTable& table) {
  const std::string name = FixedText(table.Name);
  auto pos = derates_.begin();
  int c = -1;
  while (pos != derates_.end() && (c = CompareField(pos->Name, name.c_str())) < 0) ++pos;
  if (pos != derates_.end() && c == 0) {
    platform::ShowMessage("Derate table insertion error.  Two tables of same name.", "Error");
    derateCursor_ = pos;
    return;
  }
  try {
    derateCursor_ = derates_.insert(pos, table);
  } catch (const std::bad_alloc&) {
    HasError = true;
    return;
  }
  ++DerateCount;
}

void FanDBF::DeleteDerateTable() {
  if (derateCursor_ == derates_.end()) return;
  derateCursor_ = derates_.erase(derateCursor_);
  --DerateCount;
}

FanDBF::DerateIter FanDBF::FindDerate(const char* name) {
  derateCursor_ = derates_.end();
  if (name == nullptr) return derateCursor_;
  for (auto it = derates_.begin(); it != derates_.end(); ++it) {
    if (CompareField(it->Name, name) == 0) {
      derateCursor_ = it;
      break;
    }
  }
  return derateCursor_;
}

DerateTable* FanDBF::GetDerateTable(const char* name) {
  auto it = FindDerate(name);
  if (it == derates_.end()) return nullptr;
  WorkDerate = *it;
  WorkDerate.Link = 0;
  return &WorkDerate;
}

double FanDBF::DerateFactor(const char* name, unsigned metal, int temperatureF) {
  auto it = FindDerate(name);
  if (it == derates_.end() || metal >= static_cast<unsigned>(DerateTable::kMetals)) return 0.0;
  int row = 0;
  while (row < DerateTable::kRows - 1 && temperatureF > DerateTable::kRowTemperature[row]) ++row;
  return it->Factor[metal][row];
}

double FanDBF::Round2(double x) { return std::trunc(x * 100.0 + 0.5) * 0.01; }

FanRecord* FanDBF::CurrentFan() {
  return fanCursor_ == fans_.end() ? nullptr : &*fanCursor_;
}

DerateTable* FanDBF::CurrentDerate() {
  return derateCursor_ == derates_.end() ? nullptr : &*derateCursor_;
}

void FanDBF::SaveIfAltered() {
  if (!IsLoaded || !IsAltered || HasError) return;
  if (platform::ShowMessage("Fan DataBase has been altered.  Save the new Data?", "Confirm",
                            platform::Buttons::YesNo) != platform::Answer::Yes)
    return;

  const std::vector<FanRecord> fans(fans_.begin(), fans_.end());
  const std::vector<DerateTable> tables(derates_.begin(), derates_.end());
  // Every record carries its smoothing factors by now, so the marker is always written.
  // The counts are stored in 16 bits; more would write a file that reads back wrong.
  const bool fits = FanCount <= 0xFFFF && DerateCount <= 0xFFFF;
  if (!fits || !WriteFanDbfFile(FilePath, fans, tables, kSmoothingMarker))
    platform::ShowMessage("Couldn't create fandbf.dat file.", "Error");
}
