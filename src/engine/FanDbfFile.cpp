/*
 * Lays out a complete fan database file in memory and hands it to an atomic write. The counts are
 * checked before anything is built, so data that do not fit leave the disk untouched and give the
 * caller a reason.
 */
#include "engine/FanDbfFile.h"

#include <cstring>
#include <string>
#include <utility>

#include "engine/FanDBF.h"
#include "platform/core/AtomicFile.h"

// FanDbfFile.h only declares the header struct, so its literal 1019 is checked here against the
// real size.
static_assert(FanDbfFileSize(0, 0) == sizeof(FanDbfHeader));

FanDbfHeader MakeFanDbfHeader(std::size_t fanCount, std::size_t derateCount, uint32_t marker) {
  FanDbfHeader h{};
  // The 14 characters and their zero fill the 15-byte field exactly.
  std::memcpy(h.Signature, FanDBF::kSignature, std::strlen(FanDBF::kSignature) + 1);
  // The cast would turn 65536 into 0; FanDbfFileBytes refuses such counts beforehand.
  h.FanCount = static_cast<uint16_t>(fanCount);
  h.DerateCount = static_cast<uint16_t>(derateCount);
  h.SmoothingMarker = marker;
  return h;
}

std::string FanDbfCountsError(std::size_t fanCount, std::size_t derateCount) {
  constexpr auto kMax = static_cast<std::size_t>(FanDBF::kMaxCount);
  if (fanCount <= kMax && derateCount <= kMax) return {};
  const std::string most = std::to_string(kMax);
  return "fandbf.dat holds at most " + most + " records and " + most +
         " derate tables; the data have " +
         std::to_string(fanCount) + " records and " + std::to_string(derateCount) +
         " derate tables.";
}

bool FanDbfFileBytes(const std::vector<FanRecord>& fans, const std::vector<DerateTable>& tables,
                     uint32_t marker, std::string* out, std::string* error) {
  // The counts are stored in 16 bits; more would write a file that reads back wrong.
  if (std::string why = FanDbfCountsError(fans.size(), tables.size()); !why.empty()) {
    // On this path *out is left as it was, and the reason is dropped when error is null.
    if (error != nullptr) *error = std::move(why);
    return false;
  }
  const FanDbfHeader header = MakeFanDbfHeader(fans.size(), tables.size(), marker);
  std::string bytes;
  bytes.reserve(FanDbfFileSize(fans.size(), tables.size()));
  // The structs are copied as they lie in memory, so changing their layout changes the file
  // format.
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  if (!fans.empty())
    bytes.append(reinterpret_cast<const char*>(fans.data()), fans.size() * sizeof(FanRecord));
  if (!tables.empty())
    bytes.append(reinterpret_cast<const char*>(tables.data()), tables.size() * sizeof(DerateTable));
  *out = std::move(bytes);
  return true;
}

bool WriteFanDbfFile(const std::filesystem::path& path, const std::vector<FanRecord>& fans,
                     const std::vector<DerateTable>& tables, uint32_t marker, std::string* error) {
  std::string bytes;
  return FanDbfFileBytes(fans, tables, marker, &bytes, error) &&
         platform::WriteFileAtomically(path, bytes, error);
}
