/*
 * Turns the fixed-layout conversion file into tables in memory and back, and searches and edits
 * them. Load passes the file's bytes to LoadBytes, which checks them before replacing the tables;
 * Bytes lays the tables out again for Save and SaveIfAgreed. fileStamp ties Load to SaveIfAgreed,
 * which uses it to notice a file changed in between. Rows name units by cell index, and searches
 * go only over the counted cells and rows, so an edit has to keep indexes and counts in step.
 */
#include "tools/core/ConversionTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/FileRead.h"

namespace {

std::uint16_t GetU16(const unsigned char* p) {
  // The low byte comes first: F4 01 gives 0xF4 + 256 = 500.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

double GetF64(const unsigned char* p) {
  std::uint64_t bits = 0;
  // Begins at the last byte, which holds the top bits, so the result does not depend on the
  // machine's byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutF64(std::string& out, double v) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i, bits >>= 8) out += static_cast<char>(bits & 0xFF);
}

}  // namespace

ConversionTables::LoadResult ConversionTables::Load(const std::filesystem::path& path,
                                                    std::string* trouble) {
  // Looked at before it is read: a pipe under the name is never waited on.
  platform::FileReader file(path, std::numeric_limits<std::uintmax_t>::max());
  // More than the file's size is never read; one byte over tells a longer file by its stamp.
  std::string bytes(kFileSize + 1, '\0');
  // Cut to the count really read, so that the buffer's zeros are not taken for file content.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  if (file.Status() != platform::FileReadStatus::Ok) {
    // The stamp of an earlier file must not stand for one that could not be read.
    fileStamp = platform::ContentStamp{};
    if (file.Status() == platform::FileReadStatus::Missing) return LoadResult::Missing;
    if (trouble != nullptr) *trouble = file.Trouble();
    return LoadResult::Unreadable;
  }
  // Taken before the cut to kFileSize: the extra byte gives a longer file a different stamp from
  // its first 50004 bytes.
  const platform::ContentStamp stamp = platform::StampOfBytes(bytes);
  if (bytes.size() > kFileSize) bytes.resize(kFileSize);
  const LoadResult result = LoadBytes(bytes);
  // Set for a malformed file too, so SaveIfAgreed compares with the bytes that were read.
  fileStamp = stamp;
  return result;
}

ConversionTables::LoadResult ConversionTables::LoadBytes(std::string_view bytes) {
  // Both counts must be there before they are read.
  if (bytes.size() < kNamesOffset) return LoadResult::Malformed;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint16_t rows = GetU16(p);
  const std::uint16_t units = GetU16(p + 2);
  if (rows > kMaxFactors || units > kMaxUnits) return LoadResult::Malformed;
  // Rows lie behind the full name area, at 4 + 500 x 20 = 10004, however few units are counted. So
  // 3 rows need 10064 bytes, while 2 units without rows need only 44.
  const std::size_t needed = rows > 0 ? kFactorsOffset + rows * sizeof(ConversionFactor)
                                      : kNamesOffset + units * kNameSize;
  if (bytes.size() < needed) return LoadResult::Malformed;

  // A copy, so that a bad file leaves the tables whole.
  auto fresh = std::make_unique<ConversionTables>(*this);
  fresh->factorCount = rows;
  fresh->unitCount = units;
  // Cells past the counted units are taken over as well, as far as the file reaches, but not into
  // the row area.
  const std::size_t nameBytes =
      std::min(bytes.size() - kNamesOffset, static_cast<std::size_t>(kMaxUnits) * kNameSize);
  for (std::size_t i = 0; i < nameBytes; ++i) {
    fresh->names[i / kNameSize][i % kNameSize] = bytes[kNamesOffset + i];
  }
  for (int r = 0; r < kMaxFactors; ++r) {
    const std::size_t at = kFactorsOffset + r * sizeof(ConversionFactor);
    // A row cut off by the end of the file is not read; it and those after it keep the values
    // copied from the current tables.
    if (at + sizeof(ConversionFactor) > bytes.size()) break;
    ConversionFactor& row = fresh->factors[r];
    row.fromUnit = GetU16(p + at);
    row.toUnit = GetU16(p + at + 2);
    row.multiplier = GetF64(p + at + 4);
    row.base = GetF64(p + at + 12);
  }
  // Only counted rows are checked; the rest may hold any index, since the searches stop at
  // factorCount.
  for (int r = 0; r < rows; ++r) {
    if (fresh->factors[r].fromUnit >= units || fresh->factors[r].toUnit >= units) {
      return LoadResult::Malformed;
    }
  }
  *this = *fresh;
  return LoadResult::Ok;
}

