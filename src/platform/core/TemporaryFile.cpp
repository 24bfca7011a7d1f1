#include "platform/core/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The length of a temporary name's unique end. Earlier versions of the program ended their
// names in six letters and digits (those of mkstemp, then the program's own) and held no lock
// while they wrote; no earlier version made an end of eight, so an unheld temporary of eight is
// one no writer holds.
constexpr std::size_t kUniqueLength = 8;
constexpr std::size_t kEarlierUniqueLength = 6;

// The start of leaf, at most kHintLength bytes and cut only between whole UTF-8 characters,
// so that a temporary name stays short however long the name of the file it stands for.
constexpr std::size_t kHintLength = 16;

constexpr std::string_view kJournalEnding = "-journal";
constexpr std::string_view kPartsEnding = "-parts";

// The spreadsheet library's scratch files: its "tmp." and ten letters and digits.
constexpr std::string_view kLibraryPartStart = "tmp.";
constexpr std::size_t kLibraryPartUniqueLength = 10;

// The byte each temporary's lock takes: far past the end of any file the program writes, and
// apart from the bytes the database library locks in a project's temporary, which it opens on
// its own (a lock of the whole file, as flock is on a network file system, would keep it out).
constexpr off_t kLockedByte = off_t{1} << 40;

// How long an unheld temporary stays where its lock says too little.
constexpr auto kUntestedAge = std::chrono::minutes(10);

std::string TemporaryNameHint(const std::string& leaf) {
  if (leaf.size() <= kHintLength) return leaf;
  std::size_t end = kHintLength;
  while (end > 0 && (static_cast<unsigned char>(leaf[end]) & 0xC0) == 0x80) --end;
  return leaf.substr(0, end);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

bool IsLetterOrDigit(char c) { return IsDigit(c) || IsCapital(c) || IsSmall(c); }

// The unique end of a temporary name as MakeTemporaryFile makes it, of length letters and digits.
bool IsUniqueEnd(std::string_view end, std::size_t length) {
  const auto has = [end](bool (*kind)(char)) { return std::any_of(end.begin(), end.end(), kind); };
  return end.size() == length && std::all_of(end.begin(), end.end(), IsLetterOrDigit) &&
         has(IsDigit) && has(IsCapital) && has(IsSmall);
}

std::string UniqueEnd() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string end(kUniqueLength, ' ');
  do {
    for (char& c : end) c = kLetters[pick(device)];
  } while (!IsUniqueEnd(end, kUniqueLength));
  return end;
}

