/*
 * Opens a file once, judges it by the open descriptor and hands out its bytes in order, stamping
 * them on the way. The constructor settles the status; Read works only while that is Ok, and a
 * failed read ends it for good.
 */
#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/FileTrouble.h"

namespace platform {

FileReader::FileReader(const std::filesystem::path& path, std::uintmax_t maxSize) : path_(path) {
  // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open file.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    trouble_ = ReadTrouble(path, errno);
    // ReadTrouble is empty just for ENOENT and ENOTDIR, which tells Missing from Unreadable.
    status_ = trouble_.empty() ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    return;
  }
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    status_ = FileReadStatus::Unreadable;
    trouble_ = ReadTrouble(path, errno);
  } else if (!S_ISREG(st.st_mode)) {
    status_ = FileReadStatus::NotRegular;
    // A file of exactly maxSize bytes still passes; for a larger one Size stays 0.
    trouble_ = KindTrouble(st);
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
    status_ = FileReadStatus::TooLarge;
  } else {
    status_ = FileReadStatus::Ok;
    size_ = static_cast<std::uintmax_t>(st.st_size);
  }
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileReader::Read(void* buffer, std::size_t count) {
  if (status_ != FileReadStatus::Ok) return 0;
  char* into = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, into + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status_ = FileReadStatus::Unreadable;
      trouble_ = ReadTrouble(path_, errno);
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Bytes read before an error are stamped and returned too, so a short count needs a look at
  // Status.
  AddToStamp(stamp_, std::string_view(into, done));
  return done;
}

}  // namespace platform
