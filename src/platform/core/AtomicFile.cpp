#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/DatabaseTrouble.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/SystemError.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// The file named once, quoted, with why it could not be written (a full disk with what to do).
std::string Reason(const fs::path& path, int err) { return CanNotWriteText(path, err); }

// Why target, which the user may not make files beside or whose folder is not there (err as the
// making left it), can not be saved: its folder, and what to do; another cause as the system
// gives it.
std::string FolderReason(const fs::path& target, const fs::path& folder, int err) {
  if (err != EACCES && err != EPERM && err != EROFS && err != ENOENT) {
    return CanNotWriteText(target, err, folder);
  }
  return QuotedName(target) + " can not be saved: " + FolderTrouble(folder, err);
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

// How long a lock that another program holds is waited for before the file counts as in use.
constexpr auto kReplaceLockWait = std::chrono::seconds(2);

// Closes the descriptor, which also lets its lock go.
struct ReplaceLockHolder {
  int fd;
  ~ReplaceLockHolder() { ::close(fd); }
};

// The stamp of everything fd holds, read from its start.
bool StampOfDescriptor(int fd, ContentStamp* stamp) {
  *stamp = ContentStamp{};
  stamp->exists = true;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(stamp->size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    AddToStamp(*stamp, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
}

std::string InUseText(const fs::path& target) {
  return target.string() + " is in use by another program. Try again later.";
}

mode_t DefaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool LockWithinWait(int fd) {
  const auto until = std::chrono::steady_clock::now() + kReplaceLockWait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= until) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path target = FinalTarget(path);
  mode_t mode = DefaultMode();
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(error, QuotedName(target) + " " + KindTrouble(st));
    // A file nobody may write stays as it is, also for a user whom the system would let through.
    if (const std::string trouble = WriteTrouble(target, st); !trouble.empty()) {
      return Fail(error, QuotedName(target) + " " + trouble);
    }
    mode = st.st_mode & 07777;
  } else if (errno == EACCES) {
    // A folder on the way that the user may not enter.
    return Fail(error, QuotedName(target) + " " + ReadTrouble(target, EACCES));
  } else if (errno != ENOENT) {
    return Fail(error, Reason(target, errno));
  }

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  // Held until it has the target's name, so that no start takes it for a dead one.
  TemporaryFile temp = MakeTemporaryFile(dir, target.filename().string());
  if (!temp.IsOpen()) return Fail(error, FolderReason(target, dir, errno));
  const int fd = temp.Descriptor();
  if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0 ||
      ::rename(temp.Path().c_str(), target.c_str()) != 0) {
    return Fail(error, Reason(target, errno));
  }
  temp.Placed();
  // The rename itself reaches the disk with the folder's entry.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

namespace {

// One block into the four lanes: a multiply-rotate-multiply round per 8 bytes, each lane on
// its own so that the rounds run side by side.
void StampBlock(ContentStamp& stamp, const unsigned char* block) {
  constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
  constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
  for (std::size_t lane = 0; lane < stamp.lanes.size(); ++lane) {
    std::uint64_t word = 0;
    std::memcpy(&word, block + 8 * lane, sizeof word);
    std::uint64_t& acc = stamp.lanes[lane];
    acc += word * kPrime2;
    acc = (acc << 31) | (acc >> 33);
    acc *= kPrime1;
  }
}

}  // namespace

bool ContentStamp::operator==(const ContentStamp& other) const {
  return exists == other.exists && size == other.size && lanes == other.lanes &&
         std::memcmp(pending.data(), other.pending.data(), size % kBlock) == 0;
}

void AddToStamp(ContentStamp& stamp, std::string_view bytes) {
  // The same digest however the bytes are split between calls.
  constexpr std::size_t kBlock = ContentStamp::kBlock;
  stamp.exists = true;
  const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  const std::size_t filled = stamp.size % kBlock;
  stamp.size += left;
  if (filled != 0) {
    const std::size_t take = std::min(kBlock - filled, left);
    std::memcpy(stamp.pending.data() + filled, next, take);
    next += take;
    left -= take;
    if (filled + take < kBlock) return;
    StampBlock(stamp, stamp.pending.data());
  }
  for (; left >= kBlock; next += kBlock, left -= kBlock) StampBlock(stamp, next);
  if (left != 0) std::memcpy(stamp.pending.data(), next, left);
}

ContentStamp StampOfBytes(std::string_view bytes) {
  ContentStamp stamp;
  AddToStamp(stamp, bytes);
  return stamp;
}

ReplaceResult ReplaceFileIfAgreed(const fs::path& path, std::string_view bytes,
                                  ContentStamp expected,
                                  const std::function<bool(const ContentStamp& now)>& mayReplace,
                                  std::string* error) {
  const fs::path target = FinalTarget(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const auto failed = [error](const std::string& text) {
    Fail(error, text);
    return ReplaceResult::Failed;
  };
  int asked = 0;
  // Another program's rename can move the name on between the open and the lock: then again.
  for (int attempt = 0; attempt < 50; ++attempt) {
    ContentStamp now;
    {
      int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const bool exists = fd >= 0;
      if (!exists) {
        if (errno != ENOENT) {
          const int err = errno;
          const std::string trouble = ReadTrouble(target, err);
          return failed(trouble.empty() ? Reason(target, err) : QuotedName(target) + " " + trouble);
        }
        // A file still to be made: its folder's lock keeps a second maker out.
        fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return failed(Reason(dir, errno));
      }
      const ReplaceLockHolder holder{fd};
      if (!LockWithinWait(fd)) {
        if (errno != EWOULDBLOCK) return failed(Reason(target, errno));
        Fail(error, InUseText(target));
        return ReplaceResult::InUse;
      }
      struct stat held{};
      struct stat named{};
      const bool named_exists = ::stat(target.c_str(), &named) == 0;
      if (exists) {
        if (::fstat(fd, &held) != 0) return failed(Reason(target, errno));
        if (!named_exists || held.st_dev != named.st_dev || held.st_ino != named.st_ino) continue;
        if (!S_ISREG(held.st_mode)) return failed(QuotedName(target) + " " + KindTrouble(held));
      } else if (named_exists) {
        continue;
      }
      if (exists && !StampOfDescriptor(fd, &now)) {
        return failed(Reason(target, errno));
      }
      if (now == expected) {
        return WriteFileAtomically(path, bytes, error) ? ReplaceResult::Written
                                                       : ReplaceResult::Failed;
      }
    }
    // The lock is let go while the question waits; the state agreed to is compared again.
    if (asked == kMostReplaceQuestions) break;
    ++asked;
    if (!mayReplace || !mayReplace(now)) return ReplaceResult::Declined;
    expected = now;
  }
  Fail(error, InUseText(target));
  return ReplaceResult::InUse;
}

}  // namespace platform