// Whether name is the prefix, a hint, a dot and a unique end of length.
bool HasUniqueEnd(std::string_view name, std::size_t length) {
  const std::string_view prefix = kTemporaryPrefix;
  if (name.size() < prefix.size() + 2 + length || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  const std::size_t dot = name.size() - length - 1;
  const std::string hint(name.substr(prefix.size(), dot - prefix.size()));
  return name[dot] == '.' && TemporaryNameHint(hint) == hint &&
         IsUniqueEnd(name.substr(dot + 1), length);
}

// Which version of the program gives a temporary such a name, if any.
enum class Maker { None, ThisVersion, Earlier };

Maker MakerOf(std::string_view name) {
  if (HasUniqueEnd(name, kUniqueLength)) return Maker::ThisVersion;
  if (HasUniqueEnd(name, kEarlierUniqueLength)) return Maker::Earlier;
  return Maker::None;
}

bool EndsWith(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending;
}

bool IsLibraryPart(std::string_view name) {
  return name.size() == kLibraryPartStart.size() + kLibraryPartUniqueLength &&
         name.substr(0, kLibraryPartStart.size()) == kLibraryPartStart &&
         std::all_of(name.begin() + kLibraryPartStart.size(), name.end(), IsLetterOrDigit);
}

std::function<void(const fs::path&)>& MadeHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

std::function<bool(const fs::path&)>& LocksReachHook() {
  static std::function<bool(const fs::path&)> hook;
  return hook;
}

struct flock LockOfTemporary() {
  struct flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockedByte;
  lock.l_len = 1;
  return lock;
}

// Takes fd's lock, owned by its open file as flock's is: let go only when every descriptor of
// it is closed, and never shared with another open of the file, even in this process.
bool TakeLock(int fd, bool wait) {
  struct flock lock = LockOfTemporary();
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// LocksReachEveryWriter of folder, open as dirFd.
bool LocksReachFolder(const fs::path& folder, int dirFd) {
  if (LocksReachHook()) return LocksReachHook()(folder);
  struct statfs st{};
  if (::fstatfs(dirFd, &st) != 0) return false;
  switch (static_cast<unsigned long>(st.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case 0x2FC12FC1UL:  // ZFS
    case 0x3153464AUL:  // JFS
    case 0xCA451A4EUL:  // bcachefs
      return true;
    default:
      return false;
  }
}

std::chrono::system_clock::time_point ChangedAt(const struct stat& st) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

bool OwnedByUser(const struct stat& st) { return st.st_uid == ::geteuid(); }

// Removes the library's files from the parts folder name (in the folder dirFd), then the folder
// when that leaves it empty: only a folder and files of the user's own, no link followed. Whether
// the folder went.
bool RemoveParts(int dirFd, const std::string& name) {
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  DIR* dir = ::fstat(fd, &st) == 0 && OwnedByUser(st) ? ::fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    ::close(fd);
    return false;
  }
  std::vector<std::string> parts;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsLibraryPart(entry->d_name)) parts.emplace_back(entry->d_name);
  }
  for (const std::string& part : parts) {
    struct stat file{};
    if (::fstatat(fd, part.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
        OwnedByUser(file)) {
      ::unlinkat(fd, part.c_str(), 0);
    }
  }
  ::closedir(dir);
  return ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0;
}

// The clean-up of one folder, opened as dirFd.
class DeadTemporaries {
 public:
  DeadTemporaries(const fs::path& folder, int dirFd)
      : dirFd_(dirFd),
        locksReach_(LocksReachFolder(folder, dirFd)),
        cutoff_(std::chrono::system_clock::now() - kUntestedAge) {}

  // Whether name goes: a temporary no one holds, or a journal or parts folder whose temporary is
  // gone or goes.
  bool Remove(const std::string& name) {
    const bool journal = EndsWith(name, kJournalEnding);
    const bool parts = EndsWith(name, kPartsEnding);
    const std::size_t ending = journal ? kJournalEnding.size() : parts ? kPartsEnding.size() : 0;
    const std::string temporary = name.substr(0, name.size() - ending);
    const Maker maker = MakerOf(temporary);
    // Only this version gives a temporary a parts folder.
    if (maker == Maker::None || (parts && maker != Maker::ThisVersion)) return false;
    struct stat held{};
    const int fd = OpenIfDead(temporary, maker, &held);
    if (fd < 0 && !(ending > 0 && errno == ENOENT)) return false;
    // Its lock, now this clean-up's, keeps every other one from this name until it is gone, and
    // no writer makes a file of a name taken: the name still naming the file held is what is
    // removed, never a new temporary of it. An earlier version's journal may still be written
    // when its temporary is gone: it goes only once long unchanged.
    bool removed = false;
    struct stat named{};
    if (parts) {
      removed = RemoveParts(dirFd_, name);
    } else if (OwnRegularFile(name, &named) &&
               (journal ? maker == Maker::ThisVersion || ChangedAt(named) <= cutoff_
                        : SameFile(named, held))) {
      removed = ::unlinkat(dirFd_, name.c_str(), 0) == 0;
    }
    if (fd >= 0) ::close(fd);
    return removed;
  }

 private:
  // Whether name in the folder is, without following a link, a regular file of the user's own.
  bool OwnRegularFile(const std::string& name, struct stat* st) const {
    if (::fstatat(dirFd_, name.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISREG(st->st_mode) && OwnedByUser(*st)) return true;
    errno = EPERM;
    return false;
  }

  // The temporary name opened and held, when no writer holds it; -1 otherwise (errno ENOENT
  // where nothing has the name).
  int OpenIfDead(const std::string& name, Maker maker, struct stat* st) const {
    if (!OwnRegularFile(name, st)) return -1;
    const int fd =
        ::openat(dirFd_, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, st) == 0 && S_ISREG(st->st_mode) && OwnedByUser(*st)) {
      const bool tested = TakeLock(fd, false);
      if (tested || (errno != EAGAIN && errno != EACCES)) {
        if (tested && locksReach_ && maker == Maker::ThisVersion) return fd;
        // Where the lock says too little (an earlier version's writer held none): one with a
        // second name was linked to its real name, whose bytes stay there whatever comes of this
        // one; any other once long unchanged.
        if (st->st_nlink > 1 || ChangedAt(*st) <= cutoff_) return fd;
      }
    }
    ::close(fd);
    errno = EBUSY;
    return -1;
  }

  int dirFd_;
  bool locksReach_;
  std::chrono::system_clock::time_point cutoff_;
};

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      placed_(other.placed_) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    TemporaryFile gone(std::move(*this));
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    placed_ = other.placed_;
  }
  return *this;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ < 0) return;
  const int err = errno;
  // Removed while still held, so that no new temporary of the same name is taken for it.
  if (!placed_) ::unlink(path_.c_str());
  ::close(fd_);
  errno = err;
}

TemporaryFile MakeTemporaryFile(const fs::path& folder, const std::string& leaf) {
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about "." + std::string.
  std::string start = kTemporaryPrefix;
  start += TemporaryNameHint(leaf);
  start += '.';
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = folder / (start + UniqueEnd());
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    if (MadeHook()) MadeHook()(path);
    // A file system without locks leaves the file unheld; the clean-up can not test it either.
    TakeLock(fd, true);
    // A clean-up that took the new file for a dead one before its lock was held has removed
    // it: another is made.
    struct stat held{};
    struct stat named{};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(held, named)) {
      TemporaryFile made;
      made.fd_ = fd;
      made.path_ = path;
      return made;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return {};
}

int RemoveDeadTemporaries(const fs::path& folder, FolderLink link) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC |
                                               (link == FolderLink::Skip ? O_NOFOLLOW : 0));
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return 0;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.rfind(kTemporaryPrefix, 0) == 0) names.push_back(std::move(name));
  }
  DeadTemporaries dead(folder, dirFd);
  int removed = 0;
  for (const std::string& name : names) removed += dead.Remove(name);
  ::closedir(dir);
  return removed;
}

bool LocksReachEveryWriter(const fs::path& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  const bool reach = LocksReachFolder(folder, dirFd);
  ::close(dirFd);
  return reach;
}

fs::path MakePartsFolder(const TemporaryFile& temporary) {
  fs::path folder = temporary.Path();
  folder += kPartsEnding;
  if (::mkdir(folder.c_str(), 0700) != 0) return {};
  return folder;
}

void RemovePartsFolder(const fs::path& folder) {
  if (folder.empty()) return;
  const int err = errno;
  RemoveParts(AT_FDCWD, folder.string());
  errno = err;
}

void SetTemporaryMadeHook(std::function<void(const fs::path& made)> hook) {
  MadeHook() = std::move(hook);
}

void SetLocksReachHook(std::function<bool(const fs::path& folder)> hook) {
  LocksReachHook() = std::move(hook);
}

}  // namespace platform
