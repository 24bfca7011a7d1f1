#include "engine/FanDBF.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <list>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "engine/FanData.h"
#include "engine/FanDbfFile.h"
#include "engine/FixedText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOrder.h"
#include "platform/core/SystemError.h"

// The file is the in-memory bytes of the records, which are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

template <size_t N>
int CompareField(const char (&field)[N], const char* name) {
  return platform::CompareFanNames(FixedText(field).c_str(), name);
}

// Whether the field holds exactly the name of this length, as FixedText(field) == name, without
// making the text; CompareFanNames gives 0 for exactly these.
template <size_t N>
bool FieldIs(const char (&field)[N], const char* name, size_t length) {
  return length <= N && std::memcmp(field, name, length) == 0 && (length == N || field[length] == 0);
}

// (name, size) order of the fan list: < 0 when a sorts before b.
int CompareFans(const FanRecord& a, const FanRecord& b) {
  int c = platform::CompareFanNames(FixedText(a.TypeName).c_str(), FixedText(b.TypeName).c_str());
  if (c != 0) return c;
  uint16_t sa = a.Size, sb = b.Size;
  return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

}  // namespace

FanDBF::FanDBF(WhenMissing whenMissing) : whenMissing_(whenMissing) {
  SetPaths();
  Load();
}

FanDBF::FanDBF(const std::filesystem::path& dataFolder) {
  DataFolder = dataFolder;
  FilePath = DataFolder / kFileName;
  Load();
}

uint64_t FanDBF::NewStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void FanDBF::SetPaths() {
  DataFolder = platform::DataFolder();
  FilePath = DataFolder / kFileName;
}

