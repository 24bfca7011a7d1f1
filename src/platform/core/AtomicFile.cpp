#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

std::string Reason(const fs::path& path, int err) {
  return path.string() + ": " + std::strerror(err);
}

// The file a write through path really lands in: symbolic links followed (also a dangling
// one, whose target is then created).
fs::path FinalTarget(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

constexpr std::size_t kUniqueLength = 6;  // the X's of the temporary name

// The name of the temporary file beside target, with the placeholders mkstemp fills.
std::string TemporaryPattern(const fs::path& target) {
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about "." + std::string.
  std::string leaf = ".";
  leaf += target.filename().string();
  leaf += '.';
  leaf.append(kUniqueLength, 'X');
  return leaf;
}

// Whether leaf is a name that TemporaryPattern and mkstemp can have made.
bool IsTemporaryName(const std::string& leaf) {
  if (leaf.size() < 1 + 1 + 1 + kUniqueLength || leaf.front() != '.') return false;
  const std::size_t dot = leaf.size() - kUniqueLength - 1;
  if (leaf[dot] != '.') return false;
  return std::all_of(leaf.begin() + static_cast<std::ptrdiff_t>(dot) + 1, leaf.end(),
                     [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                              (c >= 'a' && c <= 'z');
                     });
}

mode_t DefaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path target = FinalTarget(path);
  mode_t mode = DefaultMode();
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(error, target.string() + " is not a regular file.");
    // A file nobody may write stays as it is, also for a user whom the system would let through.
    if ((st.st_mode & 0222) == 0) return Fail(error, target.string() + " is read-only.");
    if (::access(target.c_str(), W_OK) != 0) return Fail(error, Reason(target, errno));
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fail(error, Reason(target, errno));
  }

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / TemporaryPattern(target)).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(error, Reason(dir, errno));
  const fs::path temp(name.data());

  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, Reason(target, err));
  }
  // The rename itself reaches the disk with the folder's entry.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

int RemoveStaleTemporaries(const fs::path& folder, std::chrono::seconds olderThan) {
  const auto cutoff = fs::file_time_type::clock::now() - olderThan;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // The entry itself: a link of that name is not ours to follow or remove.
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    const auto changed = fs::last_write_time(it->path(), entryError);
    if (entryError || changed > cutoff) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace platform
