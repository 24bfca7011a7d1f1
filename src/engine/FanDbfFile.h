#pragma once
// The bytes of a whole "fandbf.dat" (header, records, derate tables in the given order) and
// writing them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DerateTable.h"
#include "engine/FanRecord.h"

struct FanDbfHeader;

// A header with the signature, the low 16 bits of both counts and the given marker.
FanDbfHeader MakeFanDbfHeader(std::size_t fanCount, std::size_t derateCount, uint32_t marker);

// The file's size for these counts.
constexpr std::uintmax_t FanDbfFileSize(std::uintmax_t fanCount, std::uintmax_t derateCount) {
  return 1019 + fanCount * sizeof(FanRecord) + derateCount * sizeof(DerateTable);
}

// Why the file cannot hold these counts; empty when it can.
std::string FanDbfCountsError(std::size_t fanCount, std::size_t derateCount);

// The file's bytes; false with the reason in *error when a count does not fit the header's
// 16 bits.
bool FanDbfFileBytes(const std::vector<FanRecord>& fans, const std::vector<DerateTable>& tables,
                     uint32_t marker, std::string* bytes, std::string* error = nullptr);

// Replaces the file as a whole (platform::WriteFileAtomically: a unique temporary file beside
// the link's target, flushed, renamed; the mode kept; a read-only file left alone), so a
// failure leaves any old file as it was. False with the reason in *error on failure, also when
// a count does not fit the header's 16 bits.
bool WriteFanDbfFile(const std::filesystem::path& path, const std::vector<FanRecord>& fans,
                     const std::vector<DerateTable>& tables, uint32_t marker,
                     std::string* error = nullptr);