void FanDBF::Load() {
  // Nothing larger can match the counts a header can hold.
  platform::FileReader file(FilePath, FanDbfFileSize(0xFFFF, 0xFFFF));
  switch (file.Status()) {
    case platform::FileReadStatus::Missing:
      if (whenMissing_ == WhenMissing::MakeEmpty) CreateEmptyFile();
      return;
    case platform::FileReadStatus::Unreadable:
    case platform::FileReadStatus::NotRegular:
      // There but unreadable: leave it alone rather than replace it.
      return Reject(UnreadableText(file));
    case platform::FileReadStatus::TooLarge:
      return Reject(DamagedText());
    case platform::FileReadStatus::Ok:
      break;
  }

  FanDbfHeader header{};
  const size_t headerRead = file.Read(&header, sizeof header);
  if (file.Status() != platform::FileReadStatus::Ok) return Reject(UnreadableText(file));
  const size_t signatureSize = std::strlen(kSignature) + 1;
  if (headerRead < sizeof header || std::memcmp(header.Signature, kSignature, signatureSize) != 0) {
    // One left empty or cut short within its header is named so, with what to do.
    platform::ShowMessage(headerRead < sizeof header
                              ? "Database is not Version 3.0\n" + ShapeText(file.Size(), 0)
                              : std::string("Database is not Version 3.0"),
                          "");
    HasError = true;
    IsLoaded = false;
    return;
  }

  // Any other length means a damaged count: records would be read as tables (or the rest
  // left out), and saving at exit would lose them for good.
  if (file.Size() != FanDbfFileSize(header.FanCount, header.DerateCount))
    return Reject(ShapeText(file.Size(), FanDbfFileSize(header.FanCount, header.DerateCount)));

  try {
    if (!LoadLists(file, header.FanCount, header.DerateCount)) {
      return Reject(file.Status() == platform::FileReadStatus::Ok
                        ? DamagedText()
                        : UnreadableText(file));
    }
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
  loaded_ = file.Stamp();
  RemoveOrphanTables();

  IsOpened = true;
  IsLoaded = true;

  if (header.SmoothingMarker != kSmoothingMarker) {
    platform::ShowMessage("Generating Fan Curve Smoothing Factors -- please wait.",
                          "DBF Maintenance");
    GenerateSmoothingFactors();
    IsLoaded = true;
    IsAltered = true;
  }

  fanCursor_ = fans_.begin();
}

std::string FanDBF::UnreadableText(const platform::FileReader& file) const {
  return "The fan database '" + FilePath.string() + "' " + file.Trouble();
}

std::string FanDBF::ShapeText(std::uintmax_t size, std::uintmax_t expected) const {
  std::string what = "The fan database '" + FilePath.string() + "' ";
  if (size == 0) {
    what += "is empty.";
  } else if (expected == 0) {
    what += "is cut short: it ends within its header.";
  } else if (size < expected) {
    what += "is cut short: it holds " + std::to_string(size) + " of the " +
            std::to_string(expected) + " bytes its header counts.";
  } else {
    return DamagedText();
  }
  return what + " " + platform::kSampleBackAdvice;
}

std::string FanDBF::DamagedText() const {
  return "The fan database '" + FilePath.string() + "' " + kDamagedText + " " +
         platform::kSampleBackAdvice;
}

std::string FanDBF::CreateTrouble(int err) const {
  const std::string named = "The fan database '" + FilePath.string() + "' ";
  struct stat st{};
  if (::lstat(FilePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    return named +
           platform::LinkToNothingTrouble(FilePath, "a fan database", "start the program again");
  }
  if (err == EACCES || err == EPERM || err == EROFS) {
    const std::filesystem::path folder =
        FilePath.has_parent_path() ? FilePath.parent_path() : std::filesystem::path(".");
    return named + "can not be made: " + platform::FolderTrouble(folder, err);
  }
  return platform::CanNotWriteText(FilePath, err);
}

void FanDBF::Reject(const std::string& text) {
  platform::ShowMessage(text, "Error");
  HasError = true;
  IsLoaded = false;
}

namespace {

// A record's place in the list: its name, zero-terminated, and its size.
struct FanKey {
  char name[sizeof(FanRecord::TypeName) + 1];
  uint16_t size;
};

bool KeyLess(const FanKey& a, const FanKey& b) {
  const int c = platform::CompareFanNames(a.name, b.name);
  return c != 0 ? c < 0 : a.size < b.size;
}

// Records read from the file at a time: small enough to stay in the cache.
constexpr size_t kRecordsPerRead = 256;

}  // namespace

// The lists that inserting every record with AddFan and every table with AddDerateTable in
// file order gives, with the same messages and cursors, but sorted once instead of walking the
// list for each insertion. Each record is read into a small buffer and copied once into its
// node. False, with nothing loaded, when the file ends early, goes on, or cannot be read.
bool FanDBF::LoadLists(platform::FileReader& file, size_t fanCount, size_t derateCount) {
  std::list<FanRecord> loaded;
  std::vector<FanKey> keys(fanCount);
  std::vector<FanRecord> buffer(std::min(fanCount, kRecordsPerRead));
  FanRecord lastRecord{};
  for (size_t first = 0; first < fanCount; first += buffer.size()) {
    const size_t count = std::min(buffer.size(), fanCount - first);
    if (file.Read(buffer.data(), count * sizeof(FanRecord)) != count * sizeof(FanRecord))
      return false;
    for (size_t i = 0; i < count; ++i) {
      const FanRecord& rec = buffer[i];
      FanKey& key = keys[first + i];
      std::memcpy(key.name, rec.TypeName, sizeof rec.TypeName);
      key.name[sizeof rec.TypeName] = 0;
      key.size = rec.Size;
      // Always 100 once loaded.
      loaded.emplace_back(rec).Reserved406 = 100.0;
    }
    if (first + count == fanCount) lastRecord = buffer[count - 1];
  }
  std::vector<DerateTable> tables(derateCount);
  if (derateCount > 0 &&
      file.Read(tables.data(), derateCount * sizeof(DerateTable)) !=
          derateCount * sizeof(DerateTable))
    return false;
  char beyond = 0;
  if (file.Read(&beyond, 1) != 0 || file.Status() != platform::FileReadStatus::Ok) return false;

  // AddFan puts a record before the first one not below it, so equal keys end up newest
  // first: a stable sort of the records taken in reverse file order. A file in list order
  // (as the program writes it) needs no sort: only its runs of equal keys turn round.
  bool inOrder = true;
  bool equalKeys = false;
  for (size_t i = 1; i < fanCount && inOrder; ++i) {
    inOrder = !KeyLess(keys[i], keys[i - 1]);
    equalKeys = equalKeys || !KeyLess(keys[i - 1], keys[i]);
  }
  if (inOrder && !equalKeys) {
    fans_.splice(fans_.end(), loaded);
  } else {
    std::vector<size_t> order(fanCount);
    for (size_t i = 0; i < fanCount; ++i) order[i] = fanCount - 1 - i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return KeyLess(keys[a], keys[b]); });
    std::vector<FanIter> nodes;
    nodes.reserve(fanCount);
    for (auto it = loaded.begin(); it != loaded.end(); ++it) nodes.push_back(it);
    for (size_t i : order) fans_.splice(fans_.end(), loaded, nodes[i]);
  }
  FanCount += static_cast<int32_t>(fanCount);
  if (fanCount > 0) WorkRecord = lastRecord;

  // AddDerateTable keeps the first table of a name and announces each later one.
  const auto nameLess = [](const std::string& a, const std::string& b) {
    return platform::CompareFanNames(a.c_str(), b.c_str()) < 0;
  };
  std::map<std::string, size_t, decltype(nameLess)> byName(nameLess);
  std::string lastName;
  for (size_t i = 0; i < derateCount; ++i) {
    lastName = FixedText(tables[i].Name);
    if (!byName.try_emplace(lastName, i).second)
      platform::ShowMessage("Derate table insertion error.  Two tables of same name.", "Error");
  }
  if (derateCount > 0) WorkDerate = tables[derateCount - 1];
  for (const auto& [name, index] : byName) {
    derates_.push_back(tables[index]);
    // AddDerateTable leaves the cursor on the last file table's name.
    if (name == lastName) derateCursor_ = std::prev(derates_.end());
  }
  DerateCount += static_cast<int32_t>(byName.size());
  return true;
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
  int err = 0;
  if (std::FILE* f = std::fopen(FilePath.c_str(), "wbx")) {
    const FanDbfHeader header = MakeFanDbfHeader(0, 0, kSmoothingMarker);
    ok = std::fwrite(&header, sizeof header, 1, f) == 1;
    if (!ok) err = errno;
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) {
      std::error_code ec;
      std::filesystem::remove(FilePath, ec);
    }
    if (ok)
      loaded_ = platform::StampOfBytes({reinterpret_cast<const char*>(&header), sizeof header});
  } else {
    err = errno;
  }
  if (!ok) {
    platform::ShowMessage("Couldn't create the Drovan database.\n" + CreateTrouble(err), "Error");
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
    for (int i = 0; i < index && it != fans_.end(); ++i, ++visited_) ++it;
  } else {
    const size_t length = std::strlen(typeName);
    for (; it != fans_.end() && !FieldIs(it->TypeName, typeName, length); ++visited_) ++it;
    for (int i = 0; i < index && it != fans_.end(); ++i, ++visited_) {
      ++it;
      if (it != fans_.end() && !FieldIs(it->TypeName, typeName, length)) it = fans_.end();
    }
  }
  if (it == fans_.end()) return nullptr;
  fanCursor_ = it;
  return &*it;
}

