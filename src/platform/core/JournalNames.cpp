#include "platform/core/JournalNames.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/CheckedOpen.h"

namespace platform {

namespace {

constexpr std::size_t kLongestLeaf = 255;

sqlite3_vfs* base = nullptr;
sqlite3_vfs shim{};

// The name a file of the database library really gets. The library keeps the pointer it was
// given while the file is open, so every mapped name lives as long as the process.
const char* Mapped(const char* name) {
  if (name == nullptr) return name;
  const std::string_view path(name);
  const std::size_t slash = path.rfind('/');
  const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (leaf.size() <= kLongestLeaf) return name;
  std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
  for (const char c : leaf) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
  const std::string folder(slash == std::string_view::npos ? std::string_view()
                                                           : path.substr(0, slash + 1));
  static std::mutex guard;
  static std::set<std::string> names;
  const std::lock_guard<std::mutex> lock(guard);
  // A dot after the last dash: the library then takes the default mode for it and looks for
  // no database of a shorter name.
  return names.insert(folder + ".drovan-journal." + hex).first->c_str();
}

int JournalShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
  return OpenChecked(base, Mapped(name), file, flags, outFlags);
}
int JournalShimDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return base->xDelete(base, Mapped(name), syncDir);
}
int JournalShimAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
  return base->xAccess(base, Mapped(name), flags, result);
}

}  // namespace

std::filesystem::path JournalFileOf(const std::filesystem::path& database) {
  return std::filesystem::path(Mapped((database.string() + "-journal").c_str()));
}

void UseShortJournalNames() {
  static std::once_flag once;
  std::call_once(once, [] {
    base = sqlite3_vfs_find(nullptr);
    if (base == nullptr) return;
    UseCheckedOpens(base);
    shim = *base;
    shim.zName = "drovan-unix";
    shim.pNext = nullptr;
    shim.xOpen = JournalShimOpen;
    shim.xDelete = JournalShimDelete;
    shim.xAccess = JournalShimAccess;
    sqlite3_vfs_register(&shim, 1);
  });
}

}  // namespace platform
