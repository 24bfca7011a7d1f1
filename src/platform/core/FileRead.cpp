#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileRead ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxSize) {
  FileRead result;
  // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    result.status = FileReadStatus::Unreadable;
    result.reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result.status = FileReadStatus::NotRegular;
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
    result.status = FileReadStatus::TooLarge;
  } else {
    result.status = FileReadStatus::Ok;
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.status = FileReadStatus::Unreadable;
        result.reason = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      if (result.bytes.size() + static_cast<std::size_t>(n) > maxSize) {
        result.status = FileReadStatus::TooLarge;  // it grew while it was read
        break;
      }
      result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (result.status != FileReadStatus::Ok) result.bytes.clear();
  }
  ::close(fd);
  return result;
}

}  // namespace platform
