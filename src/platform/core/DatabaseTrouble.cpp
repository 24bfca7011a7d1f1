#include "platform/core/DatabaseTrouble.h"

#include <sqlite3.h>

#include "platform/core/SystemError.h"

namespace platform {

DatabaseTrouble TroubleOf(int code, int systemError, const std::filesystem::path& file) {
  // Extended codes carry their class in the low byte.
  const int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return DatabaseTrouble::Busy;
  const bool access = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
  if (primary == SQLITE_FULL || (access && IsDiskFull(systemError, file))) {
    return DatabaseTrouble::DiskFull;
  }
  return access ? DatabaseTrouble::FileAccess : DatabaseTrouble::Other;
}

std::string QuotedName(const std::filesystem::path& file) {
  // Appended piece by piece: GCC 12's -Wrestrict misreads "'" + string at -O3.
  std::string quoted = "'";
  quoted += file.string();
  quoted += "'";
  return quoted;
}

std::string BusyText(const std::filesystem::path& file) {
  return QuotedName(file) + " is in use by another program. Try again later.";
}

}  // namespace platform
