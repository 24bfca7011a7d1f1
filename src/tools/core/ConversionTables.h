#pragma once
// The unit conversion tables: unit names and conversion factor rows, held whole as they stand in
// "Convert.dat" (fixed capacity, little-endian, no signature). Names are Windows-1252 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/AtomicFile.h"

#pragma pack(push, 1)
// One row: a value of the from-unit converts into the to-unit as (value + base) x multiplier.
struct ConversionFactor {
  std::uint16_t fromUnit;
  std::uint16_t toUnit;
  double multiplier;
  double base;
};
#pragma pack(pop)
static_assert(sizeof(ConversionFactor) == 20);

// Multiplier and base of one direction of a unit pair.
struct PairFactor {
  bool found = false;
  double multiplier = 0.0;
  double base = 0.0;
};

class ConversionTables {
 public:
  static constexpr int kMaxUnits = 500;
  static constexpr int kMaxFactors = 2000;
  static constexpr std::size_t kNameSize = 20;  // a name and its zero
  static constexpr std::size_t kNamesOffset = 4;
  static constexpr std::size_t kFactorsOffset = kNamesOffset + kMaxUnits * kNameSize;
  static constexpr std::size_t kFileSize = kFactorsOffset + kMaxFactors * sizeof(ConversionFactor);
  static constexpr const char* kFileName = "Convert.dat";

  // Unreadable: something is there that can not be read (Load says why).
  enum class LoadResult { Ok, Missing, Unreadable, Malformed };
  // What an edit did; every refusal leaves the tables as they were.
  enum class EditResult {
    Done,
    UnknownToUnit,   // Accept: the to-unit is not in the table
    UnknownName,     // Delete / RemoveUnit: a name is not in the table
    NameTooLong,     // a new unit name over 19 bytes
    NamesFull,       // a new unit with all name cells in use
    FactorsFull,     // a new row with all rows in use
  };

  // Reads the file into a copy of the tables and takes it over only when the file is sound:
  // counts within the capacity, long enough for its counted names and rows, and every counted
  // row naming counted units. Past its counted rows a short file leaves the tables as they were.
  // What keeps a file there from being read goes into *trouble, as a sentence that follows its
  // quoted name.
  LoadResult Load(const std::filesystem::path& path, std::string* trouble = nullptr);
  LoadResult LoadBytes(std::string_view bytes);
  // Writes all 50004 bytes at once through the shared atomic writer: a link stays a link, the
  // file keeps its permissions, and a read-only file is left alone (false).
  bool Save(const std::filesystem::path& path) const;
  // Save for a file that other programs may replace too: when the file no longer holds what
  // the last Load read (or this wrote), mayReplaceChanged decides, asked with no lock held.
  // Failed leaves the reason in *error.
  platform::ReplaceResult SaveIfAgreed(const std::filesystem::path& path,
                                       const std::function<bool()>& mayReplaceChanged,
                                       std::string* error);
  std::string Bytes() const;

  // What the file held at the last Load or SaveIfAgreed.
  platform::ContentStamp fileStamp;

  // The name of a cell, up to its zero and at most 20 bytes.
  std::string Name(int unit) const;
  // Index of the first (or last) counted cell equal to the name, or -1.
  int FindUnit(std::string_view name) const;
  int FindLastUnit(std::string_view name) const;
  // The first row, in table order, that is the pair or serves it in reverse (multiplier
  // 1 / m, base -b x m). A row with multiplier 0 serves only its own direction.
  PairFactor FindPair(int fromUnit, int toUnit) const;
  // Whether a row gives the conversion from-unit -> to-unit, directly or in reverse.
  static bool ServesReverse(const ConversionFactor& row) { return row.multiplier != 0.0; }

  // The factor editor: adds or replaces the factor from -> to (value + base) x multiplier,
  // adding the from-unit when it is new.
  EditResult Accept(std::string_view fromName, std::string_view toName, double base,
                    double multiplier);
  // Removes the first row of the pair or its reverse (the last row takes its place). Done also
  // when the pair has no row.
  EditResult Delete(std::string_view fromName, std::string_view toName);
  // Removes the unit and every row that names it; the last unit moves into its cell.
  EditResult RemoveUnit(std::string_view name);

  // Appends a unit or a row (the sample-data generator); -1 / false when full or too long.
  int AddUnit(std::string_view name);
  bool AddFactor(int fromUnit, int toUnit, double multiplier, double base);

  std::uint16_t factorCount = 0;
  std::uint16_t unitCount = 0;
  std::array<std::array<char, kNameSize>, kMaxUnits> names{};
  std::array<ConversionFactor, kMaxFactors> factors{};

 private:
  void RemoveRow(int row);
};
