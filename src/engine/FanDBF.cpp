#include "engine/FanDBF.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "engine/FanData.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileRead.h"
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
  // Nothing larger can match the counts a header can hold.
  const platform::FileRead file =
      platform::ReadWholeFile(FilePath, FanDbfFileSize(0xFFFF, 0xFFFF));
  switch (file.status) {
    case platform::FileReadStatus::Missing:
      CreateEmptyFile();
      return;
    case platform::FileReadStatus::Unreadable:
      // There but unreadable: leave it alone rather than replace it.
      return Reject("Couldn't read fandbf.dat: " + file.reason);
    case platform::FileReadStatus::NotRegular:
      return Reject("fandbf.dat is not a regular file: " + FilePath.string());
    case platform::FileReadStatus::TooLarge:
      return Reject(kDamagedText);
    case platform::FileReadStatus::Ok:
      break;
  }
  const std::string& bytes = file.bytes;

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

  // Any other length means a damaged count: records would be read as tables (or the rest
  // left out), and saving at exit would lose them for good.
  if (bytes.size() != FanDbfFileSize(header.FanCount, header.DerateCount))
    return Reject(kDamagedText);

  try {
    LoadLists(bytes.data() + sizeof header, header.FanCount, header.DerateCount);
  } catch (const std::bad_alloc&) {
    // Out of memory: nothing loaded, and never written.
    fans_.clear();
    derates_.clear();
    fanCursor_ = fans_.end();
    derateCursor_ = derates_.end();
    FanCount = DerateCount = 0;
    HasError = true;
    return;
  }
  RemoveOrphanTables();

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

void FanDBF::Reject(const std::string& text) {
  platform::ShowMessage(text, "Error");
  HasError = true;
  IsLoaded = false;
}

// The lists that inserting every record with AddFan and every table with AddDerateTable in
// file order gives, with the same messages and cursors, but sorted once instead of walking the
// list for each insertion.
void FanDBF::LoadLists(const char* p, size_t fanCount, size_t derateCount) {
  const auto record = [p](size_t i) { return p + i * sizeof(FanRecord); };
  std::vector<std::string> names(fanCount);
  std::vector<uint16_t> sizes(fanCount);
  for (size_t i = 0; i < fanCount; ++i) {
    const char* name = record(i) + offsetof(FanRecord, TypeName);
    names[i].assign(name, strnlen(name, sizeof(FanRecord::TypeName)));
    std::memcpy(&sizes[i], record(i) + offsetof(FanRecord, Size), sizeof(uint16_t));
  }
  // AddFan puts a record before the first one not below it, so equal keys end up newest
  // first: a stable sort of the records taken in reverse file order.
  std::vector<size_t> order(fanCount);
  for (size_t i = 0; i < fanCount; ++i) order[i] = fanCount - 1 - i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int c = platform::CompareFanNames(names[a].c_str(), names[b].c_str());
    return c != 0 ? c < 0 : sizes[a] < sizes[b];
  });
  for (size_t i : order) std::memcpy(&fans_.emplace_back(), record(i), sizeof(FanRecord));
  FanCount += static_cast<int32_t>(fanCount);
  if (fanCount > 0) std::memcpy(&WorkRecord, record(fanCount - 1), sizeof(FanRecord));
  p += fanCount * sizeof(FanRecord);

  // AddDerateTable keeps the first table of a name and announces each later one.
  const auto nameLess = [](const std::string& a, const std::string& b) {
    return platform::CompareFanNames(a.c_str(), b.c_str()) < 0;
  };
  std::map<std::string, DerateTable, decltype(nameLess)> tables(nameLess);
  std::string lastName;
  for (size_t i = 0; i < derateCount; ++i, p += sizeof(DerateTable)) {
    std::memcpy(&WorkDerate, p, sizeof(DerateTable));
    lastName = FixedText(WorkDerate.Name);
    if (!tables.try_emplace(lastName, WorkDerate).second)
      platform::ShowMessage("Derate table insertion error.  Two tables of same name.", "Error");
  }
  for (const auto& [name, table] : tables) {
    derates_.push_back(table);
    // AddDerateTable leaves the cursor on the last file table's name.
    if (name == lastName) derateCursor_ = std::prev(derates_.end());
  }
  DerateCount += static_cast<int32_t>(tables.size());
}

// Drops the derate tables of types that have no fan record, in list order. Both lists are
// sorted by name, so one walk along both finds them.
void FanDBF::RemoveOrphanTables() {
  auto fan = fans_.begin();
  for (auto it = derates_.begin(); it != derates_.end();) {
    const std::string name = FixedText(it->Name);
    while (fan != fans_.end() && CompareField(fan->TypeName, name.c_str()) < 0) ++fan;
    if (fan != fans_.end() && CompareField(fan->TypeName, name.c_str()) == 0) {
      ++it;
      continue;
    }
    platform::ShowMessage(platform::Cp1252ToUtf8(name.c_str()), "Cleaning Derate tables");
    derateCursor_ = it;
    DeleteDerateTable();
    IsAltered = true;
    it = derateCursor_;
  }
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

double FanDBF::Round2(double x) {
  // Halves go away from zero on either side; a result of zero is never a negative zero.
  const double whole = std::trunc(std::fabs(x) * 100.0 + 0.5);
  if (whole == 0.0) return 0.0;
  return (x < 0.0 ? -whole : whole) * 0.01;
}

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
  std::string reason = "More than 65535 records or derate tables.";
  const bool fits = FanCount <= 0xFFFF && DerateCount <= 0xFFFF;
  // On failure the old file is unchanged and the data stay in memory, still altered.
  if (!fits || !WriteFanDbfFile(FilePath, fans, tables, kSmoothingMarker, &reason))
    platform::ShowMessage(std::string(kSaveFailedText) + "\n" + reason, "Error");
}
