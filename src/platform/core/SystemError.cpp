/*
 * Turns the errno value of a failed write into text for the user, telling a full disk apart from
 * other causes. FileErrorText and CanNotWriteText both leave that decision to IsDiskFull.
 */
#include "platform/core/SystemError.h"

#include "platform/core/DatabaseTrouble.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Below this much room a failed write is taken for a full disk.
constexpr unsigned long long kNearlyFullBytes = 1024 * 1024;

bool NearlyFull(fs::path where) {
  std::error_code ec;
  // The nearest part of the path that exists tells the file system.
  while (!where.empty() && !fs::exists(where, ec) && where.has_relative_path()) {
    where = where.parent_path();
  }
  // A relative path whose parts are all missing, such as a/b, shrinks to a and then to nothing,
  // which stands for the working directory.
  if (where.empty()) where = ".";
  struct statvfs vfs{};
  if (::statvfs(where.c_str(), &vfs) != 0) return false;
  // f_bavail counts blocks of f_frsize bytes: 200 blocks of 4096 make 819200 bytes, below the
  // limit of 1048576.
  return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kNearlyFullBytes;
}

}  // namespace

bool IsDiskFull(int err, const fs::path& where) {
  if (err == ENOSPC || err == EDQUOT) return true;
  // EIO can also mean a failing device, so the room left decides.
  return err == EIO && NearlyFull(where);
}

std::string FileErrorText(int err, const fs::path& where) {
  return IsDiskFull(err, where) ? std::string(kDiskFullText) : std::string(std::strerror(err));
}

std::string DiskFullTrouble(std::string_view goOn) {
  return "the disk is full. Free some space on it, then " + std::string(goOn) + ".";
}

std::string CanNotWriteText(const fs::path& file, int err, const fs::path& where) {
  const std::string why = IsDiskFull(err, where.empty() ? file : where)
                              ? DiskFullTrouble()
                              : std::string(std::strerror(err)) + ".";
  return "Can not write " + QuotedName(file) + ": " + why;
}

}  // namespace platform
