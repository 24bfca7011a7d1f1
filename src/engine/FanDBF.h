#pragma once
// The fan performance database held in memory: fan records sorted by type name then size, and
// one derate table per type sorted by name, loaded from and saved to "fandbf.dat".
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanRecord.h"
#include "platform/core/AtomicFile.h"

namespace platform {
class FileReader;
}

#pragma pack(push, 1)
struct FanDbfHeader {
  char Signature[15];         // "Drovan DBF 3.0" and its zero
  uint16_t FanCount;
  uint16_t DerateCount;
  uint32_t SmoothingMarker;   // kSmoothingMarker when every record carries its factors
  uint8_t Reserved[996];
};
#pragma pack(pop)
static_assert(sizeof(FanDbfHeader) == 1019);

class FanDBF {
 public:
  static constexpr const char* kSignature = "Drovan DBF 3.0";
  static constexpr uint32_t kSmoothingMarker = 97531;
  static constexpr const char* kFileName = "fandbf.dat";
  // A file whose length does not match the counts in its header: after its quoted name.
  static constexpr const char* kDamagedText =
      "is damaged: its length does not match the record counts in its header.";
  // The first line of the save failure; the reason follows on the next.
  static constexpr const char* kSaveFailedText = "Couldn't create fandbf.dat file.";
  // Asked before replacing a file that another program saved since this one loaded it.
  static constexpr const char* kChangedText =
      "fandbf.dat has been changed since it was loaded. Replace it?";
  // After No to that question, and before the reason when the data do not fit the file.
  static constexpr const char* kNotSavedText = "The altered fan data were not saved.";
  // The file counts its records and its derate tables in 16 bits.
  static constexpr int32_t kMaxCount = 0xFFFF;
  // An add refused because the file could not store one more record.
  static constexpr const char* kFullText =
      "Can not add a fan.  The fan database holds 65535 records, the most fandbf.dat can store.";
  static constexpr const char* kFullCaption = "Database Full";

  // What a load does where no file is: make an empty database file, or leave the name free for
  // the shipped sample a start could not copy (the database then stays empty and unopened).
  enum class WhenMissing { MakeEmpty, LeaveForTheSample };

  // Loads "fandbf.dat" from the data folder and runs the load-time maintenance.
  explicit FanDBF(WhenMissing whenMissing = WhenMissing::MakeEmpty);
  // Same, from the given folder (tests, tools, benchmarks).
  explicit FanDBF(const std::filesystem::path& dataFolder);
  FanDBF(const FanDBF&) = delete;
  FanDBF& operator=(const FanDBF&) = delete;

  void SetPaths();

  // index-th record of the type (0-based, ascending size), or of the whole list when name is
  // null. Moves the fan cursor onto the result (null when none).
  FanRecord* GetFan(const char* typeName, int index);
  FanRecord* NextFan();
  // First record of exactly this name and size; the cursor is not touched.
  FanRecord* FindFan(const char* typeName, int size);
  // Computes the record's smoothing factors first when asked (and stores them in rec).
  void AddFan(FanRecord& rec, bool computeFactors);
  void DeleteFan();

  void AddDerateTable(const DerateTable& table);
  void DeleteDerateTable();
  // Copy of the named table in WorkDerate, or null.
  DerateTable* GetDerateTable(const char* name);
  double DerateFactor(const char* name, unsigned metal, int temperatureF);

  bool IsOpen() const { return IsOpened; }
  // Whether one more record could still be saved.
  bool HasRoomForFan() const { return FanCount < kMaxCount; }
  // An edit of the lists in memory: the exit step offers to rewrite the file.
  void SetAltered() { IsAltered = true; }
  // To hundredths, halves away from zero.
  static double Round2(double x);

  // The save step of shutdown: asks, then rewrites the file. False when the user wanted the
  // data saved and they were not (the write failed or another program's save was kept): the
  // data stay in memory, still altered, and the program should stay open.
  bool SaveIfAltered();

  // Records stepped over by GetFan, NextFan and FindFan so far, so that a test can see that a
  // walk along a type stays linear in its length.
  uint64_t RecordsVisited() const { return visited_; }

  // A number that every record added or deleted replaces, and that no other list (a reload
  // included) ever had: a record pointer taken from this list is still the one a lookup would
  // give exactly while the stamp is the one it was taken under.
  uint64_t ListStamp() const { return stamp_; }

  // Cursor access for walking callers and the maintenance windows.
  FanRecord* CurrentFan();
  DerateTable* CurrentDerate();

  FanRecord WorkRecord{};
  DerateTable WorkDerate{};
  bool IsOpened = false;
  int32_t FanCount = 0;
  bool IsLoaded = false;
  bool IsAltered = false;
  bool HasError = false;
  int32_t DerateCount = 0;
  std::filesystem::path DataFolder;
  std::filesystem::path FilePath;

 private:
  using FanIter = std::list<FanRecord>::iterator;
  using DerateIter = std::list<DerateTable>::iterator;

  void Load();
  // Reports a file that must be neither loaded nor ever rewritten.
  void Reject(const std::string& text);
  // What is said of the file when the reader can not read it: its name and what keeps it.
  std::string UnreadableText(const platform::FileReader& file) const;
  // The file named for what it is (size bytes where its header counts expected, 0 when it has
  // no whole header), with what to do to have the shipped sample back.
  std::string ShapeText(std::uintmax_t size, std::uintmax_t expected) const;
  std::string DamagedText() const;
  // Why the empty file could not be made, err as the making left it.
  std::string CreateTrouble(int err) const;
  bool LoadLists(platform::FileReader& file, size_t fanCount, size_t derateCount);
  void RemoveOrphanTables();
  void CreateEmptyFile();
  void GenerateSmoothingFactors();
  DerateIter FindDerate(const char* name);
  static uint64_t NewStamp();

  std::list<FanRecord> fans_;
  FanIter fanCursor_ = fans_.end();  // end() is the null cursor
  std::list<DerateTable> derates_;
  DerateIter derateCursor_ = derates_.end();
  uint64_t visited_ = 0;
  uint64_t stamp_ = NewStamp();
  // What the file held when it was loaded (or made); a different file is another's save.
  platform::ContentStamp loaded_;
  WhenMissing whenMissing_ = WhenMissing::MakeEmpty;
};