std::string ConversionTables::Bytes() const {
  std::string out;
  out.reserve(kFileSize);
  PutU16(out, factorCount);
  PutU16(out, unitCount);
  // Unused cells and rows are written too, which keeps the row area at its fixed offset and the
  // length at 4 + 10000 + 40000 = 50004.
  for (const auto& cell : names) out.append(cell.data(), cell.size());
  for (const ConversionFactor& row : factors) {
    PutU16(out, row.fromUnit);
    PutU16(out, row.toUnit);
    PutF64(out, row.multiplier);
    PutF64(out, row.base);
  }
  return out;
}

bool ConversionTables::Save(const std::filesystem::path& path) const {
  // Leaves fileStamp as it is; only Load and SaveIfAgreed move it.
  return platform::WriteFileAtomically(path, Bytes());
}

platform::ReplaceResult ConversionTables::SaveIfAgreed(
    const std::filesystem::path& path, const std::function<bool()>& mayReplaceChanged,
    std::string* error) {
  const std::string bytes = Bytes();
  const auto result = platform::ReplaceFileIfAgreed(
      path, bytes, fileStamp, [&](const platform::ContentStamp&) { return mayReplaceChanged(); },
      error);
  // After a refusal or failure the old stamp stays, so the next attempt is still measured against
  // the content last known.
  if (result == platform::ReplaceResult::Written) fileStamp = platform::StampOfBytes(bytes);
  return result;
}

std::string ConversionTables::Name(int unit) const {
  if (unit < 0 || unit >= kMaxUnits) return {};
  const auto& cell = names[unit];
  // A cell from a file may have no zero in its 20 bytes; strnlen then stops at the cell's end.
  return std::string(cell.data(), strnlen(cell.data(), cell.size()));
}

int ConversionTables::FindUnit(std::string_view name) const {
  for (int u = 0; u < unitCount; ++u) {
    // Compares bytes exactly, so case and spaces count.
    if (Name(u) == name) return u;
  }
  return -1;
}

int ConversionTables::FindLastUnit(std::string_view name) const {
  for (int u = unitCount - 1; u >= 0; --u) {
    if (Name(u) == name) return u;
  }
  return -1;
}

PairFactor ConversionTables::FindPair(int fromUnit, int toUnit) const {
  for (int r = 0; r < factorCount; ++r) {
    const ConversionFactor& row = factors[r];
    if (row.fromUnit == fromUnit && row.toUnit == toUnit) {
      return {true, row.multiplier, row.base};
    }
    if (row.fromUnit == toUnit && row.toUnit == fromUnit && ServesReverse(row)) {
      // Solving y = (v + b) x m for v gives (y - b x m) x 1 / m. With b = -32 and m = 0.5, 212
      // becomes 90; the reverse has base 16 and multiplier 2, and (90 + 16) x 2 is 212 again.
      return {true, 1.0 / row.multiplier, -row.base * row.multiplier};
    }
  }
  return {};
}

int ConversionTables::AddUnit(std::string_view name) {
  // A name may have 19 bytes at most, which leaves room for its zero.
  if (unitCount >= kMaxUnits || name.size() >= kNameSize) return -1;
  auto& cell = names[unitCount];
  // The cell may still hold the name of a removed unit, whose tail would otherwise follow a
  // shorter new name.
  cell.fill('\0');
  std::memcpy(cell.data(), name.data(), name.size());
  return unitCount++;
}