FanRecord* FanDBF::NextFan() {
  if (fanCursor_ == fans_.end()) return nullptr;
  ++fanCursor_;
  ++visited_;
  return fanCursor_ == fans_.end() ? nullptr : &*fanCursor_;
}

FanRecord* FanDBF::FindFan(const char* typeName, int size) {
  if (typeName == nullptr) return nullptr;
  const size_t length = std::strlen(typeName);
  for (auto& rec : fans_) {
    ++visited_;
    if (rec.Size == size && FieldIs(rec.TypeName, typeName, length)) return &rec;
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
  stamp_ = NewStamp();
}

void FanDBF::DeleteFan() {
  if (fanCursor_ == fans_.end()) return;
  fanCursor_ = fans_.erase(fanCursor_);
  --FanCount;
  stamp_ = NewStamp();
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

bool FanDBF::SaveIfAltered() {
  if (!IsLoaded || !IsAltered || HasError) return true;
  if (platform::ShowMessage("Fan DataBase has been altered.  Save the new Data?", "Confirm",
                            platform::Buttons::YesNo) != platform::Answer::Yes)
    return true;

  const std::vector<FanRecord> fans(fans_.begin(), fans_.end());
  const std::vector<DerateTable> tables(derates_.begin(), derates_.end());
  // Every record carries its smoothing factors by now, so the marker is always written.
  // The counts are stored in 16 bits; more would write a file that reads back wrong.
  std::string reason = FanDbfCountsError(static_cast<std::size_t>(FanCount),
                                         static_cast<std::size_t>(DerateCount));
  std::string bytes;
  // On failure the old file is unchanged and the data stay in memory, still altered.
  if (!reason.empty() || !FanDbfFileBytes(fans, tables, kSmoothingMarker, &bytes, &reason)) {
    platform::ShowMessage(std::string(kNotSavedText) + "\n" + reason, "Error");
    return false;
  }
  // Another program's save since this one loaded the file is replaced only when the user says so.
  const auto mayReplace = [](const platform::ContentStamp&) {
    return platform::ShowMessage(kChangedText, "File Changed", platform::Buttons::YesNo) ==
           platform::Answer::Yes;
  };
  switch (platform::ReplaceFileIfAgreed(FilePath, bytes, loaded_, mayReplace, &reason)) {
    case platform::ReplaceResult::Written:
      loaded_ = platform::StampOfBytes(bytes);
      return true;
    case platform::ReplaceResult::Declined:
      platform::ShowMessage(kNotSavedText, "File Changed");
      return false;
    case platform::ReplaceResult::Failed:
      platform::ShowMessage(std::string(kSaveFailedText) + "\n" + reason, "Error");
      return false;
    case platform::ReplaceResult::InUse:
      // Nothing was created: the file is another program's for now.
      platform::ShowMessage(std::string(kNotSavedText) + "\n" + reason, "Error");
      return false;
  }
  return false;
}
