#include "engine/FanDbfFile.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/FanDBF.h"

FanDbfHeader MakeFanDbfHeader(std::size_t fanCount, std::size_t derateCount, uint32_t marker) {
  FanDbfHeader h{};
  std::memcpy(h.Signature, FanDBF::kSignature, std::strlen(FanDBF::kSignature) + 1);
  h.FanCount = static_cast<uint16_t>(fanCount);
  h.DerateCount = static_cast<uint16_t>(derateCount);
  h.SmoothingMarker = marker;
  return h;
}

namespace {

bool WriteAll(const std::filesystem::path& path, const FanDbfHeader& header,
              const std::vector<FanRecord>& fans, const std::vector<DerateTable>& tables) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(&header, sizeof header, 1, f) == 1;
  if (ok && !fans.empty())
    ok = std::fwrite(fans.data(), sizeof(FanRecord), fans.size(), f) == fans.size();
  if (ok && !tables.empty())
    ok = std::fwrite(tables.data(), sizeof(DerateTable), tables.size(), f) == tables.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace

bool WriteFanDbfFile(const std::filesystem::path& path, const std::vector<FanRecord>& fans,
                     const std::vector<DerateTable>& tables, uint32_t marker) {
  // The counts are stored in 16 bits; more would write a file that reads back wrong.
  if (fans.size() > 0xFFFF || tables.size() > 0xFFFF) return false;
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::error_code ec;
  bool ok = WriteAll(temp, MakeFanDbfHeader(fans.size(), tables.size(), marker), fans, tables);
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(temp, ec);
  return ok;
}
