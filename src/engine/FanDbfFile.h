#pragma once
// Writing a whole "fandbf.dat": header, records and derate tables in the given order.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/DerateTable.h"
#include "engine/FanRecord.h"

struct FanDbfHeader;

// A header with the signature, the low 16 bits of both counts and the given marker.
FanDbfHeader MakeFanDbfHeader(std::size_t fanCount, std::size_t derateCount, uint32_t marker);

// Writes beside path and renames over it, so a failure leaves any old file as it was.
// Fails (false) when a count does not fit the header's 16 bits.
bool WriteFanDbfFile(const std::filesystem::path& path, const std::vector<FanRecord>& fans,
                     const std::vector<DerateTable>& tables, uint32_t marker);