// The unit indexes are stored unchecked as 16-bit values, so the caller must pass those of counted
// units.
bool ConversionTables::AddFactor(int fromUnit, int toUnit, double multiplier, double base) {
  if (factorCount >= kMaxFactors) return false;
  factors[factorCount++] = {static_cast<std::uint16_t>(fromUnit),
                            static_cast<std::uint16_t>(toUnit), multiplier, base};
  return true;
}

ConversionTables::EditResult ConversionTables::Accept(std::string_view fromName,
                                                      std::string_view toName, double base,
                                                      double multiplier) {
  const int to = FindUnit(toName);
  if (to < 0) return EditResult::UnknownToUnit;
  const int from = FindUnit(fromName);
  if (from < 0) {
    // Every reason to refuse is tested before anything is added; otherwise a full row table would
    // leave a new unit behind without its factor.
    if (fromName.size() >= kNameSize) return EditResult::NameTooLong;
    if (unitCount >= kMaxUnits) return EditResult::NamesFull;
    if (factorCount >= kMaxFactors) return EditResult::FactorsFull;
    AddFactor(AddUnit(fromName), to, multiplier, base);
    return EditResult::Done;
  }
  for (int r = 0; r < factorCount; ++r) {
    ConversionFactor& row = factors[r];
    if (row.fromUnit == to && row.toUnit == from) {
      // The row keeps its stored direction and takes the inverse of the new factor: base -32 and
      // multiplier 0.5 are stored as 16 and 2.
      row.base = -base * multiplier;
      row.multiplier = 1.0 / multiplier;
      return EditResult::Done;
    }
    if (row.fromUnit == from && row.toUnit == to) {
      row.base = base;
      row.multiplier = multiplier;
      return EditResult::Done;
    }
  }
  if (!AddFactor(from, to, multiplier, base)) return EditResult::FactorsFull;
  return EditResult::Done;
}

// The row must be a counted one. Filling the gap with the last row changes the table order, which
// decides the row FindPair meets first.
void ConversionTables::RemoveRow(int row) {
  factors[row] = factors[factorCount - 1];
  --factorCount;
}

ConversionTables::EditResult ConversionTables::Delete(std::string_view fromName,
                                                      std::string_view toName) {
  const int from = FindUnit(fromName);
  const int to = FindUnit(toName);
  if (from < 0 || to < 0) return EditResult::UnknownName;
  for (int r = 0; r < factorCount; ++r) {
    const ConversionFactor& row = factors[r];
    if ((row.fromUnit == from && row.toUnit == to) ||
        (row.fromUnit == to && row.toUnit == from)) {
      RemoveRow(r);
      break;
    }
  }
  return EditResult::Done;
}

ConversionTables::EditResult ConversionTables::RemoveUnit(std::string_view name) {
  const int u = FindUnit(name);
  if (u < 0) return EditResult::UnknownName;
  // Rows naming the unit go before the renumbering below, which gives its index to another unit.
  for (int r = 0; r < factorCount;) {
    if (factors[r].fromUnit == u || factors[r].toUnit == u) {
      RemoveRow(r);  // the row moved in is looked at next
    } else {
      ++r;
    }
  }
  const int last = unitCount - 1;
  names[u] = names[last];
  --unitCount;
  // With 5 units, removing unit 1 moves unit 4 into cell 1, so rows that named 4 must now name 1.
  // Removing the last unit moves nothing.
  if (last != u) {
    for (int r = 0; r < factorCount; ++r) {
      if (factors[r].fromUnit == last) factors[r].fromUnit = static_cast<std::uint16_t>(u);
      if (factors[r].toUnit == last) factors[r].toUnit = static_cast<std::uint16_t>(u);
    }
  }
  return EditResult::Done;
}
