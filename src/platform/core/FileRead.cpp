#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // Room for one byte more than expected tells a file that grew while it was read.
    std::string& bytes = result.bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        if (done > maxSize) break;
        bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * done, maxSize + 1)));
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.status = FileReadStatus::Unreadable;
        result.reason = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (result.status == FileReadStatus::Ok && done > maxSize)
      result.status = FileReadStatus::TooLarge;
    bytes.resize(result.status == FileReadStatus::Ok ? done : 0);
  }
  ::close(fd);
  return result;
}

}  // namespace platform
