#include "engine/FanDbfFile.h"

#include <cstring>
#include <utility>

#include "engine/FanDBF.h"
#include "platform/core/AtomicFile.h"

static_assert(FanDbfFileSize(0, 0) == sizeof(FanDbfHeader));

FanDbfHeader MakeFanDbfHeader(std::size_t fanCount, std::size_t derateCount, uint32_t marker) {
  FanDbfHeader h{};
  std::memcpy(h.Signature, FanDBF::kSignature, std::strlen(FanDBF::kSignature) + 1);
  h.FanCount = static_cast<uint16_t>(fanCount);
  h.DerateCount = static_cast<uint16_t>(derateCount);
  h.SmoothingMarker = marker;
  return h;
}

bool FanDbfFileBytes(const std::vector<FanRecord>& fans, const std::vector<DerateTable>& tables,
                     uint32_t marker, std::string* out, std::string* error) {
  // The counts are stored in 16 bits; more would write a file that reads back wrong.
  if (fans.size() > 0xFFFF || tables.size() > 0xFFFF) {
    if (error != nullptr) *error = "More than 65535 records or derate tables.";
    return false;
  }
  const FanDbfHeader header = MakeFanDbfHeader(fans.size(), tables.size(), marker);
  std::string bytes;
  bytes.reserve(FanDbfFileSize(fans.size(), tables.size()));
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
